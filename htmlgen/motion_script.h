// The load function of a positioned page and its motion script file: what the page's elements
// queued for the load event, with the window size probe the motion functions need, and the
// script-use flags that choose the site script's functions.
#pragma once

#include <string_view>

// Markers the element writers leave in the page's scripts.
inline constexpr std::string_view ROLLOVER_MARKER = "\tisOvr=1;\n";
inline constexpr std::string_view GROUP_MARKER = ",grp:'";
inline constexpr std::string_view MEDIA_PLAYER_CLASS = "CLSID:05589FA1-C356-11CE-BF01-00AA0055595A";

// Whether the page's scripts hold a media player object or the rollover marker, or its load
// script or extra load text is not empty.
bool page_needs_load_script();
// When needed, writes the page's motion script file and leaves its reference as the page's
// load script (which the head links); otherwise the load script is emptied. With
// `unit_probe`, the window size is turned from pixels into the page's unit.
void WriteMotionScript(bool needed, bool unit_probe);
