// The table is a vector of slots; a handle is (generation << kIndexBits) | (index + 1), and a
// slot's generation advances on every free, so an old handle no longer matches. Free slots wait
// in a first-in-first-out ring and the table grows until kMinFreeSlots wait there, so a slot is
// reused at most once per kMinFreeSlots allocations: its generation wraps only after millions of
// alloc/free cycles, and a stale handle stays refused that long. Storage comes from malloc and is
// never touched outside the lock except through addresses that lock handed out. The storage of a
// few recently freed large blocks is kept for reuse, as a heap would: a loop that makes and frees a
// picture per frame must not pay the kernel for fresh pages every time.
#include "platform/base/movable_memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

constexpr unsigned kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr std::uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;
constexpr std::size_t kMaxSlots = kIndexMask; // index + 1 must fit in the index bits
constexpr std::size_t kMinFreeSlots = 1024;
constexpr std::size_t kSpareMinSize = std::size_t(1) << 20;
constexpr std::size_t kSpareMaxBytes = std::size_t(256) << 20;
constexpr std::size_t kSpareMaxBlocks = 8;

struct Spare {
    unsigned char *data;
    std::size_t capacity;
};

struct Slot {
    unsigned char *data = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
    std::uint32_t flags = 0;
    std::uint32_t lock_count = 0;
    std::uint32_t generation = 1;
    bool live = false;
    std::uint64_t written = 0; // the table's write count when the block was last open to writes
};

struct Table {
    std::mutex lock;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free_ring; // as long as slots, so a free never allocates
    std::size_t free_head = 0;
    std::size_t free_count = 0;
    std::unordered_map<const void *, MemHandle> by_address;
    std::size_t live = 0;
    std::vector<Spare> spares; // oldest first
    std::size_t spare_bytes = 0;
    std::uint64_t writes = 0;
    Table() { spares.reserve(kSpareMaxBlocks + 1); }
};

Table &table() {
    static Table *t = new Table; // never destroyed: blocks may outlive static destructors
    return *t;
}

void drop_first_free_slot(Table &t) {
    t.free_head = (t.free_head + 1) % t.free_ring.size();
    --t.free_count;
}

void put_free_slot(Table &t, std::uint32_t index) {
    t.free_ring[(t.free_head + t.free_count) % t.free_ring.size()] = index;
    ++t.free_count;
}

// Adds a slot behind the waiting ones. The ring doubles when the slots outgrow it and is then
// laid out afresh from its head.
void add_slot(Table &t) {
    if (t.slots.size() + 1 > t.free_ring.size()) {
        std::vector<std::uint32_t> ring(std::max<std::size_t>(2 * t.free_ring.size(), 64));
        for (std::size_t i = 0; i < t.free_count; ++i)
            ring[i] = t.free_ring[(t.free_head + i) % t.free_ring.size()];
        t.free_ring.swap(ring);
        t.free_head = 0;
    }
    t.slots.emplace_back();
    put_free_slot(t, static_cast<std::uint32_t>(t.slots.size() - 1));
}

MemHandle make_handle(std::uint32_t index, std::uint32_t generation) {
    return (generation << kIndexBits) | (index + 1);
}

Slot *find(Table &t, MemHandle h) {
    std::uint32_t index_plus_one = h & kIndexMask;
    if (index_plus_one == 0 || index_plus_one > t.slots.size()) return nullptr;
    Slot &s = t.slots[index_plus_one - 1];
    if (!s.live || s.generation != (h >> kIndexBits)) return nullptr;
    return &s;
}

// Storage is never empty so that a locked zero-size block still has a distinct address.
unsigned char *obtain(std::size_t capacity, bool zero) {
    std::size_t n = capacity ? capacity : 1;
    return static_cast<unsigned char *>(zero ? std::calloc(n, 1) : std::malloc(n));
}

// Keeps or frees the storage of a freed block; called with the table locked.
void retire(Table &t, unsigned char *data, std::size_t capacity) {
    if (capacity < kSpareMinSize || capacity > kSpareMaxBytes) {
        std::free(data);
        return;
    }
    t.spares.push_back({data, capacity}); // capacity reserved, cannot throw
    t.spare_bytes += capacity;
    while (t.spares.size() > kSpareMaxBlocks || t.spare_bytes > kSpareMaxBytes) {
        t.spare_bytes -= t.spares.front().capacity;
        std::free(t.spares.front().data);
        t.spares.erase(t.spares.begin());
    }
}

// The smallest kept storage that holds `size` without wasting more than as much again.
unsigned char *take_spare(Table &t, std::size_t size, std::size_t &capacity) {
    if (size < kSpareMinSize) return nullptr;
    std::lock_guard<std::mutex> guard(t.lock);
    auto best = t.spares.end();
    for (auto it = t.spares.begin(); it != t.spares.end(); ++it)
        if (it->capacity >= size && it->capacity / 2 <= size &&
            (best == t.spares.end() || it->capacity < best->capacity))
            best = it;
    if (best == t.spares.end()) return nullptr;
    unsigned char *data = best->data;
    capacity = best->capacity;
    t.spare_bytes -= capacity;
    t.spares.erase(best);
    return data;
}

} // namespace

MemHandle mem_alloc(std::uint32_t flags, std::size_t size) noexcept {
    if (size > kMemMaxBlockSize) return 0;
    Table &t = table();
    std::size_t capacity = size;
    unsigned char *data = take_spare(t, size, capacity);
    if (data && (flags & kMemZeroInit)) std::memset(data, 0, size);
    if (!data) data = obtain(size, flags & kMemZeroInit);
    if (!data) return 0;
    std::lock_guard<std::mutex> guard(t.lock);
    std::uint32_t index;
    try {
        if (t.free_count < kMinFreeSlots && t.slots.size() < kMaxSlots) add_slot(t);
        if (t.free_count == 0) {
            std::free(data);
            return 0;
        }
        index = t.free_ring[t.free_head];
        t.by_address.emplace(data, make_handle(index, t.slots[index].generation));
        drop_first_free_slot(t);
    } catch (...) {
        std::free(data);
        return 0;
    }
    Slot &s = t.slots[index];
    s.data = data;
    s.size = size;
    s.capacity = capacity;
    s.flags = flags;
    s.lock_count = 0;
    s.live = true;
    s.written = ++t.writes;
    ++t.live;
    return make_handle(index, s.generation);
}

void *mem_lock(MemHandle h) noexcept {
    Table &t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot *s = find(t, h);
    if (!s || s->lock_count == UINT32_MAX) return nullptr;
    ++s->lock_count;
    s->written = ++t.writes;
    return s->data;
}

const void *mem_lock_for_reading(MemHandle h) noexcept {
    Table &t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot *s = find(t, h);
    if (!s || s->lock_count == UINT32_MAX) return nullptr;
    ++s->lock_count;
    return s->data;
}

std::uint64_t mem_write_stamp(MemHandle h) noexcept {
    Table &t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot *s = find(t, h);
    return s ? s->written : 0;
}

bool mem_unlock(MemHandle h) noexcept {
    Table &t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot *s = find(t, h);
    if (!s || s->lock_count == 0) return false;
    return --s->lock_count > 0;
}

std::size_t mem_size(MemHandle h) noexcept {
    Table &t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot *s = find(t, h);
    return s ? s->size : 0;
}

std::uint32_t mem_lock_count(MemHandle h) noexcept {
    Table &t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot *s = find(t, h);
    return s ? s->lock_count : 0;
}

std::uint32_t mem_flags(MemHandle h) noexcept {
    Table &t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot *s = find(t, h);
    return s ? s->flags : 0;
}

bool mem_is_valid(MemHandle h) noexcept {
    Table &t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    return find(t, h) != nullptr;
}

MemHandle mem_realloc(MemHandle h, std::size_t size, std::uint32_t flags) noexcept {
    if (size > kMemMaxBlockSize) return 0;
    Table &t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot *s = find(t, h);
    if (!s) return 0;
    bool zero = (s->flags | flags) & kMemZeroInit;
    s->written = ++t.writes;
    if (size <= s->capacity) {
        if (zero && size > s->size) std::memset(s->data + s->size, 0, size - s->size);
        s->size = size;
        return h;
    }
    if (s->lock_count > 0) return 0;
    unsigned char *moved = obtain(size, false);
    if (!moved) return 0;
    try {
        t.by_address.emplace(moved, h);
    } catch (...) {
        std::free(moved);
        return 0;
    }
    std::memcpy(moved, s->data, s->size);
    if (zero) std::memset(moved + s->size, 0, size - s->size);
    t.by_address.erase(s->data);
    std::free(s->data);
    s->data = moved;
    s->size = size;
    s->capacity = size;
    return h;
}

bool mem_free(MemHandle h) noexcept {
    Table &t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    Slot *s = find(t, h);
    if (!s) return false;
    t.by_address.erase(s->data);
    retire(t, s->data, s->capacity);
    std::uint32_t generation = (s->generation + 1) & kGenerationMask;
    *s = Slot{};
    s->generation = generation ? generation : 1;
    put_free_slot(t, (h & kIndexMask) - 1);
    --t.live;
    return true;
}

MemHandle mem_handle_of(const void *address) noexcept {
    Table &t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.by_address.find(address);
    if (it == t.by_address.end()) return 0;
    Slot *s = find(t, it->second);
    return s && s->lock_count > 0 ? it->second : 0;
}

std::size_t mem_live_blocks() noexcept {
    Table &t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    return t.live;
}
