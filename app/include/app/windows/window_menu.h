// A script window's menu bar or pop-up menu built from a script menu definition: the engine's
// menu builder gives the items, each text action gets a menu command id that carries its
// script text, the items' accelerator texts make the accelerator table the frames install,
// and text commands enable, check, rebuild or relabel items. The frames read the objects
// behind items and pop-ups for their status texts.
#pragma once

#include "app/windows/mero_menu.h"
#include "engine/menu_record.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/accelerators.h"

#include <QIcon>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CPR_WIN;
struct Symbol;

// The names an accelerator text may use for keys, with their virtual-key codes; the last
// entry has an empty name.
struct AcceleratorKeyName {
    const char *name;
    std::uint16_t key;
};
extern const AcceleratorKeyName AcceleratorKeyNames[30];

// An accelerator text such as "ctrl+shift+f5": false when it is refused.
bool ParseAcceleratorText(const char *text, std::uint8_t &flags, std::uint16_t &key);

// The frames that show the menu or its accelerators let them go (the menu is going away).
class WindowMenu;
void ForgetInstalledMenu(WindowMenu *menu);

class WindowMenu {
public:
    // What the window menu adds to an item of the engine's record.
    struct ItemState {
        QIcon images[2];
        std::uint16_t commandId = 0;
        int position = -1; // in the native menu; -1 while the item is not in it
    };

    WindowMenu() = default;
    ~WindowMenu();
    WindowMenu(const WindowMenu &) = delete;
    WindowMenu &operator=(const WindowMenu &) = delete;
    static void Delete(WindowMenu *menu);

    // 1 when the definition loads as a menu with at least one keyed item; 0 otherwise.
    int SetDefinition(Symbol *definition);
    // Makes the native menu (a bar or a pop-up) and fills it; always 1. Building again
    // empties the native menu and gives back the items' ids and keys first.
    int Build(int as_menu_bar);
    // Lines "key verb": 1 when every line applied, 0 when one failed or the value is no text.
    int ApplyCommands(Symbol *value);
    int ApplyCommand(const std::string &line);
    // Frees the command ids, the native menu, the items, the sub-menus and the table.
    void Destroy();

    // Appends an entry in its six-byte layout, growing the table by 10 entries when full; an
    // entry with the same flags and key takes the new command instead.
    bool AddAccelerator(std::uint8_t flags, std::uint16_t key, std::uint16_t command);
    void RemoveAccelerator(std::uint16_t command);
    // The table's entries, for a frame to install.
    std::vector<Accel> AcceleratorEntries() const;
    // The object that stands for an item (by command id) or a pop-up (by its menu); null
    // when the menu holds none.
    Symbol *ItemObject(int command) const;
    Symbol *PopupObject(const Menu *popup) const;
    void SetItemObject(int command, const Menu *popup, Symbol *object);

    std::int32_t acceleratorCapacity = 0;
    std::int32_t acceleratorCount = 0;
    MemHandle acceleratorTable = 0;
    CMeroMenu *windowListMenu = nullptr;
    // Owned by a top-level menu; a sub-menu's lives in its parent's native menu.
    CMeroMenu *nativeMenu = nullptr;
    std::uint32_t currentCommandId = 0;
    std::string title;
    Symbol *definition = nullptr;
    std::unique_ptr<MenuRecord> record;
    std::vector<ItemState> items;       // one per item of the record
    std::vector<WindowMenu *> subMenus; // owned; null where an item opens none
    std::int32_t subMenuFlag = 0;
    CPR_WIN *ownerWindow = nullptr;
    std::uint32_t definitionNumber = 0;

private:
    void LoadSubmenus();
    void Populate();
    void BuildItems(WindowMenu &accelerator_owner);
    // Appends item i as a command (or separator) or, with a sub-menu, as a pop-up.
    void AppendItem(std::size_t i, WindowMenu &accelerator_owner, bool top_level);
    // The accelerator text of the holder's item i, bound to its command id.
    void AddItemAccelerator(const WindowMenu &holder, std::size_t i);
    void ForgetItemObject(int command, const Menu *popup);
    // Gives back the ids of the built items, here and below; the native menus stay.
    void ReleaseBuiltItems();
    void Clear(WindowMenu &accelerator_owner);
    int Refresh(std::size_t i);
    int Relabel(std::size_t i, const std::string &text);
    void LoadImages(std::size_t i);

    struct ItemObjectEntry {
        int command;
        const Menu *popup;
        Symbol *object;
    };
    std::vector<ItemObjectEntry> itemObjects_;
};
