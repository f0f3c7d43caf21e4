// Ours drops the source onto a folder as a view does: the dropped file list, the copy through
// the shell file operation with the browser's wait dialog, the performed effect written back;
// the peer is cp -a. Each copy is removed before the next, outside the timing. The peak
// memory is that of a child process of this program that drops both sources once.
#include "interleaved.h"
#include "peer_run.h"
#include "ratio_reporter.h"

#include "browser/transfer/drop_containers.h"
#include "browser/transfer/target_info.h"
#include "testing/child_process.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int SMALL_FILES = 10000;
constexpr std::size_t BIG_FILE_BYTES = std::size_t(1) << 30;

std::string &bench_root() {
    static std::string root;
    return root;
}

std::string at(const std::string &name) {
    return bench_root() + "/" + name;
}

class FolderTarget : public TargetInfo {
public:
    explicit FolderTarget(std::string path) : path_(std::move(path)) {}
    std::uint32_t GetDropEffect(std::uint32_t) override { return 1; }
    const std::string &GetTargetPath() override { return path_; }

private:
    std::string path_;
};

bool drop_ours(const std::string &source, const std::string &target) {
    fs::create_directories(target);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QFile::decodeName(source.c_str()))});
    FolderTarget info(target);
    DataContainerThumbnailView container(&data);
    return container.Copy(&info) == 1;
}

void copy_ours(benchmark::State &state, const std::string &source) {
    for (auto _ : state) {
        if (!drop_ours(at(source), at("drop-ours"))) state.SkipWithError("the drop failed");
        state.PauseTiming();
        fs::remove_all(at("drop-ours"));
        state.ResumeTiming();
    }
}

void copy_peer(benchmark::State &state, const std::string &source) {
    for (auto _ : state) {
        state.PauseTiming();
        fs::create_directories(at("drop-peer"));
        state.ResumeTiming();
        if (!PeerRanCleanly({BROWSER_TRANSFER_BENCH_CP, "-a", at(source), at("drop-peer")}))
            state.SkipWithError("cp failed");
        state.PauseTiming();
        fs::remove_all(at("drop-peer"));
        state.ResumeTiming();
    }
}

void BM_drop_big_ours(benchmark::State &state) {
    copy_ours(state, "big.bin");
}
void BM_drop_big_cp(benchmark::State &state) {
    copy_peer(state, "big.bin");
}
void BM_drop_small_ours(benchmark::State &state) {
    copy_ours(state, "small");
}
void BM_drop_small_cp(benchmark::State &state) {
    copy_peer(state, "small");
}

BENCHMARK(BM_drop_big_ours)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_drop_big_cp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_drop_small_ours)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_drop_small_cp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

bool make_files() {
    std::vector<char> block(std::size_t(1) << 20);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = char((i * 2654435761u) >> 13);
    {
        std::ofstream big(at("big.bin"), std::ios::binary);
        for (std::size_t written = 0; written < BIG_FILE_BYTES; written += block.size()) {
            block[written / block.size() % block.size()] ^= 1; // no two blocks alike
            big.write(block.data(), std::streamsize(block.size()));
        }
        if (!big) return false;
    }
    for (int i = 0; i < SMALL_FILES; ++i) {
        const std::string folder = at("small/d" + std::to_string(i / 500));
        if (i % 500 == 0) fs::create_directories(folder);
        std::ofstream(folder + "/f" + std::to_string(i)).write(block.data(), 1000 + i % 3000);
    }
    return true;
}

long own_peak() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The child: both drops once, then its peak memory in KiB.
int run_peak_side(const std::string &root) {
    bench_root() = root;
    if (!drop_ours(at("big.bin"), at("peak")) || !drop_ours(at("small"), at("peak"))) return 1;
    std::printf("%ld\n", own_peak());
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) return run_peak_side(argv[2]);
    testing_support::TempFolder folder("tessary-bench-transfer");
    bench_root() = folder.path().string();
    if (!make_files()) {
        std::fprintf(stderr, "cannot make the benchmark's files\n");
        return 1;
    }
    InitializeInterleaved(&argc, argv, 3);
    RatioReporter reporter(
        {{"BM_drop_big_ours", "BM_drop_big_cp"}, {"BM_drop_small_ours", "BM_drop_small_cp"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    testing_support::ChildRun run;
    run.argv = {"/proc/self/exe", "--peak", bench_root()};
    run.merge_stderr = false;
    const testing_support::ChildResult result = testing_support::run_child(run);
    if (result.exited_with(0))
        std::printf("peak memory of a drop of both: %ld KiB\n", std::atol(result.output.c_str()));
    else
        std::printf("peak memory: the drop failed\n");
    return 0;
}
