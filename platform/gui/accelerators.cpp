#include "platform/gui/accelerators.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/event_bridge.h"
#include "platform/gui/input_state.h"
#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <map>

namespace {

struct InstalledTable {
    std::vector<Accel> entries;
    const Menu *menu;
};
std::map<WindowHandle, InstalledTable> installed;
AcceleratorVeto accelerator_veto = nullptr;

// The innermost frame with a table that holds the widget.
WindowHandle frame_holding(QWidget *widget) {
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (WindowHandle window = handle_of(w); window && installed.count(window)) return window;
    return 0;
}

bool in_modeless_dialog(QWidget *widget) {
    QWidget *parent = widget ? widget->parentWidget() : nullptr;
    return parent && is_modeless_dialog(handle_of(parent));
}

// A modal window's own loop translates no frame's table: a frame outside the active modal
// window takes no key, so a key in a message box cannot start the frame's command again.
bool blocked_by_modal(WindowHandle frame) {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) return false;
    for (QWidget *w = widget_of(frame); w; w = w->parentWidget())
        if (w == modal) return false;
    return true;
}

class AcceleratorFilter : public QObject {
public:
    bool eventFilter(QObject *receiver, QEvent *e) override {
        if (e->type() != QEvent::KeyPress || installed.empty()) return false;
        auto *widget = qobject_cast<QWidget *>(receiver);
        WindowHandle frame = widget ? frame_holding(widget) : 0;
        if (!frame || blocked_by_modal(frame)) return false;
        auto *key = static_cast<QKeyEvent *>(e);
        int virtual_key = virtual_key_of(key->key());
        if (!virtual_key) return false;
        if (virtual_key == VK_DELETE && in_modeless_dialog(widget)) return false;
        Msg message{nearest_handle(widget),  WM_KEYDOWN, WParam(virtual_key), 0, GetTickCount(),
                    cursor_screen_position()};
        if (accelerator_veto && accelerator_veto(frame, message)) return false;
        Qt::KeyboardModifiers held = key->modifiers();
        const InstalledTable &table = installed[frame];
        AccelMatch match =
            match_accelerator(table.entries, virtual_key,
                              {bool(held & Qt::ControlModifier), bool(held & Qt::ShiftModifier),
                               bool(held & Qt::AltModifier)},
                              table.menu);
        if (match.outcome == AccelOutcome::command)
            SendMessage(frame, WM_COMMAND, MAKEWPARAM(match.command, 1), 0);
        return match.outcome != AccelOutcome::none;
    }
};

void install_filter() {
    static AcceleratorFilter *filter = nullptr;
    if (!filter) {
        filter = new AcceleratorFilter;
        qApp->installEventFilter(filter);
    }
}

} // namespace

void write_accel(const Accel &entry, std::uint8_t out[ACCEL_ENTRY_SIZE]) {
    out[0] = entry.flags;
    out[1] = 0;
    out[2] = std::uint8_t(entry.key & 0xFF);
    out[3] = std::uint8_t(entry.key >> 8);
    out[4] = std::uint8_t(entry.command & 0xFF);
    out[5] = std::uint8_t(entry.command >> 8);
}

Accel read_accel(const std::uint8_t in[ACCEL_ENTRY_SIZE]) {
    return {in[0], std::uint16_t(in[2] | (in[3] << 8)), std::uint16_t(in[4] | (in[5] << 8))};
}

std::vector<Accel> read_accel_table(const std::uint8_t *bytes, std::size_t count) {
    std::vector<Accel> table;
    for (std::size_t i = 0; bytes && i < count; ++i)
        table.push_back(read_accel(bytes + i * ACCEL_ENTRY_SIZE));
    return table;
}

AccelMatch match_accelerator(const std::vector<Accel> &table, int virtual_key,
                             ModifierState modifiers, const Menu *menu) {
    for (const Accel &entry : table) {
        if (entry.key != virtual_key) continue;
        if ((entry.flags & FCONTROL) && !modifiers.control) continue;
        if ((entry.flags & FSHIFT) && !modifiers.shift) continue;
        if ((entry.flags & FALT) && !modifiers.alt) continue;
        if (!menu) return {AccelOutcome::command, entry.command};
        std::int32_t state = menu->menu_state(entry.command, MF_BYCOMMAND);
        if (state == MENU_ITEM_NOT_FOUND) continue;
        if (state & (MF_GRAYED | MF_DISABLED)) return {AccelOutcome::swallowed, entry.command};
        return {AccelOutcome::command, entry.command};
    }
    return {};
}

void install_accelerators(WindowHandle frame, std::vector<Accel> table, const Menu *menu) {
    install_filter();
    installed[frame] = {std::move(table), menu};
}

void remove_accelerators(WindowHandle frame) {
    installed.erase(frame);
}

void set_accelerator_veto(AcceleratorVeto veto) {
    accelerator_veto = veto;
}

std::int16_t VkKeyScan(char character) {
    auto c = static_cast<unsigned char>(character);
    if (c >= 'a' && c <= 'z') return std::int16_t(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return std::int16_t(0x100 | c);
    if (c >= '0' && c <= '9') return std::int16_t(c);
    struct Key {
        char character;
        std::int16_t scan;
    };
    // The punctuation of the US layout: the key's code, 0x100 when Shift makes it.
    static constexpr Key keys[] = {
        {' ', 0x020},  {'!', 0x131},    {'"', 0x1DE}, {'#', 0x133},  {'$', 0x134},  {'%', 0x135},
        {'&', 0x137},  {'\'', 0x0DE},   {'(', 0x139}, {')', 0x130},  {'*', 0x138},  {'+', 0x1BB},
        {',', 0x0BC},  {'-', 0x0BD},    {'.', 0x0BE}, {'/', 0x0BF},  {':', 0x1BA},  {';', 0x0BA},
        {'<', 0x1BC},  {'=', 0x0BB},    {'>', 0x1BE}, {'?', 0x1BF},  {'@', 0x132},  {'[', 0x0DB},
        {'\\', 0x0DC}, {']', 0x0DD},    {'^', 0x136}, {'_', 0x1BD},  {'`', 0x0C0},  {'{', 0x1DB},
        {'|', 0x1DC},  {'}', 0x1DD},    {'~', 0x1C0}, {'\b', 0x008}, {'\t', 0x009}, {'\n', 0x20D},
        {'\r', 0x00D}, {'\x1b', 0x01B},
    };
    for (const Key &k : keys)
        if (k.character == character) return k.scan;
    // The other control characters are Control with a letter.
    if (c >= 1 && c <= 26) return std::int16_t(0x200 | (c - 1 + 'A'));
    return -1;
}
