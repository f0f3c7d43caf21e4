#include "app/id_pools.h"

#include <vector>

namespace {

struct MenuCommandSlot {
    std::uint16_t id = 0; // 0 while free
    std::string script_text;
    std::uint8_t position = 0;
    WindowMenu *owner = nullptr;
};

// Both pools start with one free slot and grow by one when every slot is taken.
std::vector<MenuCommandSlot> menu_slots(1);
std::vector<std::uint16_t> control_slots(1);

// The slot of an id, or null for an id outside the pool or beyond its current length.
MenuCommandSlot *menu_slot(std::uint16_t id) {
    if (id < kFirstMenuCommandId) return nullptr;
    std::size_t slot = id - kFirstMenuCommandId;
    if (slot >= menu_slots.size()) return nullptr;
    return &menu_slots[slot];
}

// The first free slot, a new one appended when none is free, or npos when the pool is full.
template <typename Slot, typename IsFree>
std::size_t take_slot(std::vector<Slot> &slots, std::size_t limit, IsFree is_free) {
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        if (is_free(slots[slot])) return slot;
    if (slots.size() >= limit) return static_cast<std::size_t>(-1);
    slots.emplace_back();
    return slots.size() - 1;
}

} // namespace

std::uint16_t AllocMenuCommandId(WindowMenu *owner, const char *script_text,
                                 std::uint8_t position) {
    std::size_t slot = take_slot(menu_slots, kMenuCommandSlots,
                                 [](const MenuCommandSlot &s) { return s.id == 0; });
    if (slot == static_cast<std::size_t>(-1)) return 0;
    MenuCommandSlot &taken = menu_slots[slot];
    taken.id = static_cast<std::uint16_t>(kFirstMenuCommandId + slot);
    taken.script_text = script_text ? script_text : "";
    taken.position = position;
    taken.owner = owner;
    return taken.id;
}

void FreeMenuCommandId(std::uint16_t id) {
    if (MenuCommandSlot *slot = menu_slot(id)) *slot = MenuCommandSlot{};
}

const char *MenuCommandScript(std::uint16_t id) {
    MenuCommandSlot *slot = menu_slot(id);
    if (!slot || slot->id == 0 || slot->script_text.empty()) return nullptr;
    return slot->script_text.c_str();
}

std::uint8_t MenuCommandFlag(std::uint16_t id) {
    MenuCommandSlot *slot = menu_slot(id);
    return slot ? slot->position : 0;
}

WindowMenu *MenuCommandOwner(std::uint16_t id) {
    MenuCommandSlot *slot = menu_slot(id);
    return slot ? slot->owner : nullptr;
}

std::uint16_t AllocControlId() {
    std::size_t slot =
        take_slot(control_slots, kControlSlots, [](std::uint16_t id) { return id == 0; });
    if (slot == static_cast<std::size_t>(-1)) return 0;
    control_slots[slot] = static_cast<std::uint16_t>(kFirstControlId + slot);
    return control_slots[slot];
}

void FreeControlId(std::uint16_t id) {
    if (id < kFirstControlId) return;
    std::size_t slot = id - kFirstControlId;
    if (slot < control_slots.size()) control_slots[slot] = 0;
}

void ResetIdPools() {
    menu_slots.assign(1, MenuCommandSlot{});
    control_slots.assign(1, 0);
}
