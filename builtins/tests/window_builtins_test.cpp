#include "builtins_test_support.h"

#include "builtins/window_builtins.h"
#include "fields/attach_table.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include "engine/builtin_table.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "engine/runscript.h"
#include "engine/script_values.h"
#include "platform/gui/control_bars.h"
#include "platform/gui/system_tables.h"
#include "records/layout_box.h"

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>

#include <algorithm>
#include <memory>
#include <string>

namespace {

class WindowBuiltins : public BuiltinsTest {
protected:
    // A definition object of the type, in pixels, and its name for script text.
    Symbol *definition(const char *type, int width = 300, int depth = 200) {
        Symbol *object = fresh_object("wb");
        put_slot(object, "type", make_char(type));
        put_slot(object, "scale", make_char("pixel"));
        put_slot(object, "width", make_int(width));
        put_slot(object, "depth", make_int(depth));
        return object;
    }
    static std::string name(Symbol *object) { return get_symbol_name(object); }
    // Runs the statements, one a line, which must all run: an engine error that stops a run
    // leaves the count short.
    void script(const std::string &text) {
        BuiltinsTestConsole().clear();
        int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
        EXPECT_EQ(run(text), lines) << text << "\n" << console();
    }
};

// A menu whose name is no text stops the script; the window it was making does not stay
// listed half made, where the next open would answer yes without a window.
TEST_F(WindowBuiltins, ARefusedDefinitionLeavesNoOpenWindow) {
    Symbol *menu = fresh_object("wbmenu");
    put_slot(menu, "name", make_int(5));
    put_slot(menu, "item", make_char("x"));
    Symbol *canvas = definition("canvas");
    put_slot(canvas, "menubar", menu);
    std::string n = name(canvas);
    EXPECT_EQ(run("first = w_open " + n), 0) << "the engine refuses the menu";
    EXPECT_EQ(FindWindowRecord(canvas), nullptr);
    script("again = w_active " + n);
    EXPECT_EQ(text_of("again"), "no");
}

TEST_F(WindowBuiltins, OpeningTwiceAnswersYesBothTimesWithOneRecord) {
    Symbol *canvas = definition("canvas");
    std::string n = name(canvas);
    script("first = w_open " + n + "\nsecond = w_open " + n + "\nseen = w_visible " + n);
    EXPECT_EQ(text_of("first"), "yes");
    EXPECT_EQ(text_of("second"), "yes");
    EXPECT_EQ(list_length(), 1);
    EXPECT_EQ(text_of("seen"), "no") << "w_open does not show the window";
    CPR_WIN *w = FindWindowRecord(canvas);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind, WINDOW_CANVAS);
    ASSERT_NE(w->frame, nullptr);

    // "open" of an open window neither shows it nor makes another record.
    script("again = open " + n + "\nseen = w_visible " + n + "\nthere = w_visible2 " + n);
    EXPECT_EQ(text_of("again"), "yes");
    EXPECT_EQ(text_of("seen"), "no");
    EXPECT_EQ(text_of("there"), "yes");
    EXPECT_EQ(list_length(), 1);
}

TEST_F(WindowBuiltins, OpenShowsAndCloseEndsTheWindow) {
    Symbol *text = definition("text");
    std::string n = name(text);
    script("opened = open " + n + "\nseen = w_visible " + n);
    EXPECT_EQ(text_of("opened"), "yes");
    EXPECT_EQ(text_of("seen"), "yes");
    CPR_WIN *w = FindWindowRecord(text);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->frame->isVisible());

    script("hidden = w_hide " + n + "\nseen = w_visible " + n + "\nshown = w_show " + n +
           "\nerased = w_erase " + n);
    EXPECT_EQ(text_of("hidden"), "yes");
    EXPECT_EQ(text_of("seen"), "no");
    EXPECT_EQ(text_of("shown"), "yes");
    EXPECT_EQ(text_of("erased"), "yes");

    script("closed = close " + n + "\nactive = w_active " + n + "\nagain = w_close " + n +
           "\nshown = w_show " + n + "\nthere = w_visible2 " + n);
    EXPECT_EQ(text_of("closed"), "yes");
    EXPECT_EQ(text_of("active"), "no");
    EXPECT_EQ(text_of("again"), "unknown");
    EXPECT_EQ(text_of("shown"), "unknown");
    EXPECT_EQ(text_of("there"), "no");
}

// A long run of opens and closes leaves no pile of closed records for the idle clean-up; a
// run inside a callback keeps them, since its caller may hold one.
TEST_F(WindowBuiltins, ClosedRecordsGoAtTheNextOpenUnlessACallbackRuns) {
    Symbol *canvas = definition("canvas");
    const std::string n = name(canvas);
    const std::string loop = "wb_i = 0\nwhile (wb_i lt 40) begin\n  wb_o = w_open " + n +
                             "\n  wb_c = w_close " + n + "\n  wb_i = wb_i + 1\nend";
    EXPECT_EQ(run(loop), 2) << console();
    EXPECT_EQ(text_of("wb_o"), "yes");
    EXPECT_EQ(text_of("wb_c"), "yes");
    EXPECT_EQ(list_length(), 1) << "only the record closed last waits";

    script("wb_j = 0");
    define_procedure("wb_reopen", "begin\nwhile (wb_j lt 5) begin\n  wb_o = w_open " + n +
                                      "\n  wb_c = w_close " + n +
                                      "\n  wb_j = wb_j + 1\nend\nreturn yes\nend");
    const int before = list_length();
    CallScriptProcedure(0, find_variable("wb_reopen"));
    EXPECT_EQ(text_of("wb_c"), "yes");
    EXPECT_EQ(list_length(), before + 5);
    CloseMarkedWindows();
    EXPECT_EQ(list_length(), 0);
}

TEST_F(WindowBuiltins, ACloseProcedureMayVeto) {
    Symbol *text = definition("text");
    define_procedure("wb_keep_open", "return no");
    put_slot(text, "func_close", make_char("wb_keep_open"));
    std::string n = name(text);
    script("opened = open " + n + "\nclosed = close " + n + "\nactive = w_active " + n);
    EXPECT_EQ(text_of("closed"), "no");
    EXPECT_EQ(text_of("active"), "yes");
}

TEST_F(WindowBuiltins, AFailedCreationAnswersNoAndLeavesNoOpenWindow) {
    // A temporary value cannot define a window: it is gone once the call returns.
    script("opened = open upper_case \"wb_temporary\"\nactive = w_active upper_case "
           "\"wb_temporary\"");
    EXPECT_EQ(text_of("opened"), "no");
    EXPECT_EQ(text_of("active"), "no");
    EXPECT_EQ(list_length(), 0);
}

// A definition no window can be made for: a canvas that asks to be both a child of its
// frame and the application's main window, and a docked panel whose parent has no frame to
// dock in. Opening answers no and leaves no open window behind.
TEST_F(WindowBuiltins, ADefinitionNoWindowCanBeMadeForAnswersNo) {
    Symbol *host = definition("frame", 400, 300);
    Symbol *dialog_host = definition("dialog", 200, 100);
    Symbol *child_and_main = definition("canvas");
    put_slot(child_and_main, "parent", host);
    put_slot(child_and_main, "main_window_app", YESSYM);
    Symbol *docked_in_dialog = definition("dialog", 120, 100);
    put_slot(docked_in_dialog, "subtype", make_char("dock"));
    put_slot(docked_in_dialog, "parent", dialog_host);
    script("host = w_open " + name(host) + "\ndhost = w_open " + name(dialog_host));
    ASSERT_EQ(text_of("host"), "yes");
    ASSERT_EQ(text_of("dhost"), "yes");
    for (Symbol *object : {child_and_main, docked_in_dialog}) {
        script("opened = w_open " + name(object) + "\nactive = w_active " + name(object));
        EXPECT_EQ(text_of("opened"), "no") << name(object);
        EXPECT_EQ(text_of("active"), "no") << name(object);
        CPR_WIN *record = FindWindowRecord(object);
        EXPECT_TRUE(!record || record->closed) << name(object);
    }
}

int object_count(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    int count = 0;
    for (const GpkObject *o = w && w->gpkList ? w->gpkList->first : nullptr; o; o = o->z_next)
        ++count;
    return count;
}

// Drawing into a window is also drawn into its redirect chain, each window once: a window that
// redirects to itself or back into the chain ends it, and a target closed and destroyed at
// idle time is forgotten by the window that named it.
TEST_F(WindowBuiltins, RedirectChainsAreFollowedOnceAndForgetClosedTargets) {
    Symbol *a = definition("canvas"), *b = definition("canvas"), *c = definition("canvas");
    put_slot(c, "action_redirect", c);
    put_slot(b, "action_redirect", c);
    put_slot(a, "action_redirect", b);
    Symbol *shapes = fresh_object("wb_shapes");
    std::string s = name(shapes);
    script("opened = open " + name(c) + "\nopened = open " + name(b) + "\nopened = open " +
           name(a) + "\nremember " + s + ", \"10000\", \"G_COLOR\", \"#ff0000\"\nremember " + s +
           ", \"10001\", \"G_MOVE\", 5, 5\nremember " + s + ", \"10002\", \"G_BOXFILL\", 40, 30");
    script("drawn = w_to " + name(a) + ", " + s);
    const int n = object_count(a);
    ASSERT_GT(n, 0);
    EXPECT_EQ(object_count(b), n);
    EXPECT_EQ(object_count(c), n);

    // a to b and back to a: each of the two gets one more drawing, c none.
    FindWindowRecord(b)->redirectWindow = FindWindowRecord(a);
    script("drawn = w_to " + name(a) + ", " + s);
    EXPECT_EQ(object_count(a), 2 * n);
    EXPECT_EQ(object_count(b), 2 * n);
    EXPECT_EQ(object_count(c), n);

    script("closed = close " + name(b));
    CloseMarkedWindows();
    CPR_WIN *first = FindWindowRecord(a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->redirectWindow, nullptr);
    script("drawn = w_to " + name(a) + ", " + s);
    EXPECT_EQ(object_count(a), 3 * n);
}

TEST_F(WindowBuiltins, MoveTakesItsArgumentsInScriptOrder) {
    Symbol *canvas = definition("canvas");
    std::string n = name(canvas);
    script("opened = open " + n + "\nmoved = w_move " + n + ", 10, 20");
    EXPECT_EQ(text_of("moved"), "yes");
    CPR_WIN *w = FindWindowRecord(canvas);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->frame->frameGeometry().topLeft(), QPoint(10, 20));

    script("px = 0\npy = 0\nplaced = w_pos " + n + ", px, py");
    EXPECT_EQ(text_of("placed"), "yes");
    EXPECT_EQ(int_of("px"), 10);
    EXPECT_EQ(int_of("py"), 20);

    // A float is no int; a result variable must already hold an int and be a variable.
    script("moved = w_move " + n + ", 10.5, 20\nunset = \"x\"\npy = 7\nplaced = w_pos " + n +
           ", unset, py\nfixed = w_pos " + n + ", 1, 2");
    EXPECT_EQ(text_of("moved"), "unknown");
    EXPECT_EQ(w->frame->frameGeometry().topLeft(), QPoint(10, 20));
    EXPECT_EQ(text_of("placed"), "unknown");
    EXPECT_EQ(text_of("unset"), "x");
    EXPECT_EQ(int_of("py"), 7);
    EXPECT_EQ(text_of("fixed"), "unknown");

    // A procedure's local variables take the numbers as well.
    ASSERT_EQ(run("function wb_local_pos\nargument w\nlocal lx, ly\nbegin\nlx = 0\nly = 0\n"
                  "w_pos w, lx, ly\nreturn lx * 1000 + ly\nend"),
              1);
    script("both = wb_local_pos " + n);
    EXPECT_EQ(int_of("both"), 10 * 1000 + 20);
}

TEST_F(WindowBuiltins, SizesOfAFrameAndItsDrawingArea) {
    Symbol *canvas = definition("canvas", 320, 240);
    std::string n = name(canvas);
    script("opened = open " + n + "\nresized = w_resize " + n + ", 400, 250");
    EXPECT_EQ(text_of("resized"), "yes");
    QApplication::processEvents();
    CPR_WIN *w = FindWindowRecord(canvas);
    ASSERT_NE(w, nullptr);
    std::int32_t outer[4] = {0, 0, 400, 250};
    w->CalcFrameSize(outer, 1);
    EXPECT_EQ(w->frame->size(), QSize(outer[2], outer[3]));

    script("cx = 0\ncy = 0\nwx = 0\nwy = 0\npx = 0\npy = 0\nsized = w_size " + n +
           ", cx, cy\nouter = w_winsize " + n + ", wx, wy\ndrawing = w_pagesize " + n + ", px, py");
    EXPECT_EQ(text_of("sized"), "yes");
    EXPECT_EQ(text_of("outer"), "yes");
    EXPECT_EQ(text_of("drawing"), "yes");
    EXPECT_EQ(std::pair(int_of("cx"), int_of("cy")), std::pair(400, 250));
    EXPECT_EQ(std::pair(int_of("wx"), int_of("wy")), std::pair(outer[2], outer[3]));
    EXPECT_EQ(std::pair(int_of("px"), int_of("py")),
              std::pair(w->frame->width(), w->frame->height()));

    // Without its frame the window has nothing to measure.
    QWidget *frame = w->frame;
    w->frame = nullptr;
    script("sized = w_size " + n + ", cx, cy\nouter = w_winsize " + n + ", wx, wy");
    w->frame = frame;
    EXPECT_EQ(text_of("sized"), "no");
    EXPECT_EQ(text_of("outer"), "no");
}

TEST_F(WindowBuiltins, DockPositionWords) {
    EXPECT_EQ(DockPositionText(true, CBRS_ALIGN_LEFT), "floating");
    EXPECT_EQ(DockPositionText(false, CBRS_ALIGN_LEFT), "left");
    EXPECT_EQ(DockPositionText(false, CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP), "left top");
    EXPECT_EQ(DockPositionText(false, CBRS_ALIGN_ANY), "left right top bottom");
    EXPECT_EQ(DockPositionText(false, 0), "");
}

TEST_F(WindowBuiltins, DockedPanelsTellWhereTheySit) {
    Symbol *host = definition("frame", 480, 300);
    Symbol *docked = definition("dialog", 120, 200);
    put_slot(docked, "subtype", make_char("dock"));
    put_slot(docked, "parent", host);
    put_slot(docked, "auto_dock", make_char("left"));
    Symbol *loose = definition("dialog", 120, 100);
    put_slot(loose, "subtype", make_char("dock"));
    put_slot(loose, "parent", host);
    put_slot(loose, "dock_location", make_char("none"));
    script("a = open " + name(host) + "\nb = open " + name(docked) + "\nc = open " + name(loose) +
           "\nat = w_dock_pos " + name(docked) + "\nfloats = w_dock_pos " + name(loose) +
           "\nframe = w_dock_pos " + name(host));
    EXPECT_EQ(text_of("at"), "left");
    EXPECT_EQ(text_of("floats"), "floating");
    EXPECT_EQ(text_of("frame"), "unknown");

    CPR_WIN *panel = FindWindowRecord(loose);
    ASSERT_NE(panel, nullptr);
    auto *bar = qobject_cast<QDockWidget *>(panel->dialog);
    ASSERT_NE(bar, nullptr);
    bar->move(50, 60);
    script("px = 0\npy = 0\nplaced = w_pos " + name(loose) + ", px, py");
    EXPECT_EQ(text_of("placed"), "yes");
    EXPECT_EQ(QPoint(int_of("px"), int_of("py")), bar->frameGeometry().topLeft());
}

TEST_F(WindowBuiltins, AChildFramesPositionLeavesOutItsParentsBorderAndDockedBars) {
    Symbol *host = definition("frame", 600, 400);
    Symbol *child = definition("canvas", 200, 150);
    put_slot(child, "parent", host);
    std::string placing = "\nmoved = w_move " + name(child) +
                          ", 30, 40\npx = 0\npy = 0\nplaced = w_pos " + name(child) + ", px, py";
    script("a = open " + name(host) + "\nb = open " + name(child) + placing);
    CPR_WIN *w = FindWindowRecord(child);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->frameRelation, FRAME_RELATION_IN_PARENT);
    EXPECT_EQ(text_of("moved"), "yes");
    EXPECT_EQ(text_of("placed"), "yes");
    QWidget *parent = FindWindowRecord(host)->frame;
    auto in_parent = [&] { return parent->mapFromGlobal(w->frame->mapToGlobal(QPoint(0, 0))); };
    const QPoint border(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
    EXPECT_EQ(QPoint(int_of("px"), int_of("py")), in_parent() - border);

    // A bar docked along the top moves the children's area down; its height and borders
    // come off again.
    Symbol *tools = definition("dialog", 600, 30);
    put_slot(tools, "subtype", make_char("dock"));
    put_slot(tools, "parent", host);
    put_slot(tools, "dock_location", make_char("top"));
    put_slot(tools, "auto_dock", make_char("top"));
    script("c = open " + name(tools) + placing);
    parent->show();
    QApplication::processEvents();
    QWidget *bar = FindWindowRecord(tools)->dialog;
    ASSERT_GT(bar->height(), 0);
    ASSERT_EQ(bar->width(), parent->width());
    // The program runs as the newer systems, whose bars count two borders more.
    std::int32_t os_class = OsVersionClass;
    OsVersionClass = os_version_class();
    script(placing.substr(1));
    OsVersionClass = os_class;
    EXPECT_EQ(QPoint(int_of("px"), int_of("py")),
              in_parent() - border - QPoint(border.x(), bar->height() + 2 * border.y()));
}

TEST_F(WindowBuiltins, DockBarsAlongTheClientEdgesAreTakenOff) {
    const QRect client(100, 50, 400, 300);
    struct Case {
        QRect bar;
        QPoint expected;
    } cases[] = {
        // Along the top (two pixels down on the newer systems): its height and borders.
        {QRect(100, 52, 400, 30), QPoint(20 - 1, 40 - 30 - 2 * 1)},
        // Along the left: its width and borders.
        {QRect(100, 52, 60, 300), QPoint(20 - 60 - 2 * 1, 40 - 1)},
        // Left edge only, lower down, narrower than the client.
        {QRect(100, 120, 60, 100), QPoint(20 - 60 - 2 * 1, 40 - 1)},
        // Elsewhere, or without a size: nothing.
        {QRect(300, 52, 60, 100), QPoint(20, 40)},
        {QRect(100, 52, 0, 100), QPoint(20, 40)},
        // As tall as the client and as wide: nothing either.
        {QRect(100, 52, 400, 300), QPoint(20, 40)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CorrectForDockBars(QPoint(20, 40), client, &c.bar, 1, 2, 1, 1), c.expected)
            << c.bar.x() << "," << c.bar.y() << " " << c.bar.width() << "x" << c.bar.height();
    // On the oldest systems bars sit at the client top and count without borders.
    QRect top(100, 50, 400, 30);
    EXPECT_EQ(CorrectForDockBars(QPoint(20, 40), client, &top, 1, 0, 1, 1), QPoint(19, 10));
}

TEST_F(WindowBuiltins, ToAndFromATextWindow) {
    Symbol *text = definition("text");
    std::string n = name(text);
    script("opened = open " + n + "\nwritten = w_to " + n +
           ", upper_case \"hello\"\ngot = w_from " + n);
    EXPECT_EQ(text_of("written"), "yes");
    EXPECT_EQ(text_of("got"), "HELLO");
}

// Text and canvas windows say whether they hold changes not kept; others and closed ones hold
// none.
TEST_F(WindowBuiltins, ModifiedAnswersForTextAndCanvasWindows) {
    for (const char *type : {"text", "canvas"}) {
        Symbol *window = definition(type);
        std::string n = name(window);
        script("opened = open " + n + "\nbefore = w_modified " + n + "\nmarked = w_to " + n +
               ", \"modified yes\"\nafter = w_modified " + n);
        EXPECT_EQ(text_of("before"), "no") << type;
        EXPECT_EQ(text_of("marked"), "yes") << type;
        EXPECT_EQ(text_of("after"), "yes") << type;
        CPR_WIN *w = FindWindowRecord(window);
        ASSERT_NE(w, nullptr) << type;
        EXPECT_TRUE(w->IsModified()) << type;
        script("kept = w_to " + n + ", \"modified no\"\nafter = w_modified " + n);
        EXPECT_EQ(text_of("after"), "no") << type;
        script("marked = w_to " + n + ", \"modified yes\"\nclosed = close " + n +
               "\nafter = w_modified " + n);
        EXPECT_EQ(text_of("after"), "no") << type << ": closed";
    }
    Symbol *dialog = definition("dialog");
    std::string n = name(dialog);
    script("opened = open " + n + "\nmarked = w_to " + n +
           ", \"modified yes\"\nafter = w_modified " + n + "\nclosed = close " + n);
    EXPECT_EQ(text_of("marked"), "no");
    EXPECT_EQ(text_of("after"), "no");
}

// The caret position scripts see has 16 bits; text written after more than 64 KB still goes
// at the true end, never into the middle of what the window holds.
TEST_F(WindowBuiltins, WritingPastSixtyFourKilobytesAppendsAtTheEnd) {
    Symbol *text = definition("text");
    std::string n = name(text);
    std::string long_line = "start" + std::string(70000, 'x');
    set_variable("wb_long", TYPE_CHAR, 0, 0, long_line.c_str());
    script("opened = open " + n + "\nfirst = w_to " + n + ", wb_long\nsecond = w_to " + n +
           ", \"END\"");
    EXPECT_EQ(text_of("first"), "yes");
    EXPECT_EQ(text_of("second"), "yes");
    CPR_WIN *w = FindWindowRecord(text);
    ASSERT_NE(w, nullptr);
    auto *edit = qobject_cast<QPlainTextEdit *>(w->view);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->toPlainText() == QString::fromStdString(long_line + "END"))
        << "the window holds " << edit->toPlainText().size() << " characters";
    EXPECT_EQ(w->GetCaretPosition(), int(long_line.size() + 3) & 0xFFFF);
}

TEST_F(WindowBuiltins, ToAndFromAnObjectGoThroughItsBoundFields) {
    Symbol *object = fresh_object("wb_bound");
    std::string n = name(object);
    script("got = w_from " + n);
    EXPECT_EQ(text_of("got"), "unknown") << "no window and no field";

    CPR_WIN window;
    CPR_FIELD field;
    field.window = &window;
    field.type = 2;
    ASSERT_EQ(AttachFieldToObject(&field, object->number), 1);
    // The temporary text is gone after the call; the field keeps its own copy, and reading
    // it back gives a copy again, so that the field's value survives the read's release.
    script("pushed = w_to " + n + ", upper_case \"pushed text\"\ngot = w_from " + n +
           "\nagain = w_from " + n);
    EXPECT_EQ(text_of("got"), "PUSHED TEXT");
    EXPECT_EQ(text_of("again"), "PUSHED TEXT");
    DetachFieldFromAll(&field);
}

// The view current while a window's message procedure runs.
QWidget *view_during_write = nullptr;
Symbol *probe_view(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    view_during_write = w ? w->view : nullptr;
    return YESSYM;
}

TEST_F(WindowBuiltins, ToAChildCanvasWritesThroughItsModeViewAndRestoresTheView) {
    static const BuiltinEntry probe[] = {{"wb_probe_view", reinterpret_cast<void *>(probe_view)},
                                         {nullptr, nullptr}};
    register_builtin_run(probe, 1);
    Symbol *object = script_object("wb_child");
    CPR_WIN *w = CreateWindowRecord(object);
    w->scriptObject = object;
    w->kind = WINDOW_CANVAS;
    w->frameRelation = FRAME_RELATION_IN_PARENT;
    QWidget design, input;
    w->activeView = &design;
    w->inputView = &input;
    // The procedure refuses the value, so nothing is drawn.
    define_procedure("wb_see_view", "begin\nseen = wb_probe_view wb_child\nreturn no\nend");
    w->messageProc = engine_text_copy("wb_see_view");
    for (auto [mode, expected] : {std::pair{MODE_INPUT, &input}, {MODE_DESIGN, &design}}) {
        w->mode = mode;
        w->view = &design;
        view_during_write = nullptr;
        script("written = w_to wb_child, \"text\"");
        EXPECT_EQ(text_of("written"), "no");
        EXPECT_EQ(view_during_write, expected) << mode;
        EXPECT_EQ(w->view, &design) << "the earlier view is back";
    }
    // A view that is no longer one of the window's stays away.
    QWidget gone;
    w->mode = MODE_INPUT;
    w->view = &gone;
    script("written = w_to wb_child, \"text\"");
    EXPECT_EQ(w->view, &input);
    w->activeView = w->inputView = w->view = nullptr;
}

} // namespace
