// The grid view's geometry and what a user sees of the sheet: grid lines, titles, selection,
// the current cell and the area beyond the sheet, painted for real and read back.
#include "grid_view_fixture.h"

#include "calc/calc_hooks.h"
#include "calc/frame/calc_view_maker.h"
#include "calc/view/calc_view_setup.h"

#include "fields/painter_seams.h"

#include "platform/gui/system_tables.h"
#include "testing/hook_swap.h"

#include <gtest/gtest.h>

namespace {

// Builds sheets of a few cells, sets the state of interest directly on the cells, document or
// view, and compares the computed rectangles or single pixels of the painted image with what that
// state should give. Expected positions are summed from the view's own column widths and row
// heights, so they hold for whatever size the font yields. Properties such as is_grid are set
// before make_view(), which creates the document; cell states are set after it and before shot().
class GridView : public GridViewFixture {};

TEST_F(GridView, CellRectanglesAndHitsFollowTheFirstVisibleColumn) {
    CTableView &v = make_view(10, 5, 300, 200);
    const int w0 = v.width_of(0), h0 = v.height_of(0);
    // Columns 1 and 2 are now scrolled off, while the title column stays at the left. Column 3
    // therefore starts directly after it, at w0 + 1.
    v.firstColumn = 3;
    EdgeRect r;
    EXPECT_FALSE(v.GetCellRect({2, 1}, &r));
    EXPECT_TRUE(v.GetCellRect({0, 1}, &r));
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.right, w0);
    EXPECT_TRUE(v.GetCellRect({3, 1}, &r));
    EXPECT_EQ(r.left, w0 + 1);
    EXPECT_EQ(r.top, h0 + 1);
    // Beyond the client area the rectangle is still filled.
    EXPECT_FALSE(v.GetCellRect({9, 1}, &r));
    EXPECT_GT(r.left, v.client.right);

    struct Hit {
        int x, y, column, row;
    };
    // Cells include their right and bottom border: w0 still belongs to the title column and w0 + 1
    // is the first pixel of column 3. Pixel 0 lies before the first cell, so it is a miss, as are
    // negative and far points.
    const Hit hits[] = {
        {w0, h0, 0, 0},
        {w0 + 1, h0 + 1, 3, 1},
        {w0 + v.width_of(3), h0 + v.height_of(1), 3, 1},
        {w0 + v.width_of(3) + 1, h0 + v.height_of(1) + 1, 4, 2},
        {-4, -4, -1, -1},
        {0, 0, -1, -1},
        {100000, 100000, -1, -1},
    };
    for (const Hit &hit : hits) {
        // Starts at a position no case expects, so a HitTest that left it untouched would be
        // noticed. A miss also returns true and reports -1, -1.
        CellPosition p{7, 7};
        EXPECT_TRUE(v.HitTest(hit.x, hit.y, &p));
        EXPECT_EQ(p.column, hit.column) << hit.x;
        EXPECT_EQ(p.row, hit.row) << hit.y;
    }

    // Only columns that fit whole are counted, hence the integer division of the space beside the
    // titles.
    EXPECT_EQ(v.CountVisibleColumns(), (v.client.right - w0) / v.width_of(3));
    doc().columnWidths[3] = 1000;
    // The first column is wider than the client area, yet the count does not fall below 1.
    EXPECT_EQ(v.CountVisibleColumns(), 1);
}

TEST_F(GridView, ANarrowSheetShowsItsGridTitlesAndTheShadowBeyond) {
    CTableView &v = make_view(3, 3, 400, 300);
    const QImage image = shot();
    save(image, "narrow");
    const int w0 = v.width_of(0), h0 = v.height_of(0), w = v.width_of(1), h = v.height_of(1);
    const ColorRef grey = make_color(128, 128, 128), shadow = GetSysColor(COLOR_BTNSHADOW);
    // Lines on the left and top edges of the data cells.
    EXPECT_EQ(at(image, w0 + w, h0 + h / 2), grey);
    EXPECT_EQ(at(image, w0 + w / 2, h0 + h), grey);
    EXPECT_EQ(at(image, w0 + w / 2, h0 + h / 2), 0xFFFFFFu);
    // Right of the last column from the top, and below the last row.
    const int sheet_right = w0 + 3 * w, sheet_bottom = h0 + 3 * h;
    // The first point is level with the column titles and the second far below the last row, so
    // the shadow fills the full height beside the sheet.
    EXPECT_EQ(at(image, sheet_right + 5, 2), shadow);
    EXPECT_EQ(at(image, sheet_right + 5, 250), shadow);
    EXPECT_EQ(at(image, 10, sheet_bottom + 5), shadow);
    EXPECT_EQ(at(image, sheet_right - 5, sheet_bottom - 5), 0xFFFFFFu);
    // Titles are raised: white on their upper left, shadow on their lower right.
    EXPECT_EQ(at(image, w0 + 1, 5), 0xFFFFFFu);
    EXPECT_EQ(at(image, w0 + w - 1, 5), shadow);
    EXPECT_EQ(at(image, w0 + w / 2, h0 - 1), shadow);
    EXPECT_EQ(at(image, w0 + 5, h0 / 2 - 6), GetSysColor(COLOR_BTNFACE));
}

TEST_F(GridView, SelectionCurrentCellAndEditingAsDrawn) {
    CTableView &v = make_view(4, 4, 400, 300);
    text(2, 2, "WWWW");
    cell(1, 1).background = make_color(255, 255, 0);
    doc().SetCurrentCell({1, 1});
    v.SetCurrentCell(1, 1);
    // Added to the selection without becoming current, so one image shows both a selected cell and
    // the current one.
    doc().AddToSelection({2, 2});
    const QImage image = shot();
    save(image, "selection");
    EdgeRect current, other;
    v.GetCellRect({1, 1}, &current);
    v.GetCellRect({2, 2}, &other);
    // The selected cell: black with white text.
    EXPECT_EQ(at(image, other.right - 3, other.bottom - 3), 0u);
    bool white_text = false;
    // Any white pixel inside the cell must come from the text, since the background is black. The
    // 2 pixel margin keeps the neighbours and grid lines out of the search.
    for (int y = other.top + 2; y < other.bottom - 2; ++y)
        for (int x = other.left + 2; x < other.right - 2; ++x)
            white_text = white_text || at(image, x, y) == 0xFFFFFFu;
    EXPECT_TRUE(white_text);
    // The current cell: its own colour inside a black frame two pixels wide.
    const ColorRef yellow = make_color(255, 255, 0);
    const int mid_y = (current.top + current.bottom) / 2;
    EXPECT_EQ(at(image, current.left + (current.right - current.left) / 2, mid_y), yellow);
    int frame = 0;
    // Walks inwards from the left edge until the cell's own yellow begins, for at most 6 pixels,
    // and counts only black ones. A missing frame gives 0 and one that is too thick gives more
    // than 2.
    for (int x = current.left; x < current.left + 6 && at(image, x, mid_y) != yellow; ++x)
        frame += at(image, x, mid_y) == 0u;
    EXPECT_EQ(frame, 2);

    // The flag alone is set, with no editor opened. While editing, neither the black selection nor
    // the frame of the current cell is drawn.
    v.editing = true;
    const QImage editing = shot();
    EXPECT_EQ(at(editing, other.right - 3, other.bottom - 3), 0xFFFFFFu);
    EXPECT_EQ(at(editing, current.left + 1, mid_y), yellow);
}

TEST_F(GridView, TitlesSinkWhenSelectedUnlessDisabledAndShowTheirArrow) {
    CTableView &v = make_view(4, 4, 400, 300);
    cell(1, 0).selected = 1;
    cell(2, 0).selected = 1;
    // Both titles are selected, and only this flag differs between them.
    cell(2, 0).flags |= CELL_TITLE_DISABLED;
    text(3, 0, ">");
    const QImage image = shot();
    save(image, "titles");
    const int w0 = v.width_of(0), w = v.width_of(1), h0 = v.height_of(0);
    const ColorRef shadow = GetSysColor(COLOR_BTNSHADOW);
    // Sunken: the shadow face and its light edge at the bottom right.
    EXPECT_EQ(at(image, w0 + 1, 5), shadow);
    EXPECT_EQ(at(image, w0 + w - 1, 5), 0xFFFFFFu);
    EXPECT_EQ(at(image, w0 + 5, 5), shadow);
    // Disabled: raised although selected.
    EXPECT_EQ(at(image, w0 + w + 1, 5), 0xFFFFFFu);
    EXPECT_EQ(at(image, w0 + w + 5, 5), GetSysColor(COLOR_BTNFACE));
    // The arrow instead of the ">": black at its tip and base, nothing else in the title.
    const int left = w0 + 2 * w + 2, middle = h0 / 2;
    EXPECT_EQ(at(image, left + 2, middle - 2), 0u);
    EXPECT_EQ(at(image, left + 6, middle), 0u);
    int black = 0;
    // The search begins right of the arrow, at left + 9. Any black there would mean the ">" had
    // been drawn as text as well.
    for (int y = 2; y < h0 - 2; ++y)
        for (int x = left + 9; x < w0 + 3 * w - 2; ++x)
            black += at(image, x, y) == 0u;
    EXPECT_EQ(black, 0);
}

TEST_F(GridView, WithoutRowTitlesTheTitleColumnKeepsItsWidthUndrawn) {
    sheet.slot("is_title_rows", NOSYM);
    CTableView &v = make_view(3, 3, 400, 300);
    // The width is set by hand so the expected line position is known: white at x = 10, where a
    // title would show its button face, and the grid line still at x = 30.
    doc().columnWidths[0] = 30;
    const QImage image = shot();
    EXPECT_EQ(at(image, 10, v.height_of(0) + 10), 0xFFFFFFu);
    EXPECT_EQ(at(image, 30, v.height_of(0) + 10), make_color(128, 128, 128));
}

TEST_F(GridView, WithoutTheGridTheLinesTakeTheCellsWhite) {
    sheet.slot("is_grid", NOSYM);
    CTableView &v = make_view(3, 3, 400, 300);
    const QImage image = shot();
    EXPECT_EQ(at(image, v.width_of(0) + v.width_of(1), v.height_of(0) + 10), 0xFFFFFFu);
    EXPECT_EQ(at(image, v.width_of(0) + 10, v.height_of(0) + v.height_of(1)), 0xFFFFFFu);
}

TEST_F(GridView, DrawToDCPaintsAtTheOriginClippedAndFramesTheTarget) {
    CTableView &v = make_view(3, 3, 400, 300);
    DrawContext memory;
    memory.selectBitmap(create_color_bitmap(500, 400));
    // Filled with white first, so pixels the drawing does not reach can be told from its black
    // frame and grey lines.
    memory.patBlt(0, 0, 500, 400, WHITENESS);
    v.DrawToDC(&memory, {0, 0, 200, 100});
    memory.flush();
    const QImage &image = *memory.surface();
    // The target is 200 x 100, so its last column is 199 and its last row 99; both carry the
    // frame. The grid line at width_of(0) shows that the picture is cut off here, not scaled.
    EXPECT_EQ(at(image, 199, 50), 0u);
    EXPECT_EQ(at(image, 100, 99), 0u);
    EXPECT_EQ(at(image, 250, 50), 0xFFFFFFu);
    EXPECT_EQ(at(image, v.width_of(0), 50), make_color(128, 128, 128));
    // A printer stretches the framed client-sized picture into the target.
    DrawContext printer;
    printer.selectBitmap(create_color_bitmap(500, 400));
    printer.patBlt(0, 0, 500, 400, WHITENESS);
    printer.setPrinting(true);
    // The target is half the client size and starts at (100, 100). The shadow from beyond the
    // sheet appears near its right edge, so the whole picture was shrunk into it, not clipped.
    v.DrawGrid(&printer, {100, 100, 100 + v.client.right / 2, 100 + v.client.bottom / 2});
    printer.flush();
    EXPECT_EQ(at(*printer.surface(), 100, 150), 0u);
    EXPECT_EQ(at(*printer.surface(), 99, 150), 0xFFFFFFu);
    EXPECT_EQ(at(*printer.surface(), 100 + v.client.right / 2 - 5, 105),
              GetSysColor(COLOR_BTNSHADOW));
}

} // namespace

namespace {

// Runs the calc through the installed hooks instead of make_view(), so the inherited view pointer
// stays null. The calc is freed and the view maker removed before the base teardown takes the
// fixture apart. The hook swap, being a member, is built before SetUp() installs anything and ends
// only after TearDown().
class GridViewFrame : public GridViewFixture {
protected:
    void SetUp() override { InstallCalcGridView(); }
    void TearDown() override {
        FreeCalcOfField(&sheet.field);
        SetCalcViewMaker(nullptr);
        GridViewFixture::TearDown();
    }
    HookSwap<ObjectPainterHooks> saved_painters{PainterHooks()};
    QWidget parent;
};

TEST_F(GridViewFrame, ACalcFrameShowsItsCellsAndTheFieldPainterPrintsThem) {
    // The size has to be in the slots before MakeCalcOfField() creates the document from them.
    sheet.slot("num_cols", make_int(3));
    sheet.slot("num_rows", make_int(3));
    sheet.field.box->font = GetCachedFont(nullptr, "Arial#13#Normal#0#0#0", 0);
    sheet.field.box->height = 150;
    MakeCalcOfField(&sheet.field, sheet.definition);
    CTableDoc *document = CalcDocumentOf(&sheet.field);
    ASSERT_TRUE(document);
    document->GetCell(1, 1)->displayText = "MMMM";
    parent.resize(400, 300);
    ASSERT_EQ(MakeCalcFrameOfField(&sheet.field, &parent, 0, 0, 300), 1);
    parent.show();
    settle();
    // The view is fetched from the document, since the frame made it; the cast fails if some other
    // kind of view was attached.
    auto *grid = dynamic_cast<CTableView *>(document->GetTableView());
    ASSERT_TRUE(grid);
    const QImage shown = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    save(shown, "frame");
    EdgeRect r;
    grid->GetCellRect({1, 1}, &r);
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            ink += qGray(shown.pixel(x, y)) < 100;
    EXPECT_GT(ink, 20);
    EXPECT_EQ(at(shown, grid->width_of(0), r.top + 5), make_color(128, 128, 128));

    DrawContext printer;
    printer.selectBitmap(create_color_bitmap(400, 300));
    printer.patBlt(0, 0, 400, 300, WHITENESS);
    printer.setPrinting(true);
    // A target of the client's size takes the picture unstretched, framed.
    const EdgeRect target{20, 20, 20 + grid->client.right, 20 + grid->client.bottom};
    EXPECT_TRUE(PainterHooks().drawCalc(nullptr, &sheet.field, &printer, target));
    printer.flush();
    EXPECT_EQ(at(*printer.surface(), 20, 100), 0u);
    // The print starts at (20, 20), so its pixel (22, 22) corresponds to (2, 2) on screen.
    // Starting 2 pixels in leaves out the frame, which only the print has.
    EXPECT_EQ(difference(printer.surface()->copy(22, 22, 40, 20), shown.copy(2, 2, 40, 20)),
              "same");
    // A field for which no calc was made has nothing to draw, and the painter reports that with
    // false.
    CPR_FIELD plain;
    EXPECT_FALSE(PainterHooks().drawCalc(nullptr, &plain, &printer, {0, 0, 10, 10}));
}

} // namespace
