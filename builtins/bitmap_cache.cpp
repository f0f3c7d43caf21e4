/*
 * Keeps named bitmaps in a singly linked list that is searched from the head and extended at the
 * tail. Head and tail are both null while the list is empty.
 */
#include "builtins/bitmap_cache.h"

#include <cstdlib>
#include <cstring>

namespace {

BitmapCacheEntry *cache_head = nullptr;
BitmapCacheEntry *cache_tail = nullptr;

void *allocate_from_heap(std::size_t size) {
    return std::malloc(size);
}

BitmapCacheAllocator cache_allocator = allocate_from_heap;

BitmapCacheEntry *find_entry(const char *name) {
    for (BitmapCacheEntry *e = cache_head; e; e = e->next)
        if (std::strcmp(e->name, name) == 0) return e;
    return nullptr;
}

} // namespace

// Each output pointer may be null, and a miss leaves the outputs untouched.
int FindCachedBitmap(const char *name, Bitmap **bitmap, int *width, int *height) {
    const BitmapCacheEntry *e = name ? find_entry(name) : nullptr;
    if (!e) return 0;
    if (bitmap) *bitmap = e->bitmap;
    if (width) *width = e->width;
    if (height) *height = e->height;
    return 1;
}

int AddCachedBitmap(const char *name, Bitmap *bitmap, int width, int height) {
    if (!name) return 0;
    // The bitmap passed for a name already kept is not stored, so it stays with the caller.
    if (find_entry(name)) return 1;
    // The entry and its name in one block, so one refusal leaves nothing half made.
    const std::size_t length = std::strlen(name) + 1;
    void *block = cache_allocator(sizeof(BitmapCacheEntry) + length);
    if (!block) return 0;
    auto *e = static_cast<BitmapCacheEntry *>(block);
    // The name's characters start right behind the entry, so the two share one lifetime.
    e->name = static_cast<char *>(block) + sizeof(BitmapCacheEntry);
    std::memcpy(e->name, name, length);
    e->bitmap = bitmap;
    e->width = width;
    e->height = height;
    e->next = nullptr;
    if (cache_tail)
        cache_tail->next = e;
    else
        cache_head = e;
    cache_tail = e;
    return 1;
}

const BitmapCacheEntry *CachedBitmaps() {
    return cache_head;
}

// Null brings back the malloc allocator.
void SetBitmapCacheAllocator(BitmapCacheAllocator allocate) {
    cache_allocator = allocate ? allocate : allocate_from_heap;
}
