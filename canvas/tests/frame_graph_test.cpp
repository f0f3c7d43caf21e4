// Frame graphs written to a subtype-25 canvas window: where the labels and lines go in tree and
// network mode, and what mode 3 leaves.
#include "canvas/tests/canvas_fixture.h"

#include "canvas/frame_graph.h"
#include "canvas/graphic_types.h"
#include "canvas/text_element.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"

#include <string>
#include <vector>

namespace {

class FrameGraph : public CanvasTest {
protected:
    FrameGraph() {
        window.subtype = SUBTYPE_NETWORK;
        window.mode = 1;
        window.graphStepX = 10;
        window.layoutBox->charWidth = 8;
        window.treeLevel = 6;
    }

    std::vector<GpkObject *> of_type(std::uint32_t type) const {
        std::vector<GpkObject *> out;
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
            if (shape_of(o->type) == type) out.push_back(o);
        return out;
    }

    // The label objects' rows (their top is a row step above the request's row).
    GpkObject *label(const char *name) const {
        for (GpkObject *o : of_type(G_TEXT))
            if (o->text && o->text->text && std::string(o->text->text) == name) return o;
        ADD_FAILURE() << "no label for " << name;
        return nullptr;
    }
    int label_row(const char *name) const {
        GpkObject *o = label(name);
        return o ? o->y + window.graphStepX : -1;
    }
};

TEST_F(FrameGraph, TreeModePutsTheFirstChildOnTheRowThenBelowThenAbove) {
    Symbol *root = fresh_object("fg_root");
    for (const char *child : {"fg_one", "fg_two", "fg_three"})
        fresh_object(child);
    put_slot(root, "a", find_variable("fg_one"));
    put_slot(root, "b", find_variable("fg_two"));
    put_slot(root, "c", find_variable("fg_three"));
    EXPECT_EQ(window.WriteValue(root), 1);
    ASSERT_EQ(of_type(G_TEXT).size(), 4u);
    EXPECT_EQ(of_type(G_LINE).size(), 3u);
    ASSERT_EQ(of_type(G_MOVE).size(), 1u);
    int row = label_row("fg_root");
    EXPECT_EQ(label_row("fg_one"), row);
    EXPECT_GT(label_row("fg_two"), row);
    EXPECT_LT(label_row("fg_three"), row);
    EXPECT_EQ(row - label_row("fg_three"), label_row("fg_two") - row);
    // Labels to the right of the branch point, after the root's text.
    EXPECT_GT(label("fg_one")->x, label("fg_root")->x + 7 * 8);
}

TEST_F(FrameGraph, NetworkModeDrawsAFrameReachedTwiceOnceWithALineToIt) {
    Symbol *root = fresh_object("fg_net_root");
    Symbol *shared = fresh_object("fg_shared");
    put_slot(root, "a", shared);
    put_slot(root, "b", shared);
    window.mode = 2;
    EXPECT_EQ(window.WriteValue(root), 1);
    EXPECT_EQ(of_type(G_TEXT).size(), 2u);
    std::vector<GpkObject *> lines = of_type(G_LINE);
    ASSERT_EQ(lines.size(), 2u);
    // Both lines end where the one label of the shared frame is.
    EXPECT_EQ(lines[0]->points[2], lines[1]->points[2]);
    EXPECT_EQ(lines[0]->points[3], lines[1]->points[3]);
    EXPECT_NE(lines[0]->points[3], lines[0]->points[1]); // the shared frame is off the row

    window.mode = 1;
    EXPECT_EQ(window.WriteValue(root), 1);
    EXPECT_EQ(of_type(G_TEXT).size(), 3u); // the tree shows it twice
}

TEST_F(FrameGraph, FormattedModeMakesOnlyTheMoveMarker) {
    Symbol *root = fresh_object("fg_fmt_root");
    put_slot(root, "a", fresh_object("fg_fmt_child"));
    window.mode = 3;
    EXPECT_EQ(window.WriteValue(root), 1);
    EXPECT_EQ(object_count(), 1);
    EXPECT_EQ(shape_of(window.gpkList->first->type), G_MOVE);
}

TEST_F(FrameGraph, DeclutterLeavesOutBranchesThatLeadNowhere) {
    Symbol *root = fresh_object("fg_dc_root");
    Symbol *inner = fresh_object("fg_dc_inner");
    put_slot(inner, "leaf", fresh_object("fg_dc_leaf"));
    put_slot(root, "empty", fresh_object("fg_dc_empty"));
    put_slot(root, "full", inner);
    window.clutterLevel = 1;
    EXPECT_EQ(window.WriteValue(root), 1);
    // The empty child is left out; the inner frame shows with its leaf.
    EXPECT_EQ(of_type(G_TEXT).size(), 2u);
}

} // namespace
