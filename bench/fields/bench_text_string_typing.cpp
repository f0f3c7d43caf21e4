// 2,000 keys typed as 40 lines of 49 characters and an Enter: into the canvas text editor,
// which fits itself to its text after each character, and into a plain QPlainTextEdit. Both
// sides get the same key events through the application, editor made afresh each run.
#include "gui_bench.h"

#include "fields/text_string.h"
#include "records/gpk_records.h"

#include "app/windows/cpr_win.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr int kLines = 40;
constexpr int kColumns = 49;

struct TypedKey {
    int key;
    QString text;
};

const std::vector<TypedKey> &keys() {
    static const std::vector<TypedKey> all = [] {
        std::vector<TypedKey> out;
        for (int line = 0; line < kLines; ++line) {
            for (int column = 0; column < kColumns; ++column) {
                const char c = column % 6 == 5 ? ' ' : char('a' + (line * 7 + column) % 26);
                out.push_back({c == ' ' ? int(Qt::Key_Space) : int(Qt::Key_A + (c - 'a')),
                               QString(QChar(c))});
            }
            out.push_back({Qt::Key_Return, QStringLiteral("\r")});
        }
        return out;
    }();
    return all;
}

void type_into(QWidget *widget) {
    for (const TypedKey &k : keys()) {
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, k.text);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, k.key, Qt::NoModifier, k.text);
        QApplication::sendEvent(widget, &release);
    }
}

void BM_TextStringTyping(benchmark::State &state) {
    QWidget view;
    view.resize(800, 1000);
    auto window = std::make_unique<CPR_WIN>();
    GpkList list;
    window->view = &view;
    window->gpkList = &list;
    for (auto _ : state) {
        auto *editor = new CTextString(window.get());
        if (!editor->Create(QRect(10, 10, 10, 20), &view)) {
            state.SkipWithError("no editor");
            delete editor;
            break;
        }
        QWidget *edit = editor->widget();
        type_into(edit);
        delete edit; // the editor goes with its window
    }
    window->gpkList = nullptr;
    state.SetItemsProcessed(state.iterations() * std::int64_t(keys().size()));
}

void BM_QPlainTextEditTyping(benchmark::State &state) {
    QWidget view;
    view.resize(800, 1000);
    for (auto _ : state) {
        auto *edit = new QPlainTextEdit(&view);
        edit->setGeometry(10, 10, 600, 900); // room for every line: no wrapping to pay for
        type_into(edit);
        delete edit;
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(keys().size()));
}

BENCHMARK(BM_TextStringTyping)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPlainTextEditTyping)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv, {{"BM_TextStringTyping", "BM_QPlainTextEditTyping"}},
                            [] { return true; });
}
