// A combo box field filled with a text value of 5,000 lines, as its field message replaces
// the items, against QComboBox::addItems of the same lines. Both sides start from the same
// engine text, cut it into lines and convert each from the code page.
#include "gui_bench.h"

#include "fields/field_control_classes.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "app/windows/cpr_win.h"
#include "engine/kelgen.h"
#include "platform/base/code_page.h"
#include "platform/gui/ansi_text.h"

#include <QComboBox>
#include <QStringList>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
// Both benchmarks multiply their iterations by this count, so the reported rate is lines per
// second and not fills per second.
constexpr int kLines = 5000;

Symbol *lines_value() {
    // Built on the first call and kept, so both benchmarks read the same engine text.
    static Symbol *value = [] {
        std::string text;
        // The step of 7919 shares no factor with 100000, so the 5,000 lines all differ: i = 1
        // gives "City number 7919" and i = 13 gives 102947 % 100000, "City number 2947".
        for (int i = 0; i < kLines; ++i)
            text += "City number " + std::to_string(i * 7919 % 100000) + "\n";
        return make_constant(TYPE_TEXT, 0, 0, text.c_str());
    }();
    return value;
}

void BM_ComboFieldFill(benchmark::State &state) {
    QWidget form;
    auto window = std::make_unique<CPR_WIN>();
    window->kind = WINDOW_DIALOG;
    window->view = &form;
    CPR_FIELD field;
    field.window = window.get();
    field.type = FIELD_COMBO_BOX;
    field.style = 2;
    field.box = std::make_unique<LayoutBox>(window.get());
    field.box->height = 120;
    field.CreateControlOfType(&form, 10, 10, 200, 0);
    // After SkipWithError the timed loop runs no pass, but the lines below it still run.
    if (!field.control) state.SkipWithError("no combo control");
    for (auto _ : state)
        benchmark::DoNotOptimize(field.HandleCommand(lines_value()));
    // Taken down while the form and the window it was made with still exist.
    field.DestroyControl();
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_QComboBoxAddItems(benchmark::State &state) {
    QWidget form;
    // The form owns the combo as its child and deletes it when it goes out of scope.
    auto *combo = new QComboBox(&form);
    combo->setEditable(true);
    combo->setGeometry(10, 10, 200, 24);
    for (auto _ : state) {
        const char *text = value_text(lines_value());
        QStringList lines;
        // Stepping over the newline means that a final newline adds no empty last line: "a\nb\n"
        // gives "a" and "b", while an empty line in the middle is kept.
        for (const char *start = text; *start;) {
            const char *end = start;
            while (*end && *end != '\n')
                ++end;
            lines.append(ansi_to_qstring(std::string(start, end)));
            start = *end ? end + 1 : end;
        }
        // addItems appends, so without the clear each pass would leave 5,000 more items for the
        // next.
        combo->clear();
        combo->addItems(lines);
        benchmark::DoNotOptimize(combo->count());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_ComboFieldFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QComboBoxAddItems)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv, {{"BM_ComboFieldFill", "BM_QComboBoxAddItems"}}, [] {
        RegisterStandardFieldControls();
        return true;
    });
}
