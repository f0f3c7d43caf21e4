/*
 * Checks the kel_mem_ allocator through block sizes, region sizes and returned addresses. The heap
 * is shared by the whole process, so the tests free what they take, and the one that needs known
 * neighbours first takes a large block to get a fresh region.
 */
#include "japan.h"
#include "kel_string.h"
#include "kelmem.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(EngineMemory, ZeroByteRequestStillHoldsEightBytes) {
    void *p = kel_mem_alloc(0);
    ASSERT_NE(p, nullptr);
    EXPECT_GE(kel_mem_block_size(p), 8u);
    std::memset(p, 0xAB, 8);
    EXPECT_GT(kel_mem_free(p), 0u);
}

TEST(EngineMemory, TwoMegabyteRequestGetsThreeMegabyteRegion) {
    void *p = kel_mem_alloc(2 * 1024 * 1024);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(kel_mem_region_size_of(p), 3u * 1024 * 1024);
    kel_mem_free(p);
    kel_mem_release_empty_regions();
    // The address now serves only for a lookup; 0 means that no region contains it.
    EXPECT_EQ(kel_mem_region_size_of(p), 0u);
}

TEST(EngineMemory, AdjacentFreesMergeAndAreReused) {
    // A fresh region so the neighbours are known: the tail of the free block is handed out
    // first, so b lies just below a.
    void *big = kel_mem_alloc(kelmem_region_unit * 2);
    void *a = kel_mem_alloc(1000);
    void *b = kel_mem_alloc(1000);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The distance between neighbours is the usable size plus one header.
    std::size_t block = kel_mem_block_size(a) + kelmem_header_size;
    ASSERT_EQ(static_cast<char *>(a) - static_cast<char *>(b), static_cast<long>(block));
    kel_mem_free(a);
    kel_mem_free(b);
    // Merging two blocks leaves one header instead of two, so this is the largest request the pair
    // can hold. The merged block begins at b, the lower address.
    void *both = kel_mem_alloc(2 * block - kelmem_header_size);
    EXPECT_EQ(both, b);
    kel_mem_free(both);
    kel_mem_free(big);
}

TEST(EngineMemory, FreeingTwiceOrForeignPointerIsRefused) {
    void *p = kel_mem_alloc(64);
    EXPECT_GT(kel_mem_free(p), 0u);
    EXPECT_EQ(kel_mem_free(p), 0u);
    int on_stack = 0;
    EXPECT_EQ(kel_mem_free(&on_stack), 0u);
    EXPECT_EQ(kel_mem_free(nullptr), 0u);
}

TEST(EngineMemory, ReallocKeepsContentsAndCallocZeroes) {
    auto *p = static_cast<char *>(kel_mem_alloc(32));
    std::strcpy(p, "engine memory");
    auto *q = static_cast<char *>(kel_mem_realloc(p, 4000));
    EXPECT_STREQ(q, "engine memory");
    kel_mem_free(q);
    auto *z = static_cast<unsigned char *>(kel_mem_calloc(100, 3));
    for (int i = 0; i < 300; ++i) ASSERT_EQ(z[i], 0);
    kel_mem_free(z);
    // The product does not fit in size_t, so the request must fail instead of using the wrapped
    // value.
    EXPECT_EQ(kel_mem_calloc(SIZE_MAX / 2, 4), nullptr);
}
