// Cell pools of the engine: Symbol cells (blocks of 25, first-in first-out free list),
// list cells (blocks of 10) and slot packets (blocks of 25). Blocks come from kel_alloc only
// when the free list is empty and the current block is used up, and are never given back.
#pragma once

#include "symbol_types.h"

#include <cstddef>

// With the nil sentinel as argument: a cell from the pool. With a cell: the cell goes back to
// the pool and is returned.
Symbol *symbol_cell_alloc_or_free(Symbol *cell);
ListCell *list_cell_alloc_or_free(ListCell *cell);
SlotPacket *slot_packet_alloc_or_free(SlotPacket *packet);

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
