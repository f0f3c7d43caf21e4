/*
 * Keeps track of the one current popup menu and deletes it when another is shown or when its
 * window asks for it to be forgotten.
 */
#include "app/windows/popup_menu.h"

#include "app/windows/mero_menu.h"
#include "app/windows/window_menu.h"
#include "platform/gui/window_handles.h"

#include <QMenu>
#include <QPoint>
#include <QWidget>

namespace {
WindowMenu *current_popup = nullptr;
}

void ShowPopupMenu(WindowMenu *menu, QWidget *owner, const QPoint &screen_point) {
    // The same menu may be shown again, so it is deleted only when a different one takes its
    // place.
    if (menu != current_popup) WindowMenu::Delete(current_popup);
    current_popup = menu;
    menu->nativeMenu->set_owner(handle_for_widget(owner));
    menu->nativeMenu->popup()->popup(screen_point);
}

WindowMenu *CurrentPopupMenu() {
    return current_popup;
}

void ForgetPopupMenuOf(const CPR_WIN *window) {
    if (!current_popup || current_popup->ownerWindow != window) return;
    WindowMenu::Delete(current_popup);
    current_popup = nullptr;
}
