/*
 * Turns the slots of a definition into objects on a canvas, and writes the objects of a canvas
 * back into slots. Loading walks the slot tree in order and hands each recognised entry to
 * CreateObjectFromEntry. An entry either adds to a list of pending points, changes the current
 * style, or makes an object, from its own definition or from the points gathered so far. That list
 * is shared by all windows and outlives a single call, so the order of entries decides what a
 * shape is made of. Writing gives objects numbered slot names, so that their order can be read
 * back.
 */
#include "canvas/drawing_list.h"

#include "app/windows/cpr_win.h"
#include "app/windows/page_transitions.h"
#include "app/windows/window_messages.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_writers.h"
#include "canvas/drawing_style.h"
#include "canvas/editing/groups.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/image_messages.h"
#include "canvas/kinds/object_kind.h"
#include "canvas/object_creators.h"
#include "engine/script_values.h"
#include "platform/gui/scroll_view.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

struct PendingPoints {
    // Point i has its x at 2 * i and its y at 2 * i + 1.
    std::int32_t xy[2 * PENDING_POINT_LIMIT];
    int count = 0;
};

PendingPoints pending;

// Returns false when the list is full and leaves it as it was. A caller that ignores the result
// drops the point.
bool add_pending(int x, int y) {
    if (pending.count >= PENDING_POINT_LIMIT) return false;
    pending.xy[2 * pending.count] = x;
    pending.xy[2 * pending.count + 1] = y;
    ++pending.count;
    return true;
}

// Needs at least two pending points; two_points, sized_points and field_entry see to that first.
// With five pending it points at xy[6], the fourth point. The result looks into the shared list
// and does not own anything.
const std::int32_t *last_two() {
    return pending.xy + 2 * (pending.count - 2);
}

// An empty optional keeps a missing or non-integer value apart from a real 0.
std::optional<std::int32_t> int_value(Symbol *v) {
    if (is_no_value(v) || value_type(v) != TYPE_INT) return std::nullopt;
    return value_int(v);
}

bool add_pen(CPR_WIN *window) {
    return add_pending(window->gpkList->pen_x, window->gpkList->pen_y);
}

// The first point from the pen and the second from the entry, as two-point shapes take them.
bool two_points(CPR_WIN *window, Symbol *u, Symbol *v) {
    std::optional<std::int32_t> x = int_value(u), y = int_value(v);
    // Both checks come before the first addition, so a refused entry leaves the pending points as
    // they were. With one point pending, the entry supplies the second. With two or more, u and v
    // are ignored and the last two points are used.
    if (pending.count < 2 && !(x && y)) return false;
    int needed = pending.count == 0 ? 2 : pending.count == 1 ? 1 : 0;
    if (pending.count + needed > PENDING_POINT_LIMIT) return false;
    if (pending.count == 0) add_pen(window);
    if (pending.count < 2) add_pending(*x, *y);
    return true;
}

// The pen and (0, 0), as texts, images and bitmaps take them (the creator sizes them).
bool sized_points(CPR_WIN *window) {
    // With one point pending just (0, 0) is added; with two or more nothing is, and the last two
    // stand as position and size.
    int needed = pending.count == 0 ? 2 : pending.count == 1 ? 1 : 0;
    if (pending.count + needed > PENDING_POINT_LIMIT) return false;
    if (pending.count == 0) add_pen(window);
    if (pending.count == 1) add_pending(0, 0);
    return true;
}

// The creators get an array of their own, because the pending list is reused for the next shape.
// count must not exceed the pending count. A failed allocation is passed on as null.
std::int32_t *copy_pending(int count) {
    std::int32_t *points = NewPointArray(count);
    if (points) std::memcpy(points, pending.xy, std::size_t(count) * 2 * sizeof(std::int32_t));
    return points;
}

GpkObject *last_object(CPR_WIN *window) {
    return window->gpkList->last;
}

// Writers run on the object the creator made; a refused creation leaves nothing to write.
template <class Write> void write_made(CPR_WIN *window, GpkObject *before, Write &&write) {
    // The creator's success is read from the list: if its last object is still the one noted
    // before the call, nothing was made. The caller therefore has to fetch before ahead of the
    // creator.
    GpkObject *o = last_object(window);
    if (o && o != before) write(o);
}

// Makes a shape from pending points and the entry's two values. Returns 1 when the creator was
// called, 0 when points are missing, and -1 when the type is no shape known here, which
// handle_entry tells apart from a refusal.
int point_form_shape(CPR_WIN *window, std::uint32_t type, Symbol *u, Symbol *v, SlotPacket *slot) {
    std::uint32_t shape = shape_of(type), filled = type & G_FILLED;
    GpkObject *before = last_object(window);
    switch (shape) {
    case G_LINE: {
        if (!two_points(window, u, v)) return 0;
        const std::int32_t *p = last_two();
        NewLineObject(window, p[0], p[1], p[2], p[3], slot);
        write_made(window, before, [&](GpkObject *o) { WriteLineObjectSlots(o, window); });
        return 1;
    }
    case G_BOX:
    case G_CIRCLE: {
        if (!two_points(window, u, v)) return 0;
        const std::int32_t *p = last_two();
        if (shape == G_BOX)
            NewBoxObject(window, filled, p[0], p[1], p[2], p[3], slot);
        else
            NewCircleObject(window, filled, p[0], p[1], p[2], p[3], slot);
        write_made(window, before, [&](GpkObject *o) { WriteBoxObjectSlots(o, window); });
        return 1;
    }
    case G_HOTAREA: {
        if (!two_points(window, u, v)) return 0;
        const std::int32_t *p = last_two();
        NewHotAreaObject(window, p[0], p[1], p[2], p[3], slot, u);
        return 1;
    }
    case G_ARC: {
        // With two points pending the entry supplies the third. With three or more its values are
        // ignored and the first three points are used, not the last three as elsewhere.
        if (pending.count == 2) {
            std::optional<std::int32_t> x = int_value(u), y = int_value(v);
            if (!(x && y)) return 0;
            add_pending(*x, *y);
        }
        if (pending.count < 3) return 0;
        // A local copy for the slot writer, which needs the coordinates after the array from
        // copy_pending has been handed to the creator.
        std::int32_t three[6];
        std::memcpy(three, pending.xy, sizeof three);
        NewArcObject(window, filled, copy_pending(3), 3, slot);
        write_made(window, before, [&](GpkObject *o) {
            WriteArcObjectSlots(o, window, three[0], three[1], three[2], three[3], three[4],
                                three[5]);
        });
        return 1;
    }
    case G_POLYLINE:
    case G_CURVE: {
        // Takes every pending point and nothing from the entry itself, so the corners must all
        // have been given by earlier moves. One point is enough to get past this test.
        if (pending.count < 1) return 0;
        if (shape == G_POLYLINE)
            NewPolylineObject(window, filled, copy_pending(pending.count), pending.count, slot);
        else
            NewCurveObject(window, filled, copy_pending(pending.count), pending.count, slot);
        write_made(window, before, [&](GpkObject *o) { WritePolyObjectSlots(o, window); });
        return 1;
    }
    default:
        return -1;
    }
}

// Handles the shapes that are named by a text: the entry's value must yield one, or nothing is
// made. A type that is neither text nor image is treated as a bitmap, so the caller must pass just
// these three.
int point_form_named(CPR_WIN *window, std::uint32_t type, Symbol *u, SlotPacket *slot) {
    const char *text = char_or_text_of(u);
    if (!text) return 0;
    GpkObject *before = last_object(window);
    if (type == G_TEXT) {
        if (!sized_points(window)) return 0;
        const std::int32_t *p = last_two();
        NewTextObject(window, 8, text, p[0], p[1], p[2], p[3], slot);
        write_made(window, before, [&](GpkObject *o) { WriteTextObjectSlots(o, window); });
        return 1;
    }
    if (!sized_points(window)) return 0;
    const std::int32_t *p = last_two();
    if (type == G_IMAGE) {
        NewImageObject(window, u, text, p[0], p[1], p[2], p[3], nullptr, slot);
        write_made(window, before, [&](GpkObject *o) { WriteImageObjectSlots(o, window); });
    } else {
        NewBitmapObject(window, text, p[0], p[1], p[2], p[3], slot);
    }
    return 1;
}

int field_entry(CPR_WIN *window, Symbol *u, SlotPacket *slot) {
    // With no points pending the field's own attributes decide where it goes, with the font taken
    // from the window's layout box. With one point pending the second becomes (0, 0); with more,
    // the last two are used.
    if (pending.count == 0) {
        LayoutBox box(window);
        box.font = window->layoutBox ? window->layoutBox->font : nullptr;
        box.fontSpec = window->layoutBox ? window->layoutBox->fontSpec : nullptr;
        box.ReadAttributes(u, true, true);
        std::int32_t rect[4];
        box.GetRect(rect);
        int x = box.fromCornerPoints ? rect[0] : box.x;
        int y = box.fromCornerPoints ? rect[1] : box.y;
        // A height below 2 counts as not given and one line of text is used. At x 10 and y 20,
        // width 100, height 0 and a line height of 16 give the points (10, 20) and (110, 36).
        int height = box.height < 2 ? box.lineHeight : box.height;
        add_pending(x, y);
        // The sums are made in double, so a large width or height reaches the clamp without
        // overflowing an integer.
        add_pending(ClampCoordinate(double(x) + box.width), ClampCoordinate(double(y) + height));
    } else if (pending.count == 1 && !add_pending(0, 0)) {
        return 0;
    }
    const std::int32_t *p = last_two();
    NewFieldObject(window, u, p[0], p[1], p[2], p[3], slot, 0);
    return 1;
}

// Returns 1 once a reader for the kind has been called, whatever the reader made of the
// definition.
int definition_form(CPR_WIN *window, std::uint32_t type, Symbol *u, SlotPacket *slot) {
    const ObjectKind *kind = FindObjectKind(type);
    if (!kind || !kind->read) return 0;
    kind->read(type, window, u, slot);
    return 1;
}

int handle_entry(CPR_WIN *window, std::uint32_t type, SlotPacket *slot) {
    Symbol *u = slot->certification, *v = slot->justification;
    // Moves return 0 even when they add a point. A result of 1 would say that an object was made,
    // and the shape that follows still needs the points.
    if (type == G_MOVE) {
        std::optional<std::int32_t> x = int_value(u), y = int_value(v);
        if (x && y) add_pending(*x, *y);
        return 0;
    }
    // Relative to the last pending point, or to the pen when there is none, in which case the pen
    // becomes the first point. From a pen at (10, 10) a step of (5, 0) leaves (10, 10) and (15,
    // 10) pending.
    if (type == G_MOVER) {
        std::optional<std::int32_t> dx = int_value(u), dy = int_value(v);
        if (!(dx && dy)) return 0;
        if (pending.count == 0 && !add_pen(window)) return 0;
        const std::int32_t *last = pending.xy + 2 * (pending.count - 1);
        add_pending(ClampCoordinate(double(last[0]) + *dx), ClampCoordinate(double(last[1]) + *dy));
        return 0;
    }
    bool shape_with_definition =
        (shape_of(type) & (MASK_SHAPE | G_TEXT | G_IMAGE)) && shape_of(type) != G_HOTAREA;
    // A shape whose value has slots of its own is read from them, and the pending points are
    // neither used nor cleared. Hot areas are kept out, because they take their value along
    // through the point form.
    if (shape_with_definition && has_slots(u)) return definition_form(window, type, u, slot);
    int handled = -1;
    if (type == G_FIELD) {
        handled = field_entry(window, u, slot);
    } else if (type == G_TEXT || type == G_IMAGE || type == G_BITMAP) {
        handled = point_form_named(window, type, u, slot);
    } else if (type == G_LINE_WIDTH) {
        std::optional<std::int32_t> width = int_value(u);
        if (!width) return 0;
        // Style entries also end with handled at 1 and so empty the pending points. A style
        // therefore has to come before the points of the shape it is meant for.
        SetCurrentStyleAll(window, G_LINE_WIDTH, nullptr, *width, slot);
        handled = 1;
    } else if (type & MASK_TEXT_ATTRIBUTES) {
        const char *text = char_or_text_of(u);
        if (!text) return 0;
        SetCurrentStyleAll(window, type, text, 0, slot);
        handled = 1;
    } else {
        handled = point_form_shape(window, type, u, v, slot);
    }
    // A type that no branch knows is reported as handled, but the pending points stay.
    if (handled < 0) return 1;
    // A refused entry returns 0 and keeps its points, so a later entry can still use them.
    if (handled == 1) pending.count = 0;
    return handled;
}

} // namespace

int PendingPointCount() {
    return pending.count;
}

void ClearPendingPoints() {
    pending.count = 0;
}

int CreateObjectFromEntry(CPR_WIN *window, std::uint32_t type, SlotPacket *slot) {
    if (!window->gpkList || !slot || slot == nil_slot_packet()) return 0;
    int handled = handle_entry(window, type, slot);
    // A result other than 0 need not mean a new object: after a style entry, last is still the
    // object made before it.
    if (handled) {
        GpkObject *top = window->gpkList->last;
        if (top && top->shadow) RedrawObjectText(window, top);
    }
    return handled;
}

// Visits the left branch, the node and then the right, so entries come in tree order, which moves
// and shapes depend on. Slots under the same node hang on next and are handled in turn. The
// recursion ends on a null or nil node.
void CreateObjectsFromSlots(CPR_WIN *window, SlotPacket *node, int top_level) {
    if (!node || node == nil_slot_packet()) return;
    CreateObjectsFromSlots(window, node->left, top_level);
    for (SlotPacket *p = node; p != nil_slot_packet(); p = p->next) {
        Symbol *value = p->value;
        if (!value || value == nil_symbol()) continue;
        // Nested slots are opened one level deep: the inner call gets 0, so entries found there go
        // straight to being read as types.
        if (top_level == 1 && has_slots(value)) {
            CreateObjectsFromSlots(window, value->slots, 0);
            continue;
        }
        const char *text = char_or_text_of(value);
        if (!text) continue;
        std::uint32_t type = GraphicTypeOrSetCommands(window, text);
        if (type) CreateObjectFromEntry(window, type, p);
    }
    CreateObjectsFromSlots(window, node->right, top_level);
}

int LoadCanvasFromSlots(CPR_WIN *window, Symbol *definition) {
    if (!window->gpkList || is_no_value(definition)) return 0;
    // A definition without slots is refused before the cursor, the canvas or its attributes are
    // touched.
    if (get_nth_slot_packet(definition, "*", 1) == nil_slot_packet()) return 0;
    // The main canvas view shows the page afresh once it is loaded, when it is on the screen
    // already; a view still hidden paints when it is shown.
    QWidget *main_view = window->mode == MODE_INPUT ? window->inputView : window->activeView;
    const bool shown = main_view && main_view->isVisible();
    // Every path from here must reach the matching call with 0, or the wait cursor stays on.
    SetWaitCursor(1);
    CreateObjectsFromSlots(window, definition->slots, 1);
    ReadGroupSlots(window, definition);
    ApplyDefinitionAttributes(window, definition, nullptr);
    SetWaitCursor(0);
    if (shown) invalidate_view(main_view);
    // A page loaded anew comes onto the screen with the view's transition.
    if (ShowsPageTransitions *view = PageTransitionsOf(window->view)) view->queuePageTransition();
    return 1;
}

void WriteCanvasToSlots(CPR_WIN *window, GpkObject *first, Symbol *target, int) {
    std::int32_t side = CurrentCanvasSide(window);
    int count = 0, written = 0;
    for (GpkObject *o = first; o; o = o->z_next) {
        bool field = shape_of(o->type) == G_FIELD;
        if (o->side != side || o->state != OBJECT_LIVE || o->lock == LOCK_FAKE) continue;
        // Fields are exempt from the border test.
        if (!field && o->border == 0x80000) continue;
        Symbol *type_symbol = GraphicTypeSymbol(o->type);
        if (type_symbol == nil_symbol()) continue;
        // count becomes the target's value, while written is the next free slot index. They part
        // at move entries, which are counted but get no slot.
        ++count;
        std::uint32_t shape = shape_of(o->type);
        if (shape == G_MOVE || shape == G_MOVER) continue;
        written = DescribeObject(target, type_symbol, o, written, 1);
    }
    set_int_value(target, count);
    WriteGroupSlots(window, target);
}

int DescribeObject(Symbol *variable, Symbol *type_symbol, const GpkObject *o, int index, int step) {
    const std::uint32_t shape = shape_of(o->type);
    Symbol *definition = o->definition;
    // A field or hot area with a live control is described by the control's object, not by the
    // definition stored with it.
    if ((shape == G_FIELD || shape == G_HOTAREA) && o->control && o->control->object)
        definition = o->control->object;
    char name[16];
    // Starting at 10000 keeps the names at five digits up to index 89999, so sorting them as text
    // also sorts them by number. Index 3 with step 1 writes slot 10003 and returns 4.
    std::snprintf(name, sizeof name, "%d", 10000 + index);
    def_slot(variable, name, type_symbol, is_no_value(definition) ? MUSYM : definition, MUSYM);
    return index + step;
}

bool PutHotAreaAt(CPR_WIN *window, int x, int y, Symbol *definition) {
    if (!window || !window->valid) return false;
    // Centres a square of 50 on the point: (100, 80) gives 75 to 125 across and 55 to 105 down.
    NewHotAreaObject(window, x - 25, y - 25, x + 25, y + 25, nil_slot_packet(), definition);
    return true;
}
