// The history file, the history tree and the shared file functions.
#include "browser/favorites/file_functions.h"
#include "browser/favorites/history_file.h"
#include "browser/favorites/tree_history_view.h"
#include "browser/tree/system_icons.h"
#include "platform/base/whole_file.h"

#include "testing/kept_picture.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

TEST(HistoryFile, ReadsLinesEndedByLineFeeds) {
    struct Case {
        const char *bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"/a\n/b\n", {"/a", "/b"}},
        {"/a\n/b", {"/a"}},                 // a last path without LF is no line
        {"/a\r\n/b\r\n", {"/a\r", "/b\r"}}, // the CR stays with the path
        {"no line feed", {}},
        {"", {}},
        {"\n\n", {"", ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadHistoryLines(c.bytes), c.lines) << c.bytes;
}

TEST(HistoryFile, SavesOldestFirstSoALoadKeepsTheNewestNewest) {
    CNavigationHistory history;
    for (const char *p : {"A", "B", "C"})
        history.Add(p);
    EXPECT_EQ(HistoryFileBytes(history), "A\nB\nC\n");
    CNavigationHistory revisited;
    for (const char *p : {"A", "B", "A"})
        revisited.Add(p);
    // Each path once, at the place of its last visit.
    EXPECT_EQ(HistoryFileBytes(revisited), "B\nA\n");

    testing_support::TempFolder temp("history-file");
    const std::string file = temp.file("Default.hst");
    ASSERT_TRUE(SaveHistoryFile(file, history));
    CNavigationHistory loaded;
    ASSERT_TRUE(LoadHistoryFile(file, loaded));
    ASSERT_EQ(loaded.GetCount(), 3);
    EXPECT_EQ(loaded.GetAt(loaded.GetCurrent()), "C");
    EXPECT_EQ(loaded.GetAt(0), "A");
    EXPECT_FALSE(LoadHistoryFile(temp.file("missing.hst"), loaded));
    for (const auto &entry : fs::directory_iterator(temp.path()))
        EXPECT_EQ(entry.path().filename(), "Default.hst"); // no temporary left behind
}

TEST(BrowserFileFunctions, CreateFolderPathMakesEveryMissingLevel) {
    testing_support::TempFolder temp("create-folder");
    const std::string data = temp.file("Data");
    fs::create_directories(data);
    const auto before = fs::last_write_time(data);
    EXPECT_TRUE(CreateFolderPath(data));
    EXPECT_EQ(fs::last_write_time(data), before); // nothing made
    EXPECT_TRUE(CreateFolderPath(data + "/Sub/Deep"));
    EXPECT_TRUE(fs::is_directory(data + "/Sub/Deep"));
    EXPECT_TRUE(CreateFolderPath(data + "/Other/"));
    write_file_whole(data + "/file.txt", "x");
    EXPECT_FALSE(CreateFolderPath(data + "/file.txt/sub"));
    EXPECT_FALSE(CreateFolderPath(""));
}

TEST(BrowserFileFunctions, FileTimesAndIconPictures) {
    EXPECT_EQ(FileTimeToLocal(0), 0u);
    const std::uint64_t noon_2010 = (1262347200ull + 11644473600ull) * 10000000ull;
    setenv("TZ", "UTC-2", 1);
    tzset();
    EXPECT_EQ(FileTimeToLocal(noon_2010), noon_2010 + 2ull * 3600 * 10000000ull);
    unsetenv("TZ");
    tzset();
    QPixmap picture(4, 4);
    picture.fill(Qt::red);
    QPixmap bitmap;
    ASSERT_TRUE(RenderIconToDC(QIcon(picture), bitmap, 13, 13, Qt::white));
    EXPECT_EQ(bitmap.size(), QSize(13, 13));
    EXPECT_EQ(bitmap.toImage().pixelColor(6, 6), QColor(Qt::red));
    EXPECT_FALSE(RenderIconToDC(QIcon(), bitmap, 13, 13, Qt::white));
    EXPECT_FALSE(RenderIconToDC(QIcon(picture), bitmap, 0, 13, Qt::white));
}

class HistoryView : public ::testing::Test {
protected:
    void SetUp() override {
        InitSystemImageLists();
        view = std::make_unique<CTreeHistoryView>(
            &history, [this](const std::string &path) { return opened.push_back(path), true; },
            nullptr, temp.file("History/Default.hst"));
    }
    testing_support::TempFolder temp{"history-view"};
    CNavigationHistory history;
    std::vector<std::string> opened;
    std::unique_ptr<CTreeHistoryView> view;
};

TEST_F(HistoryView, ShowsEachFolderOnceNewestFirst) {
    EXPECT_TRUE(fs::is_directory(temp.file("History")));
    for (const char *p : {"/a", "/b", "/a", "/c"})
        history.Add(p);
    view->FillTree(); // before the load: nothing
    EXPECT_EQ(view->topLevelItemCount(), 0);
    view->Load();
    view->FillTree();
    ASSERT_EQ(view->topLevelItemCount(), 1);
    QTreeWidgetItem *top = view->topLevelItem(0);
    EXPECT_EQ(top->text(0), "History");
    ASSERT_EQ(top->childCount(), 3);
    EXPECT_EQ(top->child(0)->text(0), "/c");
    EXPECT_EQ(top->child(1)->text(0), "/a");
    EXPECT_EQ(top->child(2)->text(0), "/b");
    EXPECT_EQ(view->currentItem(), top);
    EXPECT_FALSE(top->icon(0).isNull());
    EXPECT_FALSE(top->child(0)->icon(0).isNull());
    view->resize(200, 100);
    view->show();
    QApplication::processEvents();
    testing_support::GrabKept(*view, "history_tree");
}

TEST_F(HistoryView, OnlyTheUsersSelectionOfAFolderNavigates) {
    view->show();
    for (const char *p : {"/a", "/b"})
        history.Add(p);
    view->Load();
    view->FillTree();
    view->SelectPath("/a"); // programmatic
    EXPECT_EQ(view->currentItem()->text(0), "/a");
    EXPECT_TRUE(opened.empty());
    view->SelectPath("/missing");
    EXPECT_EQ(view->currentItem()->text(0), "/a");
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Up); // to /b
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "/b");
    QTest::keyClick(view.get(), Qt::Key_Up); // to the top node
    EXPECT_EQ(opened.size(), 1u);
    history.SetCurrent(0);
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(history.GetCurrent(), 1);
}

TEST_F(HistoryView, ClearsTheListAndSavesItWhenItGoes) {
    for (const char *p : {"/a", "/b"})
        history.Add(p);
    view->Load();
    view->FillTree();
    QMenu *menu = view->MakeHistoryMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "&Clear History");
    EXPECT_EQ(menu->actions()[0]->data().toInt(), CTreeHistoryView::CLEAR_HISTORY_COMMAND);
    view.reset(); // saved as it goes
    std::string bytes;
    ASSERT_TRUE(read_file_whole(temp.file("History/Default.hst"), bytes));
    EXPECT_EQ(bytes, "/a\n/b\n");

    CNavigationHistory again;
    CTreeHistoryView reopened(&again, {}, nullptr, temp.file("History/Default.hst"));
    reopened.Load();
    EXPECT_EQ(again.GetCount(), 2);
    reopened.MakeHistoryMenu()->actions()[0]->trigger();
    EXPECT_EQ(again.GetCount(), 0);
    ASSERT_EQ(reopened.topLevelItemCount(), 1);
    EXPECT_EQ(reopened.topLevelItem(0)->childCount(), 0);
    ASSERT_TRUE(reopened.Save());
    ASSERT_TRUE(read_file_whole(temp.file("History/Default.hst"), bytes));
    EXPECT_EQ(bytes, "");
}
