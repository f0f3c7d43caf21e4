// What window creation computes before it makes a window: size corrections for the system's
// frame metrics, the bar style of a docked panel, the panes of a status bar and the size of
// a side panel.
#pragma once

#include "platform/gui/control_bars.h"

#include <array>
#include <cstdint>
#include <vector>

struct CPR_WIN;
struct Symbol;

// The reference metrics less the system's: frame x and y, dialog frame x and y and border x
// and y (these six doubled, for both sides), caption, small caption and menu height.
struct FrameCorrections {
    int frameX, frameY, dialogFrameX, dialogFrameY, borderX, borderY;
    int caption, smallCaption, menu;
};
FrameCorrections ComputeFrameCorrections(int (*metric)(int index));
// Corrections computed once per process from the system metrics.
const FrameCorrections &SystemFrameCorrections();

// The docking bar style from a "dock_location" value: the base style with the sides it
// names, 0x40 more when it names none or holds "none", every side when it is absent.
BarStyle DockedPanelStyle(Symbol *dock_location);
// The side an "auto_dock" text names, tested left, right, top, bottom; none without a match.
Qt::DockWidgetArea AutoDockArea(const char *text);

// The pane widths of a status bar object: its int slots "width_1", "width_2" and so on up to
// the first one missing or negative; float values are truncated.
std::vector<int> StatusPaneWidths(Symbol *status_bar);

// The size of a side panel on the given side from the rectangles (left, top, right, bottom)
// of the panel's fields.
int PanelSizeForFields(int panel_side, const std::vector<std::array<int, 4>> &rects);
// Sets the window's panel size from its fields on the panel side; 1.
int ComputePanelSize(CPR_WIN *window);
