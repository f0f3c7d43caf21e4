/*
 * Checks that `DrawWindowRectangle` restores the view's backing image when the same outline is
 * drawn twice, and that it writes place and size to the status bar in unzoomed units. The window
 * only borrows the view and the bar, which the fixture owns.
 */
#include "field_test_support.h"

#include "fields/window_drawing.h"

#include "platform/gui/control_bars.h"
#include "platform/gui/scroll_view.h"

#include <QCoreApplication>
#include <QImage>

#include <memory>

namespace {

class WindowDrawing : public FieldWindowTest {
protected:
    void SetUp() override {
        FieldWindowTest::SetUp();
        view = std::make_unique<ScrollView>();
        view->resize(200, 150);
        view->setScrollSizes(QSize(200, 150), QSize(100, 100), QSize(10, 10));
        view->show();
        QCoreApplication::processEvents();
        window->view = view.get();
        bar = std::make_unique<PaneStatusBar>();
        bar->set_indicators(3);
        window->statusBar = bar.get();
        window->zoomX = window->zoomY = 200;
        window->mode = MODE_DESIGN; // the status bar shows figures while designing
    }
    void TearDown() override {
        // Cleared first, because the view and the bar are destroyed with the fixture, after
        // TearDown.
        window->view = nullptr;
        window->statusBar = nullptr;
        FieldWindowTest::TearDown();
    }
    std::unique_ptr<ScrollView> view;
    std::unique_ptr<PaneStatusBar> bar;
};

TEST_F(WindowDrawing, TrackingRectangleDrawnTwiceLeavesTheImageAndShowsTheSize) {
    ASSERT_FALSE(view->backingImage().isNull());
    view->backingImage().fill(Qt::white);
    const QImage before = view->backingImage().copy();
    DrawWindowRectangle(window, 40, 30, 10, 10);
    EXPECT_NE(view->backingImage(), before) << "the outline shows";
    // At 200 percent 40,30 becomes 20,15. Both corners count, so the width is 40 - 10 + 1 = 31,
    // and 15.5 is rounded up to 16.
    EXPECT_EQ(bar->pane_text(1), "20,15");
    EXPECT_EQ(bar->pane_text(2), "16x11") << "31 by 21 pixels at 200 percent";
    DrawWindowRectangle(window, 40, 30, 10, 10);
    EXPECT_EQ(view->backingImage(), before);
}

} // namespace
