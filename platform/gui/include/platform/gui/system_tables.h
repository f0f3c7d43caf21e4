// The system metrics the program reads, as a fixed table so that every machine lays out alike,
// the system colours (platform/base/system_colours.h), and the operating-system class word the
// program reports.
#pragma once

#include <cstdint>

#include "platform/base/system_colours.h"

enum SystemMetric {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CXVSCROLL = 2,
    SM_CYHSCROLL = 3,
    SM_CYCAPTION = 4,
    SM_CXBORDER = 5,
    SM_CYBORDER = 6,
    SM_CXDLGFRAME = 7,
    SM_CYDLGFRAME = 8,
    SM_CYVTHUMB = 9,
    SM_CXHTHUMB = 10,
    SM_CXICON = 11,
    SM_CYICON = 12,
    SM_CXCURSOR = 13,
    SM_CYCURSOR = 14,
    SM_CYMENU = 15,
    SM_CYVSCROLL = 20,
    SM_CXHSCROLL = 21,
    SM_CXMIN = 28,
    SM_CYMIN = 29,
    SM_CXSIZE = 30,
    SM_CYSIZE = 31,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
    SM_CXDOUBLECLK = 36,
    SM_CYDOUBLECLK = 37,
    SM_CXICONSPACING = 38,
    SM_CYICONSPACING = 39,
    SM_CXEDGE = 45,
    SM_CYEDGE = 46,
    SM_CXSMICON = 49,
    SM_CYSMICON = 50,
    SM_CYSMCAPTION = 51,
    SM_CXDRAG = 68,
    SM_CYDRAG = 69,
};

// The screen size comes from the primary screen; the rest from the table; 0 when unknown.
int GetSystemMetrics(int index);

// Operating-system class words the program branches on. The layer reports the class of the
// version whose look the program was drawn for: it selects the owner-drawn transparent
// group box and the full-version start-up paths, not the 16-bit ones.
constexpr std::int32_t OS_CLASS_BASIC = 0x1;
constexpr std::int32_t OS_CLASS_THEMED = 0x400;
std::int32_t os_version_class();
