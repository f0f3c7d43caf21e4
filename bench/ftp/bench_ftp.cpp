// Uploads and downloads of one 64 MiB file to the system's FTP daemon on loopback: each
// iteration connects, logs in, transfers in binary over a passive data connection and closes,
// for the engine and for libcurl alike, both in this process.
#include "ftp_client.h"
#include "interleaved.h"
#include "ratio_reporter.h"
#include "server_process.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace {

constexpr std::size_t file_size = 64u << 20;

struct Setup {
    TempFolder folder;
    ServerProcess server;
    std::string root = folder.file("root");
    std::string source = folder.file("source.bin");
    std::string target = folder.file("target.bin");
    bool ready = false;

    Setup() {
        ::mkdir(root.c_str(), 0755);
        std::string content = random_bytes(file_size, 5);
        write_file(source, content);
        write_file(root + "/remote.bin", content);
        ready = server.start_vsftpd(folder.path(), root);
    }

    std::string url(const std::string &name) const {
        return "ftp://127.0.0.1:" + std::to_string(server.port()) + "/" + name;
    }
};

Setup &setup() {
    static Setup shared;
    return shared;
}

// One transfer through libcurl's easy interface, with a fresh handle (and so a fresh
// connection and login) each time, as the engine makes one.
bool curl_transfer(bool upload) {
    std::FILE *file =
        std::fopen(upload ? setup().source.c_str() : setup().target.c_str(), upload ? "rb" : "wb");
    if (!file) return false;
    CURL *curl = curl_easy_init();
    bool ok = false;
    if (curl) {
        std::string url = setup().url(upload ? "up/curl.bin" : "remote.bin");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_USERPWD, "anonymous:guest@");
        curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 0L);
        curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
        if (upload) {
            curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(curl, CURLOPT_READDATA, file);
            curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file_size));
        } else {
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        }
        ok = curl_easy_perform(curl) == CURLE_OK;
        curl_easy_cleanup(curl);
    }
    std::fclose(file);
    return ok;
}

bool engine_transfer(bool upload) {
    CUT_FTPClient engine;
    int result = engine.ConnectToFirewall("127.0.0.1", "anonymous", setup().server.port(), 10000,
                                          firewall_mode_none, "", 0, "", "", "anonymous");
    if (result == -22) result = engine.SendPswd("guest@", "anonymous");
    engine.SetPassiveTransfer(1);
    engine.SetTransferType(transfer_binary);
    if (result == 0)
        result = upload ? engine.SendFile(setup().source.c_str(), "up/ours.bin")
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
        check(state, setup().ready && curl_transfer(true));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_size));
}

void BM_download_ours(benchmark::State &state) {
    for (auto _ : state)
        check(state, setup().ready && engine_transfer(false));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_size));
}

void BM_download_curl(benchmark::State &state) {
    for (auto _ : state)
        check(state, setup().ready && curl_transfer(false));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_size));
}

BENCHMARK(BM_upload_ours)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_upload_curl)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_download_ours)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_download_curl)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    InitializeInterleaved(&argc, argv);
    // The files and the server are made before any timing starts.
    if (!setup().ready) {
        std::fprintf(stderr, "the FTP server did not start\n");
        return 1;
    }
    RatioReporter reporter(
        {{"BM_upload_ours", "BM_upload_curl"}, {"BM_download_ours", "BM_download_curl"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    curl_global_cleanup();
    return 0;
}
