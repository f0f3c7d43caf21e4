// The folder tree view expanding a folder of 5,000 sub-folders, through the folder kinds over
// the shell layer (listing, attributes, icons, nodes, sort) and its first paint, against a
// QTreeWidget filled from a directory_iterator listing of the same folder, given a folder icon
// each, sorted and painted.
#include "browser/tree/system_icons.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/tree/tree_kinds.h"
#include "browser/tree/tree_root.h"
#include "interleaved.h"
#include "platform/shell/shell_drives.h"
#include "ratio_reporter.h"
#include "testing/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFolders = 5000;
constexpr int kViewWidth = 300, kViewHeight = 600;

testing_support::TempFolder &drive() {
    static testing_support::TempFolder folder("bench-tree-expand");
    return folder;
}

std::string big_folder() {
    return (drive().path() / "big").string();
}

// Named in no order the sort keeps: the number's digits reversed.
void make_fixtures() {
    for (int i = 0; i < kFolders; ++i) {
        std::string name = std::to_string(i);
        name.assign(name.rbegin(), name.rend());
        std::filesystem::create_directories(big_folder() + "/folder" + name + "_" +
                                            std::to_string(i));
    }
}

CTreeCtlData *child_named(CTreeCtlData *parent, const QString &name) {
    parent->Expand();
    for (CTreeCtlData *child = parent->GetFirstChild(); child; child = child->GetNextSibling())
        if (child->GetName() == name) return child;
    return nullptr;
}

// Each side's tree of the run before goes while the timing is paused, the last one after the
// timed loop.
void BM_TreeViewExpand(benchmark::State &state) {
    std::unique_ptr<CTreeComputerView> kept;
    for (auto _ : state) {
        state.PauseTiming();
        kept = std::make_unique<CTreeComputerView>();
        CTreeComputerView &view = *kept;
        view.resize(kViewWidth, kViewHeight);
        view.OnInitialUpdate();
        view.show();
        CPhysicalTreeRootCtl *root = view.InsertRoot(0xE0);
        CTreeCtlData *computer = root ? child_named(root, QStringLiteral("Computer")) : nullptr;
        CTreeCtlData *disk =
            computer
                ? child_named(computer, QString::fromStdString(drive().path().filename().string()))
                : nullptr;
        CTreeCtlData *big = disk ? child_named(disk, QStringLiteral("big")) : nullptr;
        if (!big) {
            state.SkipWithError("the folder has no node");
            return;
        }
        state.ResumeTiming();
        big->Expand();
        view.scrollToItem(big->GetTreeItem(), QAbstractItemView::PositionAtTop);
        benchmark::DoNotOptimize(view.grab());
        if (big->GetTreeItem()->childCount() != kFolders) {
            state.SkipWithError("the folder does not show its sub-folders");
            return;
        }
    }
}

void BM_QTreeWidgetExpand(benchmark::State &state) {
    std::unique_ptr<QTreeWidget> kept;
    for (auto _ : state) {
        state.PauseTiming();
        kept = std::make_unique<QTreeWidget>();
        QTreeWidget &view = *kept;
        view.setHeaderHidden(true);
        view.resize(kViewWidth, kViewHeight);
        view.show();
        const QIcon icon = view.style()->standardIcon(QStyle::SP_DirIcon);
        auto *top = new QTreeWidgetItem(&view, QStringList(QStringLiteral("big")));
        top->setIcon(0, icon);
        state.ResumeTiming();
        for (const std::filesystem::directory_entry &entry :
             std::filesystem::directory_iterator(big_folder())) {
            if (!entry.is_directory()) continue;
            auto *child = new QTreeWidgetItem(
                top, QStringList(QString::fromStdString(entry.path().filename().string())));
            child->setIcon(0, icon);
            child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
        top->sortChildren(0, Qt::AscendingOrder);
        top->setExpanded(true);
        view.scrollToItem(top, QAbstractItemView::PositionAtTop);
        benchmark::DoNotOptimize(view.grab());
    }
}

} // namespace

BENCHMARK(BM_TreeViewExpand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTreeWidgetExpand)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    make_fixtures();
    const std::string root = drive().path().string();
    SetMountTable([root] {
        return std::vector<MountEntry>{{"/", "ext4", "", false}, {root, "ext4", "", false}};
    });
    RegisterFolderTreeKinds();
    InitSystemImageLists();
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_TreeViewExpand", "BM_QTreeWidgetExpand"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FreeSystemImageLists();
    SetMountTable({});
    return 0;
}
