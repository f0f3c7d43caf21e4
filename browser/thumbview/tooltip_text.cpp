/*
 * Builds an item's tooltip: its caption name, followed on a second line by the drop kind in
 * brackets when there is one, or the prepared details for other tooltip settings.
 */
#include "browser/thumbview/tooltip_text.h"

#include "browser/thumbview/caption_name.h"

std::string ItemToolTipText(const std::string &path, int toolTipView, int nameView, int nameCase,
                            const std::string &dropKind, const std::string &details) {
    if (toolTipView != TOOLTIP_VIEW_SIMPLE && toolTipView != TOOLTIP_VIEW_FULL) return details;
    std::string text = CaptionName(
        path, toolTipView == TOOLTIP_VIEW_SIMPLE ? nameView : NAME_VIEW_DEFAULT, nameCase);
    if (!dropKind.empty()) text += "\n[" + dropKind + "]";
    return text;
}
