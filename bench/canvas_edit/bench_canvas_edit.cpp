// One drag step: the dragged box moves by a pixel, its old and new extents are invalidated
// (InvalidateObject) and the view paints the area (the canvas painter over the 2,000 objects).
// Peer: a QGraphicsView over a scene of the same 2,000 rectangles, one item moved by a pixel
// and its view's changed area painted. Both views are shown on the same platform and the
// painting is done by the event loop on both sides.
#include "gui_bench.h"

#include "app/canvas_view.h"
#include "app/merownd_doc.h"
#include "app/windows/cpr_win.h"
#include "canvas/drawing_style.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "fields/canvas_view_providers.h"
#include "records/gpk_records.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kObjects = 2000, kWidth = 1200, kHeight = 900, kBox = 40;
constexpr int kSteps = 50;

struct Box {
    int x, y;
    unsigned colour; // 0xBBGGRR
};

const std::vector<Box> &page() {
    static const std::vector<Box> boxes = [] {
        std::mt19937 random(63);
        std::uniform_int_distribution<int> x(0, kWidth - kBox - 1), y(0, kHeight - kBox - 1);
        std::uniform_int_distribution<unsigned> colour(0, 0xFFFFFF);
        std::vector<Box> out;
        for (int i = 0; i < kObjects; ++i)
            out.push_back({x(random), y(random), colour(random)});
        return out;
    }();
    return boxes;
}

void pump() {
    QApplication::processEvents();
    QApplication::processEvents();
}

struct CanvasPage {
    CPR_WIN window;
    CMerowndDoc document;
    std::unique_ptr<CMeroCanvasView> view;
    GpkObject *dragged = nullptr;

    CanvasPage() {
        window.kind = WINDOW_CANVAS;
        window.mode = MODE_DESIGN;
        window.gridStepX = window.gridStepY = 1;
        window.pageWidth = window.pageUnitWidth = kWidth;
        window.pageHeight = window.pageUnitHeight = kHeight;
        InitGpkList(&window);
        document.record = &window;
        window.document = &document;
        for (const Box &b : page()) {
            GpkObject *o = NewGpkObject(&window, G_BOXFILL);
            o->x = o->dev_x = b.x, o->y = o->dev_y = b.y;
            o->w = o->dev_w = o->h = o->dev_h = kBox;
            o->bgc = o->bdc = b.colour;
            AppendObject(&window, o);
            dragged = o;
        }
        view = std::make_unique<CMeroCanvasView>(&document);
        window.activeView = window.view = view.get();
        view->resize(kWidth, kHeight);
        view->OnSize();
        view->RecalcScrollSizes(&document);
        view->show();
        pump();
    }
    ~CanvasPage() {
        view.reset();
        FreeGpkList(&window);
        FreeCurrentStyle(&window);
    }
    void step(int dx) {
        InvalidateObject(&window, dragged);
        dragged->x += dx, dragged->dev_x += dx;
        InvalidateObject(&window, dragged);
        pump();
    }
};

void BM_CanvasDragStep(benchmark::State &state) {
    CanvasPage canvas;
    int direction = 1;
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i)
            canvas.step(direction);
        direction = -direction;
    }
}

void BM_GraphicsSceneDragStep(benchmark::State &state) {
    QGraphicsScene scene(0, 0, kWidth, kHeight);
    QGraphicsRectItem *dragged = nullptr;
    for (const Box &b : page()) {
        const QColor colour(int(b.colour & 0xFF), int((b.colour >> 8) & 0xFF),
                            int((b.colour >> 16) & 0xFF));
        dragged = scene.addRect(0, 0, kBox, kBox, QPen(Qt::NoPen), QBrush(colour));
        dragged->setPos(b.x, b.y);
    }
    QGraphicsView view(&scene);
    view.resize(kWidth + 4, kHeight + 4);
    view.show();
    pump();
    int direction = 1;
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i) {
            dragged->moveBy(direction, 0);
            pump();
        }
        direction = -direction;
    }
}

BENCHMARK(BM_CanvasDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphicsSceneDragStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv, {{"BM_CanvasDragStep", "BM_GraphicsSceneDragStep"}}, [] {
        InstallCanvasViewServices();
        InstallCanvasEditing();
        return true;
    });
}
