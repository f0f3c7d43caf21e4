// A window definition of 1,000 objects: 300 images naming 30 files of a reference folder (in
// mixed letter case, so that half are found by a folder scan), and 700 shapes and texts given
// by their own definitions in the old row and column geometry. Cold: fresh definitions, whose
// first read adds their point slots; warm: the same definitions loaded again. Both sides make
// the same objects; pictures are stood in for, so the time is the canvas code's and the
// file lookups'. The lookups per object are printed after the run.
// Boxes: 10,000 and 100,000 boxes from their definitions (loaded once before, so warm), against
// a graphics scene adding rectangle items of the same rectangles, each given a pen, a fill and a
// font, with the scene's index built; their ratio to each other says
// whether loading grows linearly; and reading only the boxes' geometry slots, against the same
// scene. The heap keeps freed memory for both sides (see main).
#include "gui_bench.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_slots.h"
#include "canvas/drawing_list.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/image_names.h"
#include "canvas/object_imaging_hooks.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/xtmain.h"
#include "testing/temp_folder.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPen>

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kObjects = 1000;
constexpr int kImages = 300;
constexpr int kFiles = 30;

alignas(8) unsigned char picture[8];
CPV2_Image *stand_in_picture(const char *) {
    return reinterpret_cast<CPV2_Image *>(picture);
}

void make_image_files(const fs::path &folder) {
    for (int i = 0; i < kFiles; ++i)
        std::ofstream(folder / ("Picture" + std::to_string(i) + ".png")) << "x";
}

Symbol *constant_char(const char *text) {
    return make_constant(TYPE_CHAR, 0, 0, text);
}
Symbol *constant_int(int n) {
    return make_constant(TYPE_INT, n, 0, nullptr);
}

Symbol *shape_definition(int generation, int i) {
    std::string name = "bc_" + std::to_string(generation) + "_" + std::to_string(i);
    Symbol *d = set_variable(name.c_str(), TYPE_CHAR, 0, 0, name.c_str());
    def_slot(d, "col", constant_int(i % 40 * 20), YESSYM, MUSYM);
    def_slot(d, "row", constant_int(i / 40 * 20), YESSYM, MUSYM);
    def_slot(d, "width", constant_int(15), YESSYM, MUSYM);
    def_slot(d, "depth", constant_int(12), YESSYM, MUSYM);
    def_slot(d, "bgc", constant_char("#ff8000"), YESSYM, MUSYM);
    def_slot(d, "line width", constant_int(2), YESSYM, MUSYM);
    if (i % 2) def_slot(d, "name", constant_char("label"), YESSYM, MUSYM);
    return d;
}

Symbol *window_definition(int generation) {
    std::string name = "bc_window_" + std::to_string(generation);
    Symbol *w = set_variable(name.c_str(), TYPE_CHAR, 0, 0, name.c_str());
    const char *shapes[] = {"G_BOX", "G_TEXT", "G_CIRCLEFILL", "G_BOXFILL"};
    for (int i = 0; i < kObjects; ++i) {
        std::string slot = std::to_string(10000 + 2 * i);
        if (i < kImages) {
            int file = i % kFiles;
            std::string file_name =
                (file % 2 ? "picture" : "Picture") + std::to_string(file) + ".png";
            std::string move = std::to_string(10000 + 2 * i - 1);
            def_slot(w, move.c_str(), constant_char("G_MOVE"), constant_int(i * 3),
                     constant_int(i * 2));
            def_slot(w, slot.c_str(), constant_char("G_IMAGE"), constant_char(file_name.c_str()),
                     MUSYM);
        } else {
            def_slot(w, slot.c_str(), constant_char(shapes[i % 4]), shape_definition(generation, i),
                     MUSYM);
        }
    }
    return w;
}

long probes_seen = 0;
long images_seen = 0;

void load(benchmark::State &state, Symbol *definition) {
    CPR_WIN window;
    window.kind = WINDOW_CANVAS;
    window.mode = MODE_DESIGN;
    InitGpkList(&window);
    long before = ImageFileProbes();
    state.ResumeTiming();
    LoadCanvasFromSlots(&window, definition);
    state.PauseTiming();
    probes_seen += ImageFileProbes() - before;
    images_seen += kImages;
    FreeGpkList(&window);
    FreeCurrentStyle(&window);
}

void BM_LoadCanvasCold(benchmark::State &state) {
    static int generation = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Symbol *definition = window_definition(++generation);
        load(state, definition);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_LoadCanvasWarm(benchmark::State &state) {
    static Symbol *definition = window_definition(0);
    {
        // One load first, so that every definition has its point slots.
        CPR_WIN window;
        window.kind = WINDOW_CANVAS;
        window.mode = MODE_DESIGN;
        InitGpkList(&window);
        LoadCanvasFromSlots(&window, definition);
        FreeGpkList(&window);
        FreeCurrentStyle(&window);
    }
    for (auto _ : state) {
        state.PauseTiming();
        load(state, definition);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// Boxes on a grid of 13 page units, 10 by 10 each.
int box_left(int i) {
    return i % 300 * 13;
}
int box_top(int i) {
    return i / 300 * 13;
}

struct Boxes {
    Symbol *window = nullptr;
    std::vector<Symbol *> definitions; // one per box, in the window's order
};

Boxes make_boxes(int count) {
    Boxes boxes;
    std::string name = "bc_boxes_" + std::to_string(count);
    boxes.window = set_variable(name.c_str(), TYPE_CHAR, 0, 0, name.c_str());
    for (int i = 0; i < count; ++i) {
        std::string box = "bb_" + std::to_string(count) + "_" + std::to_string(i);
        Symbol *d = set_variable(box.c_str(), TYPE_CHAR, 0, 0, box.c_str());
        def_slot(d, "col", constant_int(box_left(i)), YESSYM, MUSYM);
        def_slot(d, "row", constant_int(box_top(i)), YESSYM, MUSYM);
        def_slot(d, "width", constant_int(10), YESSYM, MUSYM);
        def_slot(d, "depth", constant_int(10), YESSYM, MUSYM);
        def_slot(boxes.window, std::to_string(10000 + i).c_str(), constant_char("G_BOX"), d, MUSYM);
        boxes.definitions.push_back(d);
    }
    return boxes;
}

void load_once(Symbol *definition) {
    CPR_WIN window;
    window.kind = WINDOW_CANVAS;
    window.mode = MODE_DESIGN;
    InitGpkList(&window);
    LoadCanvasFromSlots(&window, definition);
    FreeGpkList(&window);
    FreeCurrentStyle(&window);
}

// Made and loaded once, so that every box has its point slots.
const Boxes &warm_boxes(int count) {
    static std::map<int, Boxes> made;
    Boxes &boxes = made[count];
    if (!boxes.window) {
        boxes = make_boxes(count);
        load_once(boxes.window);
    }
    return boxes;
}

void BM_LoadBoxes(benchmark::State &state) {
    int count = int(state.range(0));
    Symbol *definition = warm_boxes(count).window;
    for (auto _ : state) {
        state.PauseTiming();
        CPR_WIN window;
        window.kind = WINDOW_CANVAS;
        window.mode = MODE_DESIGN;
        InitGpkList(&window);
        state.ResumeTiming();
        LoadCanvasFromSlots(&window, definition);
        state.PauseTiming();
        FreeGpkList(&window);
        FreeCurrentStyle(&window);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Only the six geometry slots of every box definition, found as a load finds them and
// nothing made of them: the least a load costs while it reads the definitions.
void BM_ReadBoxGeometry(benchmark::State &state) {
    int count = int(state.range(0));
    const Boxes &boxes = warm_boxes(count);
    char point1[16], point2[16];
    const char *const names[] = {
        "col", "row", "width", "depth", point_slot_name(1, point1), point_slot_name(2, point2)};
    for (auto _ : state) {
        long sum = 0;
        for (Symbol *d : boxes.definitions) {
            SlotPacket *found[6];
            own_slot_packets(d, names, found, 6);
            for (SlotPacket *slot : found)
                if (slot != nil_slot_packet()) sum += int_of(slot->value).value_or(0);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_SceneBoxes(benchmark::State &state) {
    int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto *scene = new QGraphicsScene;
        state.ResumeTiming();
        // Each box carries its own pen, fill and font, as a loaded box does, and the scene's
        // index is built, as the canvas builds its object index while it loads.
        const QPen pen(QColor(0, 0, 0));
        const QBrush brush(QColor(255, 255, 255));
        const QFont font(QStringLiteral("Sans Serif"), 10);
        for (int i = 0; i < count; ++i) {
            QGraphicsRectItem *box = scene->addRect(QRectF(box_left(i), box_top(i), 10, 10));
            box->setPen(pen);
            box->setBrush(brush);
            box->setData(0, font);
        }
        benchmark::DoNotOptimize(scene->items(QRectF(0, 0, 1, 1)).size());
        state.PauseTiming();
        delete scene;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_LoadBoxes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneBoxes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBoxGeometry)->Arg(10000)->Unit(benchmark::kMillisecond);

// Warm first: every cold load leaves a thousand more definitions in the symbol table.
BENCHMARK(BM_LoadCanvasWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCanvasCold)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // The heap keeps what is freed. Otherwise each scene deleted gives its pages back and the
    // next one takes them again from the system, a cost the canvas side, whose records stay in
    // their pools, never pays: it more than doubled the scene's time.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    testing_support::TempFolder images("bench_canvas");
    const int status = RunGuiBenchmarks(argc, argv,
                                        {{"BM_LoadCanvasWarm", "BM_LoadCanvasCold"},
                                         {"BM_LoadCanvasCold", "BM_LoadCanvasWarm"},
                                         {"BM_LoadBoxes/10000", "BM_SceneBoxes/10000"},
                                         {"BM_LoadBoxes/100000", "BM_SceneBoxes/100000"},
                                         {"BM_LoadBoxes/100000", "BM_LoadBoxes/10000"},
                                         {"BM_SceneBoxes/100000", "BM_SceneBoxes/10000"},
                                         {"BM_ReadBoxGeometry/10000", "BM_SceneBoxes/10000"}},
                                        [&images] {
                                            make_image_files(images.path());
                                            set_reference_path(images.path().string().c_str());
                                            ImagingHooks().loadPicture = stand_in_picture;
                                            ImagingHooks().deletePicture = [](CPV2_Image *) {};
                                            return true;
                                        });
    if (images_seen)
        std::printf("file lookups per image object: %.1f\n", double(probes_seen) / images_seen);
    return status;
}
