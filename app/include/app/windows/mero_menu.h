// The program's menu class: a platform menu that remembers the window menu that made it and
// paints in the two theme colours; and those colours as colour texts for the page layer.
#pragma once

#include "platform/gui/menus.h"
#include "platform/gui/system_tables.h"

class QAction;
class WindowMenu;

class CMeroMenu : public Menu {
public:
    // owner may be null for a menu that no window menu made.
    CMeroMenu(WindowMenu *owner, Kind kind);

    // The pop-up at the position, or null.
    Menu *GetSubMenuHandle(int position) const;
    // What an owner-drawn item that is no separator is drawn from, else null.
    QAction *GetOwnerDrawItemData(int position) const;

    WindowMenu *m_owner;
};

// 86 % of the window colour lightened by 10 plus 14 % of the menu colour, per component.
ColorRef ThemeGradientStartColor();
ColorRef ThemeGradientEndColor();
// "#rrggbb" in one buffer of the program that every call overwrites.
const char *FormatThemeColor(ColorRef color);
// The two share that buffer: copy the start text before asking for the end.
const char *GetThemeGradientStart();
const char *GetThemeGradientEnd();
