// The calc grid view against Qt's own grid, both drawing with the same raster engine:
// - paint: a sheet of 100 x 100 cells of 40 x 20 pixels (ints, floats and texts mixed) in a
//   view the size of the whole sheet, painted whole into an image, against a QTableView over a
//   plain QAbstractTableModel of the same texts, font and grid rendered into an image of the
//   same size;
// - recalc: 10,000 cells linked to variables get new values (each cell formatted anew and
//   invalidated), then "recalc" and one paint, against 10,000 setData with dataChanged and
//   one render.
#include "gui_bench.h"

#include "calc/sheet/calc_messages.h"
#include "calc/sheet/table_doc.h"
#include "calc/view/table_view.h"

#include "app/windows/font_cache.h"
#include "engine/kelgen.h"
#include "fields/attach_table.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/fonts.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/layout_box.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Both sides take their size from these constants, so a change keeps them alike. Time and memory
// grow with the square of SIDE: at 100 there are 10,000 cells and 4000 x 2000 pixels of them.
constexpr int SIDE = 100, CELL_WIDTH = 40, CELL_HEIGHT = 20;
constexpr const char *FONT_SPEC = "Arial#13#Normal#0#0#0";

// Column and row count from 1, column first. Column 1 of row 1 gives n = 31 + 17 = 48 and a
// remainder of 2, so "w48"; column 2 gives "65", column 3 "82.25".
std::string cell_text(int column, int row, int round) {
    const int n = (row * 31 + column * 17 + round) % 1000;
    switch ((row + column) % 3) {
    case 0:
        return std::to_string(n);
    case 1:
        return std::to_string(n) + ".25";
    default:
        return "w" + std::to_string(n);
    }
}

// The calc field with its document and a view the size of the whole sheet.
struct CalcSheet {
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count, so the serial gives each sheet its own definition and variable names.
    CalcSheet(bool linked) {
        static int serial = 0;
        const std::string stem = "bench_grid_" + std::to_string(++serial);
        definition = set_variable(stem.c_str(), TYPE_CHAR, 0, 0, "f");
        def_slot(definition, "num_rows", make_constant(TYPE_INT, SIDE, 0, nullptr), YESSYM, MUSYM);
        def_slot(definition, "num_cols", make_constant(TYPE_INT, SIDE, 0, nullptr), YESSYM, MUSYM);
        def_slot(definition, "cells_width", make_constant(TYPE_INT, CELL_WIDTH, 0, nullptr), YESSYM,
                 MUSYM);
        def_slot(definition, "cells_height", make_constant(TYPE_INT, CELL_HEIGHT, 0, nullptr),
                 YESSYM, MUSYM);
        field.type = FIELD_CALC;
        field.object = definition;
        field.objectNumber = definition->number;
        field.box = std::make_unique<LayoutBox>(nullptr);
        field.box->lineHeight = 16;
        field.box->font = GetCachedFont(nullptr, FONT_SPEC, 0);
        doc.InitFromField(&field, definition);
        // Rows and columns count from 1 here. SetCellValue takes the row first, cell_text the
        // column first.
        for (int r = 1; r <= SIDE; ++r)
            for (int c = 1; c <= SIDE; ++c) {
                std::string text = cell_text(c, r, 0);
                // A linked cell holds a formula naming its own variable: row 2, column 3 of the
                // first sheet becomes "=bench_grid_1_3_2", and that variable starts at 6.
                if (linked) {
                    const std::string name =
                        stem + "_" + std::to_string(c) + "_" + std::to_string(r);
                    variables.push_back(set_variable(name.c_str(), TYPE_INT, c * r, 0, nullptr));
                    text = "=" + name;
                }
                Symbol *value = make_char(text.c_str());
                doc.SetCellValue(r, c, value);
                free_value(value);
            }
        view = std::make_unique<CTableView>(&doc, nullptr);
        doc.AttachView(view.get());
        doc.RecomputeSheetSize();
        view->resize(doc.totalWidth + 20, doc.totalHeight + 40);
        view->client = {0, 0, doc.totalWidth, doc.totalHeight};
        view->UpdateScrollBars();
        // Set again so that, whatever UpdateScrollBars leaves in client, the bitmap below and
        // every paint cover the whole sheet.
        view->client = {0, 0, doc.totalWidth, doc.totalHeight};
        memory.selectBitmap(create_color_bitmap(view->client.right, view->client.bottom));
    }
    // The document lets go of the view before the view is destroyed, and the field is detached
    // while it still exists, since members go only after this body.
    ~CalcSheet() {
        doc.DetachView();
        view.reset();
        DetachFieldFromAll(&field);
    }
    // Draws the whole client area, whatever is invalid. The flush belongs to the timed work, so
    // drawing still pending in the context is counted.
    void paint() {
        view->DrawGrid(&memory, view->client);
        memory.flush();
    }

    Symbol *definition;
    CPR_FIELD field;
    // Declared before the view, which is built on its address, and so destroyed after it.
    CTableDoc doc;
    std::unique_ptr<CTableView> view;
    // Empty unless linked; otherwise one per cell, row by row, so row r, column c is at (r - 1) *
    // SIDE + c - 1.
    std::vector<Symbol *> variables;
    DrawContext memory;
};

// The texts are converted to QString once, in the constructor, so that painting pays only for the
// lookup. Indexes count from 0 here; the + 1 gives each cell the same text as in the calc sheet.
class SheetModel : public QAbstractTableModel {
public:
    SheetModel() {
        texts.resize(SIDE * SIDE);
        for (int r = 0; r < SIDE; ++r)
            for (int c = 0; c < SIDE; ++c)
                texts[std::size_t(r * SIDE + c)] =
                    QString::fromStdString(cell_text(c + 1, r + 1, 0));
    }
    int rowCount(const QModelIndex &) const override { return SIDE; }
    int columnCount(const QModelIndex &) const override { return SIDE; }
    QVariant data(const QModelIndex &index, int role) const override {
        // For every other role the empty value makes the view use its own font, colours and
        // alignment.
        if (role != Qt::DisplayRole) return {};
        return texts[std::size_t(index.row() * SIDE + index.column())];
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override {
        if (role != Qt::EditRole) return false;
        texts[std::size_t(index.row() * SIDE + index.column())] = value.toString();
        Q_EMIT dataChanged(index, index, {Qt::DisplayRole});
        return true;
    }
    std::vector<QString> texts;
};

// The same grid in Qt's table view: one image of the calc sheet's size.
struct QtSheet {
    QtSheet() {
        table.setModel(&model);
        table.setFont(create_font([] {
                          LogFont lf;
                          font_spec_to_logfont(FONT_SPEC, lf);
                          return lf;
                      }())
                          .qfont);
        // Lowered before the sizes are set: a header's default minimum comes from style and font
        // and could exceed the 20 pixel rows.
        table.horizontalHeader()->setMinimumSectionSize(1);
        table.verticalHeader()->setMinimumSectionSize(1);
        table.horizontalHeader()->setDefaultSectionSize(CELL_WIDTH);
        table.verticalHeader()->setDefaultSectionSize(CELL_HEIGHT);
        table.verticalHeader()->setFixedWidth(50);
        table.horizontalHeader()->setFixedHeight(24);
        table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Headers, all cells and 2 spare pixels each way: 4052 x 2026. With the scroll bars off,
        // no cell is left out of the render.
        table.resize(50 + SIDE * CELL_WIDTH + 2, 24 + SIDE * CELL_HEIGHT + 2);
        image = QImage(table.size(), QImage::Format_RGB32);
    }
    // The table is never shown; render draws it with its headers straight into the image.
    void paint() {
        QPainter painter(&image);
        table.render(&painter);
    }
    // Declared before the table so that it outlives the view using it.
    SheetModel model;
    QTableView table;
    QImage image;
};

void BM_calc_grid_paint(benchmark::State &state) {
    // Built before the loop, so its cost is not timed; the cells hold plain texts, without
    // variables.
    CalcSheet sheet(false);
    for (auto _ : state)
        sheet.paint();
}

void BM_qt_table_paint(benchmark::State &state) {
    QtSheet sheet;
    for (auto _ : state)
        sheet.paint();
}

void BM_calc_grid_recalc(benchmark::State &state) {
    CalcSheet sheet(true);
    Symbol *recalc = make_char("recalc");
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (std::size_t i = 0; i < sheet.variables.size(); ++i) {
            Symbol *variable = sheet.variables[i];
            // Each value rises by one per round, so no round repeats the last: index 102 gets 103,
            // then 104. It is set before the update, which passes it on to the linked cell.
            set_int_value(variable, int(i) + round);
            UpdateAttachedFields(AttachKeyOf(variable), variable);
        }
        CalcFieldMessage(&sheet.field, recalc);
        sheet.paint();
        // The paint calls DrawGrid directly instead of going through a paint event, so the round's
        // invalid area is cleared here and does not carry over into the next.
        sheet.view->validate();
    }
    free_value(recalc);
}

void BM_qt_table_recalc(benchmark::State &state) {
    QtSheet sheet;
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Gives the same numbers as the calc side: r = 1, c = 2 is index 102 there, and both get
        // 103 in round 1.
        for (int r = 0; r < SIDE; ++r)
            for (int c = 0; c < SIDE; ++c)
                sheet.model.setData(sheet.model.index(r, c), QString::number(r * SIDE + c + round),
                                    Qt::EditRole);
        sheet.paint();
    }
}

BENCHMARK(BM_calc_grid_paint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_qt_table_paint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_calc_grid_recalc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_qt_table_recalc)->Unit(benchmark::kMillisecond);

} // namespace

// The names are plain strings that must match the functions registered above; the compiler will
// not notice a renamed one.
int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv,
                            {{"BM_calc_grid_paint", "BM_qt_table_paint"},
                             {"BM_calc_grid_recalc", "BM_qt_table_recalc"}});
}
