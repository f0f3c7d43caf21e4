// 5,000 filled boxes of 10 to 60 pixels on a 3,000 by 3,000 page and 10,000 random points, the
// same for every side. Ours: FindObjectAt as the hit rules describe it, every object of the
// z-order tested from the bottom, the topmost hit winning; and FindObjectAt as it runs, over
// the candidates of the spatial index's box prefilter; and the hover hit test of the event
// dispatch, FindTrackableObjectAt, at the same points. Peers: an R-tree of the rectangles,
// whose candidates are reduced to the topmost, and QGraphicsScene::items at the point, topmost
// first. All five must name the same object for every point; the time per point is printed
// as us_per_point.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "app/windows/cpr_win.h"
#include "canvas/canvas_hits.h"
#include "canvas/drawing_style.h"
#include "canvas/editing/hit_tests.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "records/gpk_records.h"

#include "engine/init.h"
#include "platform/base/code_page.h"
#include "platform/gui/gui_platform.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>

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

constexpr int kObjects = 5000;
constexpr int kPoints = 10000;
constexpr int kPage = 3000;

using Point = bg::model::point<int, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, int>; // the rectangle and the z-order position

struct Canvas {
    CPR_WIN window;
    std::vector<GpkObject *> by_z;
    std::vector<std::pair<int, int>> points;
    bgi::rtree<Entry, bgi::quadratic<16>> tree;
    QGraphicsScene scene{0, 0, kPage, kPage};

    Canvas() {
        window.kind = WINDOW_CANVAS;
        window.pageWidth = window.pageUnitWidth = kPage;
        window.pageHeight = window.pageUnitHeight = kPage;
        InitGpkList(&window);
        std::mt19937 random(64);
        std::uniform_int_distribution<int> place(0, kPage - 61), size(10, 60);
        std::vector<Entry> entries;
        for (int i = 0; i < kObjects; ++i) {
            GpkObject *o = NewGpkObject(&window, G_BOXFILL);
            o->x = o->dev_x = place(random);
            o->y = o->dev_y = place(random);
            o->w = o->dev_w = size(random);
            o->h = o->dev_h = size(random);
            o->line_width = 0;
            o->count = 2;
            o->points = NewPointArray(2);
            o->dev_points = NewPointArray(2);
            const std::int32_t corners[] = {o->x, o->y, o->x + o->w - 1, o->y + o->h - 1};
            for (int c = 0; c < 4; ++c)
                o->points[c] = o->dev_points[c] = corners[c];
            AppendObject(&window, o);
            by_z.push_back(o);
            entries.emplace_back(Box(Point(corners[0], corners[1]), Point(corners[2], corners[3])),
                                 i);
            // Pixel centres: the item covers the same whole points as the box.
            auto *item = scene.addRect(QRectF(o->x - 0.5, o->y - 0.5, o->w, o->h), Qt::NoPen);
            item->setZValue(i);
            item->setData(0, i);
        }
        tree = bgi::rtree<Entry, bgi::quadratic<16>>(entries.begin(), entries.end());
        std::uniform_int_distribution<int> anywhere(0, kPage - 1);
        for (int i = 0; i < kPoints; ++i)
            points.emplace_back(anywhere(random), anywhere(random));
        scene.items(); // the scene builds its index before the first timed search
    }
    ~Canvas() {
        FreeGpkList(&window);
        FreeCurrentStyle(&window);
    }

    // Every object from the bottom up, each by its own hit rule; the topmost hit wins.
    GpkObject *walk_whole_list(int x, int y) {
        GpkObject *candidate = nullptr;
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
            if (o->state == OBJECT_LIVE && o->lock == LOCK_NONE &&
                HitTestObject(&window, o, x, y, false) != -1)
                candidate = o;
        return candidate;
    }

    GpkObject *prefiltered(int x, int y) {
        return FindObjectAt(&window, x, y, MASK_TRACKABLE, false);
    }

    GpkObject *hover(int x, int y) {
        return FindTrackableObjectAt(&window, x, y, MASK_TRACKABLE, nullptr);
    }

    GpkObject *indexed(int x, int y, std::vector<Entry> &hits) {
        hits.clear();
        tree.query(bgi::intersects(Point(x, y)), std::back_inserter(hits));
        int top = -1;
        for (const Entry &e : hits)
            if (e.second > top) top = e.second;
        return top < 0 ? nullptr : by_z[std::size_t(top)];
    }

    GpkObject *scene_item(int x, int y) {
        const QList<QGraphicsItem *> items =
            scene.items(QPointF(x, y), Qt::IntersectsItemShape, Qt::DescendingOrder);
        return items.isEmpty() ? nullptr : by_z[std::size_t(items.first()->data(0).toInt())];
    }
};

Canvas *canvas = nullptr;

using Clock = std::chrono::steady_clock;

void per_point(benchmark::State &state, Clock::time_point started) {
    std::chrono::duration<double, std::micro> spent = Clock::now() - started;
    state.counters["us_per_point"] = spent.count() / (double(state.iterations()) * kPoints);
}

void BM_hit_test_whole_list(benchmark::State &state) {
    Clock::time_point started = Clock::now();
    for (auto _ : state)
        for (auto [x, y] : canvas->points)
            benchmark::DoNotOptimize(canvas->walk_whole_list(x, y));
    per_point(state, started);
}
BENCHMARK(BM_hit_test_whole_list)->Unit(benchmark::kMillisecond);

void BM_hit_test_prefiltered(benchmark::State &state) {
    Clock::time_point started = Clock::now();
    for (auto _ : state)
        for (auto [x, y] : canvas->points)
            benchmark::DoNotOptimize(canvas->prefiltered(x, y));
    per_point(state, started);
}
BENCHMARK(BM_hit_test_prefiltered)->Unit(benchmark::kMillisecond);

void BM_hit_test_hover(benchmark::State &state) {
    Clock::time_point started = Clock::now();
    for (auto _ : state)
        for (auto [x, y] : canvas->points)
            benchmark::DoNotOptimize(canvas->hover(x, y));
    per_point(state, started);
}
BENCHMARK(BM_hit_test_hover)->Unit(benchmark::kMillisecond);

void BM_hit_test_rtree(benchmark::State &state) {
    std::vector<Entry> hits;
    Clock::time_point started = Clock::now();
    for (auto _ : state)
        for (auto [x, y] : canvas->points)
            benchmark::DoNotOptimize(canvas->indexed(x, y, hits));
    per_point(state, started);
}
BENCHMARK(BM_hit_test_rtree)->Unit(benchmark::kMillisecond);

void BM_hit_test_graphics_scene(benchmark::State &state) {
    Clock::time_point started = Clock::now();
    for (auto _ : state)
        for (auto [x, y] : canvas->points)
            benchmark::DoNotOptimize(canvas->scene_item(x, y));
    per_point(state, started);
}
BENCHMARK(BM_hit_test_graphics_scene)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    if (!start_sandboxed_script_engine()) return 1;
    InitializeInterleaved(&argc, argv);
    Canvas shared;
    canvas = &shared;
    std::vector<Entry> hits;
    int hit_count = 0;
    for (auto [x, y] : shared.points) {
        GpkObject *a = shared.prefiltered(x, y);
        if (a != shared.walk_whole_list(x, y) || a != shared.hover(x, y) ||
            a != shared.indexed(x, y, hits) || a != shared.scene_item(x, y)) {
            std::fprintf(stderr, "the searches differ at %d, %d\n", x, y);
            return 1;
        }
        hit_count += a != nullptr;
    }
    std::printf("%d of %d points over an object\n", hit_count, kPoints);
    RatioReporter reporter(
        {std::make_pair(std::string("BM_hit_test_whole_list"), std::string("BM_hit_test_rtree")),
         std::make_pair(std::string("BM_hit_test_prefiltered"), std::string("BM_hit_test_rtree")),
         std::make_pair(std::string("BM_hit_test_prefiltered"),
                        std::string("BM_hit_test_graphics_scene")),
         std::make_pair(std::string("BM_hit_test_hover"), std::string("BM_hit_test_rtree"))});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
