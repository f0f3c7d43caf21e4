/*
 * Builds real Qt main windows and checks where bars dock or float, what show messages they receive
 * and how status panes, splitter and menu are laid out. The fixture gives each test its own frame
 * and an empty notice list. Bars made with the class "recording bar" send their messages to a
 * procedure that notes each WM_SHOWWINDOW in that shared list, so the class has to be registered
 * before such a bar is made. Layout is measured only after the window has been exposed.
 */
#include "platform/gui/control_bars.h"

#include "platform/gui/frames.h"
#include "platform/gui/menus.h"
#include "platform/gui/splitter.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct ShowNotice {
    bool shown;
    // The message's lparam: 0 when the bar itself was shown or hidden, an SW_PARENT value when its
    // frame was.
    LParam status;
};
// Global because the window procedure is a plain function with no way to reach the fixture. It
// outlives each test, so SetUp empties it.
std::vector<ShowNotice> show_notices;

LResult bar_recording_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message == WM_SHOWWINDOW) show_notices.push_back({wparam != 0, lparam});
    // The message is only noted, then handled as usual, so recording does not change how the bar
    // behaves.
    return DefWindowProc(window, message, wparam, lparam);
}

class ControlBarsTest : public testing::Test {
protected:
    void SetUp() override {
        show_notices.clear();
        RegisterWindowClass("recording bar", bar_recording_proc);
        frame.setCentralWidget(new QLabel("canvas"));
        frame.resize(500, 300);
    }
    QMainWindow frame;
};

TEST_F(ControlBarsTest, AlignBitsGiveTheSidesABarMayDockAt) {
    struct Case {
        BarStyle style;
        Qt::DockWidgetAreas areas;
    };
    // Side bits add up: the first case allows left and right together. 0xB2 contributes no side,
    // as the last case shows, where no docking area is left.
    const Case cases[] = {
        {0x1400 | 0x4100, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea},
        {0x2800, Qt::TopDockWidgetArea},
        {0x8200 | 0xB2, Qt::BottomDockWidgetArea},
        {0xF000, Qt::AllDockWidgetAreas},
        {0xB2 | CBRS_FLOAT_MULTI, Qt::NoDockWidgetArea},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dock_areas_of(c.style), c.areas) << c.style;
}

TEST_F(ControlBarsTest, LeftAndRightBarDocksOnlyAtThoseSides) {
    // The frame is passed as the parent, and Qt deletes children with their parent, so the test
    // does not delete the bar.
    auto *bar = new ControlBar(&frame, new QLabel("fields"), 0xB2 | 0x1400 | 0x4100, 0xE810,
                               "recording bar");
    frame.show();
    EXPECT_TRUE(bar->dockable());
    EXPECT_FALSE(bar->isFloating());
    // With both sides allowed, the bar starts out on the left.
    EXPECT_EQ(frame.dockWidgetArea(bar), Qt::LeftDockWidgetArea);
    // A side outside the bar's style is refused with false, and the later move to the right still
    // works.
    EXPECT_FALSE(bar->dock_at(Qt::TopDockWidgetArea));
    EXPECT_FALSE(bar->dock_at(Qt::BottomDockWidgetArea));
    EXPECT_TRUE(bar->dock_at(Qt::RightDockWidgetArea));
    EXPECT_EQ(frame.dockWidgetArea(bar), Qt::RightDockWidgetArea);
    EXPECT_EQ(GetDlgCtrlID(bar->handle()), 0xE810);
}

TEST_F(ControlBarsTest, BarThatMayDockNowhereFloats) {
    auto *bar =
        new ControlBar(&frame, new QLabel("palette"), 0xB2 | CBRS_FLOAT_MULTI, 1, "recording bar");
    frame.show();
    EXPECT_FALSE(bar->dockable());
    EXPECT_TRUE(bar->isFloating());
    // With no side allowed, each attempt to dock has to be refused, and the bar must still be
    // floating when it is then moved.
    for (Qt::DockWidgetArea side : {Qt::LeftDockWidgetArea, Qt::TopDockWidgetArea,
                                    Qt::RightDockWidgetArea, Qt::BottomDockWidgetArea})
        EXPECT_FALSE(bar->dock_at(side));
    bar->float_at(QPoint(40, 50));
    EXPECT_TRUE(bar->isFloating());
    EXPECT_EQ(bar->pos(), QPoint(40, 50));
}

TEST_F(ControlBarsTest, FixedBarCannotBeMovedOrFloatedByTheUser) {
    auto *bar = new ControlBar(&frame, new QLabel("tools"), CBRS_ALIGN_ANY, 2, "recording bar");
    EXPECT_TRUE(bar->features() & QDockWidget::DockWidgetMovable);
    // Fixing takes away both moving and floating, and lifting it gives floating back.
    bar->set_fixed(true);
    EXPECT_TRUE(bar->fixed());
    EXPECT_FALSE(bar->features() & QDockWidget::DockWidgetMovable);
    EXPECT_FALSE(bar->features() & QDockWidget::DockWidgetFloatable);
    bar->set_fixed(false);
    EXPECT_TRUE(bar->features() & QDockWidget::DockWidgetFloatable);
}

TEST_F(ControlBarsTest, ShowingAndHidingTellWhetherTheBarOrItsFrameDidIt) {
    auto *bar = new ControlBar(&frame, new QLabel("fields"), 0x1400, 3, "recording bar");
    frame.show();
    // Asserted because back() on an empty vector is undefined. Only the last notice is checked, as
    // the number sent by the first showing is not pinned down.
    ASSERT_FALSE(show_notices.empty());
    EXPECT_TRUE(show_notices.back().shown);
    show_notices.clear();
    frame.hide();
    ASSERT_EQ(show_notices.size(), 1u);
    EXPECT_FALSE(show_notices[0].shown);
    EXPECT_EQ(show_notices[0].status, SW_PARENTCLOSING);
    frame.show();
    // Drops the notice from showing the frame, so that the next ones come from the bar alone.
    show_notices.clear();
    bar->hide();
    ASSERT_EQ(show_notices.size(), 1u);
    EXPECT_EQ(show_notices[0].status, 0);
    bar->show();
    // The list was not cleared after hiding, so the showing is its second entry.
    ASSERT_EQ(show_notices.size(), 2u);
    EXPECT_TRUE(show_notices[1].shown);
    EXPECT_EQ(show_notices[1].status, 0);
    show_notices.clear();
    frame.hide(); // a bar hidden by its frame
    frame.show();
    ASSERT_EQ(show_notices.size(), 2u);
    EXPECT_EQ(show_notices[1].status, SW_PARENTOPENING);
}

TEST_F(ControlBarsTest, StatusPanesKeepTheirWidthsAndTheStretchingOneTakesTheRest) {
    auto *status = new PaneStatusBar;
    frame.setStatusBar(status);
    status->set_indicators(3);
    // Pane 0 asks for 100 pixels but stretches. In a frame 500 wide the fixed panes take 80 + 40,
    // leaving up to 380 before gaps, so more than 200 is expected.
    status->set_pane_info(0, 0, SBPS_STRETCH | SBPS_NOBORDERS, 100);
    status->set_pane_info(1, 0, 0, 80);
    status->set_pane_info(2, 7, SBPS_POPOUT, 40);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_EQ(status->pane_count(), 3);
    EXPECT_EQ(status->pane_rect(1).width(), 80);
    EXPECT_EQ(status->pane_rect(2).width(), 40);
    EXPECT_GT(status->pane_rect(0).width(), 200);
    EXPECT_LT(status->pane_rect(0).right(), status->pane_rect(1).left());
    EXPECT_LT(status->pane_rect(1).right(), status->pane_rect(2).left());
    EXPECT_EQ(status->pane_id(2), 7);
    EXPECT_EQ(status->pane_style(0), SBPS_STRETCH | SBPS_NOBORDERS);
    EXPECT_TRUE(status->set_pane_text(1, "Page 1"));
    EXPECT_EQ(status->pane_text(1), "Page 1");
    // Index 3 is one past the last pane. Indices outside the range are answered with false or -1.
    EXPECT_FALSE(status->set_pane_text(3, "x"));
    EXPECT_EQ(status->pane_id(-1), -1);
    // Setting a smaller count removes the surplus panes.
    status->set_indicators(1);
    EXPECT_EQ(status->pane_count(), 1);
    EXPECT_EQ(status->pane_text(0), "");
}

// Each pane is placed once: a bar of 3,000 panes set last to first is built in a moment and
// keeps its panes in index order.
TEST_F(ControlBarsTest, AStatusBarOfThousandsOfPanesKeepsTheirOrder) {
    constexpr int count = 3000;
    auto *status = new PaneStatusBar;
    frame.setStatusBar(status);
    status->set_indicators(count);
    // Filling from the last index down makes the order of the calls the reverse of the order
    // wanted on screen. Each id equals its index, so a misplaced pane can be recognised.
    for (int i = count - 1; i >= 0; --i)
        ASSERT_TRUE(status->set_pane_info(i, i, i == 0 ? SBPS_STRETCH : 0, 2));
    status->set_pane_text(count - 1, "last");
    // Twelve pixels for each pane of width 2 leaves ten for the gaps around it, 36,000 in all.
    frame.resize(count * 12, 100); // room for every pane
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_EQ(status->pane_count(), count);
    EXPECT_EQ(status->pane_text(count - 1), "last");
    for (int i = 1; i < count; ++i) {
        ASSERT_EQ(status->pane_id(i), i);
        // Strictly rising left edges prove the order. The assertion stops at the first pane out of
        // place.
        ASSERT_LT(status->pane_rect(i - 1).left(), status->pane_rect(i).left()) << i;
    }
}

// The frame a window with a menu, a docked bar, a panel and a status bar gets.
TEST_F(ControlBarsTest, FrameWithMenuBarSplitterAndStatusBarLaysThemOut) {
    FrameWindow window(WINDOW_CLASS);
    window.setWindowTitle("Site");
    window.resize(640, 420);
    Menu menu(Menu::Kind::bar);
    build_menu(menu, {MenuEntry::popup("&File", {MenuEntry::command("&Open", 1)}),
                      MenuEntry::popup("&Edit", {MenuEntry::command("&Undo", 2)}),
                      MenuEntry::command("&Window", 3)});
    install_menu_bar(&window, &menu);
    auto *splitter = new StaticSplitter(1, 2);
    auto *page = new QLabel("page");
    page->setAutoFillBackground(true);
    page->setStyleSheet("background: white");
    auto *panel = new QLabel("panel");
    panel->setAutoFillBackground(true);
    panel->setStyleSheet("background: #ffffe0");
    splitter->set_pane(0, 0, page);
    splitter->set_pane(0, 1, panel);
    // Column 0 is given 400 pixels, and column 1 takes what the window has left.
    splitter->set_column_info(0, 400, 10);
    window.setCentralWidget(splitter);
    auto *fields = new QLabel("fields");
    fields->setMinimumWidth(90);
    auto *bar = new ControlBar(&window, fields, 0xB2 | 0x1400 | 0x4100, 4, WINDOW_CLASS);
    auto *status = new PaneStatusBar;
    window.setStatusBar(status);
    status->set_indicators(2);
    status->set_pane_info(0, 0, SBPS_STRETCH, 0);
    status->set_pane_info(1, 0, 0, 90);
    status->set_pane_text(0, "Ready");
    status->set_pane_text(1, "Page 1");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QRect bar_rect = bar->geometry(), split_rect = splitter->geometry();
    // Checks the order from top to bottom: the menu ends above whichever of bar and splitter
    // starts higher, and the status bar begins below the splitter.
    EXPECT_LE(menu.bar()->geometry().bottom(), std::min(bar_rect.top(), split_rect.top()));
    EXPECT_LE(bar_rect.right(), split_rect.left());
    EXPECT_GE(status->geometry().top(), split_rect.bottom());
    EXPECT_EQ(splitter->column_size(0), 400);
    // The distance from the page's right end to the panel's left is the splitter's own divider, 7
    // pixels.
    EXPECT_EQ(panel->x() - (page->x() + page->width()), 7);
    if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
        window.grab().save(QString::fromLocal8Bit(folder) + "/frame.png");
}

} // namespace
