// Groups as a user meets them on a real canvas view: Shift-clicks, the "group" command, the
// diamond markers of the selected group and a scaling drag of one of them, with undo.
#include "canvas_view_fixture.h"

#include "app/windows/window_commands.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/object_commands.h"
#include "canvas/undo_records.h"
#include "records/window_record.h"

#include "engine/script_values.h"

#include "platform/gui/input_state.h"

#include <QMouseEvent>

namespace {

// Alpha is part of the value because the tests compare it with whole page_pixel results, without
// masking.
constexpr QRgb DIAMOND_FACE = 0xFFC0C0C0;

// Fixture that drives a real view with Qt mouse events in page coordinates. It starts with two
// boxes that don't overlap, (40, 40) to (99, 79) and (140, 100) to (179, 139), so a group of both
// spans (40, 40) to (179, 139). The expected numbers in the tests rest on these positions.
class GroupOnView : public CanvasViewTest {
protected:
    // The handle painters are hooks and have to be set for any diamond to appear. Undo is switched
    // on here because two tests end by replaying the edit they made.
    GroupOnView() {
        InstallCanvasEditing();
        InstallCanvasCommands();
        PainterHooks().drawObjectHandles = DrawObjectHandles;
        PainterHooks().drawGroupHandles = DrawGroupHandles;
        window.mouseBindings[0].action = MOUSE_ACTION_DRAW;
        window.tool = CANVAS_TOOL_SELECT;
        window.gpkList->undo_enabled = 1;
        fixed_page(400, 300);
        open(500, 400);
        left = shaped_box(40, 40, 60, 40, RGB(30, 90, 200));
        right = shaped_box(140, 100, 40, 40, RGB(200, 60, 30));
        show();
    }
    // The tool handler is registered per tool and not per window, so it would outlast this fixture
    // if it weren't cleared. The groups are freed here because a derived destructor runs before
    // its base's, while the window still exists.
    ~GroupOnView() override {
        RegisterToolHandler(CANVAS_TOOL_SELECT, nullptr);
        FreeAllGroups(&window);
        record_key(VK_SHIFT, false); // the last event may have held Shift
    }

    // Adds the corner points to a plain box. The second corner is inclusive, so x 40 with width 60
    // gives 99. Two points take four integers, stored x, y, x, y, and the page and device arrays
    // get the same values.
    GpkObject *shaped_box(int x, int y, int w, int h, ColorRef colour) {
        GpkObject *o = box(x, y, w, h, colour);
        o->count = 2;
        o->points = NewPointArray(2);
        o->dev_points = NewPointArray(2);
        const std::int32_t corners[] = {x, y, x + w - 1, y + h - 1};
        for (int i = 0; i < 4; ++i)
            o->points[i] = o->dev_points[i] = corners[i];
        return o;
    }
    // Only the page origin is added and no zoom is applied, so this holds while one page unit is
    // one pixel.
    QPoint client(QPoint page) const {
        return {window.pageOriginX + page.x(), window.pageOriginY + page.y()};
    }
    // A release reports no held button, since Qt's buttons() describes the state after the event.
    // sendEvent delivers synchronously, so a test can check the result as soon as this returns.
    void mouse(QEvent::Type type, QPoint page, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        const QPoint at = client(page);
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, held, keys);
        QApplication::sendEvent(view.get(), &event);
    }
    void click(QPoint page, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        mouse(QEvent::MouseButtonPress, page, keys);
        mouse(QEvent::MouseButtonRelease, page, keys);
    }
    static QRect rect_of(const GpkObject *o) { return {o->x, o->y, o->w, o->h}; }

    GpkObject *left;
    GpkObject *right;
};

// Runs the whole path: two clicks select, the command groups, one click selects the group, a drag
// of its corner scales it and undo restores it.
TEST_F(GroupOnView, AGroupShowsDiamondsAndScalesAboutItsTopLeft) {
    click(QPoint(60, 60));
    // Without Shift this click would replace the first selection, and "group" would have only one
    // entry to work on.
    click(QPoint(160, 120), Qt::ShiftModifier);
    ASSERT_EQ(IsObjectSelected(&window, left), 1);
    ASSERT_EQ(IsObjectSelected(&window, right), 1);
    ASSERT_EQ(KelCommandParser(&window, "group"), 1);
    GpkGroup *group = FindGroupOfObject(&window, left);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(FindGroupOfObject(&window, right), group);

    // Clearing first means that the group can only become selected through the next click, not as
    // a leftover of the grouping.
    ClearSelection(&window);
    click(QPoint(60, 60));
    ASSERT_EQ(IsObjectSelected(&window, group), 1) << "a click on a member selects its group";
    // repaint() paints at once, whereas update() would only schedule it, so the picture taken next
    // holds the markers.
    view->repaint();
    const QImage picture = grabbed();
    save(picture, "group_selected");
    // The pair spans (40, 40) to (179, 139): diamonds at its corners and edge middles.
    for (QPoint at : {QPoint(40, 40), QPoint(179, 40), QPoint(40, 139), QPoint(179, 139),
                      QPoint(109, 40), QPoint(109, 139), QPoint(40, 89), QPoint(179, 89)})
        EXPECT_EQ(page_pixel(picture, at.x() - 2, at.y()), DIAMOND_FACE)
            << at.x() << ", " << at.y();
    // The point lies inside the group's rectangle but off both boxes, and 11 across and 20 down
    // from the nearest marker centre at (109, 40).
    EXPECT_NE(page_pixel(picture, 120, 60), DIAMOND_FACE) << "no diamond off the rectangle";

    // Copies, because the drag changes the objects in place; they serve the growth checks and the
    // comparison after undo.
    const QRect left_before = rect_of(left), right_before = rect_of(right);
    // The press is on the exact centre of the corner marker. Two moves show that steps don't
    // compound: the final factor 179/139 applied to the first move's result, 159 wide, would put
    // the right edge near 244 instead of 219.
    mouse(QEvent::MouseButtonPress, QPoint(179, 139));
    mouse(QEvent::MouseMove, QPoint(199, 149));
    mouse(QEvent::MouseMove, QPoint(219, 159));
    mouse(QEvent::MouseButtonRelease, QPoint(219, 159));
    // Handle 1 from (179, 139) to (219, 159) about (40, 40): x by 179/139, y by 119/99.
    EXPECT_EQ(left->x, 40);
    EXPECT_EQ(left->y, 40);
    EXPECT_GT(left->w, left_before.width());
    EXPECT_GT(right->x, right_before.x());
    EXPECT_GT(right->y, right_before.y());
    std::int32_t r[4];
    GetGroupRect(&window, group, r, GROUP_RECT_ALL);
    // The rectangle is left, top, right, bottom with inclusive edges. The margin of 2 leaves room
    // for integer rounding in the scaling.
    EXPECT_NEAR(r[2], 219, 2);
    EXPECT_NEAR(r[3], 159, 2);
    view->repaint();
    const QImage scaled = grabbed();
    save(scaled, "group_scaled");
    EXPECT_EQ(page_pixel(scaled, 217, 159), DIAMOND_FACE) << "the handles follow the group";
    // 0xFFC83C1E is the right box's RGB(200, 60, 30). The point was outside the whole group before
    // the drag, whose right edge was 179, so only a grown box can cover it.
    EXPECT_EQ(page_pixel(scaled, 205, 150), 0xFFC83C1Eu) << "the right box grew";

    // One replay must restore both members, although the drag consisted of two moves.
    ASSERT_EQ(ReplayUndo(&window), 1);
    EXPECT_EQ(rect_of(left), left_before);
    EXPECT_EQ(rect_of(right), right_before);
}

// Calls the member painter directly on the backing image, with a list whose order contradicts the
// z-order and one member that is no longer live.
TEST_F(GroupOnView, AGroupsMembersPaintInTheZOrderAndOnlyLiveOnes) {
    const ColorRef green = RGB(20, 160, 40), yellow = RGB(200, 200, 0);
    GpkObject *over = shaped_box(80, 60, 60, 40, green);
    GpkObject *gone = shaped_box(250, 200, 30, 30, yellow);
    GpkGroup *group = NewGroup(&window);
    // The member list runs top first, against the z-order.
    for (GpkObject *o : {left, gone, over})
        ASSERT_EQ(AddMemberToGroup(&window, group, o), 1);
    // New members go to the head of the list. Painting in list order would therefore draw the
    // upper box first and the lower one over it.
    ASSERT_EQ(group->members->object, over);
    // The object is marked after it joined, so it is still in the member list and the painter has
    // to skip it by its state.
    gone->state = OBJECT_REMOVED;
    QImage &backing = view->backingImage();
    // Wipes what showing the view had painted, so each colour found below comes from the one call
    // that follows.
    backing.fill(Qt::white);
    PainterHooks().paintGroupMembers(&window, group);
    save(backing, "group_members_painted");
    // (90, 70) lies in the overlap of the two boxes, x 80 to 99 and y 60 to 79. The mask drops the
    // alpha byte.
    EXPECT_EQ(page_pixel(backing, 90, 70) & 0xFFFFFF, 0x14A028u) << "the upper box over the lower";
    EXPECT_EQ(page_pixel(backing, 50, 50) & 0xFFFFFF, 0x1E5AC8u) << "the lower box";
    EXPECT_EQ(page_pixel(backing, 260, 210) & 0xFFFFFF, 0xFFFFFFu) << "a removed member";
}

TEST_F(GroupOnView, AShiftDragOfAGroupCornerKeepsItsRatioAndScalesItsTexts) {
    // Turning the right box into a text gives the group one member with a font; the second field
    // of the font text is the size that scaling changes.
    right->type = G_TEXT;
    right->font_spec = engine_text_copy("Arial#10#400#0#0#0");
    AddToSelection(&window, left, 0);
    AddToSelection(&window, right, SELECT_EXTEND_SHIFT);
    ASSERT_EQ(GroupSelection(&window), 1);
    GpkGroup *group = FindGroupOfObject(&window, left);
    ASSERT_NE(group, nullptr);
    // The group spans (40, 40) to (179, 139), 139 by 99; its bottom-right diamond goes to
    // (219, 149). With Shift the height follows the width: 179 x 99 / 139 = 127.49, cut to 127,
    // and the text's font grows by the width, 10 x 179 / 139 = 12.9, cut to 12.
    struct Case {
        Qt::KeyboardModifiers keys;
        // The expected bottom edge: 149 follows the pointer, while 167 is the group's top 40 plus
        // the derived height 127.
        int bottom;
        const char *font;
    } cases[] = {{Qt::NoModifier, 149, "Arial#10#400#0#0#0"},
                 {Qt::ShiftModifier, 167, "Arial#12#400#0#0#0"}};
    // Each round ends with an undo, so the second case starts from the same rectangle as the first
    // and its numbers can be worked out independently.
    for (const Case &c : cases) {
        ClearSelection(&window);
        click(QPoint(60, 60));
        ASSERT_EQ(IsObjectSelected(&window, group), 1);
        // The modifier goes with each event of the drag, not just the press, as it would with a
        // key held down.
        mouse(QEvent::MouseButtonPress, QPoint(179, 139), c.keys);
        mouse(QEvent::MouseMove, QPoint(199, 144), c.keys);
        mouse(QEvent::MouseMove, QPoint(219, 149), c.keys);
        mouse(QEvent::MouseButtonRelease, QPoint(219, 149), c.keys);
        std::int32_t r[4];
        GetGroupRect(&window, group, r, GROUP_RECT_ALL);
        EXPECT_NEAR(r[2], 219, 1) << c.font;
        EXPECT_NEAR(r[3], c.bottom, 1) << c.font;
        EXPECT_STREQ(right->font_spec, c.font);
        ASSERT_EQ(ReplayUndo(&window), 1);
    }
}

} // namespace
