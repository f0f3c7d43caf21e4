#include "platform/gui/menus.h"

#include "platform/gui/window.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>

namespace {

constexpr std::uint32_t ITEM_STATE_BITS = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_OWNERDRAW;

} // namespace

Menu::Menu(Kind kind) : kind_(kind) {
    if (kind == Kind::bar)
        widget = new QMenuBar;
    else
        widget = new QMenu;
}

Menu::~Menu() {
    clear();
    delete widget.data();
}

QMenuBar *Menu::bar() const {
    return qobject_cast<QMenuBar *>(widget.data());
}

QMenu *Menu::popup() const {
    return qobject_cast<QMenu *>(widget.data());
}

WindowHandle Menu::owner() const {
    const Menu *menu = this;
    while (menu->parent && !menu->owner_)
        menu = menu->parent;
    return menu->owner_;
}

void Menu::add_action(QAction *action) {
    if (QMenuBar *b = bar())
        b->addAction(action);
    else if (QMenu *p = popup())
        p->addAction(action);
}

void Menu::apply_flags(Item &item) {
    item.action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    item.action->setCheckable(item.flags & MF_CHECKED);
    item.action->setChecked(item.flags & MF_CHECKED);
}

void Menu::append_item(int id, const QString &text, const QIcon &icon, std::uint32_t flags) {
    Item item;
    item.action = new QAction(icon, text);
    item.id = id;
    item.flags = flags & ITEM_STATE_BITS;
    apply_flags(item);
    QObject::connect(item.action, &QAction::triggered,
                     [this, id] { SendMessage(owner(), WM_COMMAND, MAKEWPARAM(id, 0), 0); });
    add_action(item.action);
    items.push_back(std::move(item));
}

void Menu::append_separator() {
    Item item;
    item.action = new QAction;
    item.action->setSeparator(true);
    add_action(item.action);
    items.push_back(std::move(item));
}

Menu *Menu::append_popup(std::unique_ptr<Menu> popup, const QString &text, const QIcon &icon,
                         std::uint32_t flags) {
    if (!popup || !popup->popup()) return nullptr;
    Item item;
    item.popup = std::move(popup);
    item.popup->parent = this;
    item.action = item.popup->popup()->menuAction();
    item.action->setText(text);
    item.action->setIcon(icon);
    item.flags = flags & (MF_GRAYED | MF_DISABLED | MF_OWNERDRAW);
    apply_flags(item);
    add_action(item.action);
    items.push_back(std::move(item));
    return items.back().popup.get();
}

void Menu::remove_at(int position) {
    Item &item = items[std::size_t(position)];
    if (widget) widget->removeAction(item.action);
    if (!item.popup) delete item.action; // a pop-up's action dies with its menu
    items.erase(items.begin() + position);
}

void Menu::clear() {
    while (!items.empty())
        remove_at(int(items.size()) - 1);
}

int Menu::command_at(int position) const {
    if (position < 0 || position >= item_count()) return -1;
    const Item &item = items[std::size_t(position)];
    return item.popup || item.action->isSeparator() ? -1 : item.id;
}

Menu *Menu::sub_menu(int position) const {
    if (position < 0 || position >= item_count()) return nullptr;
    return items[std::size_t(position)].popup.get();
}

QString Menu::text_at(int position) const {
    if (position < 0 || position >= item_count()) return {};
    return items[std::size_t(position)].action->text();
}

QAction *Menu::action_at(int position) const {
    if (position < 0 || position >= item_count()) return nullptr;
    return items[std::size_t(position)].action;
}

bool Menu::owner_drawn_at(int position) const {
    return position >= 0 && position < item_count() &&
           (items[std::size_t(position)].flags & MF_OWNERDRAW);
}

std::vector<int> Menu::command_ids() const {
    std::vector<int> ids;
    for (int i = 0; i < item_count(); ++i) {
        if (Menu *sub = sub_menu(i)) {
            std::vector<int> more = sub->command_ids();
            ids.insert(ids.end(), more.begin(), more.end());
        } else if (command_at(i) >= 0) {
            ids.push_back(command_at(i));
        }
    }
    return ids;
}

bool Menu::find(int item, std::uint32_t by, Menu *&menu, int &position) {
    if (by & MF_BYPOSITION) {
        menu = this;
        position = item;
        return item >= 0 && item < item_count();
    }
    for (int i = 0; i < item_count(); ++i) {
        if (command_at(i) == item) {
            menu = this;
            position = i;
            return true;
        }
        if (Menu *sub = sub_menu(i); sub && sub->find(item, by, menu, position)) return true;
    }
    return false;
}

std::int32_t Menu::menu_state(int item, std::uint32_t by) const {
    Menu *menu;
    int position;
    if (!const_cast<Menu *>(this)->find(item, by, menu, position)) return MENU_ITEM_NOT_FOUND;
    const Item &found = menu->items[std::size_t(position)];
    std::int32_t state = std::int32_t(found.flags);
    if (found.popup) state |= MF_POPUP;
    if (found.action->isSeparator()) state |= MF_SEPARATOR;
    return state;
}

std::int32_t Menu::enable_item(int item, std::uint32_t flags) {
    Menu *menu;
    int position;
    if (!find(item, flags, menu, position)) return MENU_ITEM_NOT_FOUND;
    Item &found = menu->items[std::size_t(position)];
    std::int32_t previous = std::int32_t(found.flags & (MF_GRAYED | MF_DISABLED));
    found.flags = (found.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    menu->apply_flags(found);
    return previous;
}

std::int32_t Menu::check_item(int item, std::uint32_t flags) {
    Menu *menu;
    int position;
    if (!find(item, flags, menu, position)) return MENU_ITEM_NOT_FOUND;
    Item &found = menu->items[std::size_t(position)];
    std::int32_t previous = std::int32_t(found.flags & MF_CHECKED);
    found.flags = (found.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    menu->apply_flags(found);
    return previous;
}

bool Menu::modify_item(int item, std::uint32_t by, const QString &text, const QIcon &icon) {
    Menu *menu;
    int position;
    if (!find(item, by, menu, position)) return false;
    QAction *action = menu->items[std::size_t(position)].action;
    action->setText(text);
    action->setIcon(icon);
    return true;
}

bool Menu::set_popup_at(int position, std::unique_ptr<Menu> popup) {
    if (position < 0 || position >= item_count() || !popup || !popup->popup()) return false;
    Item &old = items[std::size_t(position)];
    QAction *before = old.action;
    Item item;
    item.popup = std::move(popup);
    item.popup->parent = this;
    item.action = item.popup->popup()->menuAction();
    item.action->setText(before->text());
    item.action->setIcon(before->icon());
    item.flags = old.flags & (MF_GRAYED | MF_DISABLED | MF_OWNERDRAW);
    apply_flags(item);
    if (widget) widget->insertAction(before, item.action);
    remove_at(position);
    items.insert(items.begin() + position, std::move(item));
    return true;
}

bool Menu::delete_item(int item, std::uint32_t by) {
    Menu *menu;
    int position;
    if (!find(item, by, menu, position)) return false;
    menu->remove_at(position);
    return true;
}

void Menu::set_theme_colors(const QColor &light, const QColor &bar_color) {
    if (!widget) return;
    if (QMenuBar *b = bar()) {
        QPalette palette = b->palette();
        palette.setColor(QPalette::Window, bar_color);
        b->setPalette(palette);
        return;
    }
    // The gutter behind the images runs from the light colour into the bar colour. A style
    // sheet costs more than the rest of a menu's building, so a pop-up takes it when it is
    // first about to show.
    QString sheet =
        QStringLiteral(
            "QMenu { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, "
            "stop:0.11 %2, stop:0.111 %1, stop:1 %1); border: 1px solid %3; }"
            "QMenu::item { padding: 3px 24px 3px 28px; background: transparent; }"
            "QMenu::item:selected { background: palette(highlight); "
            "color: palette(highlighted-text); }"
            "QMenu::separator { height: 1px; background: %3; margin: 3px 4px 3px 28px; }")
            .arg(light.name(), bar_color.name(), QColor(128, 128, 128).name());
    QMenu *menu = popup();
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, sheet] { menu->setStyleSheet(sheet); });
}

void build_menu(Menu &menu, const std::vector<MenuEntry> &entries) {
    menu.clear();
    for (const MenuEntry &entry : entries) {
        if ((entry.flags & MF_POPUP) || !entry.items.empty()) {
            auto popup = std::make_unique<Menu>(Menu::Kind::popup);
            build_menu(*popup, entry.items);
            menu.append_popup(std::move(popup), entry.text, entry.icon, entry.flags);
        } else if (entry.text.isEmpty()) {
            menu.append_separator();
        } else {
            menu.append_item(entry.id, entry.text, entry.icon, entry.flags);
        }
    }
}

void install_menu_bar(QMainWindow *frame, Menu *menu) {
    if (!frame) return;
    QMenuBar *bar = menu ? menu->bar() : nullptr;
    QWidget *old = frame->menuWidget();
    if (old == bar) return;
    // Taken out of the frame's layout first, so that the frame does not delete it.
    frame->layout()->setMenuBar(nullptr);
    if (old) {
        old->hide();
        old->setParent(nullptr);
    }
    if (bar) {
        frame->setMenuWidget(bar);
        bar->show();
    }
}
