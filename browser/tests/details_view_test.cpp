// The details view over a thumbnail view: its cells, sorting by the column's kind, the status
// texts, the selection shared with the owner, the viewer's stepping, drags and drops, and the
// view as the user sees it (grabbed).
#include "browser/document/browser_settings.h"
#include "browser/items/system_image.h"
#include "browser/transfer/drop_effects.h"
#include "browser/tree/desktop_items.h"
#include "browser/tree/system_icons.h"
#include "browser/views/details_view.h"
#include "browser/views/list_sort.h"
#include "browser/views/view_refresh_timers.h"
#include "details_fixture.h"

#include "platform/base/system_colours.h"
#include "platform/gui/drag_storage.h"
#include "platform/shell/fake_shell_folder.h"
#include "testing/kept_picture.h"
#include "testing/temp_folder.h"
#include "util/mero_exception.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDrag>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// FileTime counts 100 ns steps from 1601. The constant is the milliseconds between 1601 and 1970,
// and 10000 steps make one millisecond, so one second after 1970 gives (1000 + 11644473600000) *
// 10000 = 116444736010000000. Noon keeps the date clear of midnight, where an hour's shift would
// change it.
FileTime file_time(int year, int month, int day) {
    const QDateTime local(QDate(year, month, day), QTime(12, 0), Qt::LocalTime);
    return FileTime(local.toMSecsSinceEpoch() + 11644473600000LL) * 10000;
}

// Reads the cells from the top row down, so comparing the result checks the sort order along with
// the texts.
QStringList column(const DetailsRowModel &rows, int at) {
    QStringList texts;
    for (int row = 0; row < rows.rowCount(); ++row)
        texts << rows.CellText(row, at);
    return texts;
}

// The folder mark alone makes it a folder, whatever the name looks like; the tests use names such
// as folder.jpg to check this. Size and times stay 0.
std::unique_ptr<FactsItem> folder_item(const std::string &path) {
    auto item = std::make_unique<FactsItem>(path);
    item->SetFolder(true);
    return item;
}

// Binary mode keeps the size exact, and the temporary stream is closed on return, so the item can
// read the size at once.
void write_bytes(const std::string &path, std::size_t count) {
    std::ofstream(path, std::ios::binary) << std::string(count, 'x');
}

// Goes through Qt's selection model, as a click would, so the view passes the change on to its
// owner. The rows are added one at a time in the given order, which lets a test tell click order
// from row order.
void select_rows(CDetailsView &view, std::initializer_list<int> rows) {
    QItemSelectionModel *selection = view.GetListCtrl().selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(view.Rows().index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

class DetailsView : public ::testing::Test {
protected:
    // Declared before the view, which keeps a pointer to it, so the owner is destroyed last.
    FakeThumbnailView owner;
    CDetailsView view;
    // Set while the fixture is constructed, so it holds the hook as it was before SetUp replaces
    // it.
    std::function<bool(CImgViewerIterator *, const std::string &)> savedViewer =
        BrowserApplicationHooks().showImage;
    std::vector<std::string> viewed;

    void SetUp() override {
        // If this fails the test body is skipped, but TearDown still runs and puts the hook back.
        ASSERT_TRUE(InitSystemImageLists());
        // The file types belong to the application and outlast a single test, so the defaults are
        // loaded only when .jpg is still unknown.
        if (theBrowserApp().m_fileTypes.FindByFileName("a.jpg") == nullptr)
            theBrowserApp().m_fileTypes.LoadDefaultTypes();
        // The hook captures this fixture, which goldenly lives for one test only, so TearDown has
        // to remove it.
        BrowserApplicationHooks().showImage = [this](CImgViewerIterator *, const std::string &p) {
            viewed.push_back(p);
            return true;
        };
        view.SetOwnerView(&owner);
        view.OnInitialUpdate();
    }
    void TearDown() override {
        BrowserApplicationHooks().showImage = savedViewer;
        FreeSystemImageLists();
    }
};

} // namespace

TEST_F(DetailsView, TheSevenColumnsWithTheirTitlesWidthsAndKinds) {
    // Filled from an empty owner: the columns and the status text must be there even without a
    // row.
    view.FillList();
    QHeaderView *header = view.GetListCtrl().header();
    // Asserted before the loop, which indexes two arrays of seven entries.
    ASSERT_EQ(view.GetColumnCount(), 7);
    const QStringList titles{"Name", "Folder", "Size", "Type", "Created", "Accessed", "Modified"};
    const int widths[] = {150, 150, 60, 60, 110, 110, 110};
    for (int at = 0; at < 7; ++at) {
        EXPECT_EQ(view.Rows().headerData(at, Qt::Horizontal, Qt::DisplayRole).toString(),
                  titles[at]);
        EXPECT_EQ(header->sectionSize(at), widths[at]) << at;
    }
    EXPECT_EQ(owner.status, "0 objects");
}

TEST_F(DetailsView, CellsShowNamesFoldersTypesSizesAndTimes) {
    CBrowserApp &app = theBrowserApp();
    // The documents folder is application-wide state, so its path and name are saved here and put
    // back at the end.
    const std::string savedPath = app.m_myDocumentsPath, savedName = app.m_myDocumentsName;
    app.m_myDocumentsPath = "/home/user/Documents";
    app.m_myDocumentsName = "My Documents";
    owner.Add(std::make_unique<FactsItem>("/home/user/Documents/letters/a.txt", 5));
    auto link = std::make_unique<FactsItem>("/home/user/report.doc.lnk", 1024);
    // The pointer is taken before the owner receives the item, and stays good because the item
    // itself does not move.
    CVTImage *shortcut = link.get();
    owner.Add(std::move(link));
    owner.Add(folder_item("/home/user/Archive.ZIP"));
    owner.Add(folder_item("/home/user/Pictures"));
    owner.Add(std::make_unique<FactsItem>("/home/user/big.iso", 5ULL << 30, file_time(2040, 1, 1)));
    owner.Add(std::make_unique<FactsItem>("/home/user/old.txt", 1536, file_time(2030, 6, 1)));
    view.FillList();
    const DetailsRowModel &rows = view.Rows();
    ASSERT_EQ(rows.rowCount(), 6);
    EXPECT_EQ(owner.status, "6 objects");

    // The part of the path that matches the documents folder is replaced by that folder's name,
    // and the rest is kept.
    EXPECT_EQ(rows.CellText(0, 1), "My Documents/letters");
    EXPECT_EQ(rows.CellText(1, 0), "report.doc.lnk");
    // Set after the list was filled and read again without a refill: the cell takes its text from
    // the item each time. Once the target is known, the .lnk ending is dropped.
    shortcut->SetLinkTarget("/home/user/report.doc");
    EXPECT_EQ(rows.CellText(1, 0), "report.doc");
    // The type comes from the extension in lower case, even for a folder. A folder without an
    // extension shows an empty type.
    EXPECT_EQ(rows.CellText(2, 3), "zip");
    EXPECT_EQ(rows.CellText(3, 3), "");
    EXPECT_EQ(rows.CellText(0, 3), "txt");
    // Exactly 1024 bytes still shows as bytes, while 1536 becomes 1536 / 1024 = 1.50 KB. The 5ULL
    // matters too, because 5 << 30 does not fit in a 32-bit int.
    EXPECT_EQ(column(rows, 2), (QStringList{"5 B", "1024 B", "0 B", "0 B", "5.00 GB", "1.50 KB"}));
    for (int at = 4; at <= 6; ++at)
        EXPECT_EQ(rows.CellText(0, at), "") << "a zero time shows nothing";
    EXPECT_TRUE(rows.CellText(4, 6).contains("2040")) << rows.CellText(4, 6).toStdString();

    // Modified ascending: the zero times first, then 2030, then 2040.
    view.SortItems(6, true, SORT_DATE);
    // Four items have no time and fill rows 0 to 3, so the two dated ones must be in rows 4 and 5.
    EXPECT_EQ(rows.CellText(4, 0), "old.txt");
    EXPECT_EQ(rows.CellText(5, 0), "big.iso");

    // "Sort By" File Size, with the command's direction.
    view.SetSortOrder(CDetailsView::ID_SORT_SIZE, false);
    EXPECT_EQ(view.m_nSortColumn, 2);
    // Only the three largest are compared: 5 GB, 1536 and 1024 bytes. The two folders tie at 0,
    // and their order is not part of the check.
    EXPECT_EQ(column(rows, 0).mid(0, 3), (QStringList{"big.iso", "old.txt", "report.doc"}));
    view.SetSortOrder(CDetailsView::ID_SORT_SIZE, true);
    EXPECT_EQ(column(rows, 0).back(), "big.iso");
    // A refill keeps the order.
    view.FillList();
    EXPECT_EQ(column(rows, 0).back(), "big.iso");
    app.m_myDocumentsPath = savedPath;
    app.m_myDocumentsName = savedName;
}

TEST_F(DetailsView, TheSelectionIsTheOwnersAndTheStatusTellsOfIt) {
    testing_support::TempFolder files("details-status");
    write_bytes(files.file("photo.jpg"), 12345);
    // A plain TestItem instead of a FactsItem, so the size in the status text is that of the 12345
    // bytes on disk.
    owner.Add(std::make_unique<TestItem>(files.file("photo.jpg")));
    owner.Add(folder_item(files.file("sub")));
    owner.Add(std::make_unique<FactsItem>(files.file("c.png"), 10));
    owner.Add(std::make_unique<FactsItem>(files.file("d.png"), 20));
    view.FillList();
    // Rows 0 to 3 now show the positions 1, 0, 3, 2. The numbers expected below follow from this.
    view.SortItems(0, false, SORT_TEXT_NOCASE); // sub, photo.jpg, d.png, c.png

    select_rows(view, {1});
    EXPECT_EQ(owner.selection.Indices(), std::vector<int>{0});
    EXPECT_EQ(owner.status, "Type: JPEG, Size: 12,345 bytes");
    select_rows(view, {0});
    // Only the beginning is compared, because the size reported for a folder depends on the file
    // system.
    EXPECT_EQ(owner.status.rfind("Type: Folder, Size: ", 0), 0u) << owner.status;
    // Clicked as rows 3, 0, 2. In row order these are 0, 2, 3, which show the positions 1, 3, 2.
    select_rows(view, {3, 0, 2});
    // Row order, not the order of the clicks.
    EXPECT_EQ(owner.selection.Indices(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(owner.status, "3 objects selected");
    view.GetListCtrl().selectionModel()->clearSelection();
    EXPECT_TRUE(owner.selection.IsEmpty());
    EXPECT_EQ(owner.status, "4 objects");

    // The owner's selection changed elsewhere: the rows follow, the list is not rewritten.
    owner.selection.SelectAll(4);
    owner.selection.Invert(4);
    owner.selection.Select(2, SELECT_ADD);
    owner.selection.Select(0, SELECT_ADD);
    view.RestoreSelection();
    QModelIndexList selected = view.GetListCtrl().selectionModel()->selectedRows();
    std::vector<int> rows;
    for (const QModelIndex &index : selected)
        rows.push_back(view.Rows().ItemOf(index.row()));
    // Qt promises no order for selectedRows, so the positions are sorted before they are compared.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{0, 2}));
    // The order 2, 0 must survive. Had restoring the rows written back to the owner, it would have
    // become 0, 2, the order in which the rows show them.
    EXPECT_EQ(owner.selection.Indices(), (std::vector<int>{2, 0}));
}

TEST_F(DetailsView, TheViewerStepsOverViewableRowsAndWraps) {
    owner.Add(std::make_unique<FactsItem>("/p/a.jpg"));
    // Named like a picture but marked as a folder, so a check of the extension alone would wrongly
    // view it.
    owner.Add(folder_item("/p/folder.jpg"));
    owner.Add(std::make_unique<FactsItem>("/p/b.txt"));
    owner.Add(std::make_unique<FactsItem>("/p/c.png"));
    view.FillList();
    // Row 3 is the last, so the step forward has to wrap to row 0. The next one passes rows 1 and
    // 2 and comes back to row 3.
    select_rows(view, {3});
    ASSERT_TRUE(view.ShowAdjacentImage(true));
    EXPECT_EQ(viewed, std::vector<std::string>{"/p/a.jpg"});
    EXPECT_EQ(owner.selection.Indices(), std::vector<int>{0});
    ASSERT_TRUE(view.ShowAdjacentImage(true));
    EXPECT_EQ(viewed.back(), "/p/c.png") << "the folder and the text file are skipped";
    ASSERT_TRUE(view.ShowAdjacentImage(false));
    EXPECT_EQ(viewed.back(), "/p/a.jpg");
    EXPECT_FALSE(view.ShowInViewer(2));
    EXPECT_FALSE(view.ShowInViewer(1));

    // One viewable row: nothing changes.
    owner.controller.RemoveAt(3);
    view.FillList();
    select_rows(view, {0});
    viewed.clear();
    EXPECT_FALSE(view.ShowAdjacentImage(true));
    EXPECT_TRUE(viewed.empty());
    EXPECT_EQ(owner.selection.Indices(), std::vector<int>{0});
}

TEST_F(DetailsView, DoubleClickOpensFoldersViewsImagesAndHandsTheRestOn) {
    std::vector<std::string> handed;
    // This hook is not covered by the fixture's SetUp and TearDown, so the test saves and restores
    // it itself.
    const auto savedOpener = BrowserApplicationHooks().openDocument;
    BrowserApplicationHooks().openDocument = [&](const std::string &path) {
        handed.push_back(path);
        return true;
    };
    owner.Add(folder_item("/p/sub"));
    owner.Add(std::make_unique<FactsItem>("/p/a.jpg"));
    owner.Add(std::make_unique<FactsItem>("/p/notes.doc"));
    view.FillList();
    view.resize(500, 200);
    view.show();
    // The row rectangles used for the clicks come from the laid-out window, so it has to be on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QWidget *rows = view.GetListCtrl().viewport();
    // Opening the folder in row 0 is only recorded by the fake owner, so the list stays as it is
    // and rows 1 and 2 can still be clicked.
    for (int row = 0; row < 3; ++row) {
        const QPoint point = view.GetListCtrl().visualRect(view.Rows().index(row, 0)).center();
        // A user's double click also begins with a plain click, which selects the row.
        QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(rows, Qt::LeftButton, Qt::NoModifier, point);
    }
    // Each of the three lists must hold exactly one path, which shows that no item was handled in
    // two ways.
    EXPECT_EQ(owner.opened, std::vector<std::string>{"/p/sub"});
    EXPECT_EQ(viewed, std::vector<std::string>{"/p/a.jpg"});
    EXPECT_EQ(handed, std::vector<std::string>{"/p/notes.doc"});
    BrowserApplicationHooks().openDocument = savedOpener;
}

namespace {

// A details view whose modal drag is played by the test.
class ScriptedDetailsView : public CDetailsView {
public:
    // Plays the drop target and returns the effect. It must be set before a drag can run, because
    // calling an empty std::function throws.
    std::function<std::uint32_t(QDrag &)> target;
    int runs = 0;
    std::uint32_t RunDrag(DragControllerOLE &, QDrag &drag, std::uint32_t allowed) override {
        ++runs;
        // Kept so that the test can check which effects the view offered to the target.
        allowed_ = allowed;
        const std::uint32_t answer = target(drag);
        // deleteLater frees the drag only once control is back in the event loop, so the caller
        // can still use it after this returns.
        drag.deleteLater();
        return answer;
    }
    std::uint32_t allowed_ = 0;
};

// The trash's node in the folder tree, which refuses to be dragged.
class TrashNode : public CRecycleTreeCtlItem {
public:
    TrashNode() : CRecycleTreeCtlItem(nullptr, "Trash", nullptr, 0) {}
};

} // namespace

TEST_F(DetailsView, DragsCarryTheCatalogAndAMoveReloadsLater) {
    ScriptedDetailsView drag_view;
    drag_view.SetOwnerView(&owner);
    testing_support::TempFolder files("details-drag");
    write_bytes(files.file("a.jpg"), 10);
    auto icon = std::make_unique<CSystemImage>(
        std::make_unique<CBrowserFileName>(files.file("a.jpg"), false), 1, 0);
    owner.Add(std::move(icon));
    owner.Add(std::make_unique<TestItem>(files.file("gone.jpg")));
    // This item has no file on disk and is marked as cut as well. Selected alone it leaves nothing
    // to drag.
    owner.items[1]->SetCutMarked();
    drag_view.FillList();

    // Only a gone item: no drag, no state.
    owner.selection.Select(1, SELECT_REPLACE);
    EXPECT_FALSE(drag_view.CanDragSelection());
    EXPECT_FALSE(drag_view.StartDrag());
    EXPECT_EQ(drag_view.runs, 0);
    EXPECT_FALSE(owner.dragSource);
    EXPECT_EQ(owner.dragItem, nullptr);

    QByteArray catalog;
    bool pictured = false;
    // The data is copied out while the drag runs, since the QDrag is not kept afterwards. The
    // owner must count as the drag's source during that time, and no longer once it has ended.
    drag_view.target = [&](QDrag &drag) {
        catalog = drag.mimeData()->data(CBrowserApp::GetClipboardFormat());
        pictured = !drag.pixmap().isNull();
        EXPECT_TRUE(owner.dragSource);
        return std::uint32_t(DROPEFFECT_COPY);
    };
    owner.selection.Select(0, SELECT_REPLACE);
    EXPECT_FALSE(drag_view.StartDrag()) << "a drag answers false whatever it did";
    EXPECT_EQ(drag_view.runs, 1);
    EXPECT_EQ(drag_view.allowed_, DROPEFFECT_MOVE | DROPEFFECT_COPY | DROPEFFECT_LINK | 0x100u);
    // One file was dragged, so the catalog is exactly its path, with nothing after it.
    EXPECT_EQ(catalog.toStdString(), files.file("a.jpg"));
    EXPECT_TRUE(pictured) << "the icon item's picture goes with the drag";
    EXPECT_EQ(owner.reloadTimers, 0) << "a copy does not reload";
    EXPECT_EQ(owner.dragItem, nullptr);

    drag_view.target = [](QDrag &) { return std::uint32_t(DROPEFFECT_MOVE); };
    EXPECT_FALSE(drag_view.StartDrag());
    EXPECT_EQ(drag_view.runs, 2);
    // The copy before left this at 0, so the one reload belongs to the move, after which the
    // source folder may have lost files.
    EXPECT_EQ(owner.reloadTimers, 1);
    EXPECT_FALSE(owner.dragSource);
}

TEST_F(DetailsView, TheTrashFolderIsNotDragged) {
    ScriptedDetailsView drag_view;
    drag_view.SetOwnerView(&owner);
    drag_view.target = [](QDrag &) { return std::uint32_t(DROPEFFECT_COPY); };
    TrashNode trash;
    // Plays the current folder in the tree: it finds a node for "Trash" and none for other names,
    // which gives the two ways a drag can be turned down.
    struct Parent : CRecycleTreeCtlItem {
        CTreeCtlData *child;
        explicit Parent(CTreeCtlData *c)
            : CRecycleTreeCtlItem(nullptr, "Desktop", nullptr, 0), child(c) {}
        CTreeCtlData *FindChildByName(const QString &name) override {
            return name == "Trash" ? child : nullptr;
        }
    } desktop(&trash);
    // Both nodes are locals of this test and the owner only borrows the pointer.
    owner.currentFolder = &desktop;
    owner.Add(folder_item("/desktop/Trash"));
    owner.Add(folder_item("/desktop/Unknown"));
    drag_view.FillList();
    for (int position : {0, 1}) {
        owner.selection.Select(position, SELECT_REPLACE);
        try {
            // DoDragItems throws and tells the reason: the node for position 0 is found but
            // refuses, and position 1 has no node. StartDrag turns both into a plain false.
            drag_view.DoDragItems();
            ADD_FAILURE() << "dragged " << position;
        } catch (const mero::MeroException &e) {
            EXPECT_STREQ(e.what(), position == 0 ? "cannot drag this item" : "no item");
        }
        EXPECT_FALSE(drag_view.StartDrag());
        EXPECT_EQ(owner.dragItem, nullptr);
    }
    // Both refusals came before the drag itself was started.
    EXPECT_EQ(drag_view.runs, 0);
}

TEST_F(DetailsView, ARefusedDropReloadsOnlyWhenTheSourcePerformedSomething) {
    // A folder that does not exist makes the drops fail, so only the decision to reload is left to
    // check.
    owner.folderPath = "/nowhere";
    view.FillList();
    QMimeData nothing;
    EXPECT_FALSE(view.OnDrop(&nothing, DROPEFFECT_COPY));
    EXPECT_TRUE(owner.refreshes.empty());
    QMimeData performed;
    // The data itself says that the source has already carried out a move. The folder may have
    // changed although this drop was refused, so the view is refreshed.
    WriteEffectData(performed, FORMAT_PERFORMED_EFFECT, DROPEFFECT_MOVE);
    EXPECT_FALSE(view.OnDrop(&performed, DROPEFFECT_COPY));
    EXPECT_EQ(owner.refreshes, std::vector<int>{0x11});
    // A move always reloads.
    EXPECT_FALSE(view.OnDrop(&nothing, DROPEFFECT_MOVE));
    EXPECT_EQ(owner.refreshes.size(), 2u);
}

TEST(ViewRefreshTimers, TheReloadAndTheRefreshFireOnceWithTheirFlags) {
    std::vector<int> fired;
    ViewRefreshTimers timers([&](int flags) { fired.push_back(flags); });
    // Both timers are started together but have different delays: after 700 ms only the reload has
    // fired.
    timers.StartReload();
    timers.StartRefresh();
    EXPECT_TRUE(timers.IsReloadPending());
    QTest::qWait(700);
    EXPECT_EQ(fired, std::vector<int>{0x11});
    EXPECT_TRUE(timers.IsRefreshPending());
    // This long a wait would let the half-second reload fire again if it repeated. Its flags must
    // still appear only once, followed by those of the refresh.
    QTest::qWait(1500);
    EXPECT_EQ(fired, (std::vector<int>{0x11, 0x1005}));
    EXPECT_FALSE(timers.IsReloadPending());
    EXPECT_FALSE(timers.IsRefreshPending());
}

TEST_F(DetailsView, AsTheUserSeesItHeadersSizesSortArrowsShadingAndSelection) {
    testing_support::TempFolder files("details-user");
    // The sizes are chosen so that the order by size, b (1023), a (2048), c (1572864), differs
    // from the order by name.
    write_bytes(files.file("a.jpg"), 2048);
    write_bytes(files.file("b.jpg"), 1023);
    write_bytes(files.file("c.png"), 1536 * 1024);
    std::filesystem::create_directory(files.file("sub"));
    auto sub = std::make_unique<TestItem>(files.file("sub"));
    sub->SetFolder(true);
    owner.Add(std::move(sub));
    for (const char *name : {"a.jpg", "b.jpg", "c.png"})
        owner.Add(std::make_unique<TestItem>(files.file(name)));
    view.FillList();
    view.resize(760, 220);
    // No row is drawn hovered wherever the X server's own pointer happens to be: the picture is
    // of the shading and the selection.
    view.GetListCtrl().viewport()->setAttribute(Qt::WA_Hover, false);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const DetailsRowModel &rows = view.Rows();
    EXPECT_EQ(rows.CellText(0, 0), "sub");
    EXPECT_EQ(rows.CellText(1, 2), "2.00 KB");

    QHeaderView *header = view.GetListCtrl().header();
    const auto click = [&](int section) {
        // Ten pixels in from the left edge keeps the click on the title and off the border, where
        // it would resize the column.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
    };
    const auto files_in_order = [&] {
        QStringList names = column(rows, 0);
        names.removeAll("sub");
        return names;
    };
    // The first click on a column sorts it ascending, the second turns the order round.
    click(2);
    EXPECT_EQ(files_in_order(), (QStringList{"b.jpg", "a.jpg", "c.png"}));
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    click(2);
    EXPECT_EQ(files_in_order(), (QStringList{"c.png", "a.jpg", "b.jpg"}));
    // Clicked, so that the selected row is also the current one (a folder's own size, and so
    // its place in the order, depends on the file system).
    QWidget *rows_area = view.GetListCtrl().viewport();
    QTest::mouseClick(rows_area, Qt::LeftButton, Qt::NoModifier,
                      view.GetListCtrl().visualRect(rows.index(1, 1)).center());
    QTest::qWait(20);
    const QImage picture = testing_support::GrabKept(view, "details_user");
    const QTreeView &list = view.GetListCtrl();
    const QPoint origin = list.viewport()->mapTo(&view, QPoint(0, 0));
    // Row rectangles are relative to the list's viewport, while the picture is of the whole view.
    // The viewport's origin is added to allow for the header and frame. The 140 lies near the
    // right end of the 150-pixel Folder column.
    const auto pixel_at = [&](int row, int x) {
        const QRect rect = list.visualRect(rows.index(row, 1));
        return QColor(picture.pixel(origin.x() + rect.left() + x, origin.y() + rect.center().y()));
    };
    const ColorRef window = GetSysColor(COLOR_WINDOW);
    // Rows 0 and 2 are shaded to 97 percent of the window colour, with the fraction cut off: a
    // channel of 255 gives 247. Row 3 keeps the plain colour.
    EXPECT_EQ(pixel_at(0, 140), QColor(int(GetRValue(window) * 0.97), int(GetGValue(window) * 0.97),
                                       int(GetBValue(window) * 0.97)));
    EXPECT_EQ(pixel_at(3, 140),
              QColor(int(GetRValue(window)), int(GetGValue(window)), int(GetBValue(window))));
    EXPECT_EQ(pixel_at(2, 140), pixel_at(0, 140)) << "every other row shaded";
    // Compared with a shaded and with a plain row, because the selected row must look like
    // neither.
    EXPECT_NE(pixel_at(1, 140), pixel_at(0, 140)) << "the selected row is drawn selected";
    EXPECT_NE(pixel_at(1, 140), pixel_at(3, 140));
}

namespace {

// A details view whose menu choice is the test's.
class ChoosingDetailsView : public CDetailsView {
public:
    QString choice;
    QStringList offered;
    // Stays -1 while no menu has been opened, which tells that case from a recorded 0.
    int inContextMenu = -1;
    // Takes the place of the modal popup. It notes the texts on offer and returns the number
    // stored in the chosen action, or 0 when no text matches. Texts must match in full, including
    // the & and the tab with the shortcut, and the entries of submenus are not looked at.
    int TrackPopupMenu(QMenu &menu, QPoint) override {
        inContextMenu = m_bInContextMenu;
        int chosen = 0;
        for (QAction *action : menu.actions()) {
            if (action->isSeparator()) continue;
            offered << action->text();
            if (action->text() == choice) chosen = action->data().toInt();
        }
        return chosen;
    }
};

} // namespace

TEST_F(DetailsView, TheShellMenuRunsItsCommandAndRefreshesLater) {
    testing_support::TempFolder files("details-menu");
    write_bytes(files.file("a.jpg"), 3);
    auto folder = std::make_shared<FakeShellFolder>();
    // The attributes allow copying and moving, so the shell's menu has a Copy entry to choose.
    folder->items.push_back({"a.jpg", SFGAO_CANCOPY | SFGAO_CANMOVE,
                             QString::fromStdString(files.file("a.jpg")), nullptr});
    auto item = std::make_unique<TestItem>(files.file("a.jpg"));
    item->SetParentFolder(folder);
    owner.Add(std::move(item));
    ChoosingDetailsView menu_view;
    menu_view.SetOwnerView(&owner);
    menu_view.FillList();

    // Nothing selected: no menu.
    menu_view.ShowShellContextMenu(QPoint(10, 10));
    EXPECT_TRUE(menu_view.offered.isEmpty());

    // The fake owner does not work the ids out from its selection, so the test hands them over
    // itself.
    owner.selectedIds = {folder->IdOf("a.jpg")};
    menu_view.choice = "Copy";
    menu_view.ShowShellContextMenu(QPoint(10, 10));
    EXPECT_TRUE(menu_view.offered.contains("Copy")) << menu_view.offered.join(',').toStdString();
    // The flag is read from inside the menu call, where it must be set, and again afterwards,
    // where it must be cleared or no further menu could open.
    EXPECT_EQ(menu_view.inContextMenu, 1) << "a second menu would be refused";
    EXPECT_EQ(menu_view.m_bInContextMenu, 0);
    EXPECT_EQ(owner.refreshTimers, 1);
    // Reading the clipboard shows that the command really ran, and that it was not merely offered
    // and chosen.
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->urls().size(), 1);
    EXPECT_EQ(copied->urls().front().toLocalFile().toStdString(), files.file("a.jpg"));

    // A menu left without a choice runs nothing.
    menu_view.choice.clear();
    menu_view.ShowShellContextMenu(QPoint(10, 10));
    // The count still stands at 1 from the Copy above, so leaving the menu did not start another
    // refresh.
    EXPECT_EQ(owner.refreshTimers, 1);
}

TEST_F(DetailsView, ARightClickBesideTheRowsWithNothingSelectedOffersTheBrowsersMenu) {
    owner.Add(std::make_unique<FactsItem>("/p/a.jpg"));
    ChoosingDetailsView menu_view;
    menu_view.SetOwnerView(&owner);
    menu_view.FillList();
    menu_view.resize(500, 200);
    menu_view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu_view));
    menu_view.choice = "Invert &Selection";
    QWidget *rows = menu_view.GetListCtrl().viewport();
    // Five pixels above the lower edge, well below the single row, so the click lands on no item.
    const QPoint below(20, rows->height() - 5);
    QContextMenuEvent beside(QContextMenuEvent::Mouse, below, rows->mapToGlobal(below));
    // The event goes to the view itself and is handled before sendEvent returns, so the results
    // can be checked at once.
    QApplication::sendEvent(&menu_view, &beside);
    EXPECT_EQ(
        menu_view.offered,
        (QStringList{"Add To &Favorites...", "Ne&w Folder", "&Paste\tCtrl+V", "Select &All\tCtrl+A",
                     "Select &None", "Invert &Selection", "&View", "&Options...", "&Refresh\tF5"}));
    // The browser's menu does not carry out the command here; the chosen number is passed to the
    // owner for the frame.
    EXPECT_EQ(owner.commands, std::vector<int>{42328});

    // With a selection the shell's menu comes instead.
    menu_view.offered.clear();
    // The fake's selection is set but its list of ids stays empty. The checks therefore look only
    // for what must not happen: no browser menu and no second command.
    owner.selection.Select(0, SELECT_REPLACE);
    QApplication::sendEvent(&menu_view, &beside);
    EXPECT_FALSE(menu_view.offered.contains("Ne&w Folder"));
    EXPECT_EQ(owner.commands.size(), 1u);
}
