// Right presses: on the canvas view they go to the window's mouse procedure; on a field
// control the field's "mouse3" procedure runs and the control's own menu still follows; a
// "mouse3" naming no procedure is a window command for windows only.
#include "app/tests/view/canvas_view_fixture.h"
#include "app/tests/windows/window_test_support.h"
#include "script_variables.h"

#include "canvas/canvas_field_seam.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing_seams.h"
#include "canvas/object_commands.h"
#include "records/cpr_field.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"

#include <QMouseEvent>

namespace {

// The third of the ten arguments is the event name. It is kept in a script variable so that the
// test can read which event arrived.
const char *const mouse_procedure_text =
    "function ce_mouse\nargument w, t, e, txt, area, x, y, mods, m9, m10\nbegin\n"
    "ce_event = e\nreturn yes\nend";
// Counts its calls and copies the window, value, point and object it was given into script
// variables; the fifth argument is not kept.
const char *const menu_procedure_text = "function ce_menu\nargument w, v, x, y, m, o\nbegin\n"
                                        "ce_menu_calls = ce_menu_calls + 1\nce_value = v\n"
                                        "ce_x = x\nce_y = y\nce_object = o\nce_window = w\nend";

// Gives the tests an open, shown canvas window with both script procedures defined and an empty
// script object for the window. A test then decides by the slots it fills whether the press should
// reach a procedure, a command or nothing.
class ContextEvents : public CanvasViewTest {
protected:
    // The field hooks are copied in the initializer list, before the installers in the body run,
    // so the destructor can put back what was there.
    ContextEvents() : saved_fields(CanvasFields()) {
        InstallCanvasEditing();
        InstallCanvasCommands();
        EXPECT_EQ(RunScriptText(mouse_procedure_text, 0), 1);
        EXPECT_EQ(RunScriptText(menu_procedure_text, 0), 1);
        // The menu procedure adds to its counter, so it has to start at 0 for the call counts to
        // hold. The event is emptied so that an earlier name cannot pass for a new one.
        RunScriptText("ce_menu_calls = 0\nce_event = \"\"", 0);
        window.scriptObject = fresh_object("ce_window");
        fixed_page(300, 200);
        open(300, 200);
        show();
    }
    // The procedure name comes from engine_text_copy and so goes back through engine_free. The
    // pointer is cleared at once, so the base class does not meet freed text when it takes the
    // window down.
    ~ContextEvents() override {
        engine_free(window.mouseProc);
        window.mouseProc = nullptr;
        SetCanvasFieldHooks(saved_fields);
    }
    // After a move over the view, which makes it the window the pointer is in.
    void right_press(QPoint page) {
        // Page points become view points by adding the page origin, wherever the view has placed
        // the page.
        const QPoint at(window.pageOriginX + page.x(), window.pageOriginY + page.y());
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
        QMouseEvent event(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        // sendEvent delivers at once, so the script variables can be read as soon as this returns
        // and the event may live on the stack.
        QApplication::sendEvent(view.get(), &event);
    }
    CanvasFieldHooks saved_fields;
};

TEST_F(ContextEvents, TheCanvasViewGivesTheRightPressToTheMouseProcedure) {
    window.mouseProc = engine_text_copy("ce_mouse");
    // The slot names a procedure that would raise the counter if it ran, which is how the test
    // sees that the view's press went elsewhere.
    put_slot(window.scriptObject, "mouse3", make_char("ce_menu"));
    right_press(QPoint(30, 40));
    EXPECT_EQ(text_of("ce_event"), "rbtndown");
    EXPECT_EQ(int_of("ce_menu_calls"), 0) << "the view never reads \"mouse3\"";
}

TEST_F(ContextEvents, AFieldsProcedureGetsItsWindowValueAndPointAndTheMenuFollows) {
    Symbol *field_object = fresh_object("ce_field");
    put_slot(field_object, "mouse3", make_char("ce_menu"));
    // The field record is filled by hand: it reaches its window by pointer and its script object
    // by number.
    CPR_FIELD field;
    field.window = &window;
    field.objectNumber = field_object->number;
    // Replaces the third hook, which supplies the value, with fixed text and passes the other two
    // on unchanged. The fixture's destructor restores all three.
    SetCanvasFieldHooks({saved_fields.createField, saved_fields.fieldTypeOf,
                         [](CPR_FIELD *) { return make_constant(TYPE_CHAR, 0, 0, "shown text"); }});
    QWidget control;
    // The answer is 0 even though the procedure runs; this is what lets the control's own menu
    // follow. The point reaches the script as given, 7 and 9.
    EXPECT_EQ(SendContextEvent(&control, &window, &field, 0, QPoint(7, 9)), 0);
    EXPECT_EQ(int_of("ce_menu_calls"), 1);
    EXPECT_EQ(text_of("ce_value"), "shown text");
    EXPECT_EQ(int_of("ce_x"), 7);
    EXPECT_EQ(int_of("ce_y"), 9);
    // The procedure receives the object and the window by the names of their script objects.
    EXPECT_EQ(text_of("ce_object"), get_symbol_name(field_object));
    EXPECT_EQ(text_of("ce_window"), get_symbol_name(window.scriptObject));
}

TEST_F(ContextEvents, AMouse3CommandRunsForWindowsButNotForFieldControls) {
    const ColorRef before = window.layoutBox->background;
    Symbol *field_object = fresh_object("ce_field_command");
    // The slot text names no procedure, so it could act only as a command. For a field the page
    // colour must stay as it was.
    put_slot(field_object, "mouse3", make_char("page bgc #102030"));
    CPR_FIELD field;
    field.window = &window;
    field.objectNumber = field_object->number;
    QWidget control;
    EXPECT_EQ(SendContextEvent(&control, &window, &field, 0, QPoint(1, 1)), 0);
    EXPECT_EQ(window.layoutBox->background, before);

    put_slot(window.scriptObject, "mouse3", make_char("page bgc #102030"));
    // The same command on the window's own object, with no field given, is carried out and answers
    // 1.
    EXPECT_EQ(SendContextEvent(nullptr, &window, nullptr, 0, QPoint(1, 1)), 1);
    // A ColorRef keeps red in its lowest byte, so red 10, green 20 and blue 30 read backwards as
    // 0x302010.
    EXPECT_EQ(window.layoutBox->background, ColorRef(0x302010));
    // With no window there is nothing to run the press on, and the answer is 0.
    EXPECT_EQ(SendContextEvent(nullptr, nullptr, nullptr, 0, QPoint(1, 1)), 0);
}

} // namespace
