// The field layer makes and drops the records and controls (CanvasFields()); this file decides
// when, and which views the window shows meanwhile.
#include "canvas/editing/field_design_editing.h"

#include "app/windows/cpr_win.h"
#include "canvas/canvas_field_seam.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "platform/gui/control_bars.h"
#include "platform/gui/scroll_view.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <QString>
#include <QWidget>

#include <cstdint>

namespace {

// Without an object list the answer is false, so callers may ask before they have checked the
// list.
bool design_editing_on(const CPR_WIN *window) {
    return window->gpkList && (window->gpkList->field_tool & FIELD_DESIGN_STATE);
}

bool is_live_field(const GpkObject *o) {
    return o->state == OBJECT_LIVE && IsFieldType(o->type);
}

void invalidate_if_there(QWidget *view) {
    if (view) invalidate_view(view);
}

void empty_status_bar(CPR_WIN *window) {
    // A bar of another class, or none at all, gives null here and is left alone.
    auto *bar = dynamic_cast<PaneStatusBar *>(window->statusBar);
    if (!bar) return;
    for (int i = 0; i < bar->pane_count(); ++i)
        bar->set_pane_text(i, QString());
}

// The field records go while the objects are away, so that nothing paints a half-changed list.
void drop_field_records(CPR_WIN *window, GpkObject *first) {
    const CanvasFieldHooks &fields = CanvasFields();
    // Walks from the head handed in, because the window's own list is empty while this runs.
    for (GpkObject *o = first; o; o = o->z_next) {
        if (!is_live_field(o) || !o->control) continue;
        // The field is unlinked while the object still points to it; the attributes are read once
        // the object has no control.
        fields.unlinkField(o->control);
        o->control = nullptr;
        fields.readFieldObjectAttributes(window, o);
    }
}

// Gives a field record to each live field object that has none, with window->view set to the view
// of the object's side during the call. The view that was current before comes back at the end.
void create_field_records(CPR_WIN *window) {
    QWidget *current = window->view;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
        if (!is_live_field(o) || o->control) continue;
        QWidget *side_view = o->side == SIDE_PANEL ? window->panel : window->inputView;
        window->view = side_view ? side_view : current;
        CreateFieldControls(window, o);
    }
    window->view = current;
}

// Edges that just touch count as meeting: with an area from 0 to 100, an object whose left is 100
// is inside and one at 101 is not.
bool meets(const std::int32_t *area, int left, int top, int right, int bottom) {
    return right >= area[0] && left <= area[2] && bottom >= area[1] && top <= area[3];
}

} // namespace

// The mode flag goes on first, then the object list is emptied while the views and field records
// change. Both ends of the list must be put back before returning, or the canvas would lose its
// objects.
int EnterFieldDesignEditing(CPR_WIN *window) {
    if (!window->gpkList || design_editing_on(window) || window->undoReplaying) return 0;
    GpkList *list = window->gpkList;
    // From here on CreateFieldControls reads attributes and makes no field records.
    list->field_tool |= FIELD_DESIGN_STATE;
    GpkObject *first = list->first, *last = list->last;
    list->first = list->last = nullptr;
    ClearSelection(window);
    // A window of one view shows it in both modes.
    if (window->inputView && window->inputView != window->activeView) window->inputView->hide();
    drop_field_records(window, first);
    window->EnterDesignMode();
    UpdatePageRect(window);
    invalidate_if_there(window->activeView);
    invalidate_if_there(window->panelView);
    window->view = window->activeView;
    list->first = first;
    list->last = last;
    empty_status_bar(window);
    return 1;
}

// The order matters: text editing and the selection end before objects can be marked removed, and
// marking comes before the field records are made, so that an object outside its view gets no
// control.
int LeaveFieldDesignEditing(CPR_WIN *window) {
    if (!design_editing_on(window)) return 0;
    EndTextEditing(window);
    ClearSelection(window);
    RemoveObjectsOutsideViews(window);
    window->EnterInputMode();
    // Must be cleared before create_field_records, since CreateFieldControls makes no control
    // while the flag is set.
    window->gpkList->field_tool &= ~FIELD_DESIGN_STATE;
    invalidate_if_there(window->inputView);
    invalidate_if_there(window->panel);
    create_field_records(window);
    // Runs after the loop over the fields, when their records have been made.
    CanvasFields().loadListLinks(window);
    for (QWidget *view : {window->inputView, window->panel})
        if (view) view->repaint();
    if (window->inputView) window->view = window->inputView;
    empty_status_bar(window);
    return 1;
}

void RemoveObjectsOutsideViews(CPR_WIN *window) {
    if (!window->gpkList) return;
    std::int32_t panel[4];
    window->GetPanelRect(panel);
    // The panel's rectangle moved to its own origin: 100, 50, 300, 450 becomes 0, 0, 200, 400.
    const std::int32_t panel_area[4] = {0, 0, panel[2] - panel[0], panel[3] - panel[1]};
    // Without a panel there is no area to judge the panel's objects by: they stay.
    const bool has_panel = panel_area[2] > 0 && panel_area[3] > 0;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
        if (o->state != OBJECT_LIVE || (o->side == SIDE_PANEL && !has_panel)) continue;
        int left = 0, top = 0, right = 0, bottom = 0;
        GetObjectBounds(window, o, &left, &top, &right, &bottom);
        // Panel objects are compared in the panel's own coordinates; page objects are first
        // shifted by the page origin to match pageRect.
        const bool inside =
            o->side == SIDE_PANEL
                ? meets(panel_area, left, top, right, bottom)
                : meets(window->pageRect, left + window->pageOriginX, top + window->pageOriginY,
                        right + window->pageOriginX, bottom + window->pageOriginY);
        // Only the state changes; the record stays in the list, so the walk can go on from it.
        if (!inside) o->state = OBJECT_REMOVED;
    }
}

void CreateFieldControls(CPR_WIN *window, GpkObject *object) {
    const CanvasFieldHooks &fields = CanvasFields();
    if (design_editing_on(window)) {
        fields.readFieldObjectAttributes(window, object);
        return;
    }
    CPR_FIELD *field = fields.createField(window, object->definition, object, 0);
    // The object then keeps a null control, and create_field_records will try it again on its next
    // run.
    if (!field) return;
    object->field_type = field->type;
    // Object and field point to each other from here on; drop_field_records clears the object's
    // side after unlinking the field.
    field->canvasObject = object;
    object->control = field;
}
