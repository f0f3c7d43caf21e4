// Uploads and downloads of one 64 MiB file: each iteration connects, logs in, transfers in
// binary over a passive data connection and closes, for the engine and for curl alike.
#include "ftp_client.h"
#include "ratio_reporter.h"
#include "server_process.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char **environ;

namespace {

constexpr std::size_t file_size = 64u << 20;

struct Setup {
    TempFolder folder;
    ServerProcess server;
    std::string root = folder.file("root");
    std::string source = folder.file("source.bin");
    std::string target = folder.file("target.bin");
    std::string curl_config = folder.file("curl.cfg");
    bool ready = false;

    Setup() {
        ::mkdir(root.c_str(), 0755);
        std::string content = random_bytes(file_size, 5);
        write_file(source, content);
        write_file(root + "/remote.bin", content);
        // The login goes to curl in a private file, never on its command line.
        write_file(curl_config, "user = \"bench:bench-word\"\n");
        ::chmod(curl_config.c_str(), 0600);
        ready = server.start_python("pyftpd_server.py",
                                    {"--root", root, "--user", "bench:bench-word:elradfmw"});
    }

    std::string url(const char *name) const {
        return "ftp://127.0.0.1:" + std::to_string(server.port()) + "/" + name;
    }
};

Setup &setup() {
    static Setup shared;
    return shared;
}

bool run_curl(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {FTP_BENCH_CURL, "-s", "-S", "-K", setup().curl_config});
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool engine_transfer(bool upload) {
    CUT_FTPClient engine;
    int result = engine.ConnectToFirewall("127.0.0.1", "bench", setup().server.port(), 10000,
                                          firewall_mode_none, "", 0, "", "", "anonymous");
    if (result == -22) result = engine.SendPswd("bench-word", "anonymous");
    engine.SetPassiveTransfer(1);
    engine.SetTransferType(transfer_binary);
    if (result == 0)
        result = upload ? engine.SendFile(setup().source.c_str(), "ours.bin")
                        : engine.ReceiveFile("remote.bin", setup().target.c_str());
    engine.Close();
    return result == 0;
}

void check(benchmark::State &state, bool ok) {
    if (!ok) state.SkipWithError("transfer failed");
}

void BM_upload_ours(benchmark::State &state) {
    for (auto _ : state)
        check(state, setup().ready && engine_transfer(true));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_size));
}

void BM_upload_curl(benchmark::State &state) {
    for (auto _ : state)
        check(state, setup().ready && run_curl({"-T", setup().source, setup().url("curl.bin")}));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_size));
}

void BM_download_ours(benchmark::State &state) {
    for (auto _ : state)
        check(state, setup().ready && engine_transfer(false));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_size));
}

void BM_download_curl(benchmark::State &state) {
    for (auto _ : state)
        check(state, setup().ready && run_curl({"-o", setup().target, setup().url("remote.bin")}));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_size));
}

BENCHMARK(BM_upload_ours)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_upload_curl)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_download_ours)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_download_curl)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    // The files and the server are made before any timing starts.
    if (!setup().ready) {
        std::fprintf(stderr, "the FTP server did not start\n");
        return 1;
    }
    RatioReporter reporter(
        {{"BM_upload_ours/iterations:4/real_time", "BM_upload_curl/iterations:4/real_time"},
         {"BM_download_ours/iterations:4/real_time", "BM_download_curl/iterations:4/real_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
