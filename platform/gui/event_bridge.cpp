#include "platform/gui/event_bridge.h"

#include "platform/gui/input_state.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <vector>

namespace {

struct Translation {
    WindowHandle window;
    MessageId message;
    bool to_widget = false;
};
std::vector<Translation> translations; // innermost last

// Gives the message its pre-translation and procedure; true when the widget should still get
// the toolkit's event.
bool deliver(WindowHandle window, MessageId message, WParam wparam, LParam lparam,
             bool *pre_translated = nullptr) {
    Msg msg{window, message, wparam, lparam, GetTickCount(), cursor_screen_position()};
    note_message();
    if (PreTranslateMessage(msg)) {
        if (pre_translated) *pre_translated = true;
        return false;
    }
    translations.push_back({window, message});
    SendMessage(window, message, wparam, lparam);
    bool to_widget = translations.back().to_widget;
    translations.pop_back();
    return to_widget;
}

WParam mouse_key_flags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WParam flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

MessageId mouse_message(QEvent::Type type, Qt::MouseButton button) {
    // Button messages come in threes: down, up, double click.
    int step = type == QEvent::MouseButtonPress ? 0 : type == QEvent::MouseButtonRelease ? 1 : 2;
    switch (button) {
    case Qt::LeftButton:
        return WM_LBUTTONDOWN + step;
    case Qt::RightButton:
        return WM_RBUTTONDOWN + step;
    case Qt::MiddleButton:
        return WM_MBUTTONDOWN + step;
    default:
        return WM_NULL;
    }
}

// The point is in the window's client coordinates.
bool translate_mouse(WindowHandle window, QMouseEvent *e, QPoint at) {
    MessageId message =
        e->type() == QEvent::MouseMove ? WM_MOUSEMOVE : mouse_message(e->type(), e->button());
    if (message == WM_NULL) return false;
    return !deliver(window, message, mouse_key_flags(e->buttons(), e->modifiers()),
                    MAKELPARAM(at.x(), at.y()));
}

bool is_mouse_event(QEvent::Type type) {
    return type == QEvent::MouseMove || type == QEvent::MouseButtonPress ||
           type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
}

// While a window holds the capture, mouse events meant for any other widget or top-level
// window go to it, in its own coordinates. The toolkit's grab is not used: not every platform
// offers it.
bool redirect_to_capture(QObject *receiver, QMouseEvent *e) {
    WindowHandle holder = GetCapture();
    QWidget *capture = widget_of(holder);
    if (!capture || receiver == capture) return false;
    translate_mouse(holder, e, capture->mapFromGlobal(e->globalPosition().toPoint()));
    return true;
}

bool translate_key(WindowHandle window, QKeyEvent *e) {
    int key = virtual_key_of(e->key());
    bool down = e->type() == QEvent::KeyPress;
    bool alt = e->modifiers() & Qt::AltModifier;
    LParam flags = 1 | (alt ? 1 << 29 : 0);
    if (!down)
        flags |= (1ll << 30) | (1ll << 31);
    else if (e->isAutoRepeat())
        flags |= 1ll << 30;
    MessageId message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    bool pre_translated = false;
    bool to_widget = key == 0 || deliver(window, message, WParam(key), flags, &pre_translated);
    // The character follows its key unless pre-translation took the key.
    QString text = e->text();
    if (down && !pre_translated && text.size() == 1) {
        MessageId char_message = alt ? WM_SYSCHAR : WM_CHAR;
        to_widget = deliver(window, char_message, WParam(text.at(0).unicode()), flags) && to_widget;
    }
    // Tab moves the focus only through a dialog's keyboard handling, never by the toolkit's
    // own focus chain.
    bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
    return tab || !to_widget;
}

// A key left to the widget is handed to it here, and counts as taken whatever the widget
// does with it: the toolkit would otherwise offer a key the widget ignores to the parents,
// and a window never sees the keys of a child window.
bool key_to_widget(QWidget *widget, QKeyEvent *e) {
    static_cast<QObject *>(widget)->event(e);
    e->accept();
    return true;
}

class EventBridge : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *e) override;
};

bool EventBridge::eventFilter(QObject *watched, QEvent *e) {
    auto *widget = qobject_cast<QWidget *>(watched);
    WindowHandle window = widget ? handle_of(widget) : 0;
    if (!window || !IsWindow(window)) return false;
    switch (e->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return translate_mouse(window, static_cast<QMouseEvent *>(e),
                               static_cast<QMouseEvent *>(e)->position().toPoint());
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return translate_key(window, static_cast<QKeyEvent *>(e)) ||
               key_to_widget(widget, static_cast<QKeyEvent *>(e));
    case QEvent::FocusIn:
        deliver(window, WM_SETFOCUS, 0, 0);
        return false;
    case QEvent::FocusOut:
        deliver(window, WM_KILLFOCUS, 0, 0);
        return false;
    case QEvent::Resize:
        deliver(window, WM_SIZE, WParam(window_size_kind(widget)),
                MAKELPARAM(widget->width(), widget->height()));
        return false;
    case QEvent::Move:
        deliver(window, WM_MOVE, 0, MAKELPARAM(widget->x(), widget->y()));
        return false;
    case QEvent::Close:
        // Left to the default, closing destroys the window, as DefWindowProc does.
        if (deliver(window, WM_CLOSE, 0, 0)) {
            DestroyWindow(window);
            return false;
        }
        e->ignore();
        return true;
    default:
        return false;
    }
}

EventBridge *widget_bridge() {
    static EventBridge *bridge = new EventBridge;
    return bridge;
}

class InputRecorder : public QObject {
public:
    bool eventFilter(QObject *receiver, QEvent *e) override {
        record(e);
        return is_mouse_event(e->type()) &&
               redirect_to_capture(receiver, static_cast<QMouseEvent *>(e));
    }

private:
    static void record_modifiers(Qt::KeyboardModifiers modifiers) {
        record_key(VK_SHIFT, modifiers & Qt::ShiftModifier);
        record_key(VK_CONTROL, modifiers & Qt::ControlModifier);
        record_key(VK_MENU, modifiers & Qt::AltModifier);
    }
    // The modifiers an event carries first; a modifier key's own press or release then has
    // the last word, since its event carries the state from before.
    static void record(QEvent *e) {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto *k = static_cast<QKeyEvent *>(e);
            record_modifiers(k->modifiers());
            record_key(virtual_key_of(k->key()), e->type() == QEvent::KeyPress);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto *m = static_cast<QMouseEvent *>(e);
            record_modifiers(m->modifiers());
            record_key(VK_LBUTTON, m->buttons() & Qt::LeftButton);
            record_key(VK_RBUTTON, m->buttons() & Qt::RightButton);
            record_key(VK_MBUTTON, m->buttons() & Qt::MiddleButton);
            break;
        }
        default:
            break;
        }
    }
};

} // namespace

void bridge_widget_events(QWidget *widget) {
    widget->setMouseTracking(true); // windows see every move, buttons down or not
    // Mouse input stays with the window it is for, as keys do (key_to_widget).
    widget->setAttribute(Qt::WA_NoMousePropagation);
    widget->removeEventFilter(widget_bridge());
    widget->installEventFilter(widget_bridge());
}

bool leave_to_widget(WindowHandle window, MessageId message) {
    if (translations.empty()) return false;
    Translation &t = translations.back();
    if (t.window != window || t.message != message) return false;
    t.to_widget = true;
    return true;
}

void install_event_bridge() {
    static InputRecorder *recorder = nullptr;
    if (!recorder) {
        recorder = new InputRecorder;
        qApp->installEventFilter(recorder);
    }
}

int window_size_kind(const QWidget *widget) {
    return widget->isMinimized()   ? SIZE_MINIMIZED
           : widget->isMaximized() ? SIZE_MAXIMIZED
                                   : SIZE_RESTORED;
}

int virtual_key_of(int qt_key) {
    if ((qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) ||
        (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z))
        return qt_key; // the same ASCII codes
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return VK_F1 + (qt_key - Qt::Key_F1);
    struct Pair {
        int qt, vk;
    };
    static constexpr Pair keys[] = {
        {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},      {Qt::Key_Pause, VK_PAUSE},
        {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
        {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
        {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
        {Qt::Key_Delete, VK_DELETE},
    };
    for (const Pair &p : keys)
        if (p.qt == qt_key) return p.vk;
    return 0;
}
