/*
 * Follows canvas objects from pool record to window list and out again. GpkObjectPool supplies raw
 * records, NewGpkObject fills in creation values, and appending links an object into the z-order
 * while also updating the current style, pen, undo list and owner. ClearCanvas, InitGpkList and
 * UnlinkObject are then checked for what they remove and how they leave the links. Objects that a
 * test creates but does not append are freed by that test, and the pool tests hand back the
 * records they take because the pool outlives them.
 */
#include "canvas_fixture.h"

#include "canvas/graphic_types.h"
#include "canvas/object_pool.h"
#include "canvas/undo_records.h"

#include "engine/script_values.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

using GpkObjects = CanvasTest;

// A null argument takes a record and a pointer gives one back. The pool works as a queue: records
// freed as b, a, c come back as b, a, c.
TEST(GpkObjectPool, FreedRecordsComeBackInFreedOrderAndFresh) {
    GpkObject *a = GpkObjectPool(nullptr);
    GpkObject *b = GpkObjectPool(nullptr);
    GpkObject *c = GpkObjectPool(nullptr);
    a->x = 5;
    b->lock = LOCK_FAKE;
    c->hidden = 1;
    c->extent_left = 9;
    GpkObjectPool(b);
    GpkObjectPool(a);
    GpkObjectPool(c);
    // Records freed earlier by other tests come first.
    std::vector<GpkObject *> earlier;
    GpkObject *next = GpkObjectPool(nullptr);
    // Takes out whatever was queued before this test until one of its own three records appears.
    // They are kept in a list so they can be returned at the end.
    for (; next != a && next != b && next != c; next = GpkObjectPool(nullptr))
        earlier.push_back(next);
    EXPECT_EQ(next, b);
    EXPECT_EQ(GpkObjectPool(nullptr), a);
    GpkObject *again = GpkObjectPool(nullptr);
    ASSERT_EQ(again, c);
    // The storage is zeroed before the object is built in it, because memcmp also compares padding
    // bytes. Equality shows that the values set on c before it was freed are gone.
    alignas(GpkObject) unsigned char storage[sizeof(GpkObject)] = {};
    auto *fresh = new (storage) GpkObject;
    EXPECT_EQ(std::memcmp(again, fresh, sizeof *fresh), 0);
    for (GpkObject *o : {a, b, c})
        GpkObjectPool(o);
    for (GpkObject *o : earlier)
        GpkObjectPool(o);
}

TEST(GpkObjectPool, BlocksHandOutMoreThanOneBlockOfRecords) {
    std::vector<GpkObject *> taken;
    // Five records more than a block holds force the pool to get a second block during the loop.
    for (int i = 0; i < OBJECT_POOL_BLOCK + 5; ++i)
        taken.push_back(GpkObjectPool(nullptr));
    for (GpkObject *o : taken)
        ASSERT_NE(o, nullptr);
    for (GpkObject *o : taken)
        GpkObjectPool(o);
}

// Spacing comes from the window, while transparency depends on the type: 1 for text and 0 for a
// filled box. Neither object is appended, so the test frees both.
TEST_F(GpkObjects, NewObjectTakesCreationValues) {
    window.charDistance = 7;
    window.lineDistance = 15;
    GpkObject *text = NewGpkObject(&window, G_TEXT);
    GpkObject *box = NewGpkObject(&window, G_BOXFILL);
    EXPECT_EQ(text->kind, RECORD_OBJECT);
    EXPECT_EQ(text->transparent, 1);
    EXPECT_EQ(box->transparent, 0);
    EXPECT_EQ(box->type, G_BOXFILL);
    EXPECT_EQ(text->char_distance, 7);
    EXPECT_EQ(text->line_distance, 15);
    EXPECT_EQ(text->side, SIDE_MAIN);
    EXPECT_EQ(text->definition, nil_symbol());
    EXPECT_EQ(text->source_slot, nil_slot_packet());
    EXPECT_EQ(text->extent_left, -1);
    EXPECT_EQ(text->track, 1);
    EXPECT_EQ(text->shown, 1);
    EXPECT_EQ(text->detect_transparency, 1);
    FreeGpkObject(text);
    FreeGpkObject(box);
}

// Panel and main objects alternate, so the survivors were not neighbours. ClearCanvas has to join
// p1 and p2 directly and move the list's last pointer from the circle to p2.
TEST_F(GpkObjects, ClearCanvasLeavesTheSideTwoObjectsInOrder) {
    GpkObject *p1 = append(G_BOX);
    p1->side = SIDE_PANEL;
    append(G_LINE);
    GpkObject *p2 = append(G_TEXT);
    p2->side = SIDE_PANEL;
    append(G_CIRCLE);
    ClearCanvas(&window);
    ASSERT_EQ(window.gpkList->first, p1);
    EXPECT_EQ(p1->z_next, p2);
    EXPECT_EQ(p2->z_prev, p1);
    EXPECT_EQ(p2->z_next, nullptr);
    EXPECT_EQ(window.gpkList->last, p2);
    EXPECT_EQ(object_count(), 2);
}

TEST_F(GpkObjects, CopyOfATextObjectOwnsItsElementAndFontSpec) {
    GpkObject *source = append(G_TEXT, 10, 20, 30, 40);
    source->text = new TestTextElement(source, engine_text_copy("hello"));
    source->count = 2;
    source->points = NewPointArray(2);
    source->dev_points = NewPointArray(2);
    // Inclusive corners of the 30 by 40 object at 10, 20: right is 10 + 30 - 1 = 39 and bottom is
    // 20 + 40 - 1 = 59.
    const std::int32_t corners[] = {10, 20, 39, 59};
    std::memcpy(source->points, corners, sizeof corners);
    // The object owns its font spec, so the present one is freed before the pointer is replaced.
    engine_free(source->font_spec);
    source->font_spec = engine_text_copy("Arial#10");
    window.zoomX = window.zoomY = 200;

    GpkObject *copy = NewGpkObject(&window, 0);
    CopyObjectRecord(&window, source, copy);
    ASSERT_NE(copy->text, nullptr);
    EXPECT_NE(copy->text, source->text);
    EXPECT_EQ(copy->text->owner, copy);
    EXPECT_STREQ(copy->text->text, "hello");
    // Changing the copy and rereading the source shows that the two share no text; the font spec
    // is tested the same way below.
    copy->text->SetText("other", 0);
    EXPECT_STREQ(source->text->text, "hello");
    ASSERT_NE(copy->font_spec, source->font_spec);
    copy->font_spec[0] = 'X';
    EXPECT_STREQ(source->font_spec, "Arial#10");
    EXPECT_NE(copy->points, source->points);
    // At zoom 200 the right corner 39 becomes 78 and x 10 becomes 20. The device width counts both
    // edges: 78 - 20 + 1 = 59, not 60.
    EXPECT_EQ(copy->dev_points[2], 78);
    EXPECT_EQ(copy->dev_x, 20);
    EXPECT_EQ(copy->dev_w, 59);
    // Copying does not link the new object into the window's list, so the test has to free it.
    EXPECT_EQ(copy->z_prev, nullptr);
    FreeGpkObject(copy);
}

TEST_F(GpkObjects, AppendMakesCreationUndoRecordsExceptForAttributes) {
    window.gpkList->undo_enabled = 1;
    GpkObject *box = append(G_BOX);
    ASSERT_NE(window.gpkList->undo_list, nullptr);
    EXPECT_EQ(window.gpkList->undo_list->kind, UNDO_CREATED);
    EXPECT_EQ(window.gpkList->undo_list->object, box);
    // New records go to the head of the list, so an unchanged head pointer shows that nothing was
    // recorded.
    UndoRecord *before = window.gpkList->undo_list;
    for (std::uint32_t attribute : {G_COLOR, G_FONT, G_LINE_WIDTH, G_TILE, G_KFONT})
        append(attribute);
    EXPECT_EQ(window.gpkList->undo_list, before);
    // While undo itself is being replayed, even an ordinary box must not add a record.
    window.undoReplaying = 1;
    append(G_BOX);
    EXPECT_EQ(window.gpkList->undo_list, before);
    window.undoReplaying = 0;
}

TEST_F(GpkObjects, ClearCanvasResetsTheStyleExceptInPaintMode) {
    GpkObject *box = NewGpkObject(&window, G_BOX);
    box->line_width = 5;
    // Appending carries the box's line width of 5 into the window's current style, which gives
    // ClearCanvas something to reset.
    AppendObject(&window, box);
    ASSERT_EQ(window.currentStyle->line_width, 5);
    window.paintMode = 1;
    ClearCanvas(&window);
    EXPECT_EQ(window.currentStyle->line_width, 5);
    window.paintMode = 0;
    ClearCanvas(&window);
    EXPECT_EQ(window.currentStyle->line_width, 0);
}

// The first object leaves the pen at 0 although its x is 10; the second moves it to that object's
// own position, 30, 40.
TEST_F(GpkObjects, PenFollowsObjectsAppendedToANonEmptyList) {
    append(G_BOX, 10, 20);
    EXPECT_EQ(window.gpkList->pen_x, 0);
    append(G_BOX, 30, 40);
    EXPECT_EQ(window.gpkList->pen_x, 30);
    EXPECT_EQ(window.gpkList->pen_y, 40);
}

// An element that counts its deletions, to see which objects were freed.
int deleted_elements = 0;
class CountedElement : public TestTextElement {
public:
    using TestTextElement::TestTextElement;
    // Runs when the element is deleted through its base class as well, which is how the count
    // reveals that an owning object was freed.
    ~CountedElement() override { ++deleted_elements; }
};

TEST_F(GpkObjects, InitGpkListFreesTheOldObjects) {
    for (std::uint32_t type : {G_TEXT, G_TEXT}) {
        GpkObject *o = append(type);
        o->text = new CountedElement(o, nullptr);
    }
    // Set to zero after the setup, so only deletions made by InitGpkList are counted.
    deleted_elements = 0;
    InitGpkList(&window);
    EXPECT_EQ(deleted_elements, 2);
    EXPECT_EQ(window.gpkList->first, nullptr);
    EXPECT_EQ(window.gpkList->last, nullptr);
    EXPECT_NE(window.gpkList->area, nullptr);
    EXPECT_EQ(window.tool, TOOL_NONE);
}

// Removes the head and then the tail, covering both ends of the list. What remains is b alone,
// with no neighbour on either side.
TEST_F(GpkObjects, UnlinkObjectRepairsTheZOrder) {
    GpkObject *a = append(G_BOX);
    GpkObject *b = append(G_LINE);
    GpkObject *c = append(G_TEXT);
    UnlinkObject(&window, a);
    EXPECT_EQ(window.gpkList->first, b);
    UnlinkObject(&window, c);
    EXPECT_EQ(window.gpkList->last, b);
    EXPECT_EQ(b->z_prev, nullptr);
    EXPECT_EQ(b->z_next, nullptr);
}

TEST_F(GpkObjects, ObjectsOnAContainerTakeItAsOwner) {
    GpkObject *container = append(G_FIELD, 0, 0, 100, 100);
    container->field_type = FIELD_TYPE_CONTAINER;
    GpkObject *inside = append(G_BOX, 10, 10, 20, 20);
    // This box runs from 90 to 110 and so crosses the container's edge at 100; it gets no owner,
    // while the box from 10 to 30 does.
    GpkObject *across = append(G_BOX, 90, 90, 20, 20);
    EXPECT_EQ(inside->owner, container);
    EXPECT_EQ(across->owner, nullptr);
    // Ownership is not fixed at creation: once the container is locked, resolving again takes the
    // owner away.
    container->lock = LOCK_LOCKED;
    ResolveObjectOwner(&window, inside);
    EXPECT_EQ(inside->owner, nullptr);
}

TEST_F(GpkObjects, AContainerWhoseOwnerIsMissingKeepsItsRectangle) {
    // A smaller box lies under the container, so a size wrongly taken from it would show as 50
    // instead of 80.
    append(G_BOX, 0, 0, 50, 50);
    GpkObject *container = NewGpkObject(&window, G_FIELD);
    container->field_type = FIELD_TYPE_CONTAINER;
    container->definition = fresh_object("gpk_container");
    // The owner slot names an object that does not exist, so the lookup during the append has to
    // fail.
    def_slot(container->definition, "owner", make_constant(TYPE_CHAR, 0, 0, "nobody_here"), YESSYM,
             MUSYM);
    // The device size is set by hand because this object is built without the append helper, which
    // takes a size.
    container->dev_w = container->dev_h = 80;
    AppendObject(&window, container);
    EXPECT_EQ(container->owner, nullptr);
    EXPECT_EQ(container->dev_w, 80);
}

} // namespace
