// A bar chart of 16 categories by 16 series painted into an 800 x 600 image by the chart field
// (through the drawing context) and by Qt Charts (a QBarSeries rendered by its scene), both
// laid out before timing and both painting the whole image per iteration, and beside them the
// floor: a bare QPainter filling the same 256 bars over two axes; and the painting order of a
// 3-D scene of 64 x 64 boxes against std::stable_sort of the same records' keys.
#include "gui_bench.h"

#include "calc/chart/chart_field.h"
#include "calc/chart/context_3d.h"

#include "app/windows/font_cache.h"
#include "engine/kelgen.h"
#include "fields/attach_table.h"
#include "fields/field_types.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <QColor>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 800, HEIGHT = 600, CELLS = 64;
// The bar chart's block: at 64 x 64 a bar is narrower than a pixel and the chart field draws
// none, so the sides would not paint the same bars.
constexpr int BAR_CELLS = 16;

int value_at(int category, int series) {
    return 1 + (category * 37 + series * 11) % 100;
}

// A chart field of the given kind reading a block of cells x cells values.
struct ChartOfValues {
    ChartOfValues(const char *kind, int cells) {
        field.type = FIELD_CHART;
        field.box = std::make_unique<LayoutBox>(nullptr);
        field.box->width = WIDTH;
        field.box->height = HEIGHT;
        field.box->background = make_color(255, 255, 255);
        field.box->font = GetCachedFont(nullptr, "Arial#10#Normal#0#0#0", 0);
        static int serial = 0;
        const std::string name = "bench_chart_" + std::to_string(++serial);
        Symbol *object = set_variable(name.c_str(), TYPE_CHAR, 0, 0, "chart");
        field.object = set_variable((name + "_field").c_str(), TYPE_CHAR, 0, 0, "field");
        field.objectNumber = field.object->number;
        field.canvasObject = &canvas;
        Symbol *type = make_char(kind);
        def_slot(object, "type", type, YESSYM, MUSYM);
        free_value(type);
        for (int r = 0; r < cells; ++r)
            for (int s = 0; s < cells; ++s) {
                Symbol *v = make_int(value_at(r, s));
                def_slot(object, (std::to_string(s + 2) + "," + std::to_string(r + 2)).c_str(), v,
                         YESSYM, MUSYM);
                free_value(v);
            }
        chart = std::make_unique<CChartField>(&field);
        chart->SetAttributes(object, field.box.get());
    }
    ~ChartOfValues() {
        chart.reset();
        DetachFieldFromAll(&field);
    }
    CPR_FIELD field;
    GpkObject canvas;
    std::unique_ptr<CChartField> chart;
};

void BM_ChartField(benchmark::State &state) {
    ChartOfValues bars("bar", BAR_CELLS);
    auto bitmap = create_color_bitmap(WIDTH, HEIGHT);
    DrawContext dc;
    dc.selectBitmap(bitmap);
    for (auto _ : state) {
        bars.chart->Draw(&dc, {0, 0, WIDTH, HEIGHT});
        dc.flush();
        benchmark::DoNotOptimize(bitmap->image().constBits());
    }
}

void BM_QtCharts(benchmark::State &state) {
    auto *series = new QBarSeries;
    for (int s = 0; s < BAR_CELLS; ++s) {
        auto *set = new QBarSet(QString::number(s));
        for (int r = 0; r < BAR_CELLS; ++r)
            *set << value_at(r, s);
        series->append(set);
    }
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->createDefaultAxes();
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->setGeometry(0, 0, WIDTH, HEIGHT);
    scene.setSceneRect(0, 0, WIDTH, HEIGHT);
    QImage image(WIDTH, HEIGHT, QImage::Format_RGB32);
    {
        QPainter warm(&image); // lays the chart out before timing
        scene.render(&warm);
    }
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The least any chart pays: the same bars, each filled in its series' colour on whole pixels,
// over two axis lines, with no layout, labels or scene.
void BM_QPainterBars(benchmark::State &state) {
    constexpr int left = 40, top = 20, right = WIDTH - 20, bottom = HEIGHT - 40;
    constexpr int bars = BAR_CELLS * BAR_CELLS;
    QColor colours[BAR_CELLS];
    for (int s = 0; s < BAR_CELLS; ++s)
        colours[s] = QColor::fromHsv(s * 360 / BAR_CELLS, 200, 220);
    QImage image(WIDTH, HEIGHT, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.drawLine(left, bottom, right, bottom);
        painter.drawLine(left, top, left, bottom);
        for (int r = 0; r < BAR_CELLS; ++r)
            for (int s = 0; s < BAR_CELLS; ++s) {
                const int n = r * BAR_CELLS + s;
                const int x = left + n * (right - left) / bars;
                const int next = left + (n + 1) * (right - left) / bars;
                const int height = (bottom - top) * value_at(r, s) / 100;
                painter.fillRect(QRect(x, bottom - height, std::max(1, next - x), height),
                                 colours[s]);
            }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

const std::vector<Primitive> &scene_records() {
    static ChartOfValues scene("3D", CELLS);
    return scene.chart->context3D->records();
}

void BM_DepthOrder(benchmark::State &state) {
    const std::vector<Primitive> &records = scene_records();
    std::vector<int> order;
    for (auto _ : state) {
        ComputeDepthOrder(records, order);
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["records"] = double(records.size());
}

void BM_StableSortKeys(benchmark::State &state) {
    const std::vector<Primitive> &records = scene_records();
    std::vector<double> keys;
    for (auto _ : state) {
        keys.clear();
        keys.reserve(records.size());
        for (const Primitive &r : records)
            keys.push_back(r.key);
        std::stable_sort(keys.begin(), keys.end(), std::greater<double>());
        benchmark::DoNotOptimize(keys.data());
    }
}

BENCHMARK(BM_ChartField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtCharts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterBars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DepthOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StableSortKeys)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv,
                            {{"BM_ChartField", "BM_QtCharts"},
                             {"BM_ChartField", "BM_QPainterBars"},
                             {"BM_DepthOrder", "BM_StableSortKeys"}});
}
