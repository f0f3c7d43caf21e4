// The pooled allocator of the thumbnail record table: blocks carved from 64 KiB chunks, free
// blocks kept in 32 size classes and in one address-ordered list, neighbours merged on release,
// chunks given back only when the allocator goes. Each block starts with an 8-byte size word and
// a free block holds four 8-byte links, so blocks are at least 40 bytes and what is handed out
// is 8-byte aligned. Not locked: callers serialise their calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class RecordBlockAllocator {
public:
    explicit RecordBlockAllocator(std::size_t chunk_size = 65536);
    ~RecordBlockAllocator();
    RecordBlockAllocator(const RecordBlockAllocator &) = delete;
    RecordBlockAllocator &operator=(const RecordBlockAllocator &) = delete;

    void *Allocate(std::size_t bytes);
    void *AllocateZeroed(std::size_t count, std::size_t size);
    // The size of the released block, its size word included; 0 for null.
    std::size_t Free(void *pointer);

    // The process-wide allocator of the record table.
    static RecordBlockAllocator &Shared();

    struct Block;

private:
    Block *NewChunk(std::size_t bytes);
    void Release(Block *block);
    void LinkByAddress(Block *block);
    void UnlinkByAddress(Block *block);
    void LinkInClass(Block *block);
    void UnlinkFromClass(Block *block);

    Block *list_head_ = nullptr;
    Block *list_tail_ = nullptr;
    Block *classes_[32] = {};
    std::size_t chunk_size_;
    struct Chunk {
        std::unique_ptr<std::byte[]> memory;
        std::size_t size;
    };
    std::vector<Chunk> chunks_;
    std::vector<Block *> markers_; // the chunks' markers by address
};
