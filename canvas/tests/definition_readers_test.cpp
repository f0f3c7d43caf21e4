#include "canvas_fixture.h"

#include "app/windows/script_values.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_readers.h"
#include "canvas/definition_slots.h"
#include "canvas/graphic_types.h"
#include "canvas/text_element.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

Symbol *num(int n) {
    return make_constant(TYPE_INT, n, 0, nullptr);
}

void put(Symbol *d, const char *slot, Symbol *value, Symbol *certification = YESSYM) {
    def_slot(d, slot, value, certification, MUSYM);
}

std::vector<std::string> sent;
int record_message(CPR_WIN *, GpkObject *, const char *text, int) {
    sent.emplace_back(text);
    return 1;
}

class DefinitionReaders : public CanvasTest {
protected:
    DefinitionReaders() {
        sent.clear();
        SetObjectMessageHandler(record_message);
    }
    ~DefinitionReaders() override { SetObjectMessageHandler(nullptr); }

    GpkObject *top() const { return window.gpkList->last; }
    static auto point_slot(Symbol *d, const char *slot) {
        return std::make_pair(value_int(slot_value(d, slot)),
                              value_int(slot_certification(d, slot)));
    }
};

TEST_F(DefinitionReaders, OldStyleTextGeometryGainsPointSlots) {
    Symbol *d = fresh_object("rd_text");
    put(d, "col", num(20));
    put(d, "row", num(10));
    put(d, "width", num(100));
    put(d, "depth", num(30));
    put(d, "name", make_constant(TYPE_CHAR, 0, 0, "words"));
    CreateTextFromDefinition(&window, d, nil_slot_packet());
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->definition, d);
    EXPECT_EQ(point_slot(d, "POINT00001"), std::make_pair(20, 10));
    EXPECT_EQ(point_slot(d, "POINT00002"), std::make_pair(120, 40));
    EXPECT_EQ(std::tie(top()->x, top()->y, top()->w, top()->h), std::make_tuple(20, 10, 101, 31));
    EXPECT_STREQ(top()->text->text, "words");
}

TEST_F(DefinitionReaders, AViewedPageKeepsItsDefinition) {
    window.mode = MODE_INPUT;
    Symbol *d = fresh_object("rd_text_viewed");
    put(d, "col", num(20));
    put(d, "row", num(10));
    put(d, "width", num(100));
    put(d, "depth", num(30));
    CreateTextFromDefinition(&window, d, nil_slot_packet());
    EXPECT_EQ(count_slots(d, "POINT*"), 0);
    EXPECT_EQ(std::tie(top()->x, top()->w), std::make_tuple(20, 101));
}

TEST_F(DefinitionReaders, MistypedCoordinatesAreIgnored) {
    Symbol *d = fresh_object("rd_box_float");
    put(d, "POINT00001", make_float(10.5), num(5));
    put(d, "POINT00002", num(40), num(50));
    CreateBoxFromDefinition(G_BOXFILL, &window, d, nil_slot_packet());
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->type, G_BOXFILL);
    EXPECT_EQ(std::tie(top()->x, top()->y), std::make_tuple(0, 5));
}

TEST_F(DefinitionReaders, TextVerbsFromTheDefinition) {
    Symbol *d = fresh_object("rd_text_verbs");
    put(d, "POINT00001", num(1), num(1));
    put(d, "POINT00002", num(50), num(20));
    put(d, "subtype", make_constant(TYPE_CHAR, 0, 0, "HTML"));
    put(d, "justify", make_constant(TYPE_CHAR, 0, 0, "centre"));
    put(d, "rotate", num(0));
    put(d, "textantialias", make_constant(TYPE_TEXT, 0, 0, "4"));
    put(d, "orientation", make_constant(TYPE_CHAR, 0, 0, "up"));
    CreateTextFromDefinition(&window, d, nil_slot_packet());
    EXPECT_EQ(top()->text_kind, 0);
    std::vector<std::string> expected = {"justify centre", "orientation up"};
    std::vector<std::string> verbs(sent.begin(), sent.begin() + 2);
    EXPECT_EQ(verbs, expected);
    sent.clear();
    delete_slot_value(d, "rotate", make_constant(TYPE_CHAR, 0, 0, "*"));
    put(d, "rotate", num(30));
    CreateTextFromDefinition(&window, d, nil_slot_packet());
    EXPECT_EQ(sent.at(1), "rotate 30");
}

TEST_F(DefinitionReaders, PolylinePointsStopAtTheFirstGapAndTheLimit) {
    Symbol *gap = fresh_object("rd_poly_gap");
    for (int i : {1, 2, 3, 4, 5, 7}) {
        char name[16];
        put(gap, point_slot_name(i, name), num(i), num(10 * i));
    }
    CreatePolyFromDefinition(G_POLYLINE, &window, gap, nil_slot_packet());
    ASSERT_EQ(top()->count, 5);
    EXPECT_EQ(top()->points[9], 50);

    Symbol *many = fresh_object("rd_poly_many");
    for (int i = 1; i <= 1200; ++i) {
        char name[16];
        put(many, point_slot_name(i, name), num(i), num(i));
    }
    CreatePolyFromDefinition(G_CURVEFILL, &window, many, nil_slot_packet());
    EXPECT_EQ(top()->type, G_CURVEFILL);
    EXPECT_EQ(top()->count, DEFINITION_POINT_LIMIT);

    GpkObject *before = top();
    Symbol *none = fresh_object("rd_poly_none");
    put(none, "POINT00002", num(1), num(1));
    CreatePolyFromDefinition(G_POLYLINE, &window, none, nil_slot_packet());
    EXPECT_EQ(top(), before);
    EXPECT_EQ(before->definition, many);
}

TEST_F(DefinitionReaders, ArcsWithoutAnEndEndAtTheOrigin) {
    Symbol *d = fresh_object("rd_arc");
    put(d, "center", num(0), num(-5));
    put(d, "start", num(5), num(-5));
    CreateArcFromDefinition(G_ARC, &window, d, nil_slot_packet());
    ASSERT_EQ(top()->count, 3);
    EXPECT_EQ(std::make_pair(top()->points[4], top()->points[5]), std::make_pair(0, 0));
    EXPECT_EQ(top()->type, G_ARC);
}

TEST_F(DefinitionReaders, LinesReadTheirEnds) {
    Symbol *d = fresh_object("rd_line");
    put(d, "POINT00001", num(3), num(4));
    put(d, "POINT00002", num(30), make_char("x"));
    CreateLineFromDefinition(&window, d, nil_slot_packet());
    EXPECT_EQ(
        std::make_tuple(top()->points[0], top()->points[1], top()->points[2], top()->points[3]),
        std::make_tuple(3, 4, 30, 0));
    EXPECT_EQ(count_slots(d, "POINT*"), 2);
}

TEST_F(DefinitionReaders, HugeCoordinatesAreKeptInRange) {
    Symbol *d = fresh_object("rd_huge");
    put(d, "col", num(2147483000));
    put(d, "row", num(-2147483000));
    put(d, "width", num(-100));
    put(d, "depth", num(5));
    CreateBoxFromDefinition(G_BOX, &window, d, nil_slot_packet());
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->x, COORDINATE_LIMIT - 100);
    EXPECT_EQ(top()->w, 101);
    EXPECT_EQ(top()->y, -COORDINATE_LIMIT);
    // Sizes past the limit end at it, and a box flattened there is refused.
    Symbol *wide = fresh_object("rd_huge_wide");
    put(wide, "col", num(2147483000));
    put(wide, "width", num(2000000000));
    put(wide, "depth", num(5));
    GpkObject *before = top();
    CreateBoxFromDefinition(G_BOX, &window, wide, nil_slot_packet());
    EXPECT_EQ(top(), before);
    Symbol *arc = fresh_object("rd_huge_arc");
    put(arc, "center", num(-2147483000), num(0));
    put(arc, "start", num(2147483000), num(2147483000));
    CreateArcFromDefinition(G_ARC, &window, arc, nil_slot_packet());
    EXPECT_EQ(top()->x, -COORDINATE_LIMIT);
    EXPECT_LE(top()->w, COORDINATE_LIMIT);
}

} // namespace
