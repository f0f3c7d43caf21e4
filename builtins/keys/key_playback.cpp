#include "builtins/keys/key_playback.h"

#include "builtins/builtin_arguments.h"
#include "builtins/keys/key_text.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/accelerators.h"
#include "platform/gui/event_bridge.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/message_loop.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int KEY_SHIFT_STATE = 0x100, KEY_CONTROL_STATE = 0x200;

bool widgets_available() {
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

int qt_key_of(int vk) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
    if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
    struct Pair {
        int vk, qt;
    };
    static constexpr Pair keys[] = {
        {VK_BACK, Qt::Key_Backspace}, {VK_TAB, Qt::Key_Tab},     {0x0C, Qt::Key_Clear},
        {VK_RETURN, Qt::Key_Return},  {VK_SHIFT, Qt::Key_Shift}, {VK_CONTROL, Qt::Key_Control},
        {VK_MENU, Qt::Key_Alt},       {VK_PAUSE, Qt::Key_Pause}, {VK_CAPITAL, Qt::Key_CapsLock},
        {VK_ESCAPE, Qt::Key_Escape},  {VK_SPACE, Qt::Key_Space}, {VK_PRIOR, Qt::Key_PageUp},
        {VK_NEXT, Qt::Key_PageDown},  {VK_END, Qt::Key_End},     {VK_HOME, Qt::Key_Home},
        {VK_LEFT, Qt::Key_Left},      {VK_UP, Qt::Key_Up},       {VK_RIGHT, Qt::Key_Right},
        {VK_DOWN, Qt::Key_Down},      {0x2C, Qt::Key_Print},     {VK_INSERT, Qt::Key_Insert},
        {VK_DELETE, Qt::Key_Delete},  {0x2F, Qt::Key_Help},      {0x90, Qt::Key_NumLock},
        {0x91, Qt::Key_ScrollLock},
    };
    for (const Pair &p : keys)
        if (p.vk == vk) return p.qt;
    // The punctuation keys are known by the character they type without Shift.
    for (int c = 0x21; c < 0x7F; ++c)
        if (VkKeyScan(char(c)) == vk) return c;
    return Qt::Key_unknown;
}

// The character the key types in this shift state, as the keyboard layout gives it.
QString text_of_key(int vk, bool shift, bool control) {
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) return {};
    int wanted = vk | (shift ? KEY_SHIFT_STATE : 0) | (control ? KEY_CONTROL_STATE : 0);
    for (int c = 1; c < 0x7F; ++c)
        if (VkKeyScan(char(c)) == wanted) return QString(QChar(c));
    return {};
}

QKeyEvent *key_event_of(const KeyStroke &stroke, const KeyEventPlayer &player) {
    Qt::KeyboardModifiers modifiers;
    if (player.shift()) modifiers |= Qt::ShiftModifier;
    if (player.control()) modifiers |= Qt::ControlModifier;
    // The window layer reads a key of the menu layer from the Alt modifier.
    if (stroke.system) modifiers |= Qt::AltModifier;
    return new QKeyEvent(stroke.down ? QEvent::KeyPress : QEvent::KeyRelease,
                         qt_key_of(stroke.virtual_key), modifiers,
                         text_of_key(stroke.virtual_key, player.shift(), player.control()));
}

// Takes the key presses waiting for one window, remembering the first.
class KeyDownTaker : public QObject {
public:
    explicit KeyDownTaker(QWidget *window) : window_(window) { qApp->installEventFilter(this); }
    ~KeyDownTaker() override { qApp->removeEventFilter(this); }
    int first_key = 0;

protected:
    bool eventFilter(QObject *receiver, QEvent *e) override {
        if (e->type() != QEvent::KeyPress || receiver != window_) return false;
        if (!taken_) first_key = virtual_key_of(static_cast<QKeyEvent *>(e)->key());
        taken_ = true;
        return true;
    }

private:
    QPointer<QWidget> window_;
    bool taken_ = false;
};

QWidget *focus_window_or_activate() {
    if (QWidget *focus = QApplication::focusWidget()) return focus;
    QWidget *active = QApplication::activeWindow();
    if (!active) return nullptr;
    active->activateWindow();
    active->setFocus();
    return active;
}

} // namespace

int PlayKeyText(std::string_view text) {
    std::vector<std::uint8_t> codes;
    if (int error = ParseKeyText(text, codes)) return error;
    if (!widgets_available()) return KEY_PLAYBACK_UNAVAILABLE;
    KeyEventPlayer player(std::move(codes));
    KeyStroke stroke{};
    while (player.next(stroke)) {
        // The focus may move with a key (Tab), so each key goes where the focus is now.
        if (QWidget *target = QApplication::focusWidget())
            QCoreApplication::postEvent(target, key_event_of(stroke, player));
        pump_pending_messages();
    }
    return 0;
}

Symbol *bi_sendKey(Symbol *, Symbol *keys) {
    int type = value_type(keys);
    if (is_no_value(keys) || (type != TYPE_CHAR && type != TYPE_TEXT)) return MUSYM;
    const char *text = value_text(keys);
    return logical_answer(PlayKeyText(text ? text : "") == 0);
}

Symbol *bi_w_check_key(Symbol *key) {
    if (is_no_value(key) || value_type(key) != TYPE_CHAR) return MUSYM;
    const char *name = value_text(key);
    if (!name) return MUSYM;
    for (auto [word, vk] :
         {std::pair{"SHIFT", VK_SHIFT}, {"CONTROL", VK_CONTROL}, {"ALT", VK_MENU}})
        if (std::strcmp(name, word) == 0) return logical_answer(GetKeyState(vk) & 0x8000);
    const int vk = KeyNameToVk(name);
    if (!vk || !widgets_available()) return MUSYM;
    QWidget *window = focus_window_or_activate();
    if (!window) return MUSYM;
    KeyDownTaker taker(window);
    pump_pending_messages();
    return logical_answer(taker.first_key == (vk & 0xFF));
}
