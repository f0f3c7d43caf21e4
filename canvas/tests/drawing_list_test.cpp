/*
 * Checks the translation between a definition's numbered slots and the window's list of drawn
 * objects, in both directions. LoadCanvasFromSlots goes through the entries: moves collect pending
 * points, shapes use them up and append an object, and attribute entries change the style for
 * objects that follow. WriteCanvasToSlots turns the list back into slots. Pending points are not
 * part of the window and outlast a load, so what one load leaves over can reach the next.
 */
#include "canvas_fixture.h"

#include "app/windows/font_cache.h"
#include "canvas/definition_slots.h"
#include "canvas/drawing_list.h"
#include "canvas/graphic_types.h"
#include "canvas/text_element.h"
#include "engine/script_values.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

// One drawing-list entry: the type's name with its two arguments (null for none).
struct Entry {
    const char *type;
    Symbol *u;
    Symbol *v;
};

class DrawingList : public CanvasTest {
protected:
    // ArcsNeedThreePoints ends with a point still pending. Without clearing on both sides, it
    // would become the first point of a shape in a later test.
    DrawingList() { ClearPendingPoints(); }
    ~DrawingList() override { ClearPendingPoints(); }

    // Slot names count up from 10000, so the first 90,000 have five digits and sort alike as text
    // and as numbers. The type name becomes the slot's value, and a null argument is written as
    // MUSYM.
    Symbol *canvas(const char *name, const std::vector<Entry> &entries) {
        Symbol *definition = fresh_object(name);
        int n = 0;
        for (const Entry &e : entries) {
            std::string slot = std::to_string(10000 + n++);
            def_slot(definition, slot.c_str(), make_constant(TYPE_CHAR, 0, 0, e.type),
                     e.u ? e.u : MUSYM, e.v ? e.v : MUSYM);
        }
        return definition;
    }

    // Follows z_next from the first object, so the result is in the order of appending, bottom
    // object first. The pointers still belong to the window's list.
    std::vector<GpkObject *> objects() const {
        std::vector<GpkObject *> all;
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
            all.push_back(o);
        return all;
    }

    static auto rect(const GpkObject *o) { return std::make_tuple(o->x, o->y, o->w, o->h); }
    // Points lie in one flat array as x, y pairs: point 1 is at indexes 2 and 3.
    static auto point(const GpkObject *o, int i) {
        return std::make_pair(o->points[2 * i], o->points[2 * i + 1]);
    }
};

TEST_F(DrawingList, MoveThenLine) {
    Symbol *d = canvas("dl_line", {{"G_MOVE", int_constant(10), int_constant(20)},
                                   {"G_LINE", int_constant(50), int_constant(60)}});
    ASSERT_EQ(LoadCanvasFromSlots(&window, d), 1);
    std::vector<GpkObject *> all = objects();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->type, G_LINE);
    // Both ends count towards the size: 50 - 10 + 1 = 41 across and 60 - 20 + 1 = 41 down.
    EXPECT_EQ(rect(all[0]), std::make_tuple(10, 20, 41, 41));
    EXPECT_EQ(point(all[0], 0), std::make_pair(10, 20));
    EXPECT_EQ(point(all[0], 1), std::make_pair(50, 60));
    // In design mode the bare coordinates get a definition of their own.
    EXPECT_TRUE(is_definition(all[0]->definition));
}

TEST_F(DrawingList, LinesStartAtThePen) {
    Symbol *d = canvas("dl_pen", {{"G_LINE", int_constant(50), int_constant(60)},
                                  {"G_MOVE", int_constant(20), int_constant(25)},
                                  {"G_LINE", int_constant(90), int_constant(95)},
                                  {"G_LINE", int_constant(5), int_constant(6)}});
    LoadCanvasFromSlots(&window, d);
    std::vector<GpkObject *> all = objects();
    ASSERT_EQ(all.size(), 3u);
    // (0, 0) on a new canvas, and still after its first object.
    EXPECT_EQ(point(all[0], 0), std::make_pair(0, 0));
    // A pending point from G_MOVE takes precedence over the position of an earlier object.
    EXPECT_EQ(point(all[1], 0), std::make_pair(20, 25));
    // Then the device position of the object appended last.
    EXPECT_EQ(point(all[2], 0), std::make_pair(20, 25));
    // The fallback is the top left corner of the line before, (20, 25), not its end at (90, 95).
    // Consecutive G_LINE entries therefore do not form a connected path.
    EXPECT_EQ(point(all[2], 1), std::make_pair(5, 6));
}

TEST_F(DrawingList, BoxesAreNormalisedAndFlatOnesRefused) {
    Symbol *d = canvas("dl_box", {{"G_MOVE", int_constant(30), int_constant(40)},
                                  {"G_BOX", int_constant(10), int_constant(10)},
                                  {"G_MOVE", int_constant(5), int_constant(5)},
                                  {"G_BOXFILL", int_constant(5), int_constant(9)}});
    LoadCanvasFromSlots(&window, d);
    std::vector<GpkObject *> all = objects();
    // The second box runs from (5, 5) to (5, 9). It has no width, so it is refused and only the
    // first one is in the list.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(point(all[0], 0), std::make_pair(10, 10));
    EXPECT_EQ(point(all[0], 1), std::make_pair(30, 40));
    EXPECT_EQ(rect(all[0]), std::make_tuple(10, 10, 21, 31));
}

TEST_F(DrawingList, ArcsNeedThreePoints) {
    Symbol *good = canvas("dl_arc", {{"G_MOVE", int_constant(0), int_constant(0)},
                                     {"G_MOVE", int_constant(3), int_constant(4)},
                                     {"G_ARC", int_constant(10), int_constant(0)}});
    LoadCanvasFromSlots(&window, good);
    std::vector<GpkObject *> all = objects();
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0]->count, 3);
    // The points are centre, start and end. The start (3, 4) sets the radius to 5, and the end
    // given as (10, 0) is pulled onto the circle at (5, 0).
    EXPECT_EQ(point(all[0], 2), std::make_pair(5, 0));
    // The rectangle is the circle's square, twice the radius on each side, without the extra pixel
    // that lines and boxes get.
    EXPECT_EQ(rect(all[0]), std::make_tuple(-5, -5, 10, 10));

    Symbol *refused = canvas("dl_arc_refused", {{"G_MOVE", int_constant(0), int_constant(0)},
                                                {"G_ARC", int_constant(10), int_constant(0)}});
    LoadCanvasFromSlots(&window, refused);
    // The one object is the arc from the first load, since loading adds to the list and does not
    // empty it. The refused arc keeps the point from its G_MOVE pending but does not add its own.
    EXPECT_EQ(objects().size(), 1u);
    EXPECT_EQ(PendingPointCount(), 1);
}

TEST_F(DrawingList, TextsAreSizedFromTheirFont) {
    const char *spec = "Seven Sixteen#9#Normal#0#0#0";
    // Fixed character sizes in the cached entry make the result independent of the fonts
    // installed. This has to happen before the load, which finds the entry again through the same
    // spec in the current style.
    FontCacheEntry *entry = FindFontEntry(nullptr, spec, 0);
    entry->logfont.lfWidth = 7;
    entry->logfont.lfHeight = 16;
    NewCurrentStyle(&window);
    SetCurrentStyle(&window, G_FONT, spec, 0);
    Symbol *d = canvas("dl_text", {{"G_MOVE", int_constant(100), int_constant(100)},
                                   {"G_TEXT", make_constant(TYPE_CHAR, 0, 0, "hello"), nullptr}});
    LoadCanvasFromSlots(&window, d);
    std::vector<GpkObject *> all = objects();
    ASSERT_EQ(all.size(), 1u);
    // The height of 16 puts the last row at 100 + 16 - 1 = 115. The last column, 148, makes the
    // text 49 pixels wide, seven characters of 7, although "hello" has five.
    EXPECT_EQ(point(all[0], 1), std::make_pair(148, 115));
    ASSERT_NE(all[0]->text, nullptr);
    EXPECT_STREQ(all[0]->text->text, "hello");
}

TEST_F(DrawingList, PolylinesTakeEveryPendingPointUpToTheLimit) {
    Symbol *holder = fresh_object("dl_points");
    def_slot(holder, "move", make_constant(TYPE_CHAR, 0, 0, "G_MOVE"), int_constant(1),
             int_constant(2));
    def_slot(holder, "poly", make_constant(TYPE_CHAR, 0, 0, "G_POLYLINE"), MUSYM, MUSYM);
    // The same packet is used for each move, so all the points are (1, 2). Duplicates are counted
    // like any others, and a move returns 0 because it makes no object.
    SlotPacket *move = get_nth_slot_packet(holder, "move", 1);
    SlotPacket *poly = get_nth_slot_packet(holder, "poly", 1);
    for (int i = 0; i < PENDING_POINT_LIMIT + 5; ++i)
        EXPECT_EQ(CreateObjectFromEntry(&window, G_MOVE, move), 0);
    EXPECT_EQ(PendingPointCount(), PENDING_POINT_LIMIT);
    // Points relative to the last one cannot be added either.
    CreateObjectFromEntry(&window, G_MOVER, move);
    EXPECT_EQ(PendingPointCount(), PENDING_POINT_LIMIT);
    // The entry has no coordinates of its own and takes the whole pending list, leaving it empty.
    // The second attempt below then has nothing to draw and returns 0.
    EXPECT_EQ(CreateObjectFromEntry(&window, G_POLYLINE, poly), 1);
    EXPECT_EQ(window.gpkList->last->count, PENDING_POINT_LIMIT);
    EXPECT_EQ(PendingPointCount(), 0);
    EXPECT_EQ(CreateObjectFromEntry(&window, G_POLYLINE, poly), 0);
}

TEST_F(DrawingList, AttributeEntriesChangeTheStyle) {
    Symbol *d =
        canvas("dl_attributes", {{"G_COLOR", make_constant(TYPE_CHAR, 0, 0, "#ff 00 00"), nullptr},
                                 {"G_LINE_WIDTH", int_constant(4), nullptr},
                                 {"G_LINE_WIDTH", make_constant(TYPE_CHAR, 0, 0, "x"), nullptr},
                                 {"G_MOVE", int_constant(0), int_constant(0)},
                                 {"G_LINE", int_constant(10), int_constant(10)}});
    LoadCanvasFromSlots(&window, d);
    std::vector<GpkObject *> all = objects();
    ASSERT_EQ(all.size(), 1u);
    // The width "x" is not a number and leaves the 4 set before it. The line gets that width
    // because the attribute entries come ahead of it.
    EXPECT_EQ(all[0]->line_width, 4);
}

TEST_F(DrawingList, TextsThatNameNoTypeMakeNothing) {
    Symbol *d = canvas("dl_settings",
                       {{"set grid on", nullptr, nullptr}, {"not a type", nullptr, nullptr}});
    // The result says whether the definition had entries, not whether objects were made: two
    // unusable entries still give 1, an empty definition gives 0.
    EXPECT_EQ(LoadCanvasFromSlots(&window, d), 1);
    EXPECT_TRUE(objects().empty());
    EXPECT_EQ(LoadCanvasFromSlots(&window, fresh_object("dl_empty")), 0);
}

TEST_F(DrawingList, WriteBackBottomUpSkippingLinkLinesAndFakes) {
    GpkObject *a = append(G_BOX);
    a->definition = fresh_object("dl_a");
    GpkObject *link = append(G_LINE);
    link->border = 0x80000;
    GpkObject *b = append(G_TEXT);
    b->definition = fresh_object("dl_b");
    GpkObject *fake = append(G_CIRCLE);
    fake->lock = LOCK_FAKE;
    GpkObject *c = append(G_POLYFILL);
    c->definition = fresh_object("dl_c");
    Symbol *target = fresh_object("dl_target");
    // Writing starts at the bottom object. The skipped ones leave no gap in the numbering: a, b
    // and c get 10000, 10001 and 10002 although other objects lie between them.
    WriteCanvasToSlots(&window, window.gpkList->first, target, 0);
    EXPECT_EQ(value_type(target), TYPE_INT);
    // The target itself receives the number of entries written, as an integer.
    EXPECT_EQ(value_int(target), 3);
    EXPECT_EQ(count_slots(target, "*"), 3);
    EXPECT_STREQ(value_text(slot_value(target, "10000")), "G_BOX");
    // The slot's value names the type, and its certification refers to the object's own
    // definition, not to a copy.
    EXPECT_EQ(slot_certification(target, "10000"), a->definition);
    EXPECT_EQ(slot_certification(target, "10001"), b->definition);
    EXPECT_STREQ(value_text(slot_value(target, "10002")), "G_POLYFILL");
    EXPECT_EQ(slot_certification(target, "10002"), c->definition);
}

TEST_F(DrawingList, HotAreasAndFields) {
    Symbol *target = fresh_object("dl_hot_target");
    Symbol *d = canvas("dl_hot", {{"G_MOVE", int_constant(10), int_constant(10)},
                                  {"G_HOTAREA", target, int_constant(0)},
                                  {"G_MOVE", int_constant(40), int_constant(50)},
                                  {"G_HOTAREA", int_constant(60), int_constant(70)}});
    LoadCanvasFromSlots(&window, d);
    std::vector<GpkObject *> all = objects();
    // The first has one point and a non-number second argument: refused, its point kept.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->type, G_HOTAREA);
    // The two pending points (10, 10) and (40, 50) make the area, giving 40 - 10 + 1 = 31 by 50 -
    // 10 + 1 = 41. The numbers 60 and 70 in the entry do not become a corner.
    EXPECT_EQ(rect(all[0]), std::make_tuple(10, 10, 31, 41));
    ClearPendingPoints();
    ASSERT_TRUE(PutHotAreaAt(&window, 100, 100, target));
    EXPECT_EQ(window.gpkList->last->definition, target);
    // The area reaches 25 pixels from the given point on each side, 75 to 125, which is 51 pixels
    // with both ends counted.
    EXPECT_EQ(rect(window.gpkList->last), std::make_tuple(75, 75, 51, 51));
    window.valid = 0;
    EXPECT_FALSE(PutHotAreaAt(&window, 1, 1, target));
}

TEST_F(DrawingList, AFieldWithoutItsFieldRecordHasAnEmptyRectangle) {
    Symbol *field = fresh_object("dl_field");
    put_slot(field, "POINT00001", int_constant(10), int_constant(20));
    put_slot(field, "POINT00002", int_constant(110), int_constant(70));
    Symbol *d = canvas("dl_fields", {{"G_FIELD", field, nullptr}});
    LoadCanvasFromSlots(&window, d);
    std::vector<GpkObject *> all = objects();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->type, G_FIELD);
    EXPECT_EQ(all[0]->source_owner, field);
    EXPECT_EQ(all[0]->definition, field);
    // The two points in the field's slots would span 101 by 51 pixels, yet they do not size the
    // object here. It is still appended, with the field as both its source owner and its
    // definition.
    EXPECT_EQ(rect(all[0]), std::make_tuple(0, 0, 0, 0));
    EXPECT_EQ(PendingPointCount(), 0);
}

} // namespace
