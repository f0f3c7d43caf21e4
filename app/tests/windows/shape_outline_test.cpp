/*
 * Draws shape outlines and border styles into a small memory bitmap and checks them by reading the
 * pixels back. Drawing goes through a context that has the bitmap selected, so the readers flush
 * it first. Some checks compare the bounds of one colour, others look at single pixels where
 * bounds cannot tell which stroke owns a corner. Loops over styles repaint the ground before each
 * drawing, since leftovers would widen the next bounds.
 */
#include "app/windows/shape_outline.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/system_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>

namespace {

// A ColorRef holds red in its lowest byte, so 0x0000FF is red and not blue.
constexpr ColorRef WHITE = 0xFFFFFF, RED = 0x0000FF, GREEN = 0x00FF00;

class ShapeOutlineTest : public ::testing::Test {
protected:
    ShapeOutlineTest() : dc(create_memory_context()), bitmap(create_color_bitmap(80, 60)) {
        dc->selectBitmap(bitmap);
        dc->fillRect({0, 0, 80, 60}, solid_brush(WHITE));
        // Different colours for fill and marks let the tests measure the two separately.
        object.bgc = RED;
        object.fgc = GREEN;
    }
    ColorRef at(int x, int y) {
        dc->flush();
        return rgb_to_color(bitmap->image().pixel(x, y));
    }
    // Gives the smallest rectangle around the pixels of one colour, empty if there are none. Gaps
    // and holes do not show in it, so tests that care about them also read single pixels.
    QRect inked(ColorRef color) {
        dc->flush();
        QRect bounds;
        for (int y = 0; y < bitmap->height(); ++y)
            for (int x = 0; x < bitmap->width(); ++x)
                if (rgb_to_color(bitmap->image().pixel(x, y)) == color) bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
    // Saved for looking at by hand when TESSARY_TEST_PICTURES names a folder.
    void save(const QString &name) {
        dc->flush();
        if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
            bitmap->image()
                .scaled(bitmap->width() * 4, bitmap->height() * 4)
                .save(QString("%1/%2.png").arg(dir, name));
    }
    QRect inked_any() { return inked(RED) | inked(GREEN) | inked(0); }
    // The box is the same for every style. Its corners 10, 10 and 50, 30 both belong to the fill,
    // which makes it 41 by 21 pixels.
    void outline(std::uint32_t border) {
        object.border = border;
        DrawShapeOutline(dc.get(), 10, 10, 50, 30, &object);
    }

    std::unique_ptr<DrawContext> dc;
    std::shared_ptr<Bitmap> bitmap;
    GpkObject object;
};

TEST_F(ShapeOutlineTest, TransparentBoxShowsOnlyItsUnderline) {
    object.transparent = 1;
    outline(1);
    EXPECT_TRUE(inked_any().isEmpty());
    outline(2);
    EXPECT_TRUE(inked(RED).isEmpty());
    // The underline lies one row below the box, at 30 + 1 = 31, and stops at 49, one short of the
    // right edge.
    EXPECT_EQ(inked(GREEN), QRect(QPoint(10, 31), QPoint(49, 31)));
}

TEST_F(ShapeOutlineTest, StylesFillAndMarkTheBox) {
    struct Case {
        std::uint32_t style;
        QRect red, green;
    };
    const QRect box(QPoint(10, 10), QPoint(50, 30));
    // Border values are matched whole and not as separate bits: 1 and 2 each draw something, but 1
    // | 2 = 3 draws nothing. Style 8 adds a column at x = 9 to the line at y = 31, so its green
    // bounds run from 9, 10 to 49, 31.
    const Case cases[] = {
        {1, box, {}},
        {2, box, QRect(QPoint(10, 31), QPoint(49, 31))},
        {8, box, QRect(QPoint(9, 10), QPoint(49, 31))},
        // The shadow two pixels wide below and right, the box framed in B one further out.
        {16, QRect(QPoint(10, 10), QPoint(49, 29)), QRect(QPoint(9, 9), QPoint(53, 33))},
        {128, {}, {}},
        {256, {}, {}},
        {1 | 2, {}, {}},
    };
    for (const Case &c : cases) {
        dc->fillRect({0, 0, 80, 60}, solid_brush(WHITE));
        outline(c.style);
        save(QString("outline_%1").arg(c.style));
        EXPECT_EQ(inked(RED), c.red) << c.style;
        EXPECT_EQ(inked(GREEN), c.green) << c.style;
    }
}

TEST_F(ShapeOutlineTest, RectangleIsABlackFrameOneOutsideAroundTheFill) {
    outline(4);
    EXPECT_EQ(inked(0), QRect(QPoint(9, 9), QPoint(51, 31)));
    // The corner pixels of the box keep the fill, so the black frame lies wholly outside it.
    EXPECT_EQ(at(10, 10), RED);
    EXPECT_EQ(at(50, 30), RED);
}

TEST_F(ShapeOutlineTest, SunkAndRaisedAreTwoRingsAroundTheFill) {
    const ColorRef paper = 0x123456; // unlike every system colour of the edges
    for (std::uint32_t style : {32u, 64u}) {
        dc->fillRect({0, 0, 80, 60}, solid_brush(paper));
        outline(style);
        save(QString("outline_%1").arg(style));
        EXPECT_EQ(at(30, 20), RED) << style;
        // On the left the rings are the columns 8 and 9, with 7 still paper; on the right the
        // outer ring is column 52, with 53 still paper.
        EXPECT_NE(at(8, 20), paper) << style;
        EXPECT_NE(at(9, 20), paper) << style;
        EXPECT_EQ(at(7, 20), paper) << style;
        EXPECT_EQ(at(53, 20), paper) << style;
        EXPECT_NE(at(8, 20), at(52, 20)) << "top-left and bottom-right differ: " << style;
        EXPECT_EQ(at(8, 32), at(8, 20)) << "the left column takes the corner: " << style;
        EXPECT_EQ(at(7, 32), paper) << "and ends there: " << style;
    }
}

// Frames drawn straight at the box, pixel by pixel against the strokes that make them.
class BorderStyleTest : public ShapeOutlineTest {
protected:
    static constexpr ColorRef PAPER = 0x123456, FILL = 0x0000FF;
    // Repaints the whole ground first, so touched() afterwards sees this one drawing alone.
    void draw(int style, bool hollow = false) {
        dc->fillRect({0, 0, 80, 60}, solid_brush(PAPER));
        DrawBorderStyle(dc.get(), 10, 10, 50, 30, FILL, style, hollow);
        save(QString("border_style_%1%2").arg(style).arg(hollow ? "_hollow" : ""));
    }
    // Bounds of everything that is no longer PAPER, whatever its colour. It relies on no stroke or
    // fill using that value.
    QRect touched() {
        dc->flush();
        QRect bounds;
        for (int y = 0; y < bitmap->height(); ++y)
            for (int x = 0; x < bitmap->width(); ++x)
                if (rgb_to_color(bitmap->image().pixel(x, y)) != PAPER) bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
    struct Pixel {
        int x, y;
        ColorRef color;
    };
    void expect_pixels(std::initializer_list<Pixel> pixels, int style) {
        for (const Pixel &p : pixels)
            EXPECT_EQ(at(p.x, p.y), p.color) << "style " << style << " at " << p.x << ", " << p.y;
    }
    // Read from the system, so the expected pixels follow the colours the strokes are drawn with.
    const ColorRef face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW),
                   light = GetSysColor(COLOR_BTNHIGHLIGHT);
};

TEST_F(BorderStyleTest, SunkFrameIsItsFourStrokesAroundTheFill) {
    draw(EDGE_SUNKEN);
    EXPECT_EQ(touched(), QRect(QPoint(8, 8), QPoint(52, 32)));
    // The corners show where each stroke ends. The outer shadow covers the top row to 52, 8 and
    // the left column to 8, 32, so the light strokes begin at 9, 32 and 52, 9. Inside them the
    // black stops at 50, 9 and 9, 30, and the face colour takes column 51 and row 31.
    expect_pixels({{8, 8, shadow},
                   {52, 8, shadow},
                   {8, 32, shadow},
                   {8, 20, shadow},
                   {9, 9, 0},
                   {50, 9, 0},
                   {9, 30, 0},
                   {52, 32, light},
                   {9, 32, light},
                   {52, 9, light},
                   {9, 31, face},
                   {51, 31, face},
                   {51, 10, face},
                   {51, 9, face},
                   {10, 10, FILL},
                   {50, 30, FILL}},
                  EDGE_SUNKEN);
}

TEST_F(BorderStyleTest, RaisedRectangleAndGrooveFollowTheirStrokes) {
    draw(EDGE_RAISED);
    EXPECT_EQ(touched(), QRect(QPoint(8, 8), QPoint(52, 32)));
    // The outer ring has the same shape as the sunken one with light and shadow exchanged. There
    // is no inner stroke at the top left, so the fill already starts at 9, 9.
    expect_pixels({{8, 8, light},
                   {52, 8, light},
                   {8, 32, light},
                   {9, 32, shadow},
                   {52, 32, shadow},
                   {52, 9, shadow},
                   {51, 20, face},
                   {20, 31, face},
                   {9, 9, FILL},
                   {50, 30, FILL}},
                  EDGE_RAISED);
    draw(EDGE_BLACK_FRAME);
    EXPECT_EQ(touched(), QRect(QPoint(9, 9), QPoint(51, 31)));
    expect_pixels({{9, 9, 0}, {51, 31, 0}, {10, 10, FILL}, {50, 30, FILL}}, EDGE_BLACK_FRAME);
    draw(EDGE_ETCHED);
    EXPECT_EQ(touched(), QRect(QPoint(10, 10), QPoint(49, 29)));
    // The groove lies inside the box, ending at 49, 29. Shadow frames 10, 10 to 48, 28 and light
    // runs one pixel further in and out. Where they meet, shadow wins: 11, 27 is light but 11, 28
    // is shadow. The fill is left with 12, 12 to 47, 27.
    expect_pixels({{10, 10, shadow},
                   {48, 10, shadow},
                   {48, 27, shadow},
                   {10, 28, shadow},
                   {12, 28, shadow},
                   {11, 28, shadow},
                   {11, 27, light},
                   {11, 11, light},
                   {49, 10, light},
                   {10, 29, light},
                   {49, 29, light},
                   {12, 12, FILL},
                   {47, 27, FILL}},
                  EDGE_ETCHED);
}

TEST_F(BorderStyleTest, HollowKeepsTheInsideAndOtherCodesDrawNothing) {
    for (int style : {EDGE_SUNKEN, EDGE_RAISED, EDGE_BLACK_FRAME, EDGE_ETCHED}) {
        draw(style, true);
        EXPECT_EQ(at(20, 20), PAPER) << style;
        EXPECT_FALSE(touched().isEmpty()) << style;
    }
    // These codes are drawn with hollow off, so an empty result means that the fill is skipped
    // too, not just the frame.
    for (int style : {3, 4, -1}) {
        draw(style);
        EXPECT_TRUE(touched().isEmpty()) << style;
    }
    // Unlike anything the frame needs, so a pen or brush left selected by DrawBorderStyle would
    // show.
    dc->selectPen(make_pen(PS_DASH, 2, RED));
    dc->selectBrush(solid_brush(GREEN));
    draw(EDGE_SUNKEN);
    EXPECT_EQ(dc->pen().style, PS_DASH);
    EXPECT_EQ(dc->brush().color, GREEN);
}

TEST_F(ShapeOutlineTest, FieldWithoutStyleIsFramedOnThePanelAndOnlyFilledOnTheCanvas) {
    // With a control set, the colours come from the field's layout box: the fill is GREEN although
    // the object's bgc is RED. The frame depends on the side, black for 2 and absent for 1, even
    // though the object's own border of 4 would draw one.
    CPR_FIELD field;
    field.box = std::make_unique<LayoutBox>(nullptr);
    field.box->background = GREEN;
    field.box->text = RED;
    object.control = &field;
    object.side = 2;
    outline(4 | 16);
    EXPECT_EQ(inked(0), QRect(QPoint(9, 9), QPoint(51, 31)))
        << "the field's style, not the object's";
    EXPECT_EQ(at(30, 20), GREEN);
    // Removes the black frame of the first drawing, which the check for no black would otherwise
    // find.
    dc->fillRect({0, 0, 80, 60}, solid_brush(WHITE));
    object.side = 1;
    outline(4);
    EXPECT_TRUE(inked(0).isEmpty());
    EXPECT_EQ(inked(GREEN), QRect(QPoint(10, 10), QPoint(50, 30)));
    // The field is local to this test and is destroyed before the fixture's object, which must not
    // keep pointing at it.
    object.control = nullptr;
}

TEST_F(ShapeOutlineTest, ContextKeepsWhatWasSelected) {
    dc->selectPen(make_pen(PS_DASH, 2, RED));
    // The raster mode has to come back as well, and style 16 is a demanding case as it draws a
    // fill, a shadow and a frame.
    dc->setRop2(R2_XORPEN);
    outline(16);
    EXPECT_EQ(dc->pen().style, PS_DASH);
    EXPECT_EQ(dc->rop2(), R2_XORPEN);
}

} // namespace
