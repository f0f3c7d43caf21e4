// The layout grid of table-layout pages of 100, 500 and 2,000 boxes, scattered at random or
// laid in chains of overlapping boxes: our clustering pass (each cluster written as one record
// per member) with the grid's edges and cells, against grouping the same rectangles by overlap
// with a Boost.Geometry R-tree and union-find. Both sides read the rectangles from the page's
// objects the same way; both must find the same groups.
#include "gui_bench.h"

#include "htmlgen/element_markup.h"
#include "htmlgen/element_output.h"
#include "htmlgen/page_context.h"
#include "htmlgen/table_layout_grid.h"
#include "htmlgen/tests/site_builder.h"

#include "records/gpk_records.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point = bg::model::point<int, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, std::size_t>;

constexpr int SIZES[] = {100, 500, 2000};
// The values serve as the second benchmark argument and so appear in the benchmark names.
enum Layout { RANDOM = 0, CHAINED = 1 };

// An empty site marks a page that is not built yet.
struct Page {
    std::unique_ptr<SiteBuilder> site;
    HtmlRect rect{};
};

// A std::map keeps its elements in place when others are added, so a Page reference stays valid
// until the map is cleared.
std::map<std::pair<int, int>, Page> &pages() {
    static std::map<std::pair<int, int>, Page> made;
    return made;
}

// A linear congruential step that relies on unsigned wraparound. The low eight bits are dropped
// because they repeat soonest. From seed 0 with below = 100, the new seed 1013904223 shifts to
// 3960563 and gives 63. The caller must not pass 0 for below.
std::uint32_t next_random(std::uint32_t &seed, std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
}

// Random boxes over a page that grows with the count; chains of ten boxes, each overlapping
// the one before it.
Page &page_of(int count, int layout) {
    Page &page = pages()[{count, layout}];
    if (page.site) return page;
    page.site = std::make_unique<SiteBuilder>("grid_bench_" + std::to_string(count) + "_" +
                                              std::to_string(layout));
    // The side keeps the density nearly even: 10,000 square pixels per box for 100 boxes, 9,680
    // for 500 and for 2,000.
    int side = count <= 100 ? 1000 : count <= 500 ? 2200 : 4400;
    page.rect = {0, 0, side, side};
    std::uint32_t seed = static_cast<std::uint32_t>(count * 7 + layout);
    for (int i = 0; i < count; ++i) {
        int x, y, w, h;
        if (layout == RANDOM) {
            // The margins leave room for the largest box: x reaches at most side - 121 and w at
            // most 109, so the right edge stays within the page.
            x = static_cast<int>(next_random(seed, static_cast<std::uint32_t>(side - 120)));
            y = static_cast<int>(next_random(seed, static_cast<std::uint32_t>(side - 90)));
            w = 10 + static_cast<int>(next_random(seed, 100));
            h = 10 + static_cast<int>(next_random(seed, 80));
        } else {
            // With a side of 1000 there are two chains per row, so box 57 is link 7 of chain 5, at
            // x = 400 + 210 = 610 and y = 2 * 60 + 5 = 125. Links step by 30 and are 40 wide,
            // overlapping by 10. A chain spans 310 of its 400 pixels and 30 of its 60 rows, so
            // chains never touch.
            int chain = i / 10, link = i % 10;
            int per_row = side / 400;
            x = (chain % per_row) * 400 + link * 30;
            y = (chain / per_row) * 60 + 5;
            w = 40, h = 30;
        }
        GpkObject *o = page.site->add_box(x, y, x + w, y + h);
        o->type |= 0x80000000u;
    }
    return page;
}

// Called back by the clustering pass with the head of one cluster, whose members are linked
// through sel_next.
int write_members(PageContext &context, GpkObject *head, const HtmlRect &) {
    for (GpkObject *o = head; o; o = o->sel_next) {
        auto e = std::make_unique<ElementOutput>();
        HtmlRect r{};
        GetElementRect(context, o, r, true);
        e->kind = ELEMENT_TEXT;
        e->left = r.left, e->top = r.top, e->right = r.right, e->bottom = r.bottom;
        // The number of words before this cluster adds its own, so the first cluster gets 0 and
        // the next 1; all members share it.
        e->sort_group = static_cast<std::int32_t>(context.words.size());
        context.elements.push_back(std::move(e));
    }
    context.words.push_back(0); // one word per cluster numbers them
    return 0;
}

// The number of groups.
std::size_t grid_ours(Page &page) {
    // A new context for each run, so that clusters of an earlier run are not counted again.
    PageContext context(page.site->window(), page.rect);
    GatherElementClusters(context, write_members);
    CollectGridEdges(context, 0, 0);
    AssignGridCells(context);
    return context.words.size();
}

// Each step points a node at its grandparent, which shortens later searches. For 3 to 2 to 1 to 0,
// a search from 3 visits 1 and then 0, and leaves 3 pointing at 1.
std::size_t find_root(std::vector<std::size_t> &parent, std::size_t i) {
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

std::size_t groups_rtree(Page &page) {
    PageContext context(page.site->window(), page.rect);
    std::vector<Entry> entries;
    for (GpkObject *o = page.site->window()->gpkList->first; o; o = o->z_next) {
        HtmlRect r{};
        // Objects without a rectangle are left out, so an entry's number is its place in entries,
        // not in the z-order. The parent array is indexed by that number.
        if (!GetElementRect(context, o, r, true)) continue;
        // Closed boxes: the right and bottom edges are one past the last pixel.
        entries.push_back(
            {Box(Point(r.left, r.top), Point(r.right - 1, r.bottom - 1)), entries.size()});
    }
    bgi::rtree<Entry, bgi::quadratic<16>> tree(entries.begin(), entries.end());
    std::vector<std::size_t> parent(entries.size());
    // Every box starts as the root of its own group.
    std::iota(parent.begin(), parent.end(), 0);
    std::vector<Entry> hits;
    for (const Entry &e : entries) {
        hits.clear();
        // The test counts touching edges as a hit, which is why the boxes were closed: spans 0 to
        // 40 and 40 to 80 are stored as 0 to 39 and 40 to 79 and stay apart. Each box also finds
        // itself, which changes nothing.
        tree.query(bgi::intersects(e.first), std::back_inserter(hits));
        for (const Entry &h : hits)
            parent[find_root(parent, h.second)] = find_root(parent, e.second);
    }
    std::size_t groups = 0;
    // Each group has exactly one root, so counting roots counts groups.
    for (std::size_t i = 0; i < parent.size(); ++i)
        if (find_root(parent, i) == i) ++groups;
    return groups;
}

void BM_grid_ours(benchmark::State &state) {
    // The page is fetched before the loop and was already built by the check in main, so building
    // it is not timed.
    Page &page = page_of(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(grid_ours(page));
}

void BM_grid_rtree(benchmark::State &state) {
    Page &page = page_of(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(groups_rtree(page));
}

} // namespace

int main(int argc, char **argv) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int count : SIZES)
        for (int layout : {RANDOM, CHAINED}) {
            benchmark::RegisterBenchmark("BM_grid_ours", BM_grid_ours)
                ->Args({count, layout})
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark("BM_grid_rtree", BM_grid_rtree)
                ->Args({count, layout})
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
            // Spells the arguments in the order given to Args: 500 chained boxes make "/500/1".
            std::string suffix = "/" + std::to_string(count) + "/" + std::to_string(layout);
            pairs.emplace_back("BM_grid_ours" + suffix, "BM_grid_rtree" + suffix);
        }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    if (!start_sandboxed_script_engine()) return 1;
    for (int count : SIZES)
        for (int layout : {RANDOM, CHAINED}) {
            // Builds all six pages and compares the group counts before any timing; a difference
            // ends the program with 1.
            Page &page = page_of(count, layout);
            std::size_t ours = grid_ours(page), peer = groups_rtree(page);
            if (ours != peer) {
                std::fprintf(stderr, "bench_htmlgen_grid: %zu groups against %zu (%d, %d)\n", ours,
                             peer, count, layout);
                return 1;
            }
        }
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    pages().clear(); // the pages' views go before the application
    return 0;
}
