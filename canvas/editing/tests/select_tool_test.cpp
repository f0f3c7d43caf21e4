// The select tool's gestures on a canvas: press, drag, release and Esc, with the ratio rule.
#include "shape_objects.h"

#include "canvas/editing/image_rotation.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/select_tool.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"

#include "records/field_type_codes.h"

#include "platform/gui/message_ids.h"
#include "testing/hook_swap.h"

#include <vector>

namespace {

// Each test starts with one filled box with corners (20, 20) and (60, 50), not yet selected, and
// drives the handler directly with window messages instead of through a view.
class SelectTool : public CanvasTest {
protected:
    SelectTool() {
        window.tool = CANVAS_TOOL_SELECT;
        box = append_shape(&window, G_BOXFILL, {20, 20, 60, 50});
    }
    // Runs before the base fixture's own teardown, so a test that ends in mid-drag leaves no drag
    // operation set on the window by then.
    ~SelectTool() override { window.editState[EDIT_DRAG_OPERATION] = 0; }
    void send(std::uint32_t message, QPoint p, std::uint32_t keys = 0) {
        SelectToolHandler(&window, message, p, keys);
    }
    // Leaves the button down: a test can look at the gesture while it is under way and must send
    // WM_LBUTTONUP itself to finish it.
    void drag(QPoint from, QPoint to, std::uint32_t keys = 0) {
        send(WM_LBUTTONDOWN, from, keys);
        send(WM_MOUSEMOVE, (from + to) / 2, keys);
        send(WM_MOUSEMOVE, to, keys);
    }
    // Built from the logical points, not from x, y, w and h. The expected values are built from
    // two corners too, so a comparison checks the corners exactly and no inclusive width comes
    // into it.
    QRect rect_of(const GpkObject *o) const {
        return QRect(QPoint(o->points[0], o->points[1]), QPoint(o->points[2], o->points[3]));
    }
    GpkObject *box;
};

TEST_F(SelectTool, APressOnAnUnselectedObjectSelectsItAndItsDragMovesNothing) {
    drag(QPoint(30, 30), QPoint(80, 70));
    EXPECT_EQ(IsObjectSelected(&window, box), 1);
    send(WM_LBUTTONUP, QPoint(80, 70));
    EXPECT_EQ(rect_of(box), QRect(QPoint(20, 20), QPoint(60, 50)));
    EXPECT_EQ(window.editState[EDIT_TRACKING], TRACKING_IDLE);
}

// The box is selected beforehand because a press on an unselected object would merely select it.
TEST_F(SelectTool, ABodyDragMovesTheSelectionAndEscDropsIt) {
    AddToSelection(&window, box, 0);
    drag(QPoint(30, 30), QPoint(63, 57));
    EXPECT_EQ(window.editState[EDIT_DRAG_OPERATION], DRAG_MOVE);
    // With WM_CHAR the point carries the key code in its x instead of a position.
    QPoint esc(VK_ESCAPE, 0);
    SelectToolHandler(&window, WM_CHAR, esc, 0);
    // The button still comes up after Esc. This release must not apply the move that was dropped.
    send(WM_LBUTTONUP, QPoint(63, 57));
    EXPECT_EQ(rect_of(box), QRect(QPoint(20, 20), QPoint(60, 50))) << "Esc changes nothing";

    drag(QPoint(30, 30), QPoint(63, 57));
    send(WM_LBUTTONUP, QPoint(63, 57));
    // With the grid off the box follows the pointer exactly: 33 right and 27 down takes (20, 20)
    // to (53, 47) and (60, 50) to (93, 77).
    EXPECT_EQ(rect_of(box), QRect(QPoint(53, 47), QPoint(93, 77)));
    EXPECT_EQ(IsObjectSelected(&window, box), 1);
}

// Kept outside the test body so that the hook, a lambda without captures, can reach it. The vector
// lasts for the whole run, so a test has to clear it before use.
std::vector<bool> &shadow_holds() {
    static std::vector<bool> holds;
    return holds;
}

TEST_F(SelectTool, TheDraggedObjectsShadowIsHeldUntilTheRelease) {
    AddToSelection(&window, box, 0);
    const HookSwap<ObjectImagingHooks> saved(ImagingHooks());
    ImagingHooks().holdShadow = [](ObjectShadow *, bool held) { shadow_holds().push_back(held); };
    shadow_holds().clear();
    // Just a non-null address that gives the box a shadow to hold. The replaced hook ignores the
    // pointer it receives.
    int stand_in = 0;
    box->shadow = reinterpret_cast<ObjectShadow *>(&stand_in);
    drag(QPoint(30, 30), QPoint(63, 57));
    // An assertion that stops the test, because back() on an empty vector is undefined.
    ASSERT_FALSE(shadow_holds().empty());
    EXPECT_TRUE(shadow_holds().back()) << "held while the drag moves it";
    send(WM_LBUTTONUP, QPoint(63, 57));
    EXPECT_FALSE(shadow_holds().back()) << "let go, built again where it lands";
    // The box outlives this function but the local behind the pointer does not, so the pointer is
    // cleared before teardown.
    box->shadow = nullptr;
}

TEST_F(SelectTool, WithTheGridTheDraggedPointLandsOnIt) {
    window.gridOn = 1;
    window.gridStepX = window.gridStepY = 10;
    AddToSelection(&window, box, 0);
    drag(QPoint(30, 30), QPoint(63, 57));
    send(WM_LBUTTONUP, QPoint(63, 57));
    // Unsnapped, the top-left would be (53, 47). It goes to the nearest grid point, (50, 50), and
    // the other corner keeps its distance, 40 by 30, ending at (90, 80).
    EXPECT_EQ(rect_of(box), QRect(QPoint(50, 50), QPoint(90, 80)));
    // A press beside the bottom-right handle grips the handle itself.
    drag(QPoint(87, 77), QPoint(117, 97));
    send(WM_LBUTTONUP, QPoint(117, 97));
    EXPECT_EQ(rect_of(box), QRect(QPoint(50, 50), QPoint(120, 100)));
}

TEST_F(SelectTool, AShiftCornerDragKeepsTheRatioAndCtrlFreesIt) {
    AddToSelection(&window, box, 0);
    drag(QPoint(60, 50), QPoint(100, 60), MK_SHIFT);
    send(WM_LBUTTONUP, QPoint(100, 60), MK_SHIFT);
    // 40 by 30 grows to 80 wide, so 60 high.
    EXPECT_EQ(rect_of(box), QRect(QPoint(20, 20), QPoint(100, 80)));
    // Ctrl overrides Shift, so the corner follows the pointer on both axes and the box becomes 100
    // by 65, no longer 4 to 3.
    drag(QPoint(100, 80), QPoint(120, 85), MK_SHIFT | MK_CONTROL);
    send(WM_LBUTTONUP, QPoint(120, 85), MK_SHIFT | MK_CONTROL);
    EXPECT_EQ(rect_of(box), QRect(QPoint(20, 20), QPoint(120, 85)));
}

TEST_F(SelectTool, TheRatioRuleByKeysSwitchAndObjectType) {
    AddToSelection(&window, box, 0);
    EXPECT_EQ(KeepsAspect(&window, 0), 0);
    EXPECT_EQ(KeepsAspect(&window, MK_SHIFT), 1);
    EXPECT_EQ(KeepsAspect(&window, MK_SHIFT | MK_CONTROL), 0);
    // The switch turns Shift's meaning round. It lives in gesture state outside the window, so it
    // is set back below before the field is tried.
    Gesture().shiftInversion = 1;
    EXPECT_EQ(KeepsAspect(&window, 0), 1);
    EXPECT_EQ(KeepsAspect(&window, MK_SHIFT), 0);
    Gesture().shiftInversion = 0;
    // A field starts from the opposite default: it keeps its ratio without keys, and Shift or Ctrl
    // frees it.
    GpkObject *field = append_shape(&window, G_FIELD, {100, 100, 150, 120});
    AddToSelection(&window, field, 0);
    EXPECT_EQ(KeepsAspect(&window, 0), 1);
    EXPECT_EQ(KeepsAspect(&window, MK_SHIFT), 0);
    EXPECT_EQ(KeepsAspect(&window, MK_CONTROL), 0);
}

TEST_F(SelectTool, ATextFieldKeepsTheRatioOfItsPaintedContent) {
    // Points (100, 100) to (150, 120), 50 by 20; content painted at (130, 100) to (150, 140).
    GpkObject *field = append_shape(&window, G_FIELD, {100, 100, 150, 120});
    field->field_type = FIELD_TEXT;
    AddToSelection(&window, field, 0);
    struct Case {
        int extent_left;
        int y;
    } cases[] = {
        {-1, 128},  // the points: anchor (100, 100), 70 across x 20 / 50 = 28
        {100, 128}, // painted where it stands: the points still
        {130, 180}, // anchor (130, 100), 40 across x 40 / 20 = 80
    };
    // Only extent_left differs between the cases, so -1 there is enough to ignore the painted
    // extent although its other three edges are set.
    for (const Case &c : cases) {
        field->extent_left = c.extent_left;
        field->extent_top = 100, field->extent_right = 150, field->extent_bottom = 140;
        // Made anew for each case because the call writes the constrained y back through the
        // pointer. The x of 170 stays and decides the height.
        QPoint p(170, 110);
        ConstrainResizeAspect(&window, 1, QPoint(120, 110), &p);
        EXPECT_EQ(p, QPoint(170, c.y)) << c.extent_left;
    }
}

TEST_F(SelectTool, AContainerIsMovedByItsGripAndOtherwiseNotPressedAsABody) {
    GpkObject *container = append_shape(&window, G_FIELD, {100, 100, 200, 180});
    container->field_type = FIELD_TYPE_CONTAINER;
    // The grip lies along the left side: 5 in from the edge at mid-height hits it, 18 in is too
    // far, and 3 above the bottom edge is past its end.
    EXPECT_EQ(IsInContainerGrip(container, 105, 140), 1);
    EXPECT_EQ(IsInContainerGrip(container, 118, 140), 0);
    EXPECT_EQ(IsInContainerGrip(container, 105, 177), 0);
    EXPECT_EQ(IsInContainerGrip(nullptr, 105, 140), 0);
    AddToSelection(&window, container, 0);
    send(WM_LBUTTONDOWN, QPoint(150, 140));
    EXPECT_EQ(window.editState[EDIT_HIT_KIND], 4);
    send(WM_LBUTTONUP, QPoint(150, 140));
    EXPECT_EQ(IsObjectSelected(&window, container), 0) << "the rubber band starts afresh";
    // The press in the middle has dropped the container from the selection, so it is selected
    // again before the grip is tried.
    AddToSelection(&window, container, 0);
    send(WM_LBUTTONDOWN, QPoint(105, 140));
    EXPECT_EQ(window.editState[EDIT_HIT_KIND], 1);
    EXPECT_EQ(window.editState[EDIT_DRAG_OPERATION], DRAG_MOVE);
    send(WM_LBUTTONUP, QPoint(105, 140));
}

} // namespace

namespace {

TEST(RotationAngle, ThePointersDirectionAgainstTheHandlesSideCountedCounterClockwise) {
    GpkObject picture;
    // The angle is measured around the centre of the device rectangle, here (50, 30). Device y
    // grows downwards, so (50, -20) is straight above it.
    picture.dev_x = 0, picture.dev_y = 0, picture.dev_w = 100, picture.dev_h = 60;
    // The zero rows show the handle sides: 0 right, 1 bottom, 2 left, 3 top. For side 0, (100,
    // -20) is 50 right and 50 up of the centre, so 45 degrees.
    struct Case {
        int side;
        QPoint at;
        int angle;
    } cases[] = {{0, {150, 30}, 0}, {0, {50, -20}, 90}, {0, {0, 30}, 180},   {0, {50, 80}, 270},
                 {3, {50, -20}, 0}, {3, {0, 30}, 90},   {2, {0, 30}, 0},     {2, {50, 80}, 90},
                 {1, {50, 80}, 0},  {1, {150, 30}, 90}, {0, {100, -20}, 45}, {0, {50, 30}, 123}};
    // At the centre itself the pointer has no direction, and the last argument, 123, comes back
    // unchanged.
    for (const Case &c : cases)
        EXPECT_EQ(RotationAngleAt(&picture, c.side, c.at, 123), c.angle)
            << c.side << ": " << c.at.x() << ", " << c.at.y();
}

} // namespace
