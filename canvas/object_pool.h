// The record pool of graphic objects: freed records are handed out again first freed first,
// then the next record of the current block; blocks of 1000 records are never returned.
#pragma once

struct GpkObject;

constexpr int OBJECT_POOL_BLOCK = 1000;

// Given a record, returns it to the free list (its z-order links cleared) and answers null;
// given null, answers a record with every field at its creation value, or null when no block
// can be allocated.
GpkObject *GpkObjectPool(GpkObject *record);
