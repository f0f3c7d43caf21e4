/*
 * Checks how canvas objects are created from the slots of their definitions. Each test fills a
 * definition, calls the Create function of one kind and looks at the last object in the window's
 * list. Geometry comes either from POINT slots, which hold x as the value and y as the
 * certification, or from the older col, row, width and depth slots. The tests also cover gaps,
 * wrong types, too many points and coordinates near the integer limits.
 */
#include "canvas_fixture.h"

#include "canvas/definition_attributes.h"
#include "canvas/definition_readers.h"
#include "canvas/definition_slots.h"
#include "canvas/graphic_types.h"
#include "canvas/text_element.h"
#include "engine/script_values.h"
#include "records/gpk_records.h"

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Records object messages for every test in this group. The list is emptied first because it is
// shared by the whole program, and the handler is removed again when the test ends.
class DefinitionReaders : public CanvasTest {
protected:
    DefinitionReaders() {
        recorded_messages().clear();
        SetObjectMessageHandler(record_message);
    }
    ~DefinitionReaders() override { SetObjectMessageHandler(nullptr); }

    // The object created last stands at the end of the list. When a reader refuses a definition
    // this is still the earlier object, so such tests compare it with the one seen before the
    // call.
    GpkObject *top() const { return window.gpkList->last; }
    // Returns the x and y of a point slot as a pair.
    static auto point_slot(Symbol *d, const char *slot) {
        return std::make_pair(value_int(slot_value(d, slot)),
                              value_int(slot_certification(d, slot)));
    }
};

TEST_F(DefinitionReaders, OldStyleTextGeometryGainsPointSlots) {
    Symbol *d = fresh_object("rd_text");
    put_slot(d, "col", int_constant(20));
    put_slot(d, "row", int_constant(10));
    put_slot(d, "width", int_constant(100));
    put_slot(d, "depth", int_constant(30));
    put_slot(d, "name", make_constant(TYPE_CHAR, 0, 0, "words"));
    CreateTextFromDefinition(&window, d, nil_slot_packet());
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->definition, d);
    // The second corner is the first plus the size: 20 + 100 = 120 and 10 + 30 = 40. Both corners
    // belong to the object, so its width is 120 - 20 + 1 = 101 and its height 31.
    EXPECT_EQ(point_slot(d, "POINT00001"), std::make_pair(20, 10));
    EXPECT_EQ(point_slot(d, "POINT00002"), std::make_pair(120, 40));
    EXPECT_EQ(std::tie(top()->x, top()->y, top()->w, top()->h), std::make_tuple(20, 10, 101, 31));
    EXPECT_STREQ(top()->text->text, "words");
}

TEST_F(DefinitionReaders, AViewedPageKeepsItsDefinition) {
    // In input mode the same old geometry gives the same rectangle, but no POINT slots are added
    // to the definition.
    window.mode = MODE_INPUT;
    Symbol *d = fresh_object("rd_text_viewed");
    put_slot(d, "col", int_constant(20));
    put_slot(d, "row", int_constant(10));
    put_slot(d, "width", int_constant(100));
    put_slot(d, "depth", int_constant(30));
    CreateTextFromDefinition(&window, d, nil_slot_packet());
    EXPECT_EQ(count_slots(d, "POINT*"), 0);
    EXPECT_EQ(std::tie(top()->x, top()->w), std::make_tuple(20, 101));
}

TEST_F(DefinitionReaders, MistypedCoordinatesAreIgnored) {
    Symbol *d = fresh_object("rd_box_float");
    // The float is not rounded to 10; its coordinate reads as 0, while the y beside it is still
    // used.
    put_slot(d, "POINT00001", make_float(10.5), int_constant(5));
    put_slot(d, "POINT00002", int_constant(40), int_constant(50));
    CreateBoxFromDefinition(G_BOXFILL, &window, d, nil_slot_packet());
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->type, G_BOXFILL);
    EXPECT_EQ(std::tie(top()->x, top()->y), std::make_tuple(0, 5));
}

TEST_F(DefinitionReaders, TextVerbsFromTheDefinition) {
    Symbol *d = fresh_object("rd_text_verbs");
    put_slot(d, "POINT00001", int_constant(1), int_constant(1));
    put_slot(d, "POINT00002", int_constant(50), int_constant(20));
    // In capitals the subtype is not taken as HTML, and the text stays plain.
    put_slot(d, "subtype", make_constant(TYPE_CHAR, 0, 0, "HTML"));
    put_slot(d, "justify", make_constant(TYPE_CHAR, 0, 0, "centre"));
    put_slot(d, "rotate", int_constant(0));
    put_slot(d, "textantialias", make_constant(TYPE_TEXT, 0, 0, "4"));
    put_slot(d, "orientation", make_constant(TYPE_CHAR, 0, 0, "up"));
    CreateTextFromDefinition(&window, d, nil_slot_packet());
    EXPECT_EQ(top()->text_kind, TEXT_KIND_PLAIN);
    // A rotation of 0 sends nothing, so the orientation directly follows the justification.
    std::vector<std::string> expected = {"justify centre", "orientation up"};
    std::vector<std::string> verbs(recorded_messages().begin(), recorded_messages().begin() + 2);
    EXPECT_EQ(verbs, expected);
    recorded_messages().clear();
    delete_slot_value(d, "rotate", make_constant(TYPE_CHAR, 0, 0, "*"));
    put_slot(d, "rotate", int_constant(30));
    CreateTextFromDefinition(&window, d, nil_slot_packet());
    // With a rotation other than 0 its message takes the second place, after the justification.
    EXPECT_EQ(recorded_messages().at(1), "rotate 30");
}

TEST_F(DefinitionReaders, PolylinePointsStopAtTheFirstGapAndTheLimit) {
    Symbol *gap = fresh_object("rd_poly_gap");
    // POINT00006 is left out, so reading ends after five points and POINT00007 is not reached.
    // Coordinates lie in pairs, which makes index 9 the y of the fifth point, 10 * 5 = 50.
    for (int i : {1, 2, 3, 4, 5, 7}) {
        char name[16];
        put_slot(gap, point_slot_name(i, name), int_constant(i), int_constant(10 * i));
    }
    CreatePolyFromDefinition(G_POLYLINE, &window, gap, nil_slot_packet());
    ASSERT_EQ(top()->count, 5);
    EXPECT_EQ(top()->points[9], 50);

    Symbol *many = fresh_object("rd_poly_many");
    for (int i = 1; i <= 1200; ++i) {
        char name[16];
        put_slot(many, point_slot_name(i, name), int_constant(i), int_constant(i));
    }
    CreatePolyFromDefinition(G_CURVEFILL, &window, many, nil_slot_packet());
    EXPECT_EQ(top()->type, G_CURVEFILL);
    // Points beyond DEFINITION_POINT_LIMIT are dropped; the object is still created.
    EXPECT_EQ(top()->count, DEFINITION_POINT_LIMIT);

    GpkObject *before = top();
    Symbol *none = fresh_object("rd_poly_none");
    // Without POINT00001 there is no first point, so no object is made, and the last object keeps
    // its own definition.
    put_slot(none, "POINT00002", int_constant(1), int_constant(1));
    CreatePolyFromDefinition(G_POLYLINE, &window, none, nil_slot_packet());
    EXPECT_EQ(top(), before);
    EXPECT_EQ(before->definition, many);
}

TEST_F(DefinitionReaders, ArcsWithoutAnEndEndAtTheOrigin) {
    Symbol *d = fresh_object("rd_arc");
    put_slot(d, "center", int_constant(0), int_constant(-5));
    put_slot(d, "start", int_constant(5), int_constant(-5));
    CreateArcFromDefinition(G_ARC, &window, d, nil_slot_packet());
    ASSERT_EQ(top()->count, 3);
    // An arc has three points: center, start and end. The missing end slot reads as 0, 0 at
    // indexes 4 and 5.
    EXPECT_EQ(std::make_pair(top()->points[4], top()->points[5]), std::make_pair(0, 0));
    EXPECT_EQ(top()->type, G_ARC);
}

TEST_F(DefinitionReaders, LinesReadTheirEnds) {
    Symbol *d = fresh_object("rd_line");
    put_slot(d, "POINT00001", int_constant(3), int_constant(4));
    // The y is a text here and reads as 0; the x of the same slot is kept.
    put_slot(d, "POINT00002", int_constant(30), make_char("x"));
    CreateLineFromDefinition(&window, d, nil_slot_packet());
    EXPECT_EQ(
        std::make_tuple(top()->points[0], top()->points[1], top()->points[2], top()->points[3]),
        std::make_tuple(3, 4, 30, 0));
    // The points were there already, so none are added even in design mode.
    EXPECT_EQ(count_slots(d, "POINT*"), 2);
}

TEST_F(DefinitionReaders, HugeCoordinatesAreKeptInRange) {
    Symbol *d = fresh_object("rd_huge");
    put_slot(d, "col", int_constant(2147483000));
    put_slot(d, "row", int_constant(-2147483000));
    // The column is held at COORDINATE_LIMIT before the width is added. The negative width puts
    // the second corner 100 to the left, which becomes x, and the width is 100 + 1 = 101.
    put_slot(d, "width", int_constant(-100));
    put_slot(d, "depth", int_constant(5));
    CreateBoxFromDefinition(G_BOX, &window, d, nil_slot_packet());
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->x, COORDINATE_LIMIT - 100);
    EXPECT_EQ(top()->w, 101);
    EXPECT_EQ(top()->y, -COORDINATE_LIMIT);
    // Sizes past the limit end at it, and a box flattened there is refused.
    Symbol *wide = fresh_object("rd_huge_wide");
    put_slot(wide, "col", int_constant(2147483000));
    put_slot(wide, "width", int_constant(2000000000));
    put_slot(wide, "depth", int_constant(5));
    GpkObject *before = top();
    CreateBoxFromDefinition(G_BOX, &window, wide, nil_slot_packet());
    EXPECT_EQ(top(), before);
    Symbol *arc = fresh_object("rd_huge_arc");
    // The center and the start are held at opposite limits, twice COORDINATE_LIMIT apart, yet the
    // width of the arc must not exceed the limit.
    put_slot(arc, "center", int_constant(-2147483000), int_constant(0));
    put_slot(arc, "start", int_constant(2147483000), int_constant(2147483000));
    CreateArcFromDefinition(G_ARC, &window, arc, nil_slot_packet());
    EXPECT_EQ(top()->x, -COORDINATE_LIMIT);
    EXPECT_LE(top()->w, COORDINATE_LIMIT);
}

// The slot names are the texts "POINT%.5d" and "CROP%.5d" print into 16 bytes, cut there.
TEST(DefinitionSlotNames, AsPrintedIntoSixteenBytes) {
    // The precision counts digits without the sign, so -7 gives POINT-00007. The smallest int is
    // written as a difference because 2147483648 does not fit an int.
    for (int n : {0, 1, 2, 9, 10, 99, 12345, 99999, 100000, 2147483647, -1, -7, -99999, -100000,
                  -2147483647 - 1}) {
        // Sixteen bytes hold fifteen characters and the end mark. POINT2147483647 just fits, while
        // POINT-2147483648 loses its last digit; the CROP names are one letter shorter and fit
        // whole.
        char expected[16], point[16], crop[16];
        std::snprintf(expected, sizeof expected, "POINT%.5d", n);
        EXPECT_STREQ(point_slot_name(n, point), expected) << n;
        std::snprintf(expected, sizeof expected, "CROP%.5d", n);
        EXPECT_STREQ(crop_slot_name(n, crop), expected) << n;
    }
}

} // namespace
