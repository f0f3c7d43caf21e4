// The backgrounds of a script window's controls: transparent over dialogs and panels, the
// window's background colour on a canvas, or the page's background picture showing through
// in the tiling of the page. The display has no palettes to realise.
#include "app/windows/cpr_win.h"

#include "app/canvas_view.h"
#include "app/windows/image_object.h"
#include "records/layout_box.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/system_tables.h"

#include <QAbstractSlider>
#include <QTabBar>
#include <QTabWidget>

namespace {

constexpr int TAB_CAPTION_LIMIT = 30;

QTabBar *tab_bar_of(QWidget *control) {
    if (auto *bar = qobject_cast<QTabBar *>(control)) return bar;
    if (auto *tabs = qobject_cast<QTabWidget *>(control)) return tabs->tabBar();
    return nullptr;
}

// The captions in the control's coordinates, one line each, centred in their tabs.
void draw_tab_captions(DrawContext &dc, QWidget *control, QTabBar &bar) {
    ColorRef saved_color = dc.setTextColor(GetSysColor(COLOR_BTNTEXT));
    int saved_mode = dc.setBkMode(TRANSPARENT);
    SelectedFont saved_font = dc.selectFont({bar.font(), 0});
    for (int i = 0; i < bar.count(); ++i) {
        QString caption = bar.tabText(i).left(TAB_CAPTION_LIMIT);
        QRect tab = bar.tabRect(i).translated(bar.mapTo(control, QPoint(0, 0)));
        QSize extent = dc.textExtent(caption);
        dc.textOut(tab.left() + (tab.width() - extent.width()) / 2,
                   tab.top() + (tab.height() - extent.height()) / 2, caption);
    }
    dc.selectFont(saved_font);
    dc.setBkMode(saved_mode);
    dc.setTextColor(saved_color);
}

// Every tile of the picture laid from the parent's top-left corner that meets the control,
// drawn into the control's context where it falls.
void draw_page_tiles(DrawContext &dc, const ImageObject &image, QWidget *control) {
    QWidget *parent = control->parentWidget();
    int w = image.GetCropWidth();
    int h = image.GetCropHeight();
    if (!parent || w <= 0 || h <= 0) return;
    QRect area = parent->rect();
    QRect place = control->geometry();
    for (int y = area.top(); y <= area.bottom() && y <= place.bottom(); y += h) {
        if (y + h <= place.top()) continue;
        for (int x = area.left(); x <= area.right() && x <= place.right(); x += w) {
            if (x + w <= place.left()) continue;
            int left = x - place.left();
            int top = y - place.top();
            image.Draw(dc, {left, top, left + w, top + h});
        }
    }
}

} // namespace

Brush CPR_WIN::EraseBackground(DrawContext *dc, QWidget *control) {
    if (!dc || !control) return hollow_brush();
    if (QTabBar *bar = tab_bar_of(control)) {
        draw_tab_captions(*dc, control, *bar);
        return hollow_brush();
    }
    bool slider = qobject_cast<QAbstractSlider *>(control) != nullptr;
    bool on_canvas = dynamic_cast<CMeroCanvasView *>(control->parentWidget()) != nullptr;
    if (!slider && (!on_canvas || control->hasFocus())) {
        // Over dialogs and panels the control stands transparent on what the window drew; a
        // focused control on a canvas too, leaving the context as it was.
        int saved = dc->setBkMode(TRANSPARENT);
        if (on_canvas) dc->setBkMode(saved);
        return hollow_brush();
    }
    int saved = dc->setBkMode(TRANSPARENT);
    if (!pageBackgroundImage) {
        dc->setBkMode(saved);
        dc->setBkColor(layoutBox->background);
        return layoutBox->backgroundBrush;
    }
    draw_page_tiles(*dc, *pageBackgroundImage, control);
    dc->setBkMode(saved);
    return hollow_brush();
}
