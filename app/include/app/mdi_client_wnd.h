// The window object of the main frame's MDI client area: it gives the area a handle of its
// own class, whose procedure leaves every message to the default.
#pragma once

#include "platform/gui/window.h"

#include <cstdint>

class QMdiArea;
struct CPR_WIN;

class CMeroMDIClientWnd {
public:
    CMeroMDIClientWnd() = default;
    CMeroMDIClientWnd(const CMeroMDIClientWnd &) = delete;
    CMeroMDIClientWnd &operator=(const CMeroMDIClientWnd &) = delete;

    // False when the area cannot be given a handle.
    bool SubclassWindow(QMdiArea *area);
    WindowHandle Handle() const { return window_; }

    CPR_WIN *record = nullptr; // the frame's window record
    std::int32_t word = 0;

private:
    WindowHandle window_ = 0;
};
