// A script window's menu as the frames use it: the built menu, its window-list pop-up, the
// accelerator table of its items and the definition objects behind its items. The reading of
// menu definitions and the building of the items grow this record; the frames only install
// what it holds.
#pragma once

#include "platform/base/movable_memory.h"

#include <cstdint>
#include <vector>

class Menu;
struct CPR_WIN;
struct Symbol;

class WindowMenu {
public:
    WindowMenu() = default;
    ~WindowMenu();
    WindowMenu(const WindowMenu &) = delete;
    WindowMenu &operator=(const WindowMenu &) = delete;

    // Appends an entry to the table in its six-byte layout, growing it by 10 entries when full.
    bool AddAccelerator(std::uint8_t flags, std::uint16_t key, std::uint16_t command);
    // The object that stands for an item (by command id) or a pop-up (by its menu); null
    // when the menu holds none.
    Symbol *ItemObject(int command) const;
    Symbol *PopupObject(const Menu *popup) const;
    void SetItemObject(int command, const Menu *popup, Symbol *object);

    std::int32_t acceleratorCapacity = 0;
    std::int32_t acceleratorCount = 0;
    MemHandle acceleratorTable = 0;
    Menu *windowListMenu = nullptr;
    Menu *nativeMenu = nullptr; // not owned here yet: the builder owns it
    std::uint32_t currentCommandId = 0;
    Symbol *definition = nullptr;
    CPR_WIN *ownerWindow = nullptr;
    std::uint32_t definitionNumber = 0;

private:
    struct ItemObjectEntry {
        int command;
        const Menu *popup;
        Symbol *object;
    };
    std::vector<ItemObjectEntry> itemObjects_;
};
