/*
 * Gives menus their two gradient colours and hands the same colours out as ColorRef or "#rrggbb"
 * text. The start colour mixes a lightened window colour with the menu colour, 86 to 14 in each
 * channel; the end colour is the menu bar's. The text forms share one static buffer, so a result
 * must be used or copied before the next call.
 */
#include "app/windows/mero_menu.h"

#include "platform/gui/menu_colors.h"
#include "platform/gui/toolkit_colors.h"

#include <QColor>

#include <cstdio>

namespace {

constexpr int WINDOW_LIGHTEN_FACTOR = 10;
constexpr int LIGHT_SHARE = 86;
constexpr int MENU_SHARE = 100 - LIGHT_SHARE;

int rounded_share(int component, int percent) {
    return (component * percent + 50) / 100;
}

int blended(int light, int menu) {
    // Light 255 and menu 240 give 219 + 34 = 253; two full channels give 219 + 36 = 255.
    return (rounded_share(light, LIGHT_SHARE) + rounded_share(menu, MENU_SHARE)) & 0xFF;
}

// "#" and six digits and the terminator.
char theme_color_text[8];

} // namespace

CMeroMenu::CMeroMenu(WindowMenu *owner, Kind kind) : Menu(kind), m_owner(owner) {
    set_theme_colors(color_to_qcolor(ThemeGradientStartColor()),
                     color_to_qcolor(ThemeGradientEndColor()));
}

Menu *CMeroMenu::GetSubMenuHandle(int position) const {
    return sub_menu(position);
}

QAction *CMeroMenu::GetOwnerDrawItemData(int position) const {
    // A separator answers null even when it is owner-drawn.
    if (!owner_drawn_at(position) || (menu_state(position, MF_BYPOSITION) & MF_SEPARATOR))
        return nullptr;
    return action_at(position);
}

ColorRef ThemeGradientStartColor() {
    ColorRef light = menu_light_color(GetSysColor(COLOR_WINDOW), WINDOW_LIGHTEN_FACTOR);
    ColorRef menu = menu_color();
    return RGB(blended(GetRValue(light), GetRValue(menu)),
               blended(GetGValue(light), GetGValue(menu)),
               blended(GetBValue(light), GetBValue(menu)));
}

ColorRef ThemeGradientEndColor() {
    return menu_bar_color();
}

const char *FormatThemeColor(ColorRef color) {
    std::snprintf(theme_color_text, sizeof theme_color_text, "#%02x%02x%02x", GetRValue(color),
                  GetGValue(color), GetBValue(color));
    return theme_color_text;
}

const char *GetThemeGradientStart() {
    return FormatThemeColor(ThemeGradientStartColor());
}

const char *GetThemeGradientEnd() {
    return FormatThemeColor(ThemeGradientEndColor());
}
