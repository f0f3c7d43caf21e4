#include "app/id_pools.h"

#include <algorithm>
#include <cstddef>
#include <string>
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
// Every slot below these is taken, so that taking many ids in a row stays linear.
std::size_t menu_slots_taken_below = 0;
std::size_t control_slots_taken_below = 0;

// The slot of an id, or null for an id outside the pool or beyond its current length.
MenuCommandSlot *menu_slot(std::uint16_t id) {
    if (id < kFirstMenuCommandId) return nullptr;
    std::size_t slot = id - kFirstMenuCommandId;
    if (slot >= menu_slots.size()) return nullptr;
    return &menu_slots[slot];
}

// The first free slot, a new one appended when none is free, or npos when the pool is full.
template <typename Slot, typename IsFree>
std::size_t take_slot(std::vector<Slot> &slots, std::size_t &taken_below, std::size_t limit,
                      IsFree is_free) {
    for (; taken_below < slots.size(); ++taken_below)
        if (is_free(slots[taken_below])) return taken_below++;
    if (slots.size() >= limit) return static_cast<std::size_t>(-1);
    slots.emplace_back();
    return taken_below++;
}

} // namespace

std::uint16_t AllocMenuCommandId(WindowMenu *owner, const char *script_text,
                                 std::uint8_t position) {
    std::size_t slot = take_slot(menu_slots, menu_slots_taken_below, kMenuCommandSlots,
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
    if (MenuCommandSlot *slot = menu_slot(id)) {
        *slot = MenuCommandSlot{};
        menu_slots_taken_below =
            std::min(menu_slots_taken_below, std::size_t(id - kFirstMenuCommandId));
    }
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
    std::size_t slot = take_slot(control_slots, control_slots_taken_below, kControlSlots,
                                 [](std::uint16_t id) { return id == 0; });
    if (slot == static_cast<std::size_t>(-1)) return 0;
    control_slots[slot] = static_cast<std::uint16_t>(kFirstControlId + slot);
    return control_slots[slot];
}

void FreeControlId(std::uint16_t id) {
    if (id < kFirstControlId) return;
    std::size_t slot = id - kFirstControlId;
    if (slot < control_slots.size()) {
        control_slots[slot] = 0;
        control_slots_taken_below = std::min(control_slots_taken_below, slot);
    }
}

void ResetIdPools() {
    menu_slots.assign(1, MenuCommandSlot{});
    control_slots.assign(1, 0);
    menu_slots_taken_below = control_slots_taken_below = 0;
}
