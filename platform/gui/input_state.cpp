#include "platform/gui/input_state.h"

#include "platform/gui/cursors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include <array>
#include <atomic>
#include <chrono>

namespace {

// Written on the user-interface thread; atomics so that workers may read.
std::array<std::atomic<std::uint8_t>, 256> keys{}; // bit 0 down, bit 1 toggle

WindowHandle capture_holder = 0;
int wait_depth = 0;

void show_wait_cursor(bool show) {
    // Engine runs and tools without a window system have no cursor to change.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return;
    if (show)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace

std::int16_t GetKeyState(int virtual_key) {
    if (virtual_key < 0 || virtual_key > 255) return 0;
    std::uint8_t state = keys[virtual_key];
    return std::int16_t(((state & 1) ? 0xFF80 : 0) | ((state & 2) ? 1 : 0));
}

std::int16_t GetAsyncKeyState(int virtual_key) {
    return std::int16_t(GetKeyState(virtual_key) & 0x8000);
}

void record_key(int virtual_key, bool down) {
    if (virtual_key < 0 || virtual_key > 255) return;
    std::uint8_t state = keys[virtual_key];
    if (down && !(state & 1)) state ^= 2;
    keys[virtual_key] = std::uint8_t(down ? (state | 1) : (state & ~1));
}

std::uint32_t GetTickCount() {
    using namespace std::chrono;
    return std::uint32_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

WindowHandle SetCapture(WindowHandle window) {
    QWidget *widget = widget_of(window);
    if (!widget) return 0;
    WindowHandle previous = GetCapture();
    capture_holder = window;
    return previous;
}

bool ReleaseCapture() {
    capture_holder = 0;
    return true;
}

WindowHandle GetCapture() {
    if (!widget_of(capture_holder)) capture_holder = 0;
    return capture_holder;
}

WindowHandle WindowFromPoint(QPoint screen) {
    return nearest_handle(QApplication::widgetAt(screen));
}

bool ClientToScreen(WindowHandle window, QPoint &point) {
    QWidget *widget = widget_of(window);
    if (widget) point = widget->mapToGlobal(point);
    return widget != nullptr;
}

bool ScreenToClient(WindowHandle window, QPoint &point) {
    QWidget *widget = widget_of(window);
    if (widget) point = widget->mapFromGlobal(point);
    return widget != nullptr;
}

QPoint cursor_screen_position() {
    return QCursor::pos();
}

bool set_window_cursor(WindowHandle window, int cursor_id) {
    QWidget *widget = widget_of(window);
    std::optional<QCursor> cursor = cursor_of_id(cursor_id);
    if (!widget || !cursor) return false;
    widget->setCursor(*cursor);
    return true;
}

bool show_cursor_now(int cursor_id) {
    std::optional<QCursor> cursor = cursor_of_id(cursor_id);
    if (!cursor) return false;
    QWidget *target = QApplication::widgetAt(QCursor::pos());
    if (!target) target = QApplication::activeWindow();
    if (target) target->setCursor(*cursor);
    return true;
}

void BeginWaitCursor() {
    if (wait_depth++ == 0) show_wait_cursor(true);
}

void EndWaitCursor() {
    if (wait_depth > 0 && --wait_depth == 0) show_wait_cursor(false);
}

int wait_cursor_depth() {
    return wait_depth;
}

int set_wait_cursor_depth(int depth) {
    int old = wait_depth;
    depth = std::max(depth, 0);
    if ((old > 0) != (depth > 0)) show_wait_cursor(depth > 0);
    wait_depth = depth;
    return old;
}
