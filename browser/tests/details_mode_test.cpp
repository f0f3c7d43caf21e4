// The thumbnail view with its details view (the switch between the two in one place, the
// selection both share, the delayed reload after a drag moved files away) and the view's own
// operations: inverting the selection, the image viewer's stepping with the properties window,
// and the hand cursor.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/items/browser_names.h"
#include "browser/items/system_image.h"
#include "browser/items/vt_image.h"
#include "browser/tags/thumbnail_properties_dlg.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/tree/system_icons.h"
#include "browser/views/details_rows.h"
#include "browser/views/details_view.h"
#include "browser/views/edit_name.h"

#include "platform/base/registry.h"
#include "platform/gui/message_box.h"
#include "platform/shell/file_operation.h"
#include "testing/kept_picture.h"
#include "testing/scoped_home.h"
#include "testing/temp_folder.h"
#include "view_fixture.h"

#include <QItemSelectionModel>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Adds nothing to BrowserViewTest; it only gives these tests a suite name of their own.
class DetailsMode : public BrowserViewTest {};

} // namespace

// The selection crosses the switch in both directions: first made on the thumbnails and looked up
// in the details rows, then made in the details list and read from the shared selection.
TEST_F(DetailsMode, TheDetailsViewTakesTheViewsPlaceAndSharesItsSelection) {
    ShowInitialFolder();
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the folder is read.
    for (const char *name : {"one.jpg", "two.jpg", "notes.txt"})
        std::ofstream(files.file(name)) << "x";
    CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
    view.resize(600, 240);
    view.show();
    // The window must really be on screen first, because a child widget counts as visible only
    // while its parents are shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.LoadFolder(files.path().string());
    ASSERT_EQ(view.GetItems().GetCount(), 3);
    // The details view is made at the first switch. Until then the pointer is null, and callers
    // have to allow for that.
    EXPECT_EQ(view.GetDetailsView(), nullptr);
    // Selected before the details view exists, so the new view has to take the selection over by
    // itself when it is made.
    view.GetSelection().Select(2, SELECT_REPLACE);

    view.SetDetailsMode(true);
    CDetailsView *details = view.GetDetailsView();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->isVisible());
    EXPECT_EQ(details->geometry(), view.rect());
    EXPECT_EQ(details->Rows().rowCount(), 3);
    EXPECT_EQ(view.GetStatusText(), "3 objects");
    const QModelIndexList selected = details->GetListCtrl().selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    // A row number is not a list position, since the rows have their own sort order. ItemOf
    // translates before the comparison with position 2.
    EXPECT_EQ(details->Rows().ItemOf(selected.front().row()), 2);
    // Lets the pending paint events run, so that the grabbed picture shows the finished view.
    QTest::qWait(20);
    const QImage shot = testing_support::GrabKept(view, "details_mode");

    // The Rows flag widens the one index to its whole row. The expected value is ItemOf(0) and not
    // 0, because the first row may show any list position.
    details->GetListCtrl().selectionModel()->select(details->Rows().index(0, 0),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    EXPECT_EQ(view.GetSelection().Indices(), std::vector<int>{details->Rows().ItemOf(0)});

    // A move drag's reload: half a second later the folder is read again.
    std::ofstream(files.file("three.jpg")) << "x";
    // The fourth file was written after the folder had been loaded, so a count of 4 can come only
    // from reading it again. The wait of 700 ms leaves 200 ms over the half second.
    view.StartReloadTimer();
    EXPECT_TRUE(view.GetRefreshTimers().IsReloadPending());
    QTest::qWait(700);
    EXPECT_EQ(view.GetItems().GetCount(), 4);
    EXPECT_EQ(details->Rows().rowCount(), 4);

    view.SetDetailsMode(false);
    EXPECT_FALSE(details->isVisible());
    view.SetDetailsMode(true);
    // Comparing the pointers shows that leaving the mode hides the details view and does not
    // destroy it, so a pointer to it stays good across switches.
    EXPECT_EQ(view.GetDetailsView(), details) << "made once";
}

namespace {

// Looks the position up by name so that the tests need not assume how the folder is ordered.
// ASSERT cannot be used in a function that returns a value, so a name that is not found is
// recorded as a failure and the caller carries on with the returned position.
int position_of(CBrowserAppView &view, const std::string &name) {
    int position = -1;
    EXPECT_TRUE(view.GetItems().FindByName(name, position)) << name;
    return position;
}

// The dialog must already have been made, as its pointer is null before the first successful
// ShowProperties. The result is plain text, so tests can search it for a file name.
QString dialog_text(CBrowserAppView &view) {
    return view.GetPropertiesDialog()->GetRichEditCtrl()->toPlainText();
}

} // namespace

TEST_F(DetailsMode, InvertingTheSelectionTakesTheOthersInOrder) {
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        std::ofstream(files.file(name)) << "x";
    CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
    view.LoadFolder(files.path().string());
    ASSERT_EQ(view.GetItems().GetCount(), 4);
    // Inverting an empty selection takes all four items, and inverting again leaves none.
    view.InvertSelection();
    EXPECT_EQ(view.GetSelection().Indices(), (std::vector<int>{0, 1, 2, 3}));
    view.InvertSelection();
    EXPECT_TRUE(view.GetSelection().IsEmpty());
    // Selected as 3 and then 1, out of list order. The inverse must still come out ascending, as 0
    // and 2.
    view.GetSelection().Select(3, SELECT_REPLACE);
    view.GetSelection().Select(1, SELECT_ADD);
    view.InvertSelection();
    EXPECT_EQ(view.GetSelection().Indices(), (std::vector<int>{0, 2}));
    // No folder-tree item is shown: every kind test answers no.
    EXPECT_FALSE(view.IsRecycleBinFolder() || view.IsFileSystemFolder() || view.IsDesktopFolder() ||
                 view.IsDriveFolder() || view.IsLocalFolder() || view.IsSpecialFolder() ||
                 view.IsCDRomFolder());
}

TEST_F(DetailsMode, TheViewerStepsThroughPicturesAndThePropertiesWindowFollowsWhenPinned) {
    std::vector<std::string> viewed;
    // The viewer hook belongs to the whole application and the lambda refers to a local vector, so
    // the old hook is put back at the end of the test.
    const auto savedViewer = BrowserApplicationHooks().showImage;
    BrowserApplicationHooks().showImage = [&](CImgViewerIterator *, const std::string &path) {
        viewed.push_back(path);
        return true;
    };
    // Two pictures and two other files, so that stepping has something to skip.
    for (const char *name : {"a.jpg", "manual.pdf", "b.png", "notes.txt"})
        std::ofstream(files.file(name)) << "x";
    CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
    view.resize(400, 300);
    view.LoadFolder(files.path().string());
    // Both positions are looked up because the pictures' places in the list are not assumed.
    const int a = position_of(view, "a.jpg"), b = position_of(view, "b.png");
    EXPECT_FALSE(view.ShowItemInViewer(position_of(view, "manual.pdf"))) << "never a PDF";
    EXPECT_FALSE(view.ShowItemInViewer(position_of(view, "notes.txt")));
    // A position past the end is answered with false, like an item that cannot be viewed, and the
    // hook is not called.
    EXPECT_FALSE(view.ShowItemInViewer(99));
    EXPECT_TRUE(viewed.empty());

    view.GetSelection().Select(a, SELECT_REPLACE);
    // The true opens the window although the point lies on no badge; with false the point decides.
    ASSERT_TRUE(view.ShowProperties(QPoint(-1, -1), true));
    ASSERT_NE(view.GetPropertiesDialog(), nullptr);
    EXPECT_TRUE(view.GetPropertiesDialog()->isVisible());
    EXPECT_TRUE(dialog_text(view).contains("a.jpg")) << dialog_text(view).toStdString();
    // Pinning comes before the stepping, because a step hides an unpinned window, as the end of
    // this test shows.
    view.GetPropertiesDialog()->SetPinned(true);

    // Forward from a.jpg reaches b.png, then wraps to a.jpg: the rest is skipped.
    ASSERT_TRUE(view.ShowAdjacentImage(true));
    ASSERT_TRUE(view.ShowAdjacentImage(true));
    ASSERT_EQ(viewed.size(), 2u);
    EXPECT_EQ(viewed[0], files.file(a < b ? "b.png" : "a.jpg"));
    EXPECT_EQ(viewed[1], files.file(a < b ? "a.jpg" : "b.png"));
    // With two pictures, two steps forward end where they began. The selection moves with the
    // viewer, so it is back on a.jpg.
    EXPECT_EQ(view.GetSelection().Indices(), std::vector<int>{a});
    EXPECT_TRUE(dialog_text(view).contains("a.jpg")) << "the pinned window follows";
    // One step back from a.jpg has only b.png to reach, whichever of the two comes first in the
    // list.
    ASSERT_TRUE(view.ShowAdjacentImage(false));
    EXPECT_EQ(view.GetSelection().Indices(), std::vector<int>{b});
    EXPECT_TRUE(dialog_text(view).contains("b.png"));

    // Hiding keeps the dialog object, so the pointer stays valid and restoring shows the same
    // window again.
    view.HidePropertiesDialog();
    EXPECT_FALSE(view.GetPropertiesDialog()->isVisible());
    view.RestorePropertiesDialog();
    EXPECT_TRUE(view.GetPropertiesDialog()->isVisible());

    view.GetPropertiesDialog()->SetPinned(false);
    ASSERT_TRUE(view.ShowAdjacentImage(true));
    EXPECT_FALSE(view.GetPropertiesDialog()->isVisible()) << "an unpinned window hides";
    BrowserApplicationHooks().showImage = savedViewer;
}

TEST_F(DetailsMode, TheHandShowsOnlyOverTheHotRectangle) {
    CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
    // No hot rectangle has been set yet, and an empty one contains no point, so the arrow stays.
    view.SetViewCursor(QPoint(5, 5));
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    // The rectangle covers 0 to 9 in both directions: (5, 5) lies inside it and (20, 5) lies to
    // its right.
    view.m_rcHot = QRect(0, 0, 10, 10);
    view.SetViewCursor(QPoint(5, 5));
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
    view.SetViewCursor(QPoint(20, 5));
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    // A rectangle without width holds no point, not even (0, 5) on its left edge. A check of the
    // edges alone could miss this.
    view.m_rcHot = QRect(0, 0, 0, 10);
    view.SetViewCursor(QPoint(0, 5));
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(DetailsMode, ThePropertiesWindowOpensOnTheBadgeAndFollowsOnlyWhenPinned) {
    for (const char *name : {"a.jpg", "b.jpg"})
        std::ofstream(files.file(name)) << "x";
    CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
    view.LoadFolder(files.path().string());
    const int a = position_of(view, "a.jpg"), b = position_of(view, "b.jpg");
    const QString folder_name = QString::fromStdString(files.path().filename().string());
    // The badge covers 10 to 25 in both directions, so (12, 12) hits it and (50, 50) misses.
    view.m_rcPropertiesBadge = QRect(10, 10, 16, 16);

    // Nothing selected and no window: none is made.
    EXPECT_FALSE(view.ShowProperties(QPoint(50, 50), false));
    EXPECT_EQ(view.GetPropertiesDialog(), nullptr);

    view.GetSelection().Select(a, SELECT_REPLACE);
    EXPECT_FALSE(view.ShowProperties(QPoint(50, 50), false)) << "off the badge";
    EXPECT_EQ(view.GetPropertiesDialog(), nullptr);
    EXPECT_TRUE(view.m_rcPropertiesBadge.isEmpty()) << "the badge is erased";
    // The miss above emptied the rectangle, so it has to be set again before the badge can be hit.
    // The same is done before the later hit.
    view.m_rcPropertiesBadge = QRect(10, 10, 16, 16);
    EXPECT_TRUE(view.ShowProperties(QPoint(12, 12), false));
    ASSERT_NE(view.GetPropertiesDialog(), nullptr);
    EXPECT_TRUE(view.GetPropertiesDialog()->isVisible());
    EXPECT_FALSE(view.GetPropertiesDialog()->IsPinned());
    EXPECT_TRUE(dialog_text(view).contains("a.jpg"));

    // Visible and unpinned: another item leaves it as it is.
    view.GetSelection().Select(b, SELECT_REPLACE);
    // The window was opened for a.jpg. Without the pin its text stays on that item although the
    // selection has moved to b.jpg.
    view.ShowProperties(QPoint(50, 50), false);
    EXPECT_TRUE(dialog_text(view).contains("a.jpg"));
    view.m_rcPropertiesBadge = QRect(10, 10, 16, 16);
    view.ShowProperties(QPoint(12, 12), false);
    EXPECT_TRUE(dialog_text(view).contains("a.jpg")) << "not even on the badge";

    // Pinned: another single item shows that item, two or none the folder.
    view.GetPropertiesDialog()->SetPinned(true);
    view.ShowProperties(QPoint(50, 50), false);
    EXPECT_TRUE(dialog_text(view).contains("b.jpg"));
    // SELECT_ADD keeps b.jpg, so two items are now selected and the window has no single one to
    // describe.
    view.GetSelection().Select(a, SELECT_ADD);
    view.ShowProperties(QPoint(50, 50), false);
    EXPECT_TRUE(dialog_text(view).contains(folder_name)) << dialog_text(view).toStdString();
    // Looking for the folder's name is not enough by itself; the item's name must also be gone to
    // show that the text was replaced.
    EXPECT_FALSE(dialog_text(view).contains("b.jpg"));

    // Pinned and hidden: a single item off the badge fills it with the folder; it stays hidden.
    view.GetSelection().Select(b, SELECT_REPLACE);
    view.ShowProperties(QPoint(50, 50), false);
    EXPECT_TRUE(dialog_text(view).contains("b.jpg"));
    // Hidden directly through Qt while the pin is still set, which sets up the one case where the
    // text changes without the window showing.
    view.GetPropertiesDialog()->hide();
    view.ShowProperties(QPoint(50, 50), false);
    EXPECT_TRUE(dialog_text(view).contains(folder_name));
    EXPECT_FALSE(view.GetPropertiesDialog()->isVisible());
}

TEST_F(DetailsMode, DeletingSendsTheSelectionToTheTrashOrAwayForGood) {
    // The trash is the home's only while the home lies on the files' file system.
    testing_support::TempFolder data("details-data");
    // Declared after the folder it points to, so the old home is back before that folder is
    // removed.
    const testing_support::ScopedHome home(data.path().string());
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        std::ofstream(files.file(name)) << "x";
    ShowInitialFolder();
    CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
    view.LoadFolder(files.path().string());
    AnsweringMonitor monitor;

    // Positions are looked up before each deletion, because the folder is read again after a
    // successful one and the remaining items may move.
    view.GetSelection().Select(position_of(view, "a.jpg"), SELECT_REPLACE);
    // A refused question must leave both the file and the list alone. The selection is kept too,
    // so the next call can delete the same item.
    monitor.answer = false;
    view.DeleteSelection(false, monitor);
    EXPECT_TRUE(std::filesystem::exists(files.file("a.jpg"))) << "refused at the question";
    EXPECT_EQ(view.GetItems().GetCount(), 3);

    monitor.answer = true;
    view.DeleteSelection(false, monitor);
    EXPECT_TRUE(monitor.toTrash);
    EXPECT_FALSE(std::filesystem::exists(files.file("a.jpg")));
    const std::filesystem::path trash = data.path() / ".local/share/Trash";
    // The trash keeps the file under files and a description of the same name plus .trashinfo
    // under info.
    EXPECT_TRUE(std::filesystem::exists(trash / "files" / "a.jpg"));
    std::ifstream info(trash / "info" / "a.jpg.trashinfo");
    const std::string described((std::istreambuf_iterator<char>(info)), {});
    // The path is searched for exactly as written. This relies on it holding no character that the
    // trash format would percent-encode.
    EXPECT_NE(described.find("Path=" + files.file("a.jpg")), std::string::npos) << described;
    EXPECT_EQ(view.GetItems().GetCount(), 2) << "the folder is read again";
    EXPECT_TRUE(view.GetSelection().IsEmpty());

    view.GetSelection().Select(position_of(view, "b.jpg"), SELECT_REPLACE);
    view.GetSelection().Select(position_of(view, "c.jpg"), SELECT_ADD);
    // The true deletes for good instead of using the trash.
    view.DeleteSelection(true, monitor);
    EXPECT_FALSE(monitor.toTrash);
    // The refusal, the move to the trash and the final deletion each asked once. Two files deleted
    // together cost one question, not two.
    EXPECT_EQ(monitor.questions, 3);
    EXPECT_FALSE(std::filesystem::exists(files.file("b.jpg")));
    EXPECT_FALSE(std::filesystem::exists(trash / "files" / "b.jpg")) << "gone for good";
    EXPECT_EQ(view.GetItems().GetCount(), 0);
    EXPECT_TRUE(monitor.errors.empty());
}

namespace {

struct ShownBox {
    std::string text, caption;
};
// At namespace scope because record_box is a plain function and cannot capture a test's locals. A
// test that counts boxes has to clear it first.
std::vector<ShownBox> shown_boxes;

// Stands in for the message box: it copies both texts and returns at once, so no box waits for a
// user in the middle of a test.
int record_box(WindowHandle, const char *text, const char *caption, std::uint32_t) {
    shown_boxes.push_back({text, caption});
    return 1;
}

// Renames the item through the edit as the user types and presses Enter.
void rename_to(CBrowserAppView &view, const std::string &from, const std::string &typed) {
    view.BeginRename(position_of(view, from));
    // A failed ASSERT leaves only this helper, not the test that called it. It still keeps the
    // next lines from using an edit that was not opened.
    ASSERT_TRUE(view.IsRenaming()) << from;
    view.GetRenameEdit()->setText(QString::fromStdString(typed));
    QTest::keyClick(view.GetRenameEdit(), Qt::Key_Return);
    // Enter closes the edit whether or not the name was accepted, so this holds for the refused
    // names below as well.
    EXPECT_FALSE(view.IsRenaming());
}

} // namespace

TEST_F(DetailsMode, RenamingInPlaceKeepsHiddenPartsChecksNamesAndNeverReplaces) {
    const MessageBoxHook savedHook = set_message_box_hook(record_box);
    shown_boxes.clear();
    // Each file holds its own name, so its contents later show whether another file was moved over
    // it.
    for (const char *name : {"photo.jpg", "b.jpg", "a.jpg"})
        std::ofstream(files.file(name)) << name;
    // With this file in the folder the names are shown without their extension, so the edit offers
    // only "photo".
    std::ofstream(files.file("tsDir.ini")) << "[Name]\nView=simple\n";
    {
        // This view lives in its own block, so it is gone before tsDir.ini is removed. The second
        // view then loads the folder without that setting.
        CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
        view.resize(400, 300);
        view.LoadFolder(files.path().string());
        view.BeginRename(position_of(view, "photo.jpg"));
        EXPECT_EQ(view.GetRenameEdit()->text(), "photo");
        EXPECT_EQ(view.GetRenameEdit()->selectedText(), "photo");
        view.GetRenameEdit()->setText("holiday");
        QTest::keyClick(view.GetRenameEdit(), Qt::Key_Return);
        // The user typed only "holiday". The hidden ".jpg" is put back, or the file would have
        // lost its type.
        EXPECT_TRUE(std::filesystem::exists(files.file("holiday.jpg")));
        EXPECT_FALSE(std::filesystem::exists(files.file("photo.jpg")));
        // The list entry must follow the file: it is found under the new name and its path is the
        // new one.
        EXPECT_EQ(view.GetItem(position_of(view, "holiday.jpg"))->GetPath(),
                  files.file("holiday.jpg"));
    }
    std::filesystem::remove(files.file("tsDir.ini"));
    CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
    view.resize(400, 300);
    view.LoadFolder(files.path().string());
    // A change of case alone renames; the same name does nothing.
    rename_to(view, "a.jpg", "A.jpg");
    // This check and the next can both hold only on a file system that tells a.jpg from A.jpg.
    EXPECT_TRUE(std::filesystem::exists(files.file("A.jpg")));
    EXPECT_FALSE(std::filesystem::exists(files.file("a.jpg")));
    rename_to(view, "A.jpg", "A.jpg");
    EXPECT_TRUE(shown_boxes.empty());

    // A taken name: the message, both files as they were.
    rename_to(view, "A.jpg", "b.jpg");
    ASSERT_EQ(shown_boxes.size(), 1u);
    // The message gives the path without the extension, so the expected text is built from "A" and
    // not "A.jpg".
    EXPECT_EQ(shown_boxes[0].text, "Cannot rename " + files.file("A") +
                                       ".\nA file with the name you specified already exists. "
                                       "Specify a different name.");
    EXPECT_EQ(shown_boxes[0].caption, "Error Renaming File");
    std::ifstream kept(files.file("b.jpg"));
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "b.jpg");
    EXPECT_TRUE(std::filesystem::exists(files.file("A.jpg")));

    // Names the tree refuses move nothing.
    for (const char *refused : {"x/y", "..", "a:b", " "}) {
        // Cleared for each name, so that the count of one box belongs to this name alone.
        shown_boxes.clear();
        rename_to(view, "A.jpg", refused);
        ASSERT_EQ(shown_boxes.size(), 1u) << refused;
        // rfind with position 0 tests whether the text starts with these words; the rest of the
        // message is left open.
        EXPECT_EQ(shown_boxes[0].text.rfind("A name must not be empty", 0), 0u);
        EXPECT_TRUE(std::filesystem::exists(files.file("A.jpg")));
    }

    // Escape leaves the file.
    view.BeginRename(position_of(view, "A.jpg"));
    // The typed name is a valid one, so only Escape can be the reason that nothing is renamed.
    view.GetRenameEdit()->setText("other.jpg");
    QTest::keyClick(view.GetRenameEdit(), Qt::Key_Escape);
    EXPECT_FALSE(view.IsRenaming());
    EXPECT_TRUE(std::filesystem::exists(files.file("A.jpg")));
    EXPECT_FALSE(std::filesystem::exists(files.file("other.jpg")));
    set_message_box_hook(savedHook);
}

TEST_F(DetailsMode, MinimisingTheBrowserHidesAndUnpinsThePropertiesWindow) {
    std::ofstream(files.file("a.jpg")) << "x";
    QWidget frame;
    // The frame is the parent and deletes the view, so the test must not.
    auto *view = new CBrowserAppView(std::make_shared<CBrowserAppDoc>(), &frame);
    frame.resize(400, 300);
    frame.show();
    view->OnInitialUpdate();
    view->LoadFolder(files.path().string());
    view->GetSelection().Select(0, SELECT_REPLACE);
    ASSERT_TRUE(view->ShowProperties(QPoint(-1, -1), true));
    CThumbnailPropertiesDlg *dialog = view->GetPropertiesDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->SetPinned(true);
    // Maximising changes the window state too, so this shows that the view looks at which state
    // was entered and not merely that one changed.
    frame.setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(dialog->isVisible()) << "only minimising hides it";
    frame.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(dialog->isVisible());
    // The pin is dropped together with the window, so nothing is left that would let it follow the
    // selection once the frame is restored.
    EXPECT_FALSE(dialog->IsPinned());
    frame.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(dialog->isVisible()) << "restoring does not show it again";
}

TEST_F(DetailsMode, AnItemThatBecameAnIconGivesItsRowThatIcon) {
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        std::ofstream(files.file(name)) << "x";
    // Kept in a variable because the test later swaps an item in the document behind the view's
    // back.
    auto doc = std::make_shared<CBrowserAppDoc>();
    CBrowserAppView view(doc);
    view.resize(600, 240);
    view.show();
    view.LoadFolder(files.path().string());
    ASSERT_EQ(view.GetItems().GetCount(), 3);
    view.SetDetailsMode(true);
    CDetailsView *details = view.GetDetailsView();
    ASSERT_NE(details, nullptr);
    // Sorted by name descending, rows and list positions differ.
    details->SetSortOrder(42139, false);
    DetailsRowModel &rows = details->Rows();
    const int position = position_of(view, "a.jpg");
    int row = 0;
    // Stops at rowCount when no row shows the item, which the first assertion below catches. The
    // second makes sure that row and position really differ.
    while (row < rows.rowCount() && rows.ItemOf(row) != position)
        ++row;
    ASSERT_LT(row, rows.rowCount());
    ASSERT_NE(row, position);
    // Turns the icon into a QImage because images can be compared pixel by pixel, while QPixmap
    // has no such comparison.
    const auto row_icon = [&rows](int at) {
        return rows.data(rows.index(at, 0), Qt::DecorationRole).value<QPixmap>().toImage();
    };
    const int folder_icon = GetSystemIconIndex(QString::fromStdString(files.path().string()), 0);
    // If the two pictures were equal from the start, the later comparison would pass without any
    // update.
    ASSERT_NE(row_icon(row), GetSystemIcon(folder_icon).toImage()) << "the icons must differ";

    // ReplaceItem and UpdateItemView take the item's key in the document, not its position in the
    // list.
    const std::uint32_t index = view.GetItems().GetKey(position);
    doc->ReplaceItem(
        std::make_unique<CSystemImage>(
            std::make_unique<CBrowserFileName>(files.file("a.jpg"), true), folder_icon, 0),
        int(index));
    // The spy starts after the replacement, so it counts only what UpdateItemView causes.
    QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
    view.UpdateItemView(int(index));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.front().at(0).toModelIndex().row(), row);
    EXPECT_EQ(row_icon(row), GetSystemIcon(folder_icon).toImage());
    // An item that is still a thumbnail changes no row.
    view.UpdateItemView(int(view.GetItems().GetKey(position_of(view, "b.jpg"))));
    EXPECT_EQ(changes.count(), 1);
    // With the cells shown the cell is redrawn, the list left alone.
    view.SetDetailsMode(false);
    view.UpdateItemView(int(index));
    EXPECT_EQ(changes.count(), 1);
}
