#include "builtins/window_builtins.h"

#include "fields/attach_table.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "app/windows/window_messages.h"
#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/script_values.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

Symbol *yes_or_no(bool yes) {
    return yes ? YESSYM : NOSYM;
}

bool is_child_canvas(const CPR_WIN &w) {
    return w.kind == WINDOW_CANVAS && w.frameRelation == FRAME_RELATION_IN_PARENT;
}

// The view a child canvas draws through in its mode.
QWidget *mode_view(const CPR_WIN &w) {
    return w.mode == MODE_INPUT ? w.inputView : w.activeView;
}

bool is_own_view(const CPR_WIN &w, const QWidget *view) {
    return view &&
           (view == w.activeView || view == w.panelView || view == w.inputView || view == w.panel);
}

// A window outlives the call, so only a named object may define one.
bool may_define_window(const Symbol *object) {
    return object && object != nil_symbol() && object->storage != STORAGE_TEMPORARY;
}

Symbol *open_window(Symbol *object, bool show) {
    if (FindWindowRecord(object)) return YESSYM;
    // Without a widget application (the command-line driver) no window can be made.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return NOSYM;
    if (!may_define_window(object)) return NOSYM;
    // A script that opens and closes windows in one long run never reaches the idle clean-up.
    // With no window event or other callback of the host under way, no caller holds a
    // closed record, and they can go now.
    if (HostCallDepth() == 0) CloseMarkedWindows();
    CPR_WIN *record = CreateWindowRecord(object);
    if (!record) return NOSYM;
    if (!record->Create(object)) {
        record->closed = 1;
        return NOSYM;
    }
    if (show) record->Show();
    return YESSYM;
}

} // namespace

Symbol *bi_w_open(Symbol *object) {
    return open_window(object, false);
}

Symbol *bi_open(Symbol *object) {
    return open_window(object, true);
}

Symbol *bi_close(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return MUSYM;
    return yes_or_no(CloseWindowRecord(w));
}

Symbol *bi_w_show(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    return w && w->Show() ? YESSYM : MUSYM;
}

Symbol *bi_w_hide(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return MUSYM;
    return yes_or_no(w->Hide());
}

Symbol *bi_w_erase(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    return w && w->Erase() ? YESSYM : MUSYM;
}

Symbol *bi_w_active(Symbol *window) {
    return yes_or_no(FindWindowRecord(window));
}

Symbol *bi_w_visible(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    return yes_or_no(w && w->shown);
}

Symbol *bi_w_visible2(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return NOSYM;
    return yes_or_no(w->kind == WINDOW_DIALOG ? w->dialog : w->frame);
}

Symbol *bi_w_modified(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    return yes_or_no(w && w->IsModified());
}

Symbol *bi_w_to(Symbol *value, Symbol *target) {
    CPR_WIN *w = FindWindowRecord(target);
    if (!w) return UpdateAttachedFields(AttachKeyOf(target), value);
    QWidget *previous = w->view;
    if (is_child_canvas(*w)) w->view = mode_view(*w);
    int written = w->WriteTo(value);
    // The write may have closed the frame's splitter; a view that went with it stays gone.
    if (is_own_view(*w, previous)) w->view = previous;
    return yes_or_no(written);
}

Symbol *bi_w_from(Symbol *target) {
    CPR_WIN *w = FindWindowRecord(target);
    if (!w) return copy_if_temporary(GetAttachedFieldValue(AttachKeyOf(target)));
    if (w->kind == WINDOW_TEXT) return w->ReadFrom();
    QWidget *previous = w->view;
    w->view = mode_view(*w);
    Symbol *read = w->ReadFrom();
    w->view = previous;
    return read;
}
