// 200 times a modeless dialog of 100 labelled text fields: opened from its script definition
// (fields laid out, template built, controls bound, shown) and closed again, against a
// QDialog with a QFormLayout of 100 labelled QLineEdits built, shown and deleted. Both sides
// take the same engine texts as labels and convert them from the code page.
#include "gui_bench.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/window_canvas_setup.h"
#include "fields/canvas_view_providers.h"
#include "fields/definition_fields.h"
#include "fields/field_controls_setup.h"

#include "engine/kelgen.h"
#include "platform/base/code_page.h"
#include "platform/gui/ansi_text.h"

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int kOpenings = 200;
constexpr int kFields = 100;

// Both sides read this one list, built on first use, so they convert the same bytes: "Entry 1" to
// "Entry 100".
std::vector<std::string> &labels() {
    static std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kFields; ++i)
            out.push_back("Entry " + std::to_string(i + 1));
        return out;
    }();
    return all;
}

Symbol *named_object(const std::string &name) {
    return set_variable(name.c_str(), TYPE_CHAR, 0, 0, name.c_str());
}

void put(Symbol *object, const char *slot, Symbol *value) {
    def_slot(object, slot, value, YESSYM, MUSYM);
}

// The definition is built once and reused by all openings. BM_ScriptDialog asks for it before its
// loop, so the time covers opening and closing but not defining.
Symbol *dialog_definition() {
    static Symbol *definition = [] {
        Symbol *d = named_object("bench_dialog");
        put(d, "type", make_char("dialog"));
        put(d, "label", make_char("Form"));
        put(d, "width", make_int(60));
        put(d, "depth", make_int(110));
        for (int i = 0; i < kFields; ++i) {
            // Objects and rows count from 0, slots and labels from 1: i = 0 makes bench_field_0 in
            // row 0, labelled "Entry 1" and stored in slot "field1".
            Symbol *f = named_object("bench_field_" + std::to_string(i));
            put(f, "type", make_char("text"));
            put(f, "name", make_char(labels()[std::size_t(i)].c_str()));
            put(f, "row", make_int(i));
            put(d, ("field" + std::to_string(i + 1)).c_str(), f);
        }
        return d;
    }();
    return definition;
}

void BM_ScriptDialog(benchmark::State &state) {
    Symbol *definition = dialog_definition();
    for (auto _ : state)
        for (int i = 0; i < kOpenings; ++i) {
            CPR_WIN *record = CreateWindowRecord(definition);
            // A failed opening ends the benchmark with an error; RatioReporter passes over such
            // runs, so no ratio is formed from them.
            if (!record || !record->Create(definition) || !record->dialog) {
                state.SkipWithError("no dialog");
                return;
            }
            // Closing takes two steps: the record is marked, then CloseMarkedWindows acts on the
            // mark.
            record->closed = 1;
            CloseMarkedWindows();
            // No event loop runs here, so objects handed to deleteLater would pile up over the
            // openings. Sending these events frees them now and counts the deletion in the time,
            // as the peer's delete does.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    state.SetItemsProcessed(state.iterations() * kOpenings);
}

void BM_QDialogFormLayout(benchmark::State &state) {
    for (auto _ : state)
        for (int i = 0; i < kOpenings; ++i) {
            auto *dialog = new QDialog;
            dialog->setWindowTitle(ansi_to_qstring("Form"));
            auto *form = new QFormLayout(dialog);
            // addRow makes the QLabel itself and gives label and editor to the dialog as children,
            // so the single delete below frees the whole form.
            for (const std::string &label : labels())
                form->addRow(ansi_to_qstring(label.c_str()), new QLineEdit);
            dialog->show();
            delete dialog;
        }
    state.SetItemsProcessed(state.iterations() * kOpenings);
}

BENCHMARK(BM_ScriptDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QDialogFormLayout)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    // The set-up runs once the application and the script engine are up and before the first
    // benchmark, so its cost is not timed.
    return RunGuiBenchmarks(argc, argv, {{"BM_ScriptDialog", "BM_QDialogFormLayout"}}, [] {
        InstallDefinitionFieldMaker();
        InstallFieldControls();
        InstallCanvasViewServices();
        InstallWindowCanvasSetUp();
        return true;
    });
}
