/*
 * Plays mouse drags that start in a list box and checks what reaches the canvas, the window under
 * the pointer and the field's own procedure. The ListDrags fixture turns the form into a canvas,
 * and its engine procedures leave counts and arguments in drg_ variables. Dropped blocks are
 * decoded by drop_receiving_proc into a shared record. The list subtype decides the result: a
 * plain list sends the field, a link list connects two items, and a drag list sends the selected
 * item. The last test checks the drop block by itself.
 */
#include "field_control_support.h"

#include "fields/field_controls_setup.h"
#include "fields/field_drop_block.h"
#include "fields/list_box.h"

#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/controls.h"
#include "platform/gui/cursors.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Unknown is tested before the type, and in both forms: the unknown symbol itself and the logical
// word "unknown". Either gives the same marker, so a test need not care which one a procedure
// argument left behind.
std::string text_or_unknown(Symbol *value) {
    if (value == MUSYM || is_logical_word(value, "unknown")) return "<unknown>";
    if (value_type(value) == TYPE_INT) return "#" + std::to_string(value_int(value));
    const char *text = value_text(value);
    return text ? text : "";
}

std::string variable(const char *name) {
    return text_or_unknown(find_variable(name));
}

// What a window that takes dropped files received.
std::vector<FieldDrop> &received_drops() {
    // Shared by the window procedure and the tests, and kept for the whole run; SetUp empties it
    // so that each test counts its own drops.
    static std::vector<FieldDrop> drops;
    return drops;
}

LResult drop_receiving_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message == WM_DROPFILES) {
        // The message carries the block's handle, and its receiver has to free it. That happens
        // even when the block cannot be read, otherwise each unreadable drop would leave a live
        // block behind.
        if (std::optional<FieldDrop> drop = ReadFieldDropBlock(MemHandle(wparam)))
            received_drops().push_back(*drop);
        mem_free(MemHandle(wparam));
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

// A canvas window whose view is the form: the page is its upper half. The mouse procedure
// counts "drag" and "drop" events and keeps the object of the last one.
class ListDrags : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        window->kind = WINDOW_CANVAS;
        // The page is 400 by 150 pixels, so a form point with y above 150 lies outside it. The
        // tests put their receivers below that height to keep them off the page.
        window->pageWidth = 400;
        window->pageHeight = 150;
        if (!window->gpkList) InitGpkList(window);
        InstallFieldControls();
        define_procedure("drg_mouse", "begin\nif (y eq \"drag\") drg_drags = drg_drags + 1\n"
                                      "if (y eq \"drop\") drg_drops = drg_drops + 1\n"
                                      "if (y eq \"drop\") drg_object = a8\nreturn yes\nend");
        window->mouseProc = engine_text_copy("drg_mouse");
        // Drop calls (x 0) leave their values; selection events only count.
        define_procedure("drg_call",
                         "begin\ndrg_x = x\ndrg_calls = drg_calls + 1\nif (x eq 0) drg_v = v\n"
                         "if (x eq 0) drg_y = y\nif (x eq 0) drg_a7 = a7\nif (x eq 0) drg_a8 = a8\n"
                         "if (x eq 0) drg_c = c\nif (x eq 0) drg_r = r\n"
                         "if (drg_answer eq \"no\") return no\nreturn yes\nend");
        for (const char *name : {"drg_drags", "drg_drops", "drg_calls"})
            set_variable(name, TYPE_INT, 0, 0, nullptr);
        set_variable("drg_answer", TYPE_CHAR, 0, 0, "yes");
        // A window class is registered for the process and not for one test, so the static
        // initialiser does it only the first time SetUp runs.
        static bool registered = RegisterWindowClass("drg_receiver", drop_receiving_proc);
        (void)registered;
        received_drops().clear();
    }
    void TearDown() override {
        // The name was copied in SetUp and is owned here. The pointer is cleared after the free so
        // that the base TearDown cannot meet it. The controls then go before the canvas objects,
        // because lists hold pointers to their link lines.
        engine_free(window->mouseProc);
        window->mouseProc = nullptr;
        for (auto &field : fields)
            if (field->control) field->DestroyControl();
        FreeGpkList(window);
        FreeCurrentStyle(window);
        FieldControlTest::TearDown();
    }
    // Gives the list its own object, since drops carry the object's name and links are stored as
    // slots on it. The caption "Colours" becomes the label in a plain list's drop. The five items
    // are named from the stem, so "ls1" is row 1 of the list "ls".
    CPR_FIELD *list_at(const char *stem, std::int32_t subtype, int x, int y) {
        CPR_FIELD *field = new_field(FIELD_LIST, "", x, y, 100, 100);
        field->object = fresh_object(stem);
        field->objectNumber = field->object->number;
        field->subtype = subtype;
        field->caption.reset(engine_text_copy("Colours"));
        field->function.reset(engine_text_copy("drg_call"));
        field->CreateControlOfType(form.get(), x, y, 100, 0);
        std::string lines;
        for (int i = 0; i < 5; ++i)
            lines += std::string(stem) + std::to_string(i) + "\r\n";
        Symbol *text = make_text(lines.c_str());
        ListBoxOf(field)->HandleMessage(text);
        free_value(text);
        return field;
    }
    static QWidget *viewport(CPR_FIELD *field) {
        return qobject_cast<QListWidget *>(field->control)->viewport();
    }
    static QPoint item_point(CPR_FIELD *field, int row) {
        auto *list = qobject_cast<QListWidget *>(field->control);
        return list->visualItemRect(list->item(row)).center();
    }
    // A press on the item, moves to each form point (the list keeps the mouse, as while the
    // button is held) and the release at the last one.
    void drag(CPR_FIELD *field, int row, const std::vector<QPoint> &form_points) {
        // The events go to the viewport whatever lies under the pointer, so the list itself has to
        // find the window at each point.
        QWidget *port = viewport(field);
        QTest::mousePress(port, Qt::LeftButton, {}, item_point(field, row));
        for (const QPoint &p : form_points)
            send_mouse(port, QEvent::MouseMove, form->mapToGlobal(p), Qt::NoButton, Qt::LeftButton);
        // Without form points the button is released on the pressed item, which makes the gesture
        // a plain click.
        const QPoint end = form_points.empty() ? port->mapToGlobal(item_point(field, row))
                                               : form->mapToGlobal(form_points.back());
        send_mouse(port, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    static void send_mouse(QWidget *port, QEvent::Type type, QPoint global, Qt::MouseButton button,
                           Qt::MouseButtons buttons) {
        // The local position is worked out from the global one and may lie far outside the
        // viewport or be negative, as it would with a grabbed mouse. sendEvent delivers at once,
        // so the event can live on the stack.
        QMouseEvent event(type, port->mapFromGlobal(global), global, button, buttons, {});
        QApplication::sendEvent(port, &event);
    }
};

TEST_F(ListDrags, APlainListDraggedOverTheCanvasSendsDragsAndOneDrop) {
    CPR_FIELD *list = list_at("pl", LIST_PLAIN, 10, 10);
    show_form();
    // All three points are on the page, so each move counts as one drag. The release adds a drop
    // but no further drag.
    drag(list, 1, {{200, 40}, {220, 60}, {240, 80}});
    EXPECT_EQ(variable("drg_drags"), "#3");
    EXPECT_EQ(variable("drg_drops"), "#1");
    EXPECT_EQ(variable("drg_object"), list->object->name) << "the field's object travels";

    // Only (200, 40) is on the page; y 250 is below its 150 pixels. The drag count goes from 3 to
    // 4, not 5, while the drop count still rises to 2.
    drag(list, 1, {{200, 40}, {220, 250}});
    EXPECT_EQ(variable("drg_drags"), "#4") << "no drag below the page";
    EXPECT_EQ(variable("drg_drops"), "#2") << "released outside the page, still a drop";
}

TEST_F(ListDrags, APlainListDroppedOnAFileTargetPostsItsNameAndLabel) {
    CPR_FIELD *list = list_at("pl", LIST_PLAIN, 10, 10);
    QWidget receiver(form.get());
    // The receiver begins at (250, 180), so a release at form point (270, 200) is (20, 20) in its
    // own pixels.
    receiver.setGeometry(250, 180, 100, 80);
    attach_window(&receiver, "drg_receiver");
    DragAcceptFiles(&receiver, true);
    show_form();
    receiver.show();
    drag(list, 0, {{260, 190}, {270, 200}});
    ASSERT_EQ(received_drops().size(), 1u);
    EXPECT_EQ(received_drops()[0].text, std::string(list->object->name) + " Colours");
    EXPECT_EQ(received_drops()[0].point, QPoint(20, 20)) << "in the receiver's pixels";

    DragAcceptFiles(&receiver, false);
    // The baseline is taken just before the second drag, so any difference comes from that drag
    // alone. A block made for a window that refuses files would show up here.
    const std::size_t blocks = mem_live_blocks();
    drag(list, 0, {{260, 190}, {270, 200}});
    EXPECT_EQ(received_drops().size(), 1u) << "a window that takes no files gets nothing";
    EXPECT_EQ(mem_live_blocks(), blocks) << "and no block is left behind";
}

TEST_F(ListDrags, APlainListDroppedOnAListViewReachesItsListProcedure) {
    define_procedure("drg_items", "begin\ndrg_item_event = v\ndrg_item_text = x\nreturn yes\nend");
    set_variable("drg_item_event", TYPE_CHAR, 0, 0, "");
    CPR_FIELD *list = list_at("pv", LIST_PLAIN, 10, 10);
    CPR_FIELD *view = new_field(FIELD_LISTVIEW, "", 250, 160, 120, 100);
    // The procedure is named in a slot on the view's object and is set before the control is
    // created. The variables start empty, so "field drop" can only come from this drag.
    put_slot(view->object, "list_func", make_char("drg_items"));
    view->CreateControlOfType(form.get(), 250, 160, 120, 0);
    show_form();
    const std::size_t blocks = mem_live_blocks();
    drag(list, 2, {{200, 40}, {280, 200}});
    // The queue is emptied once more after the drag, so that anything the drop posted has run
    // before the variables and the block count are read.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(variable("drg_item_event"), "field drop");
    EXPECT_EQ(variable("drg_item_text"), std::string(list->object->name) + " Colours");
    // A release off the page still counts as a canvas drop when no other window takes it, so 0
    // here means that the list view took this one.
    EXPECT_EQ(variable("drg_drops"), "#0") << "the canvas under the list view hears nothing";
    EXPECT_EQ(mem_live_blocks(), blocks) << "the list view frees the block";
}

TEST_F(ListDrags, CursorsTellWhetherTheWindowUnderTakesTheDrop) {
    CPR_FIELD *list = list_at("cur", LIST_PLAIN, 10, 10);
    QWidget receiver(form.get());
    receiver.setGeometry(250, 180, 100, 80);
    attach_window(&receiver, "drg_receiver");
    show_form();
    receiver.show();
    QWidget *port = viewport(list);
    auto shape_of = [](CursorId id) { return cursor_of_id(int(id))->shape(); };
    // The press, moves and release are sent singly, because the cursor has to be checked between
    // them while the button is down.
    QTest::mousePress(port, Qt::LeftButton, {}, item_point(list, 0));
    send_mouse(port, QEvent::MouseMove, form->mapToGlobal(QPoint(260, 190)), Qt::NoButton,
               Qt::LeftButton);
    ASSERT_TRUE(port->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(port->cursor().shape(), shape_of(ListBoxOf(list)->dragCursor()));
    // Acceptance changes in the middle of the drag and the next move shows it, so the list asks
    // the window under the pointer on each move and does not remember the first answer.
    DragAcceptFiles(&receiver, true);
    send_mouse(port, QEvent::MouseMove, form->mapToGlobal(QPoint(270, 200)), Qt::NoButton,
               Qt::LeftButton);
    EXPECT_EQ(port->cursor().shape(), shape_of(ListBoxOf(list)->dropCursor()));
    send_mouse(port, QEvent::MouseMove, port->mapToGlobal(item_point(list, 1)), Qt::NoButton,
               Qt::LeftButton);
    // Back over the list the viewport has no cursor of its own, which differs from being given an
    // arrow: it inherits again whatever it showed before the drag.
    EXPECT_FALSE(port->testAttribute(Qt::WA_SetCursor)) << "back in the list: the cursor before";
    send_mouse(port, QEvent::MouseButtonRelease, port->mapToGlobal(item_point(list, 1)),
               Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(received_drops().empty()) << "released in the list itself";
}

TEST_F(ListDrags, ALinkListLinksWhenTheProcedureAgrees) {
    CPR_FIELD *source = list_at("ls", LIST_LINK, 10, 10);
    CPR_FIELD *target = list_at("lt", LIST_PLAIN, 250, 10);
    show_form();
    // The item's centre is in the target's viewport pixels, while drag() expects form pixels.
    const QPoint over_item = viewport(target)->mapTo(form.get(), item_point(target, 2));
    set_variable("drg_answer", TYPE_CHAR, 0, 0, "no");
    // Row 1 of the source goes onto row 2 of the target. The procedure gets the texts "ls1" and
    // "lt2" and the positions counted from one, so y is 2 and r is 3. It is asked before anything
    // is stored, so the answer "no" leaves neither slot nor link.
    drag(source, 1, {{200, 40}, over_item});
    EXPECT_EQ(variable("drg_x"), "#0") << "value 3 tells a drop call";
    EXPECT_EQ(variable("drg_y"), "#2");
    EXPECT_EQ(variable("drg_v"), "ls1");
    EXPECT_EQ(variable("drg_a7"), "lt2");
    EXPECT_EQ(variable("drg_a8"), target->object->name);
    EXPECT_EQ(variable("drg_r"), "#3");
    EXPECT_EQ(count_slots(source->object, "link*"), 0) << "refused: nothing added";
    EXPECT_TRUE(ListBoxOf(source)->outgoingLinks().empty());

    set_variable("drg_answer", TYPE_CHAR, 0, 0, "yes");
    drag(source, 1, {{200, 40}, over_item});
    EXPECT_EQ(count_slots(source->object, "link*"), 1);
    ASSERT_EQ(ListBoxOf(source)->outgoingLinks().size(), 1u);
    EXPECT_EQ(ListBoxOf(source)->outgoingLinks()[0]->targetText, "lt2");
}

TEST_F(ListDrags, ADragListHandsTheReleasePointToItsProcedure) {
    CPR_FIELD *list = list_at("dl", LIST_DRAG, 10, 10);
    QWidget receiver(form.get());
    receiver.setGeometry(250, 180, 100, 80);
    attach_window(&receiver, "drg_receiver");
    DragAcceptFiles(&receiver, true);
    show_form();
    receiver.show();
    // The release at form point (280, 215) minus the receiver's corner (250, 180) gives c 30 and r
    // 35. The receiver is not a list, so there is no target item or object to name and both
    // arguments stay unknown.
    drag(list, 3, {{260, 190}, {280, 215}});
    EXPECT_EQ(variable("drg_c"), "#30");
    EXPECT_EQ(variable("drg_r"), "#35") << "the release point in the target's pixels";
    EXPECT_EQ(variable("drg_a7"), "<unknown>");
    EXPECT_EQ(variable("drg_a8"), "<unknown>");
    ASSERT_EQ(received_drops().size(), 1u) << "the selected item goes to the target";
    // A drag list sends the text of the dragged item, here row 3, where a plain list sends its
    // object's name and label.
    EXPECT_EQ(received_drops()[0].text, "dl3");
    EXPECT_EQ(ListBoxOf(list)->dropTarget(), handle_of(&receiver));
}

TEST_F(ListDrags, AClickThatStaysInTheListCallsWithoutATarget) {
    for (std::int32_t subtype : {LIST_DRAG, LIST_LINK}) {
        // The comparison adds 0 or 120 to y, so the second list stands below the first, which is
        // 100 high, and does not cover it.
        CPR_FIELD *list = list_at("cl", subtype, 10, 10 + 120 * (subtype == LIST_LINK));
        show_form();
        // Set to 9 beforehand, so the 0 checked below proves that the click in this round made a
        // drop call. Nothing was reached outside the list, so the target arguments are unknown and
        // the drop target is 0.
        set_variable("drg_x", TYPE_INT, 9, 0, nullptr);
        drag(list, 2, {});
        EXPECT_EQ(variable("drg_x"), "#0") << subtype;
        EXPECT_EQ(variable("drg_v"), "cl2") << subtype;
        for (const char *name : {"drg_a7", "drg_a8", "drg_c", "drg_r"})
            EXPECT_EQ(variable(name), "<unknown>") << subtype << " " << name;
        EXPECT_EQ(ListBoxOf(list)->dropTarget(), WindowHandle(0));
    }
}

TEST_F(ListDrags, DragAttributesChooseTheCursors) {
    CPR_FIELD *plain = list_at("cu", LIST_PLAIN, 10, 10);
    EXPECT_EQ(ListBoxOf(plain)->dragCursor(), ProgramCursor(DRAG_CURSOR_RESOURCE));
    EXPECT_EQ(ListBoxOf(plain)->dropCursor(), ProgramCursor(DROP_CURSOR_RESOURCE));
    // A message replaces the drag cursor of a live list, while the two fields below get their
    // choice from slots that are set before creation.
    EXPECT_EQ(ListBoxOf(plain)->HandleMessage(make_constant(TYPE_CHAR, 0, 0, "drag_cursor wait")),
              1);
    EXPECT_EQ(ListBoxOf(plain)->dragCursor(), CursorId(IDC_WAIT));

    CPR_FIELD *named = new_field(FIELD_LIST, "", 10, 150, 100, 100);
    // Switching dragging on without naming a cursor keeps the default drag cursor; only the drop
    // cursor is chosen by name.
    put_slot(named->object, "drag", YESSYM);
    put_slot(named->object, "drop_cursor", make_char("cross"));
    named->CreateControlOfType(form.get(), 10, 150, 100, 0);
    EXPECT_EQ(ListBoxOf(named)->dragCursor(), ProgramCursor(DRAG_CURSOR_RESOURCE));
    EXPECT_EQ(ListBoxOf(named)->dropCursor(), CursorId(IDC_CROSS));

    CPR_FIELD *off = new_field(FIELD_LIST, "", 150, 150, 100, 100);
    // With dragging switched off both cursors are 0, so a reader of these values has to expect "no
    // cursor".
    put_slot(off->object, "drag", NOSYM);
    off->CreateControlOfType(form.get(), 150, 150, 100, 0);
    EXPECT_EQ(ListBoxOf(off)->dragCursor(), CursorId(0));
    EXPECT_EQ(ListBoxOf(off)->dropCursor(), CursorId(0));
}

TEST(FieldDropBlocks, LayoutAndReading) {
    MemHandle block = MakeFieldDropBlock("obj label", QPoint(12, -3));
    ASSERT_NE(block, 0u);
    // Twenty bytes of header, the text and one ending zero: the nine characters of "obj label"
    // make 30 bytes. The text starts at offset 20, and a negative coordinate must survive the
    // round trip unchanged.
    EXPECT_EQ(mem_size(block), std::strlen("obj label") + 21);
    const auto *bytes = static_cast<const unsigned char *>(mem_lock(block));
    const unsigned char header[20] = {0,    0,    0, 0, 12, 0, 0, 0, 0xFD, 0xFF,
                                      0xFF, 0xFF, 0, 0, 0,  0, 0, 0, 0,    0};
    EXPECT_EQ(std::memcmp(bytes, header, 20), 0);
    EXPECT_STREQ(reinterpret_cast<const char *>(bytes + 20), "obj label");
    mem_unlock(block);
    std::optional<FieldDrop> drop = ReadFieldDropBlock(block);
    ASSERT_TRUE(drop.has_value());
    EXPECT_EQ(drop->point, QPoint(12, -3));
    EXPECT_EQ(drop->text, "obj label");
    mem_free(block);

    // The smallest readable block has 21 bytes, the header plus the ending zero of an empty text,
    // so 20 zeros are one too few. The second block starts with 20 where a field drop has 0. The
    // third is long enough, but its text runs to the end of the block without a zero.
    const struct {
        const char *what;
        std::vector<unsigned char> bytes;
    } refused[] = {
        {"too short", std::vector<unsigned char>(20, 0)},
        {"a shell drop", {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no ending zero", std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0,
                                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 'a'}}};
    for (const auto &r : refused) {
        MemHandle h = mem_alloc(kMemMoveable, r.bytes.size());
        // The block is movable, so its address holds only while it is locked. It is unlocked
        // before the reader gets the handle, and each handle is freed before the next row.
        std::memcpy(mem_lock(h), r.bytes.data(), r.bytes.size());
        mem_unlock(h);
        EXPECT_FALSE(ReadFieldDropBlock(h).has_value()) << r.what;
        mem_free(h);
    }
    EXPECT_FALSE(ReadFieldDropBlock(0).has_value());
}
} // namespace
