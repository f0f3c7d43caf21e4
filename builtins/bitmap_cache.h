// The bitmaps the bitmap loader made, by the name it was given (a file name, or a module and
// a resource name joined by two colons), so that a name is loaded once. Entries live until
// the process ends, in the order they were added.
#pragma once

#include <cstddef>

class Bitmap;

struct BitmapCacheEntry {
    char *name;
    Bitmap *bitmap;
    int width;
    int height;
    BitmapCacheEntry *next;
};

// 1 and the entry's values when a bitmap of exactly that name is kept, else 0.
int FindCachedBitmap(const char *name, Bitmap **bitmap, int *width, int *height);
// 1 when the name is kept (an entry of that name already there stays as it is), 0 when no
// memory could be had for the entry, which leaves the cache as it was.
int AddCachedBitmap(const char *name, Bitmap *bitmap, int width, int height);
// The first entry.
const BitmapCacheEntry *CachedBitmaps();

// Where the entries' memory comes from; tests put a failing one in to see a refusal.
using BitmapCacheAllocator = void *(*)(std::size_t size);
void SetBitmapCacheAllocator(BitmapCacheAllocator allocate);
