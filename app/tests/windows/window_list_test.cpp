/*
 * Follows window records through the window list: creation, lookup by script object, the closed
 * mark and the later clean-up by CloseMarkedWindows. Setting closed hides a record from
 * FindWindowRecord at once, but its node stays until the clean-up runs, so an old and a new record
 * of one object can be listed together. Field lookups walk the same list under different rules.
 * Fields and controls are locals of the tests, so they are unhooked from their record before they
 * go out of scope.
 */
#include "window_test_support.h"

#include "app/windows/calc_grid_hooks.h"
#include "engine/script_values.h"
#include "fields/field_types.h"
#include "records/cpr_field.h"

#include <QPointer>
#include <QWidget>

namespace {

using WindowList = WindowListTest;

TEST_F(WindowList, EmptyListFindsNothingAndCleansUpAtOnce) {
    EXPECT_EQ(FindWindowRecord(script_object("wl_none")), nullptr);
    EXPECT_EQ(CloseMarkedWindows(), 1);
}

// Lookup goes by the symbol's number, not its address, so a temporary copy at another address
// still leads to the record.
TEST_F(WindowList, TemporaryCopyWithTheSameNumberFindsTheRecord) {
    Symbol *object = script_object("wl_same");
    CPR_WIN *record = CreateWindowRecord(object);
    Symbol copy = *object;
    copy.storage = STORAGE_TEMPORARY;
    EXPECT_EQ(FindWindowRecord(&copy), record);
    EXPECT_EQ(FindWindowRecord(script_object("wl_other")), nullptr);
}

TEST_F(WindowList, ReopenBeforeIdleKeepsTwoNodesAndTheCleanUpDestroysOnlyTheOld) {
    Symbol *object = script_object("wl_reopen");
    CPR_WIN *old_record = CreateWindowRecord(object);
    old_record->kind = WINDOW_CANVAS;
    // QPointer turns null when the widget is deleted, which lets the test see the destruction
    // without touching freed memory.
    QPointer<QWidget> old_frame = new QWidget;
    old_record->frame = old_frame;
    old_record->closed = 1;
    EXPECT_EQ(FindWindowRecord(object), nullptr);

    CPR_WIN *new_record = CreateWindowRecord(object);
    EXPECT_EQ(list_length(), 2);
    EXPECT_EQ(FindWindowRecord(object), new_record);

    EXPECT_EQ(CloseMarkedWindows(), 1);
    EXPECT_EQ(list_length(), 1);
    EXPECT_EQ(WindowListHead->record, new_record);
    EXPECT_TRUE(old_frame.isNull()) << "the closed record's windows are destroyed";
    EXPECT_EQ(FindWindowRecord(object), new_record);
}

TEST_F(WindowList, MainWindowRecordStaysListedWhenClosed) {
    CPR_WIN *main = CreateWindowRecord(script_object("wl_main"));
    main->kind = WINDOW_FRAME;
    main->frameRelation = FRAME_RELATION_MAIN_APP;
    main->closed = 1;
    // Being registered here is what keeps the closed record; the relation alone does not, as the
    // second record shows.
    SetMainWindowRecord(main);
    CloseMarkedWindows();
    ASSERT_EQ(list_length(), 1);
    EXPECT_EQ(WindowListHead->record, main);

    // Another record of relation 0x401 that is not the main window goes.
    CPR_WIN *other = CreateWindowRecord(script_object("wl_main2"));
    other->kind = WINDOW_FRAME;
    other->frameRelation = FRAME_RELATION_MAIN_APP;
    other->closed = 1;
    CloseMarkedWindows();
    EXPECT_EQ(list_length(), 1);
}

TEST_F(WindowList, ProtectedRecordThatNeverGotWindowsIsFreedWithItsNode) {
    // Under the leak checker a record left behind by the unlink shows as a leak.
    CPR_WIN *main = CreateWindowRecord(script_object("wl_kind0"));
    // The kind is left unset, which is the difference from the main window that stays listed: here
    // both the node and the main window registration must go.
    main->frameRelation = FRAME_RELATION_MAIN_APP;
    main->name = engine_text_copy("wl_kind0");
    main->closed = 1;
    SetMainWindowRecord(main);
    CloseMarkedWindows();
    EXPECT_EQ(WindowListHead, nullptr);
    EXPECT_EQ(MainWindowRecord(), nullptr);
}

TEST_F(WindowList, FieldsAreFoundInClosedRecordsToo) {
    CPR_WIN *record = CreateWindowRecord(script_object("wl_fields"));
    Symbol *object = script_object("wl_field_object");
    Symbol *bound = script_object("wl_field_variable");
    QWidget control;
    CPR_FIELD second{.window = record, .objectNumber = 0, .control = &control};
    CPR_FIELD first{.window = record,
                    .objectNumber = object->number,
                    .boundNumber = bound->number,
                    .next = &second};
    record->firstField = &first;
    record->closed = 1;
    // A field answers to its own object and to the variable bound to it, and the closed mark on
    // its record does not hide it.
    EXPECT_EQ(FindFieldOfObject(object), &first);
    EXPECT_EQ(FindFieldOfObject(bound), &first);
    EXPECT_EQ(FindFieldOfObject(script_object("wl_unbound")), nullptr);
    EXPECT_EQ(FindFieldByControl(&control), &second);
    // A null control must find nothing, although the first field was given no control.
    EXPECT_EQ(FindFieldByControl(nullptr), nullptr);
    record->firstField = nullptr;
}

// A calc field's control is its frame; the pointer finds the grid view inside it.
TEST_F(WindowList, ACalcFieldIsFoundByItsGridViewNotItsFrame) {
    // Static, so that the hook can read it without a capture; changing it later changes what the
    // hook returns.
    static QWidget *grid = nullptr;
    SetCalcGridHooks({[](const CPR_FIELD *) { return grid; }, nullptr});
    CPR_WIN *record = CreateWindowRecord(script_object("wl_calc"));
    QWidget frame;
    QWidget view(&frame);
    CPR_FIELD calc{.window = record, .type = FIELD_CALC, .control = &frame};
    record->firstField = &calc;
    EXPECT_EQ(FindFieldByControl(&view), nullptr) << "no grid view yet";
    grid = &view;
    EXPECT_EQ(FindFieldByControl(&view), &calc);
    EXPECT_EQ(FindFieldByControl(&frame), nullptr);
    record->firstField = nullptr;
    // The hook is global and would otherwise outlive the test.
    SetCalcGridHooks({});
}

TEST(WindowRecord, DefaultsOfConstruction) {
    CPR_WIN record;
    // Values such as a zoom of 100 and a page width of -1 come from construction, so zero-filled
    // memory is no usable record.
    EXPECT_EQ(record.valid, 1);
    EXPECT_EQ(record.mode, MODE_INPUT);
    EXPECT_EQ(record.zoomX, 100);
    EXPECT_EQ(record.zoomY, 100);
    EXPECT_EQ(record.pageWidth, -1);
    EXPECT_EQ(record.pageUnitHeight, -1);
    EXPECT_EQ(record.portrait, 1);
    EXPECT_EQ(record.printScaleX, 1);
    EXPECT_EQ(record.canvasUnit, 1);
    EXPECT_EQ(record.timerHandle2, -1);
    EXPECT_EQ(record.toolTipsEnabled, 1);
    ASSERT_NE(record.layoutBox, nullptr);
    EXPECT_EQ(record.mouseBindings[2].owner, &record);
}

} // namespace
