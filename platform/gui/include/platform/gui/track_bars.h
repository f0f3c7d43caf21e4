// Track bars ("msctls_trackbar32"): a slider with optional tick marks. Its range, position,
// page size and tick frequency come by TBM_ messages, each value in lParam (the frequency in
// wParam). Like scroll bars it tells of each move with WM_HSCROLL or WM_VSCROLL (the scroll
// code in the low word of wParam, the thumb position in the high word, the control in lParam),
// offered first to the control itself as the reflected message (WM_REFLECT_BASE + the
// message); a non-zero answer there consumes it. Its codes are the scroll codes, with 4 once
// when the thumb is let go after dragging.
#pragma once

#include "platform/gui/message_ids.h"
#include "platform/gui/window_styles.h"

constexpr const char *TRACKBAR_CLASS = "msctls_trackbar32";

// Automatic tick marks, vertical, no tick marks.
constexpr WindowStyle TBS_AUTOTICKS = 0x1;
constexpr WindowStyle TBS_VERT = 0x2;
constexpr WindowStyle TBS_NOTICKS = 0x10;

// The window's own range of WM_USER numbers.
constexpr MessageId TBM_GETPOS = 0x0400;
constexpr MessageId TBM_GETRANGEMIN = 0x0401;
constexpr MessageId TBM_GETRANGEMAX = 0x0402;
constexpr MessageId TBM_SETPOS = 0x0405;
constexpr MessageId TBM_SETRANGEMIN = 0x0407;
constexpr MessageId TBM_SETRANGEMAX = 0x0408;
constexpr MessageId TBM_SETTICFREQ = 0x0414;
constexpr MessageId TBM_SETPAGESIZE = 0x0415;
constexpr MessageId TBM_GETPAGESIZE = 0x0416;
