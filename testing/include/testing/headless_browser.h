// Headless Chromium for tests that look at written pages: the command line every run starts
// with, and a screenshot of a page at a given window size.
#pragma once

#include "testing/child_process.h"

#include <string>
#include <vector>

namespace testing_support {

// The browser without a window or GPU, with a profile of its own; the sandbox is turned off only
// when the tests run as root, where Chromium will not start with it.
std::vector<std::string> headless_browser_command(const std::string &chromium,
                                                  const std::string &profile_folder);

// Writes the picture of the page at its path, without scroll bars, one device pixel a pixel.
ChildResult browser_screenshot(const std::string &chromium, const std::string &page_path, int width,
                               int height, const std::string &picture_path,
                               const std::string &profile_folder);

} // namespace testing_support
