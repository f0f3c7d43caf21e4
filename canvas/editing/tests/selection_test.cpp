/*
 * Checks which objects a selection call takes, refuses, toggles or replaces, and the bounds the
 * window's object list keeps along with them. The tests append plain objects, call the selection
 * functions directly and read the linked selection back as a vector, newest entry first. Groups
 * are linked by hand into the same object list. The last two tests cover the selection band and
 * the raising of containers, which use the list's area object and its stacking order.
 */
#include "canvas_fixture.h"

#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"

#include <vector>

namespace {

class Selection : public CanvasTest {
protected:
    // Entries are untyped because the list can hold a group as well as an object.
    // NextSelectionEntry finds the link in either.
    std::vector<void *> selected() const {
        std::vector<void *> list;
        for (void *s = window.gpkList->selection; s; s = NextSelectionEntry(s))
            list.push_back(s);
        return list;
    }
    // Keeps the members in the order given and puts the group at the head of the window's list,
    // where FreeAllGroups finds it.
    GpkGroup *group_of(std::initializer_list<GpkObject *> members) {
        auto *g = new GpkGroup;
        // Points at the link to fill next, so the first member needs no special case.
        GpkMember **tail = &g->members;
        for (GpkObject *o : members) {
            *tail = new GpkMember{o, nullptr};
            tail = &(*tail)->next;
        }
        g->next = window.gpkList->groups;
        window.gpkList->groups = g;
        return g;
    }
};

TEST_F(Selection, HiddenAndLockedObjectsAreRefusedUnlessForced) {
    GpkObject *a = append(G_BOX, 10, 10, 20, 20);
    GpkObject *hidden = append(G_BOX, 40, 10, 20, 20);
    GpkObject *locked = append(G_BOX, 70, 10, 20, 20);
    hidden->hidden = 1;
    locked->lock = LOCK_LOCKED;
    ASSERT_EQ(AddToSelection(&window, a, 0), 1);
    // A refusal returns 0 and leaves the earlier selection standing.
    EXPECT_EQ(AddToSelection(&window, hidden, 0), 0);
    EXPECT_EQ(AddToSelection(&window, locked, 0), 0);
    EXPECT_EQ(selected(), std::vector<void *>{a});
    EXPECT_EQ(AddToSelection(&window, locked, SELECT_FORCED_ALONE), 1);
    EXPECT_EQ(selected(), std::vector<void *>{locked});
    EXPECT_EQ(window.gpkList->sel_left, 70);
    // For a plain object the right bound is x + w, 70 + 20, one past its last pixel.
    EXPECT_EQ(window.gpkList->sel_right, 90);
}

TEST_F(Selection, ExtendingTogglesAndASideChangeReplaces) {
    GpkObject *a = append(G_BOX, 10, 10, 20, 20);
    GpkObject *b = append(G_BOX, 40, 50, 20, 20);
    GpkObject *panel = append(G_BOX, 0, 0, 5, 5);
    panel->side = 2;
    AddToSelection(&window, a, 0);
    EXPECT_EQ(AddToSelection(&window, b, SELECT_EXTEND_SHIFT), 1);
    EXPECT_EQ(selected(), (std::vector<void *>{b, a}));
    EXPECT_EQ(window.gpkList->sel_left, 10);
    EXPECT_EQ(window.gpkList->sel_bottom, 70);
    // Extending onto a selected object takes it out and returns 0. The bounds shrink with it: the
    // left edge goes from 10 to 40.
    EXPECT_EQ(AddToSelection(&window, a, SELECT_EXTEND_SHIFT), 0);
    EXPECT_EQ(selected(), std::vector<void *>{b});
    EXPECT_EQ(window.gpkList->sel_left, 40);
    EXPECT_EQ(AddToSelection(&window, a, -4), 1); // forced extension adds
    EXPECT_EQ(AddToSelection(&window, a, -4), 1); // and leaves a selected one
    EXPECT_EQ(selected().size(), 2u);
    // The panel is on another side, so the extend flag does not help and both boxes are dropped.
    EXPECT_EQ(AddToSelection(&window, panel, SELECT_EXTEND_SHIFT), 1);
    EXPECT_EQ(selected(), std::vector<void *>{panel});
    ClearSelection(&window);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(window.gpkList->sel_right, 0);
}

TEST_F(Selection, AClickOnAGroupMemberSelectsTheGroupThenTheMember) {
    GpkObject *a = append(G_BOX, 10, 10, 20, 20);
    GpkObject *b = append(G_BOX, 100, 10, 20, 20);
    GpkGroup *g = group_of({a, b});
    EXPECT_EQ(AddToSelection(&window, a, 0), 1);
    EXPECT_EQ(selected(), std::vector<void *>{g});
    // 100 + 20 - 1: the group's edge is inclusive, where a plain object here would give 120.
    EXPECT_EQ(window.gpkList->sel_right, 119); // the group takes its members' right edge
    EXPECT_EQ(AddToSelection(&window, a, 0), 1);
    EXPECT_EQ(selected(), std::vector<void *>{a});
    FreeAllGroups(&window);
}

TEST_F(Selection, TheAreaBandSpansBothCornersInclusively) {
    GpkObject *a = append(G_BOX, 10, 10, 20, 20);
    AddToSelection(&window, a, 0);
    // The corners come in reversed order and are sorted: x runs from 10 to 50, so 50 - 10 + 1 = 41
    // wide, and y from 20 to 40, so 21 high.
    SetSelectionArea(&window, 50, 40, 10, 20);
    GpkObject *band = window.gpkList->area;
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(band->dev_x, 10);
    EXPECT_EQ(band->dev_y, 20);
    EXPECT_EQ(band->dev_w, 41);
    EXPECT_EQ(band->dev_h, 21);
    EXPECT_EQ(band->dev_points[2], 50);
    EXPECT_EQ(band->dev_points[3], 40);
    EXPECT_EQ(band->state, 2);
    EXPECT_EQ(AreaWindow(), &window);
}

TEST_F(Selection, AClickInAContainerActivatesItAndRaisesWhatItOwns) {
    // Appended before its container and so stacked below it. Activation has to bring it above.
    GpkObject *owned = append(G_BOX, 20, 20, 10, 10);
    GpkObject *container = append(G_FIELD, 10, 10, 100, 100);
    container->field_type = FIELD_TYPE_CONTAINER;
    owned->owner = container;
    GpkObject *other = append(G_FIELD, 200, 10, 50, 50);
    other->field_type = FIELD_TYPE_CONTAINER;
    other->raised = 1;
    ActivateContainerAt(&window, 60, 60);
    EXPECT_EQ(container->raised, 1);
    EXPECT_EQ(other->raised, 0);
    EXPECT_EQ(window.gpkList->last, owned);
    EXPECT_EQ(owned->z_prev, container);
    // A point outside both containers lowers the active one.
    ActivateContainerAt(&window, 500, 500);
    EXPECT_EQ(container->raised, 0);
}

} // namespace
