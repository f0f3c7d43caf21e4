// The image viewer's input: the cursors of its tools over and beside the picture, the zoom step
// of a click, the right button's zoom and the file's shell menu, and files dropped on the view.
#include "viewer_fixture.h"

#include "browser/viewer/tools_dialog_bar.h"
#include "browser/views/img_viewer_iterator.h"
#include "platform/gui/cursors.h"
#include "platform/gui/resource_packs.h"
#include "testing/kept_picture.h"
#include "testing/scoped_home.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Notes the steps asked for without showing another file. It belongs to one fixture, so it starts
// empty in each test.
class CountedSteps : public CImgViewerIterator {
public:
    bool ShowAdjacentImage(bool forward) override {
        steps.push_back(forward ? 1 : -1);
        return true;
    }
    void ShowImageProperties() override {}
    std::vector<int> steps;
};

class ViewerInput : public ::testing::Test, public ViewerFixture {
protected:
    // The window takes ownership of the view and the bar, so neither is deleted by the fixture.
    // Without frame and scroll bars the viewport fills the view, and points such as (2, 2) fall on
    // the client area.
    ViewerInput() {
        window.setCentralWidget(view);
        window.addToolBar(Qt::LeftToolBarArea, bar);
        view->SetToolsBar(bar);
        bar->SetIterator(&iterator);
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        window.resize(500, 400);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The format is given apart from the name, so a ".jpg" file needs "JPG" as well or it would
    // hold PNG data.
    std::string Picture(const std::string &name, QSize size, const char *format = "PNG") {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        const std::string path = folder.file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), format));
        return path;
    }
    QWidget *Client() const { return view->viewport(); }
    // The cursor the client area shows at the point after the pointer moved there.
    QImage CursorAfterMove(QPoint at, Qt::MouseButtons held = Qt::NoButton) {
        // Built by hand so that a test can state which buttons are held; the pointer of the screen
        // does not move.
        QMouseEvent move(QEvent::MouseMove, at, Client()->mapToGlobal(at), Qt::NoButton, held,
                         Qt::NoModifier);
        QApplication::sendEvent(Client(), &move);
        return Shape(Client()->cursor());
    }
    // A null image stands for every cursor that is not a bitmap, the arrow among them.
    static QImage Shape(const QCursor &cursor) {
        return cursor.shape() == Qt::BitmapCursor ? cursor.pixmap().toImage() : QImage();
    }
    static QImage Pack(std::uint32_t id) {
        const std::optional<QCursor> cursor = cursor_of_id(load_pack_cursor(PROGRAM_MODULE, id));
        // Needed because a missing cursor gives a null image too, which would compare equal to the
        // arrow's.
        EXPECT_TRUE(cursor.has_value()) << id;
        return cursor ? Shape(*cursor) : QImage();
    }
    bool IsArrow() const { return Client()->cursor().shape() == Qt::ArrowCursor; }
    void RightClick(QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Client()->mapToGlobal(at));
        QApplication::sendEvent(Client(), &event);
    }
    // Worked out anew at each call, since a zoom changes the picture's rectangle.
    QPoint Middle() const { return view->DisplayRect().center(); }

    QMainWindow window;
    CImgView *view = new CImgView;
    // The bar is built from the view, so `view` has to stay declared before it.
    ToolsDialogBar *bar = new ToolsDialogBar(view);
    CountedSteps iterator;
};

TEST_F(ViewerInput, EachToolShowsItsCursorOnThePictureAndTheArrowBesideIt) {
    ASSERT_TRUE(OpenAndWait(*view, Picture("small.png", {40, 30})));
    const QPoint beside(2, 2);
    ASSERT_FALSE(view->DisplayRect().contains(beside));
    struct Case {
        int tool;
        std::uint32_t on_picture; // 0: the arrow
    };
    // The pan tool expects the arrow here because 40 x 30 fits in the window and leaves nothing to
    // pan; the next test covers the hands.
    for (const Case &c : {Case{TOOL_PAN, 0}, Case{TOOL_ZOOM, 1034}, Case{TOOL_ZOOM_OUT, 1035},
                          Case{TOOL_COLOUR, 1036}}) {
        view->SetTool(c.tool);
        const QImage shown = CursorAfterMove(Middle());
        if (c.on_picture)
            EXPECT_EQ(shown, Pack(c.on_picture)) << c.tool;
        else
            EXPECT_TRUE(IsArrow()) << c.tool;
        // Comes after the move onto the picture, so for the other tools the arrow has to be put
        // back and is not just left from the start.
        CursorAfterMove(beside);
        EXPECT_TRUE(IsArrow()) << c.tool;
    }
    // The five pictures side by side, four times their size, for a person to look at.
    QImage sheet(5 * 128, 128, QImage::Format_RGB32);
    sheet.fill(Qt::lightGray);
    QPainter painter(&sheet);
    int x = 0;
    for (std::uint32_t id : {1077u, 1076u, 1034u, 1035u, 1036u}) {
        painter.drawImage(QRect(x, 0, 128, 128), Pack(id));
        x += 128;
    }
    // Ends the painting before the image is read.
    painter.end();
    testing_support::KeepPicture(sheet, QStringLiteral("viewer_cursors"));
}

TEST_F(ViewerInput, APictureLargerThanTheWindowShowsTheHandsOfPanning) {
    // 1200 x 900 does not fit in a window of 500 x 400, which is what turns the pan tool's arrow
    // into a hand.
    ASSERT_TRUE(OpenAndWait(*view, Picture("large.png", {1200, 900})));
    view->SetTool(TOOL_PAN);
    const QPoint at(100, 100);
    EXPECT_EQ(CursorAfterMove(at), Pack(1077));
    QTest::mousePress(Client(), Qt::LeftButton, {}, at);
    // The press alone changes the hand, before any move; the release changes it back in the same
    // way.
    EXPECT_EQ(Shape(Client()->cursor()), Pack(1076));
    EXPECT_EQ(CursorAfterMove(at - QPoint(30, 20), Qt::LeftButton), Pack(1076));
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, at - QPoint(30, 20));
    EXPECT_EQ(Shape(Client()->cursor()), Pack(1077));
    EXPECT_DOUBLE_EQ(view->Zoom(), 100.0); // panning zooms nothing
}

TEST_F(ViewerInput, AClickOfTheZoomToolZoomsInAStepAndADoubleClickTwo) {
    ASSERT_TRUE(OpenAndWait(*view, Picture("zoom.png", {40, 30})));
    view->SetTool(TOOL_PAN);
    // The same click with the pan tool comes first, to show that the zoom below is due to the
    // tool.
    QTest::mouseClick(Client(), Qt::LeftButton, {}, Middle());
    EXPECT_DOUBLE_EQ(view->Zoom(), 100.0);
    view->SetTool(TOOL_ZOOM);
    QTest::mouseClick(Client(), Qt::LeftButton, {}, Middle());
    const double one_step = view->Zoom();
    EXPECT_GT(one_step, 100.0);
    QTest::mouseDClick(Client(), Qt::LeftButton, {}, Middle());
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, Middle());
    // The first press and release of the double click and its second press as a click.
    const double after = view->Zoom();
    // One more click still zooms, so the double click has left nothing half finished behind it.
    QTest::mouseClick(Client(), Qt::LeftButton, {}, Middle());
    EXPECT_GT(after, one_step);
    EXPECT_GT(view->Zoom(), after);
}

TEST_F(ViewerInput, EscapeEndsABandWhichZoomsAndTheReleaseAfterItZoomsNoMore) {
    ASSERT_TRUE(OpenAndWait(*view, Picture("band.png", {200, 150})));
    view->SetTool(TOOL_ZOOM);
    // Ten pixels inside the picture's corner, so the band of 40 x 30 runs from (10, 10) to (50,
    // 40) within 200 x 150.
    const QPoint from = view->DisplayRect().topLeft() + QPoint(10, 10);
    QTest::mousePress(Client(), Qt::LeftButton, {}, from);
    CursorAfterMove(from + QPoint(40, 30), Qt::LeftButton);
    // The button is still held here: the key closes the band and zooms to it.
    QTest::keyClick(view, Qt::Key_Escape);
    const double banded = view->Zoom();
    EXPECT_GT(banded, 100.0);
    // With no band left, this release could be taken for the end of a click and zoom again; the
    // equal zoom shows that it is not.
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, from + QPoint(40, 30));
    EXPECT_DOUBLE_EQ(view->Zoom(), banded);
}

TEST_F(ViewerInput, RightClickZoomsOutInTheZoomToolAndOpensTheFileMenuInThePanTool) {
    // The folder is made first, then becomes the home, so that the trash used below lies in the
    // test's own folder.
    std::filesystem::create_directories(folder.file("home"));
    const testing_support::ScopedHome home(folder.file("home"));
    const std::string path = Picture("trash me.png", {40, 30});
    ASSERT_TRUE(OpenAndWait(*view, path));
    view->SetTool(TOOL_ZOOM);
    RightClick(Middle());
    EXPECT_LT(view->Zoom(), 100.0);
    // The right button must do one thing per tool: a zoom here, with no menu open beside it.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    view->SetTool(TOOL_PAN);
    QStringList offered;
    bool arrow_meanwhile = false;
    // Queued before the right click because the menu runs its own event loop and RightClick
    // returns once it has closed. If no menu is open the function leaves early, `offered` stays
    // empty and the comparison below fails.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) return;
        arrow_meanwhile = IsArrow();
        // The ampersands marking keyboard shortcuts are removed so that the texts compare as the
        // user reads them.
        for (QAction *action : menu->actions())
            if (!action->isSeparator()) offered << action->text().remove('&');
        for (QAction *action : menu->actions())
            if (action->text().remove('&') == QLatin1String("Move to Trash"))
                menu->setActiveAction(action);
        // Return triggers the active entry and closes the menu, which lets RightClick go on.
        QTest::keyClick(menu, Qt::Key_Return);
    });
    RightClick(Middle());
    EXPECT_EQ(offered,
              QStringList({"Open", "Cut", "Copy", "Move to Trash", "Rename", "Properties"}));
    EXPECT_TRUE(arrow_meanwhile);
    // The desktop trash layout keeps the file under "files" and a record of where it came from
    // under "info", with the same name plus ".trashinfo".
    const std::filesystem::path trash =
        std::filesystem::path(folder.file("home")) / ".local/share/Trash";
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(trash / "files" / "trash me.png"));
    EXPECT_TRUE(std::filesystem::exists(trash / "info" / "trash me.png.trashinfo"));
    // The file is gone: on to the next one.
    EXPECT_EQ(iterator.steps, std::vector<int>{1});
}

TEST_F(ViewerInput, OnlyAViewablePictureMayBeDroppedAndItIsOpenedNotMoved) {
    const std::string jpeg = Picture("dropped.jpg", {24, 16}, "JPG");
    const std::string text = folder.file("notes.txt");
    std::ofstream(text) << "not a picture";
    // QMimeData cannot be copied, so the caller receives a pointer and owns it.
    const auto data_of = [](const std::string &path) {
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        return data;
    };
    const QPoint at(50, 50);
    // Set up before any drag, so the count of one at the end also shows that entering and moving
    // reported no file.
    QSignalSpy dropped(view, &CImgView::fileDropped);
    // The text file exists but is no picture, and the missing one has a picture's name but does
    // not exist, so neither the name nor the presence of a file is enough.
    for (const auto &[path, viewable] :
         {std::pair{jpeg, true}, {text, false}, {folder.file("missing.jpg"), false}}) {
        std::unique_ptr<QMimeData> data(data_of(path));
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(Client(), &enter);
        EXPECT_EQ(enter.isAccepted(), viewable) << path;
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(Client(), &move);
        EXPECT_EQ(move.isAccepted(), viewable) << path;
        if (viewable) {
            // Copy is chosen although a move is on offer too.
            EXPECT_EQ(move.dropAction(), Qt::CopyAction);
        }
    }
    // The last drag in the loop was the refused one, and this drop has no enter or move of its
    // own, so it has to be judged by the data it brings.
    std::unique_ptr<QMimeData> data(data_of(jpeg));
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(Client(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction); // the source removes nothing
    ASSERT_EQ(dropped.count(), 1);
    // The first argument of the first signal: the local path, not the URL that was dropped.
    EXPECT_EQ(dropped.front().front().toString(), QString::fromStdString(jpeg));
    EXPECT_TRUE(std::filesystem::exists(jpeg));
}

} // namespace
