// Sheet text: the typing of pasted fields, where fields and rows end, and formatting lines.
#include "sheet_fixture.h"

#include "calc/text/cell_typing.h"
#include "calc/text/dot_commands.h"

#include "app/windows/color_text.h"
#include "app/windows/font_cache.h"
#include "engine/kelgen.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Follows text into the sheet: TypeCellText gives a field its type, PasteText splits text into
// fields and rows and stores them, and lines beginning with a dot go to formatting instead of
// cells. ApplyFormatCommand is also called directly with such a line without its dot, and
// SetBlockAttribute applies the same kind of attribute to a block. Mind the index order: cell(),
// text() and PasteText positions name the column first, while blocks and GetCellAttribute name the
// row first.
TEST(SheetPaste, FieldsAreTyped) {
    SheetFixture f;
    CTableDoc &doc = f.make();
    ASSERT_EQ(doc.PasteText(1, 1, "12\t3.5\tyes\tunknown\t\\7\n+-4\t 3\t-\t=x\tno"), 1);
    auto stored = [&](int column, int row) { return f.cell(column, row).StoredValue(); };
    EXPECT_EQ(value_type(stored(1, 1)), TYPE_INT);
    EXPECT_EQ(value_int(stored(1, 1)), 12);
    EXPECT_EQ(value_type(stored(2, 1)), TYPE_FLOAT);
    EXPECT_EQ(value_double(stored(2, 1)), 3.5);
    EXPECT_EQ(stored(3, 1), YESSYM);
    EXPECT_EQ(stored(4, 1), MUSYM);
    EXPECT_EQ(value_int(stored(5, 1)), 7);
    EXPECT_EQ(value_int(stored(1, 2)), -4);
    // The blank before the 3 makes it a float, although the number is whole.
    EXPECT_EQ(value_type(stored(2, 2)), TYPE_FLOAT);
    EXPECT_EQ(value_double(stored(2, 2)), 3.0);
    EXPECT_EQ(value_type(stored(3, 2)), TYPE_INT);
    EXPECT_EQ(value_int(stored(3, 2)), 0);
    EXPECT_STREQ(value_text(stored(4, 2)), "=x");
    // Pasting "=x" only stores the text. Storing a char of that form through SetValue would link
    // the cell to a variable.
    EXPECT_EQ(f.cell(4, 2).LinkedVariable(), nullptr);
    EXPECT_EQ(f.text(4, 2), "=x");
    EXPECT_EQ(stored(5, 2), NOSYM);
    EXPECT_EQ(doc.PasteText(1, 1, nullptr), 0);
}

// Each field's type and value, number by number to the last bit: the int range and its signs,
// the decimal forms and their rounding, blanks, exponents, hexadecimal and out-of-range
// numbers, and texts that only begin like numbers.
TEST(SheetPaste, TypingTable) {
    // Plain digits give an int up to 2147483647 in either direction; -2147483648 already becomes a
    // float, though an int could hold it. Floats must be rounded correctly: 9007199254740993 is
    // 2^53 + 1, which a double cannot hold, so it reads as 9007199254740992. chars is set only for
    // the rows that expect a char.
    const struct {
        const char *text;
        int type;
        double number; // an int's or a float's value
        const char *chars = nullptr;
    } cases[] = {
        {"", TYPE_CHAR, 0, ""},
        {"0", TYPE_INT, 0},
        {"0007", TYPE_INT, 7},
        {"12", TYPE_INT, 12},
        {"-5", TYPE_INT, -5},
        {"+5", TYPE_INT, 5},
        {"+-4", TYPE_INT, -4},
        {"-0", TYPE_INT, 0},
        {"\\7", TYPE_INT, 7},
        {"\\-7", TYPE_INT, -7},
        {"-", TYPE_INT, 0},
        {"+", TYPE_INT, 0},
        {"\\", TYPE_INT, 0},
        {"2147483647", TYPE_INT, 2147483647},
        {"-2147483647", TYPE_INT, -2147483647},
        {"2147483648", TYPE_FLOAT, 2147483648.0},
        {"-2147483648", TYPE_FLOAT, -2147483648.0},
        {"99999999999999999999", TYPE_FLOAT, 1e20},
        {"9007199254740993", TYPE_FLOAT, 9007199254740992.0},
        {"123456789012345678", TYPE_FLOAT, 123456789012345678.0},
        {"3.5", TYPE_FLOAT, 3.5},
        {"123.25", TYPE_FLOAT, 123.25},
        {"-0.25", TYPE_FLOAT, -0.25},
        {"-0.0", TYPE_FLOAT, -0.0},
        {"0.1", TYPE_FLOAT, 0.1},
        {"4.35", TYPE_FLOAT, 4.35},
        {"0.30000000000000004", TYPE_FLOAT, 0.30000000000000004},
        {"3.14159265358979323846", TYPE_FLOAT, 3.14159265358979323846},
        {".5", TYPE_FLOAT, 0.5},
        {"5.", TYPE_FLOAT, 5.0},
        {"\\2.5", TYPE_FLOAT, 2.5},
        {"1e3", TYPE_FLOAT, 1000.0},
        {"1.5e3", TYPE_FLOAT, 1500.0},
        {"1E-2", TYPE_FLOAT, 0.01},
        {"2.5e+2", TYPE_FLOAT, 250.0},
        {"-.5e-3", TYPE_FLOAT, -0.0005},
        {"1e22", TYPE_FLOAT, 1e22},
        {"1e23", TYPE_FLOAT, 1e23},
        {"3e23", TYPE_FLOAT, 3e23},
        {"90071992547409.93", TYPE_FLOAT, 90071992547409.93},
        {"12345e-30", TYPE_FLOAT, 12345e-30},
        {"1e-320", TYPE_FLOAT, 1e-320},
        {"1e400", TYPE_FLOAT, HUGE_VAL},
        {"-1e400", TYPE_FLOAT, -HUGE_VAL},
        {"inf", TYPE_FLOAT, HUGE_VAL},
        {"nan", TYPE_FLOAT, NAN},
        {" 3", TYPE_FLOAT, 3.0},
        {"3 ", TYPE_FLOAT, 3.0},
        {"1.5 ", TYPE_FLOAT, 1.5},
        {"+1.5", TYPE_FLOAT, 1.5},
        {"0x10", TYPE_FLOAT, 16.0},
        {"1.5x", TYPE_CHAR, 0, "1.5x"},
        {"1e", TYPE_CHAR, 0, "1e"},
        {"1.5.5", TYPE_CHAR, 0, "1.5.5"},
        {"12 3", TYPE_CHAR, 0, "12 3"},
        {"1,5", TYPE_CHAR, 0, "1,5"},
        {"--5", TYPE_CHAR, 0, "--5"},
        {"w12", TYPE_CHAR, 0, "w12"},
        {"=x", TYPE_CHAR, 0, "=x"},
        {"yes", TYPE_CHAR, 0, "yes"},
    };
    for (const auto &c : cases) {
        // With false as the second argument "yes" comes back as a char, whereas the paste above
        // stored YESSYM.
        Symbol *v = TypeCellText(c.text, false);
        ASSERT_EQ(value_type(v), c.type) << c.text;
        if (c.type == TYPE_INT) {
            EXPECT_EQ(value_int(v), int(c.number)) << c.text;
        } else if (c.type == TYPE_FLOAT) {
            const double x = value_double(v);
            // NaN is not equal even to itself, so it needs isnan. The sign is compared separately
            // because -0.0 == 0.0 holds.
            const bool same = std::isnan(c.number)
                                  ? std::isnan(x)
                                  : x == c.number && std::signbit(x) == std::signbit(c.number);
            EXPECT_TRUE(same) << c.text << " read as " << x;
        } else {
            // A null text counts as empty here, so the first row passes whether value_text gives
            // null or "".
            EXPECT_STREQ(value_text(v) ? value_text(v) : "", c.chars) << c.text;
        }
        free_value(v);
    }
}

TEST(SheetPaste, FieldAndRowEnds) {
    SheetFixture f;
    CTableDoc &doc = f.make();
    f.store(3, 1, make_char("kept"));
    f.store(2, 3, make_char("emptied"));
    // "\r\n" ends one row, and a lone "\r" ends one too. The pair after "c" therefore leaves row 3
    // without text and puts "d" in row 4, where the empty field between two tabs still takes up
    // column 2.
    doc.PasteText(1, 1, "a\tb\t\r\nc\r\rd\t\tb");
    EXPECT_EQ(f.text(1, 1), "a");
    EXPECT_EQ(f.text(2, 1), "b");
    EXPECT_EQ(f.text(3, 1), "kept"); // an empty field before a line end stores nothing
    EXPECT_EQ(f.text(1, 2), "c");
    EXPECT_EQ(f.text(1, 4), "d");
    EXPECT_FALSE(f.cell(2, 4).HasValue());
    EXPECT_EQ(f.text(3, 4), "b");

    // Rows and columns hold at the sheet's end; a long field is cut.
    SheetFixture small;
    small.slot("num_rows", make_int(2));
    small.slot("num_cols", make_int(2));
    CTableDoc &sheet = small.make();
    const std::string long_field(5000, 'x');
    sheet.PasteText(1, 1, ("1\t2\t3\t4\n5\n6\n7\n" + long_field).c_str());
    // Fields beyond the last column or row are dropped. They do not pile up in the edge cells, so
    // "2" and "5" survive the fields after them.
    EXPECT_EQ(small.text(2, 1), "2");
    EXPECT_EQ(small.text(1, 2), "5");
    EXPECT_EQ(sheet.GetCell(1, 3), nullptr);

    // From the title cell, over the title row and column, and past the last column.
    sheet.PasteText(0, 0, "t\tu\tv\tw\nx\ty\n\\9");
    EXPECT_EQ(small.text(0, 0), "t");
    EXPECT_EQ(small.text(1, 0), "u");
    EXPECT_EQ(small.text(0, 1), "x");
    EXPECT_EQ(small.text(1, 1), "y");
    // The backslash only forces the typing and is not shown.
    EXPECT_EQ(small.text(0, 2), "9");
    EXPECT_EQ(small.text(2, 0), "v"); // and "w", past the last column, goes nowhere
    // The second pasted line has just two fields, so column 2 of row 1 keeps its earlier value.
    EXPECT_EQ(small.text(2, 1), "2");
}

TEST(SheetPaste, LongFieldIsCut) {
    SheetFixture f;
    CTableDoc &doc = f.make();
    doc.PasteText(1, 1, std::string(5000, 'y').c_str());
    // A field keeps at most 1023 characters.
    EXPECT_EQ(f.text(1, 1).size(), 1023u);
}

TEST(SheetDotLines, RangesAndKeywords) {
    SheetFixture f;
    CTableDoc &doc = f.make();
    // The range covers rows 2 to 4 of column 1. Aligning also sets CELL_ALIGN_SET, so numbers
    // stored later do not move these cells.
    EXPECT_EQ(doc.ApplyFormatCommand("R2..4C1 align right", 1), 1);
    for (int r = 1; r <= 5; ++r) {
        const bool in = r >= 2 && r <= 4;
        EXPECT_EQ(f.cell(1, r).alignment, in ? ALIGN_RIGHT : ALIGN_LEFT) << r;
        EXPECT_EQ(bool(f.cell(1, r).flags & CELL_ALIGN_SET), in) << r;
        EXPECT_EQ(f.cell(2, r).alignment, ALIGN_LEFT) << r;
    }
    // Without a range the command reaches every data cell checked, but not the title row or
    // column.
    EXPECT_EQ(doc.ApplyFormatCommand("bgc #102030", 1), 1);
    EXPECT_EQ(f.cell(1, 1).background, ColorFromText("#102030"));
    EXPECT_EQ(f.cell(63, 63).background, ColorFromText("#102030"));
    EXPECT_EQ(f.cell(0, 1).background, 0xFFFFFFu);
    EXPECT_EQ(f.cell(1, 0).background, 0xFFFFFFu);

    // An unknown keyword ends the line: the valid part after it is not carried out, yet the result
    // is still 1.
    EXPECT_EQ(doc.ApplyFormatCommand("R3C2 frobnicate x R3C2 bgc #ff0000", 1), 1);
    EXPECT_EQ(f.cell(2, 3).background, ColorFromText("#102030"));
    // A keyword without its argument gives 0, as does a null text.
    EXPECT_EQ(doc.ApplyFormatCommand("R3C2 border", 1), 0);
    EXPECT_EQ(doc.ApplyFormatCommand(nullptr, 1), 0);
    // One line may hold several ranges, each with its own keyword. "R4" without a column means the
    // whole row, so column 9 is underlined too.
    EXPECT_EQ(doc.ApplyFormatCommand("R3C2 border rectangle R4 border underline", 1), 1);
    EXPECT_EQ(f.cell(2, 3).flags & (CELL_RECTANGLE | CELL_UNDERLINE), CELL_RECTANGLE);
    EXPECT_TRUE(f.cell(9, 4).flags & CELL_UNDERLINE);
    // The command stops at the line end, so the colour for row 9 is never applied.
    EXPECT_EQ(doc.ApplyFormatCommand("R3C2 clip no\nR9 bgc #ff0000", 1), 1);
    EXPECT_FALSE(f.cell(2, 3).flags & CELL_CLIP);
    EXPECT_EQ(f.cell(1, 9).background, ColorFromText("#102030"));
    EXPECT_EQ(doc.ApplyFormatCommand("R3C2..3 clip yes", 1), 1);
    EXPECT_EQ(doc.ApplyFormatCommand("R3C2 clip", 1), 0);
    EXPECT_TRUE(f.cell(3, 3).flags & CELL_CLIP);
    EXPECT_EQ(doc.ApplyFormatCommand("R5 txc black", 1), 1); // black changes nothing
    EXPECT_EQ(f.cell(1, 5).textColor, 0u);
    // An unknown alignment word changes nothing but still returns 1, while SetBlockAttribute
    // answers 0 for the same word.
    EXPECT_EQ(doc.ApplyFormatCommand("R5 align middle", 1), 1);
    EXPECT_EQ(f.cell(4, 5).alignment, ALIGN_LEFT);
}

TEST(SheetDotLines, SizesClampAndRangesSaturate) {
    SheetFixture f;
    CTableDoc &doc = f.make();
    // The number is far too large for an int and has to end at the 65535 limit instead of wrapping
    // round.
    EXPECT_EQ(doc.ApplyFormatCommand("C3 width 99999999999", 1), 1);
    EXPECT_EQ(doc.columnWidths[3], 65535);
    EXPECT_EQ(doc.ApplyFormatCommand("R2 height 40", 1), 1);
    EXPECT_EQ(doc.rowHeights[2], 40);
    // Changing one row's height through a command updates the total: 24 + 62 * 24 + 40 = 1552.
    EXPECT_EQ(doc.totalHeight, 24 + 62 * (FIXTURE_FONT_HEIGHT + 8) + 40);
    // A width of 0 is accepted with 1 but leaves the column at 50.
    EXPECT_EQ(doc.ApplyFormatCommand("C0 width 0", 1), 1);
    EXPECT_EQ(doc.columnWidths[0], 50);
    // 300 digits fit no integer type, and the range also runs backwards, from a huge row to 2. The
    // command must still get through it and return 1.
    const std::string huge = "R" + std::string(300, '9') + "..2" + "C1 bgc #00ff00";
    EXPECT_EQ(doc.ApplyFormatCommand(huge.c_str(), 1), 1);
    // Range ends beyond the sheet still reach its last cell, 63,63.
    EXPECT_EQ(doc.ApplyFormatCommand("R1..99999999999999C1..99999999999 txc #0000ff", 1), 1);
    EXPECT_EQ(f.cell(63, 63).textColor, ColorFromText("#0000ff"));
}

TEST(SheetDotLines, PastedTextCarriesItsFormatting) {
    SheetFixture f;
    CTableDoc &doc = f.make();
    // "R?" stands for the row that the next text line goes to, here row 2. Formatting lines take
    // up no row themselves, so "third" lands in row 3. The "C2" line sets the font down the whole
    // column, even in row 5, which got no text.
    doc.PasteText(1, 1, "first\n.R? txc #00ff00\nsecond\tx\n.C2 font Arial#12#Normal#0#0#0\nthird");
    EXPECT_EQ(f.text(1, 1), "first");
    EXPECT_EQ(f.text(1, 2), "second");
    EXPECT_EQ(f.text(1, 3), "third");
    EXPECT_EQ(f.cell(1, 2).textColor, ColorFromText("#00ff00"));
    EXPECT_EQ(f.cell(2, 2).textColor, ColorFromText("#00ff00"));
    EXPECT_EQ(f.cell(1, 1).textColor, 0u);
    EXPECT_NE(f.cell(2, 5).font, nullptr);
    EXPECT_EQ(f.cell(2, 5).font, GetCachedFont(nullptr, "Arial#12#Normal#0#0#0", 0));

    // Carries out the dot lines and returns the remaining text, which the caller must release with
    // engine_free. The lone dot at the end is removed as well.
    char *kept = ApplyDotCommands(&f.field, ".R1 bgc #ff0000\nkept\n.");
    ASSERT_TRUE(kept);
    EXPECT_STREQ(kept, "kept\n");
    engine_free(kept);
    // Without a field there is nothing to format, and the result is null.
    EXPECT_EQ(ApplyDotCommands(nullptr, "x"), nullptr);
}

TEST(SheetBlocks, AttributesOfBlocks) {
    SheetFixture f;
    CTableDoc &doc = f.make();
    // Rows 2 to 3 and columns 1 to 2. Cell 2,3 is therefore inside, and 3,3, in column 3, is
    // outside.
    Symbol *block = make_char("2,1,3,2");
    EXPECT_EQ(doc.SetBlockAttribute("underline", block), 1);
    EXPECT_EQ(doc.SetBlockAttribute("bgc #00ff00", block), 1);
    EXPECT_EQ(doc.SetBlockAttribute("align center", block), 1);
    EXPECT_EQ(doc.SetBlockAttribute("align middle", block), 0);
    // A width belongs to whole columns, so the block's columns 1 and 2 both become 33 and its rows
    // play no part.
    EXPECT_EQ(doc.SetBlockAttribute("width 33", block), 1);
    EXPECT_EQ(doc.SetBlockAttribute("sparkle", block), 0);
    free_value(block);
    EXPECT_TRUE(f.cell(2, 3).flags & CELL_UNDERLINE);
    EXPECT_FALSE(f.cell(3, 3).flags & CELL_UNDERLINE);
    EXPECT_EQ(f.cell(1, 2).alignment, ALIGN_CENTER);
    EXPECT_EQ(doc.columnWidths[1], 33);
    EXPECT_EQ(doc.columnWidths[2], 33);
    // Row 2, column 1, a cell of the block. Flags are answered with YESSYM or NOSYM, colours with
    // a text value that the caller frees.
    EXPECT_EQ(doc.GetCellAttribute("underline", 2, 1), YESSYM);
    EXPECT_EQ(doc.GetCellAttribute("rectangle", 2, 1), NOSYM);
    Symbol *color = doc.GetCellAttribute("bgc", 2, 1);
    EXPECT_EQ(ColorFromText(value_text(color)), ColorFromText("#00ff00"));
    free_value(color);
    // Row 65 is outside the sheet, which gives MUSYM and not NOSYM, so it can be told apart from a
    // flag that is off.
    EXPECT_EQ(doc.GetCellAttribute("underline", 65, 1), MUSYM);

    Symbol *bad = make_char("1,2,3");
    EXPECT_EQ(doc.SetBlockAttribute("underline", bad), 0);
    free_value(bad);
    // A block that reaches past the sheet is refused as a whole, unlike a range in a formatting
    // line, which is applied as far as the sheet goes.
    Symbol *outside = make_char("1,1,65,2");
    EXPECT_EQ(doc.SetBlockAttribute("underline", outside), 0);
    free_value(outside);
    // YESSYM in place of a block means the whole sheet, down to cell 63,63.
    EXPECT_EQ(doc.SetBlockAttribute("rectangle", YESSYM), 1);
    EXPECT_TRUE(f.cell(63, 63).flags & CELL_RECTANGLE);
    // This attribute belongs to the sheet and not to cells: it sets a document flag and needs no
    // block.
    EXPECT_EQ(doc.SetBlockAttribute("edit value", nullptr), 1);
    EXPECT_TRUE(doc.flags & SHEET_EDIT_VALUE);
}

} // namespace
