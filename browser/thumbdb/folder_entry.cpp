#include "browser/thumbdb/folder_entry.h"

#include "browser/items/record_block_allocator.h"

#include <new>

namespace {
constexpr std::size_t kCellsPerChunk = 1500;

union EntryCell {
    EntryCell *next;
    alignas(FolderEntry) unsigned char bytes[sizeof(FolderEntry)];
};

// Used by the user-interface thread alone, as the record allocator under it.
struct EntryCells {
    EntryCell *free = nullptr;
    EntryCell *cut = nullptr; // the next uncut cell of the current chunk
    std::size_t left = 0;     // uncut cells behind it
};

EntryCells &entry_cells() {
    static EntryCells cells;
    return cells;
}
} // namespace

void *FolderEntry::operator new(std::size_t size) {
    if (size > sizeof(EntryCell)) throw std::bad_alloc();
    EntryCells &cells = entry_cells();
    if (EntryCell *cell = cells.free) {
        cells.free = cell->next;
        return cell;
    }
    if (cells.left == 0) {
        void *chunk = RecordBlockAllocator::Shared().Allocate(kCellsPerChunk * sizeof(EntryCell));
        if (!chunk) throw std::bad_alloc();
        cells.cut = static_cast<EntryCell *>(chunk);
        cells.left = kCellsPerChunk;
    }
    --cells.left;
    return cells.cut++;
}

void FolderEntry::operator delete(void *cell) {
    if (!cell) return;
    EntryCells &cells = entry_cells();
    EntryCell *freed = static_cast<EntryCell *>(cell);
    freed->next = cells.free;
    cells.free = freed;
}
