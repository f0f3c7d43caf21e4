// A rubber band swept over a grid of 10,000 items, 10 columns of 100 x 100 cells: each mouse
// move grows the band by a step to the bottom right and then shrinks it back, and the
// selection follows. Ours: SelectItemsInBand over the cell grid. Peer: the same cells as one
// row range per grid row, selected in a QItemSelectionModel over a list model with
// ClearAndSelect.
#include "browser/thumbview/band_selection.h"
#include "browser/thumbview/cell_grid.h"
#include "browser/thumbview/selection_list.h"
#include "interleaved.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QRect>
#include <QStringList>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kItems = 10000;
constexpr int kColumns = 10;
constexpr int kCell = 100;
constexpr int kSteps = 400; // moves from the smallest band to the largest

// The band of a move: from (5, 5) to a corner that walks down and right, then back.
QRect band_of(int move) {
    const int step = move % (2 * kSteps);
    const int reach = step < kSteps ? step : 2 * kSteps - step;
    const int right = 5 + reach * (kColumns * kCell) / kSteps;
    const int bottom = 5 + reach * (kItems / kColumns * kCell) / kSteps;
    return QRect(QPoint(5, 5), QPoint(std::max(right, 6), std::max(bottom, 6)));
}

CellGrid grid() {
    CellGrid grid;
    grid.m_aCellMetrics[CELL_MEDIUM] = {kColumns, kCell, kCell - 20, kCell - 20, kCell - 40};
    grid.SetCaptionHeight(20);
    grid.m_nCount = kItems;
    return grid;
}

void BM_BandSelection(benchmark::State &state) {
    const CellGrid cells = grid();
    SelectionList selection;
    int move = 0;
    for (auto _ : state) {
        const std::vector<int> changed =
            SelectItemsInBand(cells, band_of(move++), selection, nullptr);
        benchmark::DoNotOptimize(changed.data());
    }
}

void BM_QItemSelectionModelBand(benchmark::State &state) {
    QStringList names;
    for (int i = 0; i < kItems; ++i)
        names << QString::number(i);
    QStringListModel model(names);
    QItemSelectionModel selection(&model);
    int move = 0;
    for (auto _ : state) {
        // The cells the band meets, one range of list rows per grid row.
        const QRect band = band_of(move++);
        const int first_column = band.left() / kCell, last_column = band.right() / kCell;
        const int first_row = band.top() / kCell, last_row = band.bottom() / kCell;
        QItemSelection ranges;
        for (int row = first_row; row <= last_row; ++row)
            ranges.select(model.index(row * kColumns + first_column),
                          model.index(row * kColumns + std::min(last_column, kColumns - 1)));
        selection.select(ranges, QItemSelectionModel::ClearAndSelect);
        benchmark::DoNotOptimize(selection.hasSelection());
    }
}

} // namespace

BENCHMARK(BM_BandSelection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QItemSelectionModelBand)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_BandSelection", "BM_QItemSelectionModelBand"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
