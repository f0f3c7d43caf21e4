// A canvas whose field objects are live controls switches to design editing, where they are
// drawn and edited as objects, and back, where they have their controls again.
#include "app/tests/view/canvas_view_fixture.h"
#include "app/tests/windows/window_test_support.h"
#include "canvas_fixture.h"

#include "canvas/canvas_field_seam.h"
#include "canvas/editing/field_design_editing.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_edits.h"
#include "canvas/object_creators.h"
#include "canvas/set_commands.h"
#include "fields/canvas_fields.h"
#include "fields/field_controls_setup.h"
#include "fields/field_object_attributes.h"
#include "fields/field_type_painters.h"
#include "fields/field_types.h"
#include "fields/window_fields.h"
#include "records/cpr_field.h"

#include <QAbstractButton>

#include <cstddef>
#include <vector>

namespace {

// Starts in input mode with real controls for its fields and counts both the field records and the
// visible buttons, so a test can tell an object that is only drawn from one that is live.
class FieldDesignEditing : public CanvasViewTest {
protected:
    // The current hooks are saved in the initialiser, before the body replaces them, and the
    // destructor puts them back for other tests.
    FieldDesignEditing() : saved_fields(CanvasFields()) {
        InstallCanvasEditing();
        InstallFieldControls();
        InstallFieldTypePainters();
        SetCanvasFieldHooks({CreateFieldForCanvasObject, FieldTypeFromSlots,
                             [](CPR_FIELD *field) { return field->GetValue(); }, UnlinkField,
                             ReadFieldObjectAttributes, LoadListLinks});
        window.layoutBox->background = 0xFFFFFF;
        fixed_page(300, 200);
        open(300, 200); // the design view, which input mode shows as well here
        // Set after the view was opened in design mode; opening it later would give another kind
        // of view.
        window.mode = MODE_INPUT;
        show();
    }
    ~FieldDesignEditing() override {
        // Deleting a record takes it out of the window's list, so the next round finds a new first
        // record. This happens while the field hooks of this fixture are still in place.
        while (window.firstField)
            DeleteFieldRecord(window.firstField);
        SetFieldControlCreator(nullptr);
        SetCanvasFieldHooks(saved_fields);
    }
    // A button field object between the two corners, with its control when the canvas is not
    // in design editing.
    GpkObject *button(int x1, int y1, int x2, int y2) {
        Symbol *d = fresh_object("fde_button");
        put_slot(d, "type", make_char("button"));
        put_slot(d, "name", make_char("Go"));
        put_slot(d, "scale", make_char("pixel"));
        // Each corner slot takes x as its value and y as its certification, the same numbers that
        // are passed to NewFieldObject below.
        put_slot(d, "POINT00001", int_constant(x1), int_constant(y1));
        put_slot(d, "POINT00002", int_constant(x2), int_constant(y2));
        NewFieldObject(&window, d, x1, y1, x2, y2, nullptr, 0);
        // The new object is added on top, so it is the last in the list.
        GpkObject *o = window.gpkList->last;
        o->side = SIDE_MAIN; // the window's one view shows the page in both modes
        return o;
    }
    // The buttons shown on the view.
    int shown_controls() const {
        int n = 0;
        // The search covers nested children as well. A button counts as visible only when its
        // parents are shown too, which is why the constructor calls show().
        for (QAbstractButton *b : view->findChildren<QAbstractButton *>())
            n += b->isVisible() ? 1 : 0;
        return n;
    }
    // The state is one bit among others in field_tool, so it is masked out instead of comparing
    // the whole value.
    bool design_editing() const { return window.gpkList->field_tool & FIELD_DESIGN_STATE; }
    int field_count() const {
        int n = 0;
        for (CPR_FIELD *f = window.firstField; f; f = f->next)
            ++n;
        return n;
    }
    CanvasFieldHooks saved_fields;
};

// Goes in and out of design editing with one field. The object itself survives both switches; only
// its control and its field record are removed and made again.
TEST_F(FieldDesignEditing, FieldsLoseTheirControlsInDesignEditingAndGetThemBack) {
    GpkObject *field = button(40, 30, 140, 60);
    ASSERT_NE(field->control, nullptr);
    ASSERT_EQ(shown_controls(), 1);
    const QImage live = grabbed();
    save(live, "field_design_input");

    EXPECT_EQ(EnterFieldDesignEditing(&window), 1);
    // Lets pending events finish, so that the buttons are counted and the picture grabbed in the
    // settled state.
    QApplication::processEvents();
    EXPECT_TRUE(design_editing());
    EXPECT_EQ(window.mode, MODE_DESIGN);
    EXPECT_EQ(field->control, nullptr);
    EXPECT_EQ(field_count(), 0);
    EXPECT_EQ(shown_controls(), 0);
    EXPECT_EQ(window.gpkList->first, field) << "the list is back";
    const QImage design = grabbed();
    save(design, "field_design_editing");
    // Counts the pixels in the field's rectangle that differ from the one at (20, 20), which lies
    // outside the field and shows the plain background.
    int drawn = 0;
    for (int y = 30; y <= 60; ++y)
        for (int x = 40; x <= 140; ++x)
            drawn += page_pixel(design, x, y) != page_pixel(design, 20, 20) ? 1 : 0;
    EXPECT_GT(drawn, 100) << "the field is drawn as an object";

    // A second call returns 0 and leaves the mode and the records as they are, so callers can tell
    // a switch from a call that did nothing.
    EXPECT_EQ(EnterFieldDesignEditing(&window), 0) << "design editing is on already";
    EXPECT_TRUE(design_editing());
    EXPECT_EQ(window.mode, MODE_DESIGN);
    EXPECT_EQ(field_count(), 0);

    EXPECT_EQ(LeaveFieldDesignEditing(&window), 1);
    QApplication::processEvents();
    EXPECT_FALSE(design_editing());
    EXPECT_EQ(window.mode, MODE_INPUT);
    ASSERT_NE(field->control, nullptr);
    // The new control must point back to the same object, not only exist.
    EXPECT_EQ(field->control->canvasObject, field);
    EXPECT_EQ(field_count(), 1);
    EXPECT_EQ(shown_controls(), 1);
    save(grabbed(), "field_design_input_again");
    EXPECT_EQ(LeaveFieldDesignEditing(&window), 0) << "design editing is off already";
    EXPECT_EQ(field_count(), 1);
}

TEST_F(FieldDesignEditing, RefusedWhileUndoReplaysOrWithoutAnObjectList) {
    button(10, 10, 90, 40);
    // While undo is replaying, the switch is refused before anything is changed: the field record
    // and input mode are still there.
    window.undoReplaying = 1;
    EXPECT_EQ(EnterFieldDesignEditing(&window), 0);
    EXPECT_FALSE(design_editing());
    EXPECT_EQ(field_count(), 1);
    EXPECT_EQ(window.mode, MODE_INPUT);

    // A window that was given no object list; both functions return 0 for it.
    CPR_WIN bare;
    EXPECT_EQ(EnterFieldDesignEditing(&bare), 0);
    EXPECT_EQ(LeaveFieldDesignEditing(&bare), 0);
}

TEST_F(FieldDesignEditing, LeavingRemovesTheObjectsOutsideThePage) {
    ASSERT_EQ(EnterFieldDesignEditing(&window), 1);
    struct Case {
        int x, y;
        std::int32_t state;
    };
    // The page is 300 by 200 and the boxes are 20 wide and high. The one at (290, 190) reaches
    // over the edge but still overlaps the page, so it stays. The one at -50 ends at -30, fully
    // outside.
    const Case cases[] = {{20, 20, OBJECT_LIVE},
                          {290, 190, OBJECT_LIVE},
                          {400, 20, OBJECT_REMOVED},
                          {20, 260, OBJECT_REMOVED},
                          {-50, 20, OBJECT_REMOVED}};
    std::vector<GpkObject *> boxes;
    for (const Case &c : cases)
        boxes.push_back(box(c.x, c.y, 20, 20, RED));
    // Farther out than the others in both directions, so only its side can save it from removal.
    GpkObject *panel_box = box(400, 400, 20, 20, BLUE);
    panel_box->side = SIDE_PANEL;
    ASSERT_EQ(LeaveFieldDesignEditing(&window), 1);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i]->state, cases[i].state) << "box at " << cases[i].x << ", " << cases[i].y;
    EXPECT_EQ(panel_box->state, OBJECT_LIVE) << "a window without a panel keeps its objects";
}

TEST_F(FieldDesignEditing, TheFieldToolsOffAndOnSwitchDesignEditing) {
    GpkObject *field = button(40, 30, 140, 60);
    EXPECT_EQ(ApplySetCommands(&window, "set field off"), 1);
    EXPECT_TRUE(design_editing());
    EXPECT_EQ(field->control, nullptr);
    // Switching off twice returns 0 the second time, as a direct call of EnterFieldDesignEditing
    // would.
    EXPECT_EQ(ApplySetCommands(&window, "set field off"), 0);
    EXPECT_EQ(ApplySetCommands(&window, "set field on"), 1);
    EXPECT_FALSE(design_editing());
    EXPECT_NE(field->control, nullptr);
}

TEST_F(FieldDesignEditing, ACopiedFieldIsLiveInInputModeAndDrawnInDesignEditing) {
    GpkObject *field = button(40, 30, 140, 60);
    // Moved down by 50, the copy at y = 80 lies clear of the source, which ends at 60, so both
    // buttons can be seen and counted.
    GpkObject *live = DuplicateObject(&window, field, 0, 50, 0);
    ASSERT_NE(live, nullptr);
    ASSERT_NE(live->control, nullptr) << "the copy has a control of its own";
    EXPECT_NE(live->control, field->control);
    EXPECT_EQ(live->control->canvasObject, live);
    EXPECT_EQ(field_count(), 2);
    QApplication::processEvents();
    EXPECT_EQ(shown_controls(), 2);

    ASSERT_EQ(EnterFieldDesignEditing(&window), 1);
    // Moved down by 100, this copy is at y = 130 and still on the page, so leaving design editing
    // won't remove it.
    GpkObject *drawn = DuplicateObject(&window, field, 0, 100, 0);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->control, nullptr) << "design editing draws its fields";
    EXPECT_EQ(field_count(), 0);
    ASSERT_EQ(LeaveFieldDesignEditing(&window), 1);
    EXPECT_NE(drawn->control, nullptr);
    // Leaving gives controls to the fields that had lost theirs and also to the one copied
    // meanwhile, which never had one: three records in all.
    EXPECT_EQ(field_count(), 3);
}

} // namespace
