// The calc paste against Qt's item model, both from the same clipboard text: a block of 100 x
// 100 fields (ints, floats and words mixed) in tab-separated rows ended by CR LF.
// - calc: the paste built-in's work (the clipboard read, the fields typed and stored, the undo
//   text kept) into a 100 x 100 sheet whose cells are 40 x 20 pixels, then one paint of the
//   whole sheet into an image;
// - Qt: the clipboard read, QString::split into rows and fields, setData of each into a
//   QStandardItemModel shown by a QTableView of the same size, then one render into an image.
#include "gui_bench.h"

#include "builtins/calc_builtins.h"
#include "calc/sheet/table_doc.h"
#include "calc/view/table_view.h"

#include "app/windows/font_cache.h"
#include "engine/kelgen.h"
#include "fields/attach_table.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/draw_context.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/layout_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int SIDE = 100, CELL_WIDTH = 40, CELL_HEIGHT = 20;

std::string block_text() {
    std::string text;
    for (int r = 1; r <= SIDE; ++r) {
        for (int c = 1; c <= SIDE; ++c) {
            if (c > 1) text += '\t';
            const int n = (r * 31 + c * 17) % 1000;
            text += (r + c) % 3 == 0   ? std::to_string(n)
                    : (r + c) % 3 == 1 ? std::to_string(n) + ".25"
                                       : "w" + std::to_string(n);
        }
        text += "\r\n";
    }
    return text;
}

struct CalcSheet {
    CalcSheet() {
        definition = set_variable("bench_paste_sheet", TYPE_CHAR, 0, 0, "f");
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
        field.box->font = GetCachedFont(nullptr, "Arial#13#Normal#0#0#0", 0);
        doc.InitFromField(&field, definition);
        AttachFieldToObject(&field, AttachKeyOf(definition));
        view = std::make_unique<CTableView>(&doc, nullptr);
        doc.AttachView(view.get());
        doc.RecomputeSheetSize();
        view->resize(doc.totalWidth + 20, doc.totalHeight + 40);
        view->UpdateScrollBars();
        view->client = {0, 0, doc.totalWidth, doc.totalHeight};
        memory.selectBitmap(create_color_bitmap(view->client.right, view->client.bottom));
    }
    ~CalcSheet() {
        doc.DetachView();
        view.reset();
        DetachFieldFromAll(&field);
    }
    void paste() {
        CalcPasteCells(definition);
        view->DrawGrid(&memory, view->client);
        memory.flush();
        view->validate();
    }

    Symbol *definition;
    CPR_FIELD field;
    CTableDoc doc;
    std::unique_ptr<CTableView> view;
    DrawContext memory;
};

struct QtSheet {
    QtSheet() : model(SIDE, SIDE) {
        table.setModel(&model);
        table.horizontalHeader()->setDefaultSectionSize(CELL_WIDTH);
        table.verticalHeader()->setDefaultSectionSize(CELL_HEIGHT);
        table.verticalHeader()->setFixedWidth(50);
        table.horizontalHeader()->setFixedHeight(24);
        table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table.resize(50 + SIDE * CELL_WIDTH + 2, 24 + SIDE * CELL_HEIGHT + 2);
        image = QImage(table.size(), QImage::Format_RGB32);
    }
    void paste() {
        const QString text = QGuiApplication::clipboard()->text();
        const QStringList rows = text.split(QStringLiteral("\r\n"));
        for (int r = 0; r < SIDE && r < rows.size(); ++r) {
            const QStringList fields = rows[r].split(QLatin1Char('\t'));
            for (int c = 0; c < SIDE && c < fields.size(); ++c)
                model.setData(model.index(r, c), fields[c]);
        }
        QPainter painter(&image);
        table.render(&painter);
    }
    QStandardItemModel model;
    QTableView table;
    QImage image;
};

void BM_calc_paste(benchmark::State &state) {
    CalcSheet sheet;
    for (auto _ : state)
        sheet.paste();
}

void BM_qt_model_fill(benchmark::State &state) {
    QtSheet sheet;
    for (auto _ : state)
        sheet.paste();
}

BENCHMARK(BM_calc_paste)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_qt_model_fill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv, {{"BM_calc_paste", "BM_qt_model_fill"}},
                            [] { return set_clipboard_text(block_text()); });
}
