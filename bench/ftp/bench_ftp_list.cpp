// The text listing of a folder of 20,000 files: each iteration connects, logs in, lists the
// folder and closes, through the library's FTP_List and through curl, to the same pyftpdlib
// server on loopback in the same run. The library's own login is done on its engine object,
// so that neither side also measures the server's clock as FTP_Connect does.
#include "ftp_client.h"
#include "ftp_library.h"
#include "peer_run.h"
#include "ratio_reporter.h"
#include "server_process.h"
#include "zarnftp/zarn_ftp.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int entry_count = 20000;

struct Setup {
    TempFolder folder;
    ServerProcess server;
    std::string root = folder.file("root");
    std::string curl_config = folder.file("curl.cfg");
    bool ready = false;

    Setup() {
        ::mkdir(root.c_str(), 0755);
        char name[64];
        for (int i = 0; i < entry_count; ++i) {
            std::snprintf(name, sizeof name, "/page-%05d.htm", i);
            int fd = ::open((root + name).c_str(), O_WRONLY | O_CREAT, 0644);
            if (fd >= 0) ::close(fd);
        }
        write_file(curl_config, "user = \"bench:bench-word\"\n");
        ::chmod(curl_config.c_str(), 0600);
        ready = server.start_python("pyftpd_server.py",
                                    {"--root", root, "--user", "bench:bench-word:elr"});
    }
};

Setup &setup() {
    static Setup shared;
    return shared;
}

bool curl_list() {
    std::string url = "ftp://127.0.0.1:" + std::to_string(setup().server.port()) + "/";
    return PeerRanCleanly(
        {FTP_BENCH_CURL, "-s", "-S", "-K", setup().curl_config, "-o", "/dev/null", url});
}

bool library_list() {
    CUT_FTPClient &engine = ftp_library().engine;
    engine.SetPassiveTransfer(1);
    int result = engine.ConnectToFirewall("127.0.0.1", "bench", setup().server.port(), 10000,
                                          firewall_mode_none, "", 0, "", "", "anonymous");
    if (result == -22) result = engine.SendPswd("bench-word", "anonymous");
    static std::vector<char> folders(16384), files(32767);
    if (result == 0)
        result = FTP_List("attr name size date time", folders.data(), 16384, files.data(), 32767);
    FTP_Close();
    return result == 0 && files[0] == '-';
}

void check(benchmark::State &state, bool ok) {
    if (!ok) state.SkipWithError("listing failed");
}

void BM_list_ours(benchmark::State &state) {
    for (auto _ : state)
        check(state, library_list());
}

void BM_list_curl(benchmark::State &state) {
    for (auto _ : state)
        check(state, curl_list());
}

BENCHMARK(BM_list_ours)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_list_curl)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (!setup().ready) {
        std::fprintf(stderr, "the FTP server did not start\n");
        return 1;
    }
    RatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_list_ours", "BM_list_curl"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
