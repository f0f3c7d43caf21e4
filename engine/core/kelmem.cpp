// Engine memory manager.
//
// A region is one zeroed system allocation of whole megabytes. It is tiled by blocks, each
// starting with a 16-byte header {size, in_use, distance to previous block, distance to next
// block}; distances (not pointers) keep the header at 16 bytes on 64-bit machines. A free block
// also holds its two size-class list links right after the header, so no block is smaller
// than header + links, and every block size is a multiple of 16 to keep payloads aligned.
// Splitting takes the tail of a free block so that the front part stays where it was.
// In sanitizer builds a freed block first waits in a small quarantine with its whole payload
// poisoned, and a free block's payload beyond its list links stays poisoned, so a use after
// free inside the engine is reported; only then does it merge with its neighbours.
#include "kelmem.h"

#include "poison.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

namespace {

struct BlockHeader {
    std::uint32_t size; // whole block, header included
    std::uint32_t in_use;
    std::uint32_t prev_distance; // 0: first block of its region
    std::uint32_t next_distance; // 0: last block of its region
};
static_assert(sizeof(BlockHeader) == kelmem_header_size);

struct FreeLinks {
    BlockHeader *prev_free;
    BlockHeader *next_free;
};

struct Region {
    std::size_t size;
    unsigned char *start;
    Region *next;
};

constexpr std::uint32_t kInUse = 1;
constexpr std::uint32_t kQuarantined = 2;

constexpr int kClassCount = 32;
constexpr std::size_t kAlign = 16;
constexpr std::size_t kMinBlock = kelmem_header_size + sizeof(FreeLinks);
// A free block is split only when the part left over can be a block of its own.
constexpr std::size_t kSplitSlack = kMinBlock;

// The engine takes the heap's lock for every allocation and almost never finds it held: an
// atomic flag costs a fraction of a mutex, and a thread that does find it held sleeps on the
// flag instead of spinning.
class HeapLock {
public:
    void lock() {
        if (busy.test_and_set(std::memory_order_acquire)) [[unlikely]]
            wait_for_turn();
    }
    void unlock() {
        busy.clear(std::memory_order_release);
        busy.notify_one();
    }

private:
    [[gnu::noinline]] void wait_for_turn() {
        do
            busy.wait(true, std::memory_order_relaxed);
        while (busy.test_and_set(std::memory_order_acquire));
    }
    std::atomic_flag busy;
};
HeapLock lock;
int users = 0;
Region *regions = nullptr;
// The same regions by start address, so that finding a pointer's region is a binary search.
std::vector<Region *> regions_by_start;
BlockHeader *free_lists[kClassCount];
// Bit c is set while free_lists[c] is not empty, so that a search skips the empty classes.
std::uint32_t listed_classes = 0;
static_assert(kClassCount <= 32);
std::size_t bytes_in_use = 0;
bool out_of_memory = false;

// Freed blocks not yet given back, oldest first (sanitizer builds only).
constexpr std::size_t kQuarantineBlocks = 256;
constexpr std::size_t kQuarantineBytes = std::size_t(4) << 20;
struct Quarantine {
    BlockHeader *blocks[kQuarantineBlocks];
    std::size_t head = 0, count = 0, bytes = 0;
} quarantine;

int size_class(std::size_t size) {
    if (size <= 1) return 0;
    int c = std::bit_width(size) - 1;
    return c < kClassCount ? c : kClassCount - 1;
}

FreeLinks *links(BlockHeader *b) {
    return reinterpret_cast<FreeLinks *>(b + 1);
}

BlockHeader *next_block(BlockHeader *b) {
    return b->next_distance ? reinterpret_cast<BlockHeader *>(reinterpret_cast<unsigned char *>(b) +
                                                              b->next_distance)
                            : nullptr;
}

BlockHeader *prev_block(BlockHeader *b) {
    return b->prev_distance ? reinterpret_cast<BlockHeader *>(reinterpret_cast<unsigned char *>(b) -
                                                              b->prev_distance)
                            : nullptr;
}

void list_push(BlockHeader *b) {
    int c = size_class(b->size);
    links(b)->prev_free = nullptr;
    links(b)->next_free = free_lists[c];
    if (free_lists[c]) links(free_lists[c])->prev_free = b;
    free_lists[c] = b;
    listed_classes |= 1u << c;
}

void list_remove(BlockHeader *b, int c) {
    FreeLinks *l = links(b);
    if (l->prev_free)
        links(l->prev_free)->next_free = l->next_free;
    else
        free_lists[c] = l->next_free;
    if (l->next_free) links(l->next_free)->prev_free = l->prev_free;
    if (!free_lists[c]) listed_classes &= ~(1u << c);
}

void set_next(BlockHeader *b, BlockHeader *next) {
    if (!next) {
        b->next_distance = 0;
        return;
    }
    auto d = static_cast<std::uint32_t>(reinterpret_cast<unsigned char *>(next) -
                                        reinterpret_cast<unsigned char *>(b));
    b->next_distance = d;
    next->prev_distance = d;
}

// A free block's payload beyond its list links may not be touched.
void poison_free_block(BlockHeader *b) {
    poison_memory(reinterpret_cast<unsigned char *>(b) + kMinBlock, b->size - kMinBlock);
}

// The blocks of a size class may be smaller than the size needed: a few of them are tried, then
// the first block of a class above, which always fits, so that a long list of blocks just too
// small costs no walk on every allocation. Only when no class above has one is the whole list
// of the needed size's class walked.
constexpr int kClassTries = 8;

BlockHeader *find_fit(std::size_t needed) {
    const int own = size_class(needed);
    int tries = 0;
    for (BlockHeader *b = free_lists[own]; b && tries < kClassTries;
         b = links(b)->next_free, ++tries)
        if (b->size >= needed) return b;
    const std::uint32_t above = own + 1 < kClassCount ? listed_classes & (~0u << (own + 1)) : 0;
    if (above) return free_lists[std::countr_zero(above)];
    for (BlockHeader *b = free_lists[own]; b; b = links(b)->next_free)
        if (b->size >= needed) return b;
    return nullptr;
}

bool starts_before(const unsigned char *start, const Region *r) {
    return std::less<const unsigned char *>()(start, r->start);
}

void forget_region(Region *r) {
    auto at = std::lower_bound(regions_by_start.begin(), regions_by_start.end(), r->start,
                               [](const Region *a, const unsigned char *start) {
                                   return std::less<const unsigned char *>()(a->start, start);
                               });
    if (at != regions_by_start.end() && *at == r) regions_by_start.erase(at);
}

BlockHeader *new_region(std::size_t needed) {
    std::size_t want = needed + kSplitSlack;
    std::size_t size = (want + kelmem_region_unit - 1) / kelmem_region_unit * kelmem_region_unit;
    if (size > 0xFFFFFFFFu) return nullptr; // block sizes are 32-bit
    auto *record = static_cast<Region *>(std::calloc(1, sizeof(Region)));
    auto *start = static_cast<unsigned char *>(std::calloc(1, size));
    if (!record || !start) {
        std::free(record);
        std::free(start);
        return nullptr;
    }
    record->size = size;
    record->start = start;
    try {
        regions_by_start.insert(std::upper_bound(regions_by_start.begin(), regions_by_start.end(),
                                                 start, starts_before),
                                record);
    } catch (...) {
        std::free(record);
        std::free(start);
        return nullptr;
    }
    record->next = regions;
    regions = record;
    auto *b = reinterpret_cast<BlockHeader *>(start);
    b->size = static_cast<std::uint32_t>(size);
    list_push(b);
    poison_free_block(b);
    return b;
}

// Hands out the needed size from free block b (which is on its list).
BlockHeader *carve(BlockHeader *b, std::size_t needed) {
    if (b->size < needed + kSplitSlack) {
        list_remove(b, size_class(b->size));
        b->in_use = kInUse;
        unpoison_memory(b + 1, b->size - kelmem_header_size);
        return b;
    }
    int old_class = size_class(b->size);
    b->size -= static_cast<std::uint32_t>(needed);
    if (size_class(b->size) != old_class) {
        list_remove(b, old_class);
        list_push(b);
    }
    auto *tail = reinterpret_cast<BlockHeader *>(reinterpret_cast<unsigned char *>(b) + b->size);
    BlockHeader *after = next_block(b);
    unpoison_memory(tail, needed);
    tail->size = static_cast<std::uint32_t>(needed);
    tail->in_use = kInUse;
    set_next(b, tail);
    set_next(tail, after);
    return tail;
}

Region *region_of(const void *p) {
    auto *q = static_cast<const unsigned char *>(p);
    // The last region starting at or before q is the only one that can hold it.
    auto after =
        std::upper_bound(regions_by_start.begin(), regions_by_start.end(), q, starts_before);
    if (after == regions_by_start.begin()) return nullptr;
    Region *r = *(after - 1);
    std::less<const unsigned char *> below;
    return !below(q, r->start + kelmem_header_size) && below(q, r->start + r->size) ? r : nullptr;
}

// The header of a block handed out, or NULL when p is not one of ours.
BlockHeader *owned_header(const void *p) {
    Region *r = region_of(p);
    if (!r) return nullptr;
    auto *b = reinterpret_cast<BlockHeader *>(
        const_cast<unsigned char *>(static_cast<const unsigned char *>(p)) - kelmem_header_size);
    auto offset = reinterpret_cast<unsigned char *>(b) - r->start;
    if (offset % kAlign != 0 || b->size < kMinBlock || b->size > r->size - offset) return nullptr;
    return b;
}

void report_bad_free(const void *p) {
    std::fprintf(stderr, "ASSERT\n%s(%d): block %p is not in use\n", __FILE__, __LINE__, p);
}

// Gives a freed block back: merged with free neighbours and listed.
void release_block(BlockHeader *b) {
    b->in_use = 0;
    if (BlockHeader *next = next_block(b); next && !next->in_use) {
        list_remove(next, size_class(next->size));
        BlockHeader *after = next_block(next);
        b->size += next->size;
        set_next(b, after);
    }
    BlockHeader *prev = prev_block(b);
    if (prev && !prev->in_use) {
        int old_class = size_class(prev->size);
        BlockHeader *after = next_block(b);
        prev->size += b->size;
        set_next(prev, after);
        if (size_class(prev->size) != old_class) {
            list_remove(prev, old_class);
            list_push(prev);
        }
        poison_free_block(prev);
    } else {
        unpoison_memory(links(b), sizeof(FreeLinks));
        list_push(b);
        poison_free_block(b);
    }
}

void release_oldest_quarantined() {
    BlockHeader *b = quarantine.blocks[quarantine.head];
    quarantine.head = (quarantine.head + 1) % kQuarantineBlocks;
    --quarantine.count;
    quarantine.bytes -= b->size;
    release_block(b);
}

void release_quarantine() {
    while (quarantine.count)
        release_oldest_quarantined();
}

// Holds a freed block back, poisoned, while the quarantine has room.
void quarantine_block(BlockHeader *b) {
    b->in_use = kQuarantined;
    poison_memory(b + 1, b->size - kelmem_header_size);
    quarantine.blocks[(quarantine.head + quarantine.count) % kQuarantineBlocks] = b;
    ++quarantine.count;
    quarantine.bytes += b->size;
    while (quarantine.count == kQuarantineBlocks || quarantine.bytes > kQuarantineBytes)
        release_oldest_quarantined();
}

std::size_t free_locked(void *p) {
    BlockHeader *b = owned_header(p);
    if (!b || b->in_use != kInUse) {
        report_bad_free(p);
        return 0;
    }
    std::size_t old_size = b->size;
    bytes_in_use -= old_size - kelmem_header_size;
    if (engine_poisoning)
        quarantine_block(b);
    else
        release_block(b);
    return old_size;
}

std::size_t request_limit = 0xFFFFFFFFu - kelmem_region_unit; // block sizes are 32-bit

void *alloc_locked(std::size_t n) {
    if (n < kelmem_min_payload) n = kelmem_min_payload;
    if (n > request_limit) {
        out_of_memory = true;
        return nullptr;
    }
    std::size_t needed = (n + kelmem_header_size + kAlign - 1) / kAlign * kAlign;
    BlockHeader *b = find_fit(needed);
    if (!b) b = new_region(needed);
    if (!b) {
        out_of_memory = true;
        return nullptr;
    }
    BlockHeader *given = carve(b, needed);
    bytes_in_use += given->size - kelmem_header_size;
    return given + 1;
}

} // namespace

// The manager works before the first attach (its state is zero-initialised); the user count
// only decides when everything is given back.
void kelmem_attach() {
    std::lock_guard guard(lock);
    ++users;
}

void kelmem_detach() {
    std::lock_guard guard(lock);
    if (users == 0 || --users > 0) return;
    quarantine.head = quarantine.count = quarantine.bytes = 0;
    regions_by_start.clear();
    while (regions) {
        Region *r = regions;
        regions = r->next;
        unpoison_memory(r->start, r->size);
        std::free(r->start);
        std::free(r);
    }
    for (auto &l : free_lists)
        l = nullptr;
    listed_classes = 0;
    bytes_in_use = 0;
}

void *kel_mem_alloc(std::size_t n) {
    std::lock_guard guard(lock);
    return alloc_locked(n);
}

std::size_t kel_mem_free(void *p) {
    if (!p) return 0;
    std::lock_guard guard(lock);
    return free_locked(p);
}

void *kel_mem_realloc(void *p, std::size_t n) {
    if (!p) return kel_mem_alloc(n);
    std::lock_guard guard(lock);
    BlockHeader *b = owned_header(p);
    if (!b || b->in_use != kInUse) {
        report_bad_free(p);
        return nullptr;
    }
    std::size_t old_payload = b->size - kelmem_header_size;
    if (old_payload == n) return p;
    void *q = alloc_locked(n);
    if (!q) return nullptr;
    std::memcpy(q, p, old_payload < n ? old_payload : n);
    free_locked(p);
    return q;
}

void *kel_mem_calloc(std::size_t count, std::size_t size) {
    if (size && count > SIZE_MAX / size) return nullptr;
    void *p = kel_mem_alloc(count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
}

void kel_mem_release_empty_regions() {
    std::lock_guard guard(lock);
    release_quarantine();
    for (Region **link = &regions; *link;) {
        Region *r = *link;
        auto *b = reinterpret_cast<BlockHeader *>(r->start);
        if (!b->in_use && b->size == r->size) {
            list_remove(b, size_class(b->size));
            forget_region(r);
            *link = r->next;
            unpoison_memory(r->start, r->size);
            std::free(r->start);
            std::free(r);
        } else {
            link = &r->next;
        }
    }
}

void kel_mem_release_quarantine() {
    std::lock_guard guard(lock);
    release_quarantine();
}

namespace {
std::atomic<OutOfMemoryHandler> out_of_memory_handler{nullptr};
} // namespace

void kelmem_set_out_of_memory_handler(OutOfMemoryHandler handler) {
    out_of_memory_handler = handler;
}

void *kel_alloc(std::size_t n) {
    if (void *p = kel_mem_alloc(n)) return p;
    if (OutOfMemoryHandler handler = out_of_memory_handler) handler();
    std::fputs("Out of memory\n", stderr);
    std::abort();
}

void kel_free(void *p) {
    if (p) kel_mem_free(p);
}

void kelmem_set_request_limit(std::size_t bytes) {
    std::lock_guard guard(lock);
    request_limit = std::min(bytes, std::size_t{0xFFFFFFFFu - kelmem_region_unit});
}

KelmemStats kelmem_stats() {
    std::lock_guard guard(lock);
    KelmemStats s{bytes_in_use, 0, 0, out_of_memory};
    for (Region *r = regions; r; r = r->next) {
        ++s.region_count;
        s.region_bytes += r->size;
    }
    return s;
}

std::size_t kel_mem_block_size(const void *p) {
    if (!p) return 0;
    std::lock_guard guard(lock);
    BlockHeader *b = owned_header(p);
    return b && b->in_use == kInUse ? b->size - kelmem_header_size : 0;
}

std::size_t kel_mem_region_size_of(const void *p) {
    std::lock_guard guard(lock);
    Region *r = region_of(p);
    return r ? r->size : 0;
}
