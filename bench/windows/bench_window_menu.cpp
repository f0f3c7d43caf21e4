// A menu bar of 25 pop-ups of 20 items, 500 items in all, 200 of them with an accelerator
// text. One side builds the script window menu from its definition (the engine's menu
// record, command ids, owner-drawn items, the accelerator table) and destroys it; the other
// makes the same bar directly as a QMenuBar of QMenus and QActions with QKeySequence
// shortcuts from the same texts, and deletes it.
#include "gui_bench.h"

#include "app/windows/window_menu.h"

#include "engine/kelgen.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kPopups = 25;
constexpr int kItemsPerPopup = 20;
constexpr int kAccelerators = 200;

struct ItemText {
    std::string slot; // key marker and label
    std::string label;
    std::string keys; // empty for none
};

// 200 distinct key texts: six modifier sets over the letters, four over the named keys.
std::vector<std::string> accelerator_texts() {
    std::vector<std::string> out;
    const char *letter_sets[] = {"ctrl+",      "ctrl+shift+", "alt+",
                                 "alt+shift+", "ctrl+alt+",   "ctrl+alt+shift+"};
    for (const char *set : letter_sets)
        for (char c = 'a'; c <= 'z'; ++c)
            out.push_back(std::string(set) + c);
    const char *key_sets[] = {"", "ctrl+", "shift+", "alt+"};
    const char *keys[] = {"f1", "f2", "f3", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    for (const char *set : key_sets)
        for (const char *key : keys)
            out.push_back(std::string(set) + key);
    out.resize(kAccelerators);
    return out;
}

const std::vector<std::vector<ItemText>> &popups() {
    static const std::vector<std::vector<ItemText>> all = [] {
        std::vector<std::string> keys = accelerator_texts();
        std::vector<std::vector<ItemText>> out(kPopups);
        int n = 0;
        for (int p = 0; p < kPopups; ++p)
            for (int i = 0; i < kItemsPerPopup; ++i, ++n) {
                std::string label = "Item " + std::to_string(n);
                char marker = char('a' + i);
                out[std::size_t(p)].push_back(
                    {std::string(1, marker) + " " + label, label,
                     n % 5 < 2 ? keys[std::size_t(n / 5 * 2 + n % 5)] : std::string()});
            }
        return out;
    }();
    return all;
}

Symbol *menu_definition() {
    static Symbol *bar = [] {
        Symbol *b = set_variable("bench_bar", TYPE_CHAR, 0, 0, "bench_bar");
        for (int p = 0; p < kPopups; ++p) {
            std::string name = "bench_popup" + std::to_string(p);
            Symbol *popup = set_variable(name.c_str(), TYPE_CHAR, 0, 0, name.c_str());
            for (const ItemText &item : popups()[std::size_t(p)])
                def_slot(popup, item.slot.c_str(), make_constant(TYPE_CHAR, 0, 0, "bench_item"),
                         item.keys.empty() ? YESSYM
                                           : make_constant(TYPE_CHAR, 0, 0, item.keys.c_str()),
                         MUSYM);
            std::string slot = std::string(1, char('A' + p)) + " Menu " + std::to_string(p);
            def_slot(b, slot.c_str(), popup, YESSYM, MUSYM);
        }
        return b;
    }();
    return bar;
}

void BM_WindowMenu(benchmark::State &state) {
    Symbol *definition = menu_definition();
    for (auto _ : state) {
        WindowMenu menu;
        menu.SetDefinition(definition);
        menu.Build(1);
        benchmark::DoNotOptimize(menu.acceleratorCount);
    }
    state.SetItemsProcessed(state.iterations() * kPopups * kItemsPerPopup);
}

void BM_DirectQMenu(benchmark::State &state) {
    for (auto _ : state) {
        auto *bar = new QMenuBar;
        int id = 1552, p = 0;
        for (const std::vector<ItemText> &items : popups()) {
            auto *popup = new QMenu(QString::fromLatin1("Menu ") + QString::number(p++));
            for (const ItemText &item : items) {
                auto *action = new QAction(QString::fromLatin1(item.label.c_str()), popup);
                action->setData(id++);
                if (!item.keys.empty())
                    action->setShortcut(QKeySequence(QString::fromLatin1(item.keys.c_str())));
                popup->addAction(action);
            }
            bar->addAction(popup->menuAction());
            popup->setParent(bar, popup->windowFlags());
        }
        benchmark::DoNotOptimize(bar);
        delete bar;
    }
    state.SetItemsProcessed(state.iterations() * kPopups * kItemsPerPopup);
}

BENCHMARK(BM_WindowMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectQMenu)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv, {{"BM_WindowMenu", "BM_DirectQMenu"}});
}
