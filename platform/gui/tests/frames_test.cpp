/*
 * Opens real frame windows and checks the messages they receive when they change state, are
 * activated or are arranged. Frames and views use the window class "recording frame", whose
 * procedure notes three kinds of message in the shared list frame_messages and passes everything
 * on to DefWindowProc. A test empties the list, acts, lets the event loop run where messages may
 * come late, and then filters the list by message. Leftovers from an earlier step would count as
 * results, so the clearing has to come before the action.
 */
#include "platform/gui/frames.h"

#include <QLabel>
#include <QMdiArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct FrameMessage {
    WindowHandle window;
    MessageId message;
    WParam wparam;
    LParam lparam;
};
// Shared by all windows of the class, in order of arrival; the window field tells whose message it
// was.
std::vector<FrameMessage> frame_messages;

LResult frame_recording_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message == WM_SIZE || message == WM_MDIACTIVATE || message == WM_INITIALUPDATE)
        frame_messages.push_back({window, message, wparam, lparam});
    // Recorded messages are passed on as well, so recording does not take the default handling
    // away from the window.
    return DefWindowProc(window, message, wparam, lparam);
}

std::vector<FrameMessage> frame_messages_of(MessageId message) {
    std::vector<FrameMessage> out;
    for (const FrameMessage &m : frame_messages)
        if (m.message == message) out.push_back(m);
    return out;
}

// The kinds of the WM_SIZE messages seen since the last call.
std::vector<int> size_kinds() {
    // Runs the event loop for 20 milliseconds, so that size changes still on their way are
    // recorded before the list is read.
    QTest::qWait(20);
    std::vector<int> kinds;
    for (const FrameMessage &m : frame_messages_of(WM_SIZE))
        kinds.push_back(int(m.wparam));
    // Empties the list of all messages, not only WM_SIZE, so activations needed later must be read
    // before this call.
    frame_messages.clear();
    return kinds;
}

class FramesTest : public testing::Test {
protected:
    void SetUp() override {
        frame_messages.clear();
        RegisterWindowClass("recording frame", frame_recording_proc);
    }
};

TEST_F(FramesTest, FrameStateChangesAreReportedOnceWithTheirKind) {
    FrameWindow frame("recording frame");
    frame.resize(300, 200);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Drops the sizes from the first showing, so the next comparison sees the maximising alone.
    size_kinds();
    ShowWindow(frame.handle(), SW_SHOWMAXIMIZED);
    // Comparing the whole vector also fails when the change is reported twice.
    EXPECT_EQ(size_kinds(), std::vector<int>{SIZE_MAXIMIZED});
    EXPECT_TRUE(IsZoomed(frame.handle()));
    ShowWindow(frame.handle(), SW_MINIMIZE);
    EXPECT_EQ(size_kinds(), std::vector<int>{SIZE_MINIMIZED});
    EXPECT_TRUE(IsIconic(frame.handle()));
    frame_messages.clear();
    ShowWindow(frame.handle(), SW_RESTORE);
    QTest::qWait(20);
    std::vector<FrameMessage> sizes = frame_messages_of(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    // Restoring may report more than one size, so only the last one, the final state, is checked.
    EXPECT_EQ(sizes.back().wparam, WParam(SIZE_RESTORED));
    // The low word of lparam carries the new width.
    EXPECT_EQ(GET_X_LPARAM(sizes.back().lparam), frame.width());
    EXPECT_FALSE(IsIconic(frame.handle()));
    EXPECT_FALSE(IsZoomed(frame.handle()));
    // ShowWindow returns whether the window was visible before the call: true when hiding the
    // shown frame, false when showing the hidden one. Handle 0 gives false.
    EXPECT_TRUE(ShowWindow(frame.handle(), SW_HIDE));
    EXPECT_FALSE(ShowWindow(frame.handle(), SW_SHOW));
    EXPECT_FALSE(ShowWindow(0, SW_SHOW));
}

struct NamedDocument : Document {};

DocumentTemplate label_template() {
    DocumentTemplate t;
    t.resource_id = 1000;
    t.frame_class = "recording frame";
    t.view_class = "recording frame";
    t.make_view = [](Document &document, QWidget *frame) {
        // The label is a child of the frame, so Qt deletes it together with the frame.
        return new QLabel(document.title, frame);
    };
    return t;
}

TEST_F(FramesTest, ChildActivationTellsTheChildLosingItFirstThenTheOneGainingIt) {
    MdiFrame frame("recording frame");
    frame.resize(600, 400);
    frame.show();
    DocumentTemplate t = label_template();
    NamedDocument first, second;
    first.title = "Page one";
    second.title = "Page two";
    ChildFrame *a = t.open_frame(frame, first);
    ChildFrame *b = t.open_frame(frame, second);
    // The child opened last is the active one, so activating a below is a real change.
    EXPECT_EQ(frame.active_child(), b);
    EXPECT_EQ(a->windowTitle(), "Page one");

    // Each view had its initial update and belongs to its document.
    std::vector<FrameMessage> updates = frame_messages_of(WM_INITIALUPDATE);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].window, first.first_view());
    EXPECT_EQ(GetDlgCtrlID(first.first_view()), FIRST_PANE_ID);
    EXPECT_EQ(GetParent(first.first_view()), a->handle());

    // Opening the children recorded activations too, and these must not mix with the one under
    // test.
    frame_messages.clear();
    frame.activate(a);
    std::vector<FrameMessage> activations = frame_messages_of(WM_MDIACTIVATE);
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[0].window, b->handle());
    EXPECT_EQ(activations[1].window, a->handle());
    // Both children get the same pair, the loser in wparam and the winner in lparam. Only the
    // receiving window tells the two messages apart, and b, the loser, comes first.
    for (const FrameMessage &m : activations) {
        EXPECT_EQ(m.wparam, b->handle());
        EXPECT_EQ(m.lparam, LParam(a->handle()));
    }
    EXPECT_EQ(frame.active_child(), a);

    // Closing the active child hands activation on, with nothing losing it twice.
    frame_messages.clear();
    a->close();
    // Gives the event loop time to remove the closed child before the list of children is read.
    QTest::qWait(20);
    EXPECT_EQ(frame.children(), std::vector<ChildFrame *>{b});
    activations = frame_messages_of(WM_MDIACTIVATE);
    ASSERT_FALSE(activations.empty());
    // Closing may send several activations; the last one must name b as the winner.
    EXPECT_EQ(activations.back().lparam, LParam(b->handle()));
    // The document outlives its frame, so it has to forget the view and give 0, not a stale
    // handle.
    EXPECT_EQ(first.first_view(), 0u); // its view died with its frame
}

TEST_F(FramesTest, ChildrenMaximiseTileAndCascade) {
    MdiFrame frame("recording frame");
    frame.resize(640, 480);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    DocumentTemplate t = label_template();
    NamedDocument docs[3];
    std::vector<ChildFrame *> children;
    for (NamedDocument &d : docs)
        children.push_back(t.open_frame(frame, d));

    // Starts as true so that the check below shows active_child really writes the value.
    bool maximized = true;
    frame.active_child(&maximized);
    EXPECT_FALSE(maximized);
    size_kinds();
    ShowWindow(children[2]->handle(), SW_SHOWMAXIMIZED);
    frame.active_child(&maximized);
    EXPECT_TRUE(maximized);
    std::vector<int> kinds = size_kinds();
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.back(), SIZE_MAXIMIZED);
    // The child must be back at normal size before tiling, as a maximised one would cover the
    // others.
    ShowWindow(children[2]->handle(), SW_RESTORE);

    frame.tile();
    // The children's geometry is relative to the viewport, so its own rectangle is the area they
    // must lie in.
    QRect area = frame.client()->viewport()->rect();
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_TRUE(area.contains(children[i]->geometry())) << i;
        // Starting at i + 1 compares each pair once and no child with itself.
        for (std::size_t j = i + 1; j < children.size(); ++j)
            EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry()));
    }
    frame.cascade();
    std::vector<ChildFrame *> order = frame.children();
    ASSERT_EQ(order.size(), 3u);
    std::vector<QPoint> corners;
    for (ChildFrame *c : order)
        corners.push_back(c->pos());
    // Sorted from top to bottom, so the check does not depend on the order in which children()
    // lists the frames.
    std::sort(corners.begin(), corners.end(), [](QPoint l, QPoint r) { return l.y() < r.y(); });
    // The strict comparisons show that the corners step to the right and downwards, where frames
    // on one spot would be equal.
    EXPECT_LT(corners[0].x(), corners[1].x());
    EXPECT_LT(corners[1].y(), corners[2].y());
}

} // namespace
