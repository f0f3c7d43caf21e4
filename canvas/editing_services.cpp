// Small canvas editing services that object messages need: hiding with owned objects, one
// snapped coordinate and an object's font; the hook tables of canvas editing.
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"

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
#include "platform/base/hook_defaults.h"
#include "platform/gui/scroll_view.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

GpkObject *first_object(CPR_WIN *window) {
    return window->gpkList ? window->gpkList->first : nullptr;
}

// Follows the whole owner chain, so an object inside a nested container counts as well. The walk
// ends only at a match or a null owner, so owners must not form a ring.
bool owns(const GpkObject *container, const GpkObject *o) {
    for (const GpkObject *owner = o->owner; owner; owner = owner->owner)
        if (owner == container) return true;
    return false;
}

} // namespace

// Sets the flag and, on a canvas in design mode, mirrors it in the definition's "status" slot. For
// a container the flag is copied to the objects it owns, directly or through other owners,
// replacing what they had; their definitions are not written.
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

int SnapToGrid(CPR_WIN *window, int value, int axis) {
    // The five-argument overload snaps a point, so the value goes in as both coordinates and one
    // result is kept: x for axis 0, y for any other axis.
    int x = value, y = value;
    SnapToGrid(window, value, value, &x, &y);
    return axis == 0 ? x : y;
}

int SetObjectFontFromSpec(CPR_WIN *window, GpkObject *o, const char *spec) {
    // Copied before the old spec is freed, so `spec` may point at the object's own font_spec. The
    // last comma and what follows it are dropped: "a,b,c" becomes "a,b". A text without commas
    // stays whole, and null counts as empty.
    std::string cut(spec ? spec : "");
    const std::size_t last_comma = cut.rfind(',');
    if (last_comma != std::string::npos) cut.resize(last_comma);
    if (o->font_spec) engine_free(o->font_spec);
    o->font_spec = engine_text_copy(cut.c_str());
    // Only a G_TEXT object with layout words supplies a rotation; otherwise the font is asked for
    // at 0.
    auto *plain = o->type == G_TEXT ? LayoutWordsOf(o->text) : nullptr;
    o->font = GetCachedFont(window, o->font_spec, plain ? plain->rotation : 0);
    return 1;
}

CanvasEditingHooks &EditingHooks() {
    // Built on the first call and shared from then on. Callers get a reference, so an entry
    // installed through it is seen by later callers.
    static CanvasEditingHooks hooks = Completed(CanvasEditingHooks{}, CompleteCanvasEditingHooks);
    return hooks;
}

// A hook added to the struct needs its line here too, or an unset entry stays null when it is
// called.
void CompleteCanvasEditingHooks(CanvasEditingHooks &h) {
    FillMissingHook<"CanvasEditingHooks.beginObjectTextEdit">(h.beginObjectTextEdit);
    FillMissingHook<"CanvasEditingHooks.createTextEditor">(h.createTextEditor);
    FillMissingHook<"CanvasEditingHooks.textEditorWidget">(h.textEditorWidget);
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

// Same arrangement as EditingHooks: one table, completed on first use and open to later
// installation.
ImageObjectHooks &ImageHooks() {
    static ImageObjectHooks hooks = Completed(ImageObjectHooks{}, CompleteImageObjectHooks);
    return hooks;
}

void CompleteImageObjectHooks(ImageObjectHooks &h) {
    FillMissingHook<"ImageObjectHooks.makeShadow">(h.makeShadow);
    FillMissingHook<"ImageObjectHooks.setShadowParameter">(h.setShadowParameter);
}
