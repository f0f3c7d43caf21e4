// Keys, the history combo's edit field and the drag of rows between panes.
#include "panes_fixture.h"

#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QDataStream>
#include <QDragEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <filesystem>

namespace {

// Opens the drag checks to the test.
class DragPane : public CFtpFileList {
public:
    using CFtpFileList::AcceptsDrop;
    using CFtpFileList::CanStartDrag;
    using CFtpFileList::CFtpFileList;
};

// Builds the payload of a row drag: the handle of the source pane followed by two more 32-bit
// numbers, under the panes' own MIME type. The caller owns the returned object.
QMimeData *rows_from(CFtpFileList &source) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << quint32(handle_for_widget(&source)) << quint32(1) << quint32(1);
    auto *data = new QMimeData;
    data->setData(ftp_rows_mime_type, payload);
    return data;
}

class PaneInput : public PaneTest {
protected:
    DragPane pane{&owner.window};
    DragPane other{&owner.window};
};

} // namespace

TEST_F(PaneInput, KeysBeepUntilListedThenDeleteAndRefresh) {
    pane.m_pOwner = &owner;
    // The pane has an owner but no listing yet, so the key gives a beep and nothing else.
    QTest::keyClick(&pane, Qt::Key_F5);
    EXPECT_EQ(owner.beeps, 1);
    write_file(folder.file("a.txt"), "a");
    list(pane, home);
    // Written after the listing, so its row can appear only if F5 reads the folder again.
    write_file(folder.file("b.txt"), "b");
    QTest::keyClick(&pane, Qt::Key_F5);
    EXPECT_NE(row_of(pane, "b.txt"), -1);
    pane.SelectRow(row_of(pane, "a.txt"), true);
    // With this answer the question about one selected row is declined, and the file must survive.
    box_answer = 2;
    QTest::keyClick(&pane, Qt::Key_Delete);
    ASSERT_EQ(shown_boxes.size(), 1u);
    EXPECT_EQ(shown_boxes[0].text, box_text(33, "1"));
    EXPECT_TRUE(file_exists(folder.file("a.txt")));
    // Cleared so that the key press below has to report the pane as active anew.
    owner.active = nullptr;
    QTest::keyClick(&pane, Qt::Key_Down);
    EXPECT_EQ(owner.active, &pane);
}

TEST_F(PaneInput, HistoryEditTakesEnterEscapeAndTab) {
    QLineEdit before(&owner.window);
    before.setObjectName("before");
    QWidget::setTabOrder(&before, &combo);
    owner.window.show();
    owner.window.activateWindow();
    // Qt gives keyboard focus only within an active window; without the wait the focus check at
    // the end could fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner.window));
    int chosen = 0;
    combo.on_chosen = [&] { ++chosen; };
    QLineEdit *edit = combo.lineEdit();
    edit->setFocus();
    // setText leaves the cursor at the end with nothing selected, so the typed keys are appended:
    // "/first" becomes "/first/typed".
    edit->setText("/first");
    QTest::keyClicks(edit, "/typed");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(combo.GetEditText(), "/first/typed");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_NE(combo.GetEditText(), "/first/typed");
    // The tab order set above puts "before" just ahead of the combo box, so Shift+Tab must land
    // there.
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &before);
    owner.window.hide();
}

TEST_F(PaneInput, RowsAreDraggedOnlyOntoAListedTargetPane) {
    std::filesystem::create_directory(folder.file("dir"));
    write_file(folder.file("file.txt"), "x");
    list(pane, home);
    owner.target = &other;
    other.m_pOwner = &owner;
    auto select_current = [&](std::vector<QString> chosen) {
        pane.clearSelection();
        for (const QString &name : chosen)
            pane.SelectRow(row_of(pane, name), true);
        // Making a row current can replace the selection, depending on the view's selection mode,
        // so the rows are selected once more afterwards.
        pane.setCurrentIndex(pane.model()->index(row_of(pane, chosen.front()), 0));
        for (const QString &name : chosen)
            pane.SelectRow(row_of(pane, name), true);
    };
    select_current({"dir"});
    EXPECT_FALSE(pane.CanStartDrag()); // one folder alone
    select_current({".."});
    EXPECT_FALSE(pane.CanStartDrag());
    // A folder may travel as soon as a file is selected with it.
    select_current({"dir", "file.txt"});
    EXPECT_TRUE(pane.CanStartDrag());
    // Several rows travel as the picture of stacked pages on a transparent ground.
    QImage stacked = multi_row_drag_picture().toImage();
    // Corner pixel (0, 0) lies outside the pages and must be fully transparent, (12, 8) lies on a
    // page and must be opaque.
    EXPECT_EQ(stacked.width(), 24);
    EXPECT_EQ(qAlpha(stacked.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(stacked.pixel(12, 8)), 255);
    select_current({"file.txt"});
    EXPECT_TRUE(pane.CanStartDrag());
    owner.target = &pane;
    EXPECT_FALSE(pane.CanStartDrag()); // never onto itself

    owner.target = &other;
    std::unique_ptr<QMimeData> data(rows_from(pane));
    // Each of the next checks changes one condition: the pane must be listed, must be the owner's
    // target, and the data must carry the panes' own type.
    EXPECT_FALSE(other.AcceptsDrop(data.get())); // never listed
    list(other, home);
    EXPECT_TRUE(other.AcceptsDrop(data.get()));
    owner.target = &pane;
    EXPECT_FALSE(other.AcceptsDrop(data.get())); // not the target
    QMimeData foreign;
    foreign.setText("file:///etc/passwd");
    owner.target = &other;
    EXPECT_FALSE(other.AcceptsDrop(&foreign));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // Qt delivers drag events of a scrolling view to its viewport, so the event is sent there and
    // not to the pane.
    QApplication::sendEvent(other.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
}
