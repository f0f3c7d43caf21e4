// Canvas windows made by window creation get their object list, drawing style and page
// attributes through the canvas layer.
#include "canvas/window_canvas_setup.h"

#include "app/windows/window_create.h"
#include "app/windows/window_list.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/tests/canvas_fixture.h"

namespace {

// Registered as the contents teardown, it frees the object list and the style that the canvas
// layer gave a window.
void free_canvas_contents(CPR_WIN *window) {
    FreeGpkList(window);
    FreeCurrentStyle(window);
}

// Makes a script variable whose text value is its own name.
Symbol *named_object(const char *name) {
    return set_variable(name, TYPE_CHAR, 0, 0, name);
}

class WindowCanvasSetUp : public ::testing::Test {
protected:
    void SetUp() override {
        InstallWindowCanvasSetUp();
        SetWindowContentsTeardown(free_canvas_contents);
    }
    void TearDown() override {
        SetApplicationMainWindow(nullptr);
        // Marking comes first, since CloseMarkedWindows works from the closed flag. The hooks are
        // cleared after it, so that free_canvas_contents is still registered while the windows are
        // being closed.
        for (WindowListNode *node = WindowListHead; node; node = node->next)
            node->record->closed = 1;
        CloseMarkedWindows();
        SetWindowCanvasHooks({});
        SetWindowContentsTeardown(nullptr);
    }
    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value; the
    // record therefore comes back even when Create failed, and callers check what they go on to
    // use.
    static CPR_WIN *open(Symbol *definition) {
        CPR_WIN *record = CreateWindowRecord(definition);
        EXPECT_EQ(record->Create(definition), 1);
        return record;
    }
};

TEST_F(WindowCanvasSetUp, ACanvasFrameGetsItsObjectListStyleAndPageAttributes) {
    Symbol *style_class = named_object("cs_style");
    Symbol *canvas = named_object("cs_canvas");
    def_slot(canvas, "type", char_constant("canvas"), YESSYM, MUSYM);
    def_slot(canvas, "line width", int_constant(3), YESSYM, MUSYM);
    def_slot(canvas, "styleclass", style_class, YESSYM, MUSYM);
    CPR_WIN *record = open(canvas);
    ASSERT_NE(record->frame, nullptr);
    EXPECT_NE(record->gpkList, nullptr);
    // The style must exist before its line width can be read.
    ASSERT_NE(record->currentStyle, nullptr);
    EXPECT_EQ(record->currentStyle->line_width, 3);
    EXPECT_EQ(record->pageStyleClass, style_class);

    // A text window has no objects, but its page takes the attributes too.
    Symbol *text = named_object("cs_text");
    // This definition has no "type" slot, which gives a text window. Its width differs from the
    // canvas's 3, so a style shared between the two windows would show up.
    def_slot(text, "line width", int_constant(5), YESSYM, MUSYM);
    CPR_WIN *text_record = open(text);
    EXPECT_EQ(text_record->gpkList, nullptr);
    ASSERT_NE(text_record->currentStyle, nullptr);
    EXPECT_EQ(text_record->currentStyle->line_width, 5);
}

} // namespace
