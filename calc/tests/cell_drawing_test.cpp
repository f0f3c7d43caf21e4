// Cells as drawn: spilling text, clipping, cells too small to draw, embedded controls,
// ticks and crosses, and the marks and shortening of the cell text painter.
#include "grid_view_fixture.h"

#include "platform/gui/draw_text.h"
#include "platform/gui/fonts.h"
#include "platform/gui/system_tables.h"
#include "records/field_type_codes.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// Draws cells into images and judges them by counting pixels, since exact glyph shapes depend on
// the font. The tests of this class draw the whole grid or a single cell and look at the cell
// rectangles and the flags that drawing leaves on the cells. The later CellText tests call the
// text painter directly on a small white bitmap, where fixed x ranges tell a mark from the text
// beside it. Images are also compared with each other where two ways of drawing must agree.
class CellDrawing : public GridViewFixture {
protected:
    // Dark pixels inside the cell's rectangle.
    int ink_in(const QImage &image, int column, int row) {
        // Right and bottom lie just outside the rectangle, so the loops stop before them. Grey
        // below 100 counts as ink, which leaves out white and the paler edges of smoothed glyphs.
        EdgeRect r;
        view->GetCellRect({column, row}, &r);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += qGray(image.pixel(x, y)) < 100;
        return n;
    }
};

// Wide enough to run from column 1 across columns 2 and 3 in the views made below.
constexpr const char *LONG_TEXT = "MMMMMMMMMMMMMMMMMMMMMMMM";

// Drawing marks each empty cell that a neighbour's text runs into. The long text stops at column 4
// because that cell has its own text, and the shorter one in row 2 stops where it ends.
TEST_F(CellDrawing, LeftTextSpillsOverEmptyCellsUpToTheNextTextAndItsEnd) {
    make_view(6, 3, 600, 300);
    text(1, 1, LONG_TEXT);
    text(4, 1, "x");
    text(1, 2, "MMMMMMMM");
    const QImage image = shot();
    save(image, "spill");
    EXPECT_GT(ink_in(image, 2, 1), 20);
    EXPECT_GT(ink_in(image, 3, 1), 20);
    EXPECT_TRUE(cell(2, 1).flags & CELL_OVERFLOWED_INTO);
    EXPECT_TRUE(cell(3, 1).flags & CELL_OVERFLOWED_INTO);
    EXPECT_FALSE(cell(4, 1).flags & CELL_OVERFLOWED_INTO);
    EXPECT_LT(ink_in(image, 4, 1), 40); // only its own "x"
    // A text that ends in the next cell takes that one cell.
    EXPECT_GT(ink_in(image, 2, 2), 5);
    EXPECT_TRUE(cell(2, 2).flags & CELL_OVERFLOWED_INTO);
    EXPECT_FALSE(cell(3, 2).flags & CELL_OVERFLOWED_INTO);
    EXPECT_EQ(ink_in(image, 3, 2), 0);
}

TEST_F(CellDrawing, TextFromAColumnScrolledAwayIsDrawnAgainOverItsNeighbours) {
    CTableView &v = make_view(8, 2, 400, 200);
    text(1, 1, LONG_TEXT);
    // Drawn once with column 1 still in view, so that cell (2, 1) already carries its flag when
    // the column is scrolled away.
    shot();
    ASSERT_TRUE(cell(2, 1).flags & CELL_OVERFLOWED_INTO);
    v.firstColumn = 2;
    const QImage image = shot();
    save(image, "overflow");
    EXPECT_GT(ink_in(image, 2, 1), 20);
    EXPECT_GT(ink_in(image, 3, 1), 20);
    // The row title is drawn over it: its face left of the centred number stays clear.
    int title_ink = 0;
    // Looks only at the left third of the title column, three pixels in from its edges, where
    // neither the border nor the centred number puts dark pixels.
    for (int y = v.height_of(0) + 3; y < v.height_of(0) + v.height_of(1) - 3; ++y)
        for (int x = 3; x < v.width_of(0) / 3; ++x)
            title_ink += qGray(image.pixel(x, y)) < 100;
    EXPECT_EQ(title_ink, 0);
}

TEST_F(CellDrawing, ClipFlagsCutTheTextAtTheCellEdge) {
    // The first round clips by the cell's own flag, the second by the sheet's slot. The order
    // matters, as the slot would otherwise clip in both rounds.
    for (const bool sheet_wide : {false, true}) {
        if (sheet_wide) sheet.slot("is_clip", YESSYM);
        make_view(4, 2, 500, 200);
        text(1, 1, LONG_TEXT);
        if (!sheet_wide) cell(1, 1).flags |= CELL_CLIP;
        const QImage image = shot();
        EXPECT_GT(ink_in(image, 1, 1), 20) << sheet_wide;
        EXPECT_EQ(ink_in(image, 2, 1), 0) << sheet_wide;
        EXPECT_TRUE(cell(1, 1).shortened);
        // Called by hand to take the view down between rounds; the test framework calls it once
        // more at the end.
        TearDown();
    }
}

TEST_F(CellDrawing, TinyCellsDrawNothingAndTheirMenusCollapse) {
    CTableView &v = make_view(4, 2, 500, 200);
    text(2, 1, "abc");
    doc().columnWidths[2] = 3; // the rectangle is 2 pixels wide without its grid line
    CPR_FIELD menu;
    menu.type = FIELD_MENU;
    QComboBox combo(view.get());
    // Given a real size first, so that the empty size checked after drawing proves that DrawCell
    // collapsed it.
    combo.setGeometry(5, 5, 80, 20);
    menu.control = &combo;
    cell(2, 1).embedded = &menu;
    v.placementMode = 2;
    DrawContext memory;
    memory.selectBitmap(create_color_bitmap(500, 200));
    EXPECT_FALSE(v.DrawCell(&memory, {2, 1}, false, 0, 0));
    EXPECT_EQ(combo.size(), QSize(0, 0));
    // A cell of ordinary size moves and sizes its control to the cell.
    cell(2, 1).embedded = nullptr;
    cell(3, 1).embedded = &menu;
    EXPECT_TRUE(v.DrawCell(&memory, {3, 1}, false, 0, 0));
    EdgeRect r;
    v.GetCellRect({3, 1}, &r);
    EXPECT_EQ(combo.geometry(), QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    // The field and the combo box are locals, so the cell must let go of them before they are
    // destroyed.
    cell(3, 1).embedded = nullptr;
}

TEST_F(CellDrawing, LogicalCellsShowATickForYesAndACrossOtherwise) {
    CTableView &v = make_view(3, 2, 400, 200);
    cell(1, 1).SetValue(YESSYM);
    cell(2, 1).SetValue(NOSYM);
    const QImage image = shot();
    save(image, "logical");
    auto count = [&](int column, auto wanted) {
        EdgeRect r;
        v.GetCellRect({column, 1}, &r);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += wanted(image.pixel(x, y));
        return n;
    };
    // White pixels pass neither test, because each one requires two low channels.
    auto green = [](QRgb p) { return qGreen(p) > 100 && qRed(p) < 60 && qBlue(p) < 60; };
    auto red = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 60 && qBlue(p) < 60; };
    EXPECT_GT(count(1, green), 5);
    EXPECT_EQ(count(1, red), 0);
    EXPECT_GT(count(2, red), 5);
    EXPECT_EQ(count(2, green), 0);
}

TEST_F(CellDrawing, APictureRectangleTenWideAndTwentyHighGetsAnEightPixelPicture) {
    CTableView &v = make_view(3, 2, 400, 200);
    // Cell rectangle 16 x 24: text rectangle 12 x 22, picture rectangle 10 x 20.
    doc().columnWidths[1] = 17;
    doc().rowHeights[1] = 25;
    cell(1, 1).SetValue(YESSYM);
    const QImage image = shot();
    EdgeRect r;
    v.GetCellRect({1, 1}, &r);
    const int picture_left = r.left + 3, picture_top = r.top + 3;
    // Eight pixels in a width of ten leave one on each side; the top sits two pixels down in the
    // picture rectangle.
    const QRect expected(picture_left + 1, picture_top + 3 - 1, 8, 8);
    // Starts empty and grows to enclose each pixel that is not pure white.
    QRect inked;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (image.pixel(x, y) != 0xFFFFFFFFu) inked |= QRect(x, y, 1, 1);
    EXPECT_FALSE(inked.isEmpty());
    EXPECT_TRUE(expected.contains(inked))
        << inked.x() << "," << inked.y() << " " << inked.width() << "x" << inked.height();
    // The tick starts two of its fourteen columns in, one of eight once shrunk.
    EXPECT_LE(inked.left(), expected.left() + 2);
}

// Gives each test a white 300 by 40 bitmap with a cell's font selected. A test that draws again
// must whiten the bitmap itself, or the counts would include the earlier drawing.
class CellText : public GridViewFixture {
protected:
    void SetUp() override {
        make_view(3, 2, 300, 200);
        dc.selectBitmap(create_color_bitmap(300, 40));
        dc.patBlt(0, 0, 300, 40, WHITENESS);
        dc.selectFont(SelectedFont{cell(1, 1).font->qfont, 0});
    }
    // The pixels of one colour within x range [from, to).
    int count(QRgb colour, int from, int to) {
        // Flushed so that the surface holds what was drawn. Alpha is forced on in both values, so
        // only red, green and blue are compared.
        dc.flush();
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = from; x < to; ++x)
                n += (dc.surface()->pixel(x, y) | 0xFF000000u) == (colour | 0xFF000000u);
        return n;
    }
    int ink(int from, int to) {
        dc.flush();
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = from; x < to; ++x)
                n += qGray(dc.surface()->pixel(x, y)) < 100;
        return n;
    }
    DrawContext dc;
    static constexpr QRgb BOX_FRAME = 0x607090; // the plus and minus boxes' frame
};

// The box takes the place of the mark from x = 10, and the rest of the text begins at 18. Drawing
// the rest alone at 18 must give the same pixels there.
TEST_F(CellText, BoxMarksAtTheStartDrawTheBoxThenTheRest) {
    EXPECT_FALSE(view->DrawCellText(&dc, "lot# word", {10, 5, 200, 25}, DT_NOPREFIX));
    const QImage with_box = dc.surface()->copy();
    EXPECT_GT(count(BOX_FRAME, 10, 17), 10);
    EXPECT_EQ(count(0xFF00FF, 0, 300), 0);
    // The rest is " word" from the box's right.
    DrawContext plain;
    plain.selectBitmap(create_color_bitmap(300, 40));
    plain.patBlt(0, 0, 300, 40, WHITENESS);
    plain.selectFont(dc.font());
    view->DrawCellText(&plain, " word", {18, 5, 200, 25}, DT_NOPREFIX);
    plain.flush();
    EXPECT_EQ(with_box.copy(18, 0, 200, 40), plain.surface()->copy(18, 0, 200, 40));

    dc.patBlt(0, 0, 300, 40, WHITENESS);
    view->DrawCellText(&dc, "not#x word", {10, 5, 200, 25}, DT_NOPREFIX);
    EXPECT_GT(count(BOX_FRAME, 10, 17), 10);
    dc.patBlt(0, 0, 300, 40, WHITENESS);
    // Marks that do not open the text draw no box, and the text is still drawn.
    view->DrawCellText(&dc, "word lot# not#", {10, 5, 200, 25}, DT_NOPREFIX);
    EXPECT_EQ(count(BOX_FRAME, 0, 300), 0);
    EXPECT_GT(ink(10, 200), 20);
}

TEST_F(CellText, ColourMarksDrawASquareBeforeOrAfterTheText) {
    view->DrawCellText(&dc, "rgb##FF0000 word", {10, 5, 200, 25}, DT_NOPREFIX);
    const int red = count(0x0000FF, 0, 300);
    // Red in the colour reference's byte order is 0x0000FF; in pixels it is 0xFF0000.
    EXPECT_EQ(red, 0);
    EXPECT_GT(count(0xFF0000, 10, 30), 20);
    EXPECT_EQ(count(0xFF0000, 30, 300), 0);

    dc.patBlt(0, 0, 300, 40, WHITENESS);
    // With the mark at the end the square follows the word, so nothing blue may appear left of 40.
    view->DrawCellText(&dc, "word rgb##0000FF", {10, 5, 200, 25}, DT_NOPREFIX);
    EXPECT_GT(count(0x0000FF, 40, 100), 20);
    EXPECT_EQ(count(0x0000FF, 0, 40), 0);
    // Right-aligned with the mark at the start: the square just left of the text.
    dc.patBlt(0, 0, 300, 40, WHITENESS);
    view->DrawCellText(&dc, "rgb##FF0000 word", {10, 5, 200, 25}, DT_NOPREFIX | DT_RIGHT);
    EXPECT_GT(count(0xFF0000, 120, 200), 20);
    EXPECT_EQ(count(0xFF0000, 0, 120), 0);
}

// DrawCellText returns true when it had to shorten the text and false when the text fitted.
TEST_F(CellText, TooWideTextsAreShortenedAtTheEndOrInTheirMiddle) {
    EXPECT_FALSE(view->DrawCellText(&dc, "fits", {0, 0, 200, 20}, DT_NOPREFIX));
    EXPECT_TRUE(view->DrawCellText(&dc, "a much longer text", {0, 0, 40, 20}, DT_NOPREFIX));
    // A text with a backslash is drawn as its middle-shortened form would be.
    const QFont &font = dc.font().font;
    const QString path = "c:\\folder\\deeper\\file.txt";
    // Measured from the form wanted, plus two pixels, so that the path has to shorten to exactly
    // that form.
    const int width = text_extent(font, "c:\\...\\file.txt").width() + 2;
    const QString middle =
        layout_text(font, path, QRect(0, 0, width, 20), DT_PATH_ELLIPSIS | DT_MODIFYSTRING).drawn;
    ASSERT_TRUE(middle.endsWith("...\\file.txt")) << middle.toStdString();
    dc.patBlt(0, 0, 300, 40, WHITENESS);
    EXPECT_TRUE(view->DrawCellText(&dc, path.toLatin1().constData(), {0, 0, width, 20}, 0));
    dc.flush();
    const QImage shortened = dc.surface()->copy();
    dc.patBlt(0, 0, 300, 40, WHITENESS);
    // The shortened form fits as it is, hence false, and both pictures must be equal.
    EXPECT_FALSE(view->DrawCellText(&dc, middle.toLatin1().constData(), {0, 0, width, 20}, 0));
    dc.flush();
    EXPECT_EQ(difference(shortened, dc.surface()->copy()), "same");
}

TEST_F(CellText, APressOnAMarkStartsWithinFifteenPixelsOfTheCellsLeftBorder) {
    text(2, 1, "lot# word");
    text(1, 1, "plain");
    // Column 2 starts after the title column and column 1. Offset 14 is still a hit, 15 is not.
    const int left = view->width_of(0) + view->width_of(1);
    EXPECT_TRUE(view->IsMarkerHit(left + 14, 0, 2, 1));
    EXPECT_FALSE(view->IsMarkerHit(left + 15, 0, 2, 1));
    // Near enough to the left border, but this text has no mark.
    EXPECT_FALSE(view->IsMarkerHit(view->width_of(0) + 2, 0, 1, 1));
    // With column 1 scrolled away, column 2 follows the title column directly, so its left border
    // moves to width_of(0).
    view->firstColumn = 2;
    EXPECT_TRUE(view->IsMarkerHit(view->width_of(0) + 3, 0, 2, 1));
}

} // namespace
