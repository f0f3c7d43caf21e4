#include "app/windows/window_menu.h"

#include "platform/gui/accelerators.h"

#include <cstring>

namespace {
constexpr std::int32_t ACCELERATOR_GROWTH = 10;
}

WindowMenu::~WindowMenu() {
    if (acceleratorTable) mem_free(acceleratorTable);
}

bool WindowMenu::AddAccelerator(std::uint8_t flags, std::uint16_t key, std::uint16_t command) {
    if (acceleratorCount == acceleratorCapacity) {
        std::int32_t capacity = acceleratorCapacity + ACCELERATOR_GROWTH;
        MemHandle grown = mem_alloc(kMemMoveable, std::size_t(capacity) * ACCEL_ENTRY_SIZE);
        if (!grown) return false;
        if (acceleratorTable) {
            std::memcpy(mem_lock(grown), mem_lock(acceleratorTable),
                        std::size_t(acceleratorCount) * ACCEL_ENTRY_SIZE);
            mem_unlock(acceleratorTable);
            mem_unlock(grown);
            mem_free(acceleratorTable);
        }
        acceleratorTable = grown;
        acceleratorCapacity = capacity;
    }
    auto *bytes = static_cast<std::uint8_t *>(mem_lock(acceleratorTable));
    write_accel({flags, key, command}, bytes + std::size_t(acceleratorCount) * ACCEL_ENTRY_SIZE);
    mem_unlock(acceleratorTable);
    ++acceleratorCount;
    return true;
}

Symbol *WindowMenu::ItemObject(int command) const {
    for (const ItemObjectEntry &entry : itemObjects_)
        if (!entry.popup && entry.command == command) return entry.object;
    return nullptr;
}

Symbol *WindowMenu::PopupObject(const Menu *popup) const {
    for (const ItemObjectEntry &entry : itemObjects_)
        if (popup && entry.popup == popup) return entry.object;
    return nullptr;
}

void WindowMenu::SetItemObject(int command, const Menu *popup, Symbol *object) {
    itemObjects_.push_back({popup ? 0 : command, popup, object});
}
