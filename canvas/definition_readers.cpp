/*
 * Turns a stored definition back into a canvas object: text, line, box or circle, polyline or
 * curve, or arc. Each creator reads the geometry slots, notes the window's top object, calls the
 * matching New...Object function, then looks at the top again to learn whether an object was made.
 * Only a new object is tied to the definition and given its attributes. Coordinates that no slot
 * supplies stay 0. Reading a rectangle can also write: in design mode it adds point slots that the
 * definition lacks.
 */
#include "canvas/definition_readers.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_creators.h"
#include "engine/script_values.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"

#include <cstring>
#include <optional>
#include <string>

namespace {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A slot whose value is the nil symbol counts as absent; this is what ends the count in
// read_point_list.
bool has_slot(Symbol *definition, const char *slot) {
    return slot_value(definition, slot) != nil_symbol();
}

// Each coordinate of a point slot is taken only when it is an int.
void read_point(Symbol *definition, const char *slot, Point &p) {
    if (std::optional<std::int32_t> x = int_of(slot_value(definition, slot))) p.x = *x;
    if (std::optional<std::int32_t> y = int_of(slot_certification(definition, slot))) p.y = *y;
}

// A missing point slot is added from the old-style geometry; only in design mode, so that a
// page only viewed keeps its saved definition. `slot` is the point slot's first packet; the
// tree relinks its packets as slots come and go, so a packet found stays the one found.
void read_or_add_point(CPR_WIN *window, Symbol *definition, SlotPacket *slot, const char *name,
                       Point &p) {
    if (slot != nil_slot_packet() && slot->value != nil_symbol()) {
        // A coordinate that is not an int keeps the value worked out from the old-style slots,
        // while the other one is still taken.
        if (std::optional<std::int32_t> x = int_of(slot->value)) p.x = *x;
        if (std::optional<std::int32_t> y = int_of(slot->certification)) p.y = *y;
    } else if (window->mode == MODE_DESIGN) {
        set_point_slot(definition, name, p.x, p.y);
    }
}

// Old-style slots are read first and point slots override them: col 10 and width 100 give a right
// edge of 110, but an int x of 150 in the second point slot makes it 150. A side that neither
// source gives stays 0.
void read_rectangle(CPR_WIN *window, Symbol *definition, Point &top_left, Point &bottom_right) {
    // The order here must match `names`, because each constant indexes both `names` and `found`.
    enum { COL, ROW, WIDTH, DEPTH, POINT1, POINT2, SLOTS };
    // Named once: every shape read from its definition reads them.
    static char point1[16], point2[16];
    static const char *const names[SLOTS] = {
        "col", "row", "width", "depth", point_slot_name(1, point1), point_slot_name(2, point2)};
    SlotPacket *found[SLOTS];
    own_slot_packets(definition, names, found, SLOTS);
    auto own_int = [&found](int slot) -> std::optional<std::int32_t> {
        return found[slot] != nil_slot_packet() ? int_of(found[slot]->value) : std::nullopt;
    };
    if (auto col = own_int(COL)) top_left.x = ClampCoordinate(*col);
    if (auto row = own_int(ROW)) top_left.y = ClampCoordinate(*row);
    // The sum is made in double, as two large 32-bit ints could overflow before ClampCoordinate
    // sees the result. It starts from the left edge, so col has to be read before width.
    if (auto width = own_int(WIDTH)) bottom_right.x = ClampCoordinate(double(top_left.x) + *width);
    if (auto depth = own_int(DEPTH)) bottom_right.y = ClampCoordinate(double(top_left.y) + *depth);
    read_or_add_point(window, definition, found[POINT1], point1, top_left);
    read_or_add_point(window, definition, found[POINT2], point2, bottom_right);
}

// The object the creator made, or null when it made none (the top object is then an older
// one, which must keep its own definition).
GpkObject *made_object(CPR_WIN *window, GpkObject *before) {
    GpkObject *top = window->gpkList ? window->gpkList->last : nullptr;
    return top && top != before ? top : nullptr;
}

// The last object in the list counts as the top one. A creator must call this before it makes
// anything, since made_object recognises a new object only by comparing with the earlier top.
GpkObject *top_object(CPR_WIN *window) {
    return window->gpkList ? window->gpkList->last : nullptr;
}

void tie_and_apply(CPR_WIN *window, Symbol *definition, GpkObject *before) {
    GpkObject *o = made_object(window, before);
    if (!o) return;
    o->definition = definition;
    ApplyDefinitionAttributes(window, definition, o);
}

// A message longer than the limit is dropped whole, not cut, so the object never gets half a
// value.
void send_text_verb(CPR_WIN *window, GpkObject *o, const char *verb, const std::string &value) {
    std::string message = std::string(verb) + value;
    if (message.size() <= std::size_t(ATTRIBUTE_MESSAGE_LIMIT))
        SendGpkMess(window, o, message.c_str(), 0);
}

// Sends text settings as messages, such as "justify " followed by the slot's text. A setting
// without text sends nothing, and neither does a rotation of 0. Only justify and vertical are
// looked up with the style class flag.
void apply_text_verbs(CPR_WIN *window, Symbol *definition, GpkObject *o) {
    for (const char *key : {"justify", "vertical"}) {
        LookedUp v(definition, key, true);
        if (v.text()) send_text_verb(window, o, (std::string(key) + " ").c_str(), v.text());
    }
    std::optional<std::int32_t> rotate = LookedUp(definition, "rotate", false).number();
    if (rotate && *rotate != 0) send_text_verb(window, o, "rotate ", std::to_string(*rotate));
    LookedUp antialias(definition, "textantialias", false);
    if (antialias.text() && value_type(antialias.get()) == TYPE_CHAR)
        send_text_verb(window, o, "textantialias ", antialias.text());
    LookedUp orientation(definition, "orientation", false);
    if (orientation.text()) send_text_verb(window, o, "orientation ", orientation.text());
}

// Reads numbered point slots up to the first gap: with points 1, 2 and 4 present, the count is 2.
// The result is a flat array in which point i has x at 2 * i and y at 2 * i + 1. It is null when
// NewPointArray gives none, although the count is set even then.
std::int32_t *read_point_list(Symbol *definition, int *count) {
    Point points[DEFINITION_POINT_LIMIT];
    int n = 0;
    char name[16];
    // The limit is tested first, so `n` stays inside `points`. The second test also leaves the
    // slot's name in `name`, which read_point then uses.
    while (n < DEFINITION_POINT_LIMIT && has_slot(definition, point_slot_name(n + 1, name))) {
        read_point(definition, name, points[n]);
        ++n;
    }
    *count = n;
    std::int32_t *array = NewPointArray(n);
    for (int i = 0; array && i < n; ++i) {
        array[2 * i] = points[i].x;
        array[2 * i + 1] = points[i].y;
    }
    return array;
}

} // namespace

void CreateTextFromDefinition(CPR_WIN *window, Symbol *definition, SlotPacket *slot) {
    Point a, b;
    read_rectangle(window, definition, a, b);
    LookedUp text(definition, "name", false);
    LookedUp subtype(definition, "subtype", false);
    // The match is exact, so any other spelling, or no subtype, gives kind 0.
    int kind = subtype.text() && std::strcmp(subtype.text(), "html") == 0 ? 2 : 0;
    GpkObject *before = top_object(window);
    NewTextObject(window, kind, text.text(), a.x, a.y, b.x, b.y, slot);
    GpkObject *o = made_object(window, before);
    if (!o) return;
    // Tied before the verbs go out, so that code handling those messages can already reach the
    // definition through the object.
    o->definition = definition;
    apply_text_verbs(window, definition, o);
    ApplyDefinitionAttributes(window, definition, o);
}

// Reads the two point slots alone: there is no fallback to col, row, width and depth, and nothing
// is added to the definition.
void CreateLineFromDefinition(CPR_WIN *window, Symbol *definition, SlotPacket *slot) {
    Point a, b;
    char name[16];
    read_point(definition, point_slot_name(1, name), a);
    read_point(definition, point_slot_name(2, name), b);
    GpkObject *before = top_object(window);
    NewLineObject(window, a.x, a.y, b.x, b.y, slot);
    tie_and_apply(window, definition, before);
}

void CreateBoxFromDefinition(std::uint32_t type, CPR_WIN *window, Symbol *definition,
                             SlotPacket *slot) {
    Point a, b;
    read_rectangle(window, definition, a, b);
    GpkObject *before = top_object(window);
    std::uint32_t filled = type & G_FILLED;
    // A circle is described by its bounding rectangle, so it shares the box's geometry; any other
    // shape passed here becomes a box.
    if (shape_of(type) == G_CIRCLE)
        NewCircleObject(window, filled, a.x, a.y, b.x, b.y, slot);
    else
        NewBoxObject(window, filled, a.x, a.y, b.x, b.y, slot);
    tie_and_apply(window, definition, before);
}

void CreatePolyFromDefinition(std::uint32_t type, CPR_WIN *window, Symbol *definition,
                              SlotPacket *slot) {
    int count = 0;
    std::int32_t *points = read_point_list(definition, &count);
    if (!points) return;
    GpkObject *before = top_object(window);
    std::uint32_t filled = type & G_FILLED;
    if (shape_of(type) == G_CURVE)
        NewCurveObject(window, filled, points, count, slot);
    else
        NewPolylineObject(window, filled, points, count, slot);
    tie_and_apply(window, definition, before);
}

// The array order is centre, start, end, read from the slots that WriteArcObjectSlots writes. A
// missing slot leaves its point at 0, 0.
void CreateArcFromDefinition(std::uint32_t type, CPR_WIN *window, Symbol *definition,
                             SlotPacket *slot) {
    Point centre, start, end;
    read_point(definition, "center", centre);
    read_point(definition, "start", start);
    read_point(definition, "end", end);
    std::int32_t *points = NewPointArray(3);
    if (!points) return;
    const Point three[] = {centre, start, end};
    for (int i = 0; i < 3; ++i) {
        points[2 * i] = three[i].x;
        points[2 * i + 1] = three[i].y;
    }
    GpkObject *before = top_object(window);
    NewArcObject(window, type == G_ARCFILL ? std::uint32_t(G_FILLED) : 0u, points, 3, slot);
    tie_and_apply(window, definition, before);
}
