#include "platform/gui/system_tables.h"

#include <QGuiApplication>
#include <QScreen>

#include <iterator>
#include <utility>

namespace {

ColorRef colours[] = {
    RGB(212, 208, 200), // scroll bar
    RGB(58, 110, 165),  // desktop
    RGB(10, 36, 106),   // active caption
    RGB(128, 128, 128), // inactive caption
    BTNFACE_COLOUR,     // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    BTNFACE_COLOUR,     // active border
    BTNFACE_COLOUR,     // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(10, 36, 106),   // highlight
    RGB(255, 255, 255), // highlight text
    BTNFACE_COLOUR,     // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    BTNFACE_COLOUR,     // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(64, 64, 64),    // 3D dark shadow
    BTNFACE_COLOUR,     // 3D light
    RGB(0, 0, 0),       // tooltip text
    RGB(255, 255, 225), // tooltip background
    RGB(181, 181, 181), // unused slot 25
    RGB(0, 0, 128),     // hot-tracked item
    RGB(166, 202, 240), // active caption gradient
    RGB(192, 192, 192), // inactive caption gradient
    RGB(10, 36, 106),   // menu highlight
    BTNFACE_COLOUR,     // menu bar
};

struct Metric {
    int index, value;
};
// The frame, border, caption and menu sizes are the reference sizes the window frames are
// measured against, so frame corrections come out 0.
constexpr Metric metrics[] = {
    {SM_CXVSCROLL, 16},   {SM_CYHSCROLL, 16}, {SM_CYCAPTION, 19},  {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},     {SM_CXDLGFRAME, 3}, {SM_CYDLGFRAME, 3},  {SM_CYVTHUMB, 16},
    {SM_CXHTHUMB, 16},    {SM_CXICON, 32},    {SM_CYICON, 32},     {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},    {SM_CYMENU, 19},    {SM_CYVSCROLL, 16},  {SM_CXHSCROLL, 16},
    {SM_CXMIN, 112},      {SM_CYMIN, 27},     {SM_CXSIZE, 18},     {SM_CYSIZE, 18},
    {SM_CXFRAME, 4},      {SM_CYFRAME, 4},    {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4},
    {SM_CXEDGE, 2},       {SM_CYEDGE, 2},     {SM_CXSMICON, 16},   {SM_CYSMICON, 16},
    {SM_CYSMCAPTION, 16}, {SM_CXDRAG, 4},     {SM_CYDRAG, 4},
};

} // namespace

ColorRef GetSysColor(int index) {
    if (index < 0 || index >= int(std::size(colours))) return 0;
    return colours[index];
}

ColorRef SetSysColor(int index, ColorRef colour) {
    if (index < 0 || index >= int(std::size(colours))) return 0;
    return std::exchange(colours[index], colour);
}

int GetSystemMetrics(int index) {
    if (index == SM_CXSCREEN || index == SM_CYSCREEN) {
        QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen) return 0;
        QSize size = screen->size();
        return index == SM_CXSCREEN ? size.width() : size.height();
    }
    for (const Metric &m : metrics)
        if (m.index == index) return m.value;
    return 0;
}

std::int32_t os_version_class() {
    return OS_CLASS_THEMED;
}
