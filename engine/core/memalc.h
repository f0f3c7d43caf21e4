// Cell pools of the engine: Symbol cells (blocks of 25, first-in first-out free list),
// list cells (blocks of 10) and slot packets (blocks of 25). Blocks come from kel_alloc only
// when the free list is empty and the current block is used up, and are never given back.
#pragma once

#include "poison.h"
#include "space.h"
#include "symbol_types.h"

#include <cstddef>
#include <cstdint>

// Symbols: FIFO free list through `next`; a new block is carved at once. The FIFO order keeps
// a freed cell out of use for as long as possible. Taking and giving back run for every
// temporary value, so they are inline; carving a block and the double-free report are not.
struct SymbolPool {
    Symbol *head;
    Symbol **tail_link; // the last free cell's link, or head when the list is empty
    std::size_t blocks;
};
extern SymbolPool symbol_pool;
void carve_symbol_block();
[[noreturn]] void report_free_cell_freed();

// A free cell is poisoned in sanitizer builds except its kind (read to catch a double free)
// and its free-list link; it is unpoisoned when it is handed out.
[[gnu::always_inline]] inline void symbol_pool_give(Symbol *cell) {
    cell->kind = KIND_FREE;
    cell->next = nullptr;
    *symbol_pool.tail_link = cell;
    symbol_pool.tail_link = &cell->next;
    poison_free_cell(cell, sizeof(Symbol), 8, offsetof(Symbol, next));
}

// The head of the free list, unlinked and not yet filled in; null when memory is exhausted.
[[gnu::always_inline]] inline Symbol *symbol_pool_unlink() {
    if (!symbol_pool.head) [[unlikely]]
        carve_symbol_block();
    Symbol *cell = symbol_pool.head;
    if (!cell) [[unlikely]]
        return nullptr;
    unpoison_memory(cell, sizeof(Symbol));
    symbol_pool.head = cell->next;
    if (!symbol_pool.head) symbol_pool.tail_link = &symbol_pool.head;
    return cell;
}

// A cell from the pool, or the nil symbol when memory is exhausted.
inline Symbol *symbol_pool_take() {
    Symbol *cell = symbol_pool_unlink();
    if (!cell) return nil_symbol();
    cell->next = nil_symbol();
    cell->space = current_space();
    return cell;
}

// With the nil sentinel as argument: a cell from the pool. With a cell: the cell goes back to
// the pool and is returned.
inline Symbol *symbol_cell_alloc_or_free(Symbol *cell) {
    if (cell == nil_symbol()) return symbol_pool_take();
    // Nothing of a free cell but its kind may be read, so the report names no symbol.
    if (cell->kind == KIND_FREE) report_free_cell_freed();
    symbol_pool_give(cell);
    return cell;
}
ListCell *list_cell_alloc_or_free(ListCell *cell);
SlotPacket *slot_packet_alloc_or_free(SlotPacket *packet);
// Moves with every slot packet taken from or given back to the pool. No tree changes which
// packet it holds for a name, nor a packet's name, without taking or giving one, so a packet
// found in a tree is still the tree's answer while this count and the tree's root stay.
extern std::uint64_t slot_packet_turnover;

struct PoolStats {
    std::size_t blocks;     // blocks obtained so far
    std::size_t free_cells; // cells on the free list
};
PoolStats symbol_pool_stats();
PoolStats list_pool_stats();
PoolStats slot_pool_stats();

constexpr int symbol_block_cells = 25;
constexpr int list_block_cells = 10;
constexpr int slot_block_cells = 25;
