// The folder tree populating one level of 10,000 folders against QFileSystemModel loading the
// same folder until it tells that the folder is loaded; the drive of that level refreshing its
// 10,000 folder nodes against a bare directory_iterator walk of the folder; icon indices of
// 20,000 files through the per-extension cache against QMimeDatabase asked for each path, and
// the same files as a listing tells them regular against QMimeDatabase asked by extension.
#include "browser/tree/system_icons.h"
#include "browser/tree/tree_control.h"
#include "browser/tree/tree_kinds.h"
#include "browser/tree/tree_root.h"
#include "interleaved.h"
#include "platform/shell/shell_drives.h"
#include "platform/shell/shell_folder.h"
#include "ratio_reporter.h"
#include "testing/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr int kFolders = 10000;
constexpr int kFiles = 20000;

testing_support::TempFolder &folders() {
    static testing_support::TempFolder folder("bench-tree-folders");
    return folder;
}

testing_support::TempFolder &files() {
    static testing_support::TempFolder folder("bench-tree-files");
    return folder;
}

std::vector<QString> &file_paths() {
    static std::vector<QString> paths;
    return paths;
}

void make_fixtures() {
    for (int i = 0; i < kFolders; ++i)
        std::filesystem::create_directory(folders().file("folder" + std::to_string(i)));
    const char *extensions[] = {".jpg", ".png", ".txt", ".html", ".gif", ".css", ".pdf", ".zip"};
    for (int i = 0; i < kFiles; ++i) {
        const std::string path = files().file("file" + std::to_string(i) + extensions[i % 8]);
        std::ofstream(path) << "x";
        file_paths().push_back(QString::fromStdString(path));
    }
}

// A folder that lists its folders as children, as the local folder kinds do.
class FolderItem : public CPhysicalTreeCtlItem {
public:
    using CPhysicalTreeCtlItem::CPhysicalTreeCtlItem;
    int AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) override {
        std::uint32_t attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
        if (FAILED(shellFolder_->GetAttributesOf(id, attributes)) || !(attributes & SFGAO_FOLDER))
            return 0;
        QString name;
        if (FAILED(shellFolder_->GetDisplayNameOf(id, SHGDN_NORMAL, name))) return 0;
        auto *child = new FolderItem(this, name, CopyItemId(allocator, &id), attributes);
        if (child->InsertIntoTree(child)) return 1;
        delete child;
        return 0;
    }
    int PopulateChildren() override {
        std::vector<ItemIdList> ids;
        if (FAILED(shellFolder_->EnumObjects(SHCONTF_FOLDERS, ids))) return 0;
        int added = 0;
        for (const ItemIdList &id : ids)
            added += AddChild(id, std::pmr::get_default_resource());
        return added;
    }
    bool HasChildren() override { return Attributes() & SFGAO_HASSUBFOLDER; }
};

// The top of the measured tree: the folder of the 10,000, bound from the Desktop.
class TopItem : public FolderItem {
public:
    TopItem(TreeControl *tree, std::shared_ptr<ShellFolder> folder)
        : FolderItem(nullptr, QStringLiteral("top"), nullptr, SFGAO_HASSUBFOLDER), tree_(tree) {
        shellFolder_ = std::move(folder);
    }
    TreeControl *GetTreeCtrl() override { return tree_; }

private:
    TreeControl *tree_;
};

void BM_TreePopulate(benchmark::State &state) {
    const std::shared_ptr<ShellFolder> desktop = ShellDesktopFolder();
    for (auto _ : state) {
        QTreeWidget widget;
        TreeControl control(&widget);
        ItemIdList id;
        std::shared_ptr<ShellFolder> folder;
        desktop->ParseDisplayName(QString::fromStdString(folders().path().string()), id);
        desktop->BindToObject(id, folder);
        auto *top = new TopItem(&control, folder);
        top->InsertIntoTree(top);
        top->Expand();
        benchmark::DoNotOptimize(top->GetTreeItem()->childCount());
    }
}

void BM_FileSystemModel(benchmark::State &state) {
    for (auto _ : state) {
        QFileSystemModel model;
        model.setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
        QEventLoop loop;
        QObject::connect(&model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
        const QModelIndex root =
            model.setRootPath(QString::fromStdString(folders().path().string()));
        loop.exec();
        benchmark::DoNotOptimize(model.rowCount(root));
    }
}

CTreeCtlData *child_named(CTreeCtlData *parent, const QString &name) {
    parent->Expand();
    for (CTreeCtlData *child = parent->GetFirstChild(); child; child = child->GetNextSibling())
        if (child->GetName() == name) return child;
    return nullptr;
}

// The folder of the 10,000 as a drive of its own under Computer, its level populated once and
// then refreshed: every node checked against one listing, nothing added.
void BM_TreeRefresh(benchmark::State &state) {
    const std::string root = folders().path().string();
    SetMountTable([root] {
        return std::vector<MountEntry>{{"/", "ext4", "", false}, {root, "ext4", "", false}};
    });
    RegisterFolderTreeKinds();
    QTreeWidget widget;
    TreeControl control(&widget);
    auto *top = new CPhysicalTreeRootCtl(&control, nullptr, QStringLiteral("Desktop"), nullptr, 0,
                                         SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    top->InsertIntoTree(top);
    CTreeCtlData *computer = child_named(top, QStringLiteral("Computer"));
    CTreeCtlData *drive =
        computer
            ? child_named(computer, QString::fromStdString(folders().path().filename().string()))
            : nullptr;
    if (!drive) {
        state.SkipWithError("the drive of the folders has no node");
        return;
    }
    drive->Expand();
    if (drive->GetTreeItem()->childCount() != kFolders) {
        state.SkipWithError("the drive does not show the folders");
        return;
    }
    for (auto _ : state) {
        drive->RefreshChildren();
        benchmark::DoNotOptimize(drive->GetTreeItem()->childCount());
    }
    SetMountTable({});
}

// The peer: the folder's entries listed, each folder's name kept.
void BM_DirectoryWalk(benchmark::State &state) {
    for (auto _ : state) {
        std::vector<std::string> names;
        for (const std::filesystem::directory_entry &entry :
             std::filesystem::directory_iterator(folders().path()))
            if (entry.is_directory()) names.push_back(entry.path().filename().string());
        benchmark::DoNotOptimize(names.size());
    }
}

void BM_CachedIconIndices(benchmark::State &state) {
    for (auto _ : state)
        for (const QString &path : file_paths())
            benchmark::DoNotOptimize(GetSystemIconIndex(path, 0x4001));
}

void BM_MimeLookups(benchmark::State &state) {
    const QMimeDatabase types;
    for (auto _ : state)
        for (const QString &path : file_paths())
            benchmark::DoNotOptimize(types.mimeTypeForFile(path).iconName());
}

// The files as a listing gives them, its entry type telling the regular ones: neither side asks
// the file system again.
std::vector<QString> listed_files() {
    std::vector<QString> paths;
    for (const std::filesystem::directory_entry &entry :
         std::filesystem::directory_iterator(files().path()))
        if (entry.is_regular_file()) paths.push_back(QString::fromStdString(entry.path().string()));
    return paths;
}

void BM_ListedIconIndices(benchmark::State &state) {
    const std::vector<QString> paths = listed_files();
    for (auto _ : state)
        for (const QString &path : paths)
            benchmark::DoNotOptimize(GetListedFileIconIndex(path, 0x4001));
}

void BM_ListedMimeLookups(benchmark::State &state) {
    const QMimeDatabase types;
    const std::vector<QString> paths = listed_files();
    for (auto _ : state)
        for (const QString &path : paths)
            benchmark::DoNotOptimize(
                types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).iconName());
}

} // namespace

BENCHMARK(BM_TreePopulate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileSystemModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectoryWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedIconIndices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MimeLookups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListedIconIndices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListedMimeLookups)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    make_fixtures();
    InitSystemImageLists();
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_TreePopulate", "BM_FileSystemModel"},
        {"BM_TreeRefresh", "BM_DirectoryWalk"},
        {"BM_CachedIconIndices", "BM_MimeLookups"},
        {"BM_ListedIconIndices", "BM_ListedMimeLookups"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FreeSystemImageLists();
    return 0;
}
