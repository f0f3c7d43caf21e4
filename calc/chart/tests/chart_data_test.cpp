// Reading a chart from its chart object: kinds, switches, the data block and its bounds,
// colours, variable references and what the record keeps of the values.
#include "chart_fixture.h"

#include "calc/chart/chart_hooks.h"
#include "calc/chart/chart_refresh_queue.h"

#include "app/windows/cpr_win.h"

#include "engine/slot_lookup.h"

#include <gtest/gtest.h>

namespace {

// A missing type and an unknown one both end as a bar chart. Names are matched with their case, so
// "hlco" falls back to bar while "HLCO" is found.
TEST(ChartData, KindsByExactName) {
    struct {
        const char *type;
        int kind;
    } cases[] = {{nullptr, CHART_BAR}, {"Bar", CHART_BAR},         {"pie", CHART_PIE},
                 {"3D", CHART_3D},     {"stack_h", CHART_STACK_H}, {"hlco", CHART_BAR},
                 {"HLCO", CHART_HLCO}};
    for (const auto &c : cases) {
        ChartFixture f(300, 200);
        if (c.type) f.slot("type", make_char(c.type));
        f.read();
        EXPECT_EQ(f.chart->kind, c.kind) << (c.type ? c.type : "(none)");
    }
    // The lookup itself answers -1 for an unknown name; the fallback to bar belongs to the reading
    // of the chart object.
    EXPECT_EQ(CChartField::TypeFromName("Pie"), -1);
    EXPECT_EQ(CChartField::TypeFromName("mix"), CHART_MIX);
}

// Cells are named column, row. Column 1 holds the category labels and row 1 the series labels; the
// corner cell belongs to neither and must not turn up as a label.
TEST(ChartData, DefaultBlockSkipsTheCornerAndReadsLabelsAndValues) {
    ChartFixture f(300, 200);
    f.cell(1, 1, make_char("corner"));
    f.cell(1, 2, make_char("first category"));
    f.cell(2, 1, make_char("first series"));
    f.cell(2, 2, make_int(7));
    f.read();
    CChartField &c = *f.chart;
    EXPECT_EQ(c.categoryCount, 1);
    EXPECT_EQ(c.seriesCount, 1);
    EXPECT_STREQ(value_text(c.categoryLabels[0].get()), "first category");
    EXPECT_STREQ(value_text(c.seriesLabels[0].get()), "first series");
    // Values are indexed by category, then series, so cell 2,2 is the first of both.
    EXPECT_EQ(value_int(c.values[0][0].get()), 7);
    for (int i = 1; i < CHART_CELLS; ++i)
        EXPECT_FALSE(c.categoryLabels[i] || c.seriesLabels[i]) << i;
}

// Start and end are equal in both directions, which leaves no room for labels and values, so the
// bounds are dropped for 1 to 63. One row and one column of labels leave 62 by 62.
TEST(ChartData, BoundsThatMeetInOneCellReadAsTheWholeBlock) {
    ChartFixture f(300, 200);
    f.slot("col_start", make_int(3));
    f.slot("col_end", make_int(3));
    f.slot("row_start", make_int(5));
    f.slot("row_end", make_int(5));
    f.cell(2, 2, make_int(4));
    // The last cell of the block: its index is the coordinate less 2, here 61 in both directions.
    f.cell(63, 63, make_int(9));
    f.cell(64, 2, make_int(1)); // outside 1 to 63
    f.read();
    EXPECT_EQ(f.chart->categoryCount, 62);
    EXPECT_EQ(f.chart->seriesCount, 62);
    EXPECT_EQ(value_int(f.chart->values[0][0].get()), 4);
    EXPECT_EQ(value_int(f.chart->values[61][61].get()), 9);
}

// Read row-wise, the columns are the categories and the rows the series. Columns 10 to 12 and rows
// 20 to 21 give two categories and one series, with column 10 and row 20 holding the labels.
TEST(ChartData, GivenBoundsAndRowWiseReading) {
    ChartFixture f(300, 200);
    f.slot("col_start", make_int(10));
    f.slot("col_end", make_int(12));
    f.slot("row_start", make_int(20));
    f.slot("row_end", make_int(21));
    f.slot("process_block", make_char("horizontal"));
    f.cell(11, 20, make_char("category"));
    f.cell(10, 21, make_char("series"));
    f.cell(11, 21, make_float(2.5));
    f.cell(12, 21, make_char("a text")); // stored row-wise whatever it is
    f.cell(13, 21, make_int(5));         // beyond col_end
    f.read();
    CChartField &c = *f.chart;
    EXPECT_EQ(c.categoryCount, 2);
    EXPECT_EQ(c.seriesCount, 1);
    EXPECT_STREQ(value_text(c.categoryLabels[0].get()), "category");
    EXPECT_STREQ(value_text(c.seriesLabels[0].get()), "series");
    EXPECT_DOUBLE_EQ(value_double(c.values[0][0].get()), 2.5);
    EXPECT_STREQ(value_text(c.values[1][0].get()), "a text");
}

// A cell's colour travels as the certification of its slot value. Series 0 has a green value under
// a red header and takes the red; series 1 has only its value's blue; series 2 has no colour and
// stays 0, which is black.
TEST(ChartData, HeaderColourWinsOverValueColourAndNoneIsBlack) {
    ChartFixture f(300, 200);
    f.colored_cell(2, 2, make_int(1), "#00ff00");
    f.colored_cell(2, 1, make_char("s1"), "#ff0000");
    f.colored_cell(3, 2, make_int(2), "#0000ff");
    f.cell(4, 2, make_int(3));
    f.read();
    EXPECT_EQ(f.chart->seriesColors[0], RED);
    EXPECT_EQ(f.chart->seriesColors[1], BLUE);
    EXPECT_EQ(f.chart->seriesColors[2], 0u);
}

TEST(ChartData, SwitchesScaleUnitAndView) {
    ChartFixture f(300, 200);
    f.slot("type", make_char("HLCO"));
    f.slot("auto_scale", NOSYM);
    f.cell(2, 2, make_int(40));
    f.slot("shadow", YESSYM);
    f.slot("show_label", NOSYM);
    f.slot("show_legend", YESSYM);
    f.slot("scale_num", make_int(5));
    f.slot("scale_max", make_int(100));
    // The bounds of the scale may be int or float, and a negative minimum widens the range: 100
    // less -2.5 is 102.5, so five steps are 20.5 each.
    f.slot("scale_min", make_float(-2.5));
    f.slot("unit", make_char("kg"));
    f.slot("show_unit", make_char("head"));
    f.slot("angle_h", make_int(45));
    f.slot("distance_d", make_char("far")); // not an int: keeps the default
    f.read();
    CChartField &c = *f.chart;
    EXPECT_EQ(c.shadow, 0); // never for HLCO
    EXPECT_EQ(c.showLabel, 0);
    EXPECT_EQ(c.showLegend, 1);
    EXPECT_EQ(c.autoScale, 0);
    EXPECT_DOUBLE_EQ(c.scaleMin, -2.5);
    EXPECT_DOUBLE_EQ(c.scaleMax, 100);
    EXPECT_DOUBLE_EQ(c.tickStep, 102.5 / 5);
    EXPECT_EQ(c.unitPosition, 2);
    EXPECT_EQ(c.angleH, 45);
    // The vertical angle and the screen distance have no slot here and show their defaults, 30 and
    // 400.
    EXPECT_EQ(c.angleV, 30);
    EXPECT_EQ(c.distanceD, 700);
    EXPECT_EQ(c.distanceS, 400);

    // The given minimum and maximum are equal and span no range to divide into steps; the chart
    // ends up scaling itself. A plain yes for show_unit gives position 0, where "head" gave 2.
    ChartFixture g(300, 200);
    g.slot("scale_num", make_int(5));
    g.slot("scale_max", make_int(100));
    g.slot("scale_min", make_int(100));
    g.slot("unit", make_char("kg"));
    g.slot("show_unit", YESSYM);
    g.read();
    EXPECT_EQ(g.chart->autoScale, 1);
    EXPECT_EQ(g.chart->unitPosition, 0);
}

TEST(ChartData, TextCellsCountButOnlyNumbersOfOtherKindsAreStored) {
    ChartFixture f(300, 200);
    f.cell(2, 2, make_char("12"));
    f.cell(2, 3, make_char("x"));
    f.read();
    // Temporaries are ordinary values: stored whatever their type.
    EXPECT_EQ(f.chart->categoryCount, 2);
    // Row 3 is the second category, hence index 1, and its text is kept as it is.
    EXPECT_STREQ(value_text(f.chart->values[1][0].get()), "x");
}

TEST(ChartData, ReferenceCreatesTheVariableAndANewValueRedrawsAfterTheFlush) {
    ChartFixture f(300, 200);
    CPR_WIN window;
    // The field and the window must know each other: a changed value queues the field's window,
    // and the flush finds the marked fields through the window's list.
    f.field.window = &window;
    window.firstField = &f.field;
    SetChartRedrawer(RedrawChartOfField);
    SetFieldDocumentHooks({nullptr, ChartValueChangedOfField});
    // The chart object's number makes the name new, so the variable cannot exist before the chart
    // is read. A name that is not found gives the nil symbol, not null.
    const std::string name = "chart_total_" + std::to_string(f.chartObject->number);
    ASSERT_EQ(find_variable(name.c_str()), nil_symbol());
    f.cell(2, 2, make_char(("=" + name).c_str()));
    f.read();
    Symbol *total = find_variable(name.c_str());
    ASSERT_NE(total, nil_symbol());
    EXPECT_EQ(value_type(total), TYPE_CHAR);
    // The cell holds the variable itself, not a copy, which is why a later value shows without
    // another reading.
    EXPECT_EQ(f.chart->values[0][0].get(), total);

    set_int_value(total, 42);
    // Setting the value does not by itself reach the chart here; this call goes through the
    // attachment table to the hook, which marks the field and queues its window.
    UpdateAttachedFields(total->number, total);
    EXPECT_EQ(f.field.chartRedrawWanted, 1);
    ChartTable before;
    f.chart->FillValueTable(before);
    EXPECT_EQ(before[0][0], 42); // the variable itself is read

    f.chart->scaleMax = -1; // a re-reading puts the computed scale back
    // A null window means flush: the redrawer gets the field and its bound variable, and the mark
    // is cleared.
    QueueWindowRefresh(nullptr);
    EXPECT_EQ(f.field.chartRedrawWanted, 0);
    EXPECT_DOUBLE_EQ(f.chart->scaleMax, 40); // 42 on a nice scale
    // The hooks are shared by the whole process and the field belongs to the fixture, so these
    // ties are undone before the test ends.
    window.firstField = nullptr;
    SetChartRedrawer(nullptr);
    SetFieldDocumentHooks({});
}

// Reading a reference attaches UpdateAttach as the rhs demon only where the variable has none. A
// variable with its own demon keeps it, yet both are entered in the attachment table.
TEST(ChartData, BindingKeepsAVariableOwnDemon) {
    define_procedure("chart_own_demon", "return 1");
    define_procedure("UpdateAttach", "return 1");
    Symbol *own = set_variable("chart_with_demon", TYPE_INT, 1, 0, nullptr);
    Symbol *plain = set_variable("chart_without_demon", TYPE_INT, 2, 0, nullptr);
    ASSERT_EQ(attach_demon(own, "chart_own_demon", "rhs"), 1);
    ChartFixture f(300, 200);
    f.cell(2, 2, make_char("=chart_with_demon"));
    f.cell(2, 3, make_char("=chart_without_demon"));
    f.read();
    ASSERT_TRUE(own->rhs_demon && own->rhs_demon->name);
    EXPECT_STREQ(own->rhs_demon->name, "chart_own_demon");
    ASSERT_TRUE(plain->rhs_demon && plain->rhs_demon->name);
    EXPECT_STREQ(plain->rhs_demon->name, "UpdateAttach");
    EXPECT_NE(FindAttachment(own->number), nullptr);
    EXPECT_NE(FindAttachment(plain->number), nullptr);
}

TEST(ChartData, ValuesSurviveTheChartObjectLosingItsSlots) {
    ChartFixture f(300, 200);
    f.cell(2, 1, make_char("label"));
    f.cell(2, 2, make_float(3.5));
    f.read();
    // A slot may hold several values, so each is deleted until none is left; the loop needs no
    // body.
    for (const char *slot : {"2,1", "2,2"})
        while (delete_slot_value(f.chartObject, slot, slot_value(f.chartObject, slot)))
            ;
    // This proves the slot is gone, so what is read next can only come from the chart's own
    // record.
    ASSERT_EQ(slot_value(f.chartObject, "2,2"), nil_symbol());
    EXPECT_DOUBLE_EQ(value_double(f.chart->values[0][0].get()), 3.5);
    EXPECT_STREQ(value_text(f.chart->seriesLabels[0].get()), "label");
    f.paint(); // reads the kept copies; the sanitizer build checks it reads nothing freed
}

// After EraseData a count says nothing about whether a cell is still held: the category count
// stays 1 while its label and value are empty.
TEST(ChartData, EraseReleasesValuesAndLabelsButKeepsCounts) {
    ChartFixture f(300, 200);
    f.cell(1, 2, make_char("c"));
    f.cell(2, 2, make_int(5));
    f.read();
    f.chart->EraseData();
    EXPECT_FALSE(f.chart->values[0][0]);
    EXPECT_FALSE(f.chart->categoryLabels[0]);
    EXPECT_EQ(f.chart->categoryCount, 1);
}

} // namespace
