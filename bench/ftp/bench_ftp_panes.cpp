// The file panes against their peers, in the same run: a local pane listing a folder of
// 20,000 files and sorting it by size, against QDir's sorted listing of it; and a server
// pane downloading a tree of 50 folders and 1,000 files from vsftpd on loopback into a fresh
// folder, against wget --mirror of the same tree; both write new files through the page cache.
// Emptying the target folder and counting what arrived are not timed.
#include "file_list.h"
#include "ftp_library.h"
#include "interleaved.h"
#include "peer_run.h"
#include "ratio_reporter.h"
#include "remote_file_list.h"
#include "server_process.h"
#include "zarnftp/zarn_ftp.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

constexpr int listed_files = 20000;
constexpr int tree_folders = 50;
constexpr int files_per_folder = 20;
constexpr int tree_file_size = 4096;

struct Setup {
    TempFolder folder;
    ServerProcess server;
    std::string listed = folder.file("listed");
    std::string root = folder.file("root");
    std::string downloads = folder.file("downloads");
    bool ready = false;

    Setup() {
        ::mkdir(listed.c_str(), 0755);
        std::string content(tree_file_size, 'x');
        char name[64];
        for (int i = 0; i < listed_files; ++i) {
            std::snprintf(name, sizeof name, "/file-%05d.htm", i);
            write_file(listed + name, std::string(static_cast<std::size_t>(i % 977), 'f'));
        }
        ::mkdir(root.c_str(), 0755);
        ::mkdir((root + "/tree").c_str(), 0755);
        ::mkdir(downloads.c_str(), 0755);
        for (int f = 0; f < tree_folders; ++f) {
            std::string sub = root + "/tree/folder-" + std::to_string(f);
            ::mkdir(sub.c_str(), 0755);
            for (int i = 0; i < files_per_folder; ++i)
                write_file(sub + "/page-" + std::to_string(i) + ".htm", content);
        }
        ::mkdir(folder.file("vsftpd").c_str(), 0755);
        ready = server.start_vsftpd(folder.file("vsftpd"), root) &&
                FTP_Connect(0, "127.0.0.1", "anonymous", "guest@", server.port(), 30, "none", "", 0,
                            "", "", 1) == 0;
    }
};

Setup &setup() {
    static Setup shared;
    return shared;
}

void BM_pane_list_by_size(benchmark::State &state) {
    CFtpFileList pane;
    QString folder = QString::fromStdString(setup().listed);
    for (auto _ : state) {
        pane.ChangeFolder(folder);
        pane.SortByColumn(1);
        if (pane.RowCount() != listed_files + 1) state.SkipWithError("listing failed");
    }
}

void BM_qdir_list_by_size(benchmark::State &state) {
    QDir dir(QString::fromStdString(setup().listed));
    for (auto _ : state) {
        QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDot, QDir::Size);
        if (entries.size() != listed_files + 1) state.SkipWithError("listing failed");
    }
}

// A fresh, empty folder for one download.
std::string fresh_download_folder(const char *name) {
    std::string target = setup().downloads + "/" + name;
    std::filesystem::remove_all(target);
    std::filesystem::create_directory(target);
    return target;
}

bool complete(const std::string &tree) {
    std::error_code error;
    std::size_t files = 0;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(tree, error))
        if (entry.is_regular_file() && entry.path().extension() == ".htm") ++files;
    return files == tree_folders * files_per_folder;
}

void BM_tree_download_pane(benchmark::State &state) {
    CFtpRemoteFileList remote;
    CFtpFileList local;
    remote.m_bRemote = 1;
    remote.m_strFolder = "/";
    for (auto _ : state) {
        state.PauseTiming();
        std::string target = fresh_download_folder("pane");
        local.m_strFolder = QString::fromStdString(target);
        state.ResumeTiming();
        remote.DownloadFolderTree(local.m_strFolder, "/tree", &local);
        state.PauseTiming();
        if (!complete(target)) state.SkipWithError("download incomplete");
        state.ResumeTiming();
    }
}

void BM_tree_download_wget(benchmark::State &state) {
    std::string url =
        "ftp://anonymous:guest@127.0.0.1:" + std::to_string(setup().server.port()) + "/tree/";
    for (auto _ : state) {
        state.PauseTiming();
        std::string target = fresh_download_folder("wget");
        state.ResumeTiming();
        bool ran = PeerRanCleanly(
            {FTP_BENCH_WGET, "-q", "--mirror", "-nH", "--cut-dirs=1", "-P", target, url});
        state.PauseTiming();
        if (!ran || !complete(target)) state.SkipWithError("wget failed");
        state.ResumeTiming();
    }
}

BENCHMARK(BM_pane_list_by_size)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_qdir_list_by_size)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_tree_download_pane)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_tree_download_wget)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InitializeInterleaved(&argc, argv);
    if (!setup().ready) {
        std::fprintf(stderr, "the FTP server did not start\n");
        return 1;
    }
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_pane_list_by_size", "BM_qdir_list_by_size"},
        {"BM_tree_download_pane", "BM_tree_download_wget"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
