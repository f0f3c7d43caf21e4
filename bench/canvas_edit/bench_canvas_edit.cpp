// One drag step: the dragged box moves by a pixel, its old and new extents are invalidated
// (InvalidateObject) and the view paints the area (the canvas painter over the 2,000 objects).
// Peer: a QGraphicsView over a scene of the same 2,000 rectangles, one item moved by a pixel
// and its view's changed area painted. And one wheel step down (then back up) a tall page of
// 20,000 boxes, 45 pixels a step on both sides, against a QGraphicsView of the same boxes.
// Both views are shown on the same platform and the painting is done by the event loop on
// both sides.
#include "gui_bench.h"

#include "app/canvas_view.h"
#include "app/merownd_doc.h"
#include "app/windows/cpr_win.h"
#include "canvas/drawing_style.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_index.h"
#include "fields/canvas_view_providers.h"
#include "platform/gui/scroll_view.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScrollBar>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kObjects = 2000, kWidth = 1200, kHeight = 900, kBox = 40;
constexpr int kSteps = 50;
// The scrolled page: 20,000 boxes down a page of 20,000 rows, 3 lines of 15 pixels a step.
constexpr int kTallObjects = 20000, kTallHeight = 20000, kLine = 15, kWheelSteps = 20;

struct Box {
    int x, y;
    unsigned colour; // 0xBBGGRR
};

std::vector<Box> boxes_of(int count, int height) {
    std::mt19937 random(63);
    std::uniform_int_distribution<int> x(0, kWidth - kBox - 1), y(0, height - kBox - 1);
    std::uniform_int_distribution<unsigned> colour(0, 0xFFFFFF);
    std::vector<Box> out;
    for (int i = 0; i < count; ++i)
        out.push_back({x(random), y(random), colour(random)});
    return out;
}

const std::vector<Box> &page() {
    static const std::vector<Box> boxes = boxes_of(kObjects, kHeight);
    return boxes;
}

const std::vector<Box> &tall_page() {
    static const std::vector<Box> boxes = boxes_of(kTallObjects, kTallHeight);
    return boxes;
}

// One notch of the wheel over the widget's centre; down for a negative delta.
void wheel(QWidget *target, int delta) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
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

    explicit CanvasPage(const std::vector<Box> &boxes = page(), int height = kHeight,
                        int grid = 1) {
        window.kind = WINDOW_CANVAS;
        window.mode = MODE_DESIGN;
        window.gridStepX = window.gridStepY = grid;
        window.pageWidth = window.pageUnitWidth = kWidth;
        window.pageHeight = window.pageUnitHeight = height;
        InitGpkList(&window);
        document.record = &window;
        window.document = &document;
        for (const Box &b : boxes) {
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
        ReindexObject(dragged); // as a move message does, so that the paint finds it there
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

// Twenty wheel steps down the tall page and twenty back, each painted before the next.
void BM_CanvasWheelStep(benchmark::State &state) {
    CanvasPage canvas(tall_page(), kTallHeight, kLine);
    canvas.window.layoutBox->background = 0xFFFFFF; // white paper, as the peer's scene
    for (auto _ : state) {
        for (int delta : {-WHEEL_DELTA, WHEEL_DELTA})
            for (int i = 0; i < kWheelSteps; ++i) {
                wheel(canvas.view.get(), delta);
                pump();
            }
    }
    state.SetItemsProcessed(state.iterations() * 2 * kWheelSteps);
}

void BM_GraphicsViewWheelStep(benchmark::State &state) {
    QGraphicsScene scene(0, 0, kWidth, kTallHeight);
    for (const Box &b : tall_page()) {
        const QColor colour(int(b.colour & 0xFF), int((b.colour >> 8) & 0xFF),
                            int((b.colour >> 16) & 0xFF));
        scene.addRect(0, 0, kBox, kBox, QPen(Qt::NoPen), QBrush(colour))->setPos(b.x, b.y);
    }
    QGraphicsView view(&scene);
    view.resize(kWidth + 4, kHeight + 4);
    view.show();
    pump();
    view.verticalScrollBar()->setSingleStep(kLine);
    view.verticalScrollBar()->setValue(0);
    pump();
    for (auto _ : state) {
        for (int delta : {-WHEEL_DELTA, WHEEL_DELTA})
            for (int i = 0; i < kWheelSteps; ++i) {
                wheel(view.viewport(), delta);
                pump();
            }
    }
    state.SetItemsProcessed(state.iterations() * 2 * kWheelSteps);
}

BENCHMARK(BM_CanvasDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphicsSceneDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasWheelStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphicsViewWheelStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv,
                            {{"BM_CanvasDragStep", "BM_GraphicsSceneDragStep"},
                             {"BM_CanvasWheelStep", "BM_GraphicsViewWheelStep"}},
                            [] {
                                InstallCanvasViewServices();
                                InstallCanvasEditing();
                                return true;
                            });
}
