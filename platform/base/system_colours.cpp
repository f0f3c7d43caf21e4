#include "platform/base/system_colours.h"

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

} // namespace

ColorRef GetSysColor(int index) {
    if (index < 0 || index >= int(std::size(colours))) return 0;
    return colours[index];
}

ColorRef SetSysColor(int index, ColorRef colour) {
    if (index < 0 || index >= int(std::size(colours))) return 0;
    return std::exchange(colours[index], colour);
}
