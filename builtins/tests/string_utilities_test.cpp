/*
 * Runs script lines that format numbers, sort text lines and append to or extract from files, then
 * compares the variables they leave with the expected texts. Sorting is also called directly
 * through SortTextLines, where exact bytes and length can be checked. The file tests work in a
 * temporary folder of their own, and their statements run in order, so an extract sees what the
 * appends before it wrote. CloseAppendFile runs at teardown, before that folder is removed.
 */
#include "builtins_test_support.h"

#include "builtins/text/string_utilities.h"

#include "testing/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using StringUtilities = BuiltinsTest;

TEST_F(StringUtilities, NumbersAndColoursAsText) {
    // Colours keep red in the lowest byte: 1193046 is 0x123456, which gives red 56, green 34, blue
    // 12. Grouping after the decimal point counts from the point, so 2345678 becomes 234,567,8.
    // Twenty decimals are cut to ten, and a negative count, an unknown format or a char in place
    // of the number answers no.
    struct Case {
        const char *call, *text;
    } cases[] = {
        {"format_str 255, 0, \"#rgb\"", "#FF0000"},
        {"format_str 1193046, 0, \"#rgb\"", "#563412"},
        {"format_str 255, 0, \"r g b\"", "255 0 0"},
        {"format_str 255, 4, \"X\"", "00FF"},
        {"format_str 255, 0, \"X\"", "FF"},
        {"format_str 1234567, 2, yes", "1,234,567.00"},
        {"format_str -123456, 0, yes", "-123,456"},
        {"format_str 123, 0, yes", "123"},
        {"format_str 1234567, 2, no", "1234567.00"},
        {"format_str 1.2345678, 7, yes", "1.234,567,8"},
        {"format_str 1.5, 20, no", "1.5000000000"},
        {"format_str (dollar 5), 2, no", "$5.00"},
        {"format_str (yen 1500), 0, yes", "\\1,500"},
        {"format_str 5, 0, \"other\"", "no"},
        {"format_str 5, -1, yes", "no"},
        {"format_str \"5\", 0, yes", "no"},
    };
    for (const Case &c : cases) {
        script(std::string("formatted = ") + c.call);
        EXPECT_EQ(text_of("formatted"), c.text) << c.call;
    }
}

TEST_F(StringUtilities, SortingLinesKeepsTheTextsLength) {
    // Empty lines go to the end, and bytes compare unsigned, so 0xE9 sorts after z. Line ends keep
    // their places while the texts move between them: in the fourth case the first stays \n and
    // the second \r\n.
    struct Case {
        const char *text, *sorted;
    } cases[] = {
        {"pear\r\napple\r\nfig", "apple\r\nfig\r\npear"},
        {"b\r\n\r\na\r\n", "a\r\nb\r\n\r\n"},
        {"\xe9t\xe9\r\nzoo", "zoo\r\n\xe9t\xe9"},
        {"b\na\r\nc", "a\nb\r\nc"},
        {"", ""},
    };
    for (const Case &c : cases) {
        std::string sorted = SortTextLines(c.text);
        EXPECT_EQ(sorted, c.sorted) << c.text;
        EXPECT_EQ(sorted.size(), std::string(c.text).size());
    }
    script("lines = text \"pear%nbanana%napple\"\nsorted = strSort lines\n"
           "refused = strSort \"a single line\"");
    EXPECT_EQ(text_of("sorted"), "yes");
    EXPECT_EQ(text_of("lines").substr(0, 7), "apple\r\n") << "sorted in place";
    EXPECT_EQ(text_of("refused"), "no") << "a char value";
}

class SharedFile : public BuiltinsTest {
protected:
    void TearDown() override {
        script("closed = CloseAppendFile");
        BuiltinsTest::TearDown();
    }
    // Opened in binary mode so that \r\n is compared byte for byte.
    std::string contents(const std::string &name) {
        std::ifstream in(folder.path() / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string q(const std::string &name) const { return "\"" + folder.file(name) + "\""; }
    testing_support::TempFolder folder{"shared_file"};
};

TEST_F(SharedFile, AppendingAndExtractingShareOneFile) {
    // Offsets count from 0 and the end is exclusive: 5, 12 gives the seven bytes 56789ab. Negative
    // offsets count from the end, and an end of 0 after a negative start means the end of the
    // file. At 20 bytes, -30, -15 is clamped to 0, 5 and 15, 40 to 15, 20. A reversed range gives
    // unknown, an equal pair an empty text.
    script("one = AppendToFile \"0123456789\", " + q("log") + "\n" + //
           "two = AppendToFile \"abcdefghij\", " + q("log") + "\n" + //
           "last = ExtractFromFile " + q("log") + ", -10, 0\n" +     //
           "middle = ExtractFromFile " + q("log") + ", 5, 12\n" +    //
           "bad = ExtractFromFile " + q("log") + ", 5, 2\n" +        //
           "before = ExtractFromFile " + q("log") + ", -30, -15\n" + //
           "past = ExtractFromFile " + q("log") + ", 15, 40\n" +     //
           "none = ExtractFromFile " + q("log") + ", 3, 3\n" +       //
           "three = AppendToFile \"x%ny\", " + q("log") + "\n" +     //
           "lines = ExtractFromFile " + q("log") + ", -4, 0\n" +     //
           "other = AppendToFile \"z\", " + q("other"));
    EXPECT_EQ(text_of("one"), "yes");
    EXPECT_EQ(text_of("two"), "yes");
    EXPECT_EQ(text_of("last"), "abcdefghij");
    EXPECT_EQ(text_of("middle"), "56789ab");
    EXPECT_EQ(text_of("bad"), "unknown");
    EXPECT_EQ(text_of("before"), "01234");
    EXPECT_EQ(text_of("past"), "fghij");
    EXPECT_EQ(text_of("none"), "");
    EXPECT_EQ(text_of("lines"), "x\r\ny");
    EXPECT_EQ(value_type(find_variable("lines")), TYPE_TEXT);
    EXPECT_EQ(text_of("other"), "yes");
    EXPECT_EQ(contents("log"), "0123456789abcdefghijx\r\ny");
    // Read before teardown calls CloseAppendFile, so an append has to reach the disk at once.
    EXPECT_EQ(contents("other"), "z");
}

TEST_F(SharedFile, MissingFilesAndBadTypes) {
    script("missing = ExtractFromFile " + q("nothing") + ", 0, 1\n" +
           "unwritable = AppendToFile \"x\", " + q("no/such/folder") + "\n" +
           "typed = AppendToFile \"x\", 5\n" + "range = ExtractFromFile " + q("x") + ", \"0\", 1");
    EXPECT_EQ(text_of("missing"), "no");
    EXPECT_NE(console().find("File not found"), std::string::npos) << console();
    EXPECT_EQ(text_of("unwritable"), "no");
    EXPECT_EQ(text_of("typed"), "unknown");
    // The file "x" doesn't exist either, yet the answer is unknown and not no, so the wrong type
    // decides before the missing file.
    EXPECT_EQ(text_of("range"), "unknown");
}

} // namespace
