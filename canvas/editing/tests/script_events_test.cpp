/*
 * Runs small script functions as a window's procedures and checks which events they receive and
 * how their answers steer the editor. The window holds a procedure by name; the script function
 * stores its arguments in global variables and answers yes or no, and the tests read those
 * variables back with text_of and int_of. Further tests cover the slots of script objects and the
 * double click.
 */
#include "app/tests/view/canvas_view_fixture.h"
#include "app/tests/windows/window_test_support.h"
#include "script_variables.h"

#include "app/windows/window_messages.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/script_events.h"
#include "canvas/editing/select_tool.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/window_events.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "testing/hook_swap.h"

namespace {

// Records the tool events and refuses moves.
const char *const tool_procedure_text =
    "function se_proc\nargument w, t, e, txt, area, x, y, mods, m9, m10\nbegin\n"
    "se_calls = se_calls + 1\nse_text = txt\nse_event = e\n"
    "if (txt eq \"move\") return no\nreturn yes\nend";
// The answer is read from a variable, so one test can get both yes and no from the same function.
const char *const paste_procedure_text =
    "function se_post\nargument w, e, a, b, m5, d, n, m8, m9, m10\nbegin\n"
    "se_post_event = e\nse_post_n = n\nse_post_a = a\nreturn se_post_answer\nend";

// Never looks at its argument, which matters because the crop test passes an object disguised as
// an image.
bool plain_bitmap(const CPV2_Image *) {
    return true;
}

class ScriptEvents : public CanvasViewTest {
protected:
    // The functions and their variables must exist before an event is sent. The variables are
    // global to the engine and are set anew, so that no test starts with the count or answer of an
    // earlier one.
    ScriptEvents() : saved_imaging(ImagingHooks()) {
        EXPECT_EQ(RunScriptText(tool_procedure_text, 0), 1);
        EXPECT_EQ(RunScriptText(paste_procedure_text, 0), 1);
        RunScriptText("se_calls = 0\nse_text = \"\"\nse_post_answer = yes", 0);
        window.scriptObject = script_object("se_window");
        fixed_page(400, 300);
        open(400, 300);
        ImagingHooks().isPlainBitmap = plain_bitmap;
        // The press the events take their point from; a first move makes the view the one
        // the pointer is over.
        SetMessageBeingHandled(WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
        int changed = 0;
        const EventPoint at{20, 20};
        DispatchWindowEvent(view.get(), &window, view.get(), WM_MOUSEMOVE, &at, nullptr, MUSYM,
                            &changed);
    }
    // The key state is shared beyond this window, so Ctrl is let go even if a test stopped
    // halfway. The procedure names are engine copies that belong to the test, so they are freed
    // here and the fields set to null.
    ~ScriptEvents() override {
        record_key(VK_CONTROL, false);
        engine_free(window.mouseProc);
        engine_free(window.postMessageProc);
        window.mouseProc = window.postMessageProc = nullptr;
        ReleaseEventArgs(&window);
    }
    void use_procedure() { window.mouseProc = engine_text_copy("se_proc"); }
    HookSwap<ObjectImagingHooks> saved_imaging;
};

TEST_F(ScriptEvents, WithoutAProcedureEveryStepGoesThrough) {
    window.tool = 31;
    EXPECT_EQ(SendToolEvent(&window, nullptr), 1);
    EXPECT_EQ(SendEditEvent(&window, "align left"), 1);
    EXPECT_EQ(int_of("se_calls"), 0);
    // A name without a function behind it counts as consent, just like no procedure at all.
    window.mouseProc = engine_text_copy("se_no_such_function");
    EXPECT_EQ(SendToolEvent(&window, nullptr), 1);
}

// The script refuses only the text "move", which tool 31 sends, so the same procedure lets tool 3
// go on. The event name "lbtnup" comes from the button message the fixture set as the one being
// handled.
TEST_F(ScriptEvents, ANoForMoveStopsItAndOtherToolsGoOn) {
    use_procedure();
    window.tool = 31;
    EXPECT_EQ(SendToolEvent(&window, nullptr), 0);
    EXPECT_EQ(text_of("se_text"), "move");
    EXPECT_EQ(text_of("se_event"), "lbtnup");
    window.tool = 3;
    EXPECT_EQ(SendToolEvent(&window, nullptr), 1);
    EXPECT_EQ(text_of("se_text"), "box fill");
}

// A resize with tool 33 becomes "crop" only if Ctrl is down, the plain image is the sole selected
// object and the last argument of ToolEventText is true. The steps take these away one at a time,
// and each gives "resize" again.
TEST_F(ScriptEvents, CtrlResizingTheOnlySelectedPlainImageIsACrop) {
    use_procedure();
    GpkObject *image = box(10, 10, 50, 50, 0);
    image->type = G_IMAGE;
    image->image = reinterpret_cast<CPV2_Image *>(image); // only compared with null here
    GpkObject *other = box(100, 10, 50, 50, 0);
    window.tool = 33;
    AddToSelection(&window, image, 0);
    record_key(VK_CONTROL, true);
    EXPECT_EQ(SendToolEvent(&window, image), 1);
    EXPECT_EQ(text_of("se_text"), "crop");
    EXPECT_STREQ(ToolEventText(&window, image, false), "resize");
    AddToSelection(&window, other, SELECT_EXTEND_SHIFT);
    EXPECT_STREQ(ToolEventText(&window, image, true), "resize");
    ClearSelection(&window);
    AddToSelection(&window, image, 0);
    record_key(VK_CONTROL, false);
    SendToolEvent(&window, image);
    EXPECT_EQ(text_of("se_text"), "resize");
    ClearSelection(&window);
    // The pointer leads back to the object itself, not to an image, so it is cleared before the
    // fixture takes the object down.
    image->image = nullptr;
}

TEST_F(ScriptEvents, APasteCopyIsToldWithItsNumberFromOne) {
    EXPECT_EQ(NotifyPasteChange(&window, nullptr, 5, 6, 0), 1); // no procedure
    window.postMessageProc = engine_text_copy("se_post");
    // The index counts from zero and the script sees it plus one: 2 arrives as 3.
    EXPECT_EQ(NotifyPasteChange(&window, nullptr, 5, 6, 2), 1);
    EXPECT_EQ(text_of("se_post_event"), "paste");
    EXPECT_EQ(int_of("se_post_n"), 3);
    EXPECT_EQ(int_of("se_post_a"), 5);
    RunScriptText("se_post_answer = no", 0);
    EXPECT_EQ(NotifyPasteChange(&window, nullptr, 5, 6, 0), 0);
    engine_free(window.postMessageProc);
    // Here a name without a function gives 0, unlike the tool events, where it lets the step
    // through.
    window.postMessageProc = engine_text_copy("se_not_a_function");
    EXPECT_EQ(NotifyPasteChange(&window, nullptr, 5, 6, 0), 0);
}

// ReplaceSlot keeps a single slot of a name, adding it when it is missing, while AddSlot does not
// look for an existing one and leaves two. DeleteSlot takes one slot per call, so the two need two
// calls and the third returns 0.
TEST_F(ScriptEvents, SlotsAreDeletedOnlyWhenPresentAndReplacedByAddingWhenMissing) {
    Symbol *object = script_object("se_slots");
    EXPECT_EQ(DeleteSlot(object, "se_missing"), 0);
    ReplaceSlot(object, "se_width", make_constant(TYPE_INT, 4, 0, nullptr), YESSYM, MUSYM);
    EXPECT_EQ(count_slots(object, "se_width"), 1);
    ReplaceSlot(object, "se_width", make_constant(TYPE_INT, 9, 0, nullptr), YESSYM, MUSYM);
    EXPECT_EQ(count_slots(object, "se_width"), 1);
    EXPECT_EQ(value_int(slot_value(object, "se_width")), 9);
    EXPECT_EQ(AddSlot(object, "se_width", make_constant(TYPE_INT, 1, 0, nullptr), nil_symbol(),
                      nil_symbol()),
              1);
    EXPECT_EQ(count_slots(object, "se_width"), 2);
    EXPECT_EQ(DeleteSlot(object, "se_width"), 1);
    EXPECT_EQ(DeleteSlot(object, "se_width"), 1);
    EXPECT_EQ(DeleteSlot(object, "se_width"), 0);
}

TEST_F(ScriptEvents, ADoubleClickOffATextIsTheFunctionEventAndTheToolComesBack) {
    use_procedure();
    GpkObject *shape = box(100, 100, 60, 40, 0x808080);
    window.tool = CANVAS_TOOL_SELECT;
    window.editState[EDIT_TRACKING] = TRACKING_IDLE;
    // The first point lies on the shape, which covers (100, 100) to (160, 140), and the second on
    // empty canvas; both send "function". The text is emptied on each pass so that the second
    // cannot pass on the first one's result.
    for (QPoint at : {QPoint(120, 120), QPoint(300, 250)}) {
        RunScriptText("se_text = \"\"", 0);
        DoubleClickObject(&window, at, 0);
        EXPECT_EQ(text_of("se_text"), "function") << at.x();
        // Sending the event must leave no trace in the editor: tool and tracking are as before,
        // and no text edit has been opened.
        EXPECT_EQ(window.tool, CANVAS_TOOL_SELECT);
        EXPECT_EQ(window.editState[EDIT_TRACKING], TRACKING_IDLE);
        EXPECT_EQ(window.gpkList->edit_control, nullptr);
    }
    EXPECT_EQ(shape->state, OBJECT_LIVE);
}

} // namespace
