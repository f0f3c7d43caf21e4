// Small scripts run end to end through the command-line driver, each compared with the
// console output it must give.
#include "testing/child_process.h"
#include "testing/temp_folder.h"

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
    // Scripts that write files write them into a folder of their own.
    testing_support::TempFolder folder("scripts");
    testing_support::ChildRun run;
    run.working_folder = folder.path().string();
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
                                           ScriptCase{"demons", 0}, ScriptCase{"errors", 1},
                                           ScriptCase{"forms", 0}, ScriptCase{"reports", 0},
                                           ScriptCase{"source", 0}, ScriptCase{"fastpaths", 0},
                                           ScriptCase{"slots", 0}, ScriptCase{"localsteps", 1},
                                           ScriptCase{"callsteps", 1}, ScriptCase{"conditions", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Driver, ReadsStandardInputLineByLine) {
    // "!" replays the previous line, which is echoed and run again.
    testing_support::ChildResult driver = run_driver({}, "a = 6\nb = a * 7\n!\n");
    EXPECT_EQ(driver.output, "\t6\n\t42\nb = a * 7\n\t42\n");
    EXPECT_TRUE(driver.exited_with(0)) << driver.status;
}

TEST(Driver, GetOfANameWiderThanThePageStillTakesTheLine) {
    const std::string name(100, 'a');
    testing_support::ChildResult driver =
        run_driver({}, name + " = \"\"\nget " + name + "\nBob\n" + name + "\n");
    EXPECT_TRUE(driver.exited_with(0)) << driver.status;
    EXPECT_EQ(driver.output.substr(driver.output.size() - 5), "\tBob\n");
}

TEST(Driver, ReadAndGetTakeTheNextConsoleLines) {
    testing_support::ChildResult driver =
        run_driver({}, "v = \"\"\nread v, \"Name? \"\nAnn\nv\nw = \"\"\nget w\nBob\nw\n");
    // get shows the variable's name and " ?", then its field, as wide as the rest of the page.
    EXPECT_EQ(driver.output, "Name? \tyes\n\tAnn\nw ?" + std::string(77, ' ') + "\tBob\n");
    EXPECT_TRUE(driver.exited_with(0)) << driver.status;
}

TEST(Driver, AMissingScriptOrAFolderIsRefused) {
    for (const char *script : {"/nonexistent/script.kel", "/tmp"}) {
        testing_support::ChildRun run;
        run.argv = {KELRUN_PATH, script};
        testing_support::ChildResult driver = testing_support::run_child(run);
        EXPECT_NE(driver.output.find("cannot open input file"), std::string::npos)
            << script << ": " << driver.output;
        EXPECT_FALSE(driver.exited_with(0)) << script;
        EXPECT_FALSE(driver.exited_with(1)) << script; // not a script that ran and failed
    }
}

// A syntax error fails the run, even when every line after it runs: at the top level, and in
// a procedure text compiled by the script.
TEST(Driver, ASyntaxErrorFailsTheRunThatGoesOn) {
    const char *scripts[] = {"bad = ( 1 +\nmessage \"after\"\n",
                             "compile \"function f%nbegin%nreturn ( 1 +%nend%n\"\n"
                             "message \"after\"\n"};
    for (const char *script : scripts) {
        testing_support::TempFolder folder("syntax");
        const std::string file = folder.path().string() + "/bad.kel";
        std::ofstream(file) << script;
        testing_support::ChildResult driver = run_driver({file});
        EXPECT_NE(driver.output.find("after"), std::string::npos) << script << driver.output;
        EXPECT_TRUE(driver.exited_with(1)) << script << driver.output;
    }
    testing_support::TempFolder folder("syntax");
    const std::string file = folder.path().string() + "/good.kel";
    std::ofstream(file) << "compile \"function f%nbegin%nreturn ( 1 + 2 )%nend%n\"\n";
    EXPECT_TRUE(run_driver({file}).exited_with(0));
}

// A knowledge base whose error procedure is damaged-record bait: opening it runs none of its
// code; its error procedure answers only once the base is open.
TEST(Driver, OpeningAKnowledgeBaseRunsNoneOfItsProcedures) {
    testing_support::TempFolder folder("kbopen");
    const std::string dir = folder.path().string(), kb = dir + "/kb";
    const std::string open_line = "set_knowledge_base(\"" + kb + "\")\n";
    {
        std::ofstream writer(dir + "/writer.kel");
        writer << open_line
               << "function ERROREVENT\nargument line, object, value, severity, code, where, "
                  "column, number, text\nbegin\nmessage 9000000 - code\nreturn yes\nend\n"
               << "function EVENT\nreturn 1\n"
               << "save_procedure \"ERROREVENT\", \"function ERROREVENT%nargument line, object, "
                  "value, severity, code, where, column, number, text%nbegin%nmessage 9000000 - "
                  "code%nreturn yes%nend%n\"\n"
               << "save_procedure \"EVENT\", \"function other%nreturn 1%n\"\n"; // damaged
        std::ofstream reader(dir + "/reader.kel");
        reader << open_line << "x = nothing_here + 1\n";
    }
    ASSERT_TRUE(run_driver({dir + "/writer.kel"}).exited_with(0));
    const std::string out = run_driver({dir + "/reader.kel"}).output;
    EXPECT_EQ(out.find("9000020"), std::string::npos) << out; // the damaged record's report
    EXPECT_NE(out.find("9000074"), std::string::npos) << out; // once open, it reports
}

} // namespace
