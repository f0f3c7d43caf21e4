// The hidden root window of the application: it owns the script timers, hears the sound and
// video devices' completion notifications on behalf of the media layer, and turns a close
// request into a request to quit.
#pragma once

#include "platform/gui/window.h"

#include <QWidget>

#include <cstdint>

struct Symbol;

// Sixteen script timers with the ids 1025 to 1040. A script timer fires once: its procedure
// is called with no arguments and the slot is free again.
constexpr int SCRIPT_TIMER_SLOTS = 16;
constexpr std::uint16_t FIRST_SCRIPT_TIMER_ID = 1025;

// MM_MCINOTIFY as the media layer needs it: the notification's code (1 for a successful
// completion) and the device id it names. Set by the media layer; without one the
// notification is reported and does nothing.
using MediaCompletionHook = void (*)(WParam code, LParam device);
void SetMediaCompletionHook(MediaCompletionHook hook);

class CMeroRoot : public QWidget {
public:
    explicit CMeroRoot(QWidget *parent = nullptr);
    ~CMeroRoot() override;

    WindowHandle Handle() const { return handle_; }
    // 1 when a timer was started; 0 when the 16 slots are taken or the system refused it.
    int StartTimer(Symbol *procedure, std::uint32_t milliseconds);
    // 1 when a timer of the procedure (the one in the lowest slot) was found and stopped.
    int StopTimer(Symbol *procedure);

    LResult WindowProc(MessageId message, WParam wparam, LParam lparam);

private:
    void OnTimer(std::uint32_t id);
    void OnClose();

    WindowHandle handle_ = 0;
};

// The application's root window, made by the main frame's set-up; null while none exists.
CMeroRoot *RootWindow();
// The root as a hidden child of the main window (or of none), replacing an earlier one.
CMeroRoot *CreateRootWindow(QWidget *main_window);
void DestroyRootWindow();
