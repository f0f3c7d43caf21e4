// Small scripts run end to end through the command-line driver, each compared with the
// console output it must give.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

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

// Standard output of a shell command, and its wait status.
std::string output_of(const std::string &command, int &status) {
    std::string text;
    std::FILE *out = popen(command.c_str(), "r");
    if (!out) {
        status = -1;
        return text;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        text.append(buffer, n);
    status = pclose(out);
    return text;
}

class Scripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Scripts, GiveTheirExpectedConsoleOutput) {
    std::string base = std::string(SCRIPTS_DIR) + "/" + GetParam().name;
    std::string command = std::string(KELRUN_PATH) + " " + base + ".kel 2>/dev/null";
    int status = -1;
    EXPECT_EQ(output_of(command, status), read_file(base + ".out"));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), GetParam().exit_status);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, Scripts,
                         ::testing::Values(ScriptCase{"arithmetic", 0}, ScriptCase{"strings", 0},
                                           ScriptCase{"dates", 0}, ScriptCase{"functions", 0},
                                           ScriptCase{"recursion", 0}, ScriptCase{"loops", 0},
                                           ScriptCase{"demons", 0}, ScriptCase{"errors", 1},
                                           ScriptCase{"fastpaths", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Driver, ReadsStandardInputLineByLine) {
    std::string command = std::string("printf 'a = 6\\nb = a * 7\\n!\\n' | ") + KELRUN_PATH;
    int status = -1;
    // "!" replays the previous line, which is echoed and run again.
    EXPECT_EQ(output_of(command, status), "\t6\n\t42\nb = a * 7\n\t42\n");
    EXPECT_EQ(status, 0);
}

} // namespace
