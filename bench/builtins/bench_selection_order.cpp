// "reorder by rows" ranks 10,000 selected boxes by y, then x, and puts them at the bottom of
// the z-order; the peer stable-sorts the same rectangles, in the same selection order, by the
// same key. "raise top" brings every third of 10,000 boxes to the top in their order; the
// peer stable-sorts the same rectangles by whether they are selected. Each side starts every
// run from the same order.
#include "gui_bench.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "builtins/selection_builtins.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int kObjects = 10000, kWidth = 2000, kHeight = 2000, kBox = 30;

// A plain copy of a box for the peer sorts; object tells which box it was taken from.
struct Rect {
    int x, y;
    bool selected;
    const void *object;
};

// One window with its boxes and selection, plus the same boxes as plain rectangles. Each benchmark
// builds its own page, so no order left by one reaches another.
struct Page {
    CPR_WIN *window = nullptr;
    Symbol *object = nullptr;
    std::vector<GpkObject *> bottom_up; // the starting z-order
    std::vector<Rect> rects;            // in selection order

    // Selects every box whose index is a multiple of select_every: 1 selects all 10,000, and 3
    // selects 0, 3, 6 up to 9999, which is 3,334 boxes.
    explicit Page(int select_every) {
        object = set_variable("bench_page", TYPE_CHAR, 0, 0, "bench_page");
        window = CreateWindowRecord(object);
        window->scriptObject = object;
        window->kind = WINDOW_CANVAS;
        window->mode = MODE_DESIGN;
        InitGpkList(window);
        // The fixed seed gives every page the same boxes, so a benchmark and its peer work on
        // equal input.
        std::mt19937 random(82);
        std::uniform_int_distribution<int> x(0, kWidth - kBox), y(0, kHeight - kBox);
        for (int i = 0; i < kObjects; ++i) {
            GpkObject *o = NewGpkObject(window, G_BOXFILL);
            // Integer division rounds down to a multiple of 10, so 1234 becomes 1230. Positions
            // run from 0 to 1970, only 198 different values, so many boxes share a row and x has
            // to decide.
            o->x = o->dev_x = x(random) / 10 * 10; // rows and columns share coordinates
            o->y = o->dev_y = y(random) / 10 * 10;
            o->w = o->dev_w = o->h = o->dev_h = kBox;
            AppendObject(window, o);
            bottom_up.push_back(o);
        }
        // The selection list, newest first, linked as the selection keeps it.
        GpkObject *head = nullptr;
        // Each box is pushed in front of the previous one, so the last one selected heads the
        // list: with a step of 3 it starts 9999, 9996, 9993.
        for (int i = 0; i < kObjects; i += select_every) {
            bottom_up[i]->sel_next = head;
            head = bottom_up[i];
        }
        window->gpkList->selection = head;
        // Walks the z-order links from the bottom box up, which gives the peer of "raise top" its
        // starting order.
        for (GpkObject *o = bottom_up.front(); o; o = o->z_next)
            rects.push_back({o->dev_x, o->dev_y, false, o});
        std::vector<Rect> in_selection;
        for (GpkObject *s = head; s; s = s->sel_next)
            in_selection.push_back({s->dev_x, s->dev_y, true, s});
        // With all boxes selected, the rectangles are taken in selection order, the input order
        // for the row sort. Otherwise they stay in z-order and only get their flag.
        if (select_every == 1) {
            rects = in_selection;
        } else {
            // Compares each rectangle with each selected box, some 33 million comparisons for a
            // step of 3, but the page is built before the timed loop.
            for (Rect &r : rects)
                for (int i = 0; i < kObjects; i += select_every)
                    if (r.object == bottom_up[i]) r.selected = true;
        }
    }
    ~Page() {
        // The selection points at boxes that the next call frees, so it is cleared first; the
        // window is marked and closed only after its object list is gone.
        window->gpkList->selection = nullptr;
        FreeGpkList(window);
        window->closed = 1;
        CloseMarkedWindows();
    }
    // Relinks the boxes into their starting z-order in both directions, with null at the two ends.
    // The selection links are left as they are.
    void restore_order() {
        GpkList *list = window->gpkList;
        list->first = bottom_up.front();
        list->last = bottom_up.back();
        for (int i = 0; i < kObjects; ++i) {
            bottom_up[i]->z_prev = i > 0 ? bottom_up[i - 1] : nullptr;
            bottom_up[i]->z_next = i + 1 < kObjects ? bottom_up[i + 1] : nullptr;
        }
    }
};

void BM_ReorderByRows(benchmark::State &state) {
    Page page(1);
    for (auto _ : state) {
        // The order must be restored before each run, since the previous one left the boxes
        // already ranked; the pause keeps that out of the result.
        state.PauseTiming();
        page.restore_order();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ParseSortOrder(page.window, "reorder by rows"));
    }
}

void BM_StableSortByRows(benchmark::State &state) {
    Page page(1);
    std::vector<Rect> rects;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh copy each time, because sorting an already sorted list would be a different
        // task.
        rects = page.rects;
        state.ResumeTiming();
        std::stable_sort(rects.begin(), rects.end(), [](const Rect &a, const Rect &b) {
            // A smaller y always comes first, so (50, 10) precedes (0, 20); x decides only within
            // a row. Boxes equal in both keep their selection order.
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        benchmark::DoNotOptimize(rects.data());
    }
}

void BM_RaiseTop(benchmark::State &state) {
    Page page(3);
    // The command does not change between runs, so it is made once and freed after the loop.
    Symbol *command = make_char("raise top");
    for (auto _ : state) {
        state.PauseTiming();
        page.restore_order();
        state.ResumeTiming();
        benchmark::DoNotOptimize(bi_w_to_select(command, page.object));
    }
    free_value(command);
}

void BM_StableSortBySelection(benchmark::State &state) {
    Page page(3);
    std::vector<Rect> rects;
    for (auto _ : state) {
        state.PauseTiming();
        rects = page.rects;
        state.ResumeTiming();
        // False sorts before true, so selected boxes move to the end, which is the top of a
        // bottom-up list. Of boxes 0 to 5 with 0 and 3 selected, the result is 1, 2, 4, 5, 0, 3.
        std::stable_sort(rects.begin(), rects.end(),
                         [](const Rect &a, const Rect &b) { return a.selected < b.selected; });
        benchmark::DoNotOptimize(rects.data());
    }
}

BENCHMARK(BM_ReorderByRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StableSortByRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaiseTop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StableSortBySelection)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(
        argc, argv,
        {{"BM_ReorderByRows", "BM_StableSortByRows"}, {"BM_RaiseTop", "BM_StableSortBySelection"}});
}
