// The select tool as a user meets it: mouse input on a real canvas view, read back from its
// grabbed picture, with the grid on and the canvas editing layer installed.
#include "canvas_fixture.h"
#include "canvas_view_fixture.h"

#include "canvas/canvas_hits.h"

#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "records/window_record.h"

#include "engine/script_values.h"

#include "platform/gui/input_state.h"

#include "platform/gui/message_ids.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cstdlib>

namespace {

// Opaque black, with the alpha byte first as in any QRgb. The grabbed pixels are compared with it
// exactly, without tolerance.
constexpr QRgb MARKER_FRAME = 0xFF000000;

// A text element hit anywhere in its rectangle, with one handle: the bottom-right corner.
class CornerTextElement : public TestTextElement {
public:
    using TestTextElement::TestTextElement;
    // Takes r as left, top, right, bottom with all four edges inside, and answers -1 for a miss.
    int HitTest(int x, int y, const std::int32_t *r) override {
        return x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3] ? 1 : -1;
    }
    // The corner wins over the body, so a press within its reach resizes the text instead of
    // moving it.
    int GetHitKind(CPR_WIN *, GpkObject *o, int x, int y, int) override {
        return at_corner(o, x, y) ? HANDLE_HIT : HIT_BODY;
    }
    // On a hit the caller's point is moved onto the exact corner, so a press a few pixels off does
    // not carry its offset into the resize. On a miss the point stays as it was.
    int FindHandleAt(CPR_WIN *, GpkObject *o, ElementPoint *p, int) override {
        if (!at_corner(o, p->x, p->y)) return -1;
        *p = {o->dev_points[2], o->dev_points[3]};
        return 1;
    }

private:
    // The reach is 3 pixels on both axes, inclusive: for a corner at (99, 79), (96, 76) still
    // counts and (95, 79) does not.
    static bool at_corner(const GpkObject *o, int x, int y) {
        return std::abs(x - o->dev_points[2]) <= 3 && std::abs(y - o->dev_points[3]) <= 3;
    }
};

class SelectOnView : public CanvasViewTest {
protected:
    SelectOnView() {
        InstallCanvasEditing();
        PainterHooks().drawObjectHandles = DrawObjectHandles;
        window.mouseBindings[0].action = MOUSE_ACTION_DRAW;
        window.gridOn = 1;
        window.gridStepX = window.gridStepY = 10;
        window.tool = CANVAS_TOOL_SELECT;
        fixed_page(400, 300);
        open(500, 400);
        // 60 by 40 from (40, 40), so its last pixel, and its second point, is (99, 79).
        target = shaped_box(40, 40, 60, 40, RGB(30, 90, 200));
        show();
    }
    // The tool handler, the recorded key state and the gesture switch live outside the window, so
    // they would otherwise carry over into the tests that follow.
    ~SelectOnView() override {
        RegisterToolHandler(CANVAS_TOOL_SELECT, nullptr);
        record_key(VK_MENU, false); // the last event held Alt
        Gesture().shiftInversion = 0;
    }

    // Adds to the fixture's box the two corner points that moving and resizing work on. Logical
    // and device points start out equal, and the far corner is x + w - 1, so width and height
    // count both edges.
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
    GpkObject *text_box(int x, int y, int w, int h) {
        GpkObject *o = shaped_box(x, y, w, h, RGB(255, 255, 255));
        o->type = G_TEXT;
        // The second field is the font size, the part the Alt resizes change.
        o->font_spec = engine_text_copy("Arial#10#400#0#0#0");
        o->text = new CornerTextElement(o, engine_text_copy("text"));
        return o;
    }

    QPoint client(int x, int y) const { return {window.pageOriginX + x, window.pageOriginY + y}; }
    // Takes page coordinates and adds the page origin. On a release the button is no longer among
    // those held, as Qt reports it. sendEvent returns after the view has handled the event, so
    // results can be read straight away.
    void mouse(QEvent::Type type, QPoint page, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        const QPoint at = client(page.x(), page.y());
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, held, keys);
        QApplication::sendEvent(view.get(), &event);
    }
    // With release false the gesture stays open, for a test that breaks it off.
    void drag(QPoint from, QPoint to, bool release = true,
              Qt::KeyboardModifiers keys = Qt::NoModifier) {
        mouse(QEvent::MouseButtonPress, from, keys);
        mouse(QEvent::MouseMove, (from + to) / 2, keys);
        mouse(QEvent::MouseMove, to, keys);
        if (release) mouse(QEvent::MouseButtonRelease, to, keys);
    }
    QPoint top_left() const { return {target->points[0], target->points[1]}; }
    QPoint bottom_right() const { return {target->points[2], target->points[3]}; }
    GpkObject *target;
};

TEST_F(SelectOnView, AClickShowsTheEightMarkersAndDragsLandOnTheGrid) {
    mouse(QEvent::MouseButtonPress, QPoint(60, 60));
    mouse(QEvent::MouseButtonRelease, QPoint(60, 60));
    ASSERT_EQ(IsObjectSelected(&window, target), 1);
    view->repaint();
    QImage picture = grabbed();
    save(picture, "select_click");
    // The frames of the corner (11 wide) and middle (9 wide) markers.
    for (QPoint corner : {QPoint(40, 40), QPoint(99, 40), QPoint(40, 79), QPoint(99, 79)})
        EXPECT_EQ(page_pixel(picture, corner.x() - 5, corner.y()), MARKER_FRAME)
            << corner.x() << ", " << corner.y();
    // The middles are halved downwards: (40 + 99) / 2 gives 69 and (40 + 79) / 2 gives 59. A frame
    // 9 wide reaches 4 to the left of its centre, one 11 wide reaches 5.
    for (QPoint middle : {QPoint(69, 40), QPoint(69, 79), QPoint(40, 59), QPoint(99, 59)})
        EXPECT_EQ(page_pixel(picture, middle.x() - 4, middle.y()), MARKER_FRAME)
            << middle.x() << ", " << middle.y();

    // The pointer travels 33 by 27, which would put the top-left at (73, 67). Snapping takes it to
    // (70, 70).
    drag(QPoint(60, 60), QPoint(93, 87));
    EXPECT_EQ(top_left().x() % 10, 0);
    EXPECT_EQ(top_left().y() % 10, 0);
    EXPECT_EQ(top_left(), QPoint(70, 70));

    // Read after the move. With its size kept the box now ends at (129, 109), off the grid, so the
    // checks below fail unless the resize snaps this corner.
    const QPoint corner = bottom_right();
    drag(corner - QPoint(3, 3), corner - QPoint(3, 3) + QPoint(30, 20));
    EXPECT_EQ(bottom_right().x() % 10, 0);
    EXPECT_EQ(bottom_right().y() % 10, 0);
    EXPECT_EQ(top_left(), QPoint(70, 70)) << "only the dragged corner moves";
    view->repaint();
    save(grabbed(), "select_resized");
}

TEST_F(SelectOnView, TheBoxToolPressedOnTheSelectionMovesItAndComesBack) {
    AddToSelection(&window, target, 0);
    // On a selected object the other tool moves it instead of drawing. The move borrows no tool
    // for good: the window must be back on 2 after the release.
    window.tool = 2;
    drag(QPoint(60, 60), QPoint(80, 80));
    EXPECT_EQ(top_left(), QPoint(60, 60));
    EXPECT_EQ(window.tool, 2);
}

TEST_F(SelectOnView, EscMidDragRestoresThePicture) {
    AddToSelection(&window, target, 0);
    view->repaint();
    // Taken with the box already selected, so its markers are in both pictures and the comparison
    // at the end covers the whole image, including any leftover of the outline.
    const QImage before = grabbed();
    drag(QPoint(60, 60), QPoint(150, 150), false);
    const QImage dragging = grabbed();
    save(dragging, "select_dragging");
    EXPECT_NE(dragging, before) << "the move outline shows";
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &esc);
    // Without the Esc this release would move the box by 90 by 90.
    mouse(QEvent::MouseButtonRelease, QPoint(150, 150));
    EXPECT_EQ(grabbed(), before);
    EXPECT_EQ(top_left(), QPoint(40, 40));
}

TEST_F(SelectOnView, AltWithTheRatioKeptScalesTheFontsOfTextsResizedWithTheSelection) {
    GpkObject *text = text_box(150, 40, 60, 20);
    // The text spans 150 to 209 across. The first drag snaps the box's corner from 99 to 130, a
    // shift of 31, and the text's right edge goes along to 240: 240 - 150 + 1 = 91.
    AddToSelection(&window, text, 0);
    AddToSelection(&window, target, SELECT_EXTEND_SHIFT);
    // The box's bottom-right corner dragged, the text's moving with it: without Alt the text
    // keeps its font; then with Alt the box keeps its ratio and the text's font follows its
    // width, 91 to 121: 10 x 121 / 91 = 13.3, cut to 13.
    struct Case {
        bool alt;
        QPoint from, to;
        int width;
        const char *font;
    } cases[] = {{false, {99, 79}, {129, 89}, 91, "Arial#10#400#0#0#0"},
                 {true, {130, 90}, {159, 110}, 121, "Arial#13#400#0#0#0"}};
    // The cases build on each other: the second grips the corner where the first left it, at (130,
    // 90), and scales the font from a width of 91, not 60.
    for (const Case &c : cases) {
        drag(c.from, c.to, true, c.alt ? Qt::AltModifier : Qt::NoModifier);
        EXPECT_EQ(text->w, c.width) << c.alt;
        EXPECT_STREQ(text->font_spec, c.font) << c.alt;
    }
}

TEST_F(SelectOnView, ASingleTextScalesItsFontOnlyWhenAltKeepsItsRatio) {
    GpkObject *text = text_box(40, 150, 60, 20);
    AddToSelection(&window, text, 0);
    // A text keeps its ratio without keys, and Alt (like Shift) frees it again; the "SHIFT "
    // switch turns that round, so Alt keeps the ratio and scales the font: 60 to 91 wide.
    Gesture().shiftInversion = 1;
    drag(QPoint(99, 169), QPoint(129, 175), true, Qt::AltModifier);
    // The corner snaps from 129 to 130, so the width is 130 - 40 + 1 = 91. The font becomes 10 x
    // 91 / 60 = 15.2, cut to 15.
    EXPECT_EQ(text->w, 91);
    EXPECT_STREQ(text->font_spec, "Arial#15#400#0#0#0");
}

} // namespace
