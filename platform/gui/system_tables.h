// The system colours and metrics the program reads, as fixed tables so that every machine
// draws and lays out alike, and the operating-system class word the program reports.
#pragma once

#include <cstdint>

using ColorRef = std::uint32_t; // 0x00BBGGRR

constexpr ColorRef RGB(int r, int g, int b) {
    return ColorRef(r & 0xFF) | (ColorRef(g & 0xFF) << 8) | (ColorRef(b & 0xFF) << 16);
}
constexpr int GetRValue(ColorRef c) {
    return int(c & 0xFF);
}
constexpr int GetGValue(ColorRef c) {
    return int((c >> 8) & 0xFF);
}
constexpr int GetBValue(ColorRef c) {
    return int((c >> 16) & 0xFF);
}

enum SystemColour {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

// The grey button face of the classic scheme; the whole table is that scheme.
constexpr ColorRef BTNFACE_COLOUR = RGB(212, 208, 200);

ColorRef GetSysColor(int index); // 0 (black) for an index outside the table
// The colour scheme's entry changed; gives the one before (0 for an index outside the table).
ColorRef SetSysColor(int index, ColorRef colour);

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
