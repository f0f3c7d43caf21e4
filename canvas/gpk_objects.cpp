/*
 * Keeps the drawing objects of a canvas window: they are made from a pool, copied, put in the
 * window's z-order chain, given an owning container, rescaled and freed. A new object belongs to
 * no chain until it is appended. Appending links it at the end, resolves its owner, indexes it
 * and, for types without drawing-attribute bits, adds an undo record. The object index and the
 * device coordinates must stay in step, so code that moves or frees objects also updates the
 * index. Anything that still refers to objects, such as groups, selection and hover state, is let
 * go before the objects are freed.
 */
#include "canvas/gpk_objects.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_slots.h"
#include "canvas/drawing_style.h"
#include "canvas/editing/object_clipboard.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/object_index.h"
#include "canvas/object_pool.h"
#include "canvas/text_element.h"
#include "canvas/undo_records.h"
#include "canvas/window_events.h"
#include "engine/script_values.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

void free_engine(void *block) {
    if (block) engine_free(block);
}

// Takes the field out of its window's chain without freeing it. Walking by the address of each
// link means the first field needs no case of its own. A field with no window is in no chain and
// is left as it is.
void unlink_field(CPR_FIELD *field) {
    CPR_WIN *window = field->window;
    if (!window) return;
    for (CPR_FIELD **link = &window->firstField; *link; link = &(*link)->next) {
        if (*link != field) continue;
        *link = field->next;
        field->next = nullptr;
        return;
    }
}

char *copy_non_empty(const char *text) {
    return text && *text ? engine_text_copy(text) : nullptr;
}

// Both edge pixels count, hence the + 1: points spanning x 10 to 14 give dev_x 10 and dev_w 5.
void bounds_of_device_points(GpkObject *o) {
    int left, top, right, bottom;
    PointBounds(o->dev_points, o->count, &left, &top, &right, &bottom);
    o->dev_x = left;
    o->dev_y = top;
    o->dev_w = right - left + 1;
    o->dev_h = bottom - top + 1;
}

// Empties the list but leaves the GpkList itself to the caller. The next pointer is read before
// each free, because the record goes back to the pool. The area object is not in the z-order
// chain, so it is freed separately.
void free_objects_of_list(CPR_WIN *window, GpkList *list) {
    ForgetIndexedList(list);
    GpkObject *o = list->first;
    while (o) {
        GpkObject *next = o->z_next;
        FreeGpkObject(o);
        o = next;
    }
    list->first = list->last = nullptr;
    FreeGpkObject(list->area);
    list->area = nullptr;
    free_engine(list->polygon_points);
    list->polygon_points = nullptr;
}

// The match is by symbol identity, against the object's "owner" slot. The walk stops short of the
// list's last object, which during an append is the object being resolved, so a container naming
// itself finds nothing.
GpkObject *container_named_by_owner_slot(GpkList *list, GpkObject *object) {
    LookedUp owner(object->definition, "owner", false);
    Symbol *wanted = owner.get();
    if (is_no_value(wanted)) return nullptr;
    for (GpkObject *o = list->first; o && o != list->last; o = o->z_next)
        if (o->definition == wanted) return o;
    return nullptr;
}

// Only the device rectangle is cut; x, y, w and h keep the full size. The far edges are taken
// before the origin moves. For example, an object at 5 with width 20 in an owner at 10 with width
// 10 has right edge 25, then becomes 10 with width min(25, 20) - 10 = 10.
void clip_to_owner(GpkObject *o, const GpkObject *owner) {
    int right = o->dev_x + o->dev_w;
    int bottom = o->dev_y + o->dev_h;
    o->dev_x = std::max(o->dev_x, owner->dev_x);
    o->dev_y = std::max(o->dev_y, owner->dev_y);
    o->dev_w = std::min(right, owner->dev_x + owner->dev_w) - o->dev_x;
    o->dev_h = std::min(bottom, owner->dev_y + owner->dev_h) - o->dev_y;
}

bool container_rect_holds(const GpkObject *c, const GpkObject *object) {
    const std::int32_t r[4] = {c->dev_x, c->dev_y, c->dev_x + c->dev_w, c->dev_y + c->dev_h};
    return IsObjectInRect(nullptr, object, r, 0) != 0;
}

// An owner must be a live, visible, unlocked container field whose device rectangle holds the
// object. The object itself is ruled out first, since it may be a candidate in its own search.
bool can_own(const GpkObject *c, const GpkObject *object) {
    return c != object && c->field_type == FIELD_TYPE_CONTAINER && shape_of(c->type) == G_FIELD &&
           c->state == OBJECT_LIVE && !c->hidden && c->lock == LOCK_NONE &&
           container_rect_holds(c, object);
}

} // namespace

// Room for count x,y pairs, so 3 points take 6 integers or 24 bytes. The contents are not set
// here, and a count below 1 gives null, which callers must test for.
std::int32_t *NewPointArray(int count) {
    if (count < 1) return nullptr;
    return static_cast<std::int32_t *>(engine_alloc(std::size_t(count) * 2 * sizeof(std::int32_t)));
}

// Both arrays must already hold o->count pairs.
void ScaleObjectPoints(CPR_WIN *window, GpkObject *o) {
    window->ScalePairs(o->points, o->dev_points, o->count);
}

void RescaleObjects(CPR_WIN *window) {
    if (!window->gpkList) return;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
        if (o->points && o->dev_points) ScaleObjectPoints(window, o);
        o->dev_x = window->ScaleX(o->x);
        o->dev_y = window->ScaleY(o->y);
        o->dev_w = window->ScaleX(o->w);
        o->dev_h = window->ScaleY(o->h);
        if (o->shadow) ImagingHooks().rebuildShadowAtNewScale(o->shadow);
    }
    // The index is rebuilt once, after the whole chain has its new device rectangles.
    ReindexList(window->gpkList);
}

// The main view is the input view in input mode and the active view in other modes; a current view
// other than that one counts as the panel.
std::int32_t CurrentCanvasSide(const CPR_WIN *window) {
    const QWidget *main = window->mode == MODE_INPUT ? window->inputView : window->activeView;
    return window->view == main ? SIDE_MAIN : SIDE_PANEL;
}

// Gives null when the pool has no record, so callers must check. The spacings are narrowed to one
// byte, and text and image shapes start out transparent.
GpkObject *NewGpkObject(CPR_WIN *window, std::uint32_t type) {
    GpkObject *o = GpkObjectPool(nullptr);
    if (!o) return nullptr;
    o->type = type;
    o->source_owner = nil_symbol();
    o->definition = nil_symbol();
    o->source_slot = nil_slot_packet();
    o->char_distance = std::uint8_t(window->charDistance);
    o->line_distance = std::uint8_t(window->lineDistance);
    o->side = CurrentCanvasSide(window);
    o->transparent = (shape_of(type) & MASK_TEXT_IMAGE) ? 1 : 0;
    ApplyCurrentStyle(window, o);
    return o;
}

// The object must already be out of its chain, because its neighbours' links are not touched here.
// Hover and index references go first, while the record is still whole, and the pool gets it back
// last.
void FreeGpkObject(GpkObject *o) {
    if (!o) return;
    ForgetHoveredObject(o);
    ForgetIndexedObject(o);
    free_engine(o->points);
    free_engine(o->dev_points);
    free_engine(o->name);
    free_engine(o->font_spec);
    // The bitmap is only dropped, not freed, since CopyObjectRecord lets several objects point to
    // the same one.
    o->bitmap = nullptr;
    delete o->text;
    ObjectImagingHooks &hooks = ImagingHooks();
    if (o->shadow) hooks.deleteShadow(o->shadow);
    // The picture and the control are released only for the shape that uses them.
    if (shape_of(o->type) == G_IMAGE && o->image) hooks.deletePicture(o->image);
    if (shape_of(o->type) == G_FIELD && o->control) unlink_field(o->control);
    if (o->texture) hooks.releaseTexture(o->texture);
    GpkObjectPool(o);
}

// Makes t a separate copy of s: strings, points, text, texture and shadow are duplicated, while
// the bitmap pointer is shared. The two must be different objects, because t's strings are freed
// before those of s are read. t must not be in a chain, since its links are cleared, and it keeps
// its own side.
void CopyObjectRecord(CPR_WIN *window, const GpkObject *s, GpkObject *t) {
    t->members = s->members;
    t->text_kind = s->text_kind;
    t->state = s->state;
    t->type = s->type;
    t->border = s->border;
    t->dev_x = s->dev_x;
    t->dev_y = s->dev_y;
    t->dev_w = s->dev_w;
    t->dev_h = s->dev_h;
    t->x = s->x;
    t->y = s->y;
    t->w = s->w;
    t->h = s->h;
    t->source_owner = s->source_owner;
    t->definition = s->definition;
    t->source_slot = s->source_slot;
    t->track = s->track;
    t->lock = s->lock;
    t->share = s->share;
    t->transparent = s->transparent;
    t->fgc = s->fgc;
    t->bgc = s->bgc;
    t->bdc = s->bdc;
    t->line_width = s->line_width;
    t->line_style = s->line_style;
    t->char_distance = s->char_distance;
    t->line_distance = s->line_distance;
    t->padding = s->padding;
    t->font = s->font;
    t->bitmap = s->bitmap;
    t->field_type = s->field_type;
    t->label_align = s->label_align;
    free_engine(t->name);
    t->name = copy_non_empty(s->name);
    free_engine(t->font_spec);
    t->font_spec = copy_non_empty(s->font_spec);
    t->owner = nullptr;
    t->control = nullptr;
    // The picture stays with s. Sharing the pointer would have FreeGpkObject delete it twice.
    t->image = nullptr;
    t->z_prev = t->z_next = nullptr;
    free_engine(t->points);
    free_engine(t->dev_points);
    t->points = t->dev_points = nullptr;
    t->count = 0;
    if (s->count > 0 && s->points) {
        t->points = NewPointArray(s->count);
        t->dev_points = NewPointArray(s->count);
        // If either allocation fails the count stays 0, so no one reads the points; an array that
        // was obtained remains in t and is freed with it.
        if (t->points && t->dev_points) {
            t->count = s->count;
            std::memcpy(t->points, s->points, std::size_t(s->count) * 2 * sizeof(std::int32_t));
            // Device points are worked out anew from this window's scale, and the rectangle then
            // follows them. Fields keep the rectangle copied from s.
            ScaleObjectPoints(window, t);
            if (shape_of(t->type) != G_FIELD) bounds_of_device_points(t);
        }
    }
    delete t->text;
    t->text = s->text ? s->text->Clone(t) : nullptr;
    ObjectImagingHooks &hooks = ImagingHooks();
    t->texture = s->texture ? hooks.cloneTexture(s->texture) : nullptr;
    t->shadow = s->shadow ? hooks.cloneShadow(s->shadow, window, t) : nullptr;
    ReindexObject(t);
}

void FreeGpkList(CPR_WIN *window) {
    GpkList *list = window->gpkList;
    if (!list) return;
    FreeAllGroups(window);
    ForgetAreaWindow(window);
    // Paint mode is ended before the undo list is cleared, because undo records are kept while it
    // is on.
    window->paintMode = 0;
    ClearUndoList(window);
    free_objects_of_list(window, list);
    delete list;
    window->gpkList = nullptr;
}

// Any earlier list is freed first, so calling this again discards the old drawing and starts
// afresh at zoom 100.
void InitGpkList(CPR_WIN *window) {
    FreeGpkList(window);
    window->canvasFlags |= 0x1;
    auto *list = new GpkList;
    list->canvas_definition = nil_symbol();
    list->shown_frame = nil_symbol();
    list->char_distance = std::uint8_t(window->charDistance);
    list->line_distance = std::uint8_t(window->lineDistance);
    window->gpkList = list;
    list->area = NewGpkObject(window, 0);
    if (list->area) {
        list->area->points = NewPointArray(2);
        list->area->dev_points = NewPointArray(2);
        // The area counts its two corner points only when both arrays exist; the four zeros are
        // their x and y values.
        list->area->count = list->area->points && list->area->dev_points ? 2 : 0;
        if (list->area->count) std::fill_n(list->area->points, 4, 0);
        if (list->area->count) std::fill_n(list->area->dev_points, 4, 0);
    }
    // Tracking state, drag operation and the word after it.
    window->editState[0] = window->editState[3] = window->editState[4] = 0;
    window->tool = TOOL_NONE;
    window->gridOn = 0;
    window->paintMode = 0;
    window->zoomX = window->zoomY = 100;
}

// Creates the list on first use. The object must be either outside the chain or already its last
// member; in the latter case linking is skipped but the remaining steps run again.
void AppendObject(CPR_WIN *window, GpkObject *object) {
    if (!window->gpkList) InitGpkList(window);
    GpkList *list = window->gpkList;
    if (list->last != object) {
        bool was_empty = !list->first;
        object->z_prev = list->last;
        object->z_next = nullptr;
        if (list->last)
            list->last->z_next = object;
        else
            list->first = object;
        list->last = object;
        // The pen moves to the new object only if the list already had one, so the first object
        // leaves it where it was.
        if (!was_empty) {
            list->pen_x = object->dev_x;
            list->pen_y = object->dev_y;
        }
    }
    IndexAppendedObject(list, object);
    TrackObjectStyle(window, object, 0);
    // Resolved after linking, because the search for a container's owner skips the last object and
    // the fallback walk follows z_prev.
    ResolveObjectOwner(window, object);
    ReindexObject(object); // a container is clipped to its owner
    if (!(object->type & MASK_DRAWING_ATTRIBUTES)) AddUndoRecord(window, object, UNDO_CREATED);
}

// Also frees the object, so the caller's pointer is dead afterwards and any successor must be read
// beforehand. Without a list nothing happens and the object stays allocated.
void UnlinkObject(CPR_WIN *window, GpkObject *o) {
    GpkList *list = window->gpkList;
    if (!list) return;
    TakeOutOfGroup(window, o);
    TakeOutOfZOrder(list, o);
    FreeGpkObject(o);
}

// The object is not freed. The tests against first and last keep the list unchanged when the
// object is not in it.
void TakeOutOfZOrder(GpkList *list, GpkObject *o) {
    if (o->z_prev)
        o->z_prev->z_next = o->z_next;
    else if (list->first == o)
        list->first = o->z_next;
    if (o->z_next)
        o->z_next->z_prev = o->z_prev;
    else if (list->last == o)
        list->last = o->z_prev;
    o->z_prev = o->z_next = nullptr;
}

// Removes the main side's objects only; panel objects stay in the chain. Text editing and the
// selection are ended before the objects they may refer to are freed.
void ClearCanvas(CPR_WIN *window) {
    GpkList *list = window->gpkList;
    if (!list) return;
    list->pen_x = list->pen_y = 0;
    EndTextEditing(window);
    ClearSelection(window);
    ForgetAreaWindow(window);
    for (GpkObject *o = list->first; o;) {
        GpkObject *next = o->z_next;
        if (o->side == SIDE_MAIN) UnlinkObject(window, o);
        o = next;
    }
    // Paint mode keeps its undo records, and with them the style it paints in.
    if (!window->paintMode) ResetCurrentStyle(window);
    // The tail is found again by walking from the first remaining object; an empty chain gives
    // null.
    list->last = list->first;
    while (list->last && list->last->z_next)
        list->last = list->last->z_next;
    ReindexList(list);
    ClearUndoList(window);
}

// Containers get an owner only through their "owner" slot, never by position. Other objects get
// the first candidate that can_own accepts. The old owner is cleared first, so a failed search
// leaves none.
void ResolveObjectOwner(CPR_WIN *window, GpkObject *object) {
    if (object->kind != RECORD_OBJECT) return;
    object->owner = nullptr;
    GpkList *list = window->gpkList;
    if (!list || !list->first) return;
    if (shape_of(object->type) == G_FIELD && object->field_type == FIELD_TYPE_CONTAINER) {
        GpkObject *owner = container_named_by_owner_slot(list, object);
        if (!owner) return;
        object->owner = owner;
        clip_to_owner(object, owner);
        return;
    }
    // Static, so its storage is reused between calls; the contents matter only within one call.
    static std::vector<GpkObject *> fields;
    if (FieldsAroundObject(list, object, fields)) {
        for (GpkObject *c : fields) {
            if (!can_own(c, object)) continue;
            object->owner = c;
            return;
        }
        // The index has answered, so having no suitable container here means no owner, and the
        // chain is not walked.
        return;
    }
    // An object outside the list's z-order walk: its own chain is walked.
    for (GpkObject *c = object->z_prev; c; c = c->z_prev) {
        if (!can_own(c, object)) continue;
        object->owner = c;
        return;
    }
}
