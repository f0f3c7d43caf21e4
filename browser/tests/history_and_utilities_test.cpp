// The navigation history, path shortening, new folders, shortcuts and recent documents.
#include "browser/document/browser_utilities.h"
#include "browser/document/navigation_history.h"

#include "testing/temp_folder.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(BrowserHistory, AddsBacksAndForwards) {
    CNavigationHistory history(3);
    std::string path;
    EXPECT_FALSE(history.Back(path));
    EXPECT_FALSE(history.Forward(path));
    for (const char *p : {"P1", "P2", "P3", "P4"})
        history.Add(p);
    EXPECT_EQ(history.GetCount(), 3);
    EXPECT_EQ(history.GetAt(0), "P2");
    EXPECT_EQ(history.GetCurrent(), 2);
    history.Add("P4"); // the current path again
    EXPECT_EQ(history.GetCount(), 3);
    EXPECT_THROW(history.GetAt(3), std::out_of_range);

    CNavigationHistory back_first(500);
    for (const char *p : {"P1", "P2", "P3"})
        back_first.Add(p);
    EXPECT_TRUE(back_first.Back(path));
    EXPECT_TRUE(back_first.Back(path));
    EXPECT_EQ(path, "P1");
    EXPECT_FALSE(back_first.Back(path));
    back_first.Add("P4");
    EXPECT_EQ(back_first.GetCount(), 2);
    EXPECT_EQ(back_first.GetAt(1), "P4");
    EXPECT_EQ(back_first.GetCurrent(), 1);
    EXPECT_FALSE(back_first.CanGoForward());
    back_first.Add("/a/photos");
    back_first.Add("/a/Photos"); // another folder here
    EXPECT_EQ(back_first.GetCount(), 4);
    back_first.SetNavigating(true);
    back_first.Add("/b");
    EXPECT_EQ(back_first.GetCount(), 4);
}

TEST(BrowserHistory, FindsTheNearestEntryOneLevelBelowAFolderLaterOnesFirst) {
    CNavigationHistory history;
    for (const char *p : {"/a/one", "/a/two/deep", "/a", "/ab", "/a/three", "/b"})
        history.Add(p);
    std::string found;
    history.SetCurrent(2);
    ASSERT_TRUE(history.FindChildEntry("/a", found));
    EXPECT_EQ(found, "/a/three") << "the later entry first; /ab is no child";
    history.SetCurrent(5);
    ASSERT_TRUE(history.FindChildEntry("/a", found));
    EXPECT_EQ(found, "/a/three") << "then back from the current one";
    history.SetCurrent(4);
    ASSERT_TRUE(history.FindChildEntry("/a", found));
    EXPECT_EQ(found, "/a/one") << "the current entry itself is skipped; /a/two/deep is too deep";
    ASSERT_TRUE(history.FindChildEntry("/", found));
    EXPECT_EQ(found, "/b");
    found = "kept";
    EXPECT_FALSE(history.FindChildEntry("/a/three", found));
    EXPECT_FALSE(history.FindChildEntry("", found));
    EXPECT_EQ(found, "kept");
}

TEST(BrowserUtilities, ShortensPathsOneLevelAtATime) {
    mero::FileString path("/Program Files/Web/Images/pic.jpg");
    const char *steps[] = {"/../Web/Images/pic.jpg", "/../Images/pic.jpg", "/../pic.jpg"};
    for (const char *step : steps) {
        ASSERT_TRUE(ShortenPathOnce(path));
        EXPECT_EQ(std::string(path.c_str()), step);
    }
    EXPECT_FALSE(ShortenPathOnce(path));
    mero::FileString share("//server/share/a/b/pic.jpg");
    ASSERT_TRUE(ShortenPathOnce(share));
    EXPECT_EQ(std::string(share.c_str()), "//server/../a/b/pic.jpg");
    mero::FileString bare("pic.jpg");
    EXPECT_FALSE(ShortenPathOnce(bare));
    QLabel narrow;
    narrow.resize(10, 20);
    EXPECT_TRUE(FitPathToWindow(bare, &narrow));
    mero::FileString long_path("/Program Files/Web/Images/pic.jpg");
    EXPECT_TRUE(FitPathToWindow(long_path, &narrow));
    EXPECT_EQ(std::string(long_path.c_str()), "/../pic.jpg");
    EXPECT_FALSE(FitPathToWindow(long_path, nullptr));
    EXPECT_EQ(GetDllVersion("Shlwapi.dll"), 0x50050u);
    EXPECT_EQ(GetDllVersion("other.dll"), 0u);
}

TEST(BrowserUtilities, NewFoldersTakeTheNextFreeName) {
    testing_support::TempFolder parent;
    fs::create_directory(parent.path() / "New Folder");
    fs::create_directory(parent.path() / "New Folder (1)");
    EXPECT_EQ(CreateNewFolder(parent.path().string()), parent.file("New Folder (2)"));
    EXPECT_TRUE(fs::is_directory(parent.file("New Folder (2)")));
    for (int n = 3; n <= 999; ++n)
        fs::create_directory(parent.path() / ("New Folder (" + std::to_string(n) + ")"));
    EXPECT_EQ(CreateNewFolder(parent.path().string() + "/"), "");
    if (::geteuid() != 0) { // the superuser writes into any folder
        testing_support::TempFolder locked;
        ::chmod(locked.path().c_str(), 0500);
        EXPECT_EQ(CreateNewFolder(locked.path().string()), "");
        ::chmod(locked.path().c_str(), 0700);
    }
    EXPECT_EQ(CreateNewFolder("/proc/no such folder"), "");
}

TEST(BrowserUtilities, ShortcutsResolveToTheirTargets) {
    testing_support::TempFolder folder;
    std::ofstream(folder.file("target.jpg")) << "x";
    fs::create_symlink(folder.file("target.jpg"), folder.file("link.jpg"));
    std::string target = "stale";
    EXPECT_EQ(ResolveShortcut(nullptr, folder.file("link.jpg"), target, 0), S_OK);
    EXPECT_EQ(target, folder.file("target.jpg"));
    EXPECT_LT(ResolveShortcut(nullptr, folder.file("target.jpg"), target, 1), 0);
    EXPECT_EQ(target, "");
}

TEST(BrowserUtilities, RecentDocumentsAreNotedAndOthersKept) {
    const QDateTime when = QDateTime::fromString("2026-12-28T06:00:00.000Z", Qt::ISODateWithMs);
    const QByteArray fresh = NoteRecentDocument({}, "/p/a b.jpg", when);
    EXPECT_TRUE(fresh.contains("href=\"file:///p/a%20b.jpg\""));
    EXPECT_TRUE(fresh.contains("name=\"Tessary\""));
    const QByteArray other =
        "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\" "
        "xmlns:bookmark=\"http://www.freedesktop.org/"
        "standards/desktop-bookmarks\"><bookmark href=\"file:///x.txt\" added=\"a\" modified=\"a\" "
        "visited=\"a\"><info><metadata owner=\"http://freedesktop.org\"><bookmark:applications>"
        "<bookmark:application name=\"Editor\" exec=\"e\" modified=\"a\" count=\"4\"/>"
        "</bookmark:applications></metadata></info></bookmark></xbel>";
    const QByteArray both = NoteRecentDocument(other, "/p/a b.jpg", when);
    EXPECT_TRUE(both.contains("file:///x.txt"));
    EXPECT_TRUE(both.contains("name=\"Editor\""));
    EXPECT_TRUE(both.contains("file:///p/a%20b.jpg"));
    const QByteArray again = NoteRecentDocument(both, "/p/a b.jpg", when.addSecs(60));
    EXPECT_EQ(again.count("file:///p/a%20b.jpg"), 1);
    EXPECT_TRUE(again.contains("count=\"2\""));
    EXPECT_TRUE(NoteRecentDocument("<not xbel", "/p/a.jpg", when).isEmpty());
    EXPECT_TRUE(NoteRecentDocument("<html/>", "/p/a.jpg", when).isEmpty());
    // A name the reader passes but no writer writes well-formed leaves the file alone.
    EXPECT_TRUE(
        NoteRecentDocument("<xbel version=\"1.0\" xmlns:bo\x02k=\"u\"></xbel>", "/p/a.jpg", when)
            .isEmpty());
}
