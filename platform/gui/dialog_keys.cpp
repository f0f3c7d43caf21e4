/*
 * Filters key presses ahead of normal dispatch. IsDialogMessage first asks the target control
 * which keys it wants, then either walks Qt's focus chain or sends the dialog a command.
 */
#include "platform/gui/dialog_keys.h"

#include "platform/gui/input_state.h"

#include <QWidget>

namespace {

// The focus chain runs through the whole top-level window, so widgets outside the dialog must be
// ruled out too.
bool can_take_tab_focus(const QWidget *w, const QWidget *dialog) {
    return w != dialog && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
           w->isVisibleTo(dialog) && dialog->isAncestorOf(w);
}

// The chain is a ring, so the walk ends back at the starting widget; if nothing qualifies, the
// focus stays put.
void move_focus(QWidget *dialog, QWidget *from, bool forward) {
    QWidget *w = from;
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (can_take_tab_focus(w, dialog)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (w != from);
}

} // namespace

bool IsDialogMessage(WindowHandle dialog, const Msg &message) {
    if (message.message != WM_KEYDOWN) return false;
    int key = int(message.wparam);
    if (key != VK_TAB && key != VK_ESCAPE && key != VK_RETURN) return false;
    // A message for the dialog itself has no control to ask, so no key is held back.
    int wants = message.window == dialog
                    ? 0
                    : int(SendMessage(message.window, WM_GETDLGCODE, message.wparam, 0));
    if (wants & DLGC_WANTALLKEYS) return false;
    if (key == VK_TAB) {
        if (wants & DLGC_WANTTAB) return false;
        QWidget *dialog_widget = widget_of(dialog);
        QWidget *from = dialog_widget ? dialog_widget->focusWidget() : nullptr;
        // The 0x8000 bit of GetKeyState is set while the key is down.
        if (from) move_focus(dialog_widget, from, !(GetKeyState(VK_SHIFT) & 0x8000));
        return true;
    }
    // The command looks like a click on the OK or Cancel button, so the dialog needs no separate
    // key handling.
    int command = key == VK_ESCAPE ? IDCANCEL : IDOK;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
    return true;
}
