// The panel attached to a canvas window: where it lies in the frame, the splitter pane sizes
// for it, and the size the user drags it to. The views themselves are made in
// window_panel_views.cpp.
#include "app/windows/cpr_win.h"

#include "app/mero_panel.h"
#include "app/mero_splitter_wnd.h"
#include "app/windows/window_messages.h"
#include "records/cpr_field.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "platform/gui/splitter.h"

#include <QWidget>

#include <algorithm>

namespace {

// Room for the splitter bar and for a panel to be of any use.
constexpr int PANEL_ALLOWANCE = 6;

bool side_by_side(int side) {
    return side == PANEL_SIDE_LEFT || side == PANEL_SIDE_RIGHT;
}

// Panel fields that follow the panel's size get width less their x and height less their y.
void size_panel_fields(CPR_WIN &w, int width, int height) {
    for (CPR_FIELD *f = w.firstField; f; f = f->next) {
        if (!f->panelSide || !(f->style & FIELD_STYLE_AUTO_FIT) || !f->control || !f->box) continue;
        f->control->resize(std::max(0, width - f->box->x), std::max(0, height - f->box->y));
    }
}

} // namespace

void CPR_WIN::GetPanelRect(std::int32_t *rect) const {
    rect[0] = rect[1] = rect[2] = rect[3] = 0;
    if (!panelSize || !frame) return;
    QRect client = frame->contentsRect();
    int width = client.width();
    int height = client.height();
    rect[2] = width;
    rect[3] = height;
    bool wide_enough = width > panelSize + PANEL_ALLOWANCE;
    bool high_enough = height > panelSize + PANEL_ALLOWANCE;
    if (panelSide == PANEL_SIDE_LEFT) {
        if (wide_enough) rect[2] = panelSize;
    } else if (panelSide == PANEL_SIDE_RIGHT) {
        if (wide_enough) rect[0] = width - panelSize;
    } else if (panelSide == PANEL_SIDE_BOTTOM) {
        if (high_enough) rect[1] = height - panelSize;
    } else if (high_enough) {
        rect[3] = panelSize;
    }
}

void CPR_WIN::LayoutPanel(StaticSplitter *splitter, int width, int height) {
    if (!splitter || panelSide == PANEL_SIDE_HIDDEN) return;
    int across = side_by_side(panelSide) ? width : height;
    int rest = std::max(0, across - panelSize - PANEL_ALLOWANCE);
    bool panel_first = panelSide == PANEL_SIDE_LEFT ||
                       (!side_by_side(panelSide) && panelSide != PANEL_SIDE_BOTTOM);
    int first = panel_first ? panelSize : rest;
    int second = panel_first ? rest : panelSize;
    if (side_by_side(panelSide)) {
        splitter->set_column_info(0, first, 0);
        splitter->set_column_info(1, second, 0);
    } else {
        splitter->set_row_info(0, first, 0);
        splitter->set_row_info(1, second, 0);
    }
    splitter->recalc_layout();
    if (side_by_side(panelSide))
        size_panel_fields(*this, panelSize - PANEL_ALLOWANCE, height);
    else
        size_panel_fields(*this, width, panelSize - PANEL_ALLOWANCE);
}

void CPR_WIN::ResizePanel(int size) {
    panelSize = size;
    if (panelSide == PANEL_SIDE_HIDDEN || !frame) return;
    if (StaticSplitter *splitter = FrameSplitter())
        LayoutPanel(splitter, splitter->width(), splitter->height());
    else if (auto *strip = dynamic_cast<CMeroPanel *>(panel))
        strip->SetDepth(size);
    const QRect client = frame->contentsRect();
    const bool across = side_by_side(panelSide);
    size_panel_fields(*this, across ? size : client.width(), across ? client.height() : size);
    frame->update();
}

bool CPR_WIN::ShowPanelPane(bool show) {
    if (auto *splitter = dynamic_cast<CMeroSplitterWnd *>(FrameSplitter())) {
        splitter->ShowPanel(show ? 1 : 0);
        // Laid out over the whole splitter: the current view may still have the size it had
        // beside the pane or without it.
        if (show) LayoutPanel(splitter, splitter->width(), splitter->height());
        return true;
    }
    // The input mode's panel stands in a bar of the frame.
    auto *strip = dynamic_cast<CMeroPanel *>(panel);
    QWidget *shown = strip && strip->Bar() ? strip->Bar() : panel;
    if (!shown) return false;
    shown->setVisible(show);
    return true;
}

void CPR_WIN::SyncPanelSize(StaticSplitter *splitter) {
    if (!splitter || panelSide == PANEL_SIDE_HIDDEN || closed) return;
    int size = panelSide == PANEL_SIDE_LEFT     ? splitter->column_size(0)
               : panelSide == PANEL_SIDE_RIGHT  ? splitter->column_size(1)
               : panelSide == PANEL_SIDE_BOTTOM ? splitter->row_size(1)
                                                : splitter->row_size(0);
    if (size == panelSize) return;
    const char *function = mouseBindings[0].function;
    bool agreed = true;
    if (function && *function) {
        Symbol *message = make_char("panel_depth");
        agreed = SendWindowMessage(this, 0, size, function, MESSAGE_NOTIFY, message, nullptr) != 0;
        free_value(message);
    }
    if (agreed) panelSize = size;
    QRect pane = panelView ? panelView->rect() : QRect();
    if (side_by_side(panelSide))
        size_panel_fields(*this, size, pane.height());
    else
        size_panel_fields(*this, pane.width(), size);
}
