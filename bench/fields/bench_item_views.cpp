// Item views: 2,000 "insert icon.png|icon.png|n|Item n" messages to a list-view field, whose
// pictures load through the image objects, against the same items added to a QListWidget with
// QIcons of the picture read by QImageReader at both sizes; and 1,000 "use found n" messages
// to a tree-view field of 10,000 items (100 parents of 99 children) against
// QAbstractItemModel::match on the data role, recursively, in a QTreeWidget of the same items.
#include "gui_bench.h"

#include "fields/field_control_classes.h"
#include "fields/item_image_seams.h"
#include "program/item_bitmaps.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "app/windows/cpr_win.h"
#include "engine/kelgen.h"
#include "engine/xtmain.h"
#include "image/image_object_layer.h"
#include "imaging/imaging_calls.h"

#include <QIcon>
#include <QImageReader>
#include <QListWidget>
#include <QTreeWidget>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kItems = 2000;
// Parents and children together make 100 * (99 + 1) = 10,000 tree items, numbered 0 to 9999. Both
// trees and find_numbers() build on this numbering, so a change to it has to reach all three.
constexpr int kParents = 100;
constexpr int kChildren = 99;
constexpr int kFinds = 1000;
constexpr const char *kIcon = "basn2c08.png";

// Makes one character constant for each text and keeps the order, which matters for the tree
// messages because they depend on the ones sent before them.
std::vector<Symbol *> constants_of(const std::vector<std::string> &texts) {
    std::vector<Symbol *> out;
    for (const std::string &text : texts)
        out.push_back(make_constant(TYPE_CHAR, 0, 0, text.c_str()));
    return out;
}

// Message 3 reads "insert basn2c08.png|basn2c08.png|3|Item 3": two picture names, the data number
// and the label.
const std::vector<Symbol *> &insert_messages() {
    static const std::vector<Symbol *> messages = [] {
        std::vector<std::string> texts;
        for (int i = 0; i < kItems; ++i)
            texts.push_back(std::string("insert ") + kIcon + "|" + kIcon + "|" + std::to_string(i) +
                            "|Item " + std::to_string(i));
        return constants_of(texts);
    }();
    return messages;
}

// Data numbers spread over the tree, children and parents, some found late.
const std::vector<int> &find_numbers() {
    // 7919 shares no factor with 10,000, so the 1,000 numbers are distinct, and each is below
    // 10,000 and so belongs to an item. i = 1 gives 7919, a child of parent 79; i = 100 gives
    // 1900, which is parent 19 itself.
    static const std::vector<int> numbers = [] {
        std::vector<int> out;
        for (int i = 0; i < kFinds; ++i)
            out.push_back(i * 7919 % (kParents * (kChildren + 1)));
        return out;
    }();
    return numbers;
}

// Holds a form, a window and one field with its control for the length of a benchmark. The member
// order matters: members are destroyed in reverse, so the field goes before the window and the
// form it points to.
struct FieldWindow {
    QWidget form;
    std::unique_ptr<CPR_WIN> window = std::make_unique<CPR_WIN>();
    CPR_FIELD field;
    // The constructor does not report a control that could not be made, so callers test
    // field.control before they send messages.
    explicit FieldWindow(int type) {
        window->kind = WINDOW_DIALOG;
        window->view = &form;
        field.window = window.get();
        field.type = type;
        field.object = set_variable("bench_view_object", TYPE_CHAR, 0, 0, "bench_view_object");
        field.box = std::make_unique<LayoutBox>(window.get());
        field.box->height = 300;
        field.CreateControlOfType(&form, 10, 10, 300, 0);
    }
    // The destructor body runs before any member is destroyed, so the control is taken down while
    // its form and window still exist.
    ~FieldWindow() { field.DestroyControl(); }
};

void BM_ListViewFieldInserts(benchmark::State &state) {
    FieldWindow list(FIELD_LISTVIEW);
    if (!list.field.control) state.SkipWithError("no list-view control");
    Symbol *clear = make_constant(TYPE_CHAR, 0, 0, "clear");
    for (auto _ : state) {
        // Sent on each pass, and timed, so that the inserts start from an emptied list as they do
        // after list->clear() on the other side.
        list.field.HandleCommand(clear);
        for (Symbol *insert : insert_messages())
            benchmark::DoNotOptimize(list.field.HandleCommand(insert));
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_QListWidgetIconInserts(benchmark::State &state) {
    QWidget form;
    auto *list = new QListWidget(&form);
    list->setGeometry(10, 10, 300, 300);
    // Depends on the reference path that the setup function in main sets before the benchmarks
    // run.
    const QString path = QString::fromLocal8Bit(get_reference_path()) + "/" + kIcon;
    for (auto _ : state) {
        list->clear();
        for (int i = 0; i < kItems; ++i) {
            // The file is opened and decoded again for each item, then scaled twice, so one pass
            // costs 2,000 reads and 4,000 scalings.
            QImageReader reader(path);
            const QImage picture = reader.read();
            QIcon icon;
            icon.addPixmap(QPixmap::fromImage(picture.scaled(16, 16)));
            icon.addPixmap(QPixmap::fromImage(picture.scaled(32, 32)));
            auto *item = new QListWidgetItem(icon, QString("Item %1").arg(i));
            item->setData(Qt::UserRole, i);
            // The list takes ownership of the item, and the clear at the start of the next pass
            // deletes it.
            list->addItem(item);
        }
        benchmark::DoNotOptimize(list->count());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

// Parent p gets number p * 100 and its children the 99 numbers after it: p = 2 gives 200 for the
// parent and 201 to 299 for the children. The two picture places before the number are left empty.
void fill_tree_field(CPR_FIELD &field) {
    std::vector<std::string> texts;
    for (int p = 0; p < kParents; ++p) {
        // Needed before each parent, because the group before it ended in the "set child" state.
        texts.push_back("set root");
        texts.push_back("insert ||" + std::to_string(p * (kChildren + 1)) + "|Parent");
        texts.push_back("set child");
        for (int c = 1; c <= kChildren; ++c)
            texts.push_back("insert ||" + std::to_string(p * (kChildren + 1) + c) + "|Child");
    }
    for (Symbol *message : constants_of(texts))
        field.HandleCommand(message);
}

void BM_TreeFieldUseFound(benchmark::State &state) {
    FieldWindow tree(FIELD_TREE);
    if (!tree.field.control) state.SkipWithError("no tree-view control");
    fill_tree_field(tree.field);
    std::vector<std::string> texts;
    for (int n : find_numbers())
        texts.push_back("use found " + std::to_string(n));
    // Built before the loop, so the timing covers the handling of the messages and not their
    // making.
    const std::vector<Symbol *> finds = constants_of(texts);
    for (auto _ : state)
        for (Symbol *find : finds)
            benchmark::DoNotOptimize(tree.field.HandleCommand(find));
    state.SetItemsProcessed(state.iterations() * kFinds);
}

void BM_QTreeWidgetMatch(benchmark::State &state) {
    QWidget form;
    auto *tree = new QTreeWidget(&form);
    for (int p = 0; p < kParents; ++p) {
        auto *parent = new QTreeWidgetItem(tree, {"Parent"});
        // Stored as an int under the role that match() searches, with the same numbering as the
        // tree field.
        parent->setData(0, Qt::UserRole, p * (kChildren + 1));
        for (int c = 1; c <= kChildren; ++c)
            (new QTreeWidgetItem(parent, {"Child"}))
                ->setData(0, Qt::UserRole, p * (kChildren + 1) + c);
    }
    QAbstractItemModel *model = tree->model();
    for (auto _ : state)
        for (int n : find_numbers()) {
            // The search starts at the first top-level row and stops at one hit, which is enough
            // because the numbers are unique. Without MatchRecursive only the 100 parents would be
            // compared, and a child number such as 7919 would never be found.
            const QModelIndexList found = model->match(model->index(0, 0), Qt::UserRole, n, 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive);
            benchmark::DoNotOptimize(found.size());
        }
    state.SetItemsProcessed(state.iterations() * kFinds);
}

BENCHMARK(BM_ListViewFieldInserts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QListWidgetIconInserts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeFieldUseFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTreeWidgetMatch)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv,
                            {{"BM_ListViewFieldInserts", "BM_QListWidgetIconInserts"},
                             {"BM_TreeFieldUseFound", "BM_QTreeWidgetMatch"}},
                            [] {
                                RegisterStandardFieldControls();
                                // TESSARY_PNGSUITE has to name the directory that holds kIcon,
                                // since the QListWidget side joins the two with a slash.
                                set_reference_path(TESSARY_PNGSUITE);
                                ItemImages().itemBitmap = ItemBitmapOfPicture;
                                // On failure the setup ends here with false, before the image
                                // objects are installed.
                                if (!BindImagingLibrary()) return false;
                                InstallImageObjects();
                                return true;
                            });
}
