/*
 * Feeds made-up argument lists and paths to the start-up code and compares what comes back.
 * Arguments pass through a small helper that builds the argc and argv of a real main, and the
 * resulting CommandLine is checked field by field. The start script is compared as whole text,
 * carriage returns included, so a changed line or line end fails here.
 */
#include "app/command_line.h"
#include "app/start_script.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The list is taken by value because argv points into its strings. The program name has to go in
// before those pointers are collected, since an insert moves the strings.
CommandLine parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tessary");
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    // Ends argv with a null as main's does; argc does not count it, so {"--kb"} gives argc 2 and
    // three pointers.
    argv.push_back(nullptr);
    return parse_command_line(int(args.size()), argv.data());
}

// "/DEBUGX /DEBUG" is true because the search goes on after a failed match, and "x/DEBUG" because
// nothing is asked of the character before. Case matters, and a tab does not end the word.
TEST(CommandLine, DebugSwitchIsAWordEndedByABlankOrTheEnd) {
    struct Case {
        const char *text;
        bool debug;
    } cases[] = {
        {"/DEBUG", true},         {"/DEBUG x", true}, {"a /DEBUG", true}, {"/DEBUGX", false},
        {"/DEBUGX /DEBUG", true}, {"/debug", false},  {"x/DEBUG", true},  {"", false},
        {"/DEBUG\tx", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(has_debug_switch(c.text), c.debug) << c.text;
}

TEST(CommandLine, LongOptionsAreReadAndUnknownOnesRefused) {
    CommandLine line = parse({"/DEBUG", "--kb", "/data/site.dta"});
    EXPECT_TRUE(line.debug);
    // The ending ".dta" is dropped from the name.
    EXPECT_EQ(line.kb_name, "/data/site");
    EXPECT_TRUE(line.error.empty());
    EXPECT_EQ(parse({"--kb=/data/other"}).kb_name, "/data/other");
    EXPECT_TRUE(parse({"--help"}).show_help);
    EXPECT_TRUE(parse({"--version"}).show_version);
    // As the last word, --kb has no value to take, which is an error.
    EXPECT_FALSE(parse({"--kb"}).error.empty());
    EXPECT_FALSE(parse({"--frobnicate"}).error.empty());
    EXPECT_FALSE(parse({"/DEBUGX"}).debug);
}

TEST(StartScript, IsTheSevenLinesWithThePathBetweenApostrophes) {
    EXPECT_EQ(start_script_text("/opt/tessary/zarnKB"),
              "begin\r\n"
              "set_knowledge_base '/opt/tessary/zarnKB'\r\n"
              "set_prompt '>'\r\n"
              "enable calculator 3\r\n"
              "enable expert\r\n"
              "disable trace\r\n"
              "end\r\n");
    // Without a knowledge base its line is left out, not written with an empty path.
    EXPECT_EQ(start_script_text_without_kb(), "begin\r\n"
                                              "set_prompt '>'\r\n"
                                              "enable calculator 3\r\n"
                                              "enable expert\r\n"
                                              "disable trace\r\n"
                                              "end\r\n");
}

// The path stands between apostrophes on one line, so an apostrophe or a line break would cut it
// short. Spaces, double quotes and backquotes pass; a percent sign and the empty path are refused.
TEST(StartScript, OnlyPathsThatReadBackUnchangedGoIntoTheText) {
    EXPECT_TRUE(path_fits_script_text("/home/ann/My Sites \"2\" `x`/zarnKB"));
    for (const char *path :
         {"/home/o'neil/zarnKB", "/tmp/100%n/zarnKB", "/tmp/a\nb/zarnKB", "/tmp/a\rb/zarnKB", ""})
        EXPECT_FALSE(path_fits_script_text(path)) << path;
}

} // namespace
