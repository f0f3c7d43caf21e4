// A 64 MiB download through the open client window, with its progress, its log and its message
// pump on, against the curl program fetching the same file from the same vsftpd on loopback;
// neither file is synced to the disk: the window syncs only a download that replaces a file,
// and each run downloads a new one.
#include "client_dialog.h"
#include "file_list.h"
#include "ftp_library.h"
#include "interleaved.h"
#include "peer_run.h"
#include "ratio_reporter.h"
#include "remote_file_list.h"
#include "server_process.h"
#include "zarnftp/zarn_ftp.h"

#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTimer>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t file_size = 64u << 20;

struct Setup {
    TempFolder folder;
    ServerProcess server;
    std::string root = folder.file("root");
    std::string downloads = folder.file("downloads");
    CFtpClientDlg *dialog = nullptr;
    int row = -1;
    bool ready = false;

    Setup() {
        ::mkdir(root.c_str(), 0755);
        ::mkdir(downloads.c_str(), 0755);
        write_file(root + "/big.bin", random_bytes(file_size, 7));
        ::mkdir(folder.file("vsftpd").c_str(), 0755);
        if (!server.start_vsftpd(folder.file("vsftpd"), root)) return;
        dialog = new CFtpClientDlg(nullptr);
        ftp_library().ClientDialog = dialog;
        RegisterProgressCallback();
        RegisterTraceCallback();
        dialog->SetUp();
        close_profile_chooser();
        dialog->show();
        QApplication::processEvents();
        dialog->log_check()->click();
        ready = FTP_Connect(handle_for_widget(dialog), "127.0.0.1", "anonymous", "guest@",
                            server.port(), 30, "none", "", 0, "", "", 1) == 0;
        CFtpRemoteFileList *top = dialog->top_pane();
        top->m_bRemote = 1;
        top->ChangeFolder("/");
        dialog->bottom_pane()->ChangeFolder(QString::fromStdString(downloads));
        for (int i = 0; i < top->RowCount(); ++i)
            if (top->ItemAt(i)->name == "big.bin") row = i;
        ready = ready && row >= 0;
    }

    // The window opens its profile chooser as it starts; the benchmark connects by itself.
    static void close_profile_chooser() {
        bool closed = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto *chooser = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                chooser->reject();
                closed = true;
            }
        });
        poll.start(10);
        while (!closed)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
};

Setup &setup() {
    static Setup shared;
    return shared;
}

bool complete(const std::string &path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && static_cast<std::size_t>(info.st_size) == file_size;
}

void BM_download_dialog(benchmark::State &state) {
    Setup &s = setup();
    std::string target = s.downloads + "/big.bin";
    for (auto _ : state) {
        ::unlink(target.c_str());
        CFtpFileList *top = s.dialog->top_pane();
        s.dialog->SetBusy(true);
        s.dialog->SetProgressRange(1, static_cast<int>(file_size >> 8), 1);
        s.dialog->SetProgressPosition(0);
        top->ShowItemInfo(*top->ItemAt(s.row));
        s.dialog->OnTransferProgress(0, 0);
        bool ok = top->TransferFileItem(s.row, s.dialog->bottom_pane());
        s.dialog->SetBusy(false);
        if (!ok || !complete(target)) state.SkipWithError("download failed");
    }
}

void BM_download_curl(benchmark::State &state) {
    Setup &s = setup();
    std::string target = s.downloads + "/curl.bin";
    std::string url =
        "ftp://anonymous:guest@127.0.0.1:" + std::to_string(s.server.port()) + "/big.bin";
    for (auto _ : state) {
        ::unlink(target.c_str());
        if (!PeerRanCleanly({FTP_BENCH_CURL, "-s", "-S", "-o", target, url}) || !complete(target))
            state.SkipWithError("curl failed");
    }
}

BENCHMARK(BM_download_dialog)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_download_curl)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InitializeInterleaved(&argc, argv);
    if (!setup().ready) {
        std::fprintf(stderr, "the FTP server or the client window did not start\n");
        return 1;
    }
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_download_dialog", "BM_download_curl"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
