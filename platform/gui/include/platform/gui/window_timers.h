// Window timers: WM_TIMER with the timer's id reaches the window's procedure after each
// interval, from whichever message loop runs, until the timer is killed or the window dies.
#pragma once

#include "platform/gui/window_handles.h"

#include <cstdint>

// Starting an id that runs already restarts it. The id, or 0 for a stale handle or an id
// of 0.
std::uint32_t SetTimer(WindowHandle window, std::uint32_t id, std::uint32_t milliseconds);
bool KillTimer(WindowHandle window, std::uint32_t id);
