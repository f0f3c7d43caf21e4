/*
 * Sends text messages to canvas objects and checks each verb in up to three places: the answer of
 * send, the object's own fields and the slots of its definition. An answer of 1 means the verb was
 * taken, which is not always a sign that something changed. The tests begin in design mode, where
 * verbs also write their slots; once MODE_INPUT is set, the object changes and its definition
 * stays as it was. Within a test the messages build on each other, so their order matters.
 */
#include "message_fixture.h"

#include "app/windows/color_text.h"
#include "app/windows/font_cache.h"
#include "app/windows/int_range.h"
#include "canvas/definition_slots.h"
#include "canvas/graphic_types.h"
#include "canvas/object_messages.h"
#include "records/gpk_records.h"

#include <tuple>

namespace {

using ObjectMessages = MessageTest;

TEST_F(ObjectMessages, GeometryVerbsTakeTwoNumbersOrNothing) {
    GpkObject *o = box("om_move", 30, 30, 60, 50);
    EXPECT_EQ(send(o, "move 10 20"), 1);
    // A move leaves the size alone. The width is 31 because both corner columns count, 60 - 30 +
    // 1, and the height is 50 - 30 + 1 = 21.
    EXPECT_EQ(std::tie(o->x, o->y, o->w, o->h), std::make_tuple(10, 20, 31, 21));
    EXPECT_EQ(std::tie(o->dev_x, o->dev_y), std::make_tuple(10, 20));
    EXPECT_EQ(slot_text(o->definition, "POINT00001"), "10");
    // A missing or empty number, or a size of zero or less, refuses the whole verb: the object
    // must still stand at 10, 20 with its old size, so a first number is not applied alone.
    for (const char *refused : {"move 10", "move ", "move  5", "move 5 ", "resize 0 50",
                                "resize 50 -1", "relative move 3"}) {
        EXPECT_EQ(send(o, refused), 0) << refused;
        EXPECT_EQ(std::tie(o->x, o->y, o->w, o->h), std::make_tuple(10, 20, 31, 21)) << refused;
    }
    EXPECT_EQ(send(o, "relative move 5 -5"), 1);
    EXPECT_EQ(std::tie(o->x, o->y), std::make_tuple(15, 15));
    EXPECT_EQ(send(o, "resize 40 30"), 1);
    EXPECT_EQ(std::tie(o->x, o->y, o->w, o->h), std::make_tuple(15, 15, 40, 30));

    GpkObject *a = arc("om_arc");
    const auto before = std::make_tuple(a->x, a->y, a->w, a->h);
    // An arc answers 1 and yet keeps its place and size, so the answer is no proof of a resize.
    EXPECT_EQ(send(a, "resize 40 30"), 1);
    EXPECT_EQ(std::make_tuple(a->x, a->y, a->w, a->h), before);
}

// Each number is read whole, whatever its length, sign, leading zeros or trailing letters; the
// first ends at the first blank.
TEST_F(ObjectMessages, MoveReadsEachNumberWhole) {
    GpkObject *o = box("om_numbers", 30, 30, 60, 50);
    // Reading stops at the first character that cannot continue the number, so 5-3 gives 5, and x,
    // which has no digits, gives 0 instead of a refusal. Numbers beyond the limit are held at it
    // with their sign, even those of twenty digits, which would overflow a 64-bit integer.
    const struct {
        const char *text;
        int x, y;
    } cases[] = {
        {"move -5 7", -5, 7},
        {"move +3 4", 3, 4},
        {"move 10x 20", 10, 20},
        {"move 5-3 4", 5, 4},
        {"move x 20", 0, 20},
        {"move \t12 8", 12, 8},
        {"move 0000000000012 3", 12, 3},
        {"move 1234 0000000000056", 1234, 56},
        {"move 987654321 -987654321", COORDINATE_LIMIT, -COORDINATE_LIMIT},
        {"move 99999999999999999999 5", COORDINATE_LIMIT, 5},
        {"move 1 -99999999999999999999", 1, -COORDINATE_LIMIT},
    };
    for (const auto &c : cases) {
        // Each case starts from 30, 30, a place that no case expects, so a move that did nothing
        // cannot pass on the position left by the case before.
        ASSERT_EQ(send(o, "move 30 30"), 1);
        EXPECT_EQ(send(o, c.text), 1) << c.text;
        EXPECT_EQ(std::tie(o->x, o->y), std::make_tuple(c.x, c.y)) << c.text;
    }
}

TEST_F(ObjectMessages, ShadowParametersTakeTheirNameAndABlank) {
    GpkObject *o = box("om_shadow", 0, 0, 20, 20);
    EXPECT_EQ(send(o, "shadow_offset_x 7"), 1);
    EXPECT_EQ(send(o, "shadow_diffuse 3"), 1);
    EXPECT_EQ(send(o, "shadow_color red"), 1);
    EXPECT_EQ(slot_text(o->definition, "shadow_offset_x"), "7");
    EXPECT_EQ(slot_text(o->definition, "shadow_diffuse"), "3");
    EXPECT_EQ(slot_text(o->definition, "shadow_color"), ColorToText(ColorFromText("red")));
    // The name must match whole and end in a blank; a longer or shorter name must leave the 7 of
    // shadow_offset_x as it is.
    for (const char *other : {"shadow_offset_x7", "shadow_offset_xy 9", "shadow_offset 9"}) {
        EXPECT_EQ(send(o, other), 0) << other;
        EXPECT_EQ(slot_text(o->definition, "shadow_offset_x"), "7") << other;
    }
}

TEST_F(ObjectMessages, LineWidthPaddingAndColourVerbs) {
    GpkObject *outlined = box("om_outlined", 0, 0, 20, 20);
    GpkObject *filled = box("om_filled", 0, 0, 20, 20, G_BOXFILL);
    // Width 0 is refused for an outlined box but taken for a filled one, which still has its fill
    // to show.
    EXPECT_EQ(send(outlined, "line width 0"), 0);
    EXPECT_EQ(send(outlined, "line width "), 0);
    EXPECT_EQ(send(filled, "line width 0"), 1);
    EXPECT_EQ(filled->line_width, 0);
    EXPECT_EQ(send(outlined, "line width 3"), 1);
    EXPECT_EQ(slot_text(outlined->definition, "line width"), "3");

    EXPECT_EQ(send(outlined, "padding 300"), 1);
    // The object holds 300 - 256 = 44 while the slot keeps the number as sent. A negative padding
    // becomes 0 and does not wrap round to 251.
    EXPECT_EQ(outlined->padding, 44);
    EXPECT_EQ(slot_text(outlined->definition, "padding"), "300");
    EXPECT_EQ(send(outlined, "padding -5"), 1);
    EXPECT_EQ(outlined->padding, 0);

    EXPECT_EQ(send(outlined, "txc red"), 0);
    EXPECT_EQ(send(outlined, "line style nosuchstyle"), 0);

    // The border colour follows the fill while they are equal.
    outlined->bdc = outlined->bgc = ColorFromText("white");
    EXPECT_EQ(send(outlined, "bgc red"), 1);
    EXPECT_EQ(outlined->bgc, ColorFromText("red"));
    EXPECT_EQ(outlined->bdc, ColorFromText("red"));
    EXPECT_EQ(slot_text(outlined->definition, "bgc"), "red");
    // Once the border has a colour of its own, the next fill colour leaves it blue.
    EXPECT_EQ(send(outlined, "bdc blue"), 1);
    EXPECT_EQ(send(outlined, "bgc green"), 1);
    EXPECT_EQ(outlined->bgc, ColorFromText("green"));
    EXPECT_EQ(outlined->bdc, ColorFromText("blue"));
    // The second bgc replaces the slot of the first instead of adding another.
    EXPECT_EQ(count_slots(outlined->definition, "bgc"), 1);

    // Outside design mode, or without write-back, only the screen changes.
    EXPECT_EQ(send(filled, "padding 7", 0), 1);
    window.mode = MODE_INPUT;
    EXPECT_EQ(send(filled, "line width 4"), 1);
    EXPECT_EQ(slot_text(filled->definition, "padding"), "<none>");
    EXPECT_EQ(filled->line_width, 4);
    // This 0 was written by the "line width 0" sent earlier in design mode; the 4 reached the
    // object alone.
    EXPECT_EQ(slot_text(filled->definition, "line width"), "0");
}

TEST_F(ObjectMessages, AFakeLockRefusesStyleVerbsButStillMoves) {
    GpkObject *o = box("om_fake", 0, 0, 20, 20);
    const std::string before = slots_of(o->definition);
    EXPECT_EQ(send(o, "lock fake"), 1);
    EXPECT_EQ(o->lock, LOCK_FAKE);
    for (const char *refused : {"hide", "line width 2", "line style solid", "shadow yes", "fill",
                                "unfill", "gradient red blue 0", "tile x", "background x"})
        EXPECT_EQ(send(o, refused), 0) << refused;
    EXPECT_EQ(o->hidden, 0);
    EXPECT_EQ(o->type, G_BOX);
    EXPECT_EQ(send(o, "move 5 5"), 1);
    EXPECT_EQ(std::tie(o->x, o->y), std::make_tuple(5, 5));
    // Neither the fake lock nor the move made under it reaches the definition, whereas "lock yes"
    // below writes its slot.
    EXPECT_EQ(slots_of(o->definition), before);

    EXPECT_EQ(send(o, "lock yes"), 1);
    EXPECT_EQ(o->lock, LOCK_LOCKED);
    EXPECT_EQ(slot_value(o->definition, "lock"), YESSYM);
    EXPECT_EQ(send(o, "lock no"), 1);
    // Unlocking removes the slot instead of storing a "no" in it.
    EXPECT_EQ(slot_text(o->definition, "lock"), "<none>");
}

TEST_F(ObjectMessages, NothingIsTakenWhileATextIsEditedInPlace) {
    GpkObject *o = box("om_edit", 0, 0, 20, 20);
    GpkObject *edited = text("om_edited", "words");
    window.gpkList->edit_object = edited;
    for (const char *message : {"move 1 1", "bgc red", "reload", "fill", "text other"}) {
        // The text being edited blocks messages to other objects too, so the unrelated box is
        // refused as well as the text itself.
        EXPECT_EQ(send(o, message), 0) << message;
        EXPECT_EQ(send(edited, message), 0) << message;
    }
    window.gpkList->edit_object = nullptr;
    EXPECT_EQ(std::tie(o->x, o->y), std::make_tuple(0, 0));
    EXPECT_STREQ(edited->text->text, "words");
}

TEST_F(ObjectMessages, BordersKeepTheVerticalTextFlag) {
    GpkObject *t = text("om_vertical", "up");
    t->border = 0x10000;
    EXPECT_EQ(send(t, "border sunk"), 1);
    EXPECT_EQ(t->border & 0x10000u, 0x10000u);
    EXPECT_EQ(t->border & BORDER_STYLE_MASK, BORDER_SUNK);
    EXPECT_EQ(slot_text(t->definition, "border"), "sunk");
    // An unknown border name is not refused: it answers 1, clears the style bits and is stored as
    // "default", while the bit outside the style mask stays set.
    EXPECT_EQ(send(t, "border no such border"), 1);
    EXPECT_EQ(t->border & BORDER_STYLE_MASK, 0u);
    EXPECT_EQ(t->border & 0x10000u, 0x10000u);
    EXPECT_EQ(slot_text(t->definition, "border"), "default");
}

TEST_F(ObjectMessages, FontSizesScaleWithTheirLimits) {
    struct Case {
        const char *spec;
        double factor;
        const char *expected;
    };
    // Scaling is not a plain product: 10 by 3 gives 29 and 10 by 2.5 gives 24, yet 10 by 2 gives
    // 20. A tiny factor stops at size 1, and a spec without a size comes back unchanged.
    const Case cases[] = {
        {"Arial#10#700#0#0#0", 3, "Arial#29#700#0#0#0"},
        {"Arial#10#700#0#0#0", 2, "Arial#20#700#0#0#0"},
        {"Arial#10#700#0#0#0", 0.05, "Arial#1#700#0#0#0"},
        {"Arial#10", 2.5, "Arial#24"},
        {"Arial", 2, "Arial"},
        {"", 2, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResolveFontSpec(&window, c.spec, c.factor), c.expected) << c.spec;
    const std::string system = ResolveFontSpec(&window, "system", 1);
    // Only the part before the first # is compared with the default font, so the fields after it
    // may differ.
    EXPECT_EQ(system.substr(0, system.find('#')),
              std::string(GetDefaultFontSpec()).substr(0, system.find('#')));
    // A long spec without a size must come back whole, not cut to some fixed length.
    EXPECT_EQ(ResolveFontSpec(&window, std::string(300, 'a').c_str(), 2), std::string(300, 'a'));
}

TEST_F(ObjectMessages, ReloadKeepsPlaceSelectionAndOwnedObjects) {
    GpkObject *bottom = box("om_bottom", 0, 0, 10, 10);
    GpkObject *middle = box("om_middle", 20, 20, 40, 40);
    GpkObject *top = box("om_top", 25, 25, 30, 30);
    Symbol *d = middle->definition;
    // The owner is set by hand, since a box would not be chosen as one; the reload must then take
    // top along with middle.
    top->owner = middle;
    ASSERT_EQ(send(middle, "select"), 1);
    // The first corner goes from 20, 20 to 30, 20 in the definition alone. The object follows at
    // the reload, and top shifts by the same 10: 25 + 10 = 35.
    set_point_slot(d, "POINT00001", 30, 20);
    set_point_slot(d, "POINT00002", 50, 40);
    ASSERT_EQ(send(middle, "reload"), 1);
    // The rebuilt object is looked up by its place above bottom, because the pointer middle dates
    // from before the reload.
    GpkObject *rebuilt = bottom->z_next;
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->definition, d);
    EXPECT_EQ(rebuilt->z_next, top);
    EXPECT_EQ(window.gpkList->last, top);
    EXPECT_EQ(window.gpkList->selection, rebuilt);
    EXPECT_EQ(rebuilt->x, 30);
    // Moved with the rebuilt object; the move then looks for its owner again, and a box owns
    // nothing.
    EXPECT_EQ(top->x, 35);
    EXPECT_EQ(top->owner, nullptr);
    EXPECT_EQ(object_count(), 3);
}

TEST_F(ObjectMessages, AReloadThatMakesNothingKeepsTheObject) {
    GpkObject *first = box("om_kept_first", 0, 0, 10, 10);
    GpkObject *kept = box("om_kept", 20, 20, 40, 40);
    // Corners that make no box: the reader refuses them.
    set_point_slot(kept->definition, "POINT00002", 20, 40);
    // Both corners now have x 20, so no new object is made, yet the verb still answers 1; the list
    // has to be checked to see that the old object stayed.
    EXPECT_EQ(send(kept, "reload"), 1);
    EXPECT_EQ(window.gpkList->last, kept);
    EXPECT_EQ(first->z_next, kept);
    EXPECT_EQ(object_count(), 2);
}

TEST_F(ObjectMessages, ZOrderAndVisibilityVerbs) {
    GpkObject *a = box("om_a", 0, 0, 10, 10);
    GpkObject *b = box("om_b", 0, 0, 10, 10);
    GpkObject *c = box("om_c", 0, 0, 10, 10);
    // From bottom to top the list goes from a, b, c to b, c, a, then to b, a, c when a is placed
    // below c, and to c, b, a when c is lowered.
    EXPECT_EQ(send(a, "raise top"), 1);
    EXPECT_EQ(std::tie(window.gpkList->first, window.gpkList->last), std::tie(b, a));
    EXPECT_EQ(send(a, "place below om_c"), 1);
    EXPECT_EQ(std::tie(b->z_next, a->z_next, c->z_next), std::make_tuple(a, c, nullptr));
    EXPECT_EQ(send(c, "lower bottom"), 1);
    EXPECT_EQ(window.gpkList->first, c);
    EXPECT_EQ(send(b, "hide"), 1);
    EXPECT_EQ(b->hidden, 1);
    EXPECT_EQ(slot_text(b->definition, "status"), "hide");
    EXPECT_EQ(send(b, "show"), 1);
    EXPECT_EQ(b->hidden, 0);
    // Deleting marks the object and leaves its record usable, so the same pointer can take the
    // undelete.
    EXPECT_EQ(send(b, "delete"), 1);
    EXPECT_EQ(b->state, OBJECT_REMOVED);
    EXPECT_EQ(send(b, "undelete"), 1);
    EXPECT_EQ(b->state, OBJECT_LIVE);
    EXPECT_EQ(send(b, "no such verb"), 0);
}

} // namespace
