// Frames per second of a movie of many shapes (solid, linear and radial gradient fills, one
// curved edge each) rendered by Spelwyn's snapshot export, against Cairo filling the same paths
// with the same fills into an image of the same size. Both write 32-bit pixels. Prints the
// ratio of the two frame rates per size after the runs.
#include "cairo_frames.h"
#include "interleaved.h"
#include "ratio_reporter.h"
#include "spelwyn.h"
#include "swf_writer.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

using namespace swftest;

namespace {

constexpr int kMovieWidth = 640, kMovieHeight = 480, kShapes = 300;

struct Item {
    int kind;                                // 0 solid, 1 linear, 2 radial
    std::vector<std::pair<int, int>> points; // twips; the edge from the last point back is curved
    int cx, cy, w, h;                        // box in twips
    Rgba a, b;
};

// The fixed seed gives the same scene in every run. Each value depends on the number of next()
// calls before it, so adding or moving a call changes all later shapes and makes earlier results
// incomparable.
std::vector<Item> make_scene() {
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of this kind of generator repeat after short periods, so the lowest eight
        // are dropped before the remainder is taken. The result lies in 0 to n - 1.
        return int((seed >> 8) % uint32_t(n));
    };
    std::vector<Item> items;
    for (int i = 0; i < kShapes; ++i) {
        Item it;
        it.kind = i % 3;
        // 40 to 199 pixels at 20 twips each, so 800 to 3980 twips.
        it.w = (40 + next(160)) * 20;
        it.h = (40 + next(160)) * 20;
        // The centre lies inside the movie, but the shape around it may reach past the edge.
        it.cx = next(kMovieWidth) * 20;
        it.cy = next(kMovieHeight) * 20;
        int n = 3 + next(4);
        for (int k = 0; k < n; ++k) {
            // The 3 to 6 points are spread evenly around the centre, for four points at 0, 90, 180
            // and 270 degrees. The radius factor r runs from 0.5 to 0.995 of half the box, so all
            // points stay within it.
            int ang = k * 360 / n;
            double r = 0.5 + 0.5 * (next(100) / 100.0);
            double rad = ang * 3.14159265 / 180;
            it.points.push_back({it.cx + int(std::cos(rad) * r * it.w / 2),
                                 it.cy + int(std::sin(rad) * r * it.h / 2)});
        }
        // Values in a braced list are evaluated from left to right, so the order of the three
        // next() calls is fixed.
        it.a = Rgba{uint8_t(next(256)), uint8_t(next(256)), uint8_t(next(256))};
        it.b = Rgba{uint8_t(next(256)), uint8_t(next(256)), uint8_t(next(256))};
        items.push_back(it);
    }
    return items;
}

Bytes scene_movie(const std::vector<Item> &items) {
    SwfWriter w(kMovieWidth, kMovieHeight);
    w.background(255, 255, 255);
    uint16_t id = 1;
    for (const Item &it : items) {
        Fill f = Fill::solid(it.a);
        if (it.kind) {
            f.kind = it.kind == 1 ? Fill::Linear : Fill::Radial;
            f.stops = {{0, it.a}, {255, it.b}};
            // A SWF gradient is defined on a square from -16384 to 16384, and the matrix scales it
            // to the shape's box. A width of 3200 twips gives 3200 / 32768 for the linear case and
            // 1600 / 16384 for the radial one, the same factor, so either gradient ends at the box
            // edge.
            double sx = it.kind == 1 ? it.w / 32768.0 : it.w / 2 / 16384.0;
            double sy = it.kind == 1 ? it.h / 32768.0 : it.h / 2 / 16384.0;
            f.matrix = Mat::scale(sx, sy, it.cx, it.cy);
        }
        ShapeBuilder b({f}, {}, true);
        b.move(it.points[0].first, it.points[0].second, 0, 1, 0);
        for (size_t k = 1; k < it.points.size(); ++k)
            b.line_to(it.points[k].first, it.points[k].second);
        // Closes the outline with a quadratic curve whose control point is the centre of the box,
        // which bends the last edge inwards.
        b.curve_to(it.cx, it.cy, it.points[0].first, it.points[0].second);
        w.shape(id, it.cx - it.w, it.cx + it.w, it.cy - it.h, it.cy + it.h, b);
        w.place(id, id);
        ++id;
    }
    w.show_frame();
    w.end();
    return w.finish();
}

// Both renderers draw from this one list, so they get the same shapes.
const std::vector<Item> &scene() {
    static const std::vector<Item> items = make_scene();
    return items;
}

std::string movie_path() {
    // The file is written once, on the first call, and later calls return the same name. mkstemp
    // replaces the X characters in place, so name has to be a writable array. A failed or short
    // write aborts, since there would be no movie to measure.
    static std::string path = [] {
        char name[] = "/tmp/bench_flash_XXXXXX";
        int fd = mkstemp(name);
        Bytes movie = scene_movie(scene());
        if (fd < 0 || write(fd, movie.data(), movie.size()) != ssize_t(movie.size())) std::abort();
        close(fd);
        return std::string(name);
    }();
    return path;
}

void BM_Spelwyn(benchmark::State &state) {
    int w = int(state.range(0)), h = int(state.range(1));
    // Opened once before the loop, so the time of the open call is not part of the frame rate.
    SnapshotHandle *handle = SkivFlashOpen(movie_path().c_str());
    if (!handle) {
        state.SkipWithError("movie did not open");
        return;
    }
    std::vector<uint8_t> pixels(size_t(w) * h * 4);
    for (auto _ : state) {
        SkivFlashSnapshot(handle, 0, pixels.data(), w, h, 4, w * 4);
        benchmark::DoNotOptimize(pixels.data());
    }
    SkivFlashClose(handle);
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Gives Cairo the same fill that scene_movie writes for the item, converted from twips to pixels.
void set_source(cairo_t *cr, const Item &it) {
    auto rgb = [](uint8_t v) { return v / 255.0; };
    if (it.kind == 0) {
        cairo_set_source_rgb(cr, rgb(it.a.r), rgb(it.a.g), rgb(it.a.b));
        return;
    }
    double cx = it.cx / 20.0, cy = it.cy / 20.0;
    cairo_pattern_t *p;
    cairo_matrix_t m;
    if (it.kind == 1) {
        p = cairo_pattern_create_linear(-0.5, 0, 0.5, 0);
        // A Cairo pattern matrix maps from user space to pattern space, the reverse of the SWF
        // fill matrix. With w = 3200 twips, 160 pixels, the point cx - 80 maps to -0.5 and cx + 80
        // to 0.5, the ends of the ramp.
        cairo_matrix_init(&m, 20.0 / it.w, 0, 0, 20.0 / it.h, -cx * 20.0 / it.w, -cy * 20.0 / it.h);
    } else {
        p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.5);
        cairo_matrix_init(&m, 20.0 / it.w, 0, 0, 20.0 / it.h, -cx * 20.0 / it.w, -cy * 20.0 / it.h);
    }
    cairo_pattern_set_matrix(p, &m);
    cairo_pattern_add_color_stop_rgb(p, 0, rgb(it.a.r), rgb(it.a.g), rgb(it.a.b));
    cairo_pattern_add_color_stop_rgb(p, 1, rgb(it.b.r), rgb(it.b.g), rgb(it.b.b));
    // Continues the end colours past the ramp. The corners of the box lie outside the radial
    // circle and would otherwise get no colour from it.
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this drops only ours.
    cairo_pattern_destroy(p);
}

void BM_Cairo(benchmark::State &state) {
    int w = int(state.range(0)), h = int(state.range(1));
    // Fits the movie into the image with its proportions kept, and centres it. At 1920 x 1080 the
    // factors are 3 and 2.25, so s = 2.25, the movie is 1440 pixels wide, ox = 240 and oy = 0.
    double s = std::min(double(w) / kMovieWidth, double(h) / kMovieHeight);
    double ox = (w - kMovieWidth * s) / 2, oy = (h - kMovieHeight * s) / 2;
    cairo_frames(state, w, h, CAIRO_ANTIALIAS_DEFAULT, [&](cairo_t *cr) {
        // The translation comes before the scale, so ox and oy count in image pixels and are not
        // scaled.
        cairo_translate(cr, ox, oy);
        cairo_scale(cr, s, s);
        for (const Item &it : scene()) {
            cairo_move_to(cr, it.points[0].first / 20.0, it.points[0].second / 20.0);
            for (size_t k = 1; k < it.points.size(); ++k)
                cairo_line_to(cr, it.points[k].first / 20.0, it.points[k].second / 20.0);
            // The quadratic edge back to the start as its cubic equivalent.
            double x0 = it.points.back().first / 20.0, y0 = it.points.back().second / 20.0;
            // Each cubic control point lies two thirds of the way from an end of the curve to the
            // quadratic control point q: from 0 towards 90 it is 60. This gives exactly the same
            // curve.
            double qx = it.cx / 20.0, qy = it.cy / 20.0;
            double x3 = it.points[0].first / 20.0, y3 = it.points[0].second / 20.0;
            cairo_curve_to(cr, x0 + 2.0 / 3 * (qx - x0), y0 + 2.0 / 3 * (qy - y0),
                           x3 + 2.0 / 3 * (qx - x3), y3 + 2.0 / 3 * (qy - y3), x3, y3);
            cairo_close_path(cr);
            set_source(cr, it);
            cairo_fill(cr);
        }
    });
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Both sizes become part of the name, as in "BM_Cairo/640/480", and the pairs in main have to
// match it.
BENCHMARK(BM_Spelwyn)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cairo)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter({{"BM_Spelwyn/640/480", "BM_Cairo/640/480"},
                            {"BM_Spelwyn/1920/1080", "BM_Cairo/1920/1080"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Has to wait until the runs are over, since BM_Spelwyn opens the file by name. If no
    // benchmark asked for the movie, this call creates the file and then removes it.
    std::remove(movie_path().c_str());
    return 0;
}
