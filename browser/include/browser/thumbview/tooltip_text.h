// The text of an item's tooltip as the folder's description shapes it ("View" of the section
// "ToolTip"): the simple view names the item as its caption does, the full view by its whole
// file name, each followed by the folder's drop kind in brackets; otherwise the item's own
// description.
#pragma once

#include <string>

enum : int {
    TOOLTIP_VIEW_FULL = 0,
    TOOLTIP_VIEW_NONE = 1,
    TOOLTIP_VIEW_SIMPLE = 2,
    TOOLTIP_VIEW_UNSET = 3,
};

// `dropKind` is the display text of the folder's drop key, empty without one; `details` the
// item's own tooltip text.
std::string ItemToolTipText(const std::string &path, int toolTipView, int nameView, int nameCase,
                            const std::string &dropKind, const std::string &details);
