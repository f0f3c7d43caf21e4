// 100,000 values pushed into a text field of a dialog-kind window: through the field's
// command entry, which passes them to its edit control, and straight into a QLineEdit with
// setText. Both sides take the same engine texts and convert them from the code page.
#include "gui_bench.h"

#include "fields/field_control_classes.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "app/windows/cpr_win.h"
#include "engine/kelgen.h"
#include "platform/base/code_page.h"
#include "platform/gui/ansi_text.h"

#include <QLineEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int kPushes = 100000;
constexpr int kDistinct = 1000;

const std::vector<Symbol *> &values() {
    static const std::vector<Symbol *> all = [] {
        std::vector<Symbol *> out;
        for (int i = 0; i < kDistinct; ++i)
            out.push_back(make_char(("value " + std::to_string(i * 7919)).c_str()));
        return out;
    }();
    return all;
}

void BM_HandleCommand(benchmark::State &state) {
    QWidget form;
    auto window = std::make_unique<CPR_WIN>();
    window->kind = WINDOW_DIALOG;
    window->view = &form;
    CPR_FIELD field;
    field.window = window.get();
    field.type = FIELD_TEXT;
    field.box = std::make_unique<LayoutBox>(window.get());
    field.box->height = 22;
    field.CreateControlOfType(&form, 10, 10, 200, 0);
    if (!field.control) state.SkipWithError("no text control");
    for (auto _ : state)
        for (int i = 0; i < kPushes; ++i)
            benchmark::DoNotOptimize(field.HandleCommand(values()[i % kDistinct]));
    field.DestroyControl();
    state.SetItemsProcessed(state.iterations() * kPushes);
}

void BM_QLineEditSetText(benchmark::State &state) {
    QWidget form;
    auto *edit = new QLineEdit(&form);
    edit->setGeometry(10, 10, 200, 22);
    for (auto _ : state)
        for (int i = 0; i < kPushes; ++i)
            edit->setText(ansi_to_qstring(value_text(values()[i % kDistinct])));
    state.SetItemsProcessed(state.iterations() * kPushes);
}

BENCHMARK(BM_HandleCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QLineEditSetText)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv, {{"BM_HandleCommand", "BM_QLineEditSetText"}}, [] {
        RegisterStandardFieldControls();
        return true;
    });
}
