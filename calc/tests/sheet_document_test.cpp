// The sheet document: set-up from the definition, cells and their texts, links to variables,
// the selection and the row messages.
#include "sheet_fixture.h"

#include "calc/sheet/sheet_titles.h"

#include "app/windows/font_cache.h"
#include "engine/kelgen.h"
#include "engine/runscript.h"

#include <gtest/gtest.h>

namespace {

// Checks the sheet document through the fixture: what set-up reads from the definition's slots,
// how a stored value becomes text and alignment, how "=name" ties a cell to a variable, and how
// selection and text messages change the sheet. Slots must be put into the definition before
// make(), because set-up reads them there. Index 0 is the title row or column, so data starts at 1
// and a sheet with n data rows has a rowCount of n + 1.
TEST(SheetSetUp, DefaultSheetAndTitles) {
    SheetFixture f;
    CTableDoc &doc = f.make();
    EXPECT_EQ(doc.rowCount, 64);
    EXPECT_EQ(doc.columnCount, 64);
    EXPECT_EQ(doc.columnWidths[0], 50);
    EXPECT_EQ(doc.rowHeights[0], 24);
    EXPECT_EQ(doc.columnWidths[1], 70);
    EXPECT_EQ(doc.columnWidths[63], 70);
    EXPECT_EQ(doc.rowHeights[1], FIXTURE_FONT_HEIGHT + 8);
    EXPECT_EQ(doc.rowHeights[63], FIXTURE_FONT_HEIGHT + 8);
    // The title column is 50 wide and the 63 data columns 70 each: 50 + 4410 = 4460. Rows add up
    // the same way, 24 + 63 * 24 = 1536.
    EXPECT_EQ(doc.totalWidth, 50 + 63 * 70);
    EXPECT_EQ(doc.totalHeight, 24 + 63 * (FIXTURE_FONT_HEIGHT + 8));
    EXPECT_EQ(f.text(0, 1), "1");
    EXPECT_EQ(f.text(0, 63), "63");
    EXPECT_EQ(f.text(1, 0), "A");
    // 63 is 2 * 26 + 11, the second letter followed by the eleventh, hence "BK".
    EXPECT_EQ(f.text(63, 0), "BK");
    EXPECT_EQ(f.cell(63, 0).alignment, ALIGN_CENTER);
    EXPECT_EQ(f.text(0, 0), "<none>");
    EXPECT_EQ(doc.flags, SHEET_MOUSE | SHEET_ROW_TITLES | SHEET_COLUMN_TITLES |
                             SHEET_COLUMN_LETTERS | SHEET_X_SCROLLBAR | SHEET_Y_SCROLLBAR);
    EXPECT_EQ(doc.grid, 1);
    // Valid indexes run from 0 to 63, so 64 is the first one outside and gives null instead of a
    // cell.
    EXPECT_EQ(doc.GetCell(64, 1), nullptr);
    EXPECT_EQ(doc.GetCell(1, 64), nullptr);
    EXPECT_EQ(f.field.calcDocument, &doc);
}

TEST(SheetSetUp, ColumnLetterNames) {
    // The letters count from 1 and have no zero, so the length changes after Z and ZZ. 52 is 1 *
    // 26 + 26, "AZ", and 702 is 26 * 26 + 26, "ZZ", which makes 703 "AAA".
    const std::pair<int, const char *> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},  {52, "AZ"},
                                                  {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
    for (const auto &[column, name] : cases)
        EXPECT_EQ(ColumnLetterName(column), name) << column;
}

TEST(SheetSetUp, CountsAcceptOnlyIntsInRange) {
    // The count includes the title row: 10 gives 11, and 0 leaves the title row alone. 32767 is
    // the largest number taken. A negative number, a larger one or a char, even "10", falls back
    // to the default of 64.
    const struct {
        Symbol *rows;
        int count;
    } cases[] = {{make_char("10"), 64},     {make_int(10), 11},       {make_int(0), 1},
                 {make_int(-1), 64},        {make_int(32767), 32768}, {make_int(32768), 64},
                 {make_int(2147483647), 64}};
    for (const auto &c : cases) {
        SheetFixture f;
        f.slot("num_cols", make_int(2));
        f.slot("num_rows", c.rows);
        CTableDoc &doc = f.make();
        EXPECT_EQ(doc.rowCount, c.count);
        EXPECT_EQ(doc.storedRowCount, c.count);
        // The last row must have real cells up to the last column, which is index 2 for num_cols
        // 2.
        EXPECT_EQ(doc.GetCell(2, c.count - 1) != nullptr, true);
    }
}

TEST(SheetSetUp, SizeListsAndTitleSwitches) {
    SheetFixture f;
    f.slot("num_cols", make_int(3));
    // An empty item keeps the default size: row 0 becomes 30, row 1 stays at 24 and row 2 becomes
    // 18.
    f.slot("cell_height", make_char("30,,18"));
    f.slot("cell_width", make_char("40,,90,80,77,66")); // items past the last column are dropped
    f.slot("title_rows", make_char("corner,first,second"));
    f.slot("title_cols", NOSYM);
    f.slot("is_title_cols", NOSYM);
    CTableDoc &doc = f.make();
    EXPECT_EQ(doc.rowHeights[0], 30);
    EXPECT_EQ(doc.rowHeights[1], FIXTURE_FONT_HEIGHT + 8);
    EXPECT_EQ(doc.rowHeights[2], 18);
    ASSERT_EQ(doc.columnWidths.size(), 4u);
    EXPECT_EQ(doc.columnWidths[0], 40);
    EXPECT_EQ(doc.columnWidths[1], 70);
    EXPECT_EQ(doc.columnWidths[2], 90);
    EXPECT_EQ(doc.columnWidths[3], 80);
    EXPECT_EQ(f.text(0, 0), "corner");
    EXPECT_EQ(f.text(0, 2), "second");
    // A title list replaces the row numbers altogether, so row 3, which has no item, shows no text
    // instead of "3".
    EXPECT_EQ(f.text(0, 3), "<none>");
    EXPECT_EQ(f.text(1, 0), "<none>");

    SheetFixture hidden;
    hidden.slot("is_title_cols", NOSYM);
    hidden.slot("title_cols", YESSYM);
    // Switching the title row off folds it to height 0 but keeps its cells, and title_cols still
    // writes the letters into them. make() has to run first, as text() reads the document it
    // creates.
    EXPECT_EQ(hidden.make().rowHeights[0], 0);
    EXPECT_EQ(hidden.text(2, 0), "B");
}

TEST(SheetSetUp, ReloadRebuildsWithTheNewCount) {
    SheetFixture f;
    f.slot("num_rows", make_int(5));
    f.slot("mouse", NOSYM);
    CTableDoc &doc = f.make();
    f.store(1, 1, make_int(4));
    // The value is changed inside the existing slot packet, so the reload finds 8 there and builds
    // 8 + 1 = 9 rows. The reload works on the same document, which is why the reference taken
    // before it stays usable.
    matching_slot_packets(f.definition, "num_rows").front()->value =
        make_constant(TYPE_INT, 8, 0, nullptr);
    send_calc_message(&f.field, "reload");
    EXPECT_EQ(doc.rowCount, 9);
    EXPECT_FALSE(doc.flags & SHEET_MOUSE); // switches are not read again
    // The 4 stored before the reload is gone, because a rebuild does not carry cell values over.
    EXPECT_FALSE(f.cell(1, 1).HasValue());
    EXPECT_EQ(f.text(0, 8), "8");
}

TEST(SheetCells, DisplayTexts) {
    SheetFixture f;
    f.make();
    const struct {
        Symbol *value;
        const char *text;
        // Numbers move the cell to the right, other values leave its alignment alone. A time is
        // stored without any text, while an empty text value gives a text of length zero.
        int alignment;
    } cases[] = {{make_float(2.0), "2", ALIGN_RIGHT},     {make_float(2.5), "2.5", ALIGN_RIGHT},
                 {make_dollar(2.5), "$2.5", ALIGN_RIGHT}, {make_int(-7), "-7", ALIGN_RIGHT},
                 {make_time(3600), "<none>", ALIGN_LEFT}, {make_char("word"), "word", ALIGN_LEFT},
                 {make_text(""), "", ALIGN_LEFT}};
    for (const auto &c : cases) {
        CTableCell &cell = f.cell(2, 2);
        cell.Clear();
        // The same cell takes each value in turn, so alignment goes back to left first. Otherwise
        // the right alignment of one number would carry over into the next case.
        cell.alignment = ALIGN_LEFT;
        f.store(2, 2, c.value);
        EXPECT_EQ(f.text(2, 2), c.text);
        EXPECT_EQ(cell.alignment, c.alignment) << c.text;
        EXPECT_TRUE(cell.HasValue()) << c.text;
    }
    // A number does not push a title cell to the right; it stays centred.
    f.store(0, 3, make_int(5));
    EXPECT_EQ(f.cell(0, 3).alignment, ALIGN_CENTER);
    // CELL_ALIGN_SET marks an alignment that was chosen explicitly, and a number stored later does
    // not override it.
    f.cell(3, 3).flags |= CELL_ALIGN_SET;
    f.cell(3, 3).alignment = ALIGN_CENTER;
    f.store(3, 3, make_int(5));
    EXPECT_EQ(f.cell(3, 3).alignment, ALIGN_CENTER);
    // A field definition frame is no value of the cell itself.
    Symbol *definition = fresh_object("cell_field");
    put_slot(definition, "type", make_char("text"));
    f.store(3, 3, make_int(6));
    // SetValue refuses the frame with 0 and leaves the 6 in place. It is called directly because
    // store() would pass the frame on to free_value.
    EXPECT_EQ(f.cell(3, 3).SetValue(definition), 0);
    EXPECT_EQ(value_int(f.cell(3, 3).StoredValue()), 6);
    f.cell(4, 4).SetValue(YESSYM);
    // A yes value is shown through a flag, so the cell has no display text.
    EXPECT_TRUE(f.cell(4, 4).flags & CELL_LOGICAL);
    EXPECT_EQ(f.text(4, 4), "<none>");
}

TEST(SheetCells, ReferenceCreatesAndShowsTheVariable) {
    SheetFixture f;
    CTableDoc &doc = f.make();
    // The definition's number goes into the name so that the variable does not exist yet, which
    // the next check requires.
    const std::string name = "sheet_total_" + std::to_string(f.definition->number);
    ASSERT_EQ(find_variable(name.c_str()), nil_symbol());
    f.store(2, 3, make_char(("=" + name).c_str()));
    Symbol *total = find_variable(name.c_str());
    ASSERT_NE(total, nil_symbol());
    // The reference itself creates the variable. It starts as a char, and the cell shows the
    // variable's name without the "=".
    EXPECT_EQ(value_type(total), TYPE_CHAR);
    EXPECT_EQ(f.cell(2, 3).LinkedVariable(), total);
    EXPECT_EQ(f.text(2, 3), name);
    // The link is recorded on the variable's side too: its attach entry lists the cell at column
    // 2, row 3.
    AttachEntry *entry = FindAttachment(AttachKeyOf(total));
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->bindings && entry->bindings->cells);
    EXPECT_EQ(entry->bindings->cells->column, 2);
    EXPECT_EQ(entry->bindings->cells->row, 3);

    Symbol *value = make_int(42);
    // RefreshLinkedCell takes the row before the column, the reverse of cell(). Row 64 is one past
    // the end and is answered with NOSYM.
    EXPECT_EQ(doc.RefreshLinkedCell(total, value, 3, 2), YESSYM);
    EXPECT_EQ(doc.RefreshLinkedCell(total, value, 64, 2), NOSYM);
    free_value(value);
    EXPECT_EQ(f.text(2, 3), "42");

    // An empty char empties the cell, drops the link and keeps its looks.
    CTableCell &cell = f.cell(2, 3);
    cell.background = 0x123456;
    cell.flags |= CELL_UNDERLINE;
    f.store(2, 3, make_char(""));
    EXPECT_FALSE(cell.HasValue());
    EXPECT_EQ(cell.LinkedVariable(), nullptr);
    EXPECT_EQ(cell.background, 0x123456u);
    EXPECT_TRUE(cell.flags & CELL_UNDERLINE);
    // Once the only linked cell lets go, the variable's attach entry disappears as well.
    EXPECT_EQ(FindAttachment(AttachKeyOf(total)), nullptr);
}

TEST(SheetCells, ReferencesToNonVariablesStayText) {
    SheetFixture f;
    f.make();
    // The function must exist before its name is stored in a cell, since the reference has to find
    // it instead of creating a variable.
    ASSERT_EQ(RunScriptText("function sheet_ref_function\nreturn 1\n", 0), 1);
    const char *texts[] = {"=sheet_ref_function", "=yes", "=no", "=unknown", "=append"};
    for (const char *text : texts) {
        f.store(1, 1, make_char(text));
        EXPECT_EQ(f.cell(1, 1).LinkedVariable(), nullptr) << text;
        EXPECT_EQ(f.text(1, 1), text);
    }
    // The failed reference must not have turned the function into a variable.
    EXPECT_EQ(value_type(find_variable("sheet_ref_function")), KIND_FUNCTION);
    // Not a symbol name at all: plain text.
    f.store(1, 1, make_char("=1+2"));
    EXPECT_EQ(f.text(1, 1), "=1+2");
}

TEST(SheetSelection, AreaAndSelectAll) {
    SheetFixture f;
    f.slot("num_rows", make_int(20000));
    f.slot("num_cols", make_int(3));
    CTableDoc &doc = f.make();
    // The area starts filled with fives to show that asking without a selection sets all four
    // fields to 0 as well as returning 0.
    SelectionArea area{5, 5, 5, 5};
    EXPECT_EQ(doc.GetSelectionArea(&area), 0);
    EXPECT_EQ(area.columnStart + area.rowStart + area.columnEnd + area.rowEnd, 0);
    // The current cell is one corner of the area and the added cell the opposite one, giving
    // columns 2 to 3 and rows 10000 to 10002.
    doc.SetCurrentCell({2, 10000});
    doc.AddToSelection({3, 10002});
    EXPECT_EQ(f.view.current, (CellPosition{2, 10000}));
    EXPECT_TRUE(f.cell(3, 10002).selected);
    ASSERT_EQ(doc.GetSelectionArea(&area), 1);
    EXPECT_EQ(area.columnStart, 2);
    EXPECT_EQ(area.rowStart, 10000);
    EXPECT_EQ(area.columnEnd, 3);
    EXPECT_EQ(area.rowEnd, 10002);
    // Selecting everything clears the mark on single cells, yet the area reported runs from the
    // title cell 0,0 to the last column and row.
    doc.SelectAll();
    EXPECT_FALSE(f.cell(3, 10002).selected);
    ASSERT_EQ(doc.GetSelectionArea(&area), 1);
    EXPECT_EQ(area.columnEnd, 3);
    EXPECT_EQ(area.rowEnd, 20000);
    EXPECT_EQ(area.columnStart + area.rowStart, 0);
    doc.Unselect(nullptr);
    EXPECT_EQ(doc.GetSelectionArea(&area), 0);
}

// Rows 0..10 with each data row's first cell holding its row number.
class SheetRows : public ::testing::Test {
protected:
    void SetUp() override {
        f.slot("num_rows", make_int(10));
        f.slot("num_cols", make_int(2));
        f.make();
        for (int r = 1; r <= 10; ++r)
            f.store(1, r, make_int(r));
    }
    // Reads column 1 from row 1 down and gives 0 for an empty cell. The stored numbers begin at 1,
    // so a 0 always means an emptied row.
    std::vector<int> first_column() {
        std::vector<int> values;
        for (int r = 1; r < f.doc->rowCount; ++r) {
            Symbol *v = f.cell(1, r).StoredValue();
            values.push_back(v ? value_int(v) : 0);
        }
        return values;
    }
    SheetFixture f;
};

TEST_F(SheetRows, InsertAndDelete) {
    // Rows 3 to 9 move down one place and row 3 becomes empty. The row count is fixed, so the 10
    // in the last row is lost.
    send_calc_message(&f.field, "insertRow 3");
    EXPECT_EQ(first_column(), (std::vector<int>{1, 2, 0, 3, 4, 5, 6, 7, 8, 9}));
    // The number may follow the word without a blank. The rows below move up and the last one
    // becomes empty; the lost 10 does not return.
    send_calc_message(&f.field, "deleteRow3");
    EXPECT_EQ(first_column(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    // Data rows are 1 to 10, so 0, 11 and -2 name no row. addRow names the last row wanted, not
    // how many to add, so 5 asks for nothing new on a sheet of 10; 99999 is refused too.
    for (const char *nothing : {"insertRow 0", "insertRow 11", "insertRow x", "deleteRow -2",
                                "delRow 3", "addRow 5", "addRow 99999"})
        send_calc_message(&f.field, nothing);
    EXPECT_EQ(first_column(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    EXPECT_EQ(f.doc->rowCount, 11);
}

TEST_F(SheetRows, AddRowsTakeTheLastRowsLooks) {
    CTableDoc &doc = *f.doc;
    // Row 10 is the last row and so the pattern for the new ones. Writing the height directly
    // leaves totalHeight as it was, so only the ten new rows of 33 are added to it below: 264 +
    // 330 = 594.
    doc.rowHeights[10] = 33;
    f.cell(2, 10).background = 0x00FF00;
    const int height = doc.totalHeight;
    send_calc_message(&f.field, "addRow 20");
    EXPECT_EQ(doc.rowCount, 21);
    EXPECT_EQ(doc.storedRowCount, 21);
    // Added rows get "*" as their title instead of their number.
    EXPECT_EQ(f.text(0, 11), "*");
    EXPECT_EQ(f.text(0, 20), "*");
    EXPECT_EQ(doc.rowHeights[20], 33);
    EXPECT_EQ(f.cell(2, 15).background, 0x00FF00u);
    EXPECT_EQ(doc.totalHeight, height + 10 * 33);
    EXPECT_EQ(doc.GetCell(1, 21), nullptr);
}

TEST_F(SheetRows, CopyRowCopiesValuesAndAlignmentNotLinks) {
    const std::string name = "sheet_copied_" + std::to_string(f.definition->number);
    f.store(2, 2, make_char(("=" + name).c_str()));
    // The variable is set after the link is made, so the linked cell holds 12 when its row is
    // copied. The copy takes the 12 as a plain value without the link.
    set_variable(name.c_str(), TYPE_INT, 12, 0, nullptr);
    f.cell(1, 2).alignment = ALIGN_CENTER;
    f.cell(1, 2).background = 0x0000FF;
    send_calc_message(&f.field, "copyRow 2 5");
    EXPECT_EQ(value_int(f.cell(1, 5).StoredValue()), 2);
    EXPECT_EQ(f.cell(1, 5).alignment, ALIGN_CENTER);
    // The source's background is not copied: the target keeps the default white.
    EXPECT_EQ(f.cell(1, 5).background, 0xFFFFFFu);
    EXPECT_EQ(f.cell(2, 5).LinkedVariable(), nullptr);
    EXPECT_EQ(value_int(f.cell(2, 5).StoredValue()), 12);
}

TEST(SheetMessages, ValuesEditorAndSwitches) {
    SheetFixture f;
    CTableDoc &doc = f.make();
    f.store(1, 1, make_int(9));
    // GetCellValue hands out a value that the caller must free, unlike StoredValue(), whose result
    // is left alone throughout these tests.
    Symbol *v = doc.GetCellValue(1, 1);
    EXPECT_EQ(value_int(v), 9);
    free_value(v);
    // While the view is editing this very cell, the text in the editor is returned in place of the
    // stored 9.
    f.view.editing = CellPosition{1, 1};
    f.view.editorText = "typed";
    v = doc.GetCellValue(1, 1);
    EXPECT_STREQ(value_text(v), "typed");
    free_value(v);
    EXPECT_EQ(doc.GetStoredValue(64, 1), MUSYM);
    send_calc_message(&f.field, "inactivate");
    EXPECT_FALSE(doc.flags & SHEET_MOUSE);
    send_calc_message(&f.field, "activate");
    EXPECT_TRUE(doc.flags & SHEET_MOUSE);
    Symbol *empty = make_char("");
    // An empty message empties the cells, here the 9 stored at 1,1.
    CalcFieldMessage(&f.field, empty);
    free_value(empty);
    EXPECT_FALSE(f.cell(1, 1).HasValue());
    // Text that is no command is pasted from cell 1,1, so the tab takes "b" to column 2.
    send_calc_message(&f.field, "a\tb");
    EXPECT_EQ(f.text(2, 1), "b");
    send_calc_message(&f.field, "font Arial#20#Normal#0#0#0");
    const Font *font = GetCachedFont(nullptr, "Arial#20#Normal#0#0#0", 0);
    EXPECT_EQ(f.cell(0, 0).font, font);
    EXPECT_EQ(f.cell(63, 63).font, font);
    // A new font reaches every cell checked, titles included, but only the data rows take its
    // height plus 8. The title row stays at 24.
    const int height = GetFontHeight(nullptr, "Arial#20#Normal#0#0#0") + 8;
    EXPECT_EQ(doc.rowHeights[0], 24);
    EXPECT_EQ(doc.rowHeights[1], height);
    EXPECT_EQ(doc.totalHeight, 24 + 63 * height);
}

} // namespace
