/*
 * Checks questions about windows that are answered through a table of functions installed at run
 * time. Without a table, or without the needed entry, the answer is no and the sizes are zero.
 */
#include "platform/base/window_query.h"

#include <gtest/gtest.h>

namespace {

bool only_window_5(std::uint32_t window) {
    return window == 5;
}

bool size_of_window_5(std::uint32_t window, std::int32_t *width, std::int32_t *height) {
    // Leaves the outputs alone, so the zeros expected for window 6 must come from the calling
    // code.
    if (window != 5) return false;
    *width = 640;
    *height = 480;
    return true;
}

} // namespace

TEST(WindowQuery, NoWindowExistsUntilTheLayerAnswers) {
    platform_set_window_queries(nullptr);
    // Starting at -1 shows that a failed query really writes the zeros.
    std::int32_t w = -1, h = -1;
    EXPECT_FALSE(platform_window_exists(5));
    EXPECT_FALSE(platform_window_client_size(5, &w, &h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);

    const WindowQueries queries{only_window_5, size_of_window_5};
    platform_set_window_queries(&queries);
    EXPECT_TRUE(platform_window_exists(5));
    EXPECT_FALSE(platform_window_exists(6));
    EXPECT_TRUE(platform_window_client_size(5, &w, &h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    w = h = -1;
    EXPECT_FALSE(platform_window_client_size(6, &w, &h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);

    // One entry is null: that query fails while the other one still works.
    const WindowQueries half{only_window_5, nullptr};
    platform_set_window_queries(&half);
    EXPECT_TRUE(platform_window_exists(5));
    EXPECT_FALSE(platform_window_client_size(5, &w, &h));
    platform_set_window_queries(nullptr);
}
