// Small scripts run end to end through the command-line driver, each compared with the
// console output it must give.
#include "testing/child_process.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ScriptCase {
    const char *name;
    int exit_status;
};

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Standard output of the driver run with these arguments and this input.
testing_support::ChildResult run_driver(std::vector<std::string> arguments,
                                        const std::string &input = "") {
    testing_support::ChildRun run;
    run.argv = {KELRUN_PATH};
    run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
    run.input = input;
    run.merge_stderr = false;
    return testing_support::run_child(run);
}

class Scripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Scripts, GiveTheirExpectedConsoleOutput) {
    std::string base = std::string(SCRIPTS_DIR) + "/" + GetParam().name;
    testing_support::ChildResult driver = run_driver({base + ".kel"});
    EXPECT_EQ(driver.output, read_file(base + ".out"));
    EXPECT_TRUE(driver.exited_with(GetParam().exit_status)) << driver.status;
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, Scripts,
                         ::testing::Values(ScriptCase{"arithmetic", 0}, ScriptCase{"strings", 0},
                                           ScriptCase{"dates", 0}, ScriptCase{"functions", 0},
                                           ScriptCase{"recursion", 0}, ScriptCase{"loops", 0},
                                           ScriptCase{"demons", 0}, ScriptCase{"errors", 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Driver, ReadsStandardInputLineByLine) {
    // "!" replays the previous line, which is echoed and run again.
    testing_support::ChildResult driver = run_driver({}, "a = 6\nb = a * 7\n!\n");
    EXPECT_EQ(driver.output, "\t6\n\t42\nb = a * 7\n\t42\n");
    EXPECT_TRUE(driver.exited_with(0)) << driver.status;
}

} // namespace
