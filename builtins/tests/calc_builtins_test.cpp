// The calc built-ins over a calc field in a real grid view, found through the attachment
// table from the field's object; the clipboard ones through the application's clipboard.
#include "grid_view_fixture.h"

#include "builtins/calc_builtins.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "fields/attach_table.h"
#include "platform/gui/clipboard_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CalcBuiltins : public GridViewFixture {
protected:
    // The view comes first, because the field and its object belong to the sheet it builds.
    // Attaching the field to the object is what lets the built-ins find it; an object without this
    // link gets MUSYM or NOSYM, as the one named no_calc shows.
    void open(int columns = 6, int rows = 8) {
        make_view(columns, rows);
        object = sheet.definition;
        AttachFieldToObject(&sheet.field, AttachKeyOf(object));
    }
    // Built-ins take their arguments last first; these helpers take them in script order.
    Symbol *set_area(const char *text) {
        // The text is freed right after the call. The answer stays usable because the tests
        // compare it with fixed symbols such as YESSYM and do not read the argument through it.
        Symbol *t = make_char(text);
        Symbol *answer = bi_calc_set_area(t, object);
        free_value(t);
        return answer;
    }
    SelectionArea area() {
        SelectionArea a;
        doc().GetSelectionArea(&a);
        return a;
    }
    std::string clipboard() { return read_clipboard_text().text; }
    std::string shown(int column, int row) { return sheet.text(column, row); }

    Symbol *object = nullptr;
};

// Tests pass these straight into calls and do not free them, unlike what make_char and make_int
// give.
Symbol *ints(int n) {
    return make_constant(TYPE_INT, n, 0, nullptr);
}

TEST_F(CalcBuiltins, CellNames) {
    struct Case {
        int row, column;
        const char *name;
    };
    // Columns count as letters from 1, so 26 is Z and 27 starts over with two letters, AA. Column
    // 0, the titles, has no letter and is written as the digit 0, which makes row 12 read "012".
    for (const Case &c :
         {Case{3, 2, "B3"}, Case{3, 26, "Z3"}, Case{3, 27, "AA3"}, Case{12, 0, "012"}}) {
        Symbol *name = bi_calc_cell_name(ints(c.column), ints(c.row));
        EXPECT_STREQ(value_text(name), c.name);
        free_value(name);
    }
    Symbol *text = make_char("2");
    // A number given as text is not converted; it is answered with MUSYM.
    EXPECT_EQ(bi_calc_cell_name(text, ints(3)), MUSYM);
    free_value(text);
}

TEST_F(CalcBuiltins, SetAreaOrdersClampsOrEmpties) {
    open();
    // The text holds row, column, row, column. Each pair is put in order on its own: rows 5 and 2
    // become 2 to 5, columns 4 and 1 become 1 to 4. The cell at column 3, row 4 lies inside and
    // must be marked as selected.
    EXPECT_EQ(set_area("5,4,2,1"), YESSYM);
    const SelectionArea a = area();
    EXPECT_EQ(a.rowStart, 2);
    EXPECT_EQ(a.columnStart, 1);
    EXPECT_EQ(a.rowEnd, 5);
    EXPECT_EQ(a.columnEnd, 4);
    EXPECT_TRUE(cell(3, 4).selected);

    // Ends beyond the sheet are cut back to the last column and row, and the answer is still
    // YESSYM.
    EXPECT_EQ(set_area("1,1,99,99"), YESSYM);
    EXPECT_EQ(area().columnEnd, doc().columnCount - 1);
    EXPECT_EQ(area().rowEnd, doc().rowCount - 1);

    // A block is selected anew in each round so that there is something to empty. Three numbers
    // count as a request to empty, answered with YESSYM, and the current cell goes to the corner;
    // a negative number or a value that is no text gets MUSYM.
    for (const char *empties : {"", "1,2,3"}) {
        set_area("2,2,3,3");
        EXPECT_EQ(set_area(empties), YESSYM) << empties;
        EXPECT_EQ(bi_calc_get_area(object), NOSYM) << empties;
        EXPECT_EQ(view->current, (CellPosition{0, 0})) << empties;
    }
    EXPECT_EQ(set_area("-1,2,3,4"), MUSYM);
    EXPECT_EQ(bi_calc_set_area(ints(1), object), MUSYM);
}

TEST_F(CalcBuiltins, GetAreaAnswersAFrameOfTheBlock) {
    open();
    set_area("2,1,3,4");
    // The frame is made for the caller, who frees it. With nothing selected the answer is the
    // symbol NOSYM, hence the check for slots before they are read.
    Symbol *frame = bi_calc_get_area(object);
    ASSERT_TRUE(has_slots(frame));
    EXPECT_EQ(value_int(slot_value(frame, "row_start")), 2);
    EXPECT_EQ(value_int(slot_value(frame, "col_start")), 1);
    EXPECT_EQ(value_int(slot_value(frame, "row_end")), 3);
    EXPECT_EQ(value_int(slot_value(frame, "col_end")), 4);
    free_value(frame);
}

TEST_F(CalcBuiltins, MoveCurrentStopsAtTheTitles) {
    open();
    doc().SetCurrentCell({2, 2});
    Symbol *up = make_char("up");
    // Three steps up from row 2 would end at -1, so the move stops at row 0 and the answer is
    // MUSYM although the cell did change. The column stays at 2.
    EXPECT_EQ(bi_calc_move_current(ints(3), up, object), MUSYM);
    EXPECT_EQ(doc().currentRow, 0);
    EXPECT_EQ(doc().currentColumn, 2);
    free_value(up);
    Symbol *right = make_char("right");
    bi_calc_move_current(ints(99), right, object);
    EXPECT_EQ(doc().currentColumn, doc().columnCount - 1);
    free_value(right);
}

TEST_F(CalcBuiltins, SetSizeChangesOneColumnOrRow) {
    open();
    // Taken last first, the arguments are size, column, row and object. MUSYM or NOSYM in the
    // place of a column or row means that it is not given.
    EXPECT_EQ(bi_calc_set_size(ints(100), ints(3), MUSYM, object), YESSYM);
    EXPECT_EQ(doc().columnWidths[3], 100);
    EXPECT_EQ(bi_calc_set_size(ints(40), NOSYM, ints(2), object), YESSYM);
    EXPECT_EQ(doc().rowHeights[2], 40);
    // With both a column and a row the call answers YESSYM and changes neither, so the earlier 100
    // and 40 must still stand.
    EXPECT_EQ(bi_calc_set_size(ints(55), ints(3), ints(2), object), YESSYM);
    EXPECT_EQ(doc().columnWidths[3], 100);
    EXPECT_EQ(doc().rowHeights[2], 40);
    EXPECT_EQ(bi_calc_set_size(ints(-5), ints(3), MUSYM, object), NOSYM);
    EXPECT_EQ(doc().columnWidths[3], 100);
    // Sizes are capped at 65535 and not wrapped: 70000 cut to 16 bits would come out as 4464. A
    // negative size or a column outside the sheet is refused with NOSYM, and giving neither column
    // nor row with MUSYM.
    EXPECT_EQ(bi_calc_set_size(ints(70000), ints(3), MUSYM, object), YESSYM);
    EXPECT_EQ(doc().columnWidths[3], 65535);
    EXPECT_EQ(bi_calc_set_size(ints(10), ints(99), MUSYM, object), NOSYM);
    EXPECT_EQ(bi_calc_set_size(ints(10), MUSYM, MUSYM, object), MUSYM);
}

TEST_F(CalcBuiltins, ArrangeColorStripesThroughThePalette) {
    open(20, 3);
    Symbol *block = make_int(0);
    for (auto [name, n] :
         {std::pair{"col_start", 1}, {"col_end", 20}, {"row_start", 1}, {"row_end", 2}})
        def_slot(block, name, ints(n), MUSYM, MUSYM);
    // NOSYM stripes by column through a palette of sixteen colours that then repeats. Column 17 is
    // blue like column 1, and column 20 takes the fourth colour, since 19 modulo 16 is 3. Row 3
    // lies below the block and keeps its white.
    EXPECT_EQ(bi_calc_arrange_color(NOSYM, block, object), YESSYM);
    const ColorRef blue = make_color(0, 0, 0xff), green = make_color(0, 0xff, 0);
    const ColorRef yellow = make_color(0xff, 0xff, 0), last = make_color(0x80, 0xff, 0x80);
    EXPECT_EQ(cell(1, 1).background, blue);
    EXPECT_EQ(cell(2, 2).background, green);
    EXPECT_EQ(cell(16, 1).background, last);
    EXPECT_EQ(cell(17, 1).background, blue);
    EXPECT_EQ(cell(20, 2).background, yellow);
    EXPECT_EQ(cell(3, 3).background, 0xFFFFFFu);

    // YESSYM stripes by row, so column 20 now has blue in row 1 and green in row 2. A colour text
    // paints the whole block in that one colour.
    EXPECT_EQ(bi_calc_arrange_color(YESSYM, block, object), YESSYM);
    EXPECT_EQ(cell(20, 1).background, blue);
    EXPECT_EQ(cell(20, 2).background, green);
    Symbol *red = make_char("#ff0000");
    EXPECT_EQ(bi_calc_arrange_color(red, block, object), YESSYM);
    EXPECT_EQ(cell(5, 2).background, make_color(0xff, 0, 0));
    free_value(red);
    free_value(block);
    EXPECT_EQ(bi_calc_arrange_color(NOSYM, ints(1), object), NOSYM);
}

TEST_F(CalcBuiltins, CellsAndColoursByPosition) {
    open();
    Symbol *value = make_int(42);
    EXPECT_EQ(bi_calc_set_value(value, ints(2), ints(3), object), YESSYM);
    // Freed before the cell is read back: the cell has to keep the value alive or hold its own.
    free_value(value);
    Symbol *got = bi_calc_get_value(ints(2), ints(3), object);
    EXPECT_EQ(value_int(got), 42);
    free_value(got);
    Symbol *colour = make_char("#102030");
    EXPECT_EQ(bi_calc_set_bgc(colour, ints(2), ints(3), object), YESSYM);
    EXPECT_EQ(bi_calc_set_bgc(colour, ints(2), ints(99), object), NOSYM);
    free_value(colour);
    Symbol *text = bi_calc_get_bgc(ints(2), ints(3), object);
    EXPECT_STREQ(value_text(text), "#102030");
    free_value(text);
    Symbol *size = bi_calc_get_size(ints(2), ints(3), object);
    EXPECT_EQ(value_int(slot_value(size, "width")), doc().columnWidths[2]);
    free_value(size);
    Symbol *stranger = fresh_object("no_calc");
    EXPECT_EQ(bi_calc_get_value(ints(1), ints(1), stranger), MUSYM);
    EXPECT_EQ(bi_calc_copy(stranger), NOSYM);
}

TEST_F(CalcBuiltins, CopyThenPasteGivesTheShownTexts) {
    open();
    sheet.store(1, 1, make_dollar(3));
    sheet.store(2, 1, YESSYM);
    ASSERT_EQ(shown(1, 1), "$3");
    set_area("1,1,1,2");
    EXPECT_EQ(bi_calc_copy(object), YESSYM);
    // Cells are parted by a tab and each row closes with CRLF. The stored YESSYM gives an empty
    // piece, so the row ends in a tab with nothing after it.
    EXPECT_EQ(clipboard(), "$3\t\r\n");

    set_area("3,1,3,1");
    EXPECT_EQ(bi_calc_paste(object), YESSYM);
    Symbol *pasted = cell(1, 3).StoredValue();
    ASSERT_TRUE(pasted);
    // The clipboard carries the shown text, so the dollar value comes back as the characters "$3"
    // and its type is lost. The empty second piece leaves a cell without a value.
    EXPECT_EQ(value_type(pasted), TYPE_CHAR);
    EXPECT_STREQ(value_text(pasted), "$3");
    EXPECT_EQ(shown(2, 3), "<none>");
    EXPECT_EQ(doc().copyMode, CALC_COPY_PASTE);

    // An empty selection copies nothing and leaves the clipboard alone.
    set_area("");
    EXPECT_EQ(bi_calc_copy(object), YESSYM);
    EXPECT_EQ(clipboard(), "$3\t\r\n");
}

TEST_F(CalcBuiltins, CutThenUndoGivesTheTextsBackWithoutColours) {
    open();
    sheet.store(2, 2, make_int(7));
    sheet.store(3, 2, make_char("seven"));
    cell(2, 2).background = make_color(0xff, 0, 0);
    set_area("2,2,2,3");
    EXPECT_EQ(bi_calc_cut(object), YESSYM);
    EXPECT_EQ(clipboard(), "7\tseven\r\n");
    EXPECT_FALSE(cell(2, 2).HasValue());
    EXPECT_EQ(bi_calc_undo(object), YESSYM);
    ASSERT_TRUE(cell(2, 2).StoredValue());
    // Undo brings the value back with its type, an int here, where pasting the clipboard would
    // have given text. The red background is not restored.
    EXPECT_EQ(value_type(cell(2, 2).StoredValue()), TYPE_INT);
    EXPECT_EQ(shown(3, 2), "seven");
    EXPECT_EQ(cell(2, 2).background, doc().DefaultBackground());
    // Undo works once.
    sheet.store(2, 2, make_int(8));
    EXPECT_EQ(bi_calc_undo(object), YESSYM);
    EXPECT_EQ(shown(2, 2), "8");

    set_area("2,2,2,2");
    // Delete takes the value away without keeping it for undo or touching the clipboard: the undo
    // after it answers YESSYM and the cell stays empty.
    EXPECT_EQ(bi_calc_delete(object), YESSYM);
    EXPECT_FALSE(cell(2, 2).HasValue());
    EXPECT_EQ(bi_calc_undo(object), YESSYM);
    EXPECT_FALSE(cell(2, 2).HasValue());
    EXPECT_EQ(clipboard(), "7\tseven\r\n");
}

TEST_F(CalcBuiltins, PasteSkipsBeyondTheSheetAndUndoesExactly) {
    open(3, 3);
    sheet.store(3, 2, make_char("old"));
    sheet.store(1, 3, make_char("under"));
    // Pasted at column 2 of a three-column sheet, "a" and "b" fit while "c" and "d" would need
    // columns 4 and 5 and are dropped. The second row starts at column 2 again and needs no
    // closing line end. Nothing may spill over into column 1, where "under" stands.
    ASSERT_TRUE(set_clipboard_text("a\tb\tc\td\r\ne\tf"));
    set_area("2,2,2,2");
    EXPECT_EQ(bi_calc_paste(object), YESSYM);
    EXPECT_EQ(shown(2, 2), "a");
    EXPECT_EQ(shown(3, 2), "b");
    EXPECT_EQ(shown(2, 3), "e");
    EXPECT_EQ(shown(3, 3), "f");
    EXPECT_EQ(shown(1, 3), "under");
    // The undo restores the overwritten cells and no cell beside them.
    EXPECT_EQ(bi_calc_undo(object), YESSYM);
    EXPECT_EQ(shown(3, 2), "old");
    EXPECT_EQ(shown(2, 2), "<none>");
    EXPECT_EQ(shown(1, 3), "under");
    // This cell lies right beside a paste two cells wide, so an undo that clears more than was
    // pasted would wipe it.
    sheet.store(3, 1, make_char("keep"));
    ASSERT_TRUE(set_clipboard_text("p\tq"));
    set_area("1,1,1,1");
    EXPECT_EQ(bi_calc_paste(object), YESSYM);
    EXPECT_EQ(shown(2, 1), "q");
    EXPECT_EQ(bi_calc_undo(object), YESSYM);
    EXPECT_EQ(shown(3, 1), "keep");

    ASSERT_TRUE(set_clipboard_text("x\ty"));
    // With the whole sheet selected the paste must start at column 1, row 1, and leave the row
    // title "1" as it was.
    doc().SelectAll();
    EXPECT_EQ(bi_calc_paste(object), YESSYM);
    EXPECT_EQ(shown(1, 1), "x");
    EXPECT_EQ(shown(2, 1), "y");
    EXPECT_EQ(shown(0, 1), "1");
}

} // namespace
