// A list box field filled with a text value of 10,000 lines and then given 1,000 "search "
// messages, against QListWidget::addItems and findItems(Qt::MatchStartsWith) on the same
// lines and prefixes. Both sides start from the same engine texts and convert from the code
// page; each search selects the first item found.
#include "gui_bench.h"

#include "fields/field_control_classes.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "app/windows/cpr_win.h"
#include "engine/kelgen.h"
#include "platform/gui/ansi_text.h"

#include <QListWidget>
#include <QStringList>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// One pass counts as 10,000 lines plus 1,000 searches, so the reported rate is for 11,000 mixed
// items.
constexpr int kLines = 10000;
constexpr int kSearches = 1000;

Symbol *lines_value() {
    static Symbol *value = [] {
        std::string text;
        // The lines are distinct and unsorted, and end in a carriage return and a newline: i = 13
        // gives "Item 2947".
        for (int i = 0; i < kLines; ++i)
            text += "Item " + std::to_string(i * 7919 % 100000) + "\r\n";
        return make_constant(TYPE_TEXT, 0, 0, text.c_str());
    }();
    return value;
}

// Prefixes spread over the list, some of them found late or not at all.
const std::vector<std::string> &search_prefixes() {
    // Prefix 1 is "Item 4729", which matches a line of that text and also longer ones, "Item
    // 47290" to "Item 47299". The largest product, 999 * 104729, still fits an int.
    static const std::vector<std::string> prefixes = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kSearches; ++i)
            out.push_back("Item " + std::to_string(i * 104729 % 100000));
        return out;
    }();
    return prefixes;
}

// Wraps the same prefixes in the same order as the QListWidget side uses, so search n asks both
// lists for the same text.
std::vector<Symbol *> search_messages() {
    std::vector<Symbol *> messages;
    for (const std::string &prefix : search_prefixes())
        messages.push_back(make_constant(TYPE_CHAR, 0, 0, ("search " + prefix).c_str()));
    return messages;
}

void BM_ListFieldFillAndSearch(benchmark::State &state) {
    QWidget form;
    auto window = std::make_unique<CPR_WIN>();
    window->kind = WINDOW_DIALOG;
    window->view = &form;
    CPR_FIELD field;
    field.window = window.get();
    field.type = FIELD_LIST;
    field.box = std::make_unique<LayoutBox>(window.get());
    field.box->height = 200;
    field.CreateControlOfType(&form, 10, 10, 200, 0);
    if (!field.control) state.SkipWithError("no list control");
    // Made once before the loop, so building the messages is not timed.
    const std::vector<Symbol *> searches = search_messages();
    for (auto _ : state) {
        // The list is filled again on each pass, so the searches run on freshly filled items.
        benchmark::DoNotOptimize(field.HandleCommand(lines_value()));
        for (Symbol *search : searches)
            benchmark::DoNotOptimize(field.HandleCommand(search));
    }
    field.DestroyControl();
    state.SetItemsProcessed(state.iterations() * (kLines + kSearches));
}

void BM_QListWidgetAddAndFind(benchmark::State &state) {
    QWidget form;
    auto *list = new QListWidget(&form);
    list->setGeometry(10, 10, 200, 200);
    for (auto _ : state) {
        const char *text = value_text(lines_value());
        QStringList lines;
        // Cuts at a carriage return, a newline or the pair. A line ending at the very end of the
        // text adds no empty item.
        for (const char *start = text; *start;) {
            const char *end = start;
            while (*end && *end != '\r' && *end != '\n')
                ++end;
            lines.append(ansi_to_qstring(std::string(start, end)));
            start = end;
            // The carriage return has to be tested first. In the other order "\r\n" would leave
            // its newline behind, and the next round would add an empty line for it.
            if (*start == '\r') ++start;
            if (*start == '\n') ++start;
        }
        list->clear();
        list->addItems(lines);
        for (const std::string &prefix : search_prefixes()) {
            // findItems goes through the whole list and collects each match, although only the
            // first is used. MatchStartsWith without MatchCaseSensitive ignores case.
            const QList<QListWidgetItem *> found =
                list->findItems(ansi_to_qstring(prefix), Qt::MatchStartsWith);
            // first() must not be called on an empty list. When nothing matches, the selection
            // from the previous search stays.
            if (!found.isEmpty()) list->setCurrentItem(found.first());
        }
        benchmark::DoNotOptimize(list->currentRow());
    }
    state.SetItemsProcessed(state.iterations() * (kLines + kSearches));
}

BENCHMARK(BM_ListFieldFillAndSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QListWidgetAddAndFind)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    // The two strings have to equal the names that BENCHMARK takes from the functions, so renaming
    // a function means changing them here too.
    return RunGuiBenchmarks(argc, argv, {{"BM_ListFieldFillAndSearch", "BM_QListWidgetAddAndFind"}},
                            [] {
                                RegisterStandardFieldControls();
                                return true;
                            });
}
