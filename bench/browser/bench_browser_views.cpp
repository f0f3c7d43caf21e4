// A rubber band swept over the thumbnail view's 10,000 cells, one selection per mouse move,
// against QItemSelectionModel::select of the same cell ranges over a model of 10,000 rows.
#include "browser/thumbview/band_selection.h"
#include "interleaved.h"
#include "ratio_reporter.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kItems = 10000, kColumns = 8, kCell = 100, kMoves = 200;

CellGrid grid() {
    CellGrid cells;
    cells.m_aCellMetrics[CELL_MEDIUM] = {kColumns, kCell, kCell - 20, 96, 72};
    cells.SetCaptionHeight(20);
    cells.m_nCount = kItems;
    return cells;
}

// The band at each move: from near the top left corner down over every row, then back up.
std::vector<QRect> sweep() {
    std::vector<QRect> bands;
    const int rows = kItems / kColumns;
    for (int move = 1; move <= kMoves; ++move) {
        const int down = move <= kMoves / 2 ? move : kMoves - move + 1;
        const int bottom = down * rows * kCell / (kMoves / 2);
        const int right = std::min(kColumns * kCell, 50 + move * 37 % (kColumns * kCell));
        bands.push_back(QRect(QPoint(5, 5), QPoint(right, bottom)));
    }
    return bands;
}

class Rows : public QAbstractListModel {
public:
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : kItems; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
};

void BM_BandSelection(benchmark::State &state) {
    const CellGrid cells = grid();
    const std::vector<QRect> bands = sweep();
    for (auto _ : state) {
        SelectionList selection;
        for (const QRect &band : bands)
            benchmark::DoNotOptimize(SelectItemsInBand(cells, band, selection, nullptr).size());
    }
}

// The cells of the band's rows and columns, one range per grid row.
void BM_ItemSelectionModel(benchmark::State &state) {
    const std::vector<QRect> bands = sweep();
    Rows model;
    for (auto _ : state) {
        QItemSelectionModel selection(&model);
        for (const QRect &band : bands) {
            QItemSelection ranges;
            const int first_column = band.left() / kCell;
            const int last_column = std::min(kColumns - 1, band.right() / kCell);
            const int last_row = std::min(kItems / kColumns - 1, band.bottom() / kCell);
            for (int row = band.top() / kCell; row <= last_row; ++row)
                ranges.select(model.index(row * kColumns + first_column),
                              model.index(row * kColumns + last_column));
            selection.select(ranges, QItemSelectionModel::ClearAndSelect);
            benchmark::DoNotOptimize(selection.hasSelection());
        }
    }
}

} // namespace

BENCHMARK(BM_BandSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemSelectionModel)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_BandSelection", "BM_ItemSelectionModel"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
