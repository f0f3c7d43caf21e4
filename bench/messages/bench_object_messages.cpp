// Both sides move the same 1,000 rectangles to the same 100,000 positions, one at a time, the
// canvas through the text of each "move " message (prepared before the timing, as a script's
// constant texts are), the scene through the item's position.
#include "gui_bench.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_attributes.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/object_creators.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kObjects = 1000;
constexpr int kMessages = 100000;

// 7 and 2000 share no factor, so x takes 2000 values before repeating; i = 300 gives 2100 % 2000 =
// 100. An object's next message comes 1000 later and shifts x by 7000 % 2000 = 1000, so no message
// leaves its object where it was.
int target_x(int i) {
    return i * 7 % 2000;
}
int target_y(int i) {
    return i * 13 % 1500;
}

// The first call builds the list, so that call has to come before the timed loop; texts[1] is
// "move 7 13".
const std::vector<std::string> &move_texts() {
    static std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        t.reserve(kMessages);
        for (int i = 0; i < kMessages; ++i)
            t.push_back("move " + std::to_string(target_x(i)) + " " + std::to_string(target_y(i)));
        return t;
    }();
    return texts;
}

void BM_MoveMessages(benchmark::State &state) {
    CPR_WIN window;
    window.kind = WINDOW_CANVAS;
    window.mode = MODE_INPUT;
    InitGpkList(&window);
    std::vector<GpkObject *> objects;
    for (int i = 0; i < kObjects; ++i) {
        // Boxes stand 40 to a row at a pitch of 20: i = 41 gives column 1, row 1, with corners
        // 20,20 and 35,32.
        NewBoxObject(&window, 0, i % 40 * 20, i / 40 * 20, i % 40 * 20 + 15, i / 40 * 20 + 12,
                     nil_slot_packet());
        // The new box is picked up as the tail of the window's list, so nothing else may be
        // appended between the two lines.
        objects.push_back(window.gpkList->last);
    }
    const std::vector<std::string> &texts = move_texts();
    for (auto _ : state) {
        int moved = 0;
        for (int i = 0; i < kMessages; ++i)
            moved += SendGpkMess(&window, objects[i % kObjects], texts[i].c_str(), 0);
        benchmark::DoNotOptimize(moved);
    }
    FreeGpkList(&window);
    FreeCurrentStyle(&window);
    state.SetItemsProcessed(state.iterations() * kMessages);
}

void BM_MoveSceneItems(benchmark::State &state) {
    QGraphicsScene scene;
    std::vector<QGraphicsRectItem *> items;
    // 16 by 13 counts the pixels from 0 to 15 and from 0 to 12, the corner offsets of the canvas
    // boxes. The scene owns the items, so these pointers last as long as it does.
    for (int i = 0; i < kObjects; ++i)
        items.push_back(scene.addRect(QRectF(i % 40 * 20, i / 40 * 20, 16, 13)));
    for (auto _ : state) {
        for (int i = 0; i < kMessages; ++i)
            items[i % kObjects]->setPos(target_x(i), target_y(i));
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

BENCHMARK(BM_MoveMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveSceneItems)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv, {{"BM_MoveMessages", "BM_MoveSceneItems"}});
}
