/*
 * Checks that repaints wait while refreshes are off and are flushed together at the last
 * RefreshOn, and how an object's bounds are worked out. InvalidateObject marks the object and
 * queues its window; the flush calls the paint hook, which is replaced here by one that records
 * the window and its page rectangle. The tests then read that record. The count of offs is shared
 * by all windows, so each off needs its on.
 */
#include "canvas_fixture.h"

#include "app/canvas_view_services.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/refresh_deferral.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "records/cpr_field.h"
#include "testing/hook_swap.h"

#include <QWidget>

#include <array>
#include <vector>

namespace {

// What each flush painted: the window and the page rectangle it painted against.
struct Paint {
    CPR_WIN *window;
    std::array<std::int32_t, 4> area;
};
// The paint hook is a plain function with no place for a test's own data, so the record is a
// static that the fixture has to clear for each test.
std::vector<Paint> &paints() {
    static std::vector<Paint> list;
    return list;
}
// The rectangle is copied during the call, because the window's page rectangle may hold something
// else once the flush is over.
void record_paint(int, CPR_WIN *w) {
    paints().push_back({w, {w->pageRect[0], w->pageRect[1], w->pageRect[2], w->pageRect[3]}});
}

class RefreshDeferral : public CanvasTest {
protected:
    RefreshDeferral() {
        ViewServices().paintWindowObjects = record_paint;
        paints().clear();
        other.kind = WINDOW_CANVAS;
        InitGpkList(&other);
    }
    // The count outlives a test, and a failed ASSERT can return before its RefreshOn, so it is
    // brought back to zero here. Both windows leave the queue before the second one's objects are
    // freed.
    ~RefreshDeferral() override {
        while (RefreshDeferralCount() > 0)
            RefreshOn();
        CancelWindowRepaint(&window);
        CancelWindowRepaint(&other);
        FreeGpkList(&other);
        FreeCurrentStyle(&other);
    }
    GpkObject *in_other(int x, int y, int w, int h) {
        GpkObject *o = NewGpkObject(&other, G_BOX);
        o->x = o->dev_x = x, o->y = o->dev_y = y, o->w = o->dev_w = w, o->h = o->dev_h = h;
        AppendObject(&other, o);
        return o;
    }
    // Built before the constructor body replaces the paint hook, and destroyed after the
    // destructor body has run its last flushes.
    HookSwap<CanvasViewServices> saved{ViewServices()};
    CPR_WIN other;
};

TEST_F(RefreshDeferral, OneFlushPaintsEachQueuedWindowOnceWithTheUnion) {
    GpkObject *a = append(G_BOX, 10, 10, 20, 20);
    GpkObject *b = append(G_BOX, 50, 40, 10, 10);
    GpkObject *c = in_other(5, 5, 5, 5);
    RefreshOff();
    InvalidateObject(&window, a);
    InvalidateObject(&other, c);
    InvalidateObject(&window, b);
    EXPECT_TRUE(paints().empty());
    EXPECT_EQ(a->repaint_pending, 1);
    RefreshOn();
    ASSERT_EQ(paints().size(), 2u);
    EXPECT_EQ(paints()[0].window, &window);
    // Boxes (10, 10) to (30, 30) and (50, 40) to (60, 50) join to (10, 10, 60, 50). Windows are
    // painted in the order they were first queued, so the later change to the first window does
    // not move it behind the other.
    EXPECT_EQ(paints()[0].area, (std::array<std::int32_t, 4>{10, 10, 60, 50}));
    EXPECT_EQ(paints()[1].window, &other);
    EXPECT_EQ(paints()[1].area, (std::array<std::int32_t, 4>{5, 5, 10, 10}));
    EXPECT_EQ(a->repaint_pending, 0);
    EXPECT_FALSE(IsWindowRepaintDeferred(&window));
}

TEST_F(RefreshDeferral, NestedOffsFlushOnlyAtTheLastOnAndAreasWaitMeanwhile) {
    GpkObject *a = append(G_BOX, 10, 10, 20, 20);
    RefreshOff();
    RefreshOff();
    InvalidateObject(&window, a);
    // Area requests made while refreshes are off paint nothing at once and add no paint of their
    // own: the last RefreshOn gives just one.
    RepaintArea(&window, 0, 0, 100, 100);
    InvalidateArea(&window, 0, 0, 100, 100);
    RefreshOn();
    EXPECT_TRUE(paints().empty());
    RefreshOn();
    EXPECT_EQ(paints().size(), 1u);
    // With the count at zero the area is painted immediately, and corners given backwards are put
    // in order.
    RepaintArea(&window, 40, 30, 0, 0);
    ASSERT_EQ(paints().size(), 2u);
    EXPECT_EQ(paints()[1].area, (std::array<std::int32_t, 4>{0, 0, 40, 30}));
}

// If the extra RefreshOn took the count to -1, the next RefreshOff would only reach zero and the
// change would be painted at once instead of waiting.
TEST_F(RefreshDeferral, AnUnmatchedOnStaysAtZeroSoTheNextOffDefers) {
    RefreshOn();
    EXPECT_EQ(RefreshDeferralCount(), 0);
    GpkObject *a = append(G_BOX, 10, 10, 20, 20);
    RefreshOff();
    InvalidateObject(&window, a);
    EXPECT_TRUE(IsWindowRepaintDeferred(&window));
    RefreshOn();
    EXPECT_EQ(paints().size(), 1u);
}

TEST_F(RefreshDeferral, RemovedObjectsAreLeftOutAndKeepTheirFlag) {
    GpkObject *a = append(G_BOX, 10, 10, 20, 20);
    GpkObject *b = append(G_BOX, 100, 100, 10, 10);
    RefreshOff();
    InvalidateObject(&window, a);
    InvalidateObject(&window, b);
    // The object is removed after it was queued, so the flush itself has to check the state. The
    // area is that of the first box alone, and the removed one keeps its mark.
    b->state = OBJECT_REMOVED;
    RefreshOn();
    ASSERT_EQ(paints().size(), 1u);
    EXPECT_EQ(paints()[0].area, (std::array<std::int32_t, 4>{10, 10, 30, 30}));
    EXPECT_EQ(b->repaint_pending, 1);
    a->state = OBJECT_REMOVED;
    RefreshOff();
    InvalidateObject(&window, a);
    RefreshOn(); // nothing live is marked: no paint at all
    EXPECT_EQ(paints().size(), 1u);
}

// Invalidating a member goes to its group instead: the member is not marked and the window is not
// queued, so the later RefreshOn has nothing to paint.
TEST_F(RefreshDeferral, AGroupMemberInvalidatesItsGroupEvenWhileRefreshesAreOff) {
    GpkObject *member = append(G_BOX, 10, 10, 20, 20);
    auto *group = new GpkGroup;
    group->members = new GpkMember{member, nullptr};
    window.gpkList->groups = group;
    RefreshOff();
    InvalidateObject(&window, member);
    EXPECT_EQ(member->repaint_pending, 0);
    EXPECT_FALSE(IsWindowRepaintDeferred(&window));
    InvalidateObject(&window, reinterpret_cast<GpkObject *>(group)); // a group record: nothing
    EXPECT_FALSE(IsWindowRepaintDeferred(&window));
    RefreshOn();
    EXPECT_TRUE(paints().empty());
    FreeAllGroups(&window);
}

// A pen of 3 adds 2 on either side before scaling, so a line from 10 to 50 gives 8 to 52. A pen of
// 1 or a filled shape adds nothing, and a null object gives four zeros.
TEST_F(RefreshDeferral, ThePenWidensOnlyUnfilledLinesWiderThanOne) {
    window.zoomX = window.zoomY = 200;
    GpkObject *line = append(G_LINE, 10, 10, 40, 0);
    line->line_width = 3;
    int l, t, r, b;
    GetObjectBounds(&window, line, &l, &t, &r, &b);
    EXPECT_EQ(l, window.ScaleX(8));
    EXPECT_EQ(r, window.ScaleX(52));
    line->line_width = 1;
    GetObjectBounds(&window, line, &l, &t, &r, &b);
    EXPECT_EQ(l, window.ScaleX(10));
    GpkObject *polygon = append(G_POLYLINE | G_FILLED, 10, 10, 40, 40);
    polygon->line_width = 3;
    GetObjectBounds(&window, polygon, &l, &t, &r, &b);
    EXPECT_EQ(l, window.ScaleX(10));
    GetObjectBounds(&window, nullptr, &l, &t, &r, &b);
    EXPECT_EQ(l | t | r | b, 0);
}

// In input mode the size comes from the control and the position from the field: 10 + 70 = 80 and
// 20 + 15 = 35. In design mode the field's own width counts: 10 + 30 = 40.
TEST_F(RefreshDeferral, AFieldWithAControlInInputModeIsTheControlsArea) {
    GpkObject *field = append(G_FIELD, 10, 20, 30, 30);
    CPR_FIELD record;
    QWidget control;
    control.resize(70, 15);
    record.control = &control;
    field->control = &record;
    window.mode = MODE_INPUT;
    int l, t, r, b;
    GetObjectBounds(&window, field, &l, &t, &r, &b);
    EXPECT_EQ(l, 10);
    EXPECT_EQ(t, 20);
    EXPECT_EQ(r, 80);
    EXPECT_EQ(b, 35);
    window.mode = MODE_DESIGN;
    GetObjectBounds(&window, field, &l, &t, &r, &b);
    EXPECT_EQ(r, 40);
    // The control and its record are local, while the field belongs to the window's list and
    // outlives them.
    record.control = nullptr;
    field->control = nullptr;
}

TEST_F(RefreshDeferral, ARecordDestroyedWhileQueuedLeavesTheQueue) {
    InstallCanvasEditing();
    auto *gone = new CPR_WIN;
    gone->kind = WINDOW_CANVAS;
    InitGpkList(gone);
    GpkObject *o = NewGpkObject(gone, G_BOX);
    AppendObject(gone, o);
    RefreshOff();
    InvalidateObject(gone, o);
    EXPECT_TRUE(IsWindowRepaintDeferred(gone));
    FreeGpkList(gone);
    FreeCurrentStyle(gone);
    // Kept only to ask the queue about the address; the record behind it is gone and must not be
    // read.
    const CPR_WIN *address = gone;
    delete gone;
    EXPECT_FALSE(IsWindowRepaintDeferred(address));
    RefreshOn();
    EXPECT_TRUE(paints().empty());
}

} // namespace
