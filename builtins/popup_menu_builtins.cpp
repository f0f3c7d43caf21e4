#include "builtins/popup_menu_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/popup_menu.h"
#include "app/windows/window_list.h"
#include "app/windows/window_menu.h"
#include "builtins/dialog_owner.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "records/cpr_field.h"
#include "records/layout_box.h"

#include <QCursor>
#include <QPoint>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

// A bound field's menu opens below it, from the field's place in the window.
QPoint menu_base(const CPR_FIELD *field) {
    if (!field || !field->box) return QPoint(0, 0);
    return QPoint(field->box->x, field->box->y + field->box->height);
}

// Where the owner window's outer corner is on the screen.
QPoint owner_corner(const QWidget *owner) {
    return owner->isWindow() ? owner->frameGeometry().topLeft() : owner->mapToGlobal(QPoint(0, 0));
}

// A text of two whole numbers places the menu from the base point; anything else opens it at
// the pointer. A text without both numbers adds nothing to the base.
QPoint menu_point(Symbol *position, QPoint base, const QWidget *owner) {
    if (value_type(position) != TYPE_CHAR || (position->flags & FLAG_LOGICAL))
        return QCursor::pos();
    int dx = 0, dy = 0;
    const char *text = value_text(position);
    if (!text || std::sscanf(text, "%d %d", &dx, &dy) != 2) dx = dy = 0;
    return base + QPoint(dx, dy) + owner_corner(owner);
}

// A dialog's menu belongs to the nearest frame window above it.
QWidget *menu_owner(CPR_WIN *window) {
    if (window->kind != WINDOW_DIALOG) return DialogOwner(window);
    for (CPR_WIN *up = window->parentWindow; up; up = up->parentWindow)
        if (up->kind == WINDOW_FRAME) return up->frame;
    return nullptr;
}

} // namespace

Symbol *bi_w_openmenu(Symbol *commands, Symbol *position, Symbol *definition, Symbol *target) {
    CPR_WIN *window = nullptr;
    CPR_FIELD *field = nullptr;
    if (!FindPickerTarget(target, &window, &field)) return MUSYM;
    QWidget *owner = menu_owner(window);
    if (!owner) return NOSYM;
    const QPoint point = menu_point(position, menu_base(field), owner);
    std::unique_ptr<WindowMenu, void (*)(WindowMenu *)> menu(new WindowMenu, WindowMenu::Delete);
    menu->ownerWindow = window;
    if (!menu->SetDefinition(definition) || !menu->Build(0) || !menu->nativeMenu) return NOSYM;
    if (char_or_text_of(commands)) menu->ApplyCommands(commands);
    ShowPopupMenu(menu.release(), owner, point);
    return YESSYM;
}

Symbol *bi_w_getmenu(Symbol *, Symbol *window) {
    return FindWindowRecord(window) ? make_int(0) : MUSYM;
}

Symbol *bi_w_closemenu(Symbol *) {
    return NOSYM;
}
