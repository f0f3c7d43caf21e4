// The colours the program's own menus are drawn in: a light colour made from a system colour
// and the menu and menu bar colours. Script menus take their two theme colours from these.
#pragma once

#include "platform/gui/system_tables.h"

// Each component moved factor per cent of the way to white.
ColorRef menu_light_color(ColorRef color, int factor);
// The colour behind the items of the current drawing style's pop-ups.
ColorRef menu_color();
ColorRef menu_bar_color();
