// Sheet frames: a saved sheet loads back whole; what is saved and what is left out.
#include "sheet_fixture.h"

#include "app/windows/color_text.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <gtest/gtest.h>

namespace {

// Saves a sheet to a frame with SaveToFrame and loads it into another with LoadFromFrame,
// comparing values, looks, sizes and selection. Cells are kept in slots named "column,row", row
// and column sizes in "R" and "C" slots, and the selection in four slots of its own. Set-up reads
// the same kind of frame from a definition's "value" slot. Loading must also cope with slots that
// do not fit the sheet.
TEST(SheetFrames, SavedSheetLoadsBack) {
    SheetFixture from;
    CTableDoc &a = from.make();
    from.store(1, 1, make_int(12));
    from.store(2, 1, make_float(3.75));
    from.store(3, 2, make_char("word"));
    from.cell(3, 2).textColor = ColorFromText("#ff0000");
    from.cell(3, 2).background = ColorFromText("#00ff00");
    // This cell is saved for its colour but does not count towards the frame's number, which
    // covers four values and three sizes.
    from.cell(4, 4).background = ColorFromText("#0000ff"); // empty but coloured
    from.store(0, 5, make_char("title"));
    // Only sizes that differ from the defaults of 24, 70 and 50 are counted as saved.
    a.rowHeights[3] = 41;
    a.columnWidths[2] = 99;
    a.columnWidths[0] = 20;
    a.SetCurrentCell({1, 2});
    a.AddToSelection({3, 4});
    Symbol *frame = a.SaveToFrame();
    ASSERT_TRUE(frame);
    // Cells with values, "R3", "C0" and "C2".
    EXPECT_EQ(value_int(frame), 4 + 3);
    EXPECT_EQ(slot_justification(frame, "1,1"), NOSYM);
    EXPECT_EQ(value_int(slot_value(frame, "row_end")), 4);

    SheetFixture to;
    CTableDoc &b = to.make();
    to.store(5, 5, make_int(1)); // emptied by the load
    ASSERT_EQ(b.LoadFromFrame(frame), 1);
    free_value(frame);
    EXPECT_EQ(value_int(to.cell(1, 1).StoredValue()), 12);
    EXPECT_EQ(value_double(to.cell(2, 1).StoredValue()), 3.75);
    EXPECT_EQ(to.text(2, 1), "3.75");
    EXPECT_EQ(to.text(3, 2), "word");
    EXPECT_EQ(to.cell(3, 2).textColor, ColorFromText("#ff0000"));
    EXPECT_EQ(to.cell(3, 2).background, ColorFromText("#00ff00"));
    EXPECT_EQ(to.cell(4, 4).background, ColorFromText("#0000ff"));
    EXPECT_EQ(to.cell(1, 1).background, 0xFFFFFFu);
    EXPECT_EQ(to.text(0, 5), "title");
    EXPECT_FALSE(to.cell(5, 5).HasValue());
    EXPECT_EQ(b.rowHeights[3], 41);
    EXPECT_EQ(b.columnWidths[2], 99);
    EXPECT_EQ(b.columnWidths[0], 20);
    SelectionArea area;
    ASSERT_EQ(b.GetSelectionArea(&area), 1);
    EXPECT_EQ(area.columnStart, 1);
    EXPECT_EQ(area.rowStart, 2);
    EXPECT_EQ(area.columnEnd, 3);
    EXPECT_EQ(area.rowEnd, 4);
    // Loading also marks the cells inside the area: 2,3 lies between the corners 1,2 and 3,4.
    EXPECT_TRUE(to.cell(2, 3).selected);
}

TEST(SheetFrames, SingleCellSelectionIsNotSaved) {
    SheetFixture f;
    CTableDoc &doc = f.make();
    // Setting the current cell alone spans one cell, so no selection slots are written and the
    // count stays 0.
    doc.SetCurrentCell({2, 2});
    Symbol *frame = doc.SaveToFrame();
    EXPECT_EQ(value_int(frame), 0);
    EXPECT_TRUE(is_no_value(slot_value(frame, "row_start")));
    free_value(frame);
}

TEST(SheetFrames, HostileSlotsAreSkipped) {
    SheetFixture f;
    f.slot("num_rows", make_int(3));
    f.slot("num_cols", make_int(3));
    CTableDoc &doc = f.make();
    Symbol *frame = fresh_object("sheet_frame");
    put_slot(frame, "99,1", make_int(1));
    put_slot(frame, "1,2147483647", make_int(1));
    put_slot(frame, "-1,2", make_int(1));
    // A size above the limit is cut to 65535, whereas a size that is no int is ignored and leaves
    // the default.
    put_slot(frame, "C1", make_int(100000));
    put_slot(frame, "R2", make_char("tall"));
    put_slot(frame, "R9", make_int(5));
    put_slot(frame, "2,2", make_int(8));
    // Selection limits are pulled into the data cells of this sheet, 1 to 3: -5 becomes 1, 99
    // becomes 3 and row 0 becomes 1.
    put_slot(frame, "col_start", make_int(-5));
    put_slot(frame, "col_end", make_int(99));
    put_slot(frame, "row_start", make_int(0));
    put_slot(frame, "row_end", make_int(2));
    put_slot(frame, "underline", make_char("1,1,1,1"));
    EXPECT_EQ(doc.LoadFromFrame(frame), 1);
    EXPECT_EQ(value_int(f.cell(2, 2).StoredValue()), 8);
    EXPECT_EQ(doc.columnWidths[1], 65535);
    EXPECT_EQ(doc.rowHeights[2], FIXTURE_FONT_HEIGHT + 8);
    EXPECT_TRUE(f.cell(1, 1).flags & CELL_UNDERLINE);
    SelectionArea area;
    ASSERT_EQ(doc.GetSelectionArea(&area), 1);
    EXPECT_EQ(area.columnStart, 1);
    EXPECT_EQ(area.columnEnd, 3);
    EXPECT_EQ(area.rowStart, 1);
}

TEST(SheetFrames, DefinitionValueAndVarFillTheSheet) {
    SheetFixture f;
    Symbol *frame = fresh_object("sheet_value");
    put_slot(frame, "1,1", make_int(5));
    f.slot("value", frame);
    f.make();
    EXPECT_EQ(f.text(1, 1), "5");

    SheetFixture g;
    // The line beginning with a dot is formatting, not a row of text. It names only row 1, so it
    // colours cells such as 5,1 that received no text.
    g.slot("var", make_char("a\tb\n.R1 bgc #ff0000"));
    // Blocks are written row, column, row, column, so this one is row 1, column 2, which cell()
    // takes as 2,1.
    g.slot("underline", make_char("1,2,1,2"));
    g.make();
    EXPECT_EQ(g.text(2, 1), "b");
    EXPECT_EQ(g.cell(5, 1).background, ColorFromText("#ff0000"));
    EXPECT_TRUE(g.cell(2, 1).flags & CELL_UNDERLINE);
}

} // namespace
