#include "canvas/editing/status_panes.h"

#include "app/canvas_view.h"
#include "app/windows/cpr_win.h"
#include "canvas/canvas_hits.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "platform/gui/control_bars.h"
#include "platform/gui/input_state.h"
#include "platform/gui/window_handles.h"
#include "records/gpk_records.h"

#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr int TOOL_CODE_SELECT_STATUS = 17, DRAG_ROTATE = 34, DRAG_OPERATION_WORD = 3;
constexpr double UNITS_PER_CM = 40.0, CM_PER_INCH = 2.54;
constexpr char DEGREE_SIGN = char(0xB0);

double in_unit(int unit, int value) {
    double cm = value / UNITS_PER_CM;
    return unit == CANVAS_UNIT_INCH ? cm / CM_PER_INCH : cm;
}

bool metric(int unit) {
    return unit == CANVAS_UNIT_CM || unit == CANVAS_UNIT_INCH;
}

// The centimetre format turned into the inch one: its final "cm" becomes the inch sign.
QString unit_text(int unit, const char *cm_format, double a, double b, double c, double d) {
    QString text = QString::asprintf(cm_format, a, b, c, d);
    if (unit == CANVAS_UNIT_INCH && text.endsWith("cm")) text = text.left(text.size() - 2) + '"';
    return text;
}

QString four_values(int unit, const char *cm_format, const char *pixel_format, int x, int y, int w,
                    int h) {
    if (!metric(unit)) return QString::asprintf(pixel_format, x, y, w, h);
    return unit_text(unit, cm_format, in_unit(unit, x), in_unit(unit, y), in_unit(unit, w),
                     in_unit(unit, h));
}

struct StatusPanes {
    PaneStatusBar *bar = nullptr;
    int position = -1, size = -1;
    bool shared() const { return position == size; }
};

PaneStatusBar *frame_status_bar(const CPR_WIN *window) {
    QWidget *bar = window->statusBar;
    if (!bar && window->parentWindow) bar = window->parentWindow->statusBar;
    return dynamic_cast<PaneStatusBar *>(bar);
}

// The panes the current view names (a view that names none shows in the bar's last two);
// no bar when nothing is to be shown.
StatusPanes canvas_panes(const CPR_WIN *window) {
    StatusPanes panes;
    PaneStatusBar *bar = frame_status_bar(window);
    if (window->mode == MODE_INPUT || !window->view || !bar || bar->pane_count() == 0) return panes;
    const int n = bar->pane_count();
    int position = n >= 2 ? n - 2 : n - 1, size = n - 1;
    if (auto *view = dynamic_cast<CMeroCanvasView *>(window->view))
        position = view->m_positionPane, size = view->m_sizePane;
    if (position < 0 || size < 0) return panes;
    panes.bar = bar;
    panes.position = position;
    panes.size = size;
    return panes;
}

void write_panes(const StatusPanes &panes, const QString &position, const QString &size) {
    panes.bar->set_pane_text(panes.position, position);
    if (!panes.shared()) panes.bar->set_pane_text(panes.size, size);
    panes.bar->repaint();
}

void widen_by(const GpkObject *o, int *r) {
    r[0] = std::min(r[0], o->x), r[1] = std::min(r[1], o->y);
    r[2] = std::max(r[2], o->x + o->w), r[3] = std::max(r[3], o->y + o->h);
}

// The single selected object of an image being turned, or null.
GpkObject *turned_image(const CPR_WIN *window) {
    if (window->tool != TOOL_CODE_SELECT_STATUS ||
        window->editState[DRAG_OPERATION_WORD] != DRAG_ROTATE || !window->gpkList)
        return nullptr;
    GpkObject *s = window->gpkList->selection;
    if (!s || s->kind != RECORD_OBJECT || s->sel_next || !s->image) return nullptr;
    return s;
}

void empty_selection_size(const CPR_WIN *window, int *w, int *h) {
    const bool page_view = window->view && window->view == window->activeView;
    const QWidget *view = window->view;
    *w = view ? view->width() : 0;
    *h = view ? view->height() : 0;
    if (page_view && window->pageWidth >= 0) *w = window->pageWidth;
    if (page_view && window->pageHeight >= 0) *h = window->pageHeight;
}

} // namespace

QString SelectionStatusText(int unit, bool shared, int x, int y, int w, int h) {
    if (shared) return four_values(unit, "%.2f , %.2f - %.2fx%.2fcm", "%d,%d - %dx%d", x, y, w, h);
    return PositionStatusText(unit, x, y);
}

QString FigureStatusText(int unit, bool shared, int x, int y, int w, int h) {
    if (shared) return four_values(unit, "%.2f,%.2f - %.2fx%.2fcm", "%d,%d - %dx%d", x, y, w, h);
    return PositionStatusText(unit, x, y);
}

QString PositionStatusText(int unit, int x, int y) {
    if (!metric(unit)) return QString::asprintf("%d,%d", x, y);
    return unit_text(unit, "%.2f,%.2fcm", in_unit(unit, x), in_unit(unit, y), 0, 0);
}

QString SizeStatusText(int unit, int w, int h) {
    if (!metric(unit)) return QString::asprintf("%dx%d", w, h);
    return unit_text(unit, "%.2fx%.2fcm", in_unit(unit, w), in_unit(unit, h), 0, 0);
}

void ShowSelectionStatus(CPR_WIN *window, GpkObject *object) {
    const StatusPanes panes = canvas_panes(window);
    if (!panes.bar) return;
    if (GpkObject *image = object ? nullptr : turned_image(window)) {
        const int angle = ImagingHooks().pictureRotation(image->image);
        const QString text = QString::number(angle) + QLatin1Char(DEGREE_SIGN);
        write_panes(panes, text, QString());
        return;
    }
    int r[4] = {INT_MAX, INT_MAX, 0, 0};
    bool any = false;
    if (object) {
        widen_by(object, r), any = true;
    } else if (window->gpkList) {
        for (void *s = window->gpkList->selection; s; s = NextSelected(s)) {
            if (*static_cast<std::uint16_t *>(s) == RECORD_GROUP) {
                for (GpkMember *m = static_cast<GpkGroup *>(s)->members; m; m = m->next)
                    widen_by(m->object, r), any = true;
            } else {
                widen_by(static_cast<GpkObject *>(s), r), any = true;
            }
        }
    }
    int x = 0, y = 0, w = 0, h = 0;
    if (any)
        x = r[0], y = r[1], w = r[2] - r[0], h = r[3] - r[1];
    else
        empty_selection_size(window, &w, &h);
    const int unit = window->canvasUnit;
    write_panes(panes, SelectionStatusText(unit, panes.shared(), x, y, w, h),
                SizeStatusText(unit, w, h));
}

void ShowPositionSizeStatus(CPR_WIN *window, int x, int y, int w, int h) {
    if (!window) return;
    const StatusPanes panes = canvas_panes(window);
    if (!panes.bar) return;
    const int unit = window->canvasUnit;
    write_panes(panes, FigureStatusText(unit, panes.shared(), x, y, w, h),
                SizeStatusText(unit, w, h));
}

void ShowPositionSizeTexts(CPR_WIN *window, const QString &position, const QString &size,
                           bool clear_message) {
    PaneStatusBar *bar = window ? frame_status_bar(window) : nullptr;
    if (!bar || bar->pane_count() == 0 || !window->view) return;
    StatusPanes panes;
    panes.bar = bar;
    const int n = bar->pane_count();
    panes.position = n >= 2 ? n - 2 : n - 1, panes.size = n - 1;
    if (auto *view = dynamic_cast<CMeroCanvasView *>(window->view))
        panes.position = view->m_positionPane, panes.size = view->m_sizePane;
    if (panes.position < 0 || panes.size < 0) return;
    write_panes(panes, position, size);
    if (clear_message) bar->showMessage(QString());
}

void ShowPositionStatus(CPR_WIN *window, QPoint page) {
    const StatusPanes panes = canvas_panes(window);
    if (!panes.bar) return;
    panes.bar->set_pane_text(panes.position,
                             PositionStatusText(window->canvasUnit, page.x(), page.y()));
    panes.bar->repaint();
}

void ShowCaretPositionStatus(CPR_WIN *window, const char *text, int start, int end) {
    PaneStatusBar *bar = frame_status_bar(window);
    if (!bar || bar->pane_count() == 0 || !text) return;
    const int n = bar->pane_count();
    const int position_pane = n >= 2 ? n - 2 : n - 1, size_pane = n - 1;
    const int length = int(std::strlen(text));
    const int p = std::clamp(std::max(start, end), 0, length);
    int line = 1, last_feed = -1;
    for (int i = 0; i < p; ++i)
        if (text[i] == '\n') ++line, last_feed = i;
    const int column = last_feed < 0 ? p + 1 : p - last_feed;
    if (position_pane == size_pane) {
        bar->set_pane_text(position_pane, QString::asprintf("%.4d,%.4d", line, column));
    } else {
        bar->set_pane_text(position_pane, QString::asprintf("%.4d", line));
        bar->set_pane_text(size_pane, QString::asprintf("%.4d", column));
    }
    bar->repaint();
}

void CaptureWindowMouse(CPR_WIN *window) {
    if (window->view) SetCapture(handle_for_widget(window->view));
}

void ReleaseWindowCapture(CPR_WIN *window) {
    if (window->view && GetCapture() == handle_of(window->view)) ReleaseCapture();
}
