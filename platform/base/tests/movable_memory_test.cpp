/*
 * Exercises blocks of memory that are named by handles rather than by pointers. A test allocates a
 * handle, locks it to get an address, works on the bytes, unlocks it and frees it; between two
 * locks the address may change, so the tests lock again instead of keeping old pointers. Failure
 * shows up as 0, null or false rather than as an exception. The blocks live in one table shared by
 * the whole process, so the thread test compares the live count with its own starting count, not
 * with zero.
 */
#include "platform/base/movable_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

TEST(MovableMemory, ZeroInitAndSize) {
    MemHandle h = mem_alloc(kMemMoveable | kMemZeroInit, 64);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(mem_size(h), 64u);
    auto *p = static_cast<unsigned char *>(mem_lock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(p[i], 0) << i;
    // The result says whether the block is still locked, so false is the expected answer when the
    // only lock is given back.
    EXPECT_FALSE(mem_unlock(h));
    EXPECT_TRUE(mem_free(h));
}

TEST(MovableMemory, LockCountKeepsAddress) {
    MemHandle h = mem_alloc(kMemMoveable, 16);
    void *a = mem_lock(h);
    void *b = mem_lock(h);
    EXPECT_EQ(a, b);
    EXPECT_EQ(mem_lock_count(h), 2u);
    EXPECT_EQ(mem_handle_of(a), h);
    EXPECT_TRUE(mem_unlock(h));  // still locked once
    EXPECT_FALSE(mem_unlock(h)); // now unlocked
    EXPECT_FALSE(mem_unlock(h)); // unlocking an unlocked block is refused
    EXPECT_EQ(mem_lock_count(h), 0u);
    EXPECT_EQ(mem_handle_of(a), 0u); // only locked blocks answer by address
    mem_free(h);
}

TEST(MovableMemory, StaleForeignAndZeroHandlesAreRefused) {
    MemHandle h = mem_alloc(kMemMoveable, 8);
    ASSERT_TRUE(mem_free(h));
    // A block of the same size right after the free invites the table to reuse what h named, so
    // the loop shows that h is still told apart from its successor.
    MemHandle reused = mem_alloc(kMemMoveable, 8);
    for (MemHandle bad : {MemHandle(0), h, MemHandle(0xFFFFFFFF), MemHandle(0x00012345)}) {
        EXPECT_EQ(mem_lock(bad), nullptr) << bad;
        EXPECT_FALSE(mem_unlock(bad));
        EXPECT_EQ(mem_size(bad), 0u);
        EXPECT_FALSE(mem_is_valid(bad));
        // A successful resize returns the handle, so 0 can only mean refusal.
        EXPECT_EQ(mem_realloc(bad, 4, 0), 0u);
        EXPECT_FALSE(mem_free(bad));
    }
    EXPECT_TRUE(mem_is_valid(reused));
    EXPECT_NE(reused, h);
    mem_free(reused);
}

TEST(MovableMemory, StaleHandleStaysRefusedForAMillionCycles) {
    MemHandle stale = mem_alloc(kMemMoveable, 8);
    ASSERT_TRUE(mem_free(stale));
    for (int cycle = 0; cycle < 1'000'000; ++cycle) {
        MemHandle h = mem_alloc(kMemMoveable, 8);
        ASSERT_NE(h, 0u);
        // Many cycles are needed to catch a reuse counter that wraps: a 16-bit one, for instance,
        // would come round to the stale handle's value after 65,536 reuses.
        ASSERT_NE(h, stale) << "cycle " << cycle;
        ASSERT_TRUE(mem_free(h));
    }
    EXPECT_FALSE(mem_is_valid(stale));
    EXPECT_EQ(mem_lock(stale), nullptr);
}

TEST(MovableMemory, ReallocKeepsContentAndZeroFillsGrowth) {
    MemHandle h = mem_alloc(kMemMoveable | kMemZeroInit, 4);
    std::memcpy(mem_lock(h), "abcd", 4);
    mem_unlock(h);
    // The resize itself passes no flags, yet bytes 4 to 4095 must read as zero; the block was
    // allocated with kMemZeroInit.
    ASSERT_EQ(mem_realloc(h, 4096, 0), h);
    auto *p = static_cast<unsigned char *>(mem_lock(h));
    EXPECT_EQ(std::memcmp(p, "abcd", 4), 0);
    for (int i = 4; i < 4096; ++i)
        ASSERT_EQ(p[i], 0) << i;
    mem_unlock(h);
    mem_free(h);
}

TEST(MovableMemory, ReusedLargeStorageIsZeroedWhenAskedFor) {
    const std::size_t big = 3 << 20;
    for (int round = 0; round < 3; ++round) {
        MemHandle dirty = mem_alloc(kMemMoveable, big);
        // Fills the storage with a nonzero pattern, so that leftovers show if the next allocation
        // gets the same memory.
        std::memset(mem_lock(dirty), 0xAB, big);
        mem_unlock(dirty);
        mem_free(dirty);
        // Shrinks by 4096 bytes a round: 3145728, then 3141632, then 3137536. From the second
        // round on, the later growth back to the full size uncovers a tail that this allocation
        // did not ask to have zeroed.
        MemHandle clean = mem_alloc(kMemMoveable | kMemZeroInit, big - 4096 * round);
        auto *p = static_cast<unsigned char *>(mem_lock(clean));
        // Sampling at every 997th byte keeps the loop short; the last byte can fall between two
        // samples, so it is checked on its own.
        for (std::size_t i = 0; i < mem_size(clean); i += 997)
            ASSERT_EQ(p[i], 0) << i;
        EXPECT_EQ(p[mem_size(clean) - 1], 0);
        mem_unlock(clean);
        ASSERT_EQ(mem_realloc(clean, big, kMemZeroInit), clean); // grows within what it holds
        p = static_cast<unsigned char *>(mem_lock(clean));
        EXPECT_EQ(p[big - 1], 0);
        mem_unlock(clean);
        mem_free(clean);
    }
}

TEST(MovableMemory, LockedBlockDoesNotMove) {
    MemHandle h = mem_alloc(kMemMoveable, 100);
    void *a = mem_lock(h);
    EXPECT_EQ(mem_realloc(h, 1 << 20, 0), 0u); // would have to move
    // A refused resize leaves the block as it was, still 100 bytes long.
    EXPECT_EQ(mem_size(h), 100u);
    EXPECT_EQ(mem_realloc(h, 50, 0), h); // shrinking in place is fine
    EXPECT_EQ(mem_size(h), 50u);
    // This takes a second lock on top of the first, hence the two unlocks below.
    EXPECT_EQ(mem_lock(h), a);
    mem_unlock(h);
    mem_unlock(h);
    mem_free(h);
}

TEST(MovableMemory, RefusesOversizedBlocks) {
    EXPECT_EQ(mem_alloc(kMemMoveable, kMemMaxBlockSize + 1), 0u);
    MemHandle h = mem_alloc(kMemMoveable, 1);
    EXPECT_EQ(mem_realloc(h, kMemMaxBlockSize + 1, 0), 0u);
    mem_free(h);
}

TEST(MovableMemory, FreeOfLockedBlockInvalidatesIt) {
    MemHandle h = mem_alloc(kMemMoveable, 8);
    ASSERT_NE(mem_lock(h), nullptr);
    // An outstanding lock does not hold up the free; the address it gave must not be used
    // afterwards.
    EXPECT_TRUE(mem_free(h));
    EXPECT_EQ(mem_lock(h), nullptr);
}

TEST(MovableMemory, ThreadsShareOneTable) {
    std::size_t before = mem_live_blocks();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop goes on changing t while the
        // threads run.
        threads.emplace_back([t] {
            std::vector<MemHandle> mine;
            for (int i = 0; i < 500; ++i) {
                MemHandle h = mem_alloc(kMemMoveable, 16);
                auto *p = static_cast<int *>(mem_lock(h));
                // The values never overlap between threads: thread 0 writes 0 to 499 and thread 3
                // writes 3000 to 3499. A block handed to two threads would therefore show a wrong
                // number in the second loop.
                p[0] = t * 1000 + i;
                mem_unlock(h);
                mine.push_back(h);
            }
            for (int i = 0; i < 500; ++i) {
                auto *p = static_cast<int *>(mem_lock(mine[i]));
                EXPECT_EQ(p[0], t * 1000 + i);
                mem_unlock(mine[i]);
                mem_free(mine[i]);
            }
        });
    }
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(mem_live_blocks(), before);
}

} // namespace
