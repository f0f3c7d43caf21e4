#include "builtins/dialog_owner.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_create.h"

#include <QWidget>

QWidget *DialogOwner(const CPR_WIN *w) {
    if (!w) return ApplicationMainWindow();
    if (w->kind == WINDOW_DIALOG && w->dialog) return w->dialog;
    if (w->frameRelation == FRAME_RELATION_IN_PARENT && w->parentWindow)
        return w->parentWindow->frame;
    return w->frame ? w->frame : ApplicationMainWindow();
}
