// Aligning the selection to its first entry, and raising and lowering it in the z-order.
#include "canvas_fixture.h"

#include "canvas/editing/alignment.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"

#include <vector>

namespace {

class Alignment : public CanvasTest {
protected:
    ~Alignment() override { FreeAllGroups(&window); }
    // Selected newest first: the first entry of the list is the last one given.
    void select(std::initializer_list<void *> entries) {
        ClearSelection(&window);
        for (void *e : entries)
            AddToSelection(&window, static_cast<GpkObject *>(e), SELECT_FORCED_EXTEND);
    }
    std::vector<GpkObject *> z_order() const {
        std::vector<GpkObject *> order;
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
            order.push_back(o);
        return order;
    }
};

TEST_F(Alignment, TheLaterEntriesTakeTheFirstOnesEdgeExactlyEvenWithTheGridOn) {
    GpkObject *a = append(G_BOX, 13, 10, 20, 20);
    GpkObject *b = append(G_BOX, 47, 55, 30, 20);
    GpkObject *c = append(G_BOX, 91, 97, 10, 20);
    window.gridOn = 1;
    window.gridStepX = window.gridStepY = 10;
    select({c, b, a}); // a is the first entry
    EXPECT_EQ(AlignSelection(&window, "Left"), 0);
    EXPECT_EQ(b->x, 47) << "the words are case-sensitive";
    EXPECT_EQ(AlignSelection(&window, "left"), 1);
    EXPECT_EQ(a->x, 13);
    EXPECT_EQ(b->x, 13);
    EXPECT_EQ(c->x, 13);
    EXPECT_EQ(b->y, 55);
    EXPECT_EQ(c->y, 97);
    EXPECT_EQ(window.gridOn, 1) << "snap is back on";
    EXPECT_EQ(AlignSelection(&window, "bottom"), 1);
    EXPECT_EQ(b->y + b->h, a->y + a->h);
    EXPECT_EQ(c->y + c->h, a->y + a->h);

    select({a});
    EXPECT_EQ(AlignSelection(&window, "left"), 0) << "one object has nothing to align to";
    ClearSelection(&window);
    EXPECT_EQ(AlignSelection(&window, "left"), 0);
}

TEST_F(Alignment, AGroupSelectedAloneAlignsItsMembersToItsFirstMember) {
    GpkObject *a = append(G_BOX, 10, 10, 20, 20);
    GpkObject *b = append(G_BOX, 50, 70, 20, 35);
    GpkGroup *g = NewGroup(&window);
    AddMemberToGroup(&window, g, a);
    AddMemberToGroup(&window, g, b); // the newest member comes first
    select({g});
    EXPECT_EQ(AlignSelection(&window, "bottom"), 1);
    EXPECT_EQ(a->y + a->h, b->y + b->h);
    EXPECT_EQ(b->y, 70);
    EXPECT_EQ(NextSelectionEntry(window.gpkList->selection), nullptr);
    EXPECT_EQ(static_cast<void *>(window.gpkList->selection), static_cast<void *>(g));
}

TEST_F(Alignment, RaisingLeavesTheLastEntryOnTopAndContainersKeepTheirPlace) {
    GpkObject *a = append(G_BOX), *b = append(G_BOX), *c = append(G_BOX);
    GpkObject *container = append(G_FIELD);
    container->field_type = FIELD_TYPE_CONTAINER;
    GpkObject *top = append(G_BOX);
    select({b, a, container}); // list order: container, a, b
    RaiseSelection(&window);
    EXPECT_EQ(z_order(), (std::vector<GpkObject *>{c, container, top, a, b}));
    LowerSelection(&window);
    EXPECT_EQ(z_order(), (std::vector<GpkObject *>{b, a, c, container, top}));
    EXPECT_EQ(window.gpkList->last, top);
}

} // namespace
