// String and character-set built-ins: tables of script-order arguments and answers.
#include "builtins_test_support.h"

#include "strtst.h"

namespace {

// Arguments and answers carry their type in a prefix, such as "i:2" for an int, "s:" for a char
// string and "t:" for a text, so a case checks the type of an answer as well as its value.
struct Case {
    const char *name;
    std::initializer_list<std::string> args;
    std::string answer;
    int error; // 0 when none is reported
};

class StringBuiltinsTest : public ScriptTest {
protected:
    void run(const std::vector<Case> &cases) {
        for (const Case &c : cases) {
            // The list is shared between calls, so an error left by one case would otherwise be
            // counted against the next.
            errors().clear();
            EXPECT_EQ(call_builtin_named(c.name, c.args), c.answer)
                << c.name << " case " << &c - cases.data();
            // The whole list is compared: a case with error 0 must report nothing, and the others
            // must report their number exactly once.
            std::vector<int> expected;
            if (c.error) expected.push_back(c.error);
            EXPECT_EQ(errors(), expected) << c.name << " case " << &c - cases.data();
        }
    }
};

// Positions count from 1 at the start of the searched string, not from where the search begins:
// "an" sought from 3 in "banana" is at 4. An empty string is found at the starting position
// itself. Counted matches do not overlap, so "aa" occurs twice in "aaaa", not three times.
TEST_F(StringBuiltinsTest, SearchingAndCounting) {
    run({
        {"s_locate", {"s:an", "i:1", "s:banana"}, "i:2", 0},
        {"s_locate", {"s:an", "i:3", "s:banana"}, "i:4", 0},
        {"s_locate", {"s:", "i:3", "s:abc"}, "i:3", 0},
        {"s_locate", {"s:", "i:0", "s:abc"}, "i:0", 0},
        {"s_locate", {"s:x", "i:1", "s:"}, "i:0", 0},
        {"s_locate", {"s:na", "i:6", "s:banana"}, "i:0", 0},
        {"s_locate", {"s:an", "f:1.0", "s:banana"}, "NO", -19},
        {"strLocate", {"s:an", "i:1", "i:3"}, "NO", -15},
        {"s_count", {"s:aa", "s:aaaa"}, "i:2", 0},
        {"s_count", {"s:", "s:aaaa"}, "i:0", 0},
        {"s_match", {"s:b*a", "s:banana"}, "YES", 0},
        {"strMatch", {"s:c*", "s:banana"}, "NO", 0},
    });
}

// The numbers of s_extract are first and last position, so 2 and 3 of "abcd" give "bc"; those of
// substring are start and length, so 2 and 3 of "abcdef" give "bcd". The s_ functions pull a
// position past the end back to it, while substring reports an error for a bad range. Inserting a
// newline turns the answer into a text.
TEST_F(StringBuiltinsTest, CuttingAndJoining) {
    run({
        {"s_insert", {"s:X", "i:0", "s:abc"}, "s:Xabc", 0},
        {"s_insert", {"s:X", "i:9", "s:abc"}, "s:abcX", 0},
        {"s_insert", {"s:\n", "i:2", "s:ab"}, "t:a\nb", 0},
        {"s_insert", {"s:X", "i:1", "s:abc"}, "s:Xabc", 0},
        {"s_extract", {"i:2", "i:3", "s:abcd"}, "s:bc", 0},
        {"s_extract", {"i:3", "i:2", "s:abcd"}, "s:", 0},
        {"s_extract", {"i:2", "i:99", "s:abcd"}, "s:bcd", 0},
        {"s_extract", {"f:2.0", "i:3", "s:abcd"}, "NO", -19},
        {"s_extract", {"i:2", "s:3", "s:abcd"}, "NO", -97},
        {"s_replace", {"s:XY", "i:2", "i:3", "s:abcd"}, "s:aXYd", 0},
        {"s_replace", {"s:XY", "i:3", "i:2", "s:abcd"}, "s:abcd", 0},
        {"s_reverse", {"s:abc"}, "s:cba", 0},
        {"string", {"s:-", "i:3"}, "s:---", 0},
        {"string", {"s:ab", "i:3"}, "NO", -17},
        {"string", {"s:-", "f:2.7"}, "s:--", 0},
        {"string", {"s:-", "i:-1"}, "NO", -170},
        {"string", {"s:-", "s:3"}, "NO", -18},
        {"string", {"s:-", "i:2000000000"}, "NO", -18},
        {"substring", {"s:abcdef", "i:2", "i:3"}, "s:bcd", 0},
        {"substring", {"s:abc", "i:3", "i:2"}, "NO", -23},
        {"substring", {"s:", "i:1", "i:0"}, "NO", -23},
        {"substring", {"s:abc", "i:0", "i:1"}, "NO", -169},
        {"substring", {"s:abc", "i:1", "i:-1"}, "NO", -170},
        {"stringlength", {"s:abcd"}, "i:4", 0},
        {"stringlength", {"i:4"}, "i:0", -15},
        {"displaylength", {"s:abc"}, "i:3", 0},
        {"displaystring", {"s:abcdef", "i:3"}, "s:abc", 0},
        {"displaystring", {"s:ab", "i:4"}, "s:ab  ", 0},
        {"displaystring", {"s:ab", "i:-1"}, "NO", -18},
    });
}

// ss_union and ss_cast drop repeated characters, but ss_sect and ss_reldiff filter the first
// string and keep its repeats: "banana" with "an" gives "anana". ss_unique shortens only runs of
// the listed characters, so "aabxx" with "x" keeps its double a. In ss_wordn a leading or trailing
// separator yields an empty word, and word 0 is read as word 1.
TEST_F(StringBuiltinsTest, CharacterSets) {
    run({
        {"ss_loc", {"s:xy", "i:2", "s:axbyc"}, "i:2", 0},
        {"ss_loc", {"s:xy", "i:3", "s:axbyc"}, "i:4", 0},
        {"ss_loc", {"s:z", "i:1", "s:abc"}, "i:0", 0},
        {"ss_loc", {"s:", "i:1", "s:abc"}, "i:0", 0},
        {"ss_wordn", {"s: ,", "i:2", "s:one,  two three"}, "s:two", 0},
        {"ss_wordn", {"s:,", "i:1", "s:,a"}, "s:", 0},
        {"ss_wordn", {"s:,", "i:2", "s:,a"}, "s:a", 0},
        {"ss_wordn", {"s:,", "i:3", "s:a,b,"}, "s:", 0},
        {"ss_wordn", {"s:,", "i:0", "s:a,b"}, "s:a", 0},
        {"ss_wordn", {"s:,", "s:1", "s:a,b"}, "NO", -18},
        {"ss_unique", {"s: ", "s:a   b  c"}, "s:a b c", 0},
        {"ss_unique", {"s:x", "s:aabxx"}, "s:aabx", 0},
        {"ss_cast", {"s:banana"}, "s:ban", 0},
        {"strsetCast", {"i:1"}, "NO", -15},
        {"ss_union", {"s:abca", "s:cd"}, "s:abcd", 0},
        {"ss_sect", {"s:banana", "s:an"}, "s:anana", 0},
        {"ss_reldiff", {"s:banana", "s:a"}, "s:bnn", 0},
        {"ss_equal", {"s:aab", "s:abb"}, "YES", 0},
        {"ss_equal", {"s:ab", "s:abc"}, "NO", 0},
        {"ss_equal", {"s:abc", "s:abd"}, "NO", 0},
    });
}

// Two double-width EUC characters (U+3042 and U+3044) and one single byte.
const std::string a_kana = "\xA4\xA2", i_kana = "\xA4\xA4";

TEST_F(StringBuiltinsTest, MultibyteSystemsCountWholeCharacters) {
    set_system_language(LANG_JAPANESE);
    // Length and width differ here: a kana is one character but two columns, so kana plus "x"
    // displays in 3. Cutting "x" plus kana to 2 columns leaves one column, too narrow for the
    // kana, and it is filled with a blank.
    run({
        {"s_reverse", {"s:" + a_kana + i_kana}, "s:" + i_kana + a_kana, 0},
        {"stringlength", {"s:" + a_kana + i_kana}, "i:2", 0},
        {"displaylength", {"s:" + a_kana + "x"}, "i:3", 0},
        {"s_locate", {"s:" + i_kana, "i:1", "s:" + a_kana + i_kana}, "i:2", 0},
        {"s_extract", {"i:2", "i:2", "s:" + a_kana + i_kana + "x"}, "s:" + i_kana, 0},
        {"ss_cast", {"s:" + a_kana + a_kana + a_kana}, "s:" + a_kana, 0},
        {"displaystring", {"s:x" + a_kana, "i:2"}, "s:x ", 0},
        {"string", {"s:" + a_kana, "i:2"}, "s:" + a_kana + a_kana, 0},
    });
    // The cases use EXPECT, which does not leave the test, so the language is put back even after
    // a mismatch.
    set_system_language(LANG_ENGLISH);
}

} // namespace
