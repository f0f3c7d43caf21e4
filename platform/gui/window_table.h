// What the layer keeps per live window, beside its handle (private to platform/gui).
#pragma once

#include "platform/gui/window.h"

#include <functional>

struct WindowState {
    WindowProc proc = nullptr;
    PreTranslateProc pre_translate = nullptr;
    int control_id = 0;
    bool dialog = false;
};

// The state of a live window; nullptr for a stale handle. User-interface thread only.
WindowState *window_state(WindowHandle window);

// Runs enqueue under the table's lock when the window is live, so that a window cannot die
// between the check and the enqueue; false when it is gone.
bool post_if_live(WindowHandle window, const std::function<void()> &enqueue);
