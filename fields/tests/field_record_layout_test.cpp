/*
 * Checks the field records of a window and the arithmetic that places fields and their captions.
 * The record tests work on a script window and follow the links between window, records, caption
 * widget and canvas object. The layout tests need no window: they pass plain numbers to FlowField,
 * PlaceCaption and CountTextLines. FlowField fills in the box and moves column and row on for the
 * next field, so successive calls with the same two variables lay out a sequence, and setting them
 * to 0 starts afresh.
 */
#include "field_test_support.h"

#include "fields/canvas_fields.h"
#include "fields/field_layout.h"
#include "fields/field_record.h"
#include "fields/window_fields.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include <QPointer>
#include <QWidget>

#include <tuple>

namespace {

class FieldRecords : public WindowListTest {
protected:
    void TearDown() override {
        // Deletes from the head until the list is empty, which relies on DeleteFieldRecord moving
        // firstField on to the next record. It runs before the base class takes down the windows.
        while (window && window->firstField)
            DeleteFieldRecord(window->firstField);
        WindowListTest::TearDown();
    }
    CPR_WIN *window = script_window("frl_window", WINDOW_TEXT);
};

// Mode 0 gives canvas side 1 and mode 1 gives side 2, and both join the same list. A negative mode
// makes a record without links.
TEST_F(FieldRecords, FirstIsTheHeadTheNextFollowsAndANegativeModeStaysOut) {
    CPR_FIELD *first = NewFieldRecord(window, fresh_object("frl_a"), 0);
    EXPECT_EQ(window->firstField, first);
    EXPECT_EQ(first->next, nullptr) << "the head is not appended to itself";
    EXPECT_EQ(first->listHead, &window->firstField);
    EXPECT_EQ(std::tie(first->focusable, first->editable, first->enabled, first->canvasSide),
              std::make_tuple(1, 1, 1, 1));
    // Until a field is bound to another variable, its value belongs to its own object.
    EXPECT_EQ(first->boundNumber, first->objectNumber);

    CPR_FIELD *second = NewFieldRecord(window, fresh_object("frl_b"), 1);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->previous, first);
    EXPECT_EQ(second->canvasSide, 2);

    CPR_FIELD *outside = NewFieldRecord(window, fresh_object("frl_c"), -1);
    EXPECT_EQ(second->next, nullptr);
    EXPECT_EQ(outside->previous, nullptr);
    // TearDown follows the window's list and would not find this record, so the test deletes it
    // itself.
    DeleteFieldRecord(outside);
}

TEST_F(FieldRecords, DeletingTakesTheCaptionAndTheObjectForgetsTheField) {
    CPR_FIELD *field = NewFieldRecord(window, fresh_object("frl_d"), -1);
    // A QPointer becomes null when its widget is destroyed, so the check below proves that the
    // caption was deleted and not merely unlinked.
    QPointer<QWidget> caption = new QWidget;
    field->captionControl = caption;
    GpkObject object;
    object.control = field;
    field->canvasObject = &object;
    DeleteField(field);
    EXPECT_TRUE(caption.isNull());
    EXPECT_EQ(field->captionControl, nullptr);
    EXPECT_EQ(object.control, nullptr);
    EXPECT_EQ(field->box, nullptr);
    // DeleteField releases what hangs on the record but leaves the record allocated. Clearing the
    // head afterwards keeps TearDown from following a deleted record.
    delete field;
    window->firstField = nullptr;
}

// The corner of -1 is raised to 0 without reducing the 50 and 20.
TEST(LayoutBoxRect, NegativeCornerCountsAsZero) {
    LayoutBox box(nullptr);
    box.x = -1;
    box.y = -1;
    box.width = 50;
    box.height = 20;
    std::int32_t r[4];
    box.GetRect(r);
    EXPECT_EQ(std::tie(r[0], r[1], r[2], r[3]), std::make_tuple(0, 0, 50, 20));
}

// Cells of 8 by 16 pixels: a line is 26 pixels.
constexpr FieldFlowWindow TEXT_WINDOW{8, 16, 640, 0, false};
// Differs from TEXT_WINDOW in the last flag alone, so a difference between their results comes
// from the dialog kind.
constexpr FieldFlowWindow DIALOG_WINDOW{8, 16, 640, 0, true};

// A position of -1 and a size of 0 leave the choice to FlowField. It writes its choice back into
// the box, so each automatic field needs a new one.
FieldFlowBox automatic() {
    return {-1, -1, 0, 0, SCALE_CELLS, 8};
}

TEST(FieldFlow, FirstTextFieldTakesTheLineAfterTheMargin) {
    FieldFlowBox box = automatic();
    int column = 0, row = 0;
    FieldFlowPlace p = FlowField(TEXT_WINDOW, {FIELD_TEXT, "", 0}, box, column, row);
    // A margin of 4 on the left and top leaves 640 - 4 = 636 for the width. The field then ends at
    // column 640 / 8 = 80, the end of the line.
    EXPECT_EQ(std::tie(p.x, p.y, p.width), std::make_tuple(4, 4, 636));
    EXPECT_EQ(box.height, 26);
    EXPECT_EQ(column, (4 + 636) / 8);
    EXPECT_EQ(row, 0);
}

TEST(FieldFlow, AutomaticWidthsByType) {
    // Button captions take 8 pixels a character plus 16, but at least 80: "Continue" gives exactly
    // 64 + 16 = 80 and "Continue on" 88 + 16 = 104. A list goes by its longest line, 11 characters
    // plus one.
    const struct {
        std::int32_t type;
        const char *label;
        int width;
    } cases[] = {
        {FIELD_BUTTON, "", 80},
        {FIELD_BUTTON, "OK", 80},
        {FIELD_BUTTON, "Continue", 80},
        {FIELD_BUTTON, "Continue on", 104},
        {FIELD_CHECK_BOX, "Hello", 7 * 8 + 2 * 8},
        {FIELD_COMBO_BOX, "", 64},
        {FIELD_SLIDER, "", 80},
        {FIELD_IMAGE, "x", 8},
        {FIELD_LIST, "one\nlonger line", 12 * 8},
    };
    for (const auto &c : cases) {
        FieldFlowBox box = automatic();
        int column = 0, row = 0;
        FieldFlowPlace p = FlowField(TEXT_WINDOW, {c.type, c.label, 0}, box, column, row);
        EXPECT_EQ(p.width, c.width) << c.type << " " << c.label;
    }
}

TEST(FieldFlow, DialogKindHalvesWithoutMargin) {
    // Row 2, column 10 in cells, as the layout box reader converts them in each kind.
    FieldFlowBox text{80, 52, 40, 20, SCALE_CELLS, 8}, dialog{40, 26, 20, 10, SCALE_CELLS, 8};
    int column = 0, row = 0;
    FieldFlowPlace t = FlowField(TEXT_WINDOW, {FIELD_BUTTON, "", 0}, text, column, row);
    column = row = 0;
    FieldFlowPlace d = FlowField(DIALOG_WINDOW, {FIELD_BUTTON, "", 0}, dialog, column, row);
    // The text window adds its margin of 4 to both coordinates; the dialog takes its position
    // unchanged. Automatic sizes are halved in a dialog: 80 by 26 becomes 40 by 13.
    EXPECT_EQ(std::tie(t.x, t.y), std::make_tuple(84, 56));
    EXPECT_EQ(std::tie(d.x, d.y), std::make_tuple(40, 26));
    FieldFlowBox automatic_box = automatic();
    column = row = 0;
    d = FlowField(DIALOG_WINDOW, {FIELD_BUTTON, "", 0}, automatic_box, column, row);
    EXPECT_EQ(std::tie(d.x, d.y, d.width, automatic_box.height), std::make_tuple(0, 0, 40, 13));
}

TEST(FieldFlow, FullLinesWrapAndSideBarsStackEveryField) {
    int column = 0, row = 0;
    FieldFlowBox a = automatic(), b = automatic();
    FlowField(TEXT_WINDOW, {FIELD_BUTTON, "", 0}, a, column, row);
    FieldFlowPlace second = FlowField(TEXT_WINDOW, {FIELD_BUTTON, "", 0}, b, column, row);
    // The first button ends at 4 + 80 = 84, which is column 10, and the second starts at 10 * 8 +
    // 4 = 84.
    EXPECT_EQ(std::tie(second.x, second.y), std::make_tuple(84, 4)) << "same line, at column 10";

    // A second button would end at 84 + 80 = 164, past the width of 150, so it goes to the next
    // line at 4 + 26 = 30.
    const FieldFlowWindow narrow{8, 16, 150, 0, false};
    column = row = 0;
    a = automatic(), b = automatic();
    FlowField(narrow, {FIELD_BUTTON, "", 0}, a, column, row);
    second = FlowField(narrow, {FIELD_BUTTON, "", 0}, b, column, row);
    EXPECT_EQ(std::tie(second.x, second.y), std::make_tuple(4, 30)) << "wrapped";

    const FieldFlowWindow side_bar{8, 16, 640, 1, false};
    column = row = 0;
    a = automatic(), b = automatic();
    FieldFlowPlace first = FlowField(side_bar, {FIELD_BUTTON, "", 0}, a, column, row);
    second = FlowField(side_bar, {FIELD_BUTTON, "", 0}, b, column, row);
    // A side bar moves down a line of 26 before each field, the first one included, giving 30 and
    // then 56 although the width has room for both.
    EXPECT_EQ(std::tie(first.x, first.y), std::make_tuple(4, 30));
    EXPECT_EQ(std::tie(second.x, second.y), std::make_tuple(4, 56));
}

TEST(FieldFlow, CaptionedTextLeavesRoomForItsCaption) {
    FieldFlowBox box{-1, -1, 100, 0, SCALE_CELLS, 8};
    int column = 0, row = 0;
    FlowField(TEXT_WINDOW, {FIELD_TEXT, "Name", 0}, box, column, row);
    // The field itself ends at column 104 / 8 = 13, and the four-letter caption takes five columns
    // more.
    EXPECT_EQ(column, (4 + 100) / 8 + 5);
}

TEST(FieldCaption, StandsBesideOrBeforeTheControl) {
    CaptionPlace text = PlaceCaption(100, 10, 20, 30, 13, 6, false, false);
    // The caption takes its width of 30 plus one character of 6, so it ends at 136. The control
    // moves one further character, 42 in all. In the dialog case below the control stays and the
    // caption ends at 100 - 6 = 94, starting 36 before that.
    EXPECT_EQ(std::tie(text.left, text.top, text.right, text.bottom, text.controlShift),
              std::make_tuple(100, 13, 136, 33, 42))
        << "(20 - 13) / 2 down";
    CaptionPlace dialog = PlaceCaption(100, 10, 30, 30, 13, 6, false, true);
    EXPECT_EQ(std::tie(dialog.left, dialog.top, dialog.right, dialog.controlShift),
              std::make_tuple(58, 14, 94, 0))
        << "ends one average character before x";
    CaptionPlace menu = PlaceCaption(100, 10, 20, 30, 13, 6, true, false);
    EXPECT_EQ(std::tie(menu.top, menu.bottom), std::make_tuple(14, 30));
}

TEST(FieldFlow, CountTextLinesSplitsOnlyAtLineFeeds) {
    int lines = 0;
    // The result is the length of the longest line, and a carriage return counts as a character:
    // "cde" with its return is 4. Null text has length 0 but still counts as one line.
    EXPECT_EQ(CountTextLines("ab\ncde\r", &lines), 4);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(CountTextLines(nullptr, &lines), 0);
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(CountTextLines("\n\nabc", &lines), 3);
    EXPECT_EQ(lines, 3);
}

} // namespace
