// The handles of a picture on the canvas: where its rotation handle stands and what snaps to it,
// the bounds that make room for the handle, the kept aspect ratio, the side the selection
// chooses, clicks through transparent pixels and the markers as a user sees them.
#include "image_view_fixture.h"

#include "canvas/canvas_hits.h"
#include "canvas/editing/canvas_cursors.h"
#include "canvas/editing/hit_tests.h"
#include "canvas/editing/image_rotation.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/select_tool.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "fields/painter_seams.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

namespace {

class ImageHandles : public ImageViewRender {
protected:
    ImageHandles() {
        // Corners (0, 0) and (100, 60).
        image = picture(101, 61, [](int, int) { return 0x808080u; });
        object = place(image, 0, 0, 101, 61);
    }
    int track(QPoint *p, bool allow_rotate = true) {
        return image->TrackHandle(object, p, allow_rotate);
    }

    CImage_Element *image = nullptr;
    GpkObject *object = nullptr;
};

TEST_F(ImageHandles, TheRotationHandleStandsThirtyBeyondTheMiddleOfItsSide) {
    struct Case {
        int side;
        QPoint press;
        bool allow_rotate;
        int handle;
        QPoint snapped;
    } cases[] = {
        {0, {125, 33}, true, 8, {130, 30}}, {0, {139, 30}, true, -1, {139, 30}},
        {0, {137, 30}, true, 8, {130, 30}}, {0, {125, 33}, false, -1, {125, 33}},
        {3, {52, -27}, true, 8, {50, -30}}, {3, {50, -38}, true, -1, {50, -38}},
        {1, {50, 95}, true, 8, {50, 90}},   {2, {-30, 30}, true, 8, {-30, 30}},
        {0, {7, 7}, true, 0, {0, 0}},       {0, {8, 8}, true, -1, {8, 8}},
        {0, {97, 63}, true, 1, {100, 60}},  {0, {53, 2}, true, 4, {50, 0}},
        {0, {-3, 33}, true, 6, {0, 30}},    {0, {2, 58}, true, 2, {0, 60}},
    };
    for (const Case &c : cases) {
        image->rotationSide = c.side;
        QPoint p = c.press;
        EXPECT_EQ(track(&p, c.allow_rotate), c.handle)
            << c.side << ": " << c.press.x() << ", " << c.press.y();
        EXPECT_EQ(p, c.snapped) << c.side << ": " << c.press.x() << ", " << c.press.y();
    }
    // The rotation handle's own test: 8 either way, the bounds excluded.
    const std::int32_t device[4] = {0, 0, 100, 60};
    image->rotationSide = 0;
    EXPECT_EQ(image->HitTestHandle(137, 30, device), 1);
    EXPECT_EQ(image->HitTestHandle(138, 30, device), 0);
    EXPECT_EQ(image->HitTestHandle(130, 22, device), 0);
    image->rotationSide = 3;
    EXPECT_EQ(image->HitTestHandle(50, -30, device), 1);
}

TEST_F(ImageHandles, ATurnedPictureTurnsItsHandlesWithIt) {
    image->SetRotation(90);
    image->rotationSide = 0;
    // Turned a quarter counter-clockwise about (50, 30): the right middle goes to the top, the
    // rotation handle 80 above the centre, the top-left corner to the bottom-left. The single
    // precision cosine of 90 degrees is a little below 0, and the cut takes x 50 to 49.
    QPoint p(52, -18);
    EXPECT_EQ(track(&p), 7);
    EXPECT_EQ(p, QPoint(49, -20));
    p = QPoint(47, -47);
    EXPECT_EQ(track(&p), 8);
    EXPECT_EQ(p, QPoint(49, -50));
    p = QPoint(21, 79);
    EXPECT_EQ(track(&p), 0);
    EXPECT_EQ(p, QPoint(20, 80));
    // Where the handle stood unturned there is none now.
    p = QPoint(130, 30);
    EXPECT_EQ(track(&p), -1);
}

TEST_F(ImageHandles, FindingAHandleUsesFivePixelsAndTheRotationHandleOnlyForOneSelection) {
    image->rotationSide = 0;
    EXPECT_EQ(image->FindHandleAt(&window, object, 4, 4, false), 2);
    EXPECT_EQ(image->FindHandleAt(&window, object, 5, 0, false), 1);
    EXPECT_EQ(image->FindHandleAt(&window, object, 50, 57, false), 2);
    EXPECT_EQ(image->FindHandleAt(&window, object, 130, 30, false), 1);
    EXPECT_EQ(image->FindHandleAt(&window, object, 130, 30, true), 2);
}

TEST_F(ImageHandles, BoundsMakeRoomForTheHandleOnItsSide) {
    image->rotationSide = 2;
    ImgRect r{0, 0, 100, 60};
    image->GetRotatedBounds(&r, 1, 1);
    EXPECT_EQ(r.left, -35);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.bottom, 60);
    // Not applied: nothing changes, the handle neither.
    r = {0, 0, 100, 60};
    image->GetRotatedBounds(&r, 0, 1);
    EXPECT_EQ(r.left, 0);
    // Turned a quarter with the handle on the right: the room goes to the top.
    image->rotationSide = 0;
    image->SetRotation(90);
    ImgRect plain{0, 0, 100, 60}, with_handle{0, 0, 100, 60};
    image->GetRotatedBounds(&plain, 1, 0);
    image->GetRotatedBounds(&with_handle, 1, 1);
    EXPECT_NEAR(with_handle.top, plain.top - 35, 1);
    EXPECT_NEAR(with_handle.bottom, plain.bottom, 1);
    EXPECT_NEAR(with_handle.left, plain.left, 1);
}

TEST_F(ImageHandles, CornersKeepTheCropsRatioAndAnEmptyCropKeepsThePoint) {
    image->SetCrop(0, 0, 99, 49, 0); // 99 wide, 49 high: ratio 49 / 99
    const std::int32_t r[4] = {0, 0, 100, 60};
    QPoint p(200, 10);
    image->KeepAspectRatio(1, r, &p);
    EXPECT_EQ(p, QPoint(200, 99)); // 200 * 49 / 99 = 98.99 rounds to 99
    p = QPoint(-100, 10);
    image->KeepAspectRatio(0, r, &p);
    EXPECT_EQ(p, QPoint(-100, 60 - 99));
    p = QPoint(10, 30);
    image->KeepAspectRatio(5, r, &p);
    EXPECT_EQ(p, QPoint(61, 30)); // 30 / (49 / 99) = 60.6
    p = QPoint(140, 70);
    image->KeepAspectRatio(8, r, &p);
    EXPECT_EQ(p, QPoint(140, 70));
    // A crop without width has no ratio: the point stays as dragged.
    image->crop = {10, 0, 10, 49};
    p = QPoint(200, 10);
    image->KeepAspectRatio(1, r, &p);
    EXPECT_EQ(p, QPoint(200, 10));
    image->crop = {0, 5, 99, 5};
    image->KeepAspectRatio(4, r, &p);
    EXPECT_EQ(p, QPoint(200, 10));
}

TEST_F(ImageHandles, ShiftSnapsTheAngleToTheNearestFortyFive) {
    const int cases[][2] = {{22, 0}, {23, 45}, {67, 45}, {68, 90}, {337, 315}, {338, 360}};
    record_key(VK_SHIFT, true);
    for (const auto &c : cases) {
        int angle = c[0];
        CImage_Element::SnapRotationAngle(&angle);
        EXPECT_EQ(angle, c[1]) << c[0];
    }
    record_key(VK_SHIFT, false);
    int angle = 23;
    CImage_Element::SnapRotationAngle(&angle);
    EXPECT_EQ(angle, 23);
}

TEST_F(ImageHandles, TheSelectionMovesTheHandleOffTheRightEdgeOfThePage) {
    window.marginX = window.marginY = 0;
    std::int32_t page[4] = {0, 0, 0, 0};
    window.GetPageRect(page, true);
    // 70 left of the page's right edge the right-hand handle point (50 + 30 right of the
    // centre) leaves the page; the bottom one is on it.
    const int x = page[2] - 70;
    GpkObject *near_edge = place(picture(100, 60, [](int, int) { return 0u; }), x, 20, 100, 60);
    near_edge->side = SIDE_MAIN;
    object->side = SIDE_MAIN;
    auto *element = static_cast<CImage_Element *>(near_edge->image);
    EXPECT_EQ(ChooseRotationHandleSide(&window, near_edge), 1);
    EXPECT_EQ(element->rotationSide, 1);
    EXPECT_EQ(ChooseRotationHandleSide(&window, near_edge), 0);
    // Selecting the picture alone chooses its side too.
    element->rotationSide = 0;
    AddToSelection(&window, near_edge, 0);
    EXPECT_EQ(element->rotationSide, 1);
    EXPECT_EQ(ChooseRotationHandleSide(&window, object), 0);
    EXPECT_EQ(image->rotationSide, 0);
}

TEST_F(ImageHandles, ClicksOnTransparentPixelsReachTheBoxBelow) {
    GpkObject *below = box(150, 100, 100, 60, 0x0000FF);
    below->side = SIDE_MAIN;
    below->points = NewPointArray(2);
    below->count = 2;
    const std::int32_t corners[4] = {150, 100, 250, 160};
    std::copy(corners, corners + 4, below->points);
    // Left half the key colour, right half grey.
    CImage_Element *keyed =
        picture(100, 60, [](int x, int) { return x < 50 ? 0x00FF00u : 0x808080u; });
    keyed->SetKeyColor(0x00FF00);
    GpkObject *above = place(keyed, 150, 100, 100, 60);
    above->side = SIDE_MAIN;
    above->detect_transparency = 1;
    show();
    EXPECT_EQ(FindObjectAt(&window, 170, 130, MASK_TRACKABLE, false), below);
    EXPECT_EQ(FindObjectAt(&window, 230, 130, MASK_TRACKABLE, false), above);
    above->detect_transparency = 0;
    EXPECT_EQ(FindObjectAt(&window, 170, 130, MASK_TRACKABLE, false), above);
}

TEST_F(ImageHandles, TheOnlySelectedPictureShowsItsRotationHandleOnAStalk) {
    GpkObject *shown = place(picture(101, 61, [](int, int) { return 0x808080u; }), 40, 40, 101, 61);
    shown->side = SIDE_MAIN;
    object->side = SIDE_MAIN;
    PainterHooks().drawObjectHandles = DrawObjectHandles;
    show();
    AddToSelection(&window, shown, 0);
    const QImage grab = grabbed();
    save(grab, "image_handles");
    // The rotation marker 30 right of the right middle (140, 70), the stalk dotted between.
    int marked = 0;
    for (int y = 63; y <= 76; ++y)
        for (int x = 163; x <= 176; ++x)
            marked += page_rgb(grab, x, y) != 0xFFFFFF;
    EXPECT_GT(marked, 20);
    int stalk = 0;
    for (int x = 146; x <= 162; ++x)
        stalk += page_rgb(grab, x, 70) == 0x000000;
    EXPECT_GT(stalk, 3);
    EXPECT_EQ(page_rgb(grab, 155, 60), 0xFFFFFFu);
    // Two selected, no rotation handle.
    AddToSelection(&window, object, SELECT_EXTEND_SHIFT);
    const QImage two = grabbed();
    save(two, "image_handles_two");
    int left = 0;
    for (int x = 146; x <= 176; ++x)
        left += page_rgb(two, x, 70) != 0xFFFFFF;
    EXPECT_EQ(left, 0);
}

TEST_F(ImageHandles, ATurnedPicturesEdgeHandlesShowTheCursorAcross) {
    GpkObject *shown = place(picture(101, 61, [](int, int) { return 0x808080u; }), 40, 40, 101, 61);
    shown->side = SIDE_MAIN;
    auto *element = static_cast<CImage_Element *>(shown->image);
    AddToSelection(&window, shown, 0);
    window.tool = CANVAS_TOOL_SELECT;
    // The right middle (140, 70) turned about the centre (90, 70).
    element->SetRotation(90);
    ASSERT_EQ(SetCanvasCursor(&window, QPoint(90, 20)), 1);
    EXPECT_EQ(view->cursor().shape(), Qt::SizeVerCursor);
    element->SetRotation(30);
    ASSERT_EQ(SetCanvasCursor(&window, QPoint(133, 45)), 1);
    EXPECT_EQ(view->cursor().shape(), Qt::SizeHorCursor);
    element->SetRotation(0);
    ASSERT_EQ(SetCanvasCursor(&window, QPoint(140, 70)), 1);
    EXPECT_EQ(view->cursor().shape(), Qt::SizeHorCursor);
    ASSERT_EQ(SetCanvasCursor(&window, QPoint(90, 40)), 1);
    EXPECT_EQ(view->cursor().shape(), Qt::SizeVerCursor);
}

TEST_F(ImageHandles, DraggingTheRotationHandleTurnsThePictureAndEscKeepsTheTurn) {
    GpkObject *shown = place(picture(101, 61, [](int, int) { return 0x808080u; }), 40, 40, 101, 61);
    shown->side = SIDE_MAIN;
    auto *element = static_cast<CImage_Element *>(shown->image);
    ViewServices().editingTimer = RotateHandleTimerProc;
    show();
    AddToSelection(&window, shown, 0);
    window.tool = CANVAS_TOOL_SELECT;
    auto send = [&](std::uint32_t message, QPoint p, std::uint32_t keys = 0) {
        SelectToolHandler(&window, message, p, keys);
    };
    // The handle 30 right of the right middle (140, 70); the centre is (90, 70).
    send(WM_LBUTTONDOWN, QPoint(168, 72));
    EXPECT_EQ(window.editState[EDIT_DRAG_OPERATION], DRAG_ROTATE);
    EXPECT_EQ(element->handleState, 2);
    send(WM_MOUSEMOVE, QPoint(90, 10));
    EXPECT_EQ(element->GetRotation(), 90);
    send(WM_MOUSEMOVE, QPoint(90, 130));
    EXPECT_EQ(element->GetRotation(), 270);
    send(WM_MOUSEMOVE, QPoint(90, 70)); // the centre: the angle stays
    EXPECT_EQ(element->GetRotation(), 270);
    QPoint esc(VK_ESCAPE, 0);
    SelectToolHandler(&window, WM_CHAR, esc, 0);
    EXPECT_EQ(element->GetRotation(), 270) << "Esc keeps the turn";
    EXPECT_EQ(element->handleState, 0);
    EXPECT_EQ(window.editState[EDIT_TRACKING], TRACKING_IDLE);
    window.editState[EDIT_DRAG_OPERATION] = 0;
}

TEST_F(ImageHandles, TheRotatingStateEndsWithTheTimerAfterTheLastTurn) {
    GpkObject *shown = place(picture(101, 61, [](int, int) { return 0x808080u; }), 40, 40, 101, 61);
    shown->side = SIDE_MAIN;
    auto *element = static_cast<CImage_Element *>(shown->image);
    ViewServices().editingTimer = RotateHandleTimerProc;
    show();
    AddToSelection(&window, shown, 0);
    window.tool = CANVAS_TOOL_SELECT;
    QPoint p(170, 70);
    SelectToolHandler(&window, WM_LBUTTONDOWN, p, 0);
    // Shift snaps to 45: 23 degrees above the right goes to 45.
    record_key(VK_SHIFT, true);
    p = QPoint(90 + 92, 70 - 40); // atan(40 / 92) = 23.5
    SelectToolHandler(&window, WM_MOUSEMOVE, p, MK_SHIFT);
    record_key(VK_SHIFT, false);
    EXPECT_EQ(element->GetRotation(), 45);
    EXPECT_EQ(element->handleState, 2);
    QTest::qWait(int(ROTATE_HANDLE_TIMER_MS) / 2);
    EXPECT_EQ(element->handleState, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return element->handleState == 0; }, 3000));
    p = QPoint(90 + 92, 70 - 40);
    SelectToolHandler(&window, WM_LBUTTONUP, p, 0);
    EXPECT_EQ(element->GetRotation(), 45);
    window.editState[EDIT_DRAG_OPERATION] = 0;
}

TEST_F(ImageHandles, ATurnedPictureIsResizedInItsOwnFrame) {
    GpkObject *shown = place(picture(101, 61, [](int, int) { return 0x808080u; }), 40, 40, 101, 61);
    shown->side = SIDE_MAIN;
    auto *element = static_cast<CImage_Element *>(shown->image);
    element->SetRotation(90);
    PainterHooks().drawObjectHandles = DrawObjectHandles;
    show();
    AddToSelection(&window, shown, 0);
    window.tool = CANVAS_TOOL_SELECT;
    // Turned a quarter counter-clockwise about the centre (90.5, 70.5) of its drawn rectangle.
    const std::int32_t drawn[4] = {40, 40, 141, 101};
    auto on_screen = [&](QPoint p) {
        element->RotatePoint(drawn, &p, false);
        return p;
    };
    // The bottom-right corner (140, 100) of its own frame goes 20 right and 10 down there.
    QPoint p = on_screen(QPoint(140, 100));
    SelectToolHandler(&window, WM_LBUTTONDOWN, p, 0);
    ASSERT_EQ(window.editState[EDIT_DRAG_OPERATION], DRAG_RESIZE);
    ASSERT_EQ(Gesture().pressedHandle, 1);
    QApplication::processEvents(); // the press's repaint lands before the pointer moves
    p = on_screen(QPoint(160, 110));
    SelectToolHandler(&window, WM_MOUSEMOVE, p, 0);
    const QImage dragging = grabbed();
    save(dragging, "image_turned_resizing");
    // The dotted outline of (40, 40) to (160, 110) turned the same way: x 60 to 130, y 1 to
    // 121. Its top edge right of the fixture's other picture and its right edge stand on white.
    auto marked = [&](int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                n += page_rgb(dragging, x, y) != 0xFFFFFF;
        return n;
    };
    for (int x = 104; x <= 124; x += 10)
        EXPECT_GT(marked(x, 0, x + 5, 2), 0) << "top edge at x " << x;
    for (int y = 30; y <= 110; y += 20)
        EXPECT_GT(marked(129, y, 131, y + 5), 0) << "right edge at y " << y;
    EXPECT_EQ(marked(135, 30, 140, 60), 0) << "nothing beyond it";
    SelectToolHandler(&window, WM_LBUTTONUP, p, 0);
    window.editState[EDIT_DRAG_OPERATION] = 0;
    // 20 longer and 10 higher in its own frame, its top-left corner where it stood on screen.
    EXPECT_EQ(shown->dev_w, 121);
    EXPECT_EQ(shown->dev_h, 71);
    const std::int32_t now[4] = {shown->dev_x, shown->dev_y, shown->dev_x + shown->dev_w,
                                 shown->dev_y + shown->dev_h};
    QPoint anchor(shown->dev_x, shown->dev_y);
    element->RotatePoint(now, &anchor, false);
    EXPECT_NEAR(anchor.x(), on_screen(QPoint(40, 40)).x(), 1);
    EXPECT_NEAR(anchor.y(), on_screen(QPoint(40, 40)).y(), 1);
    EXPECT_EQ(element->GetRotation(), 90) << "the turn stays";
    save(grabbed(), "image_turned_resized");
}

TEST_F(ImageHandles, ACornerDragKeepsThePicturesProportions) {
    GpkObject *shown = place(picture(101, 61, [](int, int) { return 0x808080u; }), 40, 40, 101, 61);
    shown->side = SIDE_MAIN;
    AddToSelection(&window, shown, 0);
    // The crop is 100 by 60: the corner 200 right of the anchor (40, 40) goes 120 down.
    QPoint p(240, 110);
    ConstrainResizeAspect(&window, 1, QPoint(140, 100), &p);
    EXPECT_EQ(p, QPoint(240, 160));
    // The rotation handle keeps the point.
    p = QPoint(240, 110);
    ConstrainResizeAspect(&window, 8, QPoint(170, 70), &p);
    EXPECT_EQ(p, QPoint(240, 110));
}

} // namespace
