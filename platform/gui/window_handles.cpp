#include "platform/gui/window_handles.h"

#include "platform/gui/window_table.h"

#include <QPointer>
#include <QWidget>

#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::uint32_t slot_bits = 16;
constexpr std::uint32_t slot_mask = (1u << slot_bits) - 1;

struct Slot {
    QPointer<QWidget> widget;
    std::uint16_t generation = 0;
    bool live = false;
    WindowState state;
};

// Workers only read window_slots under the lock; the user-interface thread is the only writer, and
// writes under the lock, so its own reads need none.
std::mutex table_lock;
std::vector<Slot> window_slots(1); // slot 0 is never handed out, so no handle is 0
std::deque<std::uint32_t> free_slots;
// The handle of each attached widget; read and written on the user-interface thread only. A
// table rather than a property of the widget: handles are looked up for every child a search
// visits, and a property lookup walks the widget's whole meta-object first.
std::unordered_map<const QWidget *, WindowHandle> handles_by_widget;

void forget_widget(const QWidget *widget, WindowHandle window) {
    auto found = handles_by_widget.find(widget);
    if (found != handles_by_widget.end() && found->second == window) handles_by_widget.erase(found);
}

std::uint32_t slot_index(WindowHandle window) {
    return window & slot_mask;
}

Slot *live_slot(WindowHandle window) {
    std::uint32_t index = slot_index(window);
    if (index == 0 || index >= window_slots.size()) return nullptr;
    Slot &slot = window_slots[index];
    if (!slot.live || slot.generation != window >> slot_bits) return nullptr;
    return &slot;
}

void release_slot(std::uint32_t index, std::uint16_t generation) {
    std::lock_guard lock(table_lock);
    Slot &slot = window_slots[index];
    if (!slot.live || slot.generation != generation) return; // forgotten already
    slot.live = false;
    ++slot.generation;
    slot.state = {};
    free_slots.push_back(index); // oldest first, so a slot comes back as late as possible
}

} // namespace

WindowHandle handle_for_widget(QWidget *widget) {
    if (WindowHandle existing = handle_of(widget)) return existing;
    std::uint32_t index;
    {
        std::lock_guard lock(table_lock);
        if (!free_slots.empty()) {
            index = free_slots.front();
            free_slots.pop_front();
        } else {
            if (window_slots.size() > slot_mask) return 0;
            index = std::uint32_t(window_slots.size());
            window_slots.emplace_back();
        }
        Slot &slot = window_slots[index];
        slot.widget = widget;
        slot.live = true;
    }
    std::uint16_t generation = window_slots[index].generation;
    WindowHandle window = (std::uint32_t(generation) << slot_bits) | index;
    handles_by_widget[widget] = window;
    QObject::connect(widget, &QObject::destroyed, [widget, window, index, generation] {
        forget_widget(widget, window);
        release_slot(index, generation);
    });
    return window;
}

WindowHandle handle_of(const QWidget *widget) {
    if (!widget) return 0;
    auto found = handles_by_widget.find(widget);
    return found == handles_by_widget.end() ? 0 : found->second;
}

QWidget *widget_of(WindowHandle window) {
    Slot *slot = live_slot(window);
    return slot ? slot->widget.data() : nullptr;
}

WindowHandle nearest_handle(const QWidget *widget) {
    for (; widget; widget = widget->parentWidget())
        if (WindowHandle window = handle_of(widget)) return window;
    return 0;
}

bool IsWindow(WindowHandle window) {
    std::lock_guard lock(table_lock);
    return live_slot(window) != nullptr;
}

void forget_handles(QWidget *widget) {
    QList<QWidget *> widgets = widget->findChildren<QWidget *>();
    widgets.prepend(widget);
    for (QWidget *w : widgets) {
        WindowHandle window = handle_of(w);
        if (!window) continue;
        release_slot(slot_index(window), std::uint16_t(window >> slot_bits));
        forget_widget(w, window);
    }
}

WindowState *window_state(WindowHandle window) {
    Slot *slot = live_slot(window);
    return slot && slot->widget ? &slot->state : nullptr;
}

bool post_if_live(WindowHandle window, const std::function<void()> &enqueue) {
    std::lock_guard lock(table_lock);
    if (!live_slot(window)) return false;
    enqueue();
    return true;
}
