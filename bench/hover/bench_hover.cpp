// 10,000 tracked filled boxes of 10 to 60 pixels on a 4,000 by 4,000 page and 100,000 random
// pointer positions, the same for both sides. Ours: the hover hit test of the event dispatch,
// each object's own hit rule down the z-order. Peer: an R-tree of the same
// rectangles, whose candidates under the point are reduced to the topmost. Both must name the same
// object for every point; the time per move is printed as us_per_move.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "app/windows/cpr_win.h"
#include "canvas/canvas_hits.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "records/gpk_records.h"

#include "engine/init.h"
#include "platform/base/code_page.h"
#include "platform/gui/gui_platform.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

constexpr int kObjects = 10000;
constexpr int kMoves = 100000;
constexpr int kPage = 4000;

using Point = bg::model::point<int, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, int>; // the rectangle and the z-order position

// The same boxes are kept twice, as objects in the window's list and as rectangles in the R-tree.
// The loop index ties the two together: entry i of the tree stands for by_z[i]. The pointers in
// by_z own nothing, since the objects go with the list in the destructor.
struct Canvas {
    CPR_WIN window;
    std::vector<GpkObject *> by_z;
    std::vector<std::pair<int, int>> moves;
    bgi::rtree<Entry, bgi::quadratic<16>> tree;

    Canvas() {
        window.kind = WINDOW_CANVAS;
        window.pageWidth = window.pageUnitWidth = kPage;
        window.pageHeight = window.pageUnitHeight = kPage;
        InitGpkList(&window);
        // A fixed seed repeats the same boxes and points in each run. Boxes and moves draw from
        // this one generator, so one more draw per box would also shift every move.
        std::mt19937 random(2026);
        // The largest start is 3939, and with the largest size of 60 the last pixel is 3998, so
        // each box stays inside the page.
        std::uniform_int_distribution<int> place(0, kPage - 61), size(10, 60);
        std::vector<Entry> entries;
        for (int i = 0; i < kObjects; ++i) {
            // Filled boxes: hit anywhere inside, their right and bottom edges included.
            GpkObject *o = NewGpkObject(&window, G_BOXFILL);
            o->x = o->dev_x = place(random);
            o->y = o->dev_y = place(random);
            o->w = o->dev_w = size(random);
            o->h = o->dev_h = size(random);
            o->line_width = 0;
            o->count = 2;
            o->points = NewPointArray(2);
            o->dev_points = NewPointArray(2);
            // The corners are inclusive: x = 100 and w = 10 give a right corner of 109, not 110.
            // Two points take four integers, x and y in turn.
            const std::int32_t corners[] = {o->x, o->y, o->x + o->w - 1, o->y + o->h - 1};
            for (int c = 0; c < 4; ++c)
                o->points[c] = o->dev_points[c] = corners[c];
            // Appending to the list, to by_z and to the entries happens in the same step, which
            // keeps all three in one order. Skipping an object in just one of them would make the
            // searches disagree.
            AppendObject(&window, o);
            by_z.push_back(o);
            entries.emplace_back(Box(Point(corners[0], corners[1]), Point(corners[2], corners[3])),
                                 i);
        }
        tree = bgi::rtree<Entry, bgi::quadratic<16>>(entries.begin(), entries.end());
        std::uniform_int_distribution<int> anywhere(0, kPage - 1);
        for (int i = 0; i < kMoves; ++i)
            moves.emplace_back(anywhere(random), anywhere(random));
    }
    ~Canvas() {
        FreeGpkList(&window);
        FreeCurrentStyle(&window);
    }

    GpkObject *hit_test(int x, int y) {
        return FindTrackableObjectAt(&window, x, y, MASK_TRACKABLE, nullptr);
    }

    // The topmost box is the hit with the highest position: hits 12, 840 and 97 give by_z[840].
    // The tree returns hits in no promised order, so all of them are looked at.
    GpkObject *indexed(int x, int y, std::vector<Entry> &hits) {
        // Clearing keeps the capacity, so later queries rarely allocate.
        hits.clear();
        tree.query(bgi::intersects(Point(x, y)), std::back_inserter(hits));
        // Position 0 is a real object, so -1 has to mean that nothing was hit.
        int top = -1;
        for (const Entry &e : hits)
            if (e.second > top) top = e.second;
        return top < 0 ? nullptr : by_z[std::size_t(top)];
    }
};

// Benchmark functions receive only the state, so they reach the boxes through this pointer. It is
// valid only after main sets it and while the local there lives.
Canvas *canvas = nullptr;

using Clock = std::chrono::steady_clock;

void per_move(benchmark::State &state, Clock::time_point started) {
    std::chrono::duration<double, std::micro> spent = Clock::now() - started;
    // Each iteration runs through all the moves: two iterations in 0.5 s give 500,000 / 200,000 =
    // 2.5 us.
    state.counters["us_per_move"] = spent.count() / (double(state.iterations()) * kMoves);
}

void BM_hover_hit_test(benchmark::State &state) {
    Clock::time_point started = Clock::now();
    for (auto _ : state)
        for (auto [x, y] : canvas->moves)
            benchmark::DoNotOptimize(canvas->hit_test(x, y));
    per_move(state, started);
}
BENCHMARK(BM_hover_hit_test)->Unit(benchmark::kMillisecond);

void BM_hover_rtree(benchmark::State &state) {
    std::vector<Entry> hits;
    Clock::time_point started = Clock::now();
    for (auto _ : state)
        for (auto [x, y] : canvas->moves)
            benchmark::DoNotOptimize(canvas->indexed(x, y, hits));
    per_move(state, started);
}
BENCHMARK(BM_hover_rtree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // The last argument 0 keeps a platform already chosen in the environment. Qt reads the
    // variable when the application is constructed, so it must be set first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    if (!start_sandboxed_script_engine()) return 1;
    InitializeInterleaved(&argc, argv);
    // Declared after the application, and therefore destroyed before it.
    Canvas shared;
    canvas = &shared;
    std::vector<Entry> hits;
    int hit_count = 0;
    // Comparing pointers over every move before any timing means a disagreement ends the program
    // without figures.
    for (auto [x, y] : shared.moves) {
        GpkObject *a = shared.hit_test(x, y);
        if (a != shared.indexed(x, y, hits)) {
            std::fprintf(stderr, "the two searches differ at %d, %d\n", x, y);
            return 1;
        }
        hit_count += a != nullptr;
    }
    std::printf("%d of %d moves over an object\n", hit_count, kMoves);
    RatioReporter reporter(
        {std::make_pair(std::string("BM_hover_hit_test"), std::string("BM_hover_rtree"))});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
