/*
 * Checks that the stored folder loses its trailing slashes.
 */
#include "platform/base/windows_folder.h"

#include <gtest/gtest.h>

TEST(WindowsFolder, SetAndGetDropsTrailingSlashes) {
    platform_set_windows_folder("/tmp/fixture//");
    EXPECT_EQ(platform_windows_folder(), "/tmp/fixture");
    // The root is only a slash, so that one is kept.
    platform_set_windows_folder("/");
    EXPECT_EQ(platform_windows_folder(), "/");
    platform_set_windows_folder("");
    EXPECT_EQ(platform_windows_folder(), "");
}
