/*
 * Runs make_file_name over a table of names: "." parts vanish, ".." cancels the part before it or
 * stays when there is none, and the extension replaces an old one, gaining a dot if it lacks one.
 */
#include "kelmem.h"
#include "mkfname.h"

#include <gtest/gtest.h>
#include <string>

TEST(KbFileName, CleansPartsAndReplacesExtension) {
    struct Case {
        const char *name, *extension, *expected;
    } cases[] = {
        {"a/./b/../c", ".bt", "a/c.bt"},
        {"/x//y", ".bt", "/x/y.bt"},
        {"base.old", ".bt", "base.bt"},
        {"C:\\Kb\\zarnKB", ".bt", "C:\\Kb\\zarnKB.bt"},
        {"C:\\Kb.d\\zarnKB", ".dta",
         "C:\\Kb.d\\zarnKB.dta"}, // a dot before the last backslash stays
        {"dir.v2/kb", ".ink", "dir.v2/kb.ink"},
        {"../kb", ".bt", "../kb.bt"},
        {"../../kb", ".bt", "../../kb.bt"},
        {"/a/..", "", "/"},
        {"a/..", "", "."},
        {"kb", "bt", "kb.bt"},
        {"", ".bt", ".bt"},
    };
    for (const auto &c : cases) {
        char *made = make_file_name(c.name, "", c.extension);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(std::string(made), c.expected) << c.name;
        // The returned string belongs to the caller and goes back through kel_free.
        kel_free(made);
    }
}
