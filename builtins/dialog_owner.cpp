/*
 * Works out which widget a modal dialog sits over and which window a picker's target belongs to.
 */
#include "builtins/dialog_owner.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_create.h"
#include "app/windows/window_list.h"
#include "fields/attach_table.h"
#include "records/cpr_field.h"

#include <QWidget>

QWidget *DialogOwner(const CPR_WIN *w) {
    if (!w) return ApplicationMainWindow();
    if (w->kind == WINDOW_DIALOG && w->dialog) return w->dialog;
    if (w->frameRelation == FRAME_RELATION_IN_PARENT && w->parentWindow)
        return w->parentWindow->frame;
    return w->frame ? w->frame : ApplicationMainWindow();
}

// A window match wins over an attachment and leaves the field null. On false the window pointer is
// null too, since the failed lookup was stored in it.
bool FindPickerTarget(Symbol *target, CPR_WIN **window, CPR_FIELD **field) {
    *field = nullptr;
    if ((*window = FindWindowRecord(target))) return true;
    AttachEntry *entry = FindAttachment(AttachKeyOf(target));
    CPR_FIELD *bound = entry && entry->bindings ? entry->bindings->field : nullptr;
    if (!bound || !bound->window) return false;
    *window = bound->window;
    *field = bound;
    return true;
}
