// 10,000 rows of 20 tab-separated fields (ints, floats and words, about 1 MB) pasted into a
// calc sheet of that size, against libcsv splitting the same text with the tab as delimiter
// and typing each field as an int (strtol), else a float (strtod), else a text, into an array.
#include "gui_bench.h"

#include "calc/sheet/calc_view_seam.h"
#include "calc/sheet/table_doc.h"

#include "engine/kelgen.h"
#include "fields/attach_table.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/layout_box.h"

#include <benchmark/benchmark.h>
#include <csv.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr int ROWS = 10000, COLUMNS = 20;

// Built once and shared, so both sides split exactly the same text.
const std::string &sheet_text() {
    static const std::string text = [] {
        std::string t;
        t.reserve(1 << 20);
        for (int r = 0; r < ROWS; ++r) {
            for (int c = 0; c < COLUMNS; ++c) {
                // Row 1 shows the three kinds: column 0 gives "31", column 1 gives "48.25" and
                // column 2 gives "w65".
                const int n = (r * 31 + c * 17) % 1000;
                if (c % 3 == 0)
                    t += std::to_string(n);
                else if (c % 3 == 1)
                    t += std::to_string(n) + ".25";
                else
                    t += "w" + std::to_string(n);
                // A tab follows every field but the last of a row, which gets the newline: 19 tabs
                // per row.
                t += c + 1 < COLUMNS ? '\t' : '\n';
            }
        }
        return t;
    }();
    return text;
}

void BM_calc_paste(benchmark::State &state) {
    // The library may call this function several times while it settles on an iteration count; the
    // counter gives each call a variable of its own.
    static int serial = 0;
    Symbol *definition =
        set_variable(("bench_calc_" + std::to_string(++serial)).c_str(), TYPE_CHAR, 0, 0, "f");
    // The sheet's size must be on the definition before InitFromField reads it, so that the pasted
    // text fits exactly.
    def_slot(definition, "num_rows", make_constant(TYPE_INT, ROWS, 0, nullptr), YESSYM, MUSYM);
    def_slot(definition, "num_cols", make_constant(TYPE_INT, COLUMNS, 0, nullptr), YESSYM, MUSYM);
    CPR_FIELD field;
    field.type = FIELD_CALC;
    field.object = definition;
    field.objectNumber = definition->number;
    field.box = std::make_unique<LayoutBox>(nullptr);
    field.box->lineHeight = 16;
    CalcViewSeam view;
    {
        // The inner block destroys the document before the field and view it was attached to.
        CTableDoc doc;
        doc.InitFromField(&field, definition);
        doc.AttachView(&view);
        const std::string &text = sheet_text();
        // Each run pastes at cell (1, 1), over the values of the run before.
        for (auto _ : state)
            benchmark::DoNotOptimize(doc.PasteText(1, 1, text.c_str()));
        doc.DetachView();
    }
    // The field is a local variable, so it is detached before it goes out of scope and nothing
    // keeps a pointer to it.
    DetachFieldFromAll(&field);
}

using TypedField = std::variant<long, double, std::string>;

// The cells lie in one flat row-by-row array; at counts the fields stored since the last reset.
struct CsvSheet {
    std::vector<TypedField> cells;
    std::size_t at = 0;
};

// libcsv calls this for each field. The number functions need terminated text, which the
// CSV_APPEND_NULL option provides.
void typed_field(void *bytes, std::size_t length, void *data) {
    auto *sheet = static_cast<CsvSheet *>(data);
    const char *text = static_cast<const char *>(bytes);
    char *end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would make a good number
    // look too large.
    errno = 0;
    long n = std::strtol(text, &end, 10);
    // The remainder keeps the index inside the array: after 200,000 fields it starts again at cell
    // 0.
    TypedField &cell = sheet->cells[sheet->at++ % sheet->cells.size()];
    // A number counts only if all of the text was used: "48.25" stops strtol at the point and goes
    // on to strtod, while "w65" fails both and stays text. The length test sends an empty field to
    // the text case.
    if (length > 0 && *end == '\0' && errno == 0) {
        cell = n;
        return;
    }
    double x = std::strtod(text, &end);
    if (length > 0 && *end == '\0')
        cell = x;
    else
        cell = std::string(text, length);
}

// Nothing to do at the end of a row, since the field counter alone places each cell.
void row_end(int, void *) {}

void BM_libcsv_split(benchmark::State &state) {
    const std::string &text = sheet_text();
    CsvSheet sheet;
    sheet.cells.resize(std::size_t(ROWS) * COLUMNS);
    for (auto _ : state) {
        csv_parser parser;
        csv_init(&parser, CSV_APPEND_NULL);
        csv_set_delim(&parser, '\t');
        // Restarts at the first cell, so every run overwrites the same array instead of growing
        // it.
        sheet.at = 0;
        csv_parse(&parser, text.data(), text.size(), typed_field, row_end, &sheet);
        // Hands over a last field that no newline has closed. This text ends in a newline, so none
        // is pending, but the parser is still finished properly.
        csv_fini(&parser, typed_field, row_end, &sheet);
        csv_free(&parser);
        benchmark::DoNotOptimize(sheet.at);
    }
}

BENCHMARK(BM_calc_paste)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libcsv_split)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv, {{"BM_calc_paste", "BM_libcsv_split"}});
}
