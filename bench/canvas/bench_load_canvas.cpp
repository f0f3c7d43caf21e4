// A window definition of 1,000 objects: 300 images naming 30 files of a reference folder (in
// mixed letter case, so that half are found by a folder scan), and 700 shapes and texts given
// by their own definitions in the old row and column geometry. Cold: fresh definitions, whose
// first read adds their point slots; warm: the same definitions loaded again. Both sides make
// the same objects; pictures are stood in for, so the time is the canvas code's and the
// file lookups'. The lookups per object are printed after the run.
#include "ratio_reporter.h"

#include "app/windows/cpr_win.h"
#include "canvas/drawing_list.h"
#include "canvas/drawing_style.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/image_names.h"
#include "records/gpk_records.h"

#include "engine/init.h"
#include "engine/kelgen.h"
#include "engine/xtmain.h"
#include "platform/base/code_page.h"
#include "platform/gui/gui_platform.h"
#include "testing/temp_folder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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

// Warm first: every cold load leaves a thousand more definitions in the symbol table.
BENCHMARK(BM_LoadCanvasWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCanvasCold)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    if (!start_sandboxed_script_engine()) return 1;
    testing_support::TempFolder images("bench_canvas");
    make_image_files(images.path());
    set_reference_path(images.path().string().c_str());
    ImagingHooks().loadPicture = stand_in_picture;
    ImagingHooks().deletePicture = [](CPV2_Image *) {};
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(
        {{"BM_LoadCanvasWarm", "BM_LoadCanvasCold"}, {"BM_LoadCanvasCold", "BM_LoadCanvasWarm"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (images_seen)
        std::printf("file lookups per image object: %.1f\n", double(probes_seen) / images_seen);
    return 0;
}
