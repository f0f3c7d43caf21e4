// Clicks of list and tree views, as WM_NOTIFY codes.
#pragma once

constexpr int NM_CLICK = -2;
constexpr int NM_DBLCLK = -3;
constexpr int NM_RCLICK = -5;
