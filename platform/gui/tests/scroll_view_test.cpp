/*
 * Drives a scroll view through real Qt scroll bars and wheel events and checks the position, the
 * thumb size and the bar states that result. The fixture builds and shows a new view for each
 * test, and its helpers find a bar or send a wheel event to the view. The last test replaces the
 * scroll handler with one that only records codes, which shows that the view's position moves
 * through that handler.
 */
#include "platform/gui/scroll_view.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A surface 800 by 600 in a view 200 by 150, with a page step much smaller than the view,
// as canvas windows set it.
class ScrollViewTest : public testing::Test {
protected:
    void SetUp() override {
        view = std::make_unique<ScrollView>();
        view->resize(200, 150);
        view->setScrollSizes(QSize(800, 600), QSize(40, 40), QSize(10, 10));
        view->show();
        // A fatal failure in SetUp makes the test body be skipped, so no test runs against a view
        // that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    QScrollBar *bar(Qt::Orientation orientation) const {
        for (QScrollBar *b : view->findChildren<QScrollBar *>())
            if (b->orientation() == orientation) return b;
        // Callers that do not check for null rely on the view having both bars.
        return nullptr;
    }
    // Angles are in eighths of a degree, so 120 is one notch of a common wheel. The pixel delta is
    // left empty, which leaves the angle as the only measure. The event is delivered before
    // sendEvent returns, so the position can be read straight after.
    void wheel(QPoint angle, Qt::KeyboardModifiers modifiers) {
        QPointF at(50, 50);
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &event);
    }
    std::unique_ptr<ScrollView> view;
};

// The thumb's share of its groove, as the bar's own style draws it.
double thumb_share(QScrollBar *bar) {
    // The option is filled from the bar's public values, so the style computes the same geometry
    // as for painting. Thumb and groove are then compared along the bar's own direction.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    QStyle *style = bar->style();
    QRect thumb =
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    QRect groove =
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    bool across = bar->orientation() == Qt::Horizontal;
    return double(across ? thumb.width() : thumb.height()) /
           (across ? groove.width() : groove.height());
}

TEST_F(ScrollViewTest, TheThumbShowsTheVisiblePartOfTheSurface) {
    QRect client = view->clientRect();
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar *b = bar(orientation);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible());
        bool across = orientation == Qt::Horizontal;
        // A client 200 wide would show 200 / 800 = 0.25 of the surface. A thumb sized by the page
        // step of 40 would be far smaller, well outside the tolerance of 0.03.
        double visible = double(across ? client.width() : client.height()) / (across ? 800 : 600);
        EXPECT_NEAR(thumb_share(b), visible, 0.03) << (across ? "horizontal" : "vertical");
    }
    // The picture is written only when the variable names a directory; no check depends on it.
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        view->grab().save(QString("%1/scroll_view_thumbs.png").arg(dir));

    // A click in the groove still moves by the page step, not by the visible part.
    bar(Qt::Vertical)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view->scrollPosition(), QPoint(0, 40));
}

TEST_F(ScrollViewTest, ShiftWheelAndTheSidewaysWheelScrollSideways) {
    struct Case {
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        QPoint moved;
    };
    // One notch is three lines of 10, hence the 30. A negative angle moves towards the end of the
    // surface, a positive one back.
    const Case cases[] = {
        {{0, -120}, Qt::NoModifier, {0, 30}},    // a notch down: three lines down
        {{0, -120}, Qt::ShiftModifier, {30, 0}}, // with Shift: three lines right
        {{-120, 0}, Qt::NoModifier, {30, 0}},    // the sideways wheel
        {{0, 120}, Qt::ShiftModifier, {-30, 0}}, // back left
    };
    // Starts away from the edges so that no move is cut short. The cases build on each other: x
    // runs 100, 130, 160, 130, while y goes to 130 in the first and stays.
    view->scrollToPosition(QPoint(100, 100));
    for (const Case &c : cases) {
        QPoint before = view->scrollPosition();
        wheel(c.angle, c.modifiers);
        EXPECT_EQ(view->scrollPosition() - before, c.moved)
            << c.angle.x() << "," << c.angle.y() << " shift " << bool(c.modifiers);
    }
}

TEST_F(ScrollViewTest, ADisabledBarStaysShownAndAValidatedViewPaintsNothing) {
    // Shown and enabled are separate states: disabling the vertical bar neither hides it nor
    // touches the horizontal one.
    view->enableScrollBar(SB_VERT, false);
    EXPECT_TRUE(view->isScrollBarShown(SB_VERT));
    EXPECT_FALSE(view->isScrollBarEnabled(SB_VERT));
    EXPECT_FALSE(bar(Qt::Vertical)->isEnabled());
    EXPECT_TRUE(view->isScrollBarEnabled(SB_HORZ));
    view->enableScrollBar(SB_BOTH, true);
    EXPECT_TRUE(bar(Qt::Vertical)->isEnabled());
    view->invalidate();
    // Read before any events are processed, so no paint can have emptied the region in between.
    EXPECT_FALSE(view->invalidRegion().isEmpty());
    view->validate();
    EXPECT_TRUE(view->invalidRegion().isEmpty());
}

// A view that scrolls in its own units gets the scroll codes itself.
class CodeRecordingView : public ScrollView {
public:
    std::vector<int> codes;

protected:
    // Does not call the base handler, so the codes are recorded and nothing scrolls.
    void onScroll(int, int code, int) override { codes.push_back(code); }
};

TEST(ScrollViewCodes, ViewsThatScrollByTheirOwnUnitsGetTheCodes) {
    CodeRecordingView view;
    view.resize(200, 150);
    view.setScrollSizes(QSize(800, 600), QSize(40, 40), QSize(10, 10));
    view.show();
    for (QScrollBar *b : view.findChildren<QScrollBar *>())
        if (b->orientation() == Qt::Horizontal)
            b->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // One page action gives two calls, the page code and then the end of scrolling.
    EXPECT_EQ(view.codes, (std::vector<int>{SB_PAGERIGHT, SB_ENDSCROLL}));
    EXPECT_EQ(view.scrollPosition(), QPoint(0, 0));
}

} // namespace
