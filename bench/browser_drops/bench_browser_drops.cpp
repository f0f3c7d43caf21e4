// Ours pastes the tree into the folder the view shows as the frame's Paste does (a dropped-files
// block handed to DropFiles); the peer is cp -a. Each copy is removed before the next, outside
// the timing. The watches: ours adds the folders to a running monitor of their mount, the peer
// gives them to a QFileSystemWatcher; both made and dropped outside the timing. The trash: the
// view's deletion of 1,000 selected files into the home's trash (the question answered yes,
// the view read again) against a QFile::moveToTrash loop; the trash emptied between runs.
#include "interleaved.h"
#include "peer_run.h"
#include "ratio_reporter.h"

#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/drive_monitors.h"
#include "browser/tree/system_icons.h"

#include "platform/base/code_page.h"
#include "platform/base/registry.h"
#include "platform/gui/dropped_files.h"
#include "platform/gui/gui_platform.h"
#include "platform/shell/file_operation.h"
#include "platform/shell/shell_drives.h"
#include "testing/scoped_home.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QFile>
#include <QFileSystemWatcher>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Makes a tree of files and 50,000 folders under `root`, then times three pairs of jobs on them,
// one function for each side of a pair. main fills `root`, `folders` and `view` before the
// benchmarks run, and the functions, which receive nothing but the state, read these shared
// globals. The two paste sides, like the two trash sides, work in folders of their own, while the
// trash is shared and so emptied by make_trash_files before each pass. A failed check marks its
// run through SkipWithError instead of ending the program.
constexpr int TREE_FILES = 1000;
// With TREE_FILES this makes 200 MB to copy: 1000 files of 200,000 bytes.
constexpr std::size_t TREE_FILE_BYTES = 200 * 1000;
constexpr int WATCHED_FOLDERS = 50000;
constexpr int TRASHED_FILES = 1000;

std::string root;
std::unique_ptr<CBrowserAppView> view;
std::vector<std::string> folders;

std::string at(const std::string &name) {
    return root + "/" + name;
}

// f999 is the last file make_files writes, in d9 because 999 / 100 is 9, so its presence stands
// for the whole paste. The copy must be gone before the next pass, or that pass would meet files
// of the same names.
void BM_paste_ours(benchmark::State &state) {
    for (auto _ : state) {
        view->DropFiles(MakeDroppedFilesBlock({at("tree")}, QPoint()), at("paste-ours"));
        state.PauseTiming();
        if (!fs::exists(at("paste-ours/tree/d9/f999"))) state.SkipWithError("the paste failed");
        fs::remove_all(at("paste-ours/tree"));
        state.ResumeTiming();
    }
}

// The target folder already exists, so cp puts the copy at paste-peer/tree, the path removed
// below.
void BM_paste_cp(benchmark::State &state) {
    for (auto _ : state) {
        if (!PeerRanCleanly({BROWSER_DROPS_BENCH_CP, "-a", at("tree"), at("paste-peer")}))
            state.SkipWithError("cp failed");
        state.PauseTiming();
        fs::remove_all(at("paste-peer/tree"));
        state.ResumeTiming();
    }
}

// The drive is looked up once, before the loop; main's mount table makes `root` a mount of its
// own, so the monitor is started for that one and not for the disk beneath it.
void BM_watch_ours(benchmark::State &state) {
    ShellDrive drive;
    DriveOfPath(root, drive);
    for (auto _ : state) {
        state.PauseTiming();
        auto monitors = std::make_unique<DriveMonitors>([](int) {});
        monitors->Start(drive);
        state.ResumeTiming();
        if (monitors->WatchFolders(folders) != WATCHED_FOLDERS)
            state.SkipWithError("a watch failed");
        state.PauseTiming();
        // Reset while the timer is paused; left to the end of the scope, the monitor would be
        // destroyed with the timer running.
        monitors.reset();
        state.ResumeTiming();
    }
}

// The path list is converted before the loop, so the conversion is not timed. addPaths returns the
// paths it could not watch, so an empty list means that all 50,000 were taken.
void BM_watch_qt(benchmark::State &state) {
    QStringList paths;
    for (const std::string &folder : folders)
        paths << QString::fromStdString(folder);
    for (auto _ : state) {
        state.PauseTiming();
        auto watcher = std::make_unique<QFileSystemWatcher>();
        state.ResumeTiming();
        if (!watcher->addPaths(paths).isEmpty()) state.SkipWithError("a watch failed");
        state.PauseTiming();
        watcher.reset();
        state.ResumeTiming();
    }
}

// The user said yes; nothing fails.
class YesMonitor : public FileOperationMonitor {
public:
    // Begin, Error and End do nothing, so a failure leaves no trace here; BM_trash_ours finds it
    // by counting the items left in the view.
    void Begin(const FileOperationRequest &, std::int64_t, int) override {}
    bool Progress(const std::string &, std::int64_t) override { return true; }
    int AskOverwrite(const std::string &, const std::string &) override { return OVERWRITE_NO; }
    bool ConfirmDelete(const std::vector<std::string> &, bool) override { return true; }
    void Error(const std::string &, const std::string &) override {}
    void End() override {}
};

// The home is `root` during the run, which puts its trash at root/.local/share/Trash. Removing it
// keeps t0.jpg and the rest from meeting their namesakes of an earlier pass; a trash that does not
// exist yet is no error for remove_all.
void make_trash_files(const std::string &side) {
    fs::remove_all(at(".local/share/Trash"));
    fs::create_directories(at(side));
    for (int i = 0; i < TRASHED_FILES; ++i)
        std::ofstream(at(side + "/t" + std::to_string(i) + ".jpg")) << "x";
}

void BM_trash_ours(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        make_trash_files("trash-ours");
        // The files are new in each pass, so the folder is read again before its items are
        // selected one by one; both steps stay outside the timing.
        view->LoadFolder(at("trash-ours"));
        for (int i = 0; i < view->GetItems().GetCount(); ++i)
            view->GetSelection().Select(i, SELECT_ADD);
        YesMonitor monitor;
        state.ResumeTiming();
        view->DeleteSelection(false, monitor);
        state.PauseTiming();
        // The count comes from the view's own list, so zero needs the files gone and the list
        // brought up to date.
        if (view->GetItems().GetCount() != 0) state.SkipWithError("a file stayed");
        state.ResumeTiming();
    }
}

void BM_trash_qt(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        make_trash_files("trash-qt");
        state.ResumeTiming();
        for (int i = 0; i < TRASHED_FILES; ++i)
            if (!QFile::moveToTrash(
                    QString::fromStdString(at("trash-qt/t" + std::to_string(i) + ".jpg"))))
                state.SkipWithError("a file stayed");
    }
}

// Returns false when a write fails; the folder calls throw instead. Everything the benchmarks read
// is made here, once.
bool make_files() {
    std::vector<char> block(TREE_FILE_BYTES);
    // A multiplicative pattern fills the block with varied bytes without a random generator, so
    // each run copies the same data.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = char((i * 2654435761u) >> 13);
    for (int i = 0; i < TREE_FILES; ++i) {
        const std::string folder = at("tree/d" + std::to_string(i / 100));
        if (i % 100 == 0) fs::create_directories(folder);
        // The flips add up: file 0 has byte 0 changed, file 1 bytes 0 and 1, file 999 bytes 0 to
        // 999. No two files are therefore equal, though one block serves them all.
        block[std::size_t(i)] ^= 1;
        std::ofstream file(folder + "/f" + std::to_string(i), std::ios::binary);
        if (!file.write(block.data(), std::streamsize(block.size()))) return false;
    }
    for (const char *made : {"paste-ours", "paste-peer"})
        fs::create_directories(at(made));
    for (int i = 0; i < WATCHED_FOLDERS; ++i) {
        // A thousand folders to each parent: number 12345 becomes many/g12/f12345.
        folders.push_back(at("many/g" + std::to_string(i / 1000) + "/f" + std::to_string(i)));
        fs::create_directories(folders.back());
    }
    return true;
}

} // namespace

// Wall time is used because cp works in a process of its own, whose CPU time would not count as
// this one's. One iteration is enough for jobs this long.
BENCHMARK(BM_paste_ours)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_paste_cp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_watch_ours)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_watch_qt)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_trash_ours)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_trash_qt)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv) {
    // Qt reads the variable when the application object is made, so it is set first; a value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    testing_support::TempFolder registry("bench-drops-registry");
    testing_support::TempFolder cache("bench-drops-cache");
    testing_support::TempFolder files("bench-drops-files");
    root = files.path().string();
    // The trash beside the files, as the home's trash is beside a user's files.
    testing_support::ScopedHome home(root);
    // The registry folder is set before the first setting is written, so that the write goes to
    // the run's own folder.
    platform_set_registry_folder(registry.path().string());
    WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache.path().string());
    theBrowserApp().m_fileTypes.LoadDefaultTypes();
    if (!InitSystemImageLists() || !make_files()) {
        std::fprintf(stderr, "cannot make the benchmark's files\n");
        return 1;
    }
    // The files' folder is a fixed mount of its own, whatever file system holds it.
    SetMountTable([] { return std::vector<MountEntry>{{root, "ext4", "", false}}; });
    view = std::make_unique<CBrowserAppView>(std::make_shared<CBrowserAppDoc>());
    view->LoadFolder(at("paste-ours"));
    InitializeInterleaved(&argc, argv, 3);
    RatioReporter reporter({{"BM_paste_ours", "BM_paste_cp"},
                            {"BM_watch_ours", "BM_watch_qt"},
                            {"BM_trash_ours", "BM_trash_qt"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The view is a global widget, so it is released here, while `app` still exists; static
    // destruction would come after the application object is gone.
    view.reset();
    theBrowserApp().StopBuildThread();
    FreeSystemImageLists();
    return 0;
}
