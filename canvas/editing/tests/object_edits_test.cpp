// The elementary edits of canvas objects: deleting a container with what it owns as one undo
// step, z-order moves that keep the list whole, reading-order arrangement, the child canvas's
// twin, and copies made by a Ctrl+Shift drag of the select tool.
#include "shape_objects.h"

#include "canvas/drawing_style.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_edits.h"
#include "canvas/editing/select_tool.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/undo_records.h"
#include "engine/kelgen.h"

#include "platform/gui/message_ids.h"

#include <QWidget>

#include <random>
#include <vector>

namespace {

// Fixture for the calls that change single objects. Undo is on, so tests can count records and
// replay them, and messages go straight to the select tool's handler without the window's mouse
// handler in between.
class ObjectEdits : public CanvasTest {
protected:
    ObjectEdits() {
        window.activeView = &view;
        window.gpkList->undo_enabled = 1;
        window.tool = CANVAS_TOOL_SELECT;
    }
    ~ObjectEdits() override { window.editState[EDIT_DRAG_OPERATION] = 0; }
    // Removed objects are listed too, as the state is not looked at. That lets a test find copies
    // here even after an undo has removed them.
    std::vector<GpkObject *> z_order() const {
        std::vector<GpkObject *> order;
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
            order.push_back(o);
        return order;
    }
    // Both directions and both ends agree, each object once.
    void expect_list_whole(std::size_t count) const {
        // Walks the list forward by z_next and backward by z_prev and compares the two, so a link
        // mended on one side only is caught. The check for an empty list comes before front() and
        // back(), which must not be called on one.
        const GpkList *list = window.gpkList;
        std::vector<GpkObject *> forward = z_order(), backward;
        for (GpkObject *o = list->last; o; o = o->z_prev)
            backward.insert(backward.begin(), o);
        EXPECT_EQ(forward.size(), count);
        EXPECT_EQ(forward, backward);
        ASSERT_FALSE(forward.empty());
        EXPECT_EQ(list->first, forward.front());
        EXPECT_EQ(list->last, forward.back());
        EXPECT_EQ(list->first->z_prev, nullptr);
        EXPECT_EQ(list->last->z_next, nullptr);
    }
    // Counts records, not steps: one undo step can hold several records that share a group number.
    int undo_records() const {
        int n = 0;
        for (UndoRecord *r = window.gpkList->undo_list; r; r = r->next)
            ++n;
        return n;
    }
    // The handler works on a local copy of the point, so a position it snaps does not come back to
    // the test.
    void send(std::uint32_t message, QPoint p, std::uint32_t keys = 0) {
        SelectToolHandler(&window, message, p, keys);
    }

    QWidget view;
};

TEST_F(ObjectEdits, DeletingAContainerDeletesWhatItOwnsAsOneUndoStep) {
    GpkObject *container = append(G_FIELD, 0, 0, 200, 200);
    container->field_type = FIELD_TYPE_CONTAINER;
    std::vector<GpkObject *> owned;
    for (int i = 0; i < 3; ++i) {
        owned.push_back(append(G_BOXFILL, 20 + 50 * i, 20, 30, 30));
        owned.back()->owner = container;
    }
    // Drops what the set-up may have recorded, so that the count below is due to the deletion
    // alone.
    ClearUndoList(&window);
    EXPECT_EQ(DeleteCanvasObject(&window, container), 1);
    // One record for the container and one for each of the three objects it owns.
    EXPECT_EQ(undo_records(), 4);
    const int group = window.gpkList->undo_list->group;
    for (UndoRecord *r = window.gpkList->undo_list; r; r = r->next)
        EXPECT_EQ(r->group, group);
    EXPECT_EQ(container->state, OBJECT_REMOVED);
    for (GpkObject *o : owned)
        EXPECT_EQ(o->state, OBJECT_REMOVED);
    // One replay takes back the whole group of four and leaves the list empty.
    EXPECT_EQ(ReplayUndo(&window), 1);
    EXPECT_EQ(container->state, OBJECT_LIVE);
    for (GpkObject *o : owned)
        EXPECT_EQ(o->state, OBJECT_LIVE);
    EXPECT_EQ(undo_records(), 0);
    // Locked objects are refused and left as they are.
    owned[0]->lock = LOCK_LOCKED;
    EXPECT_EQ(DeleteCanvasObject(&window, owned[0]), 0);
    EXPECT_EQ(owned[0]->state, OBJECT_LIVE);
}

TEST_F(ObjectEdits, RandomZOrderMovesKeepTheListWhole) {
    constexpr std::size_t COUNT = 12;
    std::vector<GpkObject *> objects;
    for (std::size_t i = 0; i < COUNT; ++i) {
        objects.push_back(append(G_BOXFILL, int(10 * i), 0, 8, 8));
        // PlaceObjectRelative finds its reference object by definition name, so the objects need
        // names that differ.
        objects.back()->definition = fresh_object(("edits_box" + std::to_string(i)).c_str());
    }
    // The fixed seed gives the same moves on each run, so a reported step number can be reached
    // again.
    std::mt19937 random(64);
    for (int step = 0; step < 2000; ++step) {
        GpkObject *o = objects[random() % COUNT];
        switch (random() % 6) {
        case 0:
            RaiseObjectToTop(&window, o);
            break;
        case 1:
            LowerObjectToBottom(&window, o);
            break;
        case 2:
            RaiseObjectOneLevel(&window, o);
            break;
        case 3:
            LowerObjectOneLevel(&window, o);
            break;
        // Takes the values 4 and 5, a third of the steps on average. The name drawn may be that of
        // the moved object itself, which must leave the list whole too.
        default: {
            const std::string name = "edits_box" + std::to_string(random() % COUNT);
            PlaceObjectRelative(&window, o, name.c_str(), int(random() % 2));
            break;
        }
        }
        expect_list_whole(COUNT);
        // The list is checked after each move and the run stops at the first broken step, before
        // later moves hide where it went wrong.
        if (HasFailure()) FAIL() << "after step " << step;
    }
}

TEST_F(ObjectEdits, OneLevelAndRelativePlacesAreExact) {
    GpkObject *a = append(G_BOXFILL), *b = append(G_BOXFILL), *c = append(G_BOXFILL);
    a->definition = fresh_object("edits_first");
    // b trades places with a, the object directly below it, and c is not touched.
    LowerObjectOneLevel(&window, b);
    EXPECT_EQ(z_order(), (std::vector<GpkObject *>{b, a, c}));
    RaiseObjectToTop(&window, b);
    EXPECT_EQ(z_order(), (std::vector<GpkObject *>{a, c, b}));
    // The last argument 0 puts c directly beneath the named object, so c, which was above a, comes
    // before it in the list.
    PlaceObjectRelative(&window, c, "edits_first", 0);
    EXPECT_EQ(z_order(), (std::vector<GpkObject *>{c, a, b}));
    // No object has this name, so the order stays as it was.
    PlaceObjectRelative(&window, b, "nobody", 1);
    EXPECT_EQ(z_order(), (std::vector<GpkObject *>{c, a, b}));
    // Containers stay where they are.
    a->type = G_FIELD;
    a->field_type = FIELD_TYPE_CONTAINER;
    RaiseObjectToTop(&window, a);
    EXPECT_EQ(z_order(), (std::vector<GpkObject *>{c, a, b}));
    expect_list_whole(3);
}

TEST_F(ObjectEdits, ArrangingAnAreaPutsItsObjectsOnTopInReadingOrder) {
    GpkObject *outside = append(G_BOXFILL, 300, 300, 10, 10);
    GpkObject *right = append(G_BOXFILL, 10, 50, 10, 10);
    GpkObject *left = append(G_BOXFILL, 5, 50, 10, 10);
    GpkObject *top = append(G_BOXFILL, 0, 20, 10, 10);
    const std::int32_t area[4] = {0, 0, 100, 100};
    // The three objects in the area rise above the outside one and are sorted by y first and then
    // by x: top at 0, 20, then left at 5, 50, then right at 10, 50.
    ArrangeObjectsInArea(&window, area);
    EXPECT_EQ(z_order(), (std::vector<GpkObject *>{outside, top, left, right}));
    expect_list_whole(4);
    // Equal places keep their order.
    GpkObject *twin = append(G_BOXFILL, 0, 20, 10, 10);
    ArrangeObjectsInArea(&window, area);
    // The twin was appended after top and has the same place, so a stable sort keeps it second.
    EXPECT_EQ(z_order(), (std::vector<GpkObject *>{outside, top, twin, left, right}));
}

TEST_F(ObjectEdits, TheChildCanvasTwinIsMovedResizedAndDeletedOnce) {
    CPR_WIN child;
    child.kind = WINDOW_CANVAS;
    child.mode = MODE_DESIGN;
    InitGpkList(&child);
    window.childCanvas = &child;
    GpkObject *o = append_shape(&window, G_BOXFILL, {20, 20, 60, 50});
    // The same rectangle in another type, placed lower in the list, so a search by geometry alone
    // would find this one first.
    GpkObject *other = append_shape(&child, G_BOX, {20, 20, 60, 50});
    GpkObject *twin = append_shape(&child, G_BOXFILL, {20, 20, 60, 50});
    EXPECT_EQ(FindTwinObject(&child, o), twin);
    MoveCanvasObject(&window, o, 10, 5);
    EXPECT_EQ(twin->points[0], 30);
    EXPECT_EQ(other->points[0], 20);
    // Handle 1 of a box drags its second corner, here to 90, 70; the twin follows to the same
    // place.
    ResizeCanvasObject(&window, o, 1, 90, 70);
    EXPECT_EQ(o->points[2], 90);
    EXPECT_EQ(twin->points[2], 90);
    EXPECT_EQ(DeleteCanvasObject(&window, o), 1);
    EXPECT_EQ(twin->state, OBJECT_REMOVED);
    EXPECT_EQ(other->state, OBJECT_LIVE);
    // Without its twin the deletion reports a refusal.
    GpkObject *alone = append_shape(&window, G_CIRCLE, {0, 0, 5, 5});
    // The result is 0 although the object itself is removed: it speaks for the twin that could not
    // be found.
    EXPECT_EQ(DeleteCanvasObject(&window, alone), 0);
    EXPECT_EQ(alone->state, OBJECT_REMOVED);
    // The child is a local, so the window lets go of it before its list is freed.
    window.childCanvas = nullptr;
    FreeGpkList(&child);
    FreeCurrentStyle(&child);
}

TEST_F(ObjectEdits, UndoTakesBackAResizeAloneAfterAMoveAndItsDefinitionToo) {
    GpkObject *o = append_shape(&window, G_BOX, {20, 20, 60, 50});
    Symbol *d = fresh_object("undone_box");
    // The definition holds the same corners as the object, so the test can follow the saved page
    // and the drawn object through each step.
    put_slot(d, "POINT00001", int_constant(20), int_constant(20));
    put_slot(d, "POINT00002", int_constant(60), int_constant(50));
    o->definition = d;
    MoveCanvasObject(&window, o, 10, 10);
    // The move took the box to 30, 30, 70, 60 and the resize pulls the second corner on to 90, 80.
    ResizeCanvasObject(&window, o, 1, 90, 80);
    ASSERT_EQ(o->points[2], 90);
    ASSERT_EQ(value_int(slot_value(d, "POINT00002")), 90);
    // Takes back the resize alone. Records that kept just a position, or that merged both edits,
    // would not give 70, 60 for the far corner.
    EXPECT_EQ(ReplayUndo(&window), 1);
    EXPECT_EQ(std::vector<int>(o->points, o->points + 4), (std::vector<int>{30, 30, 70, 60}))
        << "the box is back where the move left it, at its size";
    EXPECT_EQ(value_int(slot_value(d, "POINT00002")), 70) << "the saved page keeps the undo";
    // Without a definition the second replay has the object's own points to restore and no slots
    // to write.
    o->definition = nullptr;
    EXPECT_EQ(ReplayUndo(&window), 1);
    EXPECT_EQ(std::vector<int>(o->points, o->points + 4), (std::vector<int>{20, 20, 60, 50}));
}

TEST_F(ObjectEdits, AdjacentAttributeObjectsOfOneKindLoseTheLowerOne) {
    GpkObject *colour = append(G_COLOR), *colour2 = append(G_COLOR);
    GpkObject *style = append(G_LINE_TYPE), *style2 = append(G_LINE_TYPE);
    GpkObject *shape = append_shape(&window, G_BOX, {0, 0, 10, 10});
    // The resize is what sets off the clean-up of neighbouring attribute objects; the appends
    // alone did not remove any.
    ResizeCanvasObject(&window, shape, 1, 20, 20);
    // Of the two neighbouring colours the lower one goes, as the upper one sets the colour for
    // what follows.
    EXPECT_EQ(colour->state, OBJECT_REMOVED);
    EXPECT_EQ(colour2->state, OBJECT_LIVE);
    EXPECT_EQ(style->state, OBJECT_LIVE);
    EXPECT_EQ(style2->state, OBJECT_LIVE);
}

TEST_F(ObjectEdits, CtrlShiftAtThePressCopiesTheSelectionAsOneUndoStep) {
    window.gridOn = 1;
    window.gridStepX = window.gridStepY = 10;
    GpkObject *a = append_shape(&window, G_BOXFILL, {20, 20, 60, 50});
    GpkObject *b = append_shape(&window, G_BOXFILL, {100, 20, 140, 50});
    AddToSelection(&window, a, 0);
    AddToSelection(&window, b, SELECT_EXTEND_SHIFT);
    ClearUndoList(&window);
    const std::uint32_t keys = MK_CONTROL | MK_SHIFT;
    // The keys are read at the press: the point is on the first box, and with both keys down the
    // drag is marked as a copy from the start.
    send(WM_LBUTTONDOWN, QPoint(30, 30), keys);
    EXPECT_EQ(window.editState[EDIT_DRAG_OPERATION], DRAG_COPY);
    send(WM_MOUSEMOVE, QPoint(45, 40), keys);
    // The pointer has moved by 33, 27 since the press, which the grid of 10 turns into 30, 30. The
    // earlier move to 45, 40 must not add to it.
    send(WM_MOUSEMOVE, QPoint(63, 57), keys);
    send(WM_LBUTTONUP, QPoint(63, 57), keys);
    const std::vector<GpkObject *> order = z_order();
    ASSERT_EQ(order.size(), 4u);
    // The copies stand above both sources, with the copy of b below the copy of a.
    GpkObject *copy_b = order[2], *copy_a = order[3];
    // Sources kept, copies 30 right and 30 down (the delta on the grid), their points too.
    EXPECT_EQ(a->points[0], 20);
    EXPECT_EQ(b->points[0], 100);
    EXPECT_EQ(copy_a->points[0], 50);
    EXPECT_EQ(copy_a->points[1], 50);
    EXPECT_EQ(copy_a->points[2], 90);
    EXPECT_EQ(copy_b->points[0], 130);
    EXPECT_EQ(copy_a->dev_x, 50);
    EXPECT_EQ(IsObjectSelected(&window, copy_a), 1);
    EXPECT_EQ(IsObjectSelected(&window, copy_b), 1);
    EXPECT_EQ(IsObjectSelected(&window, a), 0);
    // The tool falls back to plain moving after the release, so the next drag does not copy by
    // accident.
    EXPECT_EQ(window.editState[EDIT_DRAG_OPERATION], DRAG_MOVE);
    // One replay removes both copies, and the sources were never touched.
    EXPECT_EQ(ReplayUndo(&window), 1);
    EXPECT_EQ(copy_a->state, OBJECT_REMOVED);
    EXPECT_EQ(copy_b->state, OBJECT_REMOVED);
    EXPECT_EQ(a->state, OBJECT_LIVE);
    EXPECT_EQ(undo_records(), 0);
}

TEST_F(ObjectEdits, AGroupsMembersAreCopiedButNotSelected) {
    GpkObject *a = append_shape(&window, G_BOXFILL, {20, 20, 60, 50});
    GpkObject *b = append_shape(&window, G_BOXFILL, {100, 20, 140, 50});
    auto *group = new GpkGroup;
    auto *second = new GpkMember{b, nullptr};
    // The group is put together by hand and linked in at the head of the canvas's list, with a as
    // its first member and b as its second.
    group->members = new GpkMember{a, second};
    group->next = window.gpkList->groups;
    window.gpkList->groups = group;
    AddToSelection(&window, a, 0); // the group rule selects the group
    // Adding a single member has put the group itself in the selection, so the drag below starts
    // from a group entry and not from an object.
    ASSERT_EQ(window.gpkList->selection, static_cast<void *>(group));
    const std::uint32_t keys = MK_CONTROL | MK_SHIFT;
    send(WM_LBUTTONDOWN, QPoint(30, 30), keys);
    send(WM_MOUSEMOVE, QPoint(50, 50), keys);
    send(WM_LBUTTONUP, QPoint(50, 50), keys);
    // Two sources and two copies: the drag went through the group to its members.
    EXPECT_EQ(z_order().size(), 4u);
    // The copies belong to no group and are not selected, and the source group has been dropped
    // from the selection too.
    EXPECT_EQ(window.gpkList->selection, nullptr);
    EXPECT_EQ(a->points[0], 20);
}

} // namespace
