// The launcher's INI reader: its line rules, first-section lookups, value cuts and UTF-16 files.
#include "launchers/frontdoor/ini_file.h"

#include "launchers/frontdoor/tests/utf16_file.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

std::string write(const testing_support::TempFolder &folder, const std::string &name,
                  const std::string &bytes) {
    const std::string path = folder.file(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string lookup(const CIniFile &ini, const char *section, const char *key) {
    char out[256];
    ini.GetString(section, key, "#", out, sizeof out);
    return out;
}

} // namespace

TEST(LauncherIniFile, ReadsLinesByTheLaunchersRules) {
    testing_support::TempFolder folder;
    CIniFile ini;
    ASSERT_TRUE(ini.Open(write(folder, "a.ini",
                               "w=1\n"
                               "[ Startup ]\n"
                               "w = 800 ; wide\n"
                               "home = 'start page.htm'\n"
                               "title = \"Welcome\n"
                               "  ; a comment\n"
                               "=5\n"
                               "no equals here\n"
                               "k=\n"
                               "[Other] extra\r\n\r\n"
                               "x=1\n"
                               "[Broken\n"
                               "y=2\n"
                               "[startup]\n"
                               "only_second=1\n")));
    const struct {
        const char *section, *key, *value;
    } cases[] = {
        {"Startup", "w", "800 ; wide"}, // a comment only starts a line
        {"startup", "home", "start page.htm"},
        {" STARTUP ", " home ", "start page.htm"},
        {"Startup", "title", "\"Welcome"}, // a quote at one end stays
        {"Startup", "k", ""},              // found, and empty
        {"Startup", "", "#"},
        {"Other", "x", "1"},
        {"Other", "[Broken", "#"},
        {"Other", "y", "2"},             // "[Broken" is an ordinary line of Other
        {"Startup", "only_second", "#"}, // only the first section of a name is searched
        {"Nowhere", "w", "#"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lookup(ini, c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(LauncherIniFile, CutsLongLinesAndValues) {
    testing_support::TempFolder folder;
    const std::string long_value(5000 - 2, 'v');
    CIniFile ini;
    ASSERT_TRUE(ini.Open(write(folder, "a.ini", "[S]\nk=" + long_value + "\n")));
    ASSERT_EQ(ini.sections().size(), 1u);
    ASSERT_EQ(ini.sections()[0].entries.size(), 1u);
    EXPECT_EQ(ini.sections()[0].entries[0].value.size(), 4095u - 2);
    char small[5];
    EXPECT_EQ(ini.GetString("S", "k", "", small, sizeof small), 4u);
    EXPECT_EQ(std::string(small), "vvvv");
    // The line's last 905 bytes are a line of their own: no "=", so no entry.
    const auto sections = parse_ini_text("[S]\n" + std::string(4095, 'a') + "b=1\n");
    ASSERT_EQ(sections[0].entries.size(), 1u);
    EXPECT_EQ(sections[0].entries[0].key, "b");
}

TEST(LauncherIniFile, MissingEmptyAndNullAnswerTheDefault) {
    testing_support::TempFolder folder;
    CIniFile ini;
    EXPECT_FALSE(ini.Open(folder.file("none.ini")));
    EXPECT_FALSE(ini.Open(write(folder, "empty.ini", "")));
    EXPECT_EQ(lookup(ini, "S", "k"), "#");
    char out[8] = "keep";
    EXPECT_EQ(ini.GetString("S", nullptr, "d", out, sizeof out), 0u);
    EXPECT_EQ(std::string(out), "keep");
    EXPECT_EQ(ini.GetString("S", "k", nullptr, out, sizeof out), 0u);
    EXPECT_EQ(std::string(out), "");
    char16_t wide[8];
    ini.GetWideString("S", "k", nullptr, wide, 8);
    EXPECT_EQ(std::u16string(wide), u"#");
}

TEST(LauncherIniFile, Utf16FilesAnswerInUtf8AndHashValuesAreMissing) {
    testing_support::TempFolder folder;
    CIniFile ini;
    ASSERT_TRUE(ini.Open(write(
        folder, "l.ini", utf16le_file(u"[ENU.title]\r\nData=Gr\u00fc\u00dfe\r\nFont=#x\r\n"))));
    EXPECT_TRUE(ini.utf16());
    EXPECT_EQ(lookup(ini, "enu.title", "Data"), "Gr\xC3\xBC\xC3\x9F"
                                                "e");
    EXPECT_EQ(lookup(ini, "ENU.title", "Font"), "#");
    char tiny[4];
    ini.GetString("ENU.title", "Data", "d", tiny, sizeof tiny); // does not fit: the default
    EXPECT_EQ(std::string(tiny), "d");
    char16_t wide[16] = u"";
    EXPECT_EQ(ini.GetWideString("ENU.title", "Data", u"", wide, 16), 5u);
    EXPECT_EQ(std::u16string(wide), u"Gr\u00fc\u00dfe");
    EXPECT_EQ(ini.GetWideString("ENU.title", "Font", u"none", wide, 16), 0u);
    EXPECT_EQ(std::u16string(wide), u"none");
}

TEST(LauncherIniFile, ReadsWhatWasThereWhenTheFileIsCutWhileOpen) {
    testing_support::TempFolder folder;
    const std::string path = write(folder, "a.ini", "[S]\nk=value\n");
    CIniFile ini;
    ASSERT_TRUE(ini.Open(path));
    std::ofstream(path, std::ios::binary | std::ios::trunc); // cut to nothing
    EXPECT_EQ(lookup(ini, "S", "k"), "value");
}

TEST(LauncherIniFile, AnsiValuesBecomeWideFromTheCodePage) {
    testing_support::TempFolder folder;
    CIniFile ini;
    ASSERT_TRUE(ini.Open(write(folder, "a.ini",
                               "[S]\nk=Gr\xFC\xDF"
                               "e\n")));
    char16_t wide[16] = u"";
    EXPECT_EQ(ini.GetWideString("S", "k", u"", wide, 16), 5u);
    EXPECT_EQ(std::u16string(wide), u"Gr\u00fc\u00dfe");
}
