/*
 * Serves memory requests from large chunks and takes freed blocks back for reuse. Free blocks sit
 * in two kinds of list at once: one ordered by address, which finds neighbours to merge, and one
 * per size class, which finds a fit. Allocate searches the classes and falls back to NewChunk;
 * Free goes through Release, which merges and relinks. Each chunk starts with a marker of size 0
 * that is never handed out or merged. The methods take no lock, so callers sharing an allocator
 * must take turns.
 */
#include "browser/items/record_block_allocator.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define RECORD_BLOCKS_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RECORD_BLOCKS_POISON 1
#endif
#endif
#ifdef RECORD_BLOCKS_POISON
#include <sanitizer/asan_interface.h>
#endif

// Only the size word stays valid while a block is in use: the caller's memory begins right behind
// it and covers the four links.
struct RecordBlockAllocator::Block {
    std::uint64_t size; // this header included; 0 marks a chunk's start
    Block *prev;        // address-ordered list
    Block *next;
    Block *class_prev; // size-class list
    Block *class_next;
};

namespace {

constexpr std::size_t kSizeWord = 8;
constexpr std::size_t kFreeBlock = sizeof(RecordBlockAllocator::Block); // 40
// A request is never smaller than the four links, so a freed block has room for them again.
constexpr std::size_t kMinRequest = kFreeBlock - kSizeWord;             // 32
constexpr std::size_t kMaxRequest = std::size_t(1) << 31;
constexpr int kClasses = 32;

int size_class(std::uint64_t size) {
    // The class is the position of the highest set bit: sizes 32 to 63 give 5, 64 to 127 give 6,
    // and the last class takes everything from 2^31 up. Markers, with size 0, fall into class 0.
    const int c = size <= 1 ? 0 : 63 - std::countl_zero(size);
    return c < kClasses ? c : kClasses - 1;
}

std::byte *bytes(void *p) {
    return static_cast<std::byte *>(p);
}

// Freed memory is poisoned for the address sanitizer, but for the links the lists keep in it.
void poison_free_part(RecordBlockAllocator::Block *block) {
#ifdef RECORD_BLOCKS_POISON
    if (block->size > kFreeBlock)
        ASAN_POISON_MEMORY_REGION(bytes(block) + kFreeBlock, block->size - kFreeBlock);
#else
    (void)block;
#endif
}

void unpoison(void *at, std::size_t size) {
#ifdef RECORD_BLOCKS_POISON
    ASAN_UNPOISON_MEMORY_REGION(at, size);
#else
    (void)at, (void)size;
#endif
}

} // namespace

RecordBlockAllocator::RecordBlockAllocator(std::size_t chunk_size) : chunk_size_(chunk_size) {}

RecordBlockAllocator::~RecordBlockAllocator() {
    // The heap gets the chunks back right after this, so the poison marks must be lifted first.
    for (auto &chunk : chunks_)
        unpoison(chunk.memory.get(), chunk.size);
}

RecordBlockAllocator &RecordBlockAllocator::Shared() {
    static RecordBlockAllocator allocator;
    return allocator;
}

void RecordBlockAllocator::LinkInClass(Block *block) {
    Block **head = &classes_[size_class(block->size)];
    if (block->size != 0) {
        block->class_prev = nullptr;
        block->class_next = *head;
        if (*head) (*head)->class_prev = block;
        *head = block;
        return;
    }
    // Chunk markers stay sorted by address.
    Block *after = nullptr;
    for (Block *m = *head; m && m < block; m = m->class_next)
        after = m;
    block->class_prev = after;
    block->class_next = after ? after->class_next : *head;
    if (block->class_next) block->class_next->class_prev = block;
    (after ? after->class_next : *head) = block;
}

void RecordBlockAllocator::UnlinkFromClass(Block *block) {
    // The list is picked by the current size, so a block must be unlinked before its size changes:
    // one grown from 56 to 72 would be looked for in class 6 while it still hangs in class 5.
    Block **head = &classes_[size_class(block->size)];
    (block->class_prev ? block->class_prev->class_next : *head) = block->class_next;
    if (block->class_next) block->class_next->class_prev = block->class_prev;
}

void RecordBlockAllocator::LinkByAddress(Block *block) {
    // From the last chunk marker below the block, forwards to the first entry above it. The
    // markers are found by address in their own sorted index, not by walking them all.
    auto marker = std::upper_bound(markers_.begin(), markers_.end(), block);
    Block *before = marker == markers_.begin() ? list_head_ : *std::prev(marker);
    Block *after = before == list_head_ ? nullptr : before->prev;
    while (before && before < block) {
        after = before;
        before = before->next;
    }
    block->prev = after;
    block->next = before;
    (after ? after->next : list_head_) = block;
    (before ? before->prev : list_tail_) = block;
}

void RecordBlockAllocator::UnlinkByAddress(Block *block) {
    (block->prev ? block->prev->next : list_head_) = block->next;
    (block->next ? block->next->prev : list_tail_) = block->prev;
}

void RecordBlockAllocator::Release(Block *block) {
    // Linking by address comes first because it supplies the neighbours for the merge. With free
    // blocks at 0 (size 48) and 88 (size 56), releasing 48 (size 40) first grows it to 96 and then
    // the block at 0 to 144.
    LinkByAddress(block);
    if (block->size != 0) {
        Block *next = block->next;
        // Two chunks may happen to lie side by side; the size 0 test keeps blocks from merging
        // across the marker between them.
        if (next && next->size != 0 && bytes(block) + block->size == bytes(next)) {
            UnlinkFromClass(next);
            UnlinkByAddress(next);
            block->size += next->size;
        }
        Block *prev = block->prev;
        if (prev && prev->size != 0 && bytes(prev) + prev->size == bytes(block)) {
            UnlinkFromClass(prev);
            UnlinkByAddress(block);
            prev->size += block->size;
            block = prev;
        }
    }
    LinkInClass(block);
    poison_free_part(block);
}

RecordBlockAllocator::Block *RecordBlockAllocator::NewChunk(std::size_t bytes_wanted) {
    // Rounds up to whole chunk sizes: with 65536, a wish for 70000 gives 131072.
    const std::size_t size = bytes_wanted > chunk_size_
                                 ? (bytes_wanted + chunk_size_ - 1) / chunk_size_ * chunk_size_
                                 : chunk_size_;
    std::unique_ptr<std::byte[]> memory(new (std::nothrow) std::byte[size]);
    if (!memory) return nullptr;
    auto *marker = reinterpret_cast<Block *>(memory.get());
    chunks_.push_back({std::move(memory), size});
    marker->size = 0;
    Release(marker);
    // The marker enters the index only after Release has linked it, so that search started from
    // older markers.
    markers_.insert(std::upper_bound(markers_.begin(), markers_.end(), marker), marker);
    auto *rest = reinterpret_cast<Block *>(bytes(marker) + kFreeBlock);
    rest->size = size - kFreeBlock;
    // The rest is in neither list yet; the caller must hand it out or release it.
    return rest;
}

void *RecordBlockAllocator::Allocate(std::size_t n) {
    if (n > kMaxRequest) return nullptr;
    // A request of 33 becomes 40, so need is 48 and whole_below 88. A free block of 80 is then
    // given whole, as its rest of 32 could not hold a Block; one of 88 is split and leaves 40.
    n = n < kMinRequest ? kMinRequest : (n + 7) / 8 * 8;
    const std::size_t need = n + kSizeWord;
    const std::size_t whole_below = n + kSizeWord + kFreeBlock; // a smaller rest could not be free
    for (int c = size_class(need); c < kClasses; ++c) {
        for (Block *b = classes_[c]; b; b = b->class_next) {
            // The first class searched can also hold blocks that are too small, such as 40 when 48
            // is needed.
            if (b->size < need) continue;
            unpoison(b, b->size);
            UnlinkFromClass(b);
            if (b->size < whole_below) {
                UnlinkByAddress(b);
                return bytes(b) + kSizeWord;
            }
            // The piece is cut from the end, so the remainder keeps its address and its place in
            // the address list; only its size class is renewed.
            b->size -= need;
            LinkInClass(b);
            auto *out = reinterpret_cast<Block *>(bytes(b) + b->size);
            out->size = need;
            poison_free_part(b);
            return bytes(out) + kSizeWord;
        }
    }
    Block *rest = NewChunk(whole_below); // its marker and the block
    if (!rest) return nullptr;
    // The marker takes 40 bytes of at least whole_below, so the rest always holds need. It is
    // split only when the remainder can be a free block.
    if (rest->size < whole_below) return bytes(rest) + kSizeWord;
    auto *remainder = reinterpret_cast<Block *>(bytes(rest) + need);
    remainder->size = rest->size - need;
    rest->size = need;
    Release(remainder);
    return bytes(rest) + kSizeWord;
}

void *RecordBlockAllocator::AllocateZeroed(std::size_t count, std::size_t size) {
    // Dividing before multiplying keeps count * size from overflowing.
    if (size != 0 && count > kMaxRequest / size) return nullptr;
    void *p = Allocate(count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
}

// The pointer must come from this allocator and still be in use, as the size word before it is
// believed unchecked. The result is the whole block's size: freeing a 10-byte request gives at
// least 40.
std::size_t RecordBlockAllocator::Free(void *pointer) {
    if (!pointer) return 0;
    auto *block = reinterpret_cast<Block *>(bytes(pointer) - kSizeWord);
    const std::size_t size = block->size;
    Release(block);
    return size;
}
