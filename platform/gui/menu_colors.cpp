#include "platform/gui/menu_colors.h"

namespace {

int lightened(int component, int factor) {
    return component + (255 - component) * factor / 100;
}

} // namespace

ColorRef menu_light_color(ColorRef color, int factor) {
    return RGB(lightened(GetRValue(color), factor), lightened(GetGValue(color), factor),
               lightened(GetBValue(color), factor));
}

ColorRef menu_color() {
    return GetSysColor(COLOR_MENU);
}

ColorRef menu_bar_color() {
    return GetSysColor(COLOR_MENUBAR);
}
