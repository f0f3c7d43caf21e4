// Menus with command ids: a menu bar or a pop-up over the toolkit's menu widgets. Items are
// commands (an id, a text with "&" mnemonics and "\t" accelerator text, an icon), separators
// or pop-ups that the menu owns. Choosing a command sends its owner window WM_COMMAND with
// the id in the low word and 0 in the high word. Items are addressed by command id, searched
// through the pop-ups too, or with MF_BYPOSITION by position.
#pragma once

#include "platform/gui/window_handles.h"

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

constexpr std::uint32_t MF_BYCOMMAND = 0x0000;
constexpr std::uint32_t MF_ENABLED = 0x0000;
constexpr std::uint32_t MF_UNCHECKED = 0x0000;
constexpr std::uint32_t MF_GRAYED = 0x0001;
constexpr std::uint32_t MF_DISABLED = 0x0002;
constexpr std::uint32_t MF_CHECKED = 0x0008;
constexpr std::uint32_t MF_POPUP = 0x0010;
constexpr std::uint32_t MF_OWNERDRAW = 0x0100;
constexpr std::uint32_t MF_BYPOSITION = 0x0400;
constexpr std::uint32_t MF_SEPARATOR = 0x0800;
constexpr std::int32_t MENU_ITEM_NOT_FOUND = -1;

class Menu {
public:
    enum class Kind { bar, popup };
    explicit Menu(Kind kind);
    // Pop-ups are owned as menus; a menu class of the program derives from this one.
    virtual ~Menu();
    Menu(const Menu &) = delete;
    Menu &operator=(const Menu &) = delete;

    Kind kind() const { return kind_; }
    QMenuBar *bar() const;
    QMenu *popup() const;

    // The window that receives the commands; pop-ups use their parent menu's.
    void set_owner(WindowHandle owner) { owner_ = owner; }
    WindowHandle owner() const;

    // flags may hold MF_GRAYED, MF_DISABLED, MF_CHECKED and MF_OWNERDRAW.
    void append_item(int id, const QString &text, const QIcon &icon = {}, std::uint32_t flags = 0);
    void append_separator();
    Menu *append_popup(std::unique_ptr<Menu> popup, const QString &text, const QIcon &icon = {},
                       std::uint32_t flags = 0);
    // Removes every item and pop-up.
    void clear();

    int item_count() const { return int(items.size()); }
    // The command id at the position; -1 for a pop-up, a separator or no item.
    int command_at(int position) const;
    Menu *sub_menu(int position) const;
    QString text_at(int position) const;
    bool owner_drawn_at(int position) const;
    // What the toolkit draws the item from (its text and icon); null when there is no item.
    QAction *action_at(int position) const;
    // Every command id of the menu and its pop-ups, in order.
    std::vector<int> command_ids() const;

    // MF_ flags of the item: MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR,
    // MF_OWNERDRAW; MENU_ITEM_NOT_FOUND when there is none.
    std::int32_t menu_state(int item, std::uint32_t by) const;
    // The previous state of the changed bits, or MENU_ITEM_NOT_FOUND.
    std::int32_t enable_item(int item, std::uint32_t flags);
    std::int32_t check_item(int item, std::uint32_t flags);
    bool modify_item(int item, std::uint32_t by, const QString &text, const QIcon &icon = {});
    // Replaces the item at the position with a pop-up, keeping its owner-drawn flag.
    bool set_popup_at(int position, std::unique_ptr<Menu> popup);
    bool delete_item(int item, std::uint32_t by);

    // Paints the pop-up's items on the light colour with a gutter shading into the bar colour
    // behind the images (from the first time it is about to show), or the bar on the bar
    // colour. Menus added later keep their own look.
    void set_theme_colors(const QColor &light, const QColor &bar);

private:
    struct Item {
        QAction *action = nullptr;
        int id = -1;
        std::uint32_t flags = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_OWNERDRAW
        std::unique_ptr<Menu> popup;
    };
    // The menu that holds the item and its position there.
    bool find(int item, std::uint32_t by, Menu *&menu, int &position);
    void add_action(QAction *action);
    void apply_flags(Item &item);
    void remove_at(int position);

    Kind kind_;
    QPointer<QWidget> widget;
    WindowHandle owner_ = 0;
    Menu *parent = nullptr;
    std::vector<Item> items;
};

// A description of a menu to build: a command (id), a separator (no text) or a pop-up
// (MF_POPUP, items; it may have none).
struct MenuEntry {
    QString text;
    int id = 0;
    std::uint32_t flags = 0;
    QIcon icon;
    std::vector<MenuEntry> items;

    static MenuEntry command(const QString &text, int id, std::uint32_t flags = 0,
                             const QIcon &icon = {}) {
        return {text, id, flags, icon, {}};
    }
    static MenuEntry popup(const QString &text, std::vector<MenuEntry> items) {
        return {text, 0, MF_POPUP, {}, std::move(items)};
    }
    static MenuEntry separator() { return {}; }
};
// Builds the entries into the menu, cleared first, so a second build leaves one set.
void build_menu(Menu &menu, const std::vector<MenuEntry> &entries);

// Shows the bar in the frame. The frame never deletes a bar it shows: the menu does, so a
// frame may switch between bars, and a bar may outlive it. Null takes the bar away.
void install_menu_bar(QMainWindow *frame, Menu *menu);
