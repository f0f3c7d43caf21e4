// The image viewer's tool bar beside the view in a main window: its buttons and pictures, the
// colour and position read-outs, the layouts of the display modes, the keys, and the colour
// snapshot window the colour tool fills.
#include "viewer_fixture.h"

#include "browser/viewer/color_selection.h"
#include "browser/viewer/colour_readout.h"
#include "browser/viewer/colour_swatch.h"
#include "browser/viewer/tools_dialog_bar.h"
#include "browser/views/img_viewer_iterator.h"
#include "testing/kept_picture.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what the view asks of its frame: 1 for the next file, -1 for the previous one. Answering
// true reports each step as done, so no real file list is needed.
class FakeIterator : public CImgViewerIterator {
public:
    bool ShowAdjacentImage(bool forward) override {
        steps.push_back(forward ? 1 : -1);
        return true;
    }
    void ShowImageProperties() override { ++properties; }
    std::vector<int> steps;
    int properties = 0;
};

class ViewerToolsBar : public ::testing::Test, public ViewerFixture {
protected:
    // The view and the bar are linked here and become children of the window, which deletes them.
    // The exposure wait lets the layout settle before tests read positions.
    ViewerToolsBar() {
        window.setCentralWidget(view);
        window.addToolBar(Qt::LeftToolBarArea, bar);
        view->SetToolsBar(bar);
        bar->SetIterator(&iterator);
        window.resize(700, 600);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // A picture of 4 by 3 pixels in stripes of red, green and blue, one column each and
    // white after them.
    std::string Stripes() {
        // PNG keeps colours exactly, so the tests can expect pure values such as #FF0000. The
        // columns differ and the rows are alike, so only x decides the colour.
        QImage image(4, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y) {
            image.setPixel(0, y, qRgb(255, 0, 0));
            image.setPixel(1, y, qRgb(0, 255, 0));
            image.setPixel(2, y, qRgb(0, 0, 255));
            image.setPixel(3, y, qRgb(255, 255, 255));
        }
        const std::string path = folder.file("stripes.png");
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
    // Sends the key straight to the view, whatever has the focus, and returns once it is handled.
    // Letters arrive with an unknown key code, so the view can tell them only by their text;
    // arrows have a code and an empty text.
    void Type(const QString &text, Qt::Key key = Qt::Key_unknown) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(view, &event);
    }
    QString Value(int id) const { return bar->ValueText(id); }

    QMainWindow window;
    CImgView *view = new CImgView;
    ToolsDialogBar *bar = new ToolsDialogBar(view);
    FakeIterator iterator;
};

TEST(ViewerColourReadOut, CmykEstimateAndTexts) {
    struct Case {
        int red, green, blue;
        const char *cyan, *magenta, *yellow, *black, *web;
    };
    // Black is what the brightest channel lacks to 255, and the other inks are scaled to the rest.
    // For red, black is 0 and magenta (255 - 0 - 0) / 255 * 255 = 255. Pure black leaves a rest of
    // 0 to divide by, and its three colour inks are expected as 0%. Percentages are cut, not
    // rounded: ink 50 gives 51 / 256 = 19.9, shown as 19%.
    const Case cases[] = {
        {255, 255, 255, "0%", "0%", "0%", "0%", "#FFFFFF"},
        {0, 0, 0, "0%", "0%", "0%", "100%", "#000000"},
        {255, 0, 0, "0%", "100%", "100%", "0%", "#FF0000"},
        // black 254, cyan (255-0-254)/(255-254)*255 = 255, black shows (254+1)/256 = 99 %
        {0, 1, 1, "100%", "0%", "0%", "99%", "#000101"},
        // black 50, cyan 195/205*255 = 242 (94 %), magenta 34/205*255 = 42 (16 %)
        {10, 171, 205, "94%", "16%", "0%", "19%", "#0AABCD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.web);
        const std::array<int, 4> inks = EstimateCmyk(c.red, c.green, c.blue);
        EXPECT_EQ(InkPercentText(inks[0]), c.cyan);
        EXPECT_EQ(InkPercentText(inks[1]), c.magenta);
        EXPECT_EQ(InkPercentText(inks[2]), c.yellow);
        EXPECT_EQ(InkPercentText(inks[3]), c.black);
        EXPECT_EQ(WebColourText(c.red, c.green, c.blue), c.web);
    }
}

TEST_F(ViewerToolsBar, SeventeenPictureButtonsWithTheirTips) {
    const int ids[] = {1001, 1048, 1000, 1004, 1006, 1028, 1003, 1002, 1020,
                       1021, 1029, 1026, 1027, 1098, 1023, 1024, 1025};
    // Qt puts an extension button of its own into a tool bar, also a QToolButton; it is found by
    // its object name and taken off the count.
    EXPECT_EQ(bar->findChildren<QToolButton *>(Qt::FindChildrenRecursively).size() -
                  bar->findChildren<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")).size(),
              std::size(ids));
    for (int id : ids) {
        SCOPED_TRACE(id);
        QToolButton *button = bar->Button(id);
        // Fatal, because the lines after it use the pointer.
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_FALSE(button->toolTip().isEmpty());
    }
    EXPECT_EQ(bar->Button(1001)->toolTip(), "Go To Previous File");
    EXPECT_EQ(bar->Button(1006)->toolTip(), "Color Picker");
    EXPECT_EQ(bar->Button(1029)->toolTip(), "Display Fennrow Viewer Options");
    // The ampersand marks y as the mnemonic letter and is part of the stored text.
    EXPECT_EQ(bar->Button(1027)->text(), "Pla&y");
    EXPECT_TRUE(bar->Button(1098)->text().isEmpty());
    EXPECT_TRUE(bar->Button(1000)->isChecked()); // the view starts in the pan tool
    // The two columns: Next right of Previous, Pan under them.
    EXPECT_EQ(bar->Button(1048)->y(), bar->Button(1001)->y());
    EXPECT_GT(bar->Button(1048)->x(), bar->Button(1001)->x());
    EXPECT_GT(bar->Button(1000)->y(), bar->Button(1001)->y());
    EXPECT_EQ(bar->geometry().left(), 0);
    testing_support::GrabKept(window, "viewer_tools_bar");
}

TEST_F(ViewerToolsBar, ColourAndPositionReadOuts) {
    EXPECT_TRUE(bar->Control(1018)->isVisibleTo(bar)); // X: shows from the start
    // isVisibleTo asks whether the control itself is hidden within the bar. The colour read-out
    // starts hidden, since no colour has been given yet.
    EXPECT_FALSE(bar->Control(1720)->isVisibleTo(bar));
    // The last argument is the palette index; -1 means the colour has none.
    bar->SetColorInfo(255, 255, 255, -1);
    EXPECT_EQ(Value(1724), "0%");
    EXPECT_EQ(Value(1726), "0%");
    EXPECT_EQ(Value(1725), "0%");
    EXPECT_EQ(Value(1727), "0%");
    EXPECT_EQ(Value(1728), "#FFFFFF");
    EXPECT_TRUE(bar->Control(1720)->isVisibleTo(bar));
    EXPECT_FALSE(bar->Control(1723)->isVisibleTo(bar)); // no index, no index pair
    EXPECT_EQ(bar->Swatch()->Color(), QColor(255, 255, 255));
    // Black is the case where all the ink is in 1727, and an index of 7 brings out the pair that
    // stayed hidden for white.
    bar->SetColorInfo(0, 0, 0, 7);
    EXPECT_EQ(Value(1724), "0%");
    EXPECT_EQ(Value(1727), "100%");
    EXPECT_EQ(Value(1723), "7");
    EXPECT_TRUE(bar->Control(1723)->isVisibleTo(bar));
    // Negative components mean that there is no colour: the values and the swatch are hidden, not
    // filled with -1.
    bar->SetColorInfo(-1, -1, -1, -1);
    EXPECT_FALSE(bar->Control(1720)->isVisibleTo(bar));
    EXPECT_FALSE(bar->Swatch()->isVisibleTo(bar));
    bar->SetPointerPosition(12, 34);
    EXPECT_EQ(Value(1738), "12");
    EXPECT_EQ(Value(1739), "34");
    // The position follows the same rule, and hides its values at -1.
    bar->SetPointerPosition(-1, -1);
    EXPECT_FALSE(bar->Control(1738)->isVisibleTo(bar));
    EXPECT_FALSE(bar->Control(1741)->isVisibleTo(bar));
}

TEST_F(ViewerToolsBar, ASinglePictureAfterAnAnimationMovesTheReadOutsUp) {
    bar->SetDisplayMode(ToolsDialogBar::MODE_ANIMATION);
    // The places in the full layout are noted as reference. The test compares only shifts from
    // them, because the pixel values themselves depend on the style and font.
    const int row = bar->Button(1098)->y();
    const int readout = bar->Control(1738)->y();
    const int swatch = bar->Swatch()->y();
    EXPECT_TRUE(bar->Button(1027)->isVisibleTo(bar));
    EXPECT_TRUE(bar->Button(1025)->isVisibleTo(bar));

    bar->SetDisplayMode(ToolsDialogBar::MODE_SINGLE);
    for (int id : {1026, 1027, 1098, 1023, 1024, 1025})
        EXPECT_FALSE(bar->Button(id)->isVisibleTo(bar)) << id;
    // The page row takes the place of Play and Stop's separator less its own gap above the
    // read-outs, and everything below moves by as much.
    const int moved = bar->Button(1098)->y() - row;
    // A hidden button still has a place in the layout, so its y can be read; a negative shift
    // means up.
    EXPECT_LT(moved, 0);
    EXPECT_EQ(bar->Control(1741)->y(), bar->Control(1742)->y());
    EXPECT_EQ(bar->Control(1738)->y(), readout + moved);
    EXPECT_EQ(bar->Swatch()->y(), swatch + moved);

    bar->SetDisplayMode(ToolsDialogBar::MODE_ANIMATION);
    // Equal to the first values, so switching modes back and forth does not add up small shifts.
    EXPECT_EQ(bar->Button(1098)->y(), row);
    EXPECT_EQ(bar->Control(1738)->y(), readout);
    EXPECT_TRUE(bar->Button(1027)->isVisibleTo(bar));

    bar->SetDisplayMode(ToolsDialogBar::MODE_PAGES);
    EXPECT_FALSE(bar->Button(1027)->isVisibleTo(bar));
    // With Play hidden, the page buttons move up into its row.
    EXPECT_EQ(bar->Button(1098)->y(), bar->Button(1027)->y());
    EXPECT_TRUE(bar->Button(1098)->isVisibleTo(bar));
}

TEST_F(ViewerToolsBar, LettersAndArrowsBecomeCommands) {
    ASSERT_TRUE(OpenAndWait(*view, Stripes()));
    Type("z");
    EXPECT_EQ(view->Tool(), TOOL_ZOOM);
    EXPECT_TRUE(bar->Button(1004)->isChecked());
    Type("p");
    EXPECT_EQ(view->Tool(), TOOL_PAN);
    EXPECT_FALSE(bar->Button(1004)->isChecked());
    Type("c");
    EXPECT_EQ(view->Tool(), TOOL_COLOUR);
    // The colour tool is still active from the c before: a capital P is not taken as p, and a
    // letter without a command changes nothing.
    Type("P");
    Type("x");
    EXPECT_EQ(view->Tool(), TOOL_COLOUR);
    EXPECT_FALSE(view->IsFitChecked());
    Type("f");
    EXPECT_TRUE(view->IsFitChecked());
    EXPECT_TRUE(bar->Button(1003)->isChecked());
    // Does two things at once: it ends fitting and sets the zoom to 100 percent.
    Type("1");
    EXPECT_FALSE(view->IsFitChecked());
    EXPECT_DOUBLE_EQ(view->Zoom(), 100.0);

    Type("", Qt::Key_Down);
    EXPECT_EQ(view->Rotation(), 9000);
    Type("", Qt::Key_Up);
    // Up has undone the Down before it, so this left turn starts from 0 and gives 27000; the right
    // turn after it passes 36000 and ends at 0.
    Type("l");
    EXPECT_EQ(view->Rotation(), 27000);
    Type("r");
    EXPECT_EQ(view->Rotation(), 0);

    Type("", Qt::Key_Right);
    Type("", Qt::Key_Left);
    Type("n");
    Type("v");
    // Right and n ask for the next file, Left and v for the previous one; the order of the entries
    // is the order of the keys.
    EXPECT_EQ(iterator.steps, (std::vector<int>{1, -1, 1, -1}));
    Type("t");
    EXPECT_EQ(iterator.properties, 1);
}

TEST_F(ViewerToolsBar, ShiftClickAddsASnapshotAndAPlainClickReplacesThem) {
    ASSERT_TRUE(OpenAndWait(*view, Stripes()));
    bar->Button(1006)->click();
    ASSERT_EQ(view->Tool(), TOOL_COLOUR);
    // Choosing the tool does not open the window; the first click on the picture does.
    EXPECT_EQ(view->SnapshotWindow(), nullptr);
    // The picture is centred at 100 percent: its red column is the display's first.
    const QPoint red = view->DisplayRect().topLeft() + QPoint(0, 1);
    // Moving alone fills the read-outs, with no click. The point is column 0, row 1 of the
    // picture, so the position shown for x is 0.
    QTest::mouseMove(view->viewport(), red);
    EXPECT_EQ(Value(1720), "255");
    EXPECT_EQ(Value(1728), "#FF0000");
    EXPECT_EQ(Value(1738), "0");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, red);
    ASSERT_NE(view->SnapshotWindow(), nullptr);
    // The view hands out a const pointer, while the test needs the edit control inside. The
    // pointer is used only until the tool changes at the end, when the view gives the window up.
    auto *snapshot = const_cast<CColorSelection *>(view->SnapshotWindow());
    const auto text = [snapshot] { return snapshot->GetRichEditCtrl()->toPlainText(); };
    // The word Color: stands once in each snapshot, so counting it gives the number of snapshots.
    EXPECT_EQ(text().count("Color:"), 1);
    EXPECT_TRUE(text().contains("RGB:\t255, 0, 0")) << text().toStdString();
    EXPECT_TRUE(text().contains("CMYK:\t0%, 100%, 100%, 0%")) << text().toStdString();
    EXPECT_TRUE(text().contains("Web:\t#FF0000")) << text().toStdString();

    // Two columns to the right of red; at 100 percent one picture pixel is one pixel of the view.
    const QPoint blue = red + QPoint(2, 0);
    QTest::mouseMove(view->viewport(), blue);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, blue);
    // Shift keeps the earlier entry, so both web colours are found below.
    EXPECT_EQ(text().count("Color:"), 2);
    EXPECT_TRUE(text().contains("Web:\t#0000FF"));
    EXPECT_TRUE(text().contains("Web:\t#FF0000"));

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, blue);
    EXPECT_EQ(text().count("Color:"), 1);
    // The colour clicked is the same as the last one added, so the missing red shows that the old
    // list was cleared.
    EXPECT_FALSE(text().contains("#FF0000"));
    // The list fills the window's height and ends at its right edge, its scroll bar in view.
    const QRect list = snapshot->GetRichEditCtrl()->geometry();
    EXPECT_EQ(list.height(), snapshot->height());
    EXPECT_LE(list.right(), snapshot->rect().right());
    EXPECT_TRUE(snapshot->GetRichEditCtrl()->verticalScrollBar()->isVisible());
    testing_support::GrabKept(*snapshot, "viewer_snapshot");

    // Leaving the colour tool closes the window and hides the colour read-out.
    bar->Button(1000)->click();
    // The view answers null again, as it did before the first click.
    EXPECT_EQ(view->SnapshotWindow(), nullptr);
    EXPECT_FALSE(bar->Control(1720)->isVisibleTo(bar));
}

} // namespace
