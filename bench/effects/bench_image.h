// Benchmark images: a 32-bit handle with a deterministic picture, and a way to put its pixels
// back between timed calls of in-place effects.
#pragma once

#include "platform/base/movable_memory.h"

#include <cstdint>
#include <vector>

struct BenchImage {
    BenchImage(int width, int height, int bits = 32);
    ~BenchImage();
    BenchImage(const BenchImage &) = delete;
    BenchImage &operator=(const BenchImage &) = delete;

    void restore(); // pixels and transparency as made
    const unsigned char *pixels() const { return original.data(); }
    std::uint64_t hash() const; // FNV-1a of the current pixel rows

    int width, height, bits;
    MemHandle handle = 0;
    std::vector<unsigned char> original;
};

std::uint64_t fnv1a(const unsigned char *p, std::size_t n, std::uint64_t h = 14695981039346656037u);
