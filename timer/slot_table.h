// Tables whose index is the handle of what they hold: the schedule table and each schedule's
// event array. An empty slot holds null; a new entry takes the first empty slot, or is
// appended when there is none.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace timer_lib {

// Null for an index outside the table or an empty slot.
template <typename T> T *slot_at(const std::vector<std::unique_ptr<T>> &slots, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return nullptr;
    return slots[static_cast<std::size_t>(index)].get();
}

template <typename T>
std::int32_t store_in_free_slot(std::vector<std::unique_ptr<T>> &slots, std::unique_ptr<T> item) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) {
            slots[i] = std::move(item);
            return static_cast<std::int32_t>(i);
        }
    }
    slots.push_back(std::move(item));
    return static_cast<std::int32_t>(slots.size() - 1);
}

} // namespace timer_lib
