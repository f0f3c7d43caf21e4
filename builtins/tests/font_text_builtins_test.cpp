// Font lists, desktop shortcuts, UTF-8 files and counting occurrences.
#include "builtins_test_support.h"

#include "builtins/text/font_text_builtins.h"

#include "app/windows/window_create.h"
#include "engine/kelgen.h"
#include "platform/gui/ansi_text.h"
#include "testing/temp_folder.h"

#include <QFontDatabase>
#include <QWidget>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FontTextBuiltins : public BuiltinsTest {
protected:
    std::string answer(const std::string &call) {
        script("ft_r = " + call);
        return text_of("ft_r");
    }
    static std::string contents(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    testing_support::TempFolder folder_{"font_text_builtins"};
};

TEST_F(FontTextBuiltins, FontNamesAreListedOnceEachEvenAsTheEndOfALongerName) {
    const std::vector<std::string> families = {
        "DejaVu Sans", "Liberation Serif", "DejaVu Sans", "X", "Sans", "Serif", "Sans"};
    EXPECT_EQ(FontNameList(families), "DejaVu Sans\r\nLiberation Serif\r\nSans\r\nSerif\r\n");
    EXPECT_EQ(FontNameList({}), "");
}

TEST_F(FontTextBuiltins, EnumeratingFontsListsEveryFamilyOfTheSystemOnce) {
    QWidget *saved = ApplicationMainWindow();
    SetApplicationMainWindow(nullptr);
    EXPECT_EQ(answer("meroEnumFonts"), "no");
    QWidget main_window;
    SetApplicationMainWindow(&main_window);
    const std::string list = answer("meroEnumFonts");
    SetApplicationMainWindow(saved);
    std::set<std::string> expected;
    for (const QString &family : QFontDatabase::families())
        if (family.size() >= 2) expected.insert(qstring_to_ansi(family));
    std::set<std::string> listed;
    std::size_t lines = 0;
    for (std::size_t at = 0, end; (end = list.find("\r\n", at)) != std::string::npos;
         at = end + 2) {
        listed.insert(list.substr(at, end - at));
        ++lines;
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(lines, expected.size());
    EXPECT_TRUE(list.empty() || list.ends_with("\r\n"));
}

TEST_F(FontTextBuiltins, Utf8FilesHoldTheTextAloneWithoutAZeroByte) {
    const std::string accented = folder_.file("accented.txt");
    const std::string empty = folder_.file("empty.txt");
    EXPECT_EQ(answer("to_utf8 \"" + accented + "\", \"\xe9\""), "yes");
    EXPECT_EQ(contents(accented), "\xc3\xa9");
    EXPECT_EQ(answer("to_utf8 \"" + empty + "\", \"\""), "yes");
    EXPECT_TRUE(fs::exists(empty));
    EXPECT_EQ(contents(empty), "");
    EXPECT_EQ(answer("to_utf8 \"" + empty + "\", 5"), "unknown");
    EXPECT_EQ(answer("to_utf8 \"" + folder_.file("none/x.txt") + "\", \"a\""), "no");
}

TEST_F(FontTextBuiltins, Utf8TextsOverTheLimitWriteNothing) {
    const std::string path = folder_.file("long.txt");
    set_variable("ft_long", TYPE_TEXT, 0, 0, std::string(63999, 'a').c_str());
    EXPECT_EQ(answer("to_utf8 \"" + path + "\", ft_long"), "yes");
    EXPECT_EQ(fs::file_size(path), 63999u);
    set_variable("ft_long", TYPE_TEXT, 0, 0, std::string(32000, '\xe9').c_str());
    EXPECT_EQ(answer("to_utf8 \"" + path + "\", ft_long"), "no");
    EXPECT_EQ(fs::file_size(path), 63999u); // the old file stays
    const std::string fresh = folder_.file("fresh.txt");
    EXPECT_EQ(answer("to_utf8 \"" + fresh + "\", ft_long"), "no");
    EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(FontTextBuiltins, OccurrencesAreCountedWithoutOverlap) {
    struct Case {
        const char *call;
        int count;
    } cases[] = {
        {"StringCount \"aa\", \"aaaa\"", 2},   {"StringCount \"aa\", \"aaa\"", 1},
        {"StringCount \"b\", \"aaaa\"", 0},    {"StringCount \"\", \"aaaa\"", 0},
        {"StringCount \"ab\", \"xabyab\"", 2}, {"StringCount \"a\", (text \"banana\")", 3},
    };
    for (const Case &c : cases) {
        script(std::string("ft_n = ") + c.call);
        EXPECT_EQ(int_of("ft_n"), c.count) << c.call;
    }
    EXPECT_EQ(answer("StringCount 1, \"aaaa\""), "unknown");
}

TEST_F(FontTextBuiltins, ShortcutsAreDesktopEntries) {
    const std::string program = folder_.file("tool.sh");
    std::ofstream(program) << "#!/bin/sh\n";
    ::chmod(program.c_str(), 0755);
    const std::string document = folder_.file("notes $1.txt");
    std::ofstream(document) << "x";
    EXPECT_EQ(answer("makeShortcut \"" + program + "\", \"" + folder_.file("Tool.lnk") +
                     "\", \"Runs the tool\""),
              "yes");
    EXPECT_EQ(contents(folder_.file("Tool.desktop")),
              "[Desktop Entry]\nType=Application\nName=tool\nComment=Runs the tool\nExec=\"" +
                  program + "\"\n");
    EXPECT_NE(DesktopEntryText(program, "two\nlines\\").find("Comment=two\\nlines\\\\\n"),
              std::string::npos);
    EXPECT_EQ(answer("makeShortcut \"" + document + "\", \"" + folder_.file("Notes") + "\", \"\""),
              "yes");
    const std::string link = contents(folder_.file("Notes.desktop"));
    EXPECT_NE(link.find("Type=Link\n"), std::string::npos) << link;
    EXPECT_NE(link.find("URL=file://" + folder_.path().string() + "/notes%20$1.txt\n"),
              std::string::npos)
        << link;
    EXPECT_EQ(
        answer("makeShortcut \"" + program + "\", \"" + folder_.file("none/T.lnk") + "\", \"\""),
        "no");
    EXPECT_EQ(answer("makeShortcut \"" + program + "\", 3, \"\""), "unknown");
}

} // namespace
