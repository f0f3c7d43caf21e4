/*
 * Connects a panel to the canvas: its objects are painted, and its mouse messages become clicks on
 * fields, drags or window events. Mouse positions are compared with the objects' device positions.
 * InstallPanelCanvas hands both functions to the panel code, so it has to run before a panel can
 * use them.
 */
#include "fields/panel_canvas.h"

#include "app/mero_panel.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"
#include "canvas/canvas_hits.h"
#include "canvas/editing_seams.h"
#include "canvas/window_events.h"
#include "fields/field_types.h"
#include "fields/object_painter.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <QPoint>

#include <algorithm>

namespace {

constexpr std::uint32_t MASK_FIELD_OBJECTS = 0x1000;

void paint_panel_objects(CPR_WIN *window) {
    if (!window->gpkList) return;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
        PaintObjectIfVisible(window, o);
    DrawSelectionHandles(window);
}

// A hot area or label hears the click at the point within it, whether or not a drag follows.
void tell_clicked_field(CPR_WIN *window, int x, int y) {
    GpkObject *o = FindObjectAt(window, x, y, MASK_FIELD_OBJECTS, false);
    CPR_FIELD *field = o ? o->control : nullptr;
    if (!field || (field->type != FIELD_HOT_AREA && field->type != FIELD_LABEL)) return;
    Symbol *caption = make_constant(TYPE_TEXT, 0, 0, field->caption ? field->caption.get() : "");
    // The point is relative to the object and never negative: a click at x 130 on an object at 100
    // sends 30.
    SendWindowMessage(window, std::max(0, x - o->dev_x), std::max(0, y - o->dev_y),
                      field->function.get(), MESSAGE_FIELD, caption, field);
}

int panel_mouse(CPR_WIN *window, QWidget *panel, MessageId message, int x, int y) {
    switch (message) {
    case WM_LBUTTONDOWN:
        tell_clicked_field(window, x, y);
        // The message to the field may have closed the window, so this is checked before a drag
        // starts.
        if (window->closed) return 1;
        return window->DragMouseDown(x, y);
    case WM_LBUTTONUP:
        return window->DragMouseUp(x, y);
    case WM_RBUTTONDOWN:
        return SendContextEvent(panel, window, nullptr, 0, QPoint(x, y));
    case WM_MOUSEMOVE: {
        // A move taken by a drag is not also sent as an event.
        if (window->DragMouseMove(x, y)) return 0;
        EventPoint point{x, y};
        int changed = 0;
        return DispatchWindowEvent(panel, window, panel, WM_MOUSEMOVE, &point, nullptr, MUSYM,
                                   &changed);
    }
    default:
        return 0;
    }
}

} // namespace

void InstallPanelCanvas() {
    SetPanelHooks({paint_panel_objects, panel_mouse});
}
