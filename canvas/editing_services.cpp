// The least of the canvas editing services that object messages need: z-order moves,
// selection, hiding, deleting and moving with owned objects. Canvas editing proper replaces
// them with its tools, handles and refresh deferral.
#include "canvas/editing_seams.h"

#include "app/hook_defaults.h"
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "canvas/definition_slots.h"
#include "canvas/editing/hit_tests.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/image_object_seams.h"
#include "canvas/object_geometry.h"
#include "canvas/object_index.h"
#include "canvas/text_element.h"
#include "canvas/undo_records.h"
#include "canvas/window_events.h"
#include "platform/gui/scroll_view.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The field layer's handler of deleted link lines; none until it installs one.
LinkLineDeletedHandler link_line_deleted = nullptr;

// The undo step of a deletion.
constexpr int DELETED_UNDO_KIND = 2;

GpkObject *first_object(CPR_WIN *window) {
    return window->gpkList ? window->gpkList->first : nullptr;
}

bool in_z_order(const GpkList *list, const GpkObject *o) {
    return o->z_prev || o->z_next || list->first == o;
}

bool owns(const GpkObject *container, const GpkObject *o) {
    for (const GpkObject *owner = o->owner; owner; owner = owner->owner)
        if (owner == container) return true;
    return false;
}

} // namespace

void MoveCanvasObject(CPR_WIN *window, GpkObject *object, int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    int old_x = object->dev_x, old_y = object->dev_y;
    MoveObjectBy(window, object, dx, dy);
    int moved_x = object->dev_x - old_x, moved_y = object->dev_y - old_y;
    if (IsFieldType(object->type) && object->field_type == FIELD_TYPE_CONTAINER &&
        (moved_x || moved_y)) {
        for (GpkObject *o = first_object(window); o; o = o->z_next)
            if (o != object && o->owner == object)
                MoveObjectBy(window, o, window->UnscaleX(moved_x), window->UnscaleY(moved_y));
    }
    if (window->gpkList && window->gpkList->selection) UpdateSelectionRect(window);
    InvalidateObject(window, object);
}

void ResizeCanvasObject(CPR_WIN *window, GpkObject *object, int handle, int x, int y) {
    EditObjectGeometry(window, object, handle, x, y, 1.0, 1.0, GEOMETRY_SET);
    InvalidateObject(window, object);
}

void SetObjectHidden(CPR_WIN *window, GpkObject *object, int hidden) {
    object->hidden = hidden;
    if (window->kind == WINDOW_CANVAS && window->mode == MODE_DESIGN &&
        is_definition(object->definition)) {
        if (hidden)
            set_char_slot(object->definition, "status", "hide");
        else
            remove_first_value(object->definition, "status");
    }
    if (IsFieldType(object->type) && object->field_type == FIELD_TYPE_CONTAINER) {
        for (GpkObject *o = first_object(window); o; o = o->z_next)
            if (o != object && owns(object, o)) o->hidden = hidden;
    }
    InvalidateObject(window, object);
}

void RelinkObjectAbove(CPR_WIN *window, GpkObject *object, GpkObject *below) {
    GpkList *list = window->gpkList;
    if (!list || below == object) return;
    if (in_z_order(list, object)) TakeOutOfZOrder(list, object);
    object->z_prev = below;
    object->z_next = below ? below->z_next : list->first;
    if (object->z_next)
        object->z_next->z_prev = object;
    else
        list->last = object;
    if (below)
        below->z_next = object;
    else
        list->first = object;
    ReindexList(list);
    InvalidateObject(window, object);
}

void LowerObjectToBottom(CPR_WIN *window, GpkObject *object) {
    RelinkObjectAbove(window, object, nullptr);
}

void LowerObjectOneLevel(CPR_WIN *window, GpkObject *object) {
    if (object->z_prev) RelinkObjectAbove(window, object, object->z_prev->z_prev);
}

void RaiseObjectToTop(CPR_WIN *window, GpkObject *object) {
    if (window->gpkList && window->gpkList->last != object)
        RelinkObjectAbove(window, object, window->gpkList->last);
}

void RaiseObjectOneLevel(CPR_WIN *window, GpkObject *object) {
    if (object->z_next) RelinkObjectAbove(window, object, object->z_next);
}

void PlaceObjectRelative(CPR_WIN *window, GpkObject *object, const char *name, int above) {
    for (GpkObject *o = first_object(window); o; o = o->z_next) {
        if (o == object || !is_definition(o->definition) || !o->definition->name) continue;
        if (std::strcmp(o->definition->name, name) != 0) continue;
        RelinkObjectAbove(window, object, above ? o : o->z_prev);
        return;
    }
}

void DeleteCanvasObject(CPR_WIN *window, GpkObject *object) {
    if (object->lock == LOCK_LOCKED || object->state != OBJECT_LIVE) return;
    if (IsFieldType(object->type) && object->field_type == FIELD_TYPE_CONTAINER) {
        for (GpkObject *o = first_object(window); o; o = o->z_next)
            if (o != object && o->owner == object) DeleteCanvasObject(window, o);
    }
    RemoveFromSelection(window, object);
    ForgetHoveredObject(object);
    object->state = OBJECT_DELETED;
    AddUndoRecord(window, object, DELETED_UNDO_KIND);
    InvalidateObject(window, object);
    if (object->subtype == SUBTYPE_LINK_LINE && link_line_deleted)
        link_line_deleted(window, object);
}

void SetLinkLineDeletedHandler(LinkLineDeletedHandler handler) {
    link_line_deleted = handler;
}

int SnapToGrid(CPR_WIN *window, int value, int axis) {
    int x = value, y = value;
    SnapToGrid(window, value, value, &x, &y);
    return axis == 0 ? x : y;
}

int SetObjectFontFromSpec(CPR_WIN *window, GpkObject *o, const char *spec) {
    std::string cut(spec ? spec : "");
    cut = cut.substr(0, cut.find(','));
    if (o->font_spec) engine_free(o->font_spec);
    o->font_spec = engine_text_copy(cut.c_str());
    auto *plain = o->type == G_TEXT ? LayoutWordsOf(o->text) : nullptr;
    o->font = GetCachedFont(window, o->font_spec, plain ? plain->rotation : 0);
    return 1;
}

CanvasEditingHooks &EditingHooks() {
    static CanvasEditingHooks hooks = Completed(CanvasEditingHooks{});
    return hooks;
}

void CompleteHooks(CanvasEditingHooks &h) {
    FillMissingHook<"CanvasEditingHooks.beginObjectTextEdit">(h.beginObjectTextEdit);
    FillMissingHook<"CanvasEditingHooks.pressDrawnField">(h.pressDrawnField);
    FillMissingHook<"CanvasEditingHooks.queryWindowChangeProc">(h.queryWindowChangeProc);
    FillMissingHook<"CanvasEditingHooks.lookupFieldTypeWord">(h.lookupFieldTypeWord);
    FillMissingHook<"CanvasEditingHooks.sendToolEvent">(h.sendToolEvent);
    FillMissingHook<"CanvasEditingHooks.alignSelection">(h.alignSelection);
    FillMissingHook<"CanvasEditingHooks.groupSelection">(h.groupSelection);
    FillMissingHook<"CanvasEditingHooks.ungroupSelection">(h.ungroupSelection);
    FillMissingHook<"CanvasEditingHooks.cutSelection">(h.cutSelection);
    FillMissingHook<"CanvasEditingHooks.copySelection">(h.copySelection);
    FillMissingHook<"CanvasEditingHooks.pasteSelection">(h.pasteSelection);
    FillMissingHook<"CanvasEditingHooks.fitPageToObjects">(h.fitPageToObjects);
    FillMissingHook<"CanvasEditingHooks.parseSortOrder">(h.parseSortOrder);
    FillMissingHook<"CanvasEditingHooks.applyStyleClass">(h.applyStyleClass);
}

ImageObjectHooks &ImageHooks() {
    static ImageObjectHooks hooks = Completed(ImageObjectHooks{});
    return hooks;
}

void CompleteHooks(ImageObjectHooks &h) {
    FillMissingHook<"ImageObjectHooks.handleImageMessage">(h.handleImageMessage);
    FillMissingHook<"ImageObjectHooks.createImageFromDefinition">(h.createImageFromDefinition);
    FillMissingHook<"ImageObjectHooks.makeShadow">(h.makeShadow);
    FillMissingHook<"ImageObjectHooks.setShadowParameter">(h.setShadowParameter);
}
