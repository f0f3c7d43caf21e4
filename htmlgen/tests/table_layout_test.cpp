// The table-layout grid and its element dispatcher: clusters follow overlaps in z-order, the
// records' edges become the grid, and each area of a cluster is written by the one writer
// that fits it.
#include "htmlgen/element_chain.h"
#include "htmlgen/element_dispatcher.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_output.h"
#include "htmlgen/page_context.h"
#include "htmlgen/table_layout_grid.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "records/gpk_records.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

// Fixture of one started site, whose helpers add objects to it or put hand-made records into a
// context. The grid tests use such records to skip the clustering; the others let
// BuildElementClusters or the writers make them.
class TableLayoutTest : public HtmlgenTest {
protected:
    void SetUp() override {
        ASSERT_EQ(start(site), 0u);
        // The tests call the passes directly rather than through a run, so the file name, page
        // number and image extension are set by hand.
        save_state().current_file_name = "site";
        save_state().current_page = 1;
        save_state().image_extension = ".PNG";
    }
    // The site is a member and outlives TearDown, so the image objects are still there when their
    // names are cleared.
    void TearDown() override {
        for (GpkObject *o : images)
            o->name = nullptr;
    }
    GpkObject *text(int x, int y, int w, int h) {
        GpkObject *o = site.add_text("Words", x, y, w, h);
        o->x = x, o->y = y, o->w = w, o->h = h;
        return o;
    }
    GpkObject *box(int x1, int y1, int x2, int y2) {
        GpkObject *o = site.add_box(x1, y1, x2, y2);
        o->type |= G_FILLED;
        return o;
    }
    GpkObject *image(int x, int y, int w, int h) {
        GpkObject *o = box(x, y, x + w, y + h);
        // Assigned, not or-ed as in box(), so the box type and the fill bit are dropped.
        o->type = G_IMAGE;
        o->x = x, o->y = y, o->w = w, o->h = h;
        site.define(o);
        images.push_back(o);
        return o;
    }
    int heads() const {
        int n = 0;
        for (GpkObject *o = site_window()->gpkList->first; o; o = o->z_next)
            if (chain_mark(o) == CHAIN_HEAD_MARK) ++n;
        return n;
    }
    CPR_WIN *site_window() const { return const_cast<SiteBuilder &>(site).window(); }
    static ElementOutput *record(PageContext &c, std::uint32_t kind, HtmlRect r) {
        // Each record has its own heap block, so the returned pointer stays good when the vector
        // grows with later calls.
        c.elements.push_back(std::make_unique<ElementOutput>());
        ElementOutput *e = c.elements.back().get();
        e->kind = kind, e->left = r.left, e->top = r.top, e->right = r.right, e->bottom = r.bottom;
        return e;
    }

    SiteBuilder site{"table_layout"};
    std::vector<GpkObject *> images;
};

TEST_F(TableLayoutTest, EdgesAreInsertedOnceInOrderAndSpansMeasureThem) {
    std::vector<std::int32_t> edges;
    // 0 and -4 are dropped because the grid starts at 0 without an edge of its own, and the second
    // 50 and 150 find theirs already there.
    for (int v : {50, 0, -4, 150, 50, 20, 150, 400})
        InsertGridEdge(edges, v);
    EXPECT_EQ(edges, (std::vector<std::int32_t>{20, 50, 150, 400}));
    // The index counts from 0, and a span starts at the edge before it, or at 0 for the first:
    // index 1 with span 2 runs from edges[0], 20, to edges[2], 150. A span past the end stops at
    // the last edge, 400 - 150 = 250.
    EXPECT_EQ(GridSpanLength(edges, 0, 1), 20);
    EXPECT_EQ(GridSpanLength(edges, 1, 2), 130) << "from 20 to 150";
    EXPECT_EQ(GridSpanLength(edges, 3, 5), 250) << "the list ends first";
    EXPECT_EQ(GridSpanLength(edges, 4, 1), 0) << "no edge there";
}

TEST_F(TableLayoutTest, OneObjectAtTheCornerIsOneCell) {
    text(0, 0, 120, 30);
    PageContext context(site.window(), site.page_rect());
    ASSERT_EQ(BuildElementClusters(context), 0);
    ASSERT_EQ(context.elements.size(), 1u);
    CollectGridEdges(context, 0, 0);
    AssignGridCells(context);
    EXPECT_EQ(context.column_edges.size(), 1u);
    EXPECT_EQ(context.row_edges.size(), 1u);
    const ElementOutput &e = *context.elements[0];
    EXPECT_EQ(e.kind, ELEMENT_TEXT);
    EXPECT_EQ(context.column_edges[0], e.right);
    EXPECT_EQ(e.column, 1);
    EXPECT_EQ(e.row, 1);
    EXPECT_EQ(e.column_span, 1);
    EXPECT_EQ(e.row_span, 1);
    EXPECT_EQ(site.window()->gpkList->selection, nullptr) << "nothing stays selected";
}

TEST_F(TableLayoutTest, ClustersAreTheOverlapsClosure) {
    text(10, 10, 100, 20);
    text(200, 10, 100, 20);
    {
        PageContext context(site.window(), site.page_rect());
        ASSERT_EQ(BuildElementClusters(context), 0);
        EXPECT_EQ(heads(), 2);
        EXPECT_EQ(context.elements.size(), 2u);
    }
    // The bridge covers x 60 to 260 and y 20 to 40, so it meets both texts, which do not meet each
    // other. Added last, it is on top and becomes the head. The second pass sets the marks afresh.
    GpkObject *bridge = text(60, 20, 200, 20);
    PageContext context(site.window(), site.page_rect());
    ASSERT_EQ(BuildElementClusters(context), 0);
    EXPECT_EQ(heads(), 1) << "the bridge joins both";
    EXPECT_EQ(chain_mark(bridge), CHAIN_HEAD_MARK) << "the topmost object heads the cluster";
}

TEST_F(TableLayoutTest, ObjectsOffThePageOrHiddenTakeNoPart) {
    GpkObject *hidden = text(10, 10, 100, 20);
    hidden->hidden = 1;
    GpkObject *locked = text(10, 50, 100, 20);
    locked->lock = LOCK_FAKE;
    text(5000, 5000, 50, 20);
    PageContext context(site.window(), site.page_rect());
    ASSERT_EQ(BuildElementClusters(context), 0);
    EXPECT_TRUE(context.elements.empty());
    EXPECT_EQ(heads(), 0);
}

TEST_F(TableLayoutTest, GridCellsFollowTheEdges) {
    PageContext context(site.window(), site.page_rect());
    // The records' sides give the columns 0 to 50, 50 to 150 and 150 to 200. The picture ends at
    // 100, inside the second column, and since that side is no edge it spans both columns whole.
    ElementOutput *picture = record(context, ELEMENT_IMAGE, {0, 0, 100, 40});
    ElementOutput *words = record(context, ELEMENT_TEXT, {50, 40, 150, 60});
    ElementOutput *next = record(context, ELEMENT_TEXT, {150, 0, 200, 40});
    ElementOutput *same = record(context, ELEMENT_TEXT, {150, 40, 200, 60});
    CollectGridEdges(context, 0, 0);
    AssignGridCells(context);
    EXPECT_EQ(context.column_edges, (std::vector<std::int32_t>{50, 150, 200}))
        << "an image adds no right edge; equal edges collapse";
    EXPECT_EQ(context.row_edges, (std::vector<std::int32_t>{40, 60}));
    EXPECT_EQ(picture->column, 1);
    EXPECT_EQ(picture->column_span, 2);
    EXPECT_EQ(words->column, 2);
    EXPECT_EQ(words->column_span, 1);
    EXPECT_EQ(words->row, 2);
    EXPECT_EQ(next->column, 3) << "abutting rectangles share the edge";
    EXPECT_EQ(same->column, 3);
    EXPECT_EQ(same->row, 2);
}

TEST_F(TableLayoutTest, TheExteriorOffsetMovesEveryRecord) {
    PageContext context(site.window(), site.page_rect());
    ElementOutput *e = record(context, ELEMENT_TEXT, {30, 40, 130, 60});
    ElementOutput *left = record(context, ELEMENT_TEXT, {0, 0, 20, 20});
    // The offset is subtracted from the records: 30 to 130 becomes 0 to 100, while the second
    // record's left side would lie at -30, before the grid, and its cell is held at the first
    // column and row.
    CollectGridEdges(context, 30, 40);
    AssignGridCells(context);
    EXPECT_EQ(e->left, 0);
    EXPECT_EQ(e->top, 0);
    EXPECT_EQ(e->right, 100);
    EXPECT_EQ(left->column, 1) << "a record left of the offset still starts at column 1";
    EXPECT_EQ(left->row, 1);
}

TEST_F(TableLayoutTest, AFormFieldIsWrittenFirst) {
    box(0, 0, 300, 200);
    GpkObject *field = site.add_field(2, 50, 50, 200, 80);
    site.define(field);
    PageContext context(site.window(), site.page_rect());
    ASSERT_EQ(BuildElementClusters(context), 0);
    ASSERT_FALSE(context.elements.empty());
    // The field lies above the box and inside it; its record comes first, and the rest of the
    // box's area is then written around it.
    EXPECT_EQ(context.elements[0]->kind, ELEMENT_FORM_FIELD);
    EXPECT_EQ(context.elements[0]->source, field);
    EXPECT_GT(context.elements.size(), 1u) << "the box around it is written in parts";
    // A kind equal to itself under the mask has no bit outside the three, so no further form or
    // media record may follow the first.
    for (std::size_t i = 1; i < context.elements.size(); ++i)
        EXPECT_EQ(context.elements[i]->kind & (ELEMENT_IMAGE | ELEMENT_BITMAP | ELEMENT_TEXT),
                  context.elements[i]->kind);
}

TEST_F(TableLayoutTest, ATextStyledAsAnImageIsAPicture) {
    GpkObject *t = text(20, 20, 100, 20);
    site.set_slot(t, "tag", SiteBuilder::chars("img"));
    PageContext context(site.window(), site.page_rect());
    ASSERT_EQ(BuildElementClusters(context), 0);
    ASSERT_EQ(context.elements.size(), 1u);
    EXPECT_NE(context.elements[0]->kind, ELEMENT_TEXT);
    EXPECT_EQ(context.elements[0]->source, t);
}

TEST_F(TableLayoutTest, AnEmbedLinkGoesToTheMediaWriter) {
    std::string clip = data.file("clip.avi");
    std::ofstream(clip) << "RIFF";
    GpkObject *o = image(40, 40, 160, 120);
    site.set_slot(o, "link", SiteBuilder::chars(("embed " + clip).c_str()));
    PageContext context(site.window(), site.page_rect());
    ASSERT_EQ(BuildElementClusters(context), 0);
    ASSERT_EQ(context.elements.size(), 1u);
    EXPECT_EQ(context.elements[0]->kind, ELEMENT_MEDIA);
    EXPECT_EQ(context.elements[0]->opening, "\t\t<embed");
}

TEST_F(TableLayoutTest, DenseObjectsBecomeOnePictureUnlessOneDominates) {
    struct Case {
        // With the sides as given, the first pair spans 110 by 100, so the larger box covers 10000
        // of 11000, about 90 per cent; the third spans 130 by 100, about 76. Full coverage is the
        // other limit: a box that holds the rest is not merged with it.
        HtmlRect lower, upper;
        bool dense;
        const char *what;
    } cases[] = {
        {{0, 0, 100, 100}, {10, 0, 110, 100}, true, "the largest covers 90 per cent"},
        {{0, 0, 100, 100}, {20, 20, 60, 60}, false, "the largest covers all of it"},
        {{0, 0, 100, 100}, {30, 0, 130, 100}, false, "the largest covers 76 per cent"},
    };
    for (const Case &c : cases) {
        SiteBuilder page("dense");
        GpkObject *a = page.add_box(c.lower.left, c.lower.top, c.lower.right, c.lower.bottom);
        GpkObject *b = page.add_box(c.upper.left, c.upper.top, c.upper.right, c.upper.bottom);
        a->type |= G_FILLED, b->type |= G_FILLED;
        PageContext context(page.window(), page.page_rect());
        ASSERT_EQ(BuildElementClusters(context), 0) << c.what;
        ASSERT_FALSE(context.elements.empty()) << c.what;
        // A picture of a whole cluster stands for several objects and so has no source.
        EXPECT_EQ(context.elements[0]->source == nullptr, c.dense) << c.what;
        for (const auto &e : context.elements)
            EXPECT_NE(e->kind, ELEMENT_TEXT) << c.what;
    }
}

TEST_F(TableLayoutTest, CoverageOfLargePagesDoesNotWrap) {
    // Over 42.9 million square pixels a hundredfold coverage no longer fits 32 bits.
    GpkObject *a = box(0, 0, 7000, 7000);
    // The pair spans 7700 by 7000, or 53.9 million; times 100 that passes 4294967295. The larger
    // box is 49 million, again about 90 per cent, so unwrapped arithmetic gives the dense case.
    GpkObject *b = box(700, 0, 7700, 7000);
    test_host().renders_succeed = false; // no picture of that size is needed to tell
    PageContext context(site.window(), {0, 0, 8000, 8000});
    HtmlRect ra{}, rb{};
    ASSERT_TRUE(GetElementRect(context, a, ra, true));
    ASSERT_TRUE(GetElementRect(context, b, rb, true));
    // Confirms that the rectangles were not clipped below the size where the hundredfold value
    // would wrap.
    ASSERT_GT(static_cast<std::int64_t>(rb.right - ra.left) * (ra.bottom - ra.top), 50000000);
    ASSERT_EQ(BuildElementClusters(context), 0);
    ASSERT_FALSE(context.elements.empty());
    EXPECT_EQ(context.elements[0]->source, nullptr) << "the two are dense: one picture";
}

TEST_F(TableLayoutTest, AnAreaWithNothingInItWritesNothing) {
    GpkObject *t = text(20, 20, 100, 20);
    site.window()->gpkList->selection = t;
    PageContext context(site.window(), site.page_rect());
    // Three empty cases: an area that misses the text, one with no width, and no object at all.
    // Each returns 0 without a record.
    EXPECT_EQ(WriteElementClassic(context, t, {300, 300, 400, 400}), 0);
    EXPECT_EQ(WriteElementClassic(context, t, {20, 20, 20, 60}), 0);
    EXPECT_EQ(WriteElementClassic(context, nullptr, {0, 0, 400, 400}), 0);
    EXPECT_TRUE(context.elements.empty());
}

} // namespace

namespace {

// The chains the clustering pass handed out, head first.
std::vector<std::vector<GpkObject *>> &written_clusters() {
    // record_cluster has no argument for results, so the chains go through this static list; it
    // outlives a page, so the test clears it before each pass.
    static std::vector<std::vector<GpkObject *>> clusters;
    return clusters;
}

int record_cluster(PageContext &, GpkObject *head, const HtmlRect &) {
    std::vector<GpkObject *> chain;
    // The chain is copied during the call, since the selection is empty again once the pass is
    // over.
    for (GpkObject *o = head; o; o = o->sel_next)
        chain.push_back(o);
    written_clusters().push_back(chain);
    return 0;
}

bool overlap(const HtmlRect &a, const HtmlRect &b) {
    // The comparisons are strict: rectangles that only share an edge, such as 0 to 50 and 50 to
    // 90, do not overlap.
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// The rule as written: heads from the top down; a cluster grows by a scan below its head that
// restarts after every object it adds, each candidate tested against the members in order.
std::vector<std::vector<std::size_t>>
clusters_by_rescanning(const std::vector<HtmlRect> &top_down) {
    std::vector<bool> taken(top_down.size(), false);
    std::vector<std::vector<std::size_t>> clusters;
    for (std::size_t head = 0; head < top_down.size(); ++head) {
        if (taken[head]) continue;
        taken[head] = true;
        std::vector<std::size_t> members{head};
        for (bool added = true; added;) {
            added = false;
            // Starting below the head is enough: whatever lies above it was a head itself or has
            // been taken.
            for (std::size_t k = head + 1; k < top_down.size() && !added; ++k) {
                if (taken[k]) continue;
                for (std::size_t m : members)
                    if (overlap(top_down[m], top_down[k])) {
                        taken[k] = true;
                        members.push_back(k);
                        added = true;
                        // The break must follow push_back at once, as growing members can
                        // invalidate the iterators of the loop over it.
                        break;
                    }
            }
        }
        clusters.push_back(members);
    }
    return clusters;
}

TEST_F(TableLayoutTest, ClustersFollowTheZOrderRuleOnRandomPages) {
    std::uint32_t seed = 12345;
    auto next = [&](int below) {
        // A small congruential generator with a fixed seed repeats its numbers on every run;
        // unsigned arithmetic wraps by definition, and the low 8 bits, which repeat soonest, are
        // shifted out.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    for (int page = 0; page < 12; ++page) {
        SiteBuilder random_page("zorder");
        int count = 20 + next(60);
        for (int i = 0; i < count; ++i) {
            int x = next(700), y = next(500);
            GpkObject *o = random_page.add_box(x, y, x + 5 + next(120), y + 5 + next(90));
            o->type |= G_FILLED;
        }
        PageContext context(random_page.window(), random_page.page_rect());
        std::vector<GpkObject *> top_down;
        std::vector<HtmlRect> rects;
        for (GpkObject *o = random_page.window()->gpkList->last; o; o = o->z_prev) {
            HtmlRect r{};
            // Objects without a rectangle are left out of both lists, so one index names the same
            // object in top_down and rects.
            if (!GetElementRect(context, o, r, true)) continue;
            top_down.push_back(o);
            rects.push_back(r);
        }
        written_clusters().clear();
        ASSERT_EQ(GatherElementClusters(context, record_cluster), 0);
        std::vector<std::vector<std::size_t>> expected = clusters_by_rescanning(rects);
        ASSERT_EQ(written_clusters().size(), expected.size()) << "page " << page;
        for (std::size_t c = 0; c < expected.size(); ++c) {
            ASSERT_EQ(written_clusters()[c].size(), expected[c].size()) << "page " << page;
            // Order counts too: the pass must chain the members as the rescanning rule adds them,
            // not only gather the same set.
            for (std::size_t m = 0; m < expected[c].size(); ++m)
                EXPECT_EQ(written_clusters()[c][m], top_down[expected[c][m]])
                    << "page " << page << " cluster " << c << " member " << m;
        }
        EXPECT_EQ(random_page.window()->gpkList->selection, nullptr);
    }
}

} // namespace
