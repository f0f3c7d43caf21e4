// The thumbnail view follows the folder tree: a folder change stops and restarts the builder,
// waits for the cache's index writing, and shows a tree folder's files and sub-folders.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/document/cache_folder.h"
#include "browser/document/navigation_history.h"
#include "browser/favorites/favorites.h"
#include "browser/frame/address_box.h"
#include "browser/frame/browser_startup.h"
#include "browser/frame/browser_window.h"
#include "browser/items/system_image.h"
#include "browser/render/build_thread.h"
#include "browser/render/gui_hand_over.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/drive_monitors.h"
#include "browser/tree/system_icons.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/tree/tree_control.h"
#include "browser/tree/tree_kinds.h"
#include "browser/tree/tree_root.h"

#include "platform/base/registry.h"
#include "platform/base/system_colours.h"
#include "platform/shell/shell_drives.h"
#include "platform/shell/special_folders.h"
#include "testing/kept_picture.h"
#include "testing/temp_folder.h"
#include "tree_fixture.h"
#include "view_fixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A cache whose index writing the test switches on and off.
class SavingDB : public CThumbnailDB {
public:
    // Public so that a test can flip it while the document already owns the database. It starts
    // false, so a folder change goes straight through until the test sets it.
    bool saving = false;
    bool IsSaving() const override { return saving; }
};

// Fixture for the folder change tests. It points the registry and the cache at temporary folders
// and replaces the thumbnail builder with a counter. What it changes in the application object and
// its hooks is global to the process, so TearDown must put it back for the next test.
class FolderChange : public TreeTest {
protected:
    // Members rather than locals of SetUp, so both folders outlive TearDown, which still stops the
    // builder and resets the registry path.
    testing_support::TempFolder registry{"change-registry"}, cache{"change-cache"};
    // Read while the fixture is constructed, before SetUp redirects the registry. Read after the
    // redirect, it would hold the temporary folder and TearDown would restore the wrong path.
    std::string savedRegistry = platform_registry_folder();
    std::function<void(int, const CBrowserSettings &)> savedBuild;
    // Atomic because the hook may add to it on the builder's thread while wait_for_builds() reads
    // it on the test's thread.
    std::atomic<int> builds{0};
    std::uint32_t savedFlags = 0;

    // The folder tree's kinds over the root file system and a drive of its own at home()/fixed.
    void MountFixedDrive() {
        RegisterFolderTreeKinds();
        // The table is a callback, so home() is evaluated at each call. It captures the fixture,
        // and the folder behind the second mount must be created by the test itself.
        SetMountTable([this] {
            return std::vector<MountEntry>{{"/", "ext4", "", false},
                                           {home() + "/fixed", "ext4", "", false}};
        });
    }

    void SetUp() override {
        TreeTest::SetUp();
        // Must come before the two profile writes below. Otherwise they would land in the registry
        // folder that was in use before the test.
        platform_set_registry_folder(registry.path().string());
        WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache.path().string());
        // The medium cell is what the picture test counts on: columns 104 pixels wide and pictures
        // of 96 by 72.
        WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", CELL_MEDIUM);
        ASSERT_TRUE(InitSystemImageLists());
        // The application object lives through the whole test program, so the default types are
        // loaded when the look-up of a jpg name finds none, and a later test reuses them.
        if (theBrowserApp().m_fileTypes.FindByFileName("a.jpg") == nullptr)
            theBrowserApp().m_fileTypes.LoadDefaultTypes();
        savedFlags = theBrowserApp().m_enumFlags;
        // Both flags are needed, as the tests count files and sub-folders together: T with a.jpg
        // must give one item, T with two folders must give two.
        theBrowserApp().m_enumFlags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;
        savedBuild = BrowserApplicationHooks().buildThumbnails;
        // The hook captures the fixture, so it must not outlast it. It counts the starts of the
        // builder and makes no pictures, which leaves items without pictures in the tests that
        // keep it.
        BrowserApplicationHooks().buildThumbnails = [this](int, const CBrowserSettings &) {
            ++builds;
        };
    }
    // The order matters: the builder is stopped and its target dropped before the hook is put
    // back, so no build runs into a hook that is being replaced or a fixture that is going. The
    // base class, set up first, is torn down last.
    void TearDown() override {
        theBrowserApp().StopBuildThread();
        BuildThread::SetBuildTarget(nullptr);
        BrowserApplicationHooks().buildThumbnails = savedBuild;
        theBrowserApp().m_enumFlags = savedFlags;
        FreeSystemImageLists();
        platform_set_registry_folder(savedRegistry);
        TreeTest::TearDown();
    }
    // Waits up to five seconds for the count and then demands it exactly. With count 1, a builder
    // started twice before the loop ends gives false, as does one not started at all; a further
    // start after the return goes unnoticed.
    bool wait_for_builds(int count) {
        QElapsedTimer timer;
        timer.start();
        // Events are processed while waiting, because a folder change or a builder start that was
        // put off needs the event loop to run.
        while (builds < count && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return builds == count;
    }
};

} // namespace

TEST_F(FolderChange, ANullItemStillRestartsTheBuilderAndMarksTheViewPopulated) {
    auto doc = std::make_shared<CBrowserAppDoc>();
    CBrowserAppView view(doc);
    EXPECT_FALSE(view.IsPopulated());
    // No item means no folder to read, yet the change must run its full course: the view counts as
    // populated, its path is empty and the builder is started once.
    view.ChangeFolder(nullptr);
    EXPECT_TRUE(view.IsPopulated());
    EXPECT_TRUE(view.GetCurrentFolderPath().empty());
    // Not painted yet, no items: the painted range is 0 to -1.
    EXPECT_EQ(doc->m_visible.first, 0);
    // A last index below the first is the empty range, so a loop from 0 to -1 runs zero times. A
    // last index of 0 would claim that item 0 is on screen.
    EXPECT_EQ(doc->m_visible.last, -1);
    EXPECT_TRUE(wait_for_builds(1));
}

TEST_F(FolderChange, AChangeDuringTheIndexWritingRunsWhenTheWritingEnds) {
    make_folders({"T"});
    std::ofstream(desktop() + "/T/a.jpg") << "x";
    auto database = std::make_unique<SavingDB>();
    // The document takes the ownership in the next line, so a plain pointer is kept to reach the
    // switch. It is valid as long as the document lives, which is to the end of the test.
    SavingDB *saving = database.get();
    auto doc = std::make_shared<CBrowserAppDoc>(std::move(database));
    CBrowserAppView view(doc);
    CPhysicalTreeRootCtl *root = insert_root();
    CTreeCtlData *node = root->FindChildByName(QStringLiteral("T"));
    ASSERT_NE(node, nullptr);
    // Set before the change, so that ChangeFolder meets a database that is still writing and has
    // to put the change off.
    saving->saving = true;
    view.ChangeFolder(node);
    QElapsedTimer timer;
    timer.start();
    // The checks that follow are for something that must not happen, so there is no condition to
    // wait for. A tenth of a second of event processing gives a change that comes too early the
    // chance to show itself.
    while (timer.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(view.IsPopulated());
    EXPECT_EQ(view.GetCurrentFolder(), nullptr);
    EXPECT_EQ(view.GetItems().GetCount(), 0);
    // The builder must not start either: a start here would mean that the change had run in part
    // while the index was being written.
    EXPECT_EQ(builds, 0);
    // Nothing tells the view that the writing has ended. It has to notice by itself while the loop
    // below processes events, and then carry out the change it was given earlier.
    saving->saving = false;
    timer.restart();
    while (!view.IsPopulated() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(view.IsPopulated());
    EXPECT_EQ(view.GetCurrentFolder(), node);
    EXPECT_EQ(view.GetCurrentFolderPath(), desktop() + "/T");
    EXPECT_EQ(view.GetItems().GetCount(), 1);
    EXPECT_TRUE(wait_for_builds(1));
    root->RemoveNode();
}

// As a user sees it: twelve pictures and two sub-folders of a tree folder, built by the real
// builder, each cell's centre in its picture's colour, the folders by their icons.
TEST_F(FolderChange, ATreeFolderShowsItsPicturesAndSubFoldersInCells) {
    // Puts the real builder in the place of the counting hook from SetUp, so this test waits for
    // finished pictures instead of for the count. TearDown restores the hook that was there
    // before.
    BuildThread::Install();
    make_folders({"T/sub one", "T/sub two"});
    const std::string folder = desktop() + "/T";
    std::map<std::string, QRgb> colours;
    for (int i = 0; i < 12; ++i) {
        // Any two of the twelve colours are at least 120 apart, summed over the channels. Picture
        // 0 is (10, 240, 20), picture 1 is (30, 220, 120), 140 away, and picture 3 is (70, 180,
        // 20), 120 away. The tolerance of 40 below therefore cannot take one picture for another.
        const QRgb colour = qRgb(20 * i + 10, 240 - 20 * i, (i % 3) * 100 + 20);
        // The sides are 4 to 3, as in the 96 by 72 picture waited for below, so scaling does not
        // change the shape.
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(colour);
        // Starting at 10 keeps the numbers at two digits, p10 to p21, so that the order by name is
        // also the order of making. With p2 and p10 a plain comparison of text would put p10
        // first.
        const std::string name = "p" + std::to_string(10 + i) + ".jpg";
        colours[name] = colour;
        ASSERT_TRUE(picture.save(QString::fromStdString(folder + "/" + name), "JPEG", 95));
    }
    auto doc = std::make_shared<CBrowserAppDoc>();
    CBrowserAppView view(doc);
    // Four columns need 416 pixels; the 30 extra leave room for a frame or a scroll bar without
    // changing the count, as 446 / 104 is still 4. Fourteen items then take four rows, for which
    // 140 pixels each are given, so that the cells read from the picture are on screen.
    view.resize(4 * 104 + 30, 4 * 140);
    view.show();
    view.OnInitialUpdate();
    CPhysicalTreeRootCtl *root = insert_root();
    CTreeCtlData *node = root->FindChildByName(QStringLiteral("T"));
    ASSERT_NE(node, nullptr);
    // Done before the folder change starts the builder, so that the way from the builder to the
    // user interface stands when the first picture is ready.
    ASSERT_TRUE(PrepareGuiHandOver());
    // The target is set before ChangeFolder, as that call starts the builder.
    BuildThread::SetBuildTarget(doc);
    view.ChangeFolder(node);
    ASSERT_EQ(view.GetItems().GetCount(), 14);
    // True when the pictures are ready at 96 by 72. Folder items are passed over: they are drawn
    // by their icon, and waiting for a picture of theirs would run into the time limit.
    auto built = [&] {
        for (int i = 0; i < 14; ++i) {
            CVTImage *item = view.GetItems().GetAt(i);
            if (!dynamic_cast<CSystemImage *>(item) && !item->HasPictureFor(96, 72)) return false;
        }
        return true;
    };
    QElapsedTimer timer;
    timer.start();
    while (!built() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The builder is stopped before the result is checked and drawn, so the items no longer change
    // under the test. If the wait ran out of time, the check of built() after this fails.
    theBrowserApp().StopBuildThread();
    BuildThread::SetBuildTarget(nullptr);
    ASSERT_TRUE(built());
    // In the profile's order, names ascending: the folders first, then the pictures.
    std::vector<std::string> names;
    for (int i = 0; i < 14; ++i)
        names.push_back(view.GetItems().GetAt(i)->GetFileName());
    std::vector<std::string> sorted = {"sub one", "sub two"};
    for (int i = 0; i < 12; ++i)
        sorted.push_back("p" + std::to_string(10 + i) + ".jpg");
    EXPECT_EQ(names, sorted);
    // Item 2 is p10.jpg, the first picture after the two folders. It is selected before the view
    // is grabbed, so that its highlight frame is in the image.
    view.GetSelection().Select(2, SELECT_REPLACE);
    view.invalidate();
    QCoreApplication::processEvents();
    // The grid's rectangles are used directly as pixel positions in this image, which holds at a
    // device pixel ratio of 1.
    const QImage shot = view.grab().toImage();
    const CellGrid &grid = view.GetGrid();
    // The expected number comes from the client width, not from the size asked for, so it holds
    // whether or not a scroll bar takes part of the width.
    EXPECT_EQ(grid.Current().nColumns, view.clientRect().width() / 104);
    std::set<std::string> folders;
    for (int i = 0; i < 14; ++i) {
        CVTImage *item = view.GetItems().GetAt(i);
        const std::string name = item->GetFileName();
        if (dynamic_cast<CSystemImage *>(item)) {
            EXPECT_TRUE(item->GetFlags() & VT_IMAGE_FOLDER) << name;
            EXPECT_GE(dynamic_cast<CSystemImage *>(item)->GetIconIndex(), 0) << name;
            folders.insert(name);
            continue;
        }
        const QRgb want = colours.at(name);
        const QRgb got = shot.pixel(grid.GetThumbnailRect(i).center());
        // JPEG and scaling shift the colours slightly, so the sum of the three channel differences
        // is compared rather than the exact value. The centre is read because it is farthest from
        // the cell's frame.
        EXPECT_LT(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                      std::abs(qBlue(got) - qBlue(want)),
                  40)
            << name;
    }
    EXPECT_EQ(folders, (std::set<std::string>{"sub one", "sub two"}));
    // The selected cell in the highlight frame, three pixels wide.
    const QRect first = grid.GetThumbnailRect(2);
    const ColorRef highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Reads the pixels one, two and three to the left of the picture at half its height. The alpha
    // byte is set by hand, because qRgb() gives an opaque colour while the grabbed image need not
    // carry a set alpha.
    for (int ring = 1; ring <= 3; ++ring)
        EXPECT_EQ(shot.pixel(first.left() - ring, first.center().y()) | 0xFF000000u,
                  qRgb(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)))
            << ring;
    root->RemoveNode();
}

// The rules for a path before it is looked up: a final separator is cut, the root alone keeps its
// own, and a path that does not start at the root becomes empty. Upper and lower case are left as
// given.
TEST(FolderLookup, PathsAreAbsoluteAndLoseTheirFinalSeparatorButTheRoot) {
    const struct {
        const char *path, *wanted;
    } cases[] = {{"/", "/"},
                 {"/srv/Photos/", "/srv/Photos"},
                 {"/srv/Photos", "/srv/Photos"},
                 {"", ""},
                 {"Photos", ""},
                 {"Photos/", ""},
                 {"/srv/PHOTOS", "/srv/PHOTOS"}};
    for (const auto &c : cases)
        EXPECT_EQ(FolderLookupPath(c.path), c.wanted) << c.path;
}

// Through the browser's own frame: the folder tree finds the path and its selection brings the
// folder into the view.
TEST_F(FolderChange, GoToFolderSelectsTheTreeFolderOfThePathExactly) {
    make_folders({"Photos/2026", "Other"});
    std::unique_ptr<QWidget> frame(
        CreateBrowserWindow(nullptr, QStringLiteral("Browser"), QRect(0, 0, 800, 600)));
    ASSERT_NE(frame, nullptr);
    BrowserInitialUpdate(frame.get());
    auto *window = dynamic_cast<CBrowserWindow *>(frame.get());
    ASSERT_NE(window, nullptr);
    auto *view = dynamic_cast<CBrowserAppView *>(window->GetThumbnailView());
    ASSERT_NE(view, nullptr);
    CTreeComputerView *tree = view->GetFolderTreeView();
    ASSERT_NE(tree, nullptr);
    // Kept to show that a refused path leaves the tree's selection alone. It may be null, and the
    // comparison holds then too.
    QTreeWidgetItem *before = tree->currentItem();
    for (const char *refused : {"", "Photos", "Photos/"}) {
        EXPECT_FALSE(view->GoToFolder(refused)) << refused;
        EXPECT_EQ(tree->currentItem(), before) << refused;
    }
    // The folder on disk is Photos, so this differs by case alone. It must be refused, and the
    // view stays without a folder.
    EXPECT_FALSE(view->GoToFolder(desktop() + "/photos"));
    EXPECT_TRUE(view->GetCurrentFolderPath().empty());
    // The final separator is cut before the look-up, so this finds the same tree folder as the
    // path without it, and the view reports the path in its short form.
    ASSERT_TRUE(view->GoToFolder(desktop() + "/Photos/"));
    EXPECT_EQ(view->GetCurrentFolderPath(), desktop() + "/Photos");
    EXPECT_EQ(view->GetItems().GetCount(), 1); // the folder 2026
    EXPECT_TRUE(view->IsPopulated());

    // The start folder: the remembered one is gone, so "DefaultFolder".
    theBrowserApp().m_currentFolder = desktop() + "/Gone";
    WriteBrowserText("General", "DefaultFolder", desktop() + "/Other");
    // The places are tried in order: the remembered folder, then the profile's DefaultFolder, then
    // Documents. Here the first does not exist and the second does, so Other is opened.
    view->OpenDefaultFolder();
    EXPECT_EQ(view->GetCurrentFolderPath(), desktop() + "/Other");
    // Both gone: Documents, made when missing.
    std::string documents;
    ASSERT_TRUE(SUCCEEDED(SpecialFolderPath(CSIDL_PERSONAL, documents)));
    // A guard for the deletion that follows: rfind() with position 0 matches only at the start, so
    // this demands a path below the test's own home. As an ASSERT it ends the test before
    // remove_all() could reach a folder elsewhere.
    ASSERT_EQ(documents.rfind(home() + "/", 0), 0u) << documents;
    std::filesystem::remove_all(documents);
    WriteBrowserText("General", "DefaultFolder", desktop() + "/Gone too");
    view->OpenDefaultFolder();
    EXPECT_TRUE(std::filesystem::is_directory(documents));
    EXPECT_EQ(view->GetCurrentFolderPath(), documents);
    // The Desktop's own Documents place, the Computer's branch left closed.
    ASSERT_NE(tree->currentItem(), nullptr);
    // Documents can also be reached by way of the Computer and its drives. A parent that is the
    // tree's root shows that the short way was taken and the long branch was not opened.
    EXPECT_EQ(tree->currentItem()->parent(), tree->GetRoot()->GetTreeItem());
    // The application object outlives the test. A path left here would be the remembered folder of
    // a later test, pointing to a home that is gone.
    theBrowserApp().m_currentFolder.clear();
    frame.reset();
    // Cleared after the frame is deleted, so that the application does not keep a pointer to a
    // window that no longer exists.
    theBrowserApp().m_browserWindow = nullptr;
}

TEST_F(FolderChange, TheViewSortsItsItemsByTheChosenOrderFoldersFirst) {
    make_folders({"T/zeta"});
    const std::string folder = desktop() + "/T";
    // The sizes run against the names: by name a, b, c; by size a with 100, c with 200, b with
    // 300. An order by the wrong key therefore shows.
    const struct {
        const char *name;
        int bytes;
    } files[] = {{"b.txt", 300}, {"a.txt", 100}, {"c.txt", 200}};
    for (const auto &f : files)
        std::ofstream(folder + "/" + f.name) << std::string(std::size_t(f.bytes), 'x');
    auto doc = std::make_shared<CBrowserAppDoc>();
    CBrowserAppView view(doc);
    CPhysicalTreeRootCtl *root = insert_root();
    view.ChangeFolder(root->FindChildByName(QStringLiteral("T")));
    ASSERT_EQ(view.GetItems().GetCount(), 4);
    // Taken before the first sort, as sorting moves items without adding or dropping one and must
    // leave this count as it is.
    const int pictured = view.GetItems().m_nThumbnailCount;
    auto names = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < view.GetItems().GetCount(); ++i)
            shown.push_back(view.GetItems().GetAt(i)->GetFileName());
        return shown;
    };
    using Names = std::vector<std::string>;
    // 42147 orders by size and 42139 by name. Descending is the ascending order read backwards as
    // a whole, so the folder zeta moves from the front to the end. A command the view does not
    // know, 12345, gives names ascending with the folder first, even though descending was asked
    // for.
    const struct {
        int command;
        bool ascending;
        Names order;
    } orders[] = {{42147, true, {"zeta", "a.txt", "c.txt", "b.txt"}},
                  {42147, false, {"b.txt", "c.txt", "a.txt", "zeta"}},
                  {42139, false, {"c.txt", "b.txt", "a.txt", "zeta"}},
                  {12345, false, {"zeta", "a.txt", "b.txt", "c.txt"}}};
    for (const auto &o : orders) {
        view.SetSortOrder(o.command, o.ascending);
        EXPECT_EQ(names(), o.order) << o.command << " " << o.ascending;
        EXPECT_EQ(view.GetItems().m_nThumbnailCount, pictured);
        EXPECT_FALSE(view.IsPropertySortActive());
    }
    view.SetSortKind(5);
    EXPECT_TRUE(view.IsPropertySortActive());
    // A kind the view does not have must not stay active as a property sort: after 99 the sort id
    // is 0.
    view.SetSortKind(99);
    EXPECT_EQ(view.GetSortId(), 0);
    root->RemoveNode();
}

namespace {

// The browser's own frame with its folder tree and thumbnail view, initially updated.
struct BrowserFrame {
    // Declared first because the next member is initialised from it; members are initialised in
    // the order of their declaration.
    std::unique_ptr<QWidget> window{
        CreateBrowserWindow(nullptr, QStringLiteral("Browser"), QRect(0, 0, 800, 600))};
    CBrowserWindow *frame = dynamic_cast<CBrowserWindow *>(window.get());
    CBrowserAppView *view = nullptr;
    CTreeComputerView *tree = nullptr;

    BrowserFrame() {
        // A constructor cannot use ASSERT to end the test, so on failure view and tree stay null.
        // The tests check them before use.
        if (!frame) return;
        BrowserInitialUpdate(window.get());
        view = dynamic_cast<CBrowserAppView *>(frame->GetThumbnailView());
        tree = view ? view->GetFolderTreeView() : nullptr;
    }
    // The window is deleted here by hand rather than left to its member, so that the application's
    // pointer can be cleared afterwards and not while the frame is still closing down.
    ~BrowserFrame() {
        window.reset();
        theBrowserApp().m_browserWindow = nullptr;
    }
    // Names instead of positions, so that a test can compare the selection across a refresh that
    // renumbers the items. The view must not be null.
    std::vector<std::string> selected_names() const {
        std::vector<std::string> names;
        for (int position : view->GetSelection().Indices())
            names.push_back(view->GetItem(position)->GetFileName());
        return names;
    }
};

} // namespace

TEST_F(FolderChange, TheShownFoldersNodeGoingLeavesTheViewOnALiveNodeTheTreeSelects) {
    make_folders({"T/A/inner", "T/B"});
    const BrowserFrame browser;
    ASSERT_TRUE(browser.view && browser.tree);
    // The flag belongs to the application object, so an earlier test in the same run may have set
    // it already; the start folder is then not opened a second time.
    if (!theBrowserApp().IsInitialFolderShown()) theBrowserApp().ShowInitialFolder();
    ASSERT_TRUE(browser.view->GoToFolder(desktop() + "/T/A"));
    CTreeCtlData *shown = browser.view->GetCurrentFolder();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->GetParent(), nullptr);
    // The folder goes from the disk before its node goes from the tree, so that reading the parent
    // again cannot bring A back. After RemoveNode() the pointer in shown must not be used.
    std::filesystem::remove_all(desktop() + "/T/A");
    shown->RemoveNode();
    // The view went to the parent, then followed the tree's new selection: it holds that
    // node's item, never the gone one.
    QTreeWidgetItem *current = browser.tree->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(browser.view->GetCurrentFolder(), TreeControl::Data(current));
    EXPECT_EQ(browser.view->GetCurrentFolderPath(),
              CTreeComputerView::GetItemPath(current).toStdString());
    // T/B is the folder left beside the deleted one, and the tree's selection moves there. View
    // and tree must agree on it.
    EXPECT_EQ(browser.view->GetCurrentFolderPath(), desktop() + "/T/B");
}

TEST_F(FolderChange, RefreshesWaitForTheStartFolderThenRebuildTheTreeKeepingTheShownFolder) {
    make_folders({"T/A", "T/B"});
    const BrowserFrame browser;
    ASSERT_TRUE(browser.view && browser.tree);
    ASSERT_TRUE(browser.view->GoToFolder(desktop() + "/T"));
    ASSERT_EQ(browser.view->GetItems().GetCount(), 2);
    // Written without the browser's knowledge. The view goes on showing two items until a refresh
    // really reads the folder, which is what the counts below tell apart.
    std::ofstream(desktop() + "/T/new.jpg") << "x";
    // This part runs only if no earlier test of the same process has shown the start folder, since
    // the flag lasts as long as the application.
    if (!theBrowserApp().IsInitialFolderShown()) {
        browser.view->RefreshView(0x01, true);
        EXPECT_EQ(browser.view->GetItems().GetCount(), 2) << "no refresh before the start folder";
        theBrowserApp().ShowInitialFolder();
    }
    ASSERT_TRUE(theBrowserApp().IsInitialFolderShown());
    int position = -1;
    ASSERT_TRUE(browser.view->GetItems().FindByName("B", position));
    browser.view->SelectItem(position, SELECT_REPLACE, false);
    // Made after the selection and after the earlier refresh, so that only the next refresh can
    // bring it in. The four items are then A, B, C and new.jpg.
    make_folders({"T/C"});
    // Tree and items again, the selection kept by path.
    browser.view->RefreshView(0x1005, true);
    EXPECT_EQ(browser.view->GetItems().GetCount(), 4);
    EXPECT_EQ(browser.selected_names(), std::vector<std::string>{"B"});
    QTreeWidgetItem *current = browser.tree->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(CTreeComputerView::GetItemPath(current).toStdString(), desktop() + "/T");
    // The shown folder is the new tree's item, not the one the rebuild deleted.
    EXPECT_EQ(browser.view->GetCurrentFolder(), TreeControl::Data(current));
    EXPECT_EQ(browser.view->GetCurrentFolderPath(), desktop() + "/T");
    EXPECT_NE(browser.tree->FindItemByPath(QString::fromStdString(desktop() + "/T/C")), nullptr);
}

TEST_F(FolderChange, ATreeRebuildClosesTheAddressBoxsList) {
    make_folders({"T/A"});
    const BrowserFrame browser;
    ASSERT_TRUE(browser.view && browser.tree);
    browser.window->show();
    ASSERT_TRUE(browser.view->GoToFolder(desktop() + "/T"));
    // Refreshes are ignored until the start folder has been shown. Without this call the second
    // case would leave the list open.
    theBrowserApp().ShowInitialFolder();
    CAddressBox *address = browser.frame->GetAddressBar();
    ASSERT_NE(address, nullptr);
    // Flag 0x01 alone leaves the list open; 0x04 rebuilds the tree, whose items the list would
    // otherwise go on showing.
    const struct {
        int flags;
        bool open_after;
    } cases[] = {{0x01, true}, {0x04, false}};
    for (const auto &c : cases) {
        address->showPopup();
        // Checked in each round, because a list that did not open would pass for one that the
        // refresh closed.
        ASSERT_TRUE(address->view()->isVisible());
        browser.view->RefreshView(c.flags, true);
        EXPECT_EQ(address->view()->isVisible(), c.open_after) << c.flags;
        address->hidePopup();
    }
}

TEST_F(FolderChange, AFolderEnteredSelectsTheSubFolderTheUserCameFrom) {
    make_folders({"T/A", "T/B", "T/B/inner", "U"});
    const BrowserFrame browser;
    ASSERT_TRUE(browser.view && browser.tree);
    CNavigationHistory &history = browser.frame->History();
    // No entry below T: nothing selected.
    history.Add(desktop() + "/U");
    ASSERT_TRUE(browser.view->GoToFolder(desktop() + "/T"));
    EXPECT_TRUE(browser.selected_names().empty());
    // From T/B back up to T: B is selected; an entry two levels down does not count.
    for (const std::string path : {"/T/B/inner", "/T/B", "/T"})
        history.Add(desktop() + path);
    // Leaves T first, so that the next call is a real change of folder and looks through the
    // history again.
    ASSERT_TRUE(browser.view->GoToFolder(desktop() + "/U"));
    ASSERT_TRUE(browser.view->GoToFolder(desktop() + "/T"));
    // The history holds both T/B/inner and T/B. Only a direct child of T can be an item in the
    // view, so B is selected on account of its own entry.
    EXPECT_EQ(browser.selected_names(), std::vector<std::string>{"B"});
}

TEST_F(FolderChange, EachFolderKeepsItsOwnCachePairAndTheLastOneIsRememberedAtTheEnd) {
    make_folders({"T", "U"});
    {
        const BrowserFrame browser;
        ASSERT_TRUE(browser.view);
        for (const char *name : {"/T", "/U"}) {
            const std::string folder = desktop() + name;
            ASSERT_TRUE(browser.view->GoToFolder(folder));
            // The two parts are joined without a separator. The name is made from the folder's
            // path, so T and U get different pairs, and the index and data files differ in their
            // extension alone.
            const std::string pair =
                browser.view->GetDocument().m_strCacheFolder + MakeDatabaseName(folder);
            EXPECT_EQ(theBrowserApp().m_thumbIndexPath, pair + ".cxf") << name;
            EXPECT_EQ(theBrowserApp().m_thumbDataPath, pair + ".ctf") << name;
        }
    }
    // Read after the block, because it is the closing of the browser that records the folder. It
    // must be U, the one visited last, and not T.
    EXPECT_EQ(theBrowserApp().m_currentFolder, desktop() + "/U");
    theBrowserApp().m_currentFolder.clear();
    // The view's end leaves this set, and while it is set later tests would find their drive
    // notices dropped.
    theBrowserApp().m_shuttingDown = 0;
}

// The builder's hold on its target does not keep the document past its view: at the program's
// exit it would go after the allocators of its records.
TEST_F(FolderChange, TheDocumentGoesWithItsViewThoughTheBuilderHeldIt) {
    // Watches the document without owning it, so the test itself cannot be what keeps it alive.
    std::weak_ptr<CBrowserAppDoc> held;
    {
        auto doc = std::make_shared<CBrowserAppDoc>();
        held = doc;
        // The pointer is moved into the view. A copy left in doc would keep the document alive to
        // the end of the block whatever the builder does.
        CBrowserAppView view(std::move(doc));
        view.ChangeFolder(nullptr);
        // Shows that the builder really holds the document at this point; without that, the check
        // after the block would prove nothing.
        ASSERT_EQ(BuildThread::GetBuildTarget(), held.lock());
    }
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(BuildThread::GetBuildTarget(), nullptr);
    theBrowserApp().m_shuttingDown = 0;
}

TEST_F(FolderChange, ARightReleaseOnTheSelectionShowsItsShellMenu) {
    make_folders({"T"});
    std::ofstream(desktop() + "/T/a.jpg") << "x";
    CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
    view.resize(400, 300);
    view.show();
    view.OnInitialUpdate();
    CPhysicalTreeRootCtl *root = insert_root();
    view.ChangeFolder(root->FindChildByName(QStringLiteral("T")));
    ASSERT_EQ(view.GetItems().GetCount(), 1);
    QStringList offered;
    // The timer is set before the click, because an open menu can hold the test inside
    // mouseClick() until it is closed. The timer notes the entries and closes the menu; if no menu
    // is open, the list stays empty and the check for Copy fails.
    QTimer::singleShot(100, &view, [&offered] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (const QAction *action : menu->actions())
                if (!action->isSeparator()) offered << action->text();
            menu->close();
        }
    });
    QTest::mouseClick(&view, Qt::RightButton, Qt::NoModifier,
                      view.GetGrid().GetThumbnailRect(0).center());
    // The item was not selected beforehand, so the right click has to select it before the menu is
    // made for the selection.
    EXPECT_EQ(view.GetSelection().Indices(), std::vector<int>{0});
    EXPECT_TRUE(offered.contains("Copy")) << offered.join(',').toStdString();
    EXPECT_FALSE(offered.contains("Add To &Favorites...")) << "not the background menu";
    root->RemoveNode();
}

// Another program deletes the folder the tree and the view show: the drive's notice reads the
// drive's branch again and the nearest folder still there becomes the one shown.
TEST_F(FolderChange, ADriveNoticeAfterTheShownFolderWentShowsItsParent) {
    std::filesystem::create_directories(home() + "/fixed/dest/sel");
    MountFixedDrive();
    std::unique_ptr<QWidget> frame(
        CreateBrowserWindow(nullptr, QStringLiteral("Browser"), QRect(0, 0, 800, 600)));
    ASSERT_NE(frame, nullptr);
    BrowserInitialUpdate(frame.get());
    auto *window = dynamic_cast<CBrowserWindow *>(frame.get());
    ASSERT_NE(window, nullptr);
    auto *view = dynamic_cast<CBrowserAppView *>(window->GetThumbnailView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GoToFolder(home() + "/fixed/dest/sel"));
    ASSERT_EQ(view->GetCurrentFolderPath(), home() + "/fixed/dest/sel");
    ShellDrive fixed;
    // The drive's index is what a notice carries. The test passes it to HandleDriveChange() itself
    // and so does not depend on a real file watcher.
    ASSERT_TRUE(DriveOfPath(home() + "/fixed", fixed));

    // The browser's own change is swallowed once: nothing is read again.
    std::filesystem::remove(home() + "/fixed/dest/sel");
    // Marks the next notice as caused by the browser itself. The mark is used up by one notice:
    // the first call below leaves the deleted folder shown, the second reads the drive and moves
    // to dest.
    view->SetDriveState();
    view->HandleDriveChange(fixed.index);
    EXPECT_EQ(view->GetCurrentFolderPath(), home() + "/fixed/dest/sel");
    view->HandleDriveChange(fixed.index);
    EXPECT_EQ(view->GetCurrentFolderPath(), home() + "/fixed/dest");
    CTreeComputerView *tree = view->GetFolderTreeView();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(CTreeComputerView::GetItemPath(tree->currentItem()).toStdString(),
              home() + "/fixed/dest");
    theBrowserApp().m_currentFolder.clear();
    frame.reset();
    theBrowserApp().m_browserWindow = nullptr;
}

// A folder reached through the Computer's drives is a drive's folder item, of the Computer
// item's own kind: it is sorted all the same; only the Computer keeps the shell's order.
TEST_F(FolderChange, AFolderOnADriveShowsSortedFoldersFirst) {
    const std::string folder = home() + "/fixed/dest";
    for (const char *sub : {"zeta", "alpha"})
        std::filesystem::create_directories(folder + "/" + sub);
    for (const char *name : {"c.txt", "a.txt", "b.txt"})
        std::ofstream(folder + "/" + name) << name;
    // The drive must be in the mount table before the frame is made, so that the tree is built
    // with it. The names above are created out of order, so a view that merely kept the order of
    // making would fail.
    MountFixedDrive();
    const BrowserFrame browser;
    ASSERT_NE(browser.view, nullptr);
    ASSERT_TRUE(browser.view->GoToFolder(folder));
    std::vector<std::string> shown;
    for (int i = 0; i < browser.view->GetItems().GetCount(); ++i)
        shown.push_back(browser.view->GetItems().GetAt(i)->GetFileName());
    EXPECT_EQ(shown, (std::vector<std::string>{"alpha", "zeta", "a.txt", "b.txt", "c.txt"}));
    theBrowserApp().m_currentFolder.clear();
}

// As a user sees it: the drive items of the tree have the frame watch their drive, and folders
// another program makes show without a refresh, in the folder shown and in a folder open in
// the tree.
TEST_F(FolderChange, FoldersAnotherProgramMakesShowWithoutARefresh) {
    for (const char *made : {"fixed/shown/old", "fixed/open/a"})
        std::filesystem::create_directories(home() + "/" + made);
    MountFixedDrive();
    // An earlier view's end left the browser shutting down, which drops every notice.
    theBrowserApp().m_shuttingDown = 0;
    const BrowserFrame browser;
    ASSERT_TRUE(browser.view && browser.tree);
    if (!theBrowserApp().IsInitialFolderShown()) theBrowserApp().ShowInitialFolder();
    ASSERT_TRUE(browser.view->GoToFolder(home() + "/fixed/shown"));
    ShellDrive fixed;
    ASSERT_TRUE(DriveOfPath(home() + "/fixed", fixed));
    // The monitor starts some time after the tree is shown. A folder made before it runs would
    // give no notice, so the test waits for it before changing the disk.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return browser.view->GetDriveMonitors().IsMonitored(fixed.index); }, 3000))
        << "the frame starts the drive's monitor";
    const QString open_path = QString::fromStdString(home() + "/fixed/open");
    CTreeCtlData *open = browser.tree->FindItemByPath(open_path);
    ASSERT_NE(open, nullptr);
    // The folder must be open in the tree, since the check below looks at its child nodes as they
    // stand.
    open->Expand();
    int position = -1;
    ASSERT_FALSE(browser.view->GetItems().FindByName("made", position));

    // Runs mkdir as a process of its own, so the change reaches the browser from outside. False
    // means that it did not finish within five seconds or ended with an error.
    const auto make_folder = [](const std::string &path) {
        QProcess mkdir;
        mkdir.start(QStringLiteral("mkdir"), {QString::fromStdString(path)});
        return mkdir.waitForFinished(5000) && mkdir.exitCode() == 0;
    };
    // Notices are held back for the settling time before they are acted on, so the wait has to be
    // longer than that; five seconds are added for a slow machine.
    const int wait_ms = DriveMonitors::SETTLE_MS + 5000;
    ASSERT_TRUE(make_folder(home() + "/fixed/open/b"));
    // The open folder's nodes as they are (a refresh may have made the node again); a look-up
    // of b itself would read the folder.
    const auto open_shows_b = [&] {
        CTreeCtlData *now = browser.tree->FindItemByPath(open_path);
        const QTreeWidgetItem *node = now ? now->GetTreeItem() : nullptr;
        for (int i = 0; node && i < node->childCount(); ++i)
            if (node->child(i)->text(0) == QLatin1String("b")) return true;
        return false;
    };
    // Checked after the folder exists on disk but before events are processed. It shows that the
    // look-up itself does not read the folder, so a later success comes from the notice.
    ASSERT_FALSE(open_shows_b());
    EXPECT_TRUE(QTest::qWaitFor(open_shows_b, wait_ms));
    browser.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser.window.get()));
    // The cell the new folder takes shows only the background before.
    const QRect cell = browser.view->GetGrid().GetCellRect(1);
    // Counts the pixels of the cell that differ from the background, which is sampled two pixels
    // in from the bottom right corner; no item may reach that corner. The loops stop at the edge
    // of the picture, so a cell partly outside it is counted in part.
    const auto inked = [&](const QImage &picture) {
        const QRgb background = picture.pixel(picture.width() - 2, picture.height() - 2);
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom() && y < picture.height(); ++y)
            for (int x = cell.left(); x <= cell.right() && x < picture.width(); ++x)
                count += picture.pixel(x, y) != background;
        return count;
    };
    EXPECT_EQ(inked(testing_support::GrabKept(*browser.view, "drive_watch_before")), 0);
    ASSERT_TRUE(make_folder(home() + "/fixed/shown/made"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return browser.view->GetItems().FindByName("made", position); }, wait_ms));
    EXPECT_EQ(position, 0) << "made sorts before old";
    EXPECT_TRUE(browser.view->GetItems().FindByName("old", position));
    EXPECT_EQ(browser.view->GetCurrentFolderPath(), home() + "/fixed/shown");
    // The item is in the list before it is painted. The short wait lets the repaint happen before
    // the view is grabbed.
    QTest::qWait(50);
    EXPECT_GT(inked(testing_support::GrabKept(*browser.view, "drive_watch_after")), 100)
        << "the new folder's cell is drawn";
    theBrowserApp().m_currentFolder.clear();
    theBrowserApp().m_shuttingDown = 0;
}

// Copy and Paste through the frame: the copy lands in the folder shown and shows, a second
// paste gives it a new name and still copies, a clipboard without files does nothing, and a
// paste after Cut moves.
TEST_F(FolderChange, TheFramesPasteCopiesTwiceThenMovesAfterCut) {
    make_folders({"T", "U"});
    std::ofstream(desktop() + "/T/a.txt") << "a";
    const BrowserFrame browser;
    ASSERT_TRUE(browser.view);
    if (!theBrowserApp().IsInitialFolderShown()) theBrowserApp().ShowInitialFolder();
    ASSERT_TRUE(browser.view->GoToFolder(desktop() + "/T"));
    int position = -1;
    ASSERT_TRUE(browser.view->GetItems().FindByName("a.txt", position));
    browser.view->SelectItem(position, SELECT_REPLACE, false);
    ASSERT_TRUE(browser.frame->OnCommand(CBrowserWindow::ID_EDIT_COPY));
    ASSERT_TRUE(browser.view->GoToFolder(desktop() + "/U"));
    // The count equals the number of the paste: the first puts a.txt into U, the second finds that
    // name taken and adds a file under another name. Replacing the file would leave the count at
    // 1.
    for (int paste = 1; paste <= 2; ++paste) {
        browser.frame->OnCommand(CBrowserWindow::ID_EDIT_PASTE);
        EXPECT_EQ(browser.view->GetItems().GetCount(), paste);
        EXPECT_EQ(browser.frame->m_bPasteCopies, 1) << "the paste mode is put back";
    }
    EXPECT_TRUE(std::filesystem::exists(desktop() + "/U/a.txt"));
    EXPECT_TRUE(std::filesystem::exists(desktop() + "/T/a.txt"));

    // The text is the path of a file that exists, so it is the kind of the clipboard's data that
    // must stop the paste, not a missing file.
    QGuiApplication::clipboard()->setText(QString::fromStdString(desktop() + "/T/a.txt"));
    browser.frame->OnCommand(CBrowserWindow::ID_EDIT_PASTE);
    EXPECT_EQ(browser.view->GetItems().GetCount(), 2);

    ASSERT_TRUE(browser.view->GetItems().FindByName("a.txt", position));
    browser.view->SelectItem(position, SELECT_REPLACE, false);
    ASSERT_TRUE(browser.frame->OnCommand(CBrowserWindow::ID_EDIT_CUT));
    ASSERT_TRUE(browser.view->GoToFolder(desktop() + "/T"));
    // Clears the name in T, so that the moved file can keep it. The file found there afterwards
    // can then only have come from U.
    std::filesystem::remove(desktop() + "/T/a.txt");
    browser.frame->OnCommand(CBrowserWindow::ID_EDIT_PASTE);
    EXPECT_TRUE(std::filesystem::exists(desktop() + "/T/a.txt"));
    EXPECT_FALSE(std::filesystem::exists(desktop() + "/U/a.txt"));
    EXPECT_TRUE(browser.view->GetItems().FindByName("a.txt", position));
    theBrowserApp().m_currentFolder.clear();
}

// Tab in the view gives the address box the focus; F4 drops its list as well.
TEST_F(FolderChange, TabAndF4InTheViewReachTheAddressBox) {
    make_folders({"T"});
    const BrowserFrame browser;
    ASSERT_TRUE(browser.view);
    ASSERT_TRUE(browser.view->GoToFolder(desktop() + "/T"));
    CAddressBox *box = browser.frame->GetAddressBar();
    ASSERT_NE(box, nullptr);
    browser.window->show();
    browser.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(browser.window.get()));
    // The address box may pass the focus to a child such as its line edit, so a focused descendant
    // counts as well. With no focused widget the answer is false.
    const auto focus_is_in = [](QWidget *widget) {
        QWidget *now = QApplication::focusWidget();
        return now && (now == widget || widget->isAncestorOf(now));
    };
    // Tab is the view's own key, wherever the focus chain would lead.
    ASSERT_NE(browser.tree, nullptr);
    // Makes the tree the next widget in the focus chain. If Tab were left to Qt, the focus would
    // go to the tree and the check for the address box would fail.
    QWidget::setTabOrder(browser.view, browser.tree);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_F4}) {
        browser.view->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return focus_is_in(browser.view); }, 2000));
        QTest::keyClick(browser.view, key);
        // One check for both keys: the list must be open after F4 and closed after Tab.
        EXPECT_EQ(box->view()->isVisible(), key == Qt::Key_F4) << "the list dropped down";
        // The dropped list has the keys while it shows; closed, the box has them.
        box->hidePopup();
        EXPECT_TRUE(focus_is_in(box)) << key;
    }
    theBrowserApp().m_currentFolder.clear();
}

// A deleted folder's favorites go with it; another folder's stay.
TEST_F(FolderChange, DeletingAFolderRemovesItsFavorites) {
    make_folders({"T/Photos"});
    const BrowserFrame browser;
    ASSERT_TRUE(browser.view);
    if (!theBrowserApp().IsInitialFolderShown()) theBrowserApp().ShowInitialFolder();
    const std::filesystem::path store = browser.frame->GetFavorites()->Folder();
    std::filesystem::create_directories(store);
    const std::string photos = desktop() + "/T/Photos";
    std::ofstream(store / "Photos.cff") << "[Favorite]\nPath=" << photos << "\n";
    // This favorite points to T, the parent of the folder to be deleted. It has to stay, so a
    // match on the beginning of the path would be too wide.
    std::ofstream(store / "Other.cff") << "[Favorite]\nPath=" << desktop() << "/T\n";
    ASSERT_TRUE(browser.view->GoToFolder(desktop() + "/T"));
    int position = -1;
    ASSERT_TRUE(browser.view->GetItems().FindByName("Photos", position));
    browser.view->GetSelection().Select(position, SELECT_REPLACE);
    // Takes the place of the user for the deletion and gathers its errors, so the test runs
    // without a dialog and can check that there were none.
    AnsweringMonitor monitor;
    browser.view->DeleteSelection(false, monitor);
    EXPECT_TRUE(monitor.errors.empty());
    EXPECT_FALSE(std::filesystem::exists(photos));
    EXPECT_FALSE(std::filesystem::exists(store / "Photos.cff"));
    EXPECT_TRUE(std::filesystem::exists(store / "Other.cff"));
    theBrowserApp().m_currentFolder.clear();
}
