/*
 * Checks that requests to redraw a window are turned into posted messages and can be turned back.
 * A recording function takes the place of the window layer's poster and stores every message; the
 * tests then compare the stored messages and unpack the rectangles. Poster and record are shared
 * by the process, so each test installs the one, clears the other, and removes the poster at its
 * end.
 */
#include "platform/base/window_invalidate.h"
#include "platform/base/window_post.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct InvalidatePost {
    std::uint32_t window, message;
    std::uint64_t wparam;
    std::int64_t lparam;
};
// Global because the poster is a plain function and cannot carry state of its own.
std::vector<InvalidatePost> invalidate_posts;

bool record_invalidate(std::uint32_t window, std::uint32_t message, std::uint64_t wparam,
                       std::int64_t lparam) {
    invalidate_posts.push_back({window, message, wparam, lparam});
    return true;
}

} // namespace

TEST(WindowInvalidate, RectanglesTravelWholeWithTheirEraseFlag) {
    platform_set_window_poster(record_invalidate);
    invalidate_posts.clear();
    // Four 32-bit edges travel in two 64-bit parameters. Negative and extreme values show whether
    // a sign spills into the neighbouring half or high bits are lost. The lowest int is written as
    // a subtraction because 2147483648 does not fit an int.
    const InvalidRect cases[] = {
        {0, 0, 0, 0},
        {-642, -1, 2147483647, -2147483647 - 1},
        {10, 20, 31, 41},
    };
    for (const InvalidRect &r : cases) {
        EXPECT_TRUE(platform_post_invalidate_rect(9, r, false));
        EXPECT_TRUE(platform_post_invalidate_rect(9, r, true));
    }
    ASSERT_EQ(invalidate_posts.size(), 6u);
    for (std::size_t i = 0; i < invalidate_posts.size(); ++i) {
        const InvalidatePost &p = invalidate_posts[i];
        // Each rectangle was posted twice, plain and then erasing: message 3 belongs to cases[1]
        // and is the erasing one.
        const InvalidRect &want = cases[i / 2];
        EXPECT_EQ(p.window, 9u);
        EXPECT_EQ(p.message, i % 2 ? kInvalidateRectEraseMessage : kInvalidateRectMessage);
        InvalidRect got = platform_invalid_rect_of(p.wparam, p.lparam);
        EXPECT_EQ(got.left, want.left) << i;
        EXPECT_EQ(got.top, want.top) << i;
        EXPECT_EQ(got.right, want.right) << i;
        EXPECT_EQ(got.bottom, want.bottom) << i;
    }
    platform_set_window_poster(nullptr);
}

TEST(WindowInvalidate, WholeWindowIsOneErasingMessageAndFailsWithoutPoster) {
    platform_set_window_poster(record_invalidate);
    invalidate_posts.clear();
    EXPECT_TRUE(platform_post_invalidate_window(4));
    ASSERT_EQ(invalidate_posts.size(), 1u);
    EXPECT_EQ(invalidate_posts[0].window, 4u);
    EXPECT_EQ(invalidate_posts[0].message, kInvalidateWindowEraseMessage);
    platform_set_window_poster(nullptr);
    // With the poster gone the request cannot be delivered, and the caller is told so.
    EXPECT_FALSE(platform_post_invalidate_window(4));
}
