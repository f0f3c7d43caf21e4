/*
 * Opens windows from definition objects and checks the real widgets, focus and sizes that come of
 * it. A test fills a definition's slots, makes a record from it and calls Create, usually through
 * open(). Two sets of hooks take part: make_field builds a dialog's fields from their objects, and
 * attach ties each one to its control. The hooks must be in place before Create runs, and the main
 * window is shared by the whole process, so the fixture sets the former up and clears both
 * afterwards. Tests that read laid-out sizes show the frame and process events first.
 */
#include "window_test_support.h"

#include "app/canvas_view.h"
#include "app/id_pools.h"
#include "app/mdi_child_frame.h"
#include "app/mero_panel.h"
#include "app/mero_splitter_wnd.h"
#include "app/windows/dialog_items.h"
#include "app/windows/int_range.h"
#include "app/windows/window_create.h"
#include "app/windows/window_definition.h"
#include "records/cpr_field.h"
#include "records/layout_box.h"

#include "platform/gui/control_bars.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/frames.h"
#include "platform/gui/message_loop.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

// Fields of the test dialogs: the object's "kind" is the type, "value" the value text, and
// "x", "y", "w", "h" the place in dialog units.
int slot_int(Symbol *object, const char *name) {
    return value_int(slot_value(object, name));
}

// Called through the definition hook. The new field goes to the end of the window's list, so
// firstField is the first field made; the list owns it until TearDown deletes it.
CPR_FIELD *make_field(CPR_WIN *window, Symbol *object) {
    auto *field = new CPR_FIELD;
    field->window = window;
    field->object = object;
    field->type = slot_int(object, "kind");
    field->box = std::make_unique<LayoutBox>(window);
    field->box->x = slot_int(object, "x");
    field->box->y = slot_int(object, "y");
    field->box->width = slot_int(object, "w");
    field->box->height = slot_int(object, "h");
    field->box->scale = SCALE_CELLS;
    Symbol *value = slot_value(object, "value");
    // A field whose object has no value keeps its value pointer empty.
    if (value != nil_symbol()) field->value.reset(make_char(value_text(value)));
    // tail points at the link to be filled, not at a field, so an empty list needs no case of its
    // own: the loop ends at once and firstField itself is set.
    CPR_FIELD **tail = &window->firstField;
    while (*tail)
        tail = &(*tail)->next;
    *tail = field;
    return field;
}

// Focus messages the controls received, by message.
std::map<MessageId, int> focus_messages;
// There is one slot for the replaced procedure, so counting works for one type 2 control at a
// time; the form test has just one.
WindowProc focus_control_proc = nullptr;
// Messages are counted and then passed on, so the control behaves as it would without the counter.
LResult focus_counting_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message == WM_ACTIVATE || message == WM_SETFOCUS) ++focus_messages[message];
    return CallWindowProc(focus_control_proc, window, message, wparam, lparam);
}

// The control is found by the field's child id, which must have been given out by the time this
// hook is called.
void attach(CPR_FIELD *field, QWidget *dialog) {
    WindowHandle item = GetDlgItem(handle_of(dialog), field->childId);
    field->control = widget_of(item);
    if (field->type == 2) focus_control_proc = SetWindowProc(item, focus_counting_proc);
}

// Fixture for definitions opened as real windows. Its static helpers return a record or definition
// even when their own expectations fail, so tests assert the window pointers they go on to use.
class WindowCreation : public WindowListTest {
protected:
    void SetUp() override {
        ResetIdPools();
        // Set before a record exists, since Create reaches make_field and attach through these
        // hooks. The null members are hooks the tests don't supply.
        SetDefinitionFieldHooks({make_field, nullptr, nullptr});
        SetWindowCreationHooks({nullptr, attach});
    }
    void TearDown() override {
        // The fields were allocated by make_field and are freed here, while the records are still
        // in the list; the base TearDown comes after. Each field is unlinked before it is deleted,
        // so its next pointer is read in time.
        for (WindowListNode *node = WindowListHead; node; node = node->next)
            while (CPR_FIELD *field = node->record->firstField) {
                node->record->firstField = field->next;
                delete field;
            }
        // A main window left set would make the next test's first main frame a second one, with
        // another parent.
        SetApplicationMainWindow(nullptr);
        WindowListTest::TearDown();
        SetDefinitionFieldHooks({});
        SetWindowCreationHooks({});
        focus_messages.clear();
    }
    static CPR_WIN *open(Symbol *definition) {
        CPR_WIN *record = CreateWindowRecord(definition);
        // EXPECT is used because ASSERT returns without a value and can't stand in a function that
        // returns one.
        EXPECT_EQ(record->Create(definition), 1);
        return record;
    }
    // The definition of a shown main frame window, for child windows to name as parent.
    static Symbol *shown_main_frame(const char *name) {
        // The definition is returned and not the record, because a child names its parent by the
        // definition in its "parent" slot.
        Symbol *main = fresh_object(name);
        put_slot(main, "type", make_char("frame"));
        put_slot(main, "main_window_app", YESSYM);
        QWidget *frame = open(main)->frame;
        EXPECT_NE(dynamic_cast<MdiFrame *>(frame), nullptr);
        if (frame) {
            frame->resize(700, 520);
            frame->show();
        }
        return main;
    }
    // A canvas child of the frame with a panel of the depth at the position, in the mode.
    static CPR_WIN *open_panel_child(const char *name, Symbol *main, int depth,
                                     const char *position, int mode) {
        Symbol *child = fresh_object(name);
        put_slot(child, "type", make_char("canvas"));
        put_slot(child, "parent", main);
        put_slot(child, "panel_depth", make_int(depth));
        put_slot(child, "panel_position", make_char(position));
        CPR_WIN *record = CreateWindowRecord(child);
        // The mode has to be on the record before Create, which chooses the panel's form by it;
        // that is why open() isn't used here.
        record->mode = mode;
        EXPECT_EQ(record->Create(child), 1);
        // Lets the layout settle, so callers can read sizes at once.
        QApplication::processEvents();
        return record;
    }
};

TEST_F(WindowCreation, MainApplicationFrameComesFirstAndOwnsTheNextOne) {
    Symbol *first = fresh_object("wc_mainframe");
    put_slot(first, "type", make_char("frame"));
    put_slot(first, "main_window_app", YESSYM);
    CPR_WIN *main = open(first);
    auto *main_frame = dynamic_cast<MdiFrame *>(main->frame);
    ASSERT_NE(main_frame, nullptr);
    // The first main frame has relation 0x401, no parent and the place of the application's main
    // window.
    EXPECT_EQ(main->frameRelation, 0x401);
    EXPECT_EQ(ApplicationMainWindow(), main_frame);
    EXPECT_EQ(main_frame->parentWidget(), nullptr);

    Symbol *second = fresh_object("wc_secondframe");
    put_slot(second, "type", make_char("frame"));
    put_slot(second, "main_window_app", YESSYM);
    CPR_WIN *other = open(second);
    auto *other_frame = dynamic_cast<MdiFrame *>(other->frame);
    ASSERT_NE(other_frame, nullptr);
    EXPECT_NE(other_frame, main_frame);
    // A second definition asking to be the main window still gets a frame of its own, but owned by
    // the first, which stays the main window.
    EXPECT_EQ(other_frame->parentWidget(), main_frame);
    EXPECT_EQ(ApplicationMainWindow(), main_frame);

    // A canvas window with the main frame as parent opens as its child frame.
    Symbol *child = fresh_object("wc_child");
    put_slot(child, "type", make_char("canvas"));
    put_slot(child, "parent", first);
    put_slot(child, "label", make_char("Child page"));
    put_slot(child, "icon", make_char("table"));
    CPR_WIN *canvas = open(child);
    EXPECT_EQ(canvas->frameRelation, 2);
    auto *child_frame = dynamic_cast<ChildFrame *>(canvas->frame);
    ASSERT_NE(child_frame, nullptr);
    EXPECT_EQ(main_frame->active_child(), child_frame);
    EXPECT_EQ(child_frame->windowTitle(), "Child page");
    // Its "icon" in both sizes of the interface pack; the frame without one leaves the
    // window manager's.
    const QList<QSize> sizes = child_frame->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)) && sizes.contains(QSize(16, 16))) << sizes.size();
    // A widget without an icon reports the application's, so either an empty icon or that very one
    // shows that none was set on the frame.
    EXPECT_TRUE(main_frame->windowIcon().isNull() ||
                main_frame->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey());
    EXPECT_NE(canvas->view, nullptr);
    EXPECT_EQ(canvas->activeView, canvas->inputView);
    main_frame->resize(500, 360);
    main_frame->show();
    QApplication::processEvents();
    EXPECT_TRUE(child_frame->isVisible());
    EXPECT_GT(child_frame->width(), 100);
    save_picture(main_frame, "main_frame_with_child");
}

TEST_F(WindowCreation, ModalDialogReturnsAfterItEndedWithItsOwnersEnabledAgain) {
    Symbol *owner_definition = fresh_object("wc_owner");
    put_slot(owner_definition, "label", make_char("Owner"));
    CPR_WIN *owner = open(owner_definition);
    ASSERT_NE(owner->frame, nullptr);
    owner->frame->show();

    Symbol *modal = fresh_object("wc_modal");
    put_slot(modal, "type", make_char("dialog"));
    put_slot(modal, "subtype", make_char("modal"));
    put_slot(modal, "parent", owner_definition);
    put_slot(modal, "label", make_char("Question"));
    put_slot(modal, "scale", make_char("pixel"));
    put_slot(modal, "width", make_int(200));
    put_slot(modal, "depth", make_int(90));
    // The record is made apart from Create because the timer's function needs it while Create is
    // still running.
    CPR_WIN *record = CreateWindowRecord(modal);
    bool ran = false, owner_disabled = false;
    QString title;
    // Create doesn't return until the dialog ends, so the checks are queued before it and run from
    // the dialog's own event loop. Without the EndDialog call in there, Create would go on
    // waiting.
    QTimer::singleShot(0, [&] {
        ran = true;
        owner_disabled = !owner->frame->isEnabled();
        ASSERT_NE(record->dialog, nullptr);
        title = record->dialog->windowTitle();
        save_picture(record->dialog, "modal_dialog");
        EndDialog(handle_of(record->dialog), 1);
    });
    EXPECT_EQ(record->Create(modal), 1);
    EXPECT_TRUE(ran) << "Create returned before the dialog ended";
    EXPECT_TRUE(owner_disabled);
    EXPECT_EQ(title, "Question");
    // The owner was disabled while the dialog ran; by the time Create returns it is enabled again
    // and the record has dropped its dialog pointer.
    EXPECT_TRUE(owner->frame->isEnabled());
    EXPECT_EQ(record->dialog, nullptr);
    EXPECT_EQ(record->centre, 1);

    // Without a main window a modal dialog stands in for it while it runs.
    Symbol *alone = fresh_object("wc_alone");
    put_slot(alone, "type", make_char("dialog"));
    put_slot(alone, "subtype", make_char("modal"));
    CPR_WIN *lone = CreateWindowRecord(alone);
    bool was_main = false;
    // Both lambdas capture locals by reference, which holds because they run inside Create, before
    // this function ends.
    QTimer::singleShot(0, [&] {
        was_main = lone->dialog && ApplicationMainWindow() == lone->dialog;
        if (lone->dialog) EndDialog(handle_of(lone->dialog), 2);
    });
    // The dialog ended with 2 and Create still answers 1, so its result tells that the window was
    // made and not how the dialog was closed.
    EXPECT_EQ(lone->Create(alone), 1);
    EXPECT_TRUE(was_main);
    EXPECT_EQ(ApplicationMainWindow(), nullptr);
}

TEST_F(WindowCreation, DefaultFocusIsUsedOnceAndTheDefaultButtonTakesIdOne) {
    Symbol *d = fresh_object("wc_form");
    put_slot(d, "type", make_char("dialog"));
    put_slot(d, "label", make_char("Form"));
    put_slot(d, "width", make_int(60));
    put_slot(d, "depth", make_int(12));
    struct Spec {
        const char *name;
        int type;
        const char *value;
        int x, y, w, h;
    };
    // The button comes first in the list though it is placed lowest, so being the first field
    // depends on the slot order and not on the position. "wc_name" is the one type 2 field, whose
    // focus messages are counted.
    const Spec specs[] = {{"wc_ok", 1, "OK", 10, 60, 40, 14},
                          {"wc_name", 2, "Name", 40, 10, 80, 12},
                          {"wc_agree", 6, "Agree", 10, 30, 60, 10}};
    int n = 0;
    for (const Spec &s : specs) {
        Symbol *field = script_object(s.name);
        put_slot(field, "kind", make_int(s.type));
        put_slot(field, "value", make_char(s.value));
        put_slot(field, "x", make_int(s.x));
        put_slot(field, "y", make_int(s.y));
        put_slot(field, "w", make_int(s.w));
        put_slot(field, "h", make_int(s.h));
        // The slots are named field1, field2 and field3 in the order of the list.
        put_slot(d, ("field" + std::to_string(++n)).c_str(), field);
    }
    put_slot(d, "default_focus", make_char("wc_name"));
    put_slot(d, "default_button", make_char("wc_ok"));
    CPR_WIN *w = open(d);
    ASSERT_NE(w->dialog, nullptr);
    QApplication::processEvents();
    // The name field gets each message exactly once, and the default focus is cleared once it has
    // been used.
    EXPECT_EQ(focus_messages[WM_ACTIVATE], 1);
    EXPECT_EQ(focus_messages[WM_SETFOCUS], 1);
    EXPECT_EQ(w->defaultFocus, nullptr);
    // The first field is wc_ok, made from field1. As the default button its control carries id 1.
    CPR_FIELD *ok = w->firstField;
    ASSERT_NE(ok->control, nullptr);
    EXPECT_EQ(GetDlgCtrlID(handle_of(ok->control)), 1);
    EXPECT_EQ(w->dialog->windowTitle(), "Form");
    EXPECT_TRUE(w->dialog->isVisible());
    save_picture(w->dialog, "dialog_with_fields");

    // Asked again, with the default focus used up, the first focusable field gets it.
    w->FocusDefaultControls();
    QApplication::processEvents();
    // The count stays at 1 because the focus now goes to another field than wc_name.
    EXPECT_EQ(focus_messages[WM_SETFOCUS], 1);
}

TEST_F(WindowCreation, EveryWindowKindOpensAsARealWindow) {
    // One status bar object with two panes, named by both the text window and the canvas window
    // below.
    Symbol *bar = fresh_object("wc_bar");
    put_slot(bar, "width_1", make_int(120));
    put_slot(bar, "width_2", make_int(60));

    // Without a "type" slot the definition opens as a text window in a frame of its own, with
    // relation 0.
    Symbol *text = fresh_object("wc_text");
    put_slot(text, "label", make_char("Notes"));
    put_slot(text, "status_bar", bar);
    put_slot(text, "scale", make_char("pixel"));
    put_slot(text, "width", make_int(320));
    put_slot(text, "depth", make_int(200));
    CPR_WIN *notes = open(text);
    auto *notes_frame = dynamic_cast<QMainWindow *>(notes->frame);
    ASSERT_NE(notes_frame, nullptr);
    EXPECT_EQ(notes->frameRelation, 0);
    EXPECT_EQ(notes_frame->windowTitle(), "Notes");
    EXPECT_EQ(notes->label, nullptr) << "the label moved into the frame's title";
    ASSERT_NE(notes->statusBar, nullptr);
    EXPECT_EQ(notes_frame->statusBar(), notes->statusBar);
    notes->frame->show();
    QApplication::processEvents();
    EXPECT_EQ(notes_frame->size(), QSize(320, 200));
    QImage picture = notes_frame->grab().toImage();
    save_picture(notes_frame, "text_window");
    ASSERT_FALSE(picture.isNull());
    QRect panes = notes->statusBar->geometry();
    EXPECT_GT(panes.height(), 0);
    // The bar must end flush with the frame. QRect's bottom is the last row inside, so a frame 200
    // high expects 199.
    EXPECT_EQ(panes.bottom(), notes_frame->height() - 1);

    Symbol *host = fresh_object("wc_host");
    // Without "main_window_app" a frame definition still opens as an MDI frame.
    put_slot(host, "type", make_char("frame"));
    put_slot(host, "label", make_char("Workspace"));
    CPR_WIN *workspace = open(host);
    auto *host_frame = dynamic_cast<MdiFrame *>(workspace->frame);
    ASSERT_NE(host_frame, nullptr);
    EXPECT_EQ(host_frame->windowTitle(), "Workspace");

    Symbol *dock = fresh_object("wc_dock");
    put_slot(dock, "type", make_char("dialog"));
    put_slot(dock, "subtype", make_char("dock"));
    put_slot(dock, "parent", host);
    put_slot(dock, "label", make_char("Tools"));
    // "dock_location" lists the sides the panel may dock at, and "auto_dock" picks the one it
    // opens on: right, though left is named first.
    put_slot(dock, "dock_location", make_char("left right"));
    put_slot(dock, "auto_dock", make_char("right"));
    put_slot(dock, "scale", make_char("pixel"));
    put_slot(dock, "width", make_int(120));
    put_slot(dock, "depth", make_int(200));
    CPR_WIN *tools = open(dock);
    auto *tool_bar = dynamic_cast<ControlBar *>(tools->dialog);
    ASSERT_NE(tool_bar, nullptr);
    EXPECT_EQ(host_frame->dockWidgetArea(tool_bar), Qt::RightDockWidgetArea);
    EXPECT_EQ(tool_bar->windowTitle(), "Tools");
    EXPECT_FALSE(tool_bar->isFloating());

    Symbol *floating = fresh_object("wc_floating");
    put_slot(floating, "type", make_char("dialog"));
    put_slot(floating, "subtype", make_char("dock"));
    put_slot(floating, "parent", host);
    // "none" outweighs the side named with it: the bar can't be docked and opens floating.
    put_slot(floating, "dock_location", make_char("none left"));
    CPR_WIN *loose = open(floating);
    auto *loose_bar = dynamic_cast<ControlBar *>(loose->dialog);
    ASSERT_NE(loose_bar, nullptr);
    EXPECT_FALSE(loose_bar->dockable());
    EXPECT_TRUE(loose_bar->isFloating());
    host_frame->resize(480, 300);
    host_frame->show();
    QApplication::processEvents();
    save_picture(host_frame, "frame_with_docked_panel");
    EXPECT_GE(tool_bar->width(), tools->view->width());

    Symbol *sheet = fresh_object("wc_sheet");
    put_slot(sheet, "type", make_char("dialog"));
    put_slot(sheet, "label", make_char("Sheet"));
    put_slot(sheet, "scale", make_char("pixel"));
    put_slot(sheet, "width", make_int(200));
    put_slot(sheet, "depth", make_int(120));
    CPR_WIN *modeless = open(sheet);
    ASSERT_NE(modeless->dialog, nullptr);
    // A modeless dialog is visible as soon as Create returns; the frame windows in this test are
    // shown by hand.
    EXPECT_TRUE(modeless->dialog->isVisible());
    EXPECT_EQ(modeless->dialog->windowTitle(), "Sheet");
    save_picture(modeless->dialog, "modeless_dialog");

    Symbol *canvas = fresh_object("wc_canvas");
    put_slot(canvas, "type", make_char("canvas"));
    put_slot(canvas, "label", make_char("Page"));
    put_slot(canvas, "status_bar", bar);
    put_slot(canvas, "scale", make_char("pixel"));
    put_slot(canvas, "width", make_int(300));
    put_slot(canvas, "depth", make_int(180));
    CPR_WIN *page = open(canvas);
    ASSERT_NE(page->frame, nullptr);
    EXPECT_NE(page->statusBar, nullptr);
    page->frame->show();
    QApplication::processEvents();
    save_picture(page->frame, "canvas_window");

    Symbol *net = fresh_object("wc_net");
    put_slot(net, "type", make_char("netedit"));
    CPR_WIN *graph = open(net);
    EXPECT_EQ(graph->subtype, 25);
    ASSERT_NE(graph->frame, nullptr);
    EXPECT_EQ(graph->statusBar, nullptr);
}

// A definition asking for a window beyond what a display shows, with a page and status panes
// as large, opens at the size limit; its backing images stay that small.
TEST_F(WindowCreation, AWindowBeyondWhatADisplayShowsOpensHeldToTheLimits) {
    Symbol *bar = fresh_object("wc_huge_bar");
    // 3e9 is more than a 32-bit integer holds, so this pane's width tests the conversion from a
    // float as well as the limit.
    put_slot(bar, "width_1", make_float(3e9));
    put_slot(bar, "width_2", make_int(INT32_MAX));
    Symbol *canvas = fresh_object("wc_huge");
    put_slot(canvas, "type", make_char("canvas"));
    put_slot(canvas, "status_bar", bar);
    put_slot(canvas, "scale", make_char("pixel"));
    put_slot(canvas, "col", make_int(INT32_MIN));
    put_slot(canvas, "row", make_int(INT32_MAX));
    put_slot(canvas, "width", make_int(1000000000));
    put_slot(canvas, "depth", make_int(120));
    put_slot(canvas, "page_width", make_int(INT32_MAX));
    put_slot(canvas, "page_depth", make_int(INT32_MAX));
    CPR_WIN *page = open(canvas);
    ASSERT_NE(page->frame, nullptr);
    // The width is cut to the limit while the depth of 120, being within it, is kept.
    EXPECT_EQ(page->frame->size(), QSize(EXTENT_LIMIT, 120));
    EXPECT_EQ(page->frame->pos(), QPoint(0, COORDINATE_LIMIT)) << "a negative left counts as 0";
    page->frame->show();
    QApplication::processEvents();
    ASSERT_NE(page->view, nullptr);
    EXPECT_LE(page->view->width(), EXTENT_LIMIT);
    // The page itself is held to the coordinate limit, and the margin on both sides is added after
    // that.
    EXPECT_EQ(page->pageWidth, COORDINATE_LIMIT + 2 * page->marginX);
}

TEST_F(WindowCreation, AWindowOfTheLargestSizesKeepsItsAreaWithinTheLimit) {
    // Each side alone is held to the extent limit; both together would still ask for images of
    // a quarter of a gigabyte each, so the height gives way to the area limit.
    Symbol *canvas = fresh_object("wc_vast");
    put_slot(canvas, "type", make_char("canvas"));
    put_slot(canvas, "scale", make_char("pixel"));
    put_slot(canvas, "width", make_int(INT32_MAX));
    put_slot(canvas, "depth", make_int(INT32_MAX));
    CPR_WIN *page = open(canvas);
    ASSERT_NE(page->frame, nullptr);
    const QSize size = page->frame->size();
    EXPECT_EQ(size.width(), EXTENT_LIMIT);
    // The product is taken in 64 bits so that the check itself can't overflow.
    EXPECT_LE(std::int64_t(size.width()) * size.height(), WINDOW_AREA_LIMIT);
    // The height is the largest whole number of rows that fits, so less than one row of the area
    // is lost. With a width of 300 and a limit of 1000, three rows make 900, which is above 1000 -
    // 300.
    EXPECT_GE(std::int64_t(size.width()) * size.height(), WINDOW_AREA_LIMIT - EXTENT_LIMIT);
    page->frame->show();
    QApplication::processEvents();
    // A later Resize must keep to the same area limit as Create.
    EXPECT_EQ(page->Resize(INT32_MAX, INT32_MAX), 1);
    const QSize resized = page->frame->size();
    EXPECT_LE(std::int64_t(resized.width()) * resized.height(), WINDOW_AREA_LIMIT);
}

TEST_F(WindowCreation, ACanvasInDesignModeWithAPanelOpensAsASplitterOfTwoCanvasViews) {
    // An own frame opens a canvas window in design mode.
    Symbol *own = fresh_object("wc_panel_page");
    put_slot(own, "type", make_char("canvas"));
    put_slot(own, "label", make_char("Page with panel"));
    put_slot(own, "panel_depth", make_int(120));
    put_slot(own, "panel_position", make_char("left"));
    CPR_WIN *page = open(own);
    EXPECT_EQ(page->mode, MODE_DESIGN);
    auto *frame = qobject_cast<QMainWindow *>(page->frame);
    ASSERT_NE(frame, nullptr);
    auto *splitter = dynamic_cast<CMeroSplitterWnd *>(frame->centralWidget());
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->m_panelWindow, page);
    EXPECT_EQ(splitter->columns(), 2);
    // A panel on the left takes column 0 and the page column 1, and the record's view is the
    // page's, not the panel's.
    EXPECT_EQ(page->panelView, splitter->pane(0, 0));
    EXPECT_EQ(page->activeView, splitter->pane(0, 1));
    EXPECT_EQ(page->view, page->activeView);
    EXPECT_NE(dynamic_cast<CMeroCanvasView *>(page->activeView), nullptr);
    EXPECT_NE(dynamic_cast<CMeroCanvasView *>(page->panelView), nullptr);
    frame->resize(600, 400);
    frame->show();
    QApplication::processEvents();
    EXPECT_EQ(page->panelView->width(), 120);
    // The page gets what is left after both borders, the bar of 7 and the panel. A splitter 600
    // wide with a border of 2 would leave 600 - 4 - 7 - 120 = 469.
    EXPECT_EQ(page->activeView->width(), splitter->width() - 2 * splitter->border_size() - 7 - 120);
    save_picture(frame, "design_canvas_with_panel");

    // Inside a frame window the child frame holds the splitter; the views had their update.
    Symbol *main = shown_main_frame("wc_panel_main");
    // The same child is opened with a panel of 90 and with depth 0, which means no panel. Each run
    // uses a definition name of its own.
    for (int depth : {90, 0}) {
        CPR_WIN *record = open_panel_child(depth ? "wc_panel_child" : "wc_plain_child", main, depth,
                                           "bottom", MODE_DESIGN);
        auto *child_frame = dynamic_cast<ChildFrame *>(record->frame);
        ASSERT_NE(child_frame, nullptr);
        auto *host = qobject_cast<QMainWindow *>(child_frame->widget());
        if (!depth) {
            // Without a panel the window keeps its one view.
            EXPECT_EQ(host, nullptr);
            EXPECT_NE(dynamic_cast<CMeroCanvasView *>(child_frame->widget()), nullptr);
            EXPECT_EQ(record->activeView, child_frame->widget());
            // The checks below need a splitter, which this window doesn't have.
            continue;
        }
        ASSERT_NE(host, nullptr);
        auto *panes = dynamic_cast<CMeroSplitterWnd *>(host->centralWidget());
        ASSERT_NE(panes, nullptr);
        // At the bottom the splitter has two rows, with the page above the panel; for "left" it
        // had two columns with the panel first.
        EXPECT_EQ(panes->rows(), 2);
        EXPECT_EQ(record->activeView, panes->pane(0, 0));
        EXPECT_EQ(record->panelView, panes->pane(1, 0));
        EXPECT_EQ(record->view, record->activeView);
        // The last pane: the depth less the bar and borders beyond the panel's allowance.
        EXPECT_EQ(record->panelView->height(), 85);
        // The two panes, the bar of 7 and both borders must use up the whole height, with nothing
        // left over or overlapping.
        EXPECT_EQ(record->activeView->height() + 7 + record->panelView->height(),
                  panes->height() - 2 * panes->border_size());
        EXPECT_TRUE(record->activeView->isVisible());
        save_picture(record->parentWindow->frame, "design_child_with_panel");
    }
}

TEST_F(WindowCreation, ACanvasInInputModeWithAPanelOpensWithThePanelDockedBesideItsView) {
    Symbol *main = shown_main_frame("wc_strip_main");
    // The position is "left" as in the first design page, but input mode gives a dockable panel in
    // place of a splitter.
    CPR_WIN *record = open_panel_child("wc_strip_child", main, 100, "left", MODE_INPUT);
    auto *child_frame = dynamic_cast<CMeroMDIChildFrame *>(record->frame);
    ASSERT_NE(child_frame, nullptr);
    auto *view = dynamic_cast<CMeroCanvasView *>(child_frame->View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(record->inputView, view);
    EXPECT_EQ(record->activeView, view);
    EXPECT_EQ(record->view, view);
    auto *panel = dynamic_cast<CMeroPanel *>(record->panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(record->panelView, panel);
    // The child frame holds a main window, which gives the panel a side to dock at, while View()
    // still returns the canvas view itself.
    auto *host = qobject_cast<QMainWindow *>(child_frame->widget());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->dockWidgetArea(panel->Bar()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(panel->width(), 100);
    EXPECT_EQ(panel->height(), view->height());
    // The view starts to the right of the docked bar, so the panel doesn't cover any of the page.
    EXPECT_GT(view->geometry().left(), panel->Bar()->geometry().right());
    save_picture(record->parentWindow->frame, "input_child_with_panel");
}

TEST_F(WindowCreation, TheMainWindowKeptAfterItsRecordLaysOutItsSplitterWithoutIt) {
    Symbol *definition = fresh_object("wc_main_page");
    put_slot(definition, "type", make_char("canvas"));
    put_slot(definition, "main_window_app", YESSYM);
    put_slot(definition, "panel_depth", make_int(80));
    put_slot(definition, "panel_position", make_char("right"));
    CPR_WIN *page = open(definition);
    // The application's main window survives DestroyWindows, so the test takes it over here and
    // deletes it at the end of its body.
    std::unique_ptr<QWidget> frame(page->frame);
    ASSERT_EQ(ApplicationMainWindow(), frame.get());
    auto *splitter = dynamic_cast<CMeroSplitterWnd *>(page->activeView->parentWidget());
    ASSERT_NE(splitter, nullptr);
    page->DestroyWindows();
    // The splitter stays alive with the frame and must forget the record, since it can be laid out
    // again at any time.
    EXPECT_EQ(splitter->m_panelWindow, nullptr);
    // Resizing and showing make the splitter lay itself out with no record to ask; it must still
    // fill the central area.
    frame->resize(500, 300);
    frame->show();
    QApplication::processEvents();
    EXPECT_EQ(splitter->width(), static_cast<QMainWindow *>(frame.get())->centralWidget()->width());
}

TEST_F(WindowCreation, ClosedRecordIsNotCreated) {
    Symbol *d = fresh_object("wc_closed");
    CPR_WIN *record = CreateWindowRecord(d);
    // A record marked closed is turned down with 0, and no frame is made for it.
    record->closed = 1;
    EXPECT_EQ(record->Create(d), 0);
    EXPECT_EQ(record->frame, nullptr);
}
} // namespace
