// The browser's splitter: the grip's click collapses and restores the left column, a drag
// resizes, and a pane keeps several views, one shown.
#include "browser/frame/rebar_toolbar.h"
#include "browser/frame/splitter_wnd_ex.h"
#include "platform/gui/frames.h"
#include "platform/gui/system_tables.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives a real CSplitterWndEx with simulated mouse input and checks the resulting column widths,
// view geometry, visibility and painted pixels. The fixture builds one row of two columns in a 500
// by 300 widget, with view 1 in the 160 pixel left column and view 2 in the right. Input goes
// through the grip's rectangle, which is asked for anew because it moves with the column. Setup
// shows the widget before any check, as Qt reports a child visible only when its ancestors are
// shown too.
class SplitterWndEx : public testing::Test {
protected:
    void SetUp() override {
        splitter = std::make_unique<CSplitterWndEx>(1, 1, 2);
        splitter->AddView(0, 0, [](QWidget *parent) { return new QWidget(parent); });
        splitter->AddView(0, 1, [](QWidget *parent) { return new QWidget(parent); });
        splitter->set_column_info(0, 160, 0);
        splitter->resize(500, 300);
        splitter->show();
        splitter->recalc_layout();
    }
    QPoint grip_point() const { return splitter->GripRect().center(); }
    void click_grip() {
        QTest::mouseClick(splitter.get(), Qt::LeftButton, Qt::NoModifier, grip_point());
    }
    QColor pixel(int x, int y) const { return splitter->grab().toImage().pixelColor(x, y); }
    std::unique_ptr<CSplitterWndEx> splitter;
};

TEST_F(SplitterWndEx, SixPixelBarWithoutBorder) {
    EXPECT_EQ(splitter->bar_size(), 6);
    EXPECT_EQ(splitter->border_size(), 0);
    EXPECT_EQ(splitter->GetViewById(1)->geometry(), QRect(0, 0, 160, 300));
    // The right view starts behind column and bar, 160 + 6 = 166, and takes the remaining 500 -
    // 166 = 334 pixels.
    EXPECT_EQ(splitter->GetViewById(2)->geometry(), QRect(166, 0, 334, 300));
    // The 80 pixel grip is centred on the bar: (300 - 80) / 2 = 110.
    EXPECT_EQ(splitter->GripRect(), QRect(160, 110, 6, 80));
}

TEST_F(SplitterWndEx, AGripClickCollapsesAndTheNextRestoresTheWidthBefore) {
    click_grip();
    EXPECT_EQ(splitter->column_size(0), 0);
    EXPECT_FALSE(splitter->GetViewById(1)->isVisible());
    // With the left column at 0 only the bar remains before the right view: 500 - 6 = 494.
    EXPECT_EQ(splitter->GetViewById(2)->geometry(), QRect(6, 0, 494, 300));
    click_grip();
    EXPECT_EQ(splitter->column_size(0), 160);
    EXPECT_TRUE(splitter->GetViewById(1)->isVisible());
}

TEST_F(SplitterWndEx, AColumnThatNeverCollapsedThroughTheGripComesBackAt250) {
    // Setting the width to 0 directly bypasses the grip, so there is no earlier width to restore
    // and the click falls back to 250.
    splitter->set_column_info(0, 0, 0);
    splitter->recalc_layout();
    click_grip();
    EXPECT_EQ(splitter->column_size(0), 250);
}

TEST_F(SplitterWndEx, ADragFromTheGripResizesWithoutToggling) {
    QPoint from = grip_point();
    QTest::mousePress(splitter.get(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(splitter.get(), from + QPoint(50, 0));
    QTest::mouseRelease(splitter.get(), Qt::LeftButton, Qt::NoModifier, from + QPoint(50, 0));
    // QRect's integer centre of 160 to 165 is 162, so the width becomes 162 + 50 - 3 = 209.
    EXPECT_EQ(splitter->column_size(0), from.x() + 50 - 3); // less half the bar
    click_grip();
    EXPECT_EQ(splitter->column_size(0), 0);
    click_grip();
    // The dragged width, 209, must come back here and not the 160 from the setup.
    EXPECT_EQ(splitter->column_size(0), from.x() + 47);
}

TEST_F(SplitterWndEx, AClickOnTheBarOutsideTheGripDoesNotToggle) {
    // The grip covers rows 110 to 189, so row 250 is on the bar but below the grip.
    QPoint below(163, 250);
    QTest::mouseClick(splitter.get(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(splitter->column_size(0), 160);
}

TEST_F(SplitterWndEx, ALowBarKeepsTheGripTopAtTwo) {
    splitter->resize(500, 60);
    // Centring would give (60 - 80) / 2 = -10; the top is held at 2 and the height stays 80, past
    // the bar's end.
    EXPECT_EQ(splitter->GripRect().top(), 2);
    EXPECT_EQ(splitter->GripRect().height(), 80);
}

TEST_F(SplitterWndEx, TheGripTrianglesPointLeftWhileOpenAndRightWhileCollapsed) {
    ColorRef shadow = GetSysColor(COLOR_BTNSHADOW);
    QColor pen(GetRValue(shadow), GetGValue(shadow), GetBValue(shadow));
    auto stroke_at = [this, &pen](int offset, int y) {
        // Read at each call, since collapsing moves the grip to the left edge.
        QRect grip = splitter->GripRect();
        return pixel(grip.left() + offset, grip.top() + y) == pen;
    };
    // Open: 1 pixel at offset 1, 5 at offset 3.
    EXPECT_TRUE(stroke_at(1, 6));
    EXPECT_FALSE(stroke_at(1, 4));
    EXPECT_TRUE(stroke_at(3, 4));
    EXPECT_TRUE(stroke_at(3, 8));
    // Row 71 belongs to a second triangle near the grip's lower end, which points the same way.
    EXPECT_TRUE(stroke_at(3, 80 - 9));
    EXPECT_FALSE(stroke_at(1, 80 - 9));
    EXPECT_TRUE(stroke_at(0, 0)); // the grip's top line
    click_grip();
    EXPECT_TRUE(stroke_at(1, 4));
    EXPECT_TRUE(stroke_at(1, 8));
    EXPECT_FALSE(stroke_at(3, 4));
    EXPECT_TRUE(stroke_at(3, 6));
}

TEST_F(SplitterWndEx, ShownViewsCarryThePaneIdAndOthersAreHidden) {
    QWidget *first = splitter->GetViewById(2);
    int third = splitter->AddView(0, 1, [](QWidget *parent) { return new QWidget(parent); });
    EXPECT_EQ(third, 3);
    QWidget *details = splitter->GetViewById(3);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(details->isVisible());
    // A shown view's control id counts from FIRST_PANE_ID by pane, here column 1; a hidden view
    // has 0.
    EXPECT_EQ(splitter->ViewControlId(details), FIRST_PANE_ID + 1);
    EXPECT_EQ(splitter->ViewControlId(first), 0);
    EXPECT_EQ(splitter->ViewControlId(splitter->GetViewById(1)), FIRST_PANE_ID);
    splitter->ShowViewById(2);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(details->isVisible());
    EXPECT_EQ(first->geometry(), QRect(166, 0, 334, 300));
    EXPECT_EQ(splitter->pane(0, 1), first);
}

TEST_F(SplitterWndEx, AnUnknownIdChangesNothing) {
    QWidget *shown = splitter->GetViewById(2);
    // View ids start at 1 and only two are given out, so these lie below and beyond the range.
    for (int id : {0, 7, -1}) {
        splitter->ShowViewById(id);
        EXPECT_EQ(splitter->GetViewById(id), nullptr);
        EXPECT_EQ(splitter->pane(0, 1), shown);
        EXPECT_TRUE(shown->isVisible());
    }
}

TEST_F(SplitterWndEx, AFailingViewShowsThePreviousOneAndUsesUpNoId) {
    QWidget *shown = splitter->GetViewById(2);
    EXPECT_EQ(splitter->AddView(0, 1, [](QWidget *) { return nullptr; }), -1);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(splitter->pane(0, 1), shown);
    EXPECT_EQ(splitter->ViewControlId(shown), FIRST_PANE_ID + 1);
    // The failed call returned -1 without taking id 3, so the next view gets it.
    EXPECT_EQ(splitter->AddView(0, 1, [](QWidget *parent) { return new QWidget(parent); }), 3);
}

TEST(SplitterWndExStyles, AnotherStyleKeepsThePlainSplitter) {
    CSplitterWndEx splitter(0, 1, 2);
    EXPECT_EQ(splitter.bar_size(), 7);
    EXPECT_EQ(splitter.border_size(), 2);
    splitter.set_column_info(0, 100, 0);
    splitter.resize(400, 200);
    splitter.recalc_layout();
    // With style 0 the toggle has no effect and the column keeps its 100 pixels.
    splitter.TogglePane(0);
    EXPECT_EQ(splitter.column_size(0), 100);
}

TEST(RebarToolbar, PlacedControlsGoWithTheBar) {
    auto bar = std::make_unique<CRebarToolbar>();
    // QPointer turns null when its widget is destroyed, which shows that the bar owns what is
    // placed on it.
    QPointer<QWidget> control = new QWidget;
    bar->addWidget(control);
    bar.reset();
    EXPECT_TRUE(control.isNull());
}

} // namespace
