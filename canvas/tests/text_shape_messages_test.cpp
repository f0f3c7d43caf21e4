/*
 * Sends the verbs for texts and for filled forms, and compares the object on the canvas with the
 * slots of its definition. In design mode both change together; in MODE_INPUT the object changes
 * alone, so a rebuild from the definition brings the old state back.
 */
#include "message_fixture.h"

#include "canvas/graphic_types.h"
#include "records/gpk_records.h"

namespace {

using TextAndShapeMessages = MessageTest;

TextLayoutWords *element(GpkObject *o) {
    return LayoutWordsOf(o->text);
}

TEST_F(TextAndShapeMessages, RotationIsAppliedAndStillAnswersNo) {
    GpkObject *t = text("ts_rotate", "words");
    ASSERT_NE(element(t), nullptr);
    struct Case {
        const char *message;
        int rotation;
    };
    // Full turns are dropped, 450 - 360 = 90, and a negative angle keeps its sign. Letters count
    // as 0, but an empty number changes nothing, so the last two cases rely on the 15 set before
    // them.
    const Case cases[] = {{"rotate 450", 90}, {"rotate -30", -30}, {"3drotate 400", 40},
                          {"rotate abc", 0},  {"rotate 15", 15},   {"rotate ", 15},
                          {"3drotate ", 15}};
    for (const Case &c : cases) {
        EXPECT_EQ(send(t, c.message), 0) << c.message;
        EXPECT_EQ(element(t)->rotation, c.rotation) << c.message;
    }
}

TEST_F(TextAndShapeMessages, TextVerbsWriteTheirSlots) {
    GpkObject *t = text("ts_verbs", "words");
    Symbol *d = t->definition;
    EXPECT_EQ(send(t, "justify center "), 0);
    EXPECT_EQ(send(t, "justify"), 0);
    EXPECT_EQ(send(t, "justify center"), 1);
    EXPECT_EQ(element(t)->justification, TextLayoutWords::JUSTIFY_CENTER);
    EXPECT_EQ(slot_text(d, "justify"), "center");
    EXPECT_EQ(send(t, "vertical bottom"), 1);
    EXPECT_EQ(element(t)->vertical, TextLayoutWords::VERTICAL_BOTTOM);

    EXPECT_EQ(send(t, "textantialias 3"), 0);
    EXPECT_EQ(t->text->GetMode(), 0);
    EXPECT_EQ(send(t, "textantialias 4"), 1);
    EXPECT_EQ(t->text->GetMode(), 4);
    EXPECT_EQ(slot_text(d, "textantialias"), "4");
    // Mode 0 removes the slot instead of storing a 0.
    EXPECT_EQ(send(t, "textantialias 0"), 1);
    EXPECT_EQ(slot_text(d, "textantialias"), "<none>");

    EXPECT_EQ(send(t, "text two\nlines"), 1);
    EXPECT_STREQ(t->text->text, "two\nlines");
    // The slot's value type follows the text: a line break makes it TYPE_TEXT, and a single line
    // turns it back into TYPE_CHAR.
    EXPECT_EQ(slot_value(d, "name")->type, TYPE_TEXT);
    EXPECT_EQ(send(t, "text one line"), 1);
    EXPECT_EQ(slot_value(d, "name")->type, TYPE_CHAR);
    EXPECT_EQ(slot_text(d, "name"), "one line");

    // An unknown orientation is taken and leaves the vertical flag clear.
    EXPECT_EQ(send(t, "orientation sideways"), 1);
    EXPECT_EQ(t->border & 0x10000u, 0u);
    EXPECT_EQ(send(t, "orientation vertical"), 1);
    EXPECT_EQ(t->border & 0x10000u, 0x10000u);

    // Another type takes none of them.
    GpkObject *b = box("ts_box", 0, 0, 20, 20);
    for (const char *verb : {"justify center", "rotate 10", "text x", "textantialias 2",
                             "orientation vertical", "subtype html", "input"})
        EXPECT_EQ(send(b, verb), 0) << verb;
}

TEST_F(TextAndShapeMessages, SubtypeRebuildsFromTheDefinition) {
    GpkObject *t = text("ts_subtype", "first");
    Symbol *d = t->definition;
    window.mode = MODE_INPUT;
    // In this mode the new words reach only the object, which is why the rebuilt text reads
    // "first" again.
    ASSERT_EQ(send(t, "text changed"), 1);
    EXPECT_EQ(send(t, "subtype html"), 1);
    GpkObject *rebuilt = window.gpkList->last;
    EXPECT_EQ(rebuilt->definition, d);
    EXPECT_STREQ(rebuilt->text->text, "first");
    EXPECT_EQ(object_count(), 1);
}

TEST_F(TextAndShapeMessages, FillAndUnfillChangeTheForm) {
    GpkObject *filled = box("ts_filled", 0, 0, 20, 20, G_BOXFILL);
    EXPECT_EQ(send(filled, "fill"), 1);
    EXPECT_EQ(filled->type, G_BOXFILL);
    EXPECT_EQ(slot_text(filled->definition, "type"), "G_BOXFILL");
    // The type slot is rewritten, not added a second time.
    EXPECT_EQ(count_slots(filled->definition, "type"), 1);
    EXPECT_EQ(send(filled, "unfill"), 1);
    EXPECT_EQ(filled->type, G_BOX);
    EXPECT_EQ(slot_text(filled->definition, "type"), "G_BOX");
    // Unfilling a box that is already unfilled still answers 1.
    EXPECT_EQ(send(filled, "unfill"), 1);
    EXPECT_EQ(filled->type, G_BOX);
    EXPECT_EQ(send(filled, "fill "), 0);

    GpkObject *a = arc("ts_arc");
    EXPECT_EQ(send(a, "fill"), 0);
    EXPECT_EQ(a->type, G_ARC);

    // Outside design mode the definition keeps the old form, which a reload restores.
    window.mode = MODE_INPUT;
    GpkObject *o = box("ts_reload", 0, 0, 20, 20);
    EXPECT_EQ(send(o, "fill"), 1);
    EXPECT_EQ(o->type, G_BOXFILL);
    EXPECT_EQ(send(o, "reload"), 1);
    // The reloaded box is reached through the end of the list, not through o, which dates from
    // before the reload.
    EXPECT_EQ(window.gpkList->last->type, G_BOX);
}

} // namespace
