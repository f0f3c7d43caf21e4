// The installed web browsers, from desktop entries in fixture folders and programs on a
// fixture path.
#include "builtins_test_support.h"

#include "builtins/browsers/browser_list.h"

#include "testing/temp_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Opening an ofstream does not create folders and its failure would pass silently, so the parent
// folders are made first. An existing file is overwritten from its start.
void write_file(const std::string &path, const std::string &text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

// value_text may give a null pointer, and building a std::string from null is undefined, so null
// becomes an empty text that simply fails the comparison in the test.
std::string slot_text(Symbol *frame, const char *slot) {
    const char *text = value_text(slot_value(frame, slot));
    return text ? text : "";
}

// The field code is put after whatever exec holds: "\"surfer\" --new" becomes Exec="surfer" --new
// %u, so the reader has to strip quotes, options and code to find the program. The extra lines
// land in the same group and need their own line ends.
std::string entry(const std::string &name, const std::string &exec, const std::string &extra) {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + " %u\n" + extra;
}

// A folder of programs on the path, and the application folders of the desktop.
class BrowserList : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        // The value is copied into a string before PATH is set, because a later setenv may change
        // or free what getenv pointed to.
        saved_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // PATH names nothing but the fixture's bin folder, so a browser installed on the machine
        // running the tests cannot turn up in the results.
        setenv("PATH", bin().c_str(), 1);
        setenv("XDG_DATA_HOME", (folder_.path() / "home").c_str(), 1);
        setenv("XDG_DATA_DIRS", (folder_.path() / "system").c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", saved_path_.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_DATA_DIRS");
        BuiltinsTest::TearDown();
    }
    std::string bin() const { return (folder_.path() / "bin").string(); }
    // A stream creates a file without execute permission, hence the chmod, without which the
    // program would not count as runnable. The returned full path is what the tests compare with a
    // record's path.
    std::string program(const std::string &name) {
        const std::string path = bin() + "/" + name;
        write_file(path, "#!/bin/sh\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }
    std::string home_apps() const { return (folder_.path() / "home/applications").string(); }
    std::string system_apps() const { return (folder_.path() / "system/applications").string(); }

    testing_support::TempFolder folder_{"browser_list"};
    std::string saved_path_;
};

// The editor's program is put on the path too, so what keeps it out of the list is its entry:
// neither the WebBrowser category nor the text/html type.
TEST_F(BrowserList, NoBrowserGivesTheIntZeroWithoutSlots) {
    write_file(system_apps() + "/editor.desktop",
               entry("Editor", "editor", "Categories=Utility;\nMimeType=text/plain;\n"));
    program("editor");
    Symbol *list = bi_mr_browserlist();
    EXPECT_EQ(value_int(list), 0);
    EXPECT_EQ(count_slots(list, "*"), 0);
    free_value(list);
}

// Webby and Surfer qualify by category, Viewer by the text/html type alone. The records come with
// the user's folder before the system one, and the tests index them in that order.
TEST_F(BrowserList, BrowsersBecomeSlotsWithTheirPathsAndDefaultMarks) {
    const std::string web = program("webby"), other = program("surfer"), viewer = program("viewer");
    write_file(home_apps() + "/webby.desktop",
               entry("Webby", "webby", "Categories=Network;WebBrowser;\n"));
    write_file(system_apps() + "/surfer.desktop",
               entry("Surfer 2", "\"surfer\" --new", "Categories=WebBrowser\n"));
    write_file(system_apps() + "/viewer.desktop",
               entry("Viewer", "viewer", "MimeType=image/png;text/html;\n"));
    // The entry of the same id in the user's folder hides this one.
    write_file(system_apps() + "/webby.desktop",
               entry("Old Webby", "webby", "Categories=WebBrowser;\n"));
    // Neither shown nor runnable.
    write_file(system_apps() + "/gone.desktop",
               entry("Gone", "gone", "Categories=WebBrowser;\nHidden=true\n"));
    // The entry itself would qualify; it drops out because no program of that name is on the path.
    write_file(system_apps() + "/missing.desktop",
               entry("Missing", "not-installed", "Categories=WebBrowser;\n"));

    CBrowsersInfo browsers;
    ASSERT_TRUE(browsers.Refresh(DesktopApplicationFolders(), "surfer.desktop"));
    ASSERT_EQ(browsers.Records().size(), 3u);
    EXPECT_EQ(browsers.Records()[0].name, "Webby");
    EXPECT_EQ(browsers.Records()[0].path, web);
    EXPECT_FALSE(browsers.Records()[0].is_default);
    EXPECT_TRUE(browsers.Records()[1].is_default);
    EXPECT_EQ(browsers.Records()[1].path, other);
    // A default id was passed here as well, yet for a program known by its MIME type alone the
    // record says the default is not known. The script's list shows the same difference later:
    // Viewer is certified MUSYM where Surfer gets NOSYM.
    EXPECT_FALSE(browsers.Records()[2].default_known);
    EXPECT_EQ(browsers.Records()[2].path, viewer);
    // Without the programs that only open web pages.
    ASSERT_TRUE(browsers.Refresh(DesktopApplicationFolders(), "", true));
    EXPECT_EQ(browsers.Records().size(), 2u);

    // The built-in gathers its own list, so the narrower Refresh above does not affect it and
    // Viewer is back, making three. "Webby " ends in a space because the version that follows the
    // name is empty, while "Surfer 2" already carries a number and stays as it is.
    Symbol *list = bi_mr_browserlist();
    EXPECT_EQ(value_int(list), 3);
    EXPECT_EQ(slot_text(list, "Webby "), web);
    EXPECT_EQ(slot_text(list, "Surfer 2"), other);
    EXPECT_EQ(slot_text(list, "Viewer "), viewer);
    // No default is known without the desktop's setting program on the path.
    EXPECT_EQ(slot_certification(list, "Surfer 2"), NOSYM);
    EXPECT_EQ(slot_certification(list, "Viewer "), MUSYM);
    EXPECT_EQ(slot_justification(list, "Webby "), MUSYM);
    free_value(list);
}

TEST_F(BrowserList, TheDesktopsDefaultComesFromItsSettingProgram) {
    program("webby");
    write_file(home_apps() + "/webby.desktop", entry("Webby", "webby", "Categories=WebBrowser;\n"));
    const std::string settings = bin() + "/xdg-settings";
    // The script answers one exact request and prints nothing for another. The test and echo
    // commands are built into the shell, so they work although PATH holds just the fixture folder.
    // The line end that echo adds must be gone from the id, or it would not match the file name.
    write_file(settings,
               "#!/bin/sh\n[ \"$1 $2\" = \"get default-web-browser\" ] && echo webby.desktop\n");
    ::chmod(settings.c_str(), 0755);
    EXPECT_EQ(DefaultBrowserId(), "webby.desktop");
    Symbol *list = bi_mr_browserlist();
    EXPECT_EQ(slot_certification(list, "Webby "), YESSYM);
    free_value(list);
}

TEST(BrowserRules, KeysNamesAndVersions) {
    // The key is the last part of the path in capitals with the version put directly behind it.
    // The suffix takes the first two version parts as a number: 6.0.2900.2180 is read as 6.0 and
    // gives 6, 7.10 gives 7.1, and zero gives no suffix.
    EXPECT_EQ(BrowserKey("/usr/bin/firefox", "6.0"), "FIREFOX6.0");
    EXPECT_EQ(BrowserKey("opera", ""), "OPERA");
    EXPECT_EQ(BrowserVersionSuffix("6.0.2900.2180"), "6");
    EXPECT_EQ(BrowserVersionSuffix("7.10"), "7.1");
    EXPECT_EQ(BrowserVersionSuffix("0.0"), "");
    EXPECT_EQ(BrowserSlotName({"Opera", "/o", "9.5"}), "Opera 9.5");
    EXPECT_EQ(BrowserSlotName({"Navigator 4", "/n", "4.7"}), "Navigator 4");

    // The same program and version from a second source keeps the first source's record.
    CBrowsersInfo browsers;
    browsers.AddBrowser({"Explorer", "/apps/iexplore", "6.0", false, true});
    // Capitals make this key IEXPLORE6.0, equal to the first one, so the record is dropped whole
    // and its default mark is not merged in. The next one differs by version 7.0 and is added.
    browsers.AddBrowser({"Explorer again", "/other/IEXPLORE", "6.0", true, false});
    browsers.AddBrowser({"Explorer", "/apps/iexplore", "7.0", true, true});
    ASSERT_EQ(browsers.Records().size(), 2u);
    EXPECT_EQ(browsers.Records()[0].name, "Explorer");
    EXPECT_TRUE(browsers.Records()[0].default_known);
    EXPECT_FALSE(browsers.Records()[0].is_default);
}

TEST(BrowserRules, DesktopEntriesReadOnlyTheirEntryGroup) {
    DesktopBrowserEntry e;
    // The text mixes a comment, CRLF line ends, blanks around an equals sign, a quoted path with a
    // space and a list without its closing semicolon. Name and Exec of the action group must not
    // replace those read before it.
    EXPECT_TRUE(ParseDesktopEntry("# c\n[Desktop Entry]\r\nType = Application\r\nName=B\r\n"
                                  "Exec=\"/opt/my b/run\" --x\r\nCategories=X;WebBrowser\r\n"
                                  "[Desktop Action new]\nName=Other\nExec=other\n",
                                  e));
    EXPECT_EQ(e.name, "B");
    EXPECT_EQ(e.program, "/opt/my b/run");
    EXPECT_TRUE(e.web_browser);
    EXPECT_FALSE(e.opens_web_pages);
    DesktopBrowserEntry link;
    EXPECT_FALSE(ParseDesktopEntry("[Desktop Entry]\nType=Link\nExec=x\n", link));
    DesktopBrowserEntry near;
    // Categories are compared as whole items; a plain search for the text WebBrowser would accept
    // this one.
    ParseDesktopEntry("[Desktop Entry]\nType=Application\nExec=x\nCategories=WebBrowserish;\n",
                      near);
    EXPECT_FALSE(near.web_browser);
}

} // namespace
