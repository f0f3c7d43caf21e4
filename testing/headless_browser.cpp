/*
 * Puts together Chromium command lines and runs them through run_child. The caller learns from the
 * returned status whether the browser ran, and finds its messages in the output, as standard error
 * is merged by default.
 */
#include "testing/headless_browser.h"

#include <unistd.h>

namespace testing_support {

std::vector<std::string> headless_browser_command(const std::string &chromium,
                                                  const std::string &profile_folder) {
    std::vector<std::string> argv = {chromium, "--headless", "--disable-gpu",
                                     "--user-data-dir=" + profile_folder};
    if (geteuid() == 0) argv.push_back("--no-sandbox");
    return argv;
}

ChildResult browser_screenshot(const std::string &chromium, const std::string &page_path, int width,
                               int height, const std::string &picture_path,
                               const std::string &profile_folder) {
    ChildRun run;
    run.argv = headless_browser_command(chromium, profile_folder);
    run.argv.insert(run.argv.end(),
                    {"--hide-scrollbars", "--force-device-scale-factor=1",
                     "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                     "--screenshot=" + picture_path, "file://" + page_path});
    return run_child(run);
}

} // namespace testing_support
