/*
 * Checks that a posted window message reaches the installed poster unchanged, from any thread, and
 * that the poster's answer is returned to the caller.
 */
#include "platform/base/window_post.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {
struct Posted {
    std::uint32_t window, message;
    std::uint64_t wparam;
    std::int64_t lparam;
};
std::atomic<int> post_count{0};
Posted last_post{};

bool record_post(std::uint32_t window, std::uint32_t message, std::uint64_t wparam,
                 std::int64_t lparam) {
    last_post = {window, message, wparam, lparam};
    ++post_count;
    // Refuses window 0, so that the test can see a refusal travel back.
    return window != 0;
}
} // namespace

TEST(WindowPost, FailsWithoutPosterAndPassesEverythingThroughOne) {
    platform_set_window_poster(nullptr);
    EXPECT_FALSE(platform_post_window_message(7, 0x401, 1, -1));

    platform_set_window_poster(record_post);
    post_count = 0;
    // Posts from a second thread; 1 shifted by 40 does not fit 32 bits, so a narrowed parameter
    // would arrive as 0.
    std::thread worker([] { EXPECT_TRUE(platform_post_window_message(7, 0x401, 1ull << 40, -5)); });
    // last_post is not atomic, so it may be read only once the thread has ended.
    worker.join();
    EXPECT_EQ(post_count, 1);
    EXPECT_EQ(last_post.window, 7u);
    EXPECT_EQ(last_post.message, 0x401u);
    EXPECT_EQ(last_post.wparam, 1ull << 40);
    EXPECT_EQ(last_post.lparam, -5);
    EXPECT_FALSE(platform_post_window_message(0, 0x401, 0, 0)); // the poster's refusal comes back
    platform_set_window_poster(nullptr);
}
