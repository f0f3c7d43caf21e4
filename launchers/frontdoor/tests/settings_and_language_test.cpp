// The launcher's start-up settings, its language state and the texts it builds for elements.
#include "launchers/frontdoor/language_state.h"
#include "launchers/frontdoor/startup_settings.h"
#include "launchers/frontdoor/window_style_flags.h"

#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

// Each call replaces the same start.ini, so settings read from an earlier text must be taken
// before the next call.
std::string write_ini(const testing_support::TempFolder &folder, const std::string &text) {
    const std::string path = folder.file("start.ini");
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace

TEST(LauncherSettings, RequiredKeysEndStartUpWhenMissing) {
    testing_support::TempFolder folder;
    const char *complete = "[Startup]\nw=800\nh=600\nhome=start.htm\n[Languages]\nroot=lang\n";
    StartupSettings settings;
    EXPECT_TRUE(ReadStartupSettings(write_ini(folder, complete), "/srv", settings));
    // Takes one required line out at a time and leaves the rest complete, so a failure can come
    // only from the key named in the message.
    for (const char *drop : {"w=800\n", "h=600\n", "home=start.htm\n", "root=lang\n"}) {
        std::string text = complete;
        text.erase(text.find(drop), std::strlen(drop));
        EXPECT_FALSE(ReadStartupSettings(write_ini(folder, text), "/srv", settings)) << drop;
    }
    // A width that does not begin with a number counts as missing, even though the key is there.
    EXPECT_FALSE(ReadStartupSettings(
        write_ini(folder, "[Startup]\nw=#1\nh=1\nhome=a\n[Languages]\nroot=l\n"), "/", settings));
}

TEST(LauncherSettings, JoinsPathsAndReadsNumbers) {
    testing_support::TempFolder folder;
    StartupSettings s;
    ASSERT_TRUE(ReadStartupSettings(
        write_ini(folder, "[Startup]\nw= -12px\nh=+600\nhome=start.htm\nico=a.ico\n"
                          "[Languages]\nroot=lang\n"),
        "/", s));
    // Reading skips the leading space and stops at the first character that is no digit, so "
    // -12px" is -12 and "+600" is 600.
    EXPECT_EQ(s.width, -12);
    EXPECT_EQ(s.height, 600);
    EXPECT_EQ(s.home, "/start.htm"); // no second separator after the root
    EXPECT_EQ(s.icon, "//a.ico");    // the icon and the root always get one
    EXPECT_EQ(s.language_root, "//lang");
    EXPECT_EQ(s.title, "");
    EXPECT_EQ(s.style, kDefaultWindowStyle);
    ASSERT_TRUE(
        ReadStartupSettings(write_ini(folder, "[Startup]\nw=1\nh=1\nhome=p/s.htm\nstyle=80000000\n"
                                              "[Languages]\nroot=l\n"),
                            "/srv/cd", s));
    EXPECT_EQ(s.home, "/srv/cd/p/s.htm");
    // Styles are hexadecimal and read as signed 32-bit numbers: 80000000 is one above the largest
    // and is held at 7FFFFFFF.
    EXPECT_EQ(s.style, 0x7FFFFFFFu);

    // "-1" sets every bit, "-90000000" is below the smallest signed value and is held at
    // 0x80000000, and a text without hexadecimal digits gives 0.
    const struct {
        const char *text;
        std::uint32_t style;
    } styles[] = {{"CF0000", 0xCF0000},
                  {" 0x10CF0000", 0x10CF0000},
                  {"-1", 0xFFFFFFFF},
                  {"-90000000", 0x80000000},
                  {"zz", 0}};
    for (const auto &c : styles)
        EXPECT_EQ(parse_style(c.text), c.style) << c.text;
    EXPECT_EQ(settings_ini_path("/opt/app/start.exe"), "/opt/app/start.ini");
    // Only a dot in the file name starts an extension. The one in "app.d" belongs to a folder, so
    // ".ini" is added at the end.
    EXPECT_EQ(settings_ini_path("/opt/app.d/frontdoor"), "/opt/app.d/frontdoor.ini");
}

TEST(LauncherSettings, StylesBecomeTopLevelWindowsOrNone) {
    TopLevelLook look;
    ASSERT_TRUE(top_level_look_for_style(kDefaultWindowStyle, look));
    EXPECT_TRUE(look.resizable);
    EXPECT_TRUE(look.flags & Qt::WindowTitleHint);
    EXPECT_TRUE(look.flags & Qt::WindowMaximizeButtonHint);
    ASSERT_TRUE(top_level_look_for_style(0x80000000, look)); // a bare pop-up
    EXPECT_TRUE(look.flags & Qt::FramelessWindowHint);
    EXPECT_FALSE(look.resizable);
    // 0x56000000 contains the child bit 0x40000000, and so does 0x7FFFFFFF below; that bit alone
    // decides the refusal.
    EXPECT_FALSE(top_level_look_for_style(0x56000000, look)); // what a style of 0 becomes
    EXPECT_FALSE(top_level_look_for_style(0x7FFFFFFF, look));
}

TEST(LauncherLanguage, CodesDirectionAndLanguageFiles) {
    testing_support::TempFolder folder;
    const std::string ini = write_ini(folder, "[Languages]\nENU=english.ini\nHEB=hebrew.ini\n");
    LanguageState state;
    EXPECT_EQ(state.code, "ENU");
    // Only the first three characters are kept, so "DEUTSCH" becomes "DEU", and the language file
    // is looked up under that shorter code.
    SetLanguage(state, "DEUTSCH", ini, "/cd/lang");
    EXPECT_EQ(state.code, "DEU");
    EXPECT_EQ(state.file, ""); // no entry for it
    SetLanguage(state, "HEB", ini, "/cd/lang");
    EXPECT_TRUE(state.rtl);
    EXPECT_EQ(state.file, "/cd/lang/hebrew.ini");
    // The code is kept as typed and compared with its case, so "heb" is not taken as right to
    // left.
    SetLanguage(state, "heb", ini, "/cd/lang");
    EXPECT_FALSE(state.rtl);
    SetLanguage(state, "EN", ini, "/cd/lang");
    EXPECT_EQ(state.code, "EN");
    // A code of fewer than three characters gives a section of the code alone. With a full code,
    // the part of the id after "$$$" is appended.
    EXPECT_EQ(language_section("EN", "$$$.welcome"), "EN");
    EXPECT_EQ(language_section("FRA", "$$$.welcome"), "FRA.welcome");
    EXPECT_EQ(with_language_code("setup%l%.exe %l%", "ENU"), "setupENU.exe %l%");
}

TEST(LauncherLanguage, ReplacementTexts) {
    EXPECT_EQ(build_replacement("Arial", "12", "Hello"),
              "<span style=\"font-family: 'Arial';font-size: 12pt;\">Hello</span>");
    EXPECT_EQ(build_replacement("", "", "Hello"), "Hello");
    EXPECT_EQ(build_replacement("", "9", "x"), "<span style=\"font-size: 9pt;\">x</span>");
    EXPECT_EQ(build_replacement("", "", ""), "");
    // Data that does not fit leaves the span open; one that just fits leaves out the close.
    const std::string opening = "<span style=\"font-size: 9pt;\">";
    // The opening tag is 30 characters, so 30 + 2040 = 2070 is over the limit of 2047 and the data
    // is left out whole, not cut.
    EXPECT_EQ(build_replacement("", "9", std::string(2040, 'd')), opening);
    // 2047 - 30 = 2017 characters fill the text exactly, which leaves no room for the closing tag.
    const std::string fits(2047 - opening.size(), 'd');
    EXPECT_EQ(build_replacement("", "9", fits), opening + fits);
    // Without a span the same limit holds: 2048 is one too many.
    EXPECT_EQ(build_replacement("", "", std::string(2048, 'd')), "");
}
