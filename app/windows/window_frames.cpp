/*
 * Corrects window sizes for the system's frame metrics and turns definition values into docking
 * styles, status bars and panel sizes. Frame corrections are computed once from the metrics, then
 * applied by CalcFrameSize in either direction. Docking text becomes either a bar style or a
 * single dock area. Status pane widths are read first and drive the making of the bar, while panel
 * sizes come from the rectangles of the window's fields.
 */
#include "app/windows/window_frames.h"

#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "app/windows/int_range.h"
#include "engine/script_values.h"
#include "records/cpr_field.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "platform/gui/system_tables.h"

#include <QMainWindow>

#include <algorithm>
#include <cstring>
#include <string>

namespace {
constexpr BarStyle DOCKED_PANEL_BASE = 0xB2;
constexpr BarStyle DOCK_LEFT = 0x1400, DOCK_RIGHT = 0x4100, DOCK_TOP = 0x2800, DOCK_BOTTOM = 0x8200;
constexpr std::uint32_t MENU_BAR_FLAG = 1u << 23;

bool holds(const char *text, const char *word) {
    return std::strstr(text, word) != nullptr;
}

// A child relation, 2 or 0x402, is turned away, so its menu bar flag adds no height.
bool frame_relation_with_menu(std::int32_t relation) {
    return relation == 0 || relation == 1 || relation == 0x400 || relation == 0x401;
}
} // namespace

// Each border counts twice, once per side, and caption and menu once. A frame metric of 8 gives 2
// * (4 - 8) = -8, and a caption of 23 gives 19 - 23 = -4.
FrameCorrections ComputeFrameCorrections(int (*metric)(int index)) {
    return {2 * (4 - metric(SM_CXFRAME)),    2 * (4 - metric(SM_CYFRAME)),
            2 * (3 - metric(SM_CXDLGFRAME)), 2 * (3 - metric(SM_CYDLGFRAME)),
            2 * (1 - metric(SM_CXBORDER)),   2 * (1 - metric(SM_CYBORDER)),
            19 - metric(SM_CYCAPTION),       16 - metric(SM_CYSMCAPTION),
            19 - metric(SM_CYMENU)};
}

const FrameCorrections &SystemFrameCorrections() {
    // Computed on the first call and kept, so a later change of system metrics is not picked up.
    static const FrameCorrections corrections = ComputeFrameCorrections(GetSystemMetrics);
    return corrections;
}

int CPR_WIN::CalcFrameSize(std::int32_t *rect, int direction) const {
    return CalcFrameSize(rect, direction, SystemFrameCorrections());
}

int CPR_WIN::CalcFrameSize(std::int32_t *rect, int direction, const FrameCorrections &c) const {
    int width = 0, height = 0;
    if (kind == 0 || (kind == WINDOW_DIALOG && subtype == SUBTYPE_DOCKED_PANEL)) {
    } else if (kind == WINDOW_DIALOG) {
        width = c.dialogFrameX + c.borderX;
        height = c.dialogFrameY + c.borderY + (label ? c.caption : 0);
    } else {
        width = c.frameX;
        height = c.frameY + (label ? c.caption : 0);
        if ((windowFlags & MENU_BAR_FLAG) && frame_relation_with_menu(frameRelation))
            height += c.menu;
    }
    // Direction 1 takes the correction off and -1 puts it back, leaving the position alone. With a
    // width correction of -8 and direction 1, 400 becomes 408.
    rect[2] -= direction * width;
    rect[3] -= direction * height;
    return 1;
}

BarStyle DockedPanelStyle(Symbol *dock_location) {
    if (is_no_value(dock_location)) return DOCKED_PANEL_BASE | CBRS_ALIGN_ANY;
    const char *text = char_or_text_of(dock_location);
    BarStyle sides = 0;
    if (text && !holds(text, "none")) {
        if (holds(text, "left")) sides |= DOCK_LEFT;
        if (holds(text, "right")) sides |= DOCK_RIGHT;
        if (holds(text, "top")) sides |= DOCK_TOP;
        if (holds(text, "bottom")) sides |= DOCK_BOTTOM;
    }
    // Several words combine, so "left right" allows both sides. The word none, an unknown word or
    // a value without text ends with no side and gives the floating style.
    return DOCKED_PANEL_BASE | (sides ? sides : CBRS_FLOAT_MULTI);
}

// The first match in the order left, right, top, bottom wins: "top left" gives the left area.
Qt::DockWidgetArea AutoDockArea(const char *text) {
    if (!text) return Qt::NoDockWidgetArea;
    if (holds(text, "left")) return Qt::LeftDockWidgetArea;
    if (holds(text, "right")) return Qt::RightDockWidgetArea;
    if (holds(text, "top")) return Qt::TopDockWidgetArea;
    if (holds(text, "bottom")) return Qt::BottomDockWidgetArea;
    return Qt::NoDockWidgetArea;
}

std::vector<int> StatusPaneWidths(Symbol *status_bar) {
    std::vector<int> widths;
    if (is_no_value(status_bar)) return widths;
    // Panes are numbered from 1 without gaps: width_1, width_2 and width_4 give two panes, as the
    // missing width_3 ends the list. So does a negative width or a value that isn't a number.
    for (int n = 1;; ++n) {
        Symbol *v = slot_value(status_bar, ("width_" + std::to_string(n)).c_str());
        if (is_no_value(v) || v == YESSYM || v == NOSYM) break;
        int type = value_type(v);
        int width = 0;
        if (type == TYPE_INT)
            width = held_to_extent(std::int64_t(value_int(v)));
        else if (type == TYPE_FLOAT || type == TYPE_DOLLAR)
            width = held_to_extent(value_double(v));
        else
            break;
        if (width < 0) break;
        widths.push_back(width);
    }
    return widths;
}

int CPR_WIN::CreateStatusBar(Symbol *status_bar) {
    std::vector<int> widths = StatusPaneWidths(status_bar);
    auto *main = qobject_cast<QMainWindow *>(frame);
    if (widths.empty() || !main) return 0;
    auto *bar = new PaneStatusBar(main);
    // The main window owns the bar and deletes any earlier one it had.
    main->setStatusBar(bar);
    bar->set_indicators(int(widths.size()));
    if (const Font *font = GetCachedFont(this, GetStatusFontSpec(), 0)) bar->setFont(font->qfont);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        std::uint32_t style = bar->pane_style(int(i)) & ~SBPS_NOBORDERS;
        if (i == 0) style |= SBPS_STRETCH;
        bar->set_pane_info(int(i), 0, style, widths[i]);
        bar->set_pane_text(int(i), QString());
    }
    statusBar = bar;
    return 1;
}

void CPR_WIN::ClearStatusBar() {
    auto *bar = dynamic_cast<PaneStatusBar *>(statusBar);
    if (!bar) return;
    for (int i = 0; i < bar->pane_count(); ++i)
        bar->set_pane_text(i, QString());
}

int PanelSizeForFields(int panel_side, const std::vector<std::array<int, 4>> &rects) {
    int left = 9999, top = 9999, right = 0, bottom = 0;
    for (const std::array<int, 4> &r : rects) {
        left = std::min(left, r[0]);
        top = std::min(top, r[1]);
        right = std::max(right, r[2]);
        bottom = std::max(bottom, r[3]);
    }
    // Field rectangles reach the ends of the int range; the size is held to a panel's.
    std::int64_t low = bottom, high = top;
    // With top 4 and bottom 30, the upper panel is 30 + 6 + 4 + 6 = 46 and the bottom one 30 + 4 +
    // 2 = 36. With left 5 and right 120, a side panel is 125.
    switch (panel_side) {
    case 0:
        return held_to_extent(low + 6 + (high > 0 ? high + 6 : 0));
    case 1:
    case 2:
        return held_to_extent(std::int64_t(right) + (left > 0 ? left : 0));
    case 3:
        return held_to_extent(low + (high > 0 ? high + 2 : 0));
    default:
        return 0;
    }
}

// Counts fields with canvasSide 2 and a box; the result overwrites the size read_panel took from
// panel_depth.
int ComputePanelSize(CPR_WIN *window) {
    std::vector<std::array<int, 4>> rects;
    for (CPR_FIELD *field = window->firstField; field; field = field->next)
        if (field->canvasSide == 2 && field->box) {
            std::array<int, 4> rect;
            field->box->GetRect(rect.data());
            rects.push_back(rect);
        }
    window->panelSize = PanelSizeForFields(window->panelSide, rects);
    return 1;
}
