// Running a whole page transition effect: how many steps are drawn, how far apart on the clock,
// what the wait between them delivers, and how the effect ends. The clock is a fake one that
// moves on by a millisecond with every mouse move the wait posts to the view, so the figures
// are exact whatever the machine's speed.
#include "effect_bench.h"

#include "app/canvas_view.h"

#include "platform/gui/backing_image.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace {

// What the view's window procedure saw of an effect.
struct EffectWatch {
    std::uint32_t now = 0; // the fake clock
    int moves = 0;
    std::vector<std::pair<std::uint32_t, int>> changes; // clock and new pixels, per change
    int lastShown = 0;
    std::function<int()> shown; // pixels of the new page on the screen
    std::function<void()> onMove;
    std::function<bool()> holdClock; // true: the clock stands still for this move
    CMeroCanvasView *view = nullptr;
    bool paintingThroughout = true;
    bool flagsAndPositionsRight = true;
};

EffectWatch *watch = nullptr;

std::uint32_t fake_clock() {
    return watch->now;
}

LResult watching_procedure(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message != WM_MOUSEMOVE || !watch) return 0;
    ++watch->moves;
    QPoint cursor = cursor_screen_position();
    ScreenToClient(window, cursor);
    if (wparam != MK_LBUTTON || lparam != MAKELPARAM(cursor.x(), cursor.y()))
        watch->flagsAndPositionsRight = false;
    if (watch->view->m_painting != 1) watch->paintingThroughout = false;
    const int shown = watch->shown ? watch->shown() : 0;
    if (shown != watch->lastShown) watch->changes.push_back({watch->now, shown});
    watch->lastShown = shown;
    if (watch->onMove) watch->onMove();
    if (!watch->holdClock || !watch->holdClock()) ++watch->now;
    return 0;
}

int new_pixels(EffectBench &bench) {
    int count = 0;
    for (int y = 0; y < bench.height; ++y)
        for (int x = 0; x < bench.width; ++x)
            count += bench.shows_new(x, y);
    return count;
}

class EffectRun : public testing::Test {
protected:
    void SetUp() override {
        view = new CMeroCanvasView(nullptr);
        handle = handle_for_widget(view);
        SetWindowProc(handle, watching_procedure);
        w.view = view;
        watch = &w;
        CMeroCanvasView::SetEffectClock(fake_clock);
    }
    void TearDown() override {
        CMeroCanvasView::SetEffectClock(nullptr);
        watch = nullptr;
        delete view.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pump_pending_messages();
    }
    void run(EffectBench &bench) {
        w.shown = [&bench] { return new_pixels(bench); };
        view->RunPageEffect(bench.screen.get(), bench.page.get(), bench.rect());
    }

    QPointer<CMeroCanvasView> view;
    WindowHandle handle = 0;
    EffectWatch w;
};

TEST_F(EffectRun, DissolveOfThreeSecondsDraws32StepsOfTwoCells47MillisecondsApart) {
    EffectBench bench(16, 16); // four tiles: a cell is 4 pixels
    view->m_effectKind = 1;
    ASSERT_EQ(view->m_effectSeconds, 3);
    ASSERT_EQ(view->m_effectSteps, 30);
    run(bench);
    ASSERT_EQ(w.changes.size(), 32u);
    for (std::size_t i = 0; i < w.changes.size(); ++i) {
        EXPECT_EQ(w.changes[i].first, 47 * i) << "step " << i << " starts 3000 / 63 ms on";
        EXPECT_EQ(w.changes[i].second, int(8 * (i + 1))) << "two cells more in four tiles";
    }
    EXPECT_EQ(w.now, 32u * 47) << "about 1.5 s in all";
    EXPECT_EQ(view->m_effectSteps, 64);
    EXPECT_EQ(view->m_painting, 0);
    EXPECT_TRUE(w.paintingThroughout);
    EXPECT_TRUE(w.flagsAndPositionsRight);
}

TEST_F(EffectRun, AFrameRenderedDuringADissolveLeavesItsPatterns) {
    EffectBench bench(16, 16);
    EffectBench frame(16, 16);
    CMeroCanvasView other(nullptr);
    other.m_effectKind = 1;
    view->m_effectKind = 1;
    w.onMove = [&] {
        if (w.now == 100) other.RenderEffectFrame(*frame.screen, *frame.page, 10, frame.rect());
    };
    run(bench); // the patterns are shared: the frame's two cells show early on the view too
    EXPECT_EQ(new_pixels(bench), 16 * 16) << "the running dissolve kept its patterns";
    EXPECT_GT(new_pixels(frame), 0);
}

TEST_F(EffectRun, OneStepDrawsTheFinalStepAtOnce) {
    EffectBench bench(40, 30);
    view->m_effectKind = 6;
    view->m_effectSteps = 1;
    run(bench);
    ASSERT_EQ(w.changes.size(), 1u);
    EXPECT_EQ(w.changes[0], std::make_pair(0u, 40 * 30));
    EXPECT_EQ(w.moves, 1) << "no interval: the wait pumps once";
}

TEST_F(EffectRun, MosaicOfFewerThanTwentyCellsDrawsNothingButTakesItsTime) {
    EffectBench bench(6, 8);
    view->m_effectKind = 15;
    run(bench);
    EXPECT_TRUE(w.changes.empty());
    EXPECT_EQ(new_pixels(bench), 0);
    EXPECT_EQ(w.now, 30u * (3000 / 29));
}

TEST_F(EffectRun, KindTenOnlyWaitsAndOtherKindsDoNotRun) {
    EffectBench bench(40, 30);
    view->m_effectKind = 10;
    view->m_effectSeconds = 1;
    view->m_effectSteps = 5;
    run(bench);
    EXPECT_TRUE(w.changes.empty());
    EXPECT_EQ(w.now, 5u * 250);
    for (int kind : {0, 17, -1}) {
        view->m_effectKind = kind;
        run(bench);
    }
    view->m_effectKind = 6;
    view->m_effectSteps = 0;
    run(bench);
    EXPECT_EQ(w.now, 5u * 250) << "nothing ran";
    EXPECT_EQ(new_pixels(bench), 0);
}

TEST_F(EffectRun, WaitDeliversOtherWindowsMessagesWithinTheStep) {
    QWidget other;
    const WindowHandle other_handle = handle_for_widget(&other);
    static std::vector<std::uint32_t> delivered;
    delivered.clear();
    SetWindowProc(other_handle, [](WindowHandle, MessageId message, WParam, LParam) -> LResult {
        if (message == WM_USER + 7) delivered.push_back(watch->now);
        return 0;
    });
    PostMessage(other_handle, WM_USER + 7, 0, 0); // waiting before the effect
    w.onMove = [&] {
        if (w.now == 100) PostMessage(other_handle, WM_USER + 7, 0, 0);
    };
    EffectBench bench(40, 30);
    view->m_effectKind = 6;
    view->m_effectSeconds = 1;
    view->m_effectSteps = 5;
    run(bench);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0], 0u) << "delivered in the first wait";
    EXPECT_EQ(delivered[1], 101u) << "delivered right after the move that posted it";
}

TEST_F(EffectRun, EffectEndsWhenTheViewsWindowGoesAway) {
    EffectBench bench(40, 30);
    view->m_effectKind = 6;
    view->m_effectSteps = 5;
    w.onMove = [&] {
        if (w.now == 10) DestroyWindow(handle);
    };
    run(bench);
    EXPECT_EQ(w.moves, 11);
    EXPECT_EQ(view->m_painting, 0);
    EXPECT_EQ(new_pixels(bench), 0) << "only the first step, which shows nothing, was drawn";
}

// The steps reach the screen while the paint context lives: the view repaints between them.
class PaintCountingView : public BackingImageView {
public:
    QImage lastPainted;
    bool ignoreChanges = false; // as a view does while it paints a pass of its own

    void backingImageChanged() override {
        if (!ignoreChanges) BackingImageView::backingImageChanged();
    }

protected:
    void paintContent(const QRect &) override { lastPainted = backingImage().copy(); }
};

// A message that runs the effect, as a paint delivered by the message loop does.
struct EffectRequest {
    CMeroCanvasView *view;
    DrawContext *paint;
    EffectBench *bench;
};
EffectRequest *effect_request = nullptr;
constexpr MessageId kRunEffect = WM_USER + 9;

LResult effect_running_procedure(WindowHandle, MessageId message, WParam, LParam) {
    if (message == kRunEffect && effect_request)
        effect_request->view->RunPageEffect(effect_request->paint,
                                            effect_request->bench->page.get(),
                                            effect_request->bench->rect());
    return 0;
}

// Runs a wipe of three steps onto a shown view: directly, from a delivered message, or onto a
// view that ignores image changes meanwhile. The clock stands at the middle step's start until
// the view has painted that step (or twenty seconds have passed) while the effect's own wait
// goes on pumping. Gives the columns of the middle step's row 20 that the view painted.
enum class EffectStart { directly, fromMessage, duringOwnPass };

int columns_painted_at_middle_step(CMeroCanvasView &view, EffectWatch &w, EffectStart start) {
    PaintCountingView screen;
    screen.ignoreChanges = start == EffectStart::duringOwnPass;
    screen.resize(80, 54);
    screen.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&screen));
    screen.backingImage().fill(kOldPage);
    EffectBench bench(40, 30);
    DrawContext dc(screen);
    dc.setViewportOrg(QPoint(bench.marginX, bench.marginY));
    view.m_effectKind = 6;
    view.m_effectSteps = 3;
    view.m_effectSeconds = 1; // steps at 0, 500 and 1000
    const auto painted = [&] {
        int count = 0;
        for (int x = 0; x < 40; ++x)
            count += screen.lastPainted.pixel(x + bench.marginX, 20) ==
                     new_page_pixel(x + bench.marginX, 20);
        return count;
    };
    QElapsedTimer held;
    int at_middle = -1;
    w.holdClock = [&] {
        if (w.now != 500) return false;
        if (!held.isValid()) held.start();
        at_middle = painted();
        return at_middle != 20 && held.elapsed() < 20000;
    };
    if (start != EffectStart::fromMessage) {
        view.RunPageEffect(&dc, bench.page.get(), bench.rect());
    } else {
        QWidget requester;
        const WindowHandle requester_handle = handle_for_widget(&requester);
        SetWindowProc(requester_handle, effect_running_procedure);
        EffectRequest request{&view, &dc, &bench};
        effect_request = &request;
        PostMessage(requester_handle, kRunEffect, 0, 0);
        pump_pending_messages();
        effect_request = nullptr;
    }
    EXPECT_EQ(w.now, 1500u) << "the effect ran to its end";
    w.holdClock = nullptr;
    return at_middle;
}

TEST_F(EffectRun, EveryStepIsOnTheScreenBeforeTheNextOne) {
    EXPECT_EQ(columns_painted_at_middle_step(*view, w, EffectStart::directly), 20);
}

TEST_F(EffectRun, StepsOfAnEffectRunFromADeliveredMessageReachTheScreen) {
    EXPECT_EQ(columns_painted_at_middle_step(*view, w, EffectStart::fromMessage), 20);
}

TEST_F(EffectRun, StepsReachTheScreenOfAViewThatIgnoresChangesWhileItPaints) {
    EXPECT_EQ(columns_painted_at_middle_step(*view, w, EffectStart::duringOwnPass), 20);
}

TEST_F(EffectRun, StepsLastAtLeastTheIntervalOnTheRealClock) {
    CMeroCanvasView::SetEffectClock(nullptr);
    EffectBench bench(40, 30);
    view->m_effectKind = 6;
    view->m_effectSeconds = 1;
    view->m_effectSteps = 5; // 250 ms a step
    std::vector<std::uint32_t> step_ticks;
    w.onMove = [&] {
        if (w.changes.size() > step_ticks.size()) step_ticks.push_back(GetTickCount());
    };
    const std::uint32_t started = GetTickCount();
    run(bench);
    EXPECT_GE(GetTickCount() - started, 5u * 250);
    EXPECT_EQ(step_ticks.size(), 4u) << "every step but the first, which shows nothing";
    EXPECT_EQ(new_pixels(bench), 40 * 30);
}

} // namespace
