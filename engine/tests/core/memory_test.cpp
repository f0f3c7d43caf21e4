#include "japan.h"
#include "kel_string.h"
#include "kelmem.h"
#include "poison.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(EngineMemory, ZeroByteRequestStillHoldsEightBytes) {
    void *p = kel_mem_alloc(0);
    ASSERT_NE(p, nullptr);
    EXPECT_GE(kel_mem_block_size(p), 8u);
    std::memset(p, 0xAB, 8);
    EXPECT_GT(kel_mem_free(p), 0u);
}

TEST(EngineMemory, AWholeMegabyteRequestGetsARegionOneMegabyteLarger) {
    // Larger than every region earlier tests of the process left, so none can hold it: two
    // megabytes when the test runs alone.
    const std::size_t megabyte = 1024 * 1024;
    const std::size_t n = (kelmem_stats().region_bytes / megabyte + 2) * megabyte;
    void *p = kel_mem_alloc(n);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(kel_mem_region_size_of(p), n + megabyte);
    kel_mem_free(p);
    kel_mem_release_empty_regions();
    EXPECT_EQ(kel_mem_region_size_of(p), 0u);
}

TEST(EngineMemory, RequestsBeyondTheLimitFailAsOutOfMemory) {
    kelmem_set_request_limit(4u * 1024 * 1024);
    EXPECT_EQ(kel_mem_alloc(4u * 1024 * 1024 + 1), nullptr);
    EXPECT_TRUE(kelmem_stats().out_of_memory);
    void *p = kel_mem_alloc(4u * 1024 * 1024);
    EXPECT_NE(p, nullptr);
    kel_mem_free(p);
    kelmem_set_request_limit(~std::size_t{0}); // back to what 32-bit block sizes allow
    p = kel_mem_alloc(8u * 1024 * 1024);
    EXPECT_NE(p, nullptr);
    kel_mem_free(p);
    kel_mem_release_empty_regions();
}

namespace {

// Blocks of one size, taken until `count` of them in a row lie next to each other, each just
// below the one before (a block is carved from the tail of a free one), whatever holes the
// tests run before left in the manager; the others taken on the way are given back.
std::vector<void *> adjacent_blocks(std::size_t size, std::size_t count) {
    std::vector<void *> taken, run;
    while (run.size() < count && taken.size() < 100000) {
        void *p = kel_mem_alloc(size);
        if (!p) break;
        taken.push_back(p);
        auto step = static_cast<long>(kel_mem_block_size(p) + kelmem_header_size);
        if (!run.empty() && static_cast<char *>(run.back()) - static_cast<char *>(p) != step)
            run.clear();
        run.push_back(p);
    }
    for (void *p : taken)
        if (std::find(run.begin(), run.end(), p) == run.end()) kel_mem_free(p);
    return run;
}

} // namespace

TEST(EngineMemory, AdjacentFreesMergeAndAreReused) {
    // a and b lie between two blocks in use; freed, they merge into one block of their joint
    // size, which the next request of that size takes whole.
    std::vector<void *> run = adjacent_blocks(1000, 4);
    ASSERT_EQ(run.size(), 4u);
    void *a = run[1], *b = run[2];
    std::size_t block = kel_mem_block_size(a) + kelmem_header_size;
    kel_mem_free(a);
    kel_mem_free(b);
    kel_mem_release_quarantine();
    void *both = kel_mem_alloc(2 * block - kelmem_header_size);
    EXPECT_EQ(both, b);
    for (void *p : {run[0], both, run[3]})
        kel_mem_free(p);
}

TEST(EngineMemory, AFreedBlockIsFoundAgainBeforeLargerOnes) {
    // b lies between a and c, so freed alone it stays a block of its own; a request of another
    // size leaves it, and the next request of its size takes it, not the tail of a larger free
    // block. The other request is given back first: the rest of the block it was carved from
    // could otherwise be listed before b.
    std::vector<void *> run = adjacent_blocks(100, 3);
    ASSERT_EQ(run.size(), 3u);
    void *b = run[1];
    kel_mem_free(b);
    kel_mem_release_quarantine();
    void *other = kel_mem_alloc(500);
    EXPECT_NE(other, b);
    kel_mem_free(other);
    kel_mem_release_quarantine();
    void *again = kel_mem_alloc(100);
    EXPECT_EQ(again, b);
    void *next = kel_mem_alloc(100);
    EXPECT_NE(next, b);
    for (void *p : {run[0], run[2], again, next})
        kel_mem_free(p);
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
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(z[i], 0);
    kel_mem_free(z);
    EXPECT_EQ(kel_mem_calloc(SIZE_MAX / 2, 4), nullptr);
}

#ifdef ENGINE_POISONING
TEST(EngineMemory, FreedBlocksArePoisonedAndReadsOfThemReported) {
    auto *p = static_cast<char *>(kel_mem_alloc(64));
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(memory_is_poisoned(p));
    EXPECT_FALSE(memory_is_poisoned(p + 63));
    kel_mem_free(p);
    EXPECT_TRUE(memory_is_poisoned(p));
    EXPECT_TRUE(memory_is_poisoned(p + 63));
    EXPECT_DEATH(std::printf("%d", *static_cast<volatile char *>(p + 8)), "use-after-poison");
    kel_mem_release_quarantine();
    EXPECT_TRUE(memory_is_poisoned(p + 32)); // free, beyond its list links
    auto *q = static_cast<char *>(kel_mem_alloc(64));
    EXPECT_FALSE(memory_is_poisoned(q));
    EXPECT_FALSE(memory_is_poisoned(q + 63));
    kel_mem_free(q);
}
#endif

// Threads that allocate and free at once each keep their own blocks intact, and the heap ends
// with what it held before.
TEST(EngineMemory, ThreadsAllocatingAtOnceKeepTheirBlocks) {
    const std::size_t before = kelmem_stats().bytes_in_use;
    std::atomic<int> damaged{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &damaged] {
            std::vector<unsigned char *> held;
            for (int i = 0; i < 20000; ++i) {
                std::size_t n = 16 + static_cast<std::size_t>((i * 7 + t) % 200);
                auto *p = static_cast<unsigned char *>(kel_mem_alloc(n));
                if (!p) {
                    ++damaged;
                    return;
                }
                std::memset(p, t + 1, n);
                held.push_back(p);
                if (held.size() > 8) {
                    unsigned char *q = held.front();
                    held.erase(held.begin());
                    std::size_t size = kel_mem_block_size(q);
                    if (std::count(q, q + 16, static_cast<unsigned char>(t + 1)) != 16 || !size)
                        ++damaged;
                    kel_mem_free(q);
                }
            }
            for (unsigned char *q : held)
                kel_mem_free(q);
        });
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(kelmem_stats().bytes_in_use, before);
}

TEST(EngineStrings, NullSafeFunctions) {
    char dst[16];
    EXPECT_EQ(kel_strcmp(nullptr, ""), 0);
    EXPECT_EQ(kel_strcmp(nullptr, nullptr), 0);
    EXPECT_LT(kel_strcmp(nullptr, "a"), 0);
    EXPECT_GT(kel_strcmp("a", nullptr), 0);
    EXPECT_LT(kel_strcmp("\x80", "a"), 0) << "bytes compare as signed";
    EXPECT_EQ(kel_strncmp("abcx", "abcy", 3), 0);
    EXPECT_EQ(kel_strncmp("a", "b", 0), 0);
    EXPECT_EQ(kel_strlen(nullptr), 0u);
    EXPECT_EQ(kel_strchr(nullptr, 'a'), nullptr);
    EXPECT_EQ(kel_strpbrk("abc", nullptr), nullptr);
    EXPECT_STREQ(kel_strpbrk("abc", "xc"), "c");
    const char *text = "abc";
    EXPECT_EQ(kel_strchr(text, 0), text + 3);

    EXPECT_STREQ(kel_strncpy(dst, "colour", 3), "col");
    EXPECT_EQ(dst[3], 0);
    EXPECT_STREQ(kel_strncpy(dst, nullptr, 5), "");
    EXPECT_STREQ(kel_strncpy(dst, "abc", 0), "");
    EXPECT_EQ(kel_strncpy(nullptr, "abc", 2), nullptr);
    EXPECT_STREQ(kel_strcpy(dst, nullptr), "");
    EXPECT_EQ(kel_strcpy(nullptr, "a"), nullptr);

    kel_strcpy(dst, "ab");
    EXPECT_STREQ(kel_strncat(dst, "cdef", 2), "abcd");
    EXPECT_STREQ(kel_strncat(dst, "x", 0), "abcd");
    EXPECT_STREQ(kel_strcat(dst, nullptr), "abcd");
    EXPECT_EQ(kel_strcat(nullptr, "x"), nullptr);

    char *joined = kel_strconcat(nullptr, "tail");
    EXPECT_STREQ(joined, "tail");
    kel_free(joined);
}

TEST(EucText, CharacterClassesAndCounts) {
    const char two[] = "\xB0\xA1", kana[] = "\x8E\xB1", three[] = "\x8F\xB0\xA1";
    EXPECT_EQ(euc_char_class("a"), EUC_SINGLE);
    EXPECT_EQ(euc_char_class(two), EUC_DOUBLE);
    EXPECT_EQ(euc_char_class(kana), EUC_KATAKANA);
    EXPECT_EQ(euc_char_class(three), EUC_TRIPLE);
    EXPECT_EQ(euc_char_class("\xB0"), EUC_END);
    EXPECT_EQ(euc_char_class(""), EUC_END);
    EXPECT_EQ(euc_char_bytes(three), 3);
    EXPECT_EQ(euc_char_count("ab\xB0\xA1"), 3);
    EXPECT_EQ(euc_char_count("ab\xB0"), 3) << "a lone trailing byte counts as one character";
    EXPECT_EQ(euc_display_width("a\xB0\xA1\x8E\xB1"), 4);
    EXPECT_EQ(euc_prefix_bytes("a\xB0\xA1z", 2), 3);
    EXPECT_EQ(euc_prefix_bytes("a", 2), -1);
    EXPECT_EQ(euc_char_position("xa\xB0\xA1", "\xB0\xA1"), 3);
    EXPECT_EQ(euc_first_in_set("pq\xB0\xA1", "\xB0\xA1z"), 3);
    const char mixed[] = "a\x8E\xB1\x8F\xB0\xA1";
    EXPECT_EQ(euc_char_length_at_end(mixed, mixed), 1);
    EXPECT_EQ(euc_char_length_at_end(mixed, mixed + 2), 2);
    EXPECT_EQ(euc_char_length_at_end(mixed, mixed + 5), 3);

    char out[4];
    for (const char *c : {"a", two, kana, three}) {
        euc_char_from_code(euc_char_code(c), out);
        EXPECT_STREQ(out, c);
    }
}

TEST(EraCalendar, EraNamesAndYears) {
    set_era_date_format("%s%d/%d/%d");
    const std::string keio = "\xB7\xC4\xB1\xFE", meiji = "\xCC\xC0\xBC\xA3";
    EXPECT_EQ(era_date_text(26, 12, 1868), keio + "4/12/26");
    EXPECT_EQ(era_date_text(27, 12, 1868), meiji + "1/12/27");
    EXPECT_EQ(era_start_year((meiji + "1").c_str(), 1), 1868);
    EXPECT_EQ(era_start_year("nothing", 1), -1);
    const std::string heisei = "\xCA\xBF\xC0\xAE", reiwa = "\xCE\xE1\xCF\xC2";
    EXPECT_EQ(era_date_text(30, 4, 2019), heisei + "31/4/30");
    EXPECT_EQ(era_date_text(1, 5, 2019), reiwa + "1/5/1");
    EXPECT_EQ(era_date_text(1, 1, 2030), reiwa + "12/1/1");
    EXPECT_EQ(era_date_text(1, 1, 1500), "1500/1/1") << "before the first era: the Western year";
    EXPECT_EQ(era_start_year((reiwa + "2").c_str(), 2), 2020);
    set_era_date_format("");
}
