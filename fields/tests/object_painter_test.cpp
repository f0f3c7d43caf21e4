/*
 * Paints canvas objects into a small pixel canvas and reads back which pixels changed.
 * PaintObjectIfVisible decides by view, mode, side and state whether an object appears at all;
 * PaintObject and the painters for fields, borders and images do the drawing. Picture loading,
 * image drawing, shadows and selection handles run through replaceable function tables, which some
 * tests fill with recorders. Those tables and the field type painters outlive a test, so whoever
 * replaces an entry has to see that it is restored.
 */
#include "fields/object_painter.h"

#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/tests/pixel_canvas.h"
#include "fields/field_painter.h"
#include "fields/field_types.h"
#include "fields/painter_seams.h"
#include "platform/gui/fonts.h"
#include "platform/gui/system_tables.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "testing/hook_swap.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <array>
#include <cstring>

namespace {

class ObjectPainterTest : public PixelCanvasTest {
protected:
    ObjectPainterTest() {
        window.view = window.activeView = &main_view;
        window.panelView = &panel_view;
        // The page reaches far beyond the 120 by 90 canvas, so the objects painted here do not
        // fall off its right or lower edge.
        window.pageRect[2] = 1000;
        window.pageRect[3] = 1000;
    }
    // Covers x 10 to 39 and y 10 to 29, so the point (20, 20) tests read is well inside. Each call
    // appends another object.
    GpkObject *filled_box(int side) {
        GpkObject *o = append(G_BOXFILL, 10, 10, 30, 20);
        o->side = side;
        o->bgc = RED;
        return o;
    }
    // Wipes the whole canvas, since ink from an earlier paint would count in the next check.
    void clear() { dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE)); }

    // Two separate widgets, because the tests tell main view and panel apart by which one
    // window.view points to.
    QWidget main_view, panel_view;
};

// While designing, side 1 belongs to the main view and side 2 to the panel. When printing, the
// view no longer matters for side 1, and side 2 is left out.
TEST_F(ObjectPainterTest, CanvasSideDecidesWhichViewShowsAnObject) {
    struct Case {
        const char *what;
        int side;
        std::int32_t mode;
        bool printing, panel_view, painted;
    };
    const Case cases[] = {
        {"main side, main view", 1, MODE_DESIGN, false, false, true},
        {"main side, panel view while designing", 1, MODE_DESIGN, false, true, false},
        {"panel side, panel view", 2, MODE_DESIGN, false, true, true},
        {"panel side while printing", 2, MODE_DESIGN, true, false, false},
        {"main side while printing", 1, MODE_DESIGN, true, true, true},
        {"another side anywhere", 3, MODE_DESIGN, false, true, true},
    };
    for (const Case &c : cases) {
        clear();
        window.mode = c.mode;
        window.printing = c.printing;
        window.view = c.panel_view ? &panel_view : &main_view;
        PaintObjectIfVisible(&window, filled_box(c.side));
        // Compares two booleans, so a box painted where it should not be fails just like a missing
        // one.
        EXPECT_EQ(at(20, 20) == RED, c.painted) << c.what;
    }
}

TEST_F(ObjectPainterTest, InputModeUsesTheInputViewAndThePanel) {
    window.mode = MODE_INPUT;
    // The panel widget now serves as input view and the main widget as panel. Under the design
    // rule, side 1 would be missing and side 2 painted in this view; input mode has to give the
    // opposite.
    window.inputView = &panel_view;
    window.panel = &main_view;
    window.view = &panel_view;
    PaintObjectIfVisible(&window, filled_box(1));
    EXPECT_EQ(at(20, 20), RED);
    clear();
    PaintObjectIfVisible(&window, filled_box(2));
    EXPECT_EQ(at(20, 20), WHITE);
}

TEST_F(ObjectPainterTest, HiddenRemovedAndUnshownObjectsAreNotPainted) {
    GpkObject *o = filled_box(1);
    // The unary plus turns each lambda into a plain function pointer, which gives all three list
    // entries the same type.
    for (auto change : {+[](GpkObject *x) { x->hidden = 1; }, +[](GpkObject *x) { x->shown = 0; },
                        +[](GpkObject *x) { x->state = OBJECT_REMOVED; }}) {
        GpkObject saved = *o;
        change(o);
        PaintObjectIfVisible(&window, o);
        EXPECT_TRUE(inked().isEmpty());
        // Each change is undone before the next, so every flag has to stop the painting by itself.
        o->hidden = saved.hidden, o->shown = saved.shown, o->state = saved.state;
    }
    window.view = nullptr;
    PaintObjectIfVisible(&window, o);
    EXPECT_TRUE(inked().isEmpty());
}

TEST_F(ObjectPainterTest, FakeLockedObjectIsLeftOutOfPrinting) {
    GpkObject *o = filled_box(1);
    o->lock = LOCK_FAKE;
    // Painting on screen first proves that the box is drawable, so the empty canvas afterwards is
    // due to printing alone.
    PaintObject(&window, o);
    EXPECT_EQ(at(20, 20), RED);
    clear();
    window.printing = 1;
    PaintObject(&window, o);
    EXPECT_TRUE(inked().isEmpty());
}

TEST_F(ObjectPainterTest, PrintingMultipliesAPolylineIntoACopy) {
    GpkObject *o = append(G_POLYLINE);
    o->count = 3;
    // The arrays are sized in points, each an x and y pair, so three points hold the six integers
    // copied below.
    o->points = NewPointArray(3);
    o->dev_points = NewPointArray(3);
    const std::array<std::int32_t, 6> logical{5, 5, 20, 5, 20, 15};
    std::memcpy(o->points, logical.data(), sizeof logical);
    std::memcpy(o->dev_points, logical.data(), sizeof logical);
    o->line_width = 1;
    // A polyline takes its line colour from bgc.
    o->bgc = RED;
    window.printing = 1;
    window.printScaleX = 3;
    window.printScaleY = 2;
    PaintObject(&window, o);
    save("printed_polyline");
    // Scaled by 3 and 2 the points become (15, 10), (60, 10) and (60, 30), so (60, 20) lies on the
    // second stretch. The unscaled start (5, 5) has to stay white.
    EXPECT_EQ(at(15, 10), RED);
    EXPECT_EQ(at(60, 20), RED);
    EXPECT_EQ(at(5, 5), WHITE);
    EXPECT_TRUE(std::equal(logical.begin(), logical.end(), o->points)) << "own points unchanged";
}

// Painting in this mode marks the object as removed, so PaintObjectIfVisible would skip it from
// then on.
TEST_F(ObjectPainterTest, PaintModeRetiresWhatItPaints) {
    window.paintMode = 1;
    GpkObject *o = filled_box(1);
    PaintObject(&window, o);
    EXPECT_EQ(o->state, OBJECT_REMOVED);
}

TEST_F(ObjectPainterTest, PageRectTest) {
    // The order is left, top, right, bottom, and both ends count as touching: a box at x 90 with
    // width 10 just reaches 100. A field's left edge is taken 3 lower, so 203 still meets 200 and
    // 204 does not. G_COLOR touches the page wherever it is.
    window.pageRect[0] = 100;
    window.pageRect[1] = 100;
    window.pageRect[2] = 200;
    window.pageRect[3] = 200;
    struct Case {
        std::uint32_t type;
        int x, y, w, h;
        int touches;
    };
    const Case cases[] = {
        {G_BOX, 201, 150, 10, 10, 0},
        {G_BOX, 150, 201, 10, 10, 0},
        {G_BOX, 90, 150, 10, 10, 1}, // the edge x 100 counts
        {G_BOX, 80, 150, 10, 10, 0},
        {G_FIELD, 203, 150, 10, 10, 1}, // a field reaches 3 further left
        {G_FIELD, 204, 150, 10, 10, 0},
        {G_FIELD, 150, 203, 10, 10, 1}, // and 3 further up
        {G_FIELD, 90, 150, 9, 10, 0},   // but not to the right
        {G_COLOR, 900, 900, 1, 1, 1},
    };
    for (const Case &c : cases) {
        GpkObject *o = append(c.type, c.x, c.y, c.w, c.h);
        EXPECT_EQ(ObjectTouchesPageRect(&window, o), c.touches) << c.type << " at " << c.x;
    }
}

// Sets up a text field whose object borrows its control, font and text from members of the
// fixture. The rectangle is 16 high, exactly one lineHeight, so it starts out as a one-line field.
class PlainTextFieldTest : public ObjectPainterTest {
protected:
    PlainTextFieldTest() {
        test_field.type = FIELD_TEXT;
        test_field.borderStyle = 1;
        test_field.transparent = 1;
        test_field.box = std::make_unique<LayoutBox>(&window);
        test_field.box->lineHeight = 16;
        const std::int32_t rect[4] = {4, 4, 116, 20};
        std::copy(rect, rect + 4, test_field.rect);
        object = append(G_FIELD, 4, 4, 112, 16);
        object->control = &test_field;
        object->fgc = BLUE;
        font = create_font(LogFont{});
        object->font = &font;
        text = make_text("ab\ncd");
        object->display_text = text.data();
    }
    // The object points into members that are destroyed before the base class and its canvas, so
    // these pointers are cut first.
    ~PlainTextFieldTest() override {
        object->display_text = nullptr;
        object->font = nullptr;
        object->control = nullptr;
    }
    // The extra element keeps the terminating zero, without which display_text would not be a
    // valid C string.
    static std::vector<char> make_text(const char *s) {
        return std::vector<char>(s, s + std::strlen(s) + 1);
    }

    CPR_FIELD test_field;
    GpkObject *object = nullptr;
    Font font;
    std::vector<char> text;
};

TEST_F(PlainTextFieldTest, LineBreaksShowAsDotsInOneLineAndBreakInTwo) {
    // The look is checked apart from the painting, so a wrong text can be told from wrong drawing.
    PlainTextLook one = PlainTextFieldLook(object, test_field);
    EXPECT_EQ(one.text, QString("ab.cd"));
    EXPECT_FALSE(one.flags & 0x10);
    PaintFieldObject(&window, object);
    save("text_one_line");
    EXPECT_LT(inked().bottom(), 20);
    EXPECT_GT(inked().width(), 20) << "one line of five characters";

    clear();
    // The field is now 36 high, room for two lines of 16, so the break stays in the text and flag
    // 0x10 is set.
    test_field.rect[3] = 40;
    PlainTextLook two = PlainTextFieldLook(object, test_field);
    EXPECT_EQ(two.text, QString("ab\ncd"));
    EXPECT_TRUE(two.flags & 0x10);
    PaintFieldObject(&window, object);
    save("text_two_lines");
    EXPECT_GT(inked().bottom(), 20) << "the second line below the first";
}

TEST_F(PlainTextFieldTest, APagePictureShowsEveryLiveControlAsItLooks) {
    // A control of each kind that paints itself, filled with one colour to be found again.
    for (int type : {FIELD_BUTTON, FIELD_CHECK_BOX, FIELD_RADIO_BOX, FIELD_COMBO_BOX, FIELD_LIST,
                     FIELD_TEXT}) {
        QWidget control;
        control.resize(112, 16);
        // Makes Qt fill the widget with the palette's Window colour, so the control has one colour
        // that can be recognised in the picture.
        control.setAutoFillBackground(true);
        QPalette palette = control.palette();
        palette.setColor(QPalette::Window, QColor(0, 0x80, 0));
        control.setPalette(palette);
        test_field.type = type;
        test_field.control = &control;
        clear();
        // Both flags are set only around the paint call, so they are off again before the next
        // field type is set up.
        window.renderingImage = 1;
        window.unzoomedLines = 1;
        PaintFieldObject(&window, object);
        window.renderingImage = window.unzoomedLines = 0;
        // The widget is local to the loop body, so the field must let go of it before the
        // iteration ends.
        test_field.control = nullptr;
        EXPECT_EQ(at(60, 12), ColorRef(0x008000)) << "field type " << type;
        EXPECT_EQ(at(60, 30), ColorRef(0xFFFFFF)) << "outside the field";
    }
}

TEST_F(PlainTextFieldTest, DisabledDrawsGreyAndPasswordStars) {
    test_field.enabled = 0;
    test_field.password = 1;
    const PlainTextLook look = PlainTextFieldLook(object, test_field);
    // The line break counts as a character too: the five characters of the text give five stars.
    EXPECT_EQ(look.text, QString("*****"));
    EXPECT_EQ(look.color, GetSysColor(COLOR_GRAYTEXT));
    PaintPlainTextField(&window, object, dc.get());
    dc->flush();
    // Smoothed glyph edges blend with the white ground, so grey is matched with a tolerance. Any
    // pixel clearly bluer than red would show that the object's own fgc was used in spite of the
    // disabled state.
    bool grey = false, blue = false;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            const ColorRef c = at(x, y);
            grey |= near(c, GetSysColor(COLOR_GRAYTEXT), 24);
            blue |= GetBValue(c) > GetRValue(c) + 24;
        }
    EXPECT_TRUE(grey);
    EXPECT_FALSE(blue);
}

TEST_F(PlainTextFieldTest, NumericFieldsAlignRight) {
    test_field.type = FIELD_NUMERIC;
    text = make_text("42");
    // The assignment replaced the vector's buffer, so display_text has to be pointed at the new
    // one.
    object->display_text = text.data();
    PaintPlainTextField(&window, object, dc.get());
    EXPECT_EQ(PlainTextFieldLook(object, test_field).flags & 0x2, 0x2u);
    EXPECT_GT(inked().left(), 80);
    // The field's right edge is 116 and exclusive, so 115 is the last column the digits may touch.
    EXPECT_LE(inked().right(), 115);
}

TEST_F(PlainTextFieldTest, HiddenFieldIsNotPainted) {
    // It is the field's own flag that is set, not the object's, and both ways of painting have to
    // respect it.
    test_field.hidden = 1;
    PaintObjectIfVisible(&window, object);
    PaintPlainTextField(&window, object, dc.get());
    EXPECT_TRUE(inked().isEmpty());
}

TEST_F(ObjectPainterTest, FieldTypesWithoutPainterDrawNothingInPrint) {
    window.printing = 1;
    int painted = 0;
    // The painter is a plain function pointer and cannot capture anything, so it reaches the local
    // count through this static pointer.
    static int *counter;
    counter = &painted;
    const FieldTypePainter before =
        SetFieldTypePainter(1, [](CPR_WIN *, DrawContext *, GpkObject *) { ++*counter; });
    for (int type : {11, 14, 22, 1}) {
        GpkObject *o = append(G_FIELD, 10, 10, 20, 20);
        o->field_type = type;
        PaintObject(&window, o);
    }
    // The table of painters is global; leaving the counting one in it would let later tests write
    // through a pointer to a dead local.
    SetFieldTypePainter(1, before);
    EXPECT_EQ(painted, 1) << "only the button has a painter here";
    EXPECT_TRUE(inked().isEmpty());
}

TEST_F(ObjectPainterTest, FieldBorderFramesOrShowsTheDesignOutline) {
    GpkObject *o = append(G_FIELD, 20, 20, 40, 30);
    o->bdc = RED;
    o->border = 4;
    o->line_width = 2;
    window.zoomX = 150;
    PaintFieldBorder(&window, dc.get(), o, EdgeRect{20, 20, 60, 50});
    // A line width of 2 at zoom 150 makes 3 pixels, laid around the rectangle: 20 - 3 = 17 at the
    // left, and 59 + 3 = 62 at the right, since 60 itself is exclusive.
    EXPECT_EQ(inked(), QRect(QPoint(17, 17), QPoint(62, 52))) << "three pixels at zoom 150";
    clear();
    o->border = 2;
    PaintFieldBorder(&window, dc.get(), o, EdgeRect{20, 20, 60, 50});
    // The design outline ignores the line width of 2 and lies one off the rectangle's own numbers:
    // 20 - 1 = 19, 60 + 1 = 61 and 50 + 1 = 51.
    EXPECT_EQ(inked(), QRect(QPoint(19, 19), QPoint(61, 51)));
    clear();
    // Here the draw context is set to printing, not the window; the design outline must not reach
    // paper.
    dc->setPrinting(true);
    PaintFieldBorder(&window, dc.get(), o, EdgeRect{20, 20, 60, 50});
    dc->setPrinting(false);
    EXPECT_TRUE(inked().isEmpty());
}

TEST_F(ObjectPainterTest, ButtonFaceHasTheClassicEdge) {
    DrawButtonFace(&window, dc.get(), EdgeRect{10, 10, 50, 40}, true, nullptr, false);
    save("button_face");
    EXPECT_EQ(at(30, 25), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(at(10, 20), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Right and bottom are exclusive, so the shadow lies in row 39 and column 49, and the black
    // outline falls just outside in column 50.
    EXPECT_EQ(at(30, 39), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(49, 20), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(50, 20), 0x000000u) << "the pressed face's black outline";
}

TEST_F(ObjectPainterTest, SelectionHandlesOfObjectsAndGroups) {
    // Static because the hooks are capture-free lambdas; it is emptied first, as it would keep
    // entries if the test ran again.
    static std::vector<const void *> drawn;
    drawn.clear();
    ObjectPainterHooks &hooks = PainterHooks();
    const ObjectPainterHooks saved = hooks;
    hooks.drawObjectHandles = [](CPR_WIN *, GpkObject *o) { drawn.push_back(o); };
    hooks.drawGroupHandles = [](CPR_WIN *, GpkGroup *g) { drawn.push_back(g); };
    GpkObject *a = append(G_BOX), *b = append(G_BOX), *c = append(G_BOX);
    GpkGroup group;
    GpkMember member{c, nullptr};
    group.members = &member;
    window.gpkList->groups = &group;
    window.gpkList->selection = a;
    // The selection chain mixes objects and groups behind one pointer type, so the painter has to
    // recognise a group by finding it in the groups list before it reads any object member.
    a->sel_next = reinterpret_cast<GpkObject *>(&group);
    DrawSelectionHandles(&window);
    DrawHandlesIfSelected(&window, b);
    DrawHandlesIfSelected(&window, c);
    // Group and member are locals, so the list must drop them before they go out of scope.
    window.gpkList->groups = nullptr;
    window.gpkList->selection = nullptr;
    a->sel_next = nullptr;
    hooks = saved;
    // The chain gives a and the group. Then b, which is not selected, adds nothing, and c adds its
    // group a second time, because a member is shown by the handles of its group.
    EXPECT_EQ(drawn, (std::vector<const void *>{a, &group, &group}));
}

} // namespace

namespace {

// What the imaging seams were asked while an image object was painted.
struct ImageCalls {
    int loads = 0, draws = 0, shadows = 0;
    int x = 0, y = 0, w = 0, h = 0;
    bool scale = false;
    std::int32_t shadow_rect[4] = {};
};
// Global because the recording hooks cannot capture; the fixture resets it for each test.
ImageCalls image_calls;
// An invented address that stands for a loaded picture. It may be compared and passed on, but
// never dereferenced or freed.
CPV2_Image *const loaded_picture = reinterpret_cast<CPV2_Image *>(std::uintptr_t(32));

class ImageObjectPaintTest : public ObjectPainterTest {
protected:
    // Both tables are handed to their HookSwap members before the body overwrites entries, so the
    // tests can replace hooks without restoring them by hand.
    ImageObjectPaintTest() : imaging(ImagingHooks()), painter(PainterHooks()) {
        image_calls = ImageCalls();
        // Loads succeed for one name only, so a test chooses success or failure through the
        // object's name.
        ImagingHooks().loadPicture = [](const char *name) -> CPV2_Image * {
            ++image_calls.loads;
            return std::strcmp(name, "here.png") == 0 ? loaded_picture : nullptr;
        };
        PainterHooks().drawImage = [](CPR_WIN *, CPV2_Image *, int x, int y, int w, int h,
                                      const std::int32_t *, bool scale) {
            ++image_calls.draws;
            image_calls.x = x, image_calls.y = y, image_calls.w = w, image_calls.h = h;
            image_calls.scale = scale;
        };
        object = append(G_IMAGE, 10, 10, 40, 30);
        object->bgc = BLUE;
        object->transparent = 0; // images are made transparent; these show a background
        object->points = NewPointArray(2);
        object->dev_points = NewPointArray(2);
        object->count = 2;
        // Logical and device points differ, so the recorded position tells which array the painter
        // used.
        object->points[0] = 5, object->points[1] = 6;
        object->dev_points[0] = 10, object->dev_points[1] = 12;
    }
    ~ImageObjectPaintTest() override {
        // These point to invented addresses or to the fixture's own buffer, so they are cleared
        // before the base class tears down the canvas.
        object->image = nullptr;
        object->name = nullptr;
        object->shadow = nullptr;
    }
    HookSwap<ObjectImagingHooks> imaging;
    HookSwap<ObjectPainterHooks> painter;
    GpkObject *object = nullptr;
    char name[16] = "here.png";
};

TEST_F(ImageObjectPaintTest, PictureLoadsOnDemandAndDrawsAtTheFirstPoint) {
    object->name = name;
    // With this subtype the picture is drawn with scale set.
    object->subtype = 4;
    PaintObject(&window, object);
    EXPECT_EQ(object->image, loaded_picture);
    EXPECT_EQ(at(20, 20), BLUE) << "the background under the picture";
    ASSERT_EQ(image_calls.draws, 1);
    EXPECT_EQ(image_calls.x, 10);
    EXPECT_EQ(image_calls.y, 12);
    EXPECT_EQ(image_calls.w, 40);
    EXPECT_TRUE(image_calls.scale);
    window.printing = 1;
    window.printScaleX = window.printScaleY = 3;
    PaintObject(&window, object);
    EXPECT_EQ(image_calls.loads, 1) << "loaded once, kept";
    // Position 5 comes from points and width 40 is not 120, so the factor of 3 has not been
    // applied to what drawImage receives.
    EXPECT_EQ(image_calls.x, 5) << "logical values unmultiplied when printing";
    EXPECT_EQ(image_calls.w, 40);
}

TEST_F(ImageObjectPaintTest, PictureThatDoesNotLoadLeavesTheBackground) {
    std::strcpy(name, "gone.png");
    object->name = name;
    PaintObject(&window, object);
    EXPECT_EQ(object->image, nullptr);
    EXPECT_EQ(at(20, 20), BLUE);
    // The draw hook is called even though no picture was loaded, so an implementation of it has to
    // cope with that.
    EXPECT_EQ(image_calls.draws, 1);
}

TEST_F(ImageObjectPaintTest, DropShadowIsDrawnIntoTheWidenedRectangleFirst) {
    PainterHooks().shadowInForce = [](const ObjectShadow *) { return true; };
    // Widens only the right and bottom edges, so the numbers below show whether the shadow gets
    // the widened rectangle.
    PainterHooks().extendByShadow = [](ObjectShadow *, CPR_WIN *, std::int32_t *r) {
        r[2] += 4;
        r[3] += 4;
    };
    PainterHooks().drawShadow = [](ObjectShadow *, DrawContext *, const std::int32_t *r) {
        ++image_calls.shadows;
        std::copy(r, r + 4, image_calls.shadow_rect);
    };
    object->shadow = reinterpret_cast<ObjectShadow *>(std::uintptr_t(48));
    object->image = loaded_picture;
    PaintObject(&window, object);
    ASSERT_EQ(image_calls.shadows, 1);
    EXPECT_EQ(image_calls.shadow_rect[0], 10);
    // The rectangle handed to the shadow has inclusive edges: 10 + 40 - 1 = 49, widened by 4 to
    // 53.
    EXPECT_EQ(image_calls.shadow_rect[2], 10 + 40 - 1 + 4);
    EXPECT_EQ(image_calls.shadow_rect[3], 10 + 30 - 1 + 4);
    EXPECT_EQ(at(20, 20), BLUE);
    EXPECT_EQ(image_calls.draws, 1);
}

TEST_F(ImageObjectPaintTest, ImageBorderFramesAndShadowsByStyle) {
    object->image = loaded_picture;
    object->bdc = RED;
    object->line_width = 2;
    object->border = BORDER_RECTANGLE;
    PaintImageObjectBorder(&window, dc.get(), object);
    // The object covers 10 to 49 and 10 to 39; a line of 2 around it reaches from 8 to 51 and from
    // 8 to 41.
    EXPECT_EQ(inked(), QRect(QPoint(8, 8), QPoint(51, 41)));
    clear();
    object->border = BORDER_NONE | BORDER_SHADOW;
    PaintImageObjectBorder(&window, dc.get(), object);
    // The shadow is moved right and down by the line width, from 10 + 2 = 12 to 50 + 2 = 52 and 40
    // + 2 = 42, and it appears even without a frame.
    EXPECT_EQ(inked(), QRect(QPoint(12, 12), QPoint(52, 42))) << "a shadow of the line width";
    clear();
    object->border = BORDER_NONE;
    PaintImageObjectBorder(&window, dc.get(), object);
    EXPECT_TRUE(inked().isEmpty());
}

} // namespace
