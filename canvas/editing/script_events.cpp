#include "canvas/editing/script_events.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"
#include "canvas/definition_slots.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/set_commands.h"
#include "canvas/window_events.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

#include <cstring>

namespace {

constexpr int TOOL_CODE_RESIZE_EVENT = 33;

Symbol *named_function(const char *name) {
    if (!name || !*name) return nullptr;
    Symbol *symbol = find_variable(name);
    return symbol != nil_symbol() && symbol->kind == KIND_FUNCTION ? symbol : nullptr;
}

bool answered_no(Symbol *answer) {
    if (!answer || answer == nil_symbol()) return false;
    return answer == NOSYM || ((answer->flags & FLAG_LOGICAL) && value_text(answer) &&
                               std::strcmp(value_text(answer), "no") == 0);
}

QWidget *event_view(const CPR_WIN *window) {
    return window->view != window->activeView && window->panelView ? window->panelView
                                                                   : window->activeView;
}

int send_tool_event(CPR_WIN *window, GpkObject *object, bool crop_rule) {
    if (!named_function(window->mouseProc)) return 1;
    QWidget *view = event_view(window);
    int changed = 0;
    return DispatchWindowEvent(view, window, view, 0, nullptr,
                               ToolEventText(window, object, crop_rule), MUSYM, &changed);
}

Symbol *window_object(const CPR_WIN *window) {
    return window->scriptObject ? window->scriptObject : MUSYM;
}

// The post-message procedure called with the block as filled; 1 unless it answered "no".
int call_post_procedure(CPR_WIN *window, Symbol *function) {
    Symbol *answer = CallWithBlock(window, function);
    const bool no = answered_no(answer);
    if (answer && answer != nil_symbol()) free_value(answer);
    ReleaseEventArgs(window);
    return no ? 0 : 1;
}

// The post-message procedure, or null with the answer to give without one.
Symbol *post_procedure(const CPR_WIN *window, int *answer) {
    *answer = 1;
    if (!window->postMessageProc || !*window->postMessageProc) return nullptr;
    Symbol *function = named_function(window->postMessageProc);
    if (!function) *answer = 0;
    return function;
}

} // namespace

const char *ToolEventText(CPR_WIN *window, GpkObject *object, bool crop_rule) {
    GpkList *list = window->gpkList;
    const bool only_selected = list && list->selection == object && object &&
                               object->kind == RECORD_OBJECT && !object->sel_next;
    if (crop_rule && window->tool == TOOL_CODE_RESIZE_EVENT && object && object->type == G_IMAGE &&
        object->image && only_selected && (GetKeyState(VK_CONTROL) & 0x8000) &&
        ImagingHooks().isPlainBitmap(object->image))
        return "crop";
    return CanvasToolName(window->tool);
}

int SendToolEvent(CPR_WIN *window, GpkObject *object) {
    return send_tool_event(window, object, true);
}

int SendToolEventAt(CPR_WIN *window, GpkObject *object) {
    return send_tool_event(window, object, false);
}

int SendToolEventNoCrop(CPR_WIN *window, GpkObject *object) {
    return send_tool_event(window, object, false);
}

int SendEditEvent(CPR_WIN *window, const char *event) {
    if (!named_function(window->mouseProc)) return 1;
    QWidget *view = event_view(window);
    const EventPoint zero;
    int changed = 0;
    return DispatchWindowEvent(view, window, nullptr, 0, &zero, event, MUSYM, &changed);
}

int NotifyPasteChange(CPR_WIN *window, GpkObject *object, int x, int y, int copy) {
    int answer = 1;
    Symbol *function = post_procedure(window, &answer);
    if (!function) return answer;
    ReleaseEventArgs(window);
    Symbol **a = window->eventArgs;
    a[0] = window_object(window);
    a[1] = make_char("paste");
    a[2] = make_int(x);
    a[3] = make_int(y);
    a[4] = MUSYM;
    a[5] = object && object->definition ? object->definition : MUSYM;
    a[6] = make_int(copy + 1);
    a[7] = a[8] = a[9] = MUSYM;
    return call_post_procedure(window, function);
}

int AddSlot(Symbol *object, const char *name, Symbol *value, Symbol *justification,
            Symbol *certainty) {
    auto known = [](Symbol *v) { return !v || v == nil_symbol() ? MUSYM : v; };
    return def_slot(object, name, known(value), known(certainty), known(justification)) ? 1 : 0;
}

int DeleteSlot(Symbol *object, const char *name) {
    if (is_no_value(slot_value(object, name))) return 0;
    remove_first_value(object, name);
    return 1;
}

void ReplaceSlot(Symbol *frame, const char *name, Symbol *value, Symbol *certification,
                 Symbol *justification) {
    remove_first_value(frame, name);
    def_slot(frame, name, value, certification, justification);
}
