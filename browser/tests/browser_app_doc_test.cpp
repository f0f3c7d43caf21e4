// The browser document: a folder's entries made into items, the listing filter, and the builder's
// order and results, over a database whose folder listing the test writes.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/items/system_image.h"
#include "browser/items/thumbnail_image.h"
#include "browser/render/gui_hand_over.h"
#include "browser/render/thumbnail_hand_over.h"
#include "browser/thumbdb/folder_entry.h"
#include "browser/thumbdb/record_table.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "browser/tree/system_icons.h"

#include "platform/base/registry.h"
#include "platform/gui/input_state.h"
#include "testing/temp_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// One line of a written listing. The record is borrowed, not owned, and null stands for an entry
// without one.
struct EntrySpec {
    const char *name;
    int icon;
    bool folder = false;
    const ThumbnailRecord *record = nullptr;
};

// A database whose listing of any folder is the test's entries.
class ListedDB : public CThumbnailDB {
public:
    std::vector<EntrySpec> entries;
    bool fails = false;
    int listings = 0;

    // The arguments are ignored, so any folder gives the same entries. Old entries are cleared
    // before the failure check, which leaves a failed listing empty, and a failed call still
    // counts in listings.
    bool ListFolder(CTreeCtlData *, const std::string &, bool) override {
        ClearFolderEntries();
        ++listings;
        if (fails) return false;
        for (const EntrySpec &spec : entries) {
            auto *entry = new FolderEntry(spec.name);
            entry->m_iconIndex = spec.icon;
            entry->m_folder = spec.folder;
            entry->m_record = const_cast<ThumbnailRecord *>(spec.record);
            AddFolderEntry(entry);
        }
        return true;
    }
};

// Stands in for the window: it answers the document's questions from plain fields that a test can
// change before ReadFolder, and logs the calls that come back. The doc pointer must be set before
// the document can ask for ClearItems.
class TestView : public BrowserDocumentView {
public:
    CBrowserAppDoc *doc = nullptr;
    std::string folder;
    int thumbnailSetting = 2;
    bool propertySort = false;
    int cleared = 0;
    std::vector<int> updated;

    void ClearItems() override {
        ++cleared;
        doc->DeleteAllItems();
    }
    CTreeCtlData *GetCurrentFolder() override { return nullptr; }
    std::string GetCurrentFolderPath() override { return folder; }
    int GetThumbnailSetting() override { return thumbnailSetting; }
    bool IsPropertySortActive() override { return propertySort; }
    QSize GetThumbnailSize() override { return QSize(96, 72); }
    int GetScreenBitsPerPixel() override { return 24; }
    bool IsPopulated() override { return true; }
    // Wider than any listing in these tests, so every item counts as visible during a build.
    void GetIndexRange(int &first, int &last) override { first = 0, last = 100; }
    // Logs one entry per call, repeats included; BuildAll waits on the length of this log.
    void UpdateItemView(int index) override { updated.push_back(index); }
};

// Gives each test its own registry, cache and file folders around a document that owns a ListedDB.
// The application object is shared by all tests, so its paths and show-all flag are saved when the
// fixture is constructed and put back in TearDown.
class BrowserDocument : public ::testing::Test {
protected:
    testing_support::TempFolder registry{"doc-registry"}, cache{"doc-cache"}, files{"doc-files"};
    std::string savedRegistry = platform_registry_folder();
    std::string savedData = theBrowserApp().m_thumbDataPath;
    std::string savedIndex = theBrowserApp().m_thumbIndexPath;
    int savedShowAll = theBrowserApp().m_showAll;
    ListedDB *db = nullptr;
    std::shared_ptr<CBrowserAppDoc> doc;
    TestView view;

    void SetUp() override {
        // The registry must be redirected before the next line writes to it, or the setting would
        // land in the folder that was active before the test.
        platform_set_registry_folder(registry.path().string());
        WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache.path().string());
        ASSERT_TRUE(InitSystemImageLists());
        if (theBrowserApp().m_fileTypes.FindByFileName("a.jpg") == nullptr)
            theBrowserApp().m_fileTypes.LoadDefaultTypes();
        auto database = std::make_unique<ListedDB>();
        // The plain pointer is taken before ownership moves into the document. It is valid only as
        // long as the document lives.
        db = database.get();
        doc = std::make_shared<CBrowserAppDoc>(std::move(database));
        view.doc = doc.get();
        view.folder = files.path().string();
        doc->SetView(&view);
    }
    void TearDown() override {
        // The document goes first, while the view, the icon lists and the temporary folders it was
        // set up with still exist.
        doc.reset();
        theBrowserApp().m_showAll = savedShowAll;
        theBrowserApp().m_thumbDataPath = savedData;
        theBrowserApp().m_thumbIndexPath = savedIndex;
        FreeSystemImageLists();
        platform_set_registry_folder(savedRegistry);
    }

    // Fills a fresh list from the document and returns the file names in list order, checking on
    // the way that the store gets one element per row.
    std::vector<std::string> Listed() {
        CThumbnailListController list(doc.get());
        std::vector<void *> store;
        doc->FillListController(list, store);
        EXPECT_EQ(int(store.size()), list.GetCount());
        std::vector<std::string> names;
        for (int i = 0; i < list.GetCount(); ++i)
            names.push_back(list.GetAt(i)->GetFileName());
        return names;
    }
    // Runs the builder's loop here and takes its results as the GUI thread does.
    void BuildAll() {
        CThumbnailListController list(doc.get());
        std::vector<void *> store;
        doc->FillListController(list, store);
        // The hand-over has to be ready before the builder runs, since results travel through it
        // to the document.
        ASSERT_TRUE(PrepareGuiHandOver());
        doc->PrepareBuild(list, ThumbnailBuildSettings());
        // The loop runs to its end on this thread, so no events are handled meanwhile and the
        // results wait until the loop below processes them.
        doc->BuildThumbnails(0, theBrowserApp());
        // One update is expected per listed item on top of those already logged. The count is
        // taken before events are processed; with two earlier updates and three items the wait
        // ends at five.
        const std::size_t wanted = view.updated.size() + std::size_t(list.GetCount());
        QElapsedTimer timer;
        timer.start();
        // The limit of ten seconds keeps a missing result from hanging the test. Running out of
        // time raises no failure here, so the caller has to check the outcome.
        while (view.updated.size() < wanted && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Only forms the path inside the listed folder; the file itself need not exist.
    std::string File(const char *name) { return files.file(name); }
};

} // namespace

TEST_F(BrowserDocument, AFailedFolderReadGivesNoItemsAndEndsTheWaitCursor) {
    db->entries = {{"a.jpg", -1}};
    db->fails = true;
    // Compared with the depth after the read, which shows that the early way out also undoes the
    // wait cursor, whatever the depth was before.
    const int depth = wait_cursor_depth();
    doc->ReadFolder(true);
    EXPECT_EQ(view.cleared, 1);
    EXPECT_EQ(doc->GetCount(), 0);
    EXPECT_EQ(wait_cursor_depth(), depth);
}

TEST_F(BrowserDocument, ShowAllListsEveryTypeAndBrowsableFoldersAlways) {
    db->entries = {{"sub", 3, true}, {"a.jpg", -1}, {"notes.zzq", 5}, {"..", 3, true}};
    const struct {
        int showAll;
        // With the flag off, the unknown type and the ".." folder both drop out while "sub" stays;
        // with it on, all four appear in the order of the database.
        std::vector<std::string> listed;
    } cases[] = {{0, {"sub", "a.jpg"}}, {1, {"sub", "a.jpg", "notes.zzq", ".."}}};
    for (const auto &c : cases) {
        theBrowserApp().m_showAll = c.showAll;
        doc->ReadFolder(true);
        EXPECT_EQ(Listed(), c.listed) << c.showAll;
    }
}

TEST_F(BrowserDocument, ThumbnailsOffGiveIconItemsThatAreNeverConverted) {
    db->entries = {{"sub", 3, true}, {"c.png", 5}};
    const struct {
        int setting, folderState, fileState;
        // Tells whether the file became a CThumbnailImage. Setting 0 leaves folder and file as
        // icons only; setting 2 makes the folder ready at once and leaves the file to be built.
        bool converted;
    } cases[] = {{0, STATE_ICON_ONLY, STATE_ICON_ONLY, false},
                 {2, STATE_READY, STATE_TO_BUILD, true}};
    for (const auto &c : cases) {
        view.thumbnailSetting = c.setting;
        doc->ReadFolder(true);
        EXPECT_EQ(Listed(), (std::vector<std::string>{"sub", "c.png"}));
        EXPECT_EQ(doc->GetState(0), c.folderState) << c.setting;
        EXPECT_EQ(doc->GetState(1), c.fileState) << c.setting;
        EXPECT_EQ(dynamic_cast<CThumbnailImage *>(doc->GetItem(1)) != nullptr, c.converted);
        EXPECT_EQ(doc->GetItem(1)->GetPath(), File("c.png"));
    }
}

TEST_F(BrowserDocument, FlashVideoTakesTheOwnIconAndThePastTheEndIndexHasNothing) {
    // The same icon index goes in for all three, so a different one coming out can only be the
    // document's choice. The upper-case name shows that the extension is matched without regard to
    // case.
    db->entries = {{"clip.flv", 7}, {"CLIP2.FLV", 7}, {"clip.avi", 7}};
    doc->ReadFolder(true);
    ASSERT_EQ(doc->GetCount(), 3);
    const int own = SystemIconSpareEnd() + 32;
    EXPECT_EQ(dynamic_cast<CSystemImage *>(doc->GetItem(0))->GetIconIndex(), own);
    EXPECT_EQ(dynamic_cast<CSystemImage *>(doc->GetItem(1))->GetIconIndex(), own);
    EXPECT_EQ(dynamic_cast<CSystemImage *>(doc->GetItem(2))->GetIconIndex(), 7);
    // Three items end at index 2, so index 3 is the first one outside: it must give a harmless
    // state and a null item.
    EXPECT_EQ(doc->GetState(3), STATE_ICON_ONLY);
    EXPECT_EQ(doc->GetItem(3), nullptr);
}

TEST_F(BrowserDocument, ALinkIsListedByItsTargetAndADanglingOneNotAtAll) {
    std::ofstream(File("real.jpg")) << "x";
    // The names work against the targets: an unknown extension leads to a real JPEG name and is
    // listed under its own name, while a .jpg link without a target is left out.
    std::filesystem::create_symlink(File("real.jpg"), File("good.zzq"));
    std::filesystem::create_symlink(File("missing.jpg"), File("gone.jpg"));
    db->entries = {{"good.zzq", -1}, {"gone.jpg", -1}};
    doc->ReadFolder(true);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"good.zzq"}));
}

TEST(BrowserBuildOrder, VisibleCellsFirstFollowingTheScrollThenTheWholeList) {
    // Records the visiting order for 20 positions. When moveAt is visited the range changes to the
    // new bounds, as if the user scrolled during the build; -1 matches no position, so the range
    // stays put.
    auto run = [](int first, int last, int moveAt, int newFirst, int newLast) {
        VisibleRange range;
        range.first = first;
        range.last = last;
        std::vector<int> order;
        CBrowserAppDoc::VisitInBuildOrder(
            20, range, [] { return false; },
            [&](int position) {
                order.push_back(position);
                if (position == moveAt) range.first = newFirst, range.last = newLast;
            });
        return order;
    };
    auto span = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i)
            v.push_back(i);
        return v;
    };
    auto join = [](std::vector<std::vector<int>> parts) {
        std::vector<int> v;
        for (const auto &p : parts)
            v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    // Visible positions come up twice, first on their own and again in the pass over the whole
    // list.
    EXPECT_EQ(run(5, 9, -1, 0, 0), join({span(5, 9), span(0, 19)}));
    // A range that starts at 0 runs on into the rest of the list without a second pass, and a last
    // position of 40 is cut off at 19.
    EXPECT_EQ(run(0, 9, -1, 0, 0), span(0, 19));
    EXPECT_EQ(run(0, 40, -1, 0, 0), span(0, 19));
    // The scroll after 7 drops 8 and 9 from the visible pass; they are reached only in the full
    // one.
    EXPECT_EQ(run(5, 9, 7, 12, 15), join({span(5, 7), span(12, 15), span(0, 19)}));
    // Nothing visible yet: the whole list.
    EXPECT_EQ(run(0, -1, -1, 0, 0), span(0, 19));

    VisibleRange details;
    details.first = 5;
    details.last = 9;
    // In details mode the given range is the whole job: no full pass follows, and moving first to
    // 12 during the visits does not change it.
    details.details = true;
    std::vector<int> order;
    CBrowserAppDoc::VisitInBuildOrder(
        20, details, [] { return false; },
        [&](int position) {
            order.push_back(position);
            details.first = 12;
        });
    EXPECT_EQ(order, span(5, 9));
    order.clear();
    // The range still holds first 12 and last 9 from the run above, so it is empty here. Only the
    // number of visits is checked: the stop condition is asked between visits and ends the run
    // after exactly two.
    CBrowserAppDoc::VisitInBuildOrder(
        20, details, [&] { return order.size() == 2; },
        [&](int position) { order.push_back(position); });
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(BrowserDocument, BuildResultsAPictureAnIconForAFailureAndIconOnlyForALostCache) {
    // Neither cache file exists in the fresh folder, so a record that points into the cache cannot
    // be read.
    theBrowserApp().m_thumbDataPath = cache.file("none.ctf");
    theBrowserApp().m_thumbIndexPath = cache.file("none.cxf");
    // 200 by 150 has the same 4:3 shape as the 96 by 72 thumbnail and scales to fill it exactly.
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(qRgb(20, 120, 220));
    ASSERT_TRUE(picture.save(QString::fromStdString(File("good.jpg")), "JPEG"));
    std::ofstream(File("bad.jpg")) << "not a picture";
    std::ofstream(File("lost.jpg")) << "x";
    ThumbnailRecord record;
    // The record claims one page at an offset of 1 MiB, which makes lost.jpg look cached although
    // there is no data behind it.
    record.m_dataOffset = 1 << 20;
    record.m_pageCount = 1;
    db->entries = {{"good.jpg", -1}, {"bad.jpg", -1}, {"lost.jpg", -1, false, &record}};
    doc->ReadFolder(true);
    BuildAll();
    auto *good = dynamic_cast<CThumbnailImage *>(doc->GetItem(0));
    ASSERT_NE(good, nullptr);
    EXPECT_TRUE(good->HasPictureFor(96, 72));
    // A built picture does not change the state: the item holds its thumbnail and still reads as
    // to build.
    EXPECT_EQ(doc->GetState(0), STATE_TO_BUILD);
    // The item that failed to decode is replaced by an icon item with the same path. The lost one
    // below keeps its object and only changes state.
    EXPECT_NE(dynamic_cast<CSystemImage *>(doc->GetItem(1)), nullptr);
    EXPECT_EQ(doc->GetItem(1)->GetPath(), File("bad.jpg"));
    EXPECT_EQ(doc->GetState(1), STATE_READY);
    EXPECT_NE(dynamic_cast<CThumbnailImage *>(doc->GetItem(2)), nullptr);
    EXPECT_EQ(doc->GetState(2), STATE_ICON_ONLY);
    EXPECT_EQ(view.updated.size(), 3u);

    // A result of the folder's earlier listing changes nothing of the new one.
    ThumbnailResult stale;
    stale.index = 0;
    // Index 0 is a valid row in the new listing as well, so the older generation is all that marks
    // this result as outdated.
    stale.generation = doc->CurrentGeneration() - 1;
    doc->ReadFolder(true);
    doc->TakeThumbnail(std::move(stale));
    EXPECT_NE(dynamic_cast<CThumbnailImage *>(doc->GetItem(0)), nullptr);
    EXPECT_EQ(doc->GetState(0), STATE_TO_BUILD);
}

TEST_F(BrowserDocument, ALostCacheWhileSortedByImageSizeIsDroppedAndTheFolderReadOnceMore) {
    theBrowserApp().m_thumbDataPath = cache.file("none.ctf");
    theBrowserApp().m_thumbIndexPath = cache.file("none.cxf");
    ThumbnailRecord record;
    record.m_dataOffset = 1 << 20;
    record.m_pageCount = 1;
    // Gives the record a recorded picture width, for a view that reports an active property sort.
    record.m_sourceWidth = 640;
    db->entries = {{"lost.jpg", -1, false, &record}};
    view.propertySort = true;
    const int depth = wait_cursor_depth();
    doc->ReadFolder(true);
    // The database hands out the same broken record both times, so exactly two listings also shows
    // that the second read does not start a third.
    EXPECT_EQ(db->listings, 2);
    EXPECT_EQ(doc->GetCount(), 0);
    // With no items left, index 0 is already past the end and gives the state for a missing item.
    EXPECT_EQ(doc->GetState(0), STATE_ICON_ONLY);
    EXPECT_EQ(wait_cursor_depth(), depth);
}
