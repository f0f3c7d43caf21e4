// Delivery of window messages to scripts, radio groups along the way, closing with the
// script's consent, the wait cursor, the console statement and two small layout services.
#include "app/windows/window_messages.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_commands.h"
#include "engine/script_values.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/slot_lookup.h"
#include "engine/xtmain.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/window_handles.h"

#include <QWidget>

#include <cstring>

// Delivers a message to a window in two steps: the radio group of the field concerned is brought
// up to date, then the text is either called as a script function or run as a window command. The
// function's arguments travel in the window's own ten-slot event block, which is refilled for each
// delivery and copied for each call. SendWindowMessage reduces the script's answer to a number.
// Closing goes through the window's unmap and close procedures, and either of them can refuse it.
CPR_WIN *CurrentMessageWindow = nullptr;
int WindowClosePending = 0;

namespace {
// Null until SetObjectMessageSender installs a function; until then messages to objects are
// silently dropped.
ObjectMessageSender object_sender = nullptr;

void send_to_object(Symbol *object, const char *text) {
    if (object_sender) object_sender(object, text);
}

bool same_object(Symbol *a, Symbol *b) {
    return !is_no_value(a) && !is_no_value(b) && a->number == b->number;
}

// The group slot of the window names the selected member. A member clicked again is told
// "select" once more; another member takes over and the old one is told "unselect".
void follow_radio_group(CPR_WIN *window, CPR_FIELD *field) {
    // Only a field with an object, in a window that has a script object, can belong to a group,
    // because the selection is kept in a slot of the window's object.
    if (!field || is_no_value(field->object) || is_no_value(window->scriptObject)) return;
    const char *name = char_or_text_of(KelGetAttr(field->object, "radio_group"));
    if (!name) return;
    Symbol *selected = slot_value(window->scriptObject, name);
    bool already = same_object(selected, field->object);
    if (already) {
        send_to_object(field->object, "select");
    } else if (!is_no_value(selected)) {
        send_to_object(selected, "unselect");
        Symbol *any = make_char("*");
        // The old member leaves the slot before the new one is stored below; a group with nothing
        // selected skips this and goes straight to storing.
        delete_slot_value(window->scriptObject, name, any);
        free_value(any);
    }
    if (field->type == FIELD_BOX) send_to_object(field->object, "select");
    // The slot holds the member once, so that the next member's unselect empties it.
    if (!already) def_slot(window->scriptObject, name, field->object, YESSYM, MUSYM);
}

// Only the block's own temporaries are freed; objects and constants stay.
void release_arg(Symbol *&arg) {
    if (arg && arg->storage == STORAGE_TEMPORARY) free_value(arg);
    arg = nullptr;
}

// Slots 0 to 3 hold the window's object, the value, x and y, and slot 5 the object concerned; the
// rest are MUSYM, so a procedure never receives a null argument. The previous event's temporaries
// are released first, since the block owns them. A temporary value is copied for the same reason:
// the next release then frees the block's copy and not the caller's value.
void fill_event_args(CPR_WIN *window, int x, int y, Symbol *value, Symbol *object) {
    Symbol **args = window->eventArgs;
    ReleaseEventArgs(window);
    args[0] = window->scriptObject ? window->scriptObject : MUSYM;
    args[1] = value ? copy_if_temporary(value) : MUSYM;
    args[2] = make_int(x);
    args[3] = make_int(y);
    args[4] = MUSYM;
    args[5] = object ? object : MUSYM;
    for (int i = 6; i < 10; ++i)
        args[i] = MUSYM;
}

Symbol *run_as_command(CPR_WIN *window, const char *text) {
    return KelCommandParser(window, text) ? YESSYM : NOSYM;
}

} // namespace

// The block stays filled after the call and is emptied by the next fill or by ReleaseEventArgs.
Symbol *CallWithEventArgs(CPR_WIN *window, Symbol *function, int x, int y, Symbol *value,
                          Symbol *object) {
    fill_event_args(window, x, y, value, object);
    SetWaitCursor(1);
    Symbol *answer = CallWithBlock(window, function);
    SetWaitCursor(0);
    return answer;
}

Symbol *CallWithBlock(CPR_WIN *window, Symbol *function) {
    // A called procedure takes over the temporaries it is given, so it gets copies: the block
    // stays the record's and the caller's values stay the caller's.
    Symbol *a[10];
    for (int i = 0; i < 10; ++i)
        a[i] = copy_if_temporary(window->eventArgs[i]);
    return CallScriptProcedure(10, function, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8],
                               a[9]);
}

void SendObjectMessage(Symbol *object, const char *text) {
    send_to_object(object, text);
}

void SetObjectMessageSender(ObjectMessageSender sender) {
    object_sender = sender;
}

void ReleaseEventArgs(CPR_WIN *window) {
    for (Symbol *&arg : window->eventArgs)
        release_arg(arg);
}

// The type behind the untyped object depends on the other arguments: a Symbol for MESSAGE_MENU,
// the window itself for a message of its own, otherwise a CPR_FIELD. A new kind that passes
// something else must be excluded here before the cast.
Symbol *DeliverWindowMessage(CPR_WIN *window, int x, int y, const char *text, int kind,
                             Symbol *value, void *object) {
    bool is_field = object && object != window && kind != MESSAGE_MENU;
    auto *field = is_field ? static_cast<CPR_FIELD *>(object) : nullptr;
    CurrentMessageWindow = window;
    follow_radio_group(window, field);
    // A message without text still moves the radio group, then counts as answered with yes.
    if (!text) return YESSYM;
    Symbol *symbol = find_variable(text);
    if (symbol == nil_symbol() || symbol->kind != KIND_FUNCTION)
        return run_as_command(window, text);
    Symbol *object_arg = field                  ? field->object
                         : kind == MESSAGE_MENU ? static_cast<Symbol *>(object)
                                                : nullptr;
    Symbol *answer = CallWithEventArgs(window, symbol, x, y, value, object_arg);
    // A procedure that returns nil counts as having said no, so callers can compare with NOSYM
    // alone.
    return answer == nil_symbol() ? NOSYM : answer;
}

// Gives 0 for no, 2 for unknown and 1 for any other logical answer. A text answer is itself run as
// a window command, and that command's result is returned; an answer of any other type gives 0.
int SendWindowMessage(CPR_WIN *window, int x, int y, const char *text, int kind, Symbol *value,
                      void *object) {
    Symbol *answer = DeliverWindowMessage(window, x, y, text, kind, value, object);
    int result = 0;
    if (answer == NOSYM)
        result = 0;
    else if (answer == MUSYM)
        result = 2;
    else if (answer->flags & FLAG_LOGICAL)
        result = is_logical_word(answer, "no") ? 0 : is_logical_word(answer, "unknown") ? 2 : 1;
    else if (int type = value_type(answer); type == TYPE_CHAR || type == TYPE_TEXT)
        result = KelCommandParser(window, value_text(answer));
    // Freed only here, because the command parser above may still be reading the answer's text.
    free_value(answer);
    return result;
}

// The close procedure is asked only after the unmap procedure agrees. A refusal by either leaves
// the record open and returns 0, while a window already closed returns 1 without asking again.
int MarkWindowClosed(CPR_WIN *window) {
    if (window->closed) return 1;
    if (!window->Notify(window->unmapProc) || !window->Notify(window->closeProc)) return 0;
    window->closed = 1;
    WindowClosePending = 1;
    return 1;
}

int CloseWindowRecord(CPR_WIN *window) {
    if (window->closed) return 1;
    if (!MarkWindowClosed(window)) return 0;
    if (window->kind == WINDOW_DIALOG) {
        // A modal dialog must be ended through EndDialog; other dialogs and frames are just
        // hidden, and their widgets are not destroyed here.
        if (window->subtype == SUBTYPE_MODAL_DIALOG)
            EndDialog(handle_of(window->dialog), 0);
        else if (window->dialog)
            window->dialog->hide();
    } else if (window->frame) {
        window->frame->hide();
    }
    return 1;
}

// Code 1 begins the wait cursor and every other code ends it, so each call with 1 needs a matching
// call with another code.
void SetWaitCursor(int code) {
    if (code == 1)
        BeginWaitCursor();
    else
        EndWaitCursor();
}

void RunConsoleStatement() {
    SetWaitCursor(1);
    run_console_statement();
    SetWaitCursor(0);
}

// With a charWidth of 8, column 3 lies at x = 28. With a lineHeight of 16, row 2 lies at y = 33 in
// a text window, and at 40 in another kind whose lineDistance is 4. A null window returns 0 and
// leaves x and y untouched.
int CellToPixel(const CPR_WIN *window, int column, int row, int *x, int *y) {
    if (!window) return 0;
    const LayoutBox &box = *window->layoutBox;
    *x = column * box.charWidth + 4;
    if (window->kind == WINDOW_TEXT)
        *y = row * box.lineHeight + 1;
    else
        *y = row * (box.lineHeight + window->lineDistance);
    return 1;
}

// Returns the bytes written, terminator included: "OK" takes 6, and a null text takes 2 for the
// terminator alone. The destination must have room for all of them.
int DialogTemplateText(char16_t *destination, const char *text) {
    QString wide = text ? ansi_to_qstring(text) : QString();
    std::memcpy(destination, wide.utf16(), sizeof(char16_t) * wide.size());
    destination[wide.size()] = 0;
    return static_cast<int>(sizeof(char16_t) * (wide.size() + 1));
}
