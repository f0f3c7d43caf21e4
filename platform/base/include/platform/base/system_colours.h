// The system colours the program draws with, as a fixed table of the classic scheme so that
// every machine draws alike; readable without the toolkit, by the site generator too.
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
