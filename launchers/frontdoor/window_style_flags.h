// The window style bits of the settings file as the toolkit's window flags.
#pragma once

#include <Qt>

#include <cstdint>

struct TopLevelLook {
    Qt::WindowFlags flags;
    bool resizable = false;
};

// False for a style no window without a parent can have (a child window's).
bool top_level_look_for_style(std::uint32_t style, TopLevelLook &look);
