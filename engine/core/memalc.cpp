// Cell pools and the sentinels that end every engine list and tree.
#include "memalc.h"

#include "errcodes.h"
#include "history.h"
#include "kelmem.h"
#include "poison.h"
#include "space.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// List cells and slot packets: LIFO free lists through a link field, cells handed out from
// the current block first. In sanitizer builds a freed cell first waits, poisoned, in a
// quarantine of the most recent kQuarantineCells.
template <typename Cell, int BlockCells, Cell *Cell::*Link, std::size_t LinkOffset>
struct SimplePool {
    static constexpr std::size_t kQuarantineCells = engine_poisoning ? 256 : 1;
    Cell *free_head = nullptr;
    Cell *block = nullptr;
    // Starting at BlockCells makes an empty pool look like a used-up block, so the first take asks
    // for one.
    int block_used = BlockCells;
    std::size_t blocks = 0;
    std::size_t free_cells = 0;
    Cell *quarantine[kQuarantineCells] = {};
    std::size_t quarantine_next = 0;

    // Freed cells go out before fresh ones from the block. Either way the contents are whatever
    // was there, so the caller fills each field it relies on.
    Cell *take() {
        if (free_head) {
            Cell *cell = free_head;
            unpoison_memory(cell, sizeof(Cell));
            free_head = cell->*Link;
            --free_cells;
            return cell;
        }
        if (block_used == BlockCells) {
            block = static_cast<Cell *>(kel_alloc(sizeof(Cell) * BlockCells));
            if (!block) return nullptr;
            ++blocks;
            block_used = 0;
        }
        return &block[block_used++];
    }

    // Counts the cell as free at once, so in sanitizer builds free_cells includes cells that still
    // wait in the quarantine, where take cannot reach them.
    void give(Cell *cell) {
        ++free_cells;
        if constexpr (engine_poisoning) {
            poison_memory(cell, sizeof(Cell));
            // The swap leaves the new cell in the ring and brings out the one put there 256 frees
            // earlier; until the ring has gone round once that entry is null and nothing joins the
            // free list.
            std::swap(cell, quarantine[quarantine_next]);
            quarantine_next = (quarantine_next + 1) % kQuarantineCells;
            if (!cell) return;
            unpoison_memory(&(cell->*Link), sizeof(Cell *));
        }
        cell->*Link = free_head;
        free_head = cell;
        poison_free_cell(cell, sizeof(Cell), 0, LinkOffset);
    }
};

SimplePool<ListCell, list_block_cells, &ListCell::next, offsetof(ListCell, next)> lists;
SimplePool<SlotPacket, slot_block_cells, &SlotPacket::left, offsetof(SlotPacket, left)> slots;

} // namespace

SymbolPool symbol_pool = {nullptr, &symbol_pool.head, 0};

void carve_symbol_block() {
    auto *block = static_cast<Symbol *>(kel_alloc(sizeof(Symbol) * symbol_block_cells));
    if (!block) return;
    ++symbol_pool.blocks;
    for (int i = 0; i < symbol_block_cells; ++i) {
        std::memset(&block[i], 0, sizeof(Symbol));
        block[i].kind = KIND_CARVED;
    }
    // Giving back in index order appends each cell to the tail, so a new block is later taken from
    // cell 0 to cell 24. symbol_pool_give also turns KIND_CARVED into KIND_FREE.
    for (int i = 0; i < symbol_block_cells; ++i)
        symbol_pool_give(&block[i]);
}

void report_free_cell_freed() {
    report_fatal_error(nil_symbol(), nil_symbol(), ERR_FREE_CELL_FREED);
}

constinit EngineSentinels engine_sentinels = [] {
    EngineSentinels s{};
    s.symbol.storage = STORAGE_NAMED;
    return s;
}();

// Nil as argument takes a cell, and nil as result means that none could be had; any other cell is
// given back and returned, no longer to be read.
ListCell *list_cell_alloc_or_free(ListCell *cell) {
    if (cell != nil_list_cell()) {
        lists.give(cell);
        return cell;
    }
    ListCell *taken = lists.take();
    if (!taken) return nil_list_cell();
    taken->value = nil_symbol();
    taken->next = nil_list_cell();
    return taken;
}

std::uint64_t slot_packet_turnover = 0;

SlotPacket *slot_packet_alloc_or_free(SlotPacket *packet) {
    if (!packet) return nil_slot_packet();
    ++slot_packet_turnover;
    if (packet != nil_slot_packet()) {
        // The packet owns its name, which is freed before the pool gets the packet and may poison
        // it.
        kel_free(packet->name);
        packet->name = nullptr;
        slots.give(packet);
        return packet;
    }
    SlotPacket *taken = slots.take();
    if (!taken) return nil_slot_packet();
    std::memset(taken, 0, sizeof *taken);
    return taken;
}

// Counted on demand: taking and giving back a cell run for every temporary value.
PoolStats symbol_pool_stats() {
    // The free list ends in null, not in the nil symbol that ends the table chains.
    std::size_t free_cells = 0;
    for (const Symbol *cell = symbol_pool.head; cell; cell = cell->next)
        ++free_cells;
    return {symbol_pool.blocks, free_cells};
}
PoolStats list_pool_stats() {
    return {lists.blocks, lists.free_cells};
}
PoolStats slot_pool_stats() {
    return {slots.blocks, slots.free_cells};
}
