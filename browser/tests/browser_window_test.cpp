// The browser's frame window: the settings it starts from and leaves, its two panes, a
// thumbnail view that may be missing, and the favorites it keeps for the trees and the options
// dialog.
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/favorites/favorites.h"
#include "browser/favorites/organize_favorites.h"
#include "browser/favorites/tree_favorites_view.h"
#include "browser/frame/browser_startup.h"
#include "browser/frame/browser_window.h"
#include "browser/options/favorites_options_page.h"
#include "browser/options/options_dlg.h"
#include "platform/base/registry.h"

#include "testing/hook_swap.h"
#include "testing/temp_folder.h"

#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The fixture gives each test an empty registry folder and a shown widget of 600 by 400 to hold
// the frame. Windows made by open() are children of that widget, so tests that do not delete
// theirs leave it to TearDown.
class BrowserWindow : public testing::Test {
protected:
    void SetUp() override {
        saved_registry = platform_registry_folder();
        platform_set_registry_folder(registry.path().string());
        bar = std::make_unique<QWidget>();
        bar->resize(600, 400);
        bar->show();
    }
    void TearDown() override {
        // The bar goes first and takes any remaining window with it. A window writes its settings
        // when it is destroyed, so the test's own registry folder must still be in force then.
        bar.reset();
        platform_set_registry_folder(saved_registry);
    }
    // Plain Qt widgets take the place of the real panes. With false the thumbnail maker stays an
    // empty function, which is how the frame is told that there is no such view.
    static CBrowserWindow::PaneMakers makers(bool thumbnails = true) {
        CBrowserWindow::PaneMakers made;
        for (TreeViewMaker &tree : made.trees)
            tree.make = [](QWidget *parent) { return new QTreeWidget(parent); };
        if (thumbnails) made.thumbnails = [](QWidget *parent) { return new QWidget(parent); };
        return made;
    }
    // Opens a frame in the order it needs: creation, then the panes, then the activation that
    // sizes it to the bar. The bar owns the result, but a test may delete it earlier to see what
    // closing writes.
    CBrowserWindow *open(bool thumbnails = true) {
        auto *window = new CBrowserWindow(bar.get());
        window->OnCreate();
        EXPECT_TRUE(window->OnCreateClient(makers(thumbnails)));
        window->ActivateFrame(1);
        return window;
    }
    testing_support::TempFolder registry{"browser-window"};
    std::string saved_registry;
    std::unique_ptr<QWidget> bar;
};

// The constructor alone reads the profile. Sizes 0 to 3 are accepted, while 4 and -1 turn into 2.
// For the order 1 means ascending, and both 0 and 2 give descending. No sort key is stored, so it
// must be by name.
TEST_F(BrowserWindow, StoredSettingsOutsideTheirRangeStartFromDefaults) {
    struct Case {
        int stored_size, size;
        int stored_order;
        bool ascending;
    } cases[] = {{4, 2, 0, false}, {-1, 2, 2, false}, {3, 3, 1, true}, {0, 0, 1, true}};
    for (const Case &c : cases) {
        WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", c.stored_size);
        WriteBrowserInt(BROWSER_SECTION, "SortOrder", c.stored_order);
        CBrowserWindow window;
        EXPECT_EQ(window.m_nThumbnailSize, c.size) << c.stored_size;
        EXPECT_EQ(window.m_bSortAscending, c.ascending) << c.stored_order;
        EXPECT_EQ(window.m_nSortKey, CBrowserWindow::ID_SORT_NAME);
    }
}

// Follows one width through drag, closing and reopening. The mouse moves from 163 to 213, so the
// pane grows by 50 from its default of 160 to 210. Closing stores that number and the next frame
// opens with it.
TEST_F(BrowserWindow, ADraggedPaneWidthIsWrittenAtClosingAndOpensTheNextStart) {
    CBrowserWindow *window = open();
    CSplitterWndEx *splitter = window->GetSplitter();
    EXPECT_EQ(splitter->column_size(0), 160);
    // The frame registers itself with the app while it is open and takes itself out again when
    // deleted, so no stale pointer is left behind.
    EXPECT_EQ(theBrowserApp().m_browserWindow, window);
    // A drag of the bar (its grip's middle) by 50 pixels.
    QPoint from(163, 5);
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(splitter, QPoint(213, 5));
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(213, 5));
    EXPECT_EQ(splitter->column_size(0), 210);
    delete window;
    EXPECT_EQ(theBrowserApp().m_browserWindow, nullptr);
    EXPECT_EQ(ReadBrowserInt(BROWSER_SECTION, "PaneWidth", 0), 210);
    EXPECT_EQ(ReadBrowserInt(BROWSER_SECTION, "WindowHeight", 0), 400);
    EXPECT_EQ(ReadBrowserInt(BROWSER_SECTION, "SortKey", 0), CBrowserWindow::ID_SORT_NAME);
    CBrowserWindow *next = open();
    EXPECT_EQ(next->GetSplitter()->column_size(0), 210);
    EXPECT_EQ(next->GetTreeFrame()->width(), 210);
    delete next;
}

// The thumbnail size is set to 0 because the default is 2. Finding 0 again proves that closing
// stored the settings, and that the details flag was left out on purpose and not lost with the
// rest.
TEST_F(BrowserWindow, DetailsAreNotRestored) {
    CBrowserWindow *window = open();
    window->m_bDetails = 1;
    window->m_nThumbnailSize = 0;
    delete window;
    CBrowserWindow next;
    EXPECT_EQ(next.m_nThumbnailSize, 0);
    EXPECT_EQ(next.m_bDetails, 0);
}

TEST_F(BrowserWindow, ActivatingFillsTheBar) {
    CBrowserWindow *window = open();
    EXPECT_EQ(window->geometry(), QRect(0, 0, 600, 400));
    bar->resize(500, 300);
    // Resizing the bar comes first and the second activation fits the frame to it: from 600 by 400
    // to 500 by 300.
    window->ActivateFrame(1); // a normal show still fills the bar
    EXPECT_EQ(window->geometry(), QRect(0, 0, 500, 300));
    // The frame answers to its own timer and reports any other number as not handled.
    EXPECT_TRUE(window->OnTimer(CBrowserWindow::RECALC_TIMER));
    EXPECT_FALSE(window->OnTimer(1));
}

// Commands for the tree go to the frame window, which passes them on. The same update object is
// used twice, so the second call must actively clear the radio mark that the first one set.
TEST_F(BrowserWindow, TheTreeCommandsReachTheTreeFrame) {
    CBrowserWindow *window = open();
    EXPECT_TRUE(window->OnCommand(CTreeFrame::ID_VIEW_HISTORY));
    EXPECT_EQ(window->GetTreeFrame()->CurrentView(), CTreeFrame::HISTORY);
    CommandUpdate update;
    EXPECT_TRUE(window->UpdateCommand(CTreeFrame::ID_VIEW_HISTORY, update));
    EXPECT_TRUE(update.radio);
    EXPECT_TRUE(window->UpdateCommand(CTreeFrame::ID_VIEW_FOLDERS, update));
    EXPECT_FALSE(update.radio);
    EXPECT_EQ(window->GetFolderTreeView(), window->GetTreeFrame()->View(CTreeFrame::FOLDERS));
    // A command that neither the frame nor its tree knows is reported as not handled.
    EXPECT_FALSE(window->OnCommand(42118));
}

// The missing view is reported as null, and the rest must not depend on it: the tree pane keeps
// its default width of 160 and still switches between its views.
TEST_F(BrowserWindow, WithoutAThumbnailViewTheFrameStillWorks) {
    CBrowserWindow *window = open(false);
    EXPECT_EQ(window->GetThumbnailView(), nullptr);
    EXPECT_NE(window->GetTreeFrame(), nullptr);
    EXPECT_EQ(window->GetSplitter()->column_size(0), 160);
    EXPECT_TRUE(window->OnCommand(CTreeFrame::ID_VIEW_FAVORITES));
    EXPECT_EQ(window->GetTreeFrame()->CurrentView(), CTreeFrame::FAVORITES);
}

// One tree maker returning null is enough to fail the whole client. GetTreeFrame must then be null
// too, so that callers do not find a half-made frame.
TEST_F(BrowserWindow, ATreeFrameThatCannotBeMadeFailsTheClient) {
    CBrowserWindow window(bar.get());
    CBrowserWindow::PaneMakers broken = makers();
    broken.trees[CTreeFrame::HISTORY].make = [](QWidget *) { return nullptr; };
    EXPECT_FALSE(window.OnCreateClient(broken));
    EXPECT_EQ(window.GetTreeFrame(), nullptr);
}

} // namespace

namespace {

// The frame over the real favorites tree, its store in a data folder of the test's own.
class BrowserFavorites : public BrowserWindow {
protected:
    // The data folder is redirected after the base has set up, and before any frame is opened,
    // since the favorites store takes its place from this variable.
    void SetUp() override {
        BrowserWindow::SetUp();
        saved_data = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    }
    // The base deletes the remaining windows while the variable still points to the test's folder.
    // An empty saved value means that it was not set, so it is removed and not set to an empty
    // text.
    void TearDown() override {
        BrowserWindow::TearDown();
        if (saved_data.empty())
            ::unsetenv("XDG_DATA_HOME");
        else
            ::setenv("XDG_DATA_HOME", saved_data.c_str(), 1);
    }
    // Does the same steps as open(), but puts the real favorites view in the tree frame. The maker
    // captures the window pointer because the view needs its frame as well as its parent widget.
    CBrowserWindow *open_with_favorites() {
        auto *window = new CBrowserWindow(bar.get());
        window->OnCreate();
        CBrowserWindow::PaneMakers made = makers();
        made.trees[CTreeFrame::FAVORITES] = CTreeFrame::FavoritesMaker(
            [window](QWidget *parent) { return new CTreeFavoritesView(window, parent); });
        EXPECT_TRUE(window->OnCreateClient(made));
        window->ActivateFrame(1);
        return window;
    }
    static bool tree_lists(QTreeWidget *tree, const QString &text) {
        return !tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
    }
    testing_support::TempFolder data{"browser-favorites"};
    std::string saved_data;
};

// The window is held by a unique_ptr, so it is destroyed at the end of the test, before TearDown
// deletes the bar.
TEST_F(BrowserFavorites, TheFrameKeepsOneStoreUntilAReloadRefillsTheTree) {
    std::unique_ptr<CBrowserWindow> window(open_with_favorites());
    CFavorites *store = window->GetFavorites();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(window->GetFavorites(), store);
    EXPECT_EQ(store->Window(), window.get());
    // rfind with a start of 0 can match at the very beginning and nowhere else, so this tests that
    // the store's folder lies under the test's data folder.
    EXPECT_EQ(store->Folder().rfind(data.path().string(), 0), 0u) << store->Folder();
    // The view is switched to first, and the tree must be filled by then. "Trips" is made on disk
    // afterwards and shows up after the reload.
    window->OnCommand(CTreeFrame::ID_VIEW_FAVORITES);
    CTreeFavoritesView *tree = window->GetFavoritesView();
    ASSERT_TRUE(tree && tree->IsFilled());
    EXPECT_FALSE(tree_lists(tree, "Trips"));
    std::filesystem::create_directories(store->Folder() + "/Trips");
    window->ReloadFavorites();
    EXPECT_TRUE(tree_lists(tree, "Trips"));
    // Without a thumbnail view of the browser's own no folder opens.
    EXPECT_FALSE(window->OpenFolderPath(data.path().string()));
    int image = -1, selected = -1;
    EXPECT_FALSE(window->FolderIconIndices(data.path().string(), image, selected));
}

// Goes from the installed page maker to the page, its organizer and back to the frame's tree. The
// page is given no window; it finds the favorites through BrowserFavoritesHost(), where the open
// frame has registered itself.
TEST_F(BrowserFavorites, TheOptionsPageOrganizesTheRegisteredFramesFavorites) {
    HookSwap<FavoritesPageMaker> maker(OptionsFavoritesPageMaker());
    InstallFavoritesOptionsPage();
    std::unique_ptr<CBrowserWindow> window(open_with_favorites());
    EXPECT_EQ(BrowserFavoritesHost(), window.get());
    std::unique_ptr<CSAPrefsSubDlg> page(OptionsFavoritesPageMaker()(nullptr));
    auto *favorites = dynamic_cast<COptionsFavoritesPage *>(page.get());
    ASSERT_NE(favorites, nullptr);
    // The organizer is made by Create and not by the constructor, so OnOK has to cope with a page
    // that was never shown.
    EXPECT_EQ(favorites->Organizer(), nullptr);
    favorites->OnOK(); // never shown: nothing to reload
    CFavorites *store = window->GetFavorites();
    std::filesystem::create_directories(store->Folder() + "/Trips");
    QWidget host;
    page->Create(&host);
    ASSERT_NE(favorites->Organizer(), nullptr);
    EXPECT_TRUE(tree_lists(favorites->Organizer()->Panel()->Tree(), "Trips"));
    EXPECT_EQ(page->ValidatePage(), 1);
    window->OnCommand(CTreeFrame::ID_VIEW_FAVORITES);
    // "Later" is made after both trees were filled, so it can appear in the frame's tree just
    // because OnOK reloads it.
    std::filesystem::create_directories(store->Folder() + "/Later");
    page->OnOK();
    EXPECT_TRUE(tree_lists(window->GetFavoritesView(), "Later"));
    // The page goes first, while the host widget and the frame it works with still exist. Deleting
    // the frame then clears the registered host.
    page.reset();
    window.reset();
    EXPECT_EQ(BrowserFavoritesHost(), nullptr);
}

} // namespace
