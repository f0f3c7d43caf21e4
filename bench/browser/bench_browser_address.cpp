// The address box's list filled from the folder tree with the Desktop selected (the Desktop,
// its 300 folders and places, the mounts), against a QComboBox filled with the same texts and
// icons in the same order.
#include "browser/frame/address_box.h"
#include "browser/tree/system_icons.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/tree/tree_kinds.h"
#include "browser/tree/tree_root.h"
#include "interleaved.h"
#include "platform/shell/shell_drives.h"
#include "ratio_reporter.h"
#include "testing/scoped_home.h"
#include "testing/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QIcon>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times refilling the address box from the folder tree against inserting the same entries into a
// plain combo box. main prepares the surroundings in order: application, temporary home with its
// Desktop folders, mount table, tree kinds and icons. The tree is built on first use and shared by
// both benchmarks, so tree() must not be called before that preparation is done.
constexpr int kFolders = 300;

testing_support::TempFolder &home() {
    static testing_support::TempFolder folder("bench-address");
    return folder;
}

// The view is held by pointer, so it is not destroyed with the statics after the application has
// gone; main deletes it.
CTreeComputerView &tree() {
    static CTreeComputerView *view = [] {
        auto *made = new CTreeComputerView;
        made->OnInitialUpdate();
        if (CPhysicalTreeRootCtl *root = made->InsertRoot(0xE0)) root->Select();
        return made;
    }();
    return *view;
}

void BM_FillAddressList(benchmark::State &state) {
    CAddressBox::Hooks hooks;
    hooks.tree = [] { return &tree(); };
    CAddressBox box(hooks);
    for (auto _ : state) {
        box.FillAddressList();
        benchmark::DoNotOptimize(box.count());
    }
    // Guards against timing a nearly empty list: fewer than 300 entries means the Desktop's
    // folders did not get in.
    if (box.count() < kFolders) state.SkipWithError("the list lacks the Desktop's folders");
}

void BM_QComboBoxFill(benchmark::State &state) {
    CAddressBox::Hooks hooks;
    hooks.tree = [] { return &tree(); };
    CAddressBox source(hooks);
    // Filled once outside the loop, so the peer pays only for clearing and inserting, not for
    // walking the tree.
    source.FillAddressList();
    std::vector<std::pair<QIcon, QString>> entries;
    for (int i = 0; i < source.count(); ++i)
        entries.emplace_back(source.itemIcon(i), source.itemText(i));
    QComboBox box;
    box.setEditable(true);
    for (auto _ : state) {
        box.clear();
        for (int i = 0; i < int(entries.size()); ++i)
            box.insertItem(i, entries[std::size_t(i)].first, entries[std::size_t(i)].second);
        benchmark::DoNotOptimize(box.count());
    }
}

} // namespace

BENCHMARK(BM_FillAddressList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QComboBoxFill)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    // Must precede QApplication, which reads the variable when constructed. A platform already
    // chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Stays in force until main returns, so the tree built later sees the temporary Desktop.
    const testing_support::ScopedHome scoped(home().path().string());
    for (int i = 0; i < kFolders; ++i)
        std::filesystem::create_directories(home().path() / "Desktop" /
                                            ("folder " + std::to_string(i)));
    // One fixed mount keeps the list the same on every machine.
    SetMountTable([] { return std::vector<MountEntry>{{"/", "ext4", "", false}}; });
    RegisterFolderTreeKinds();
    InitSystemImageLists();
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_FillAddressList", "BM_QComboBoxFill"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Deleted while the application and the icon lists still exist. tree() must not be called
    // afterwards, as its static pointer is not reset.
    delete &tree();
    FreeSystemImageLists();
    SetMountTable({});
    return 0;
}
