// Listing: ours enumerates the folder and asks every entry's attributes (those the folder tree
// asks, links and hidden ones too) and shown name; the peer walks the same folder with
// directory_iterator, symlink_status and the file name. Copying: ours runs the file operation
// (temporary name and rename for each file), the peer is cp -a; each copy is removed before
// the next, outside the timing.
#include "interleaved.h"
#include "peer_run.h"
#include "ratio_reporter.h"

#include "platform/shell/file_operation.h"
#include "platform/shell/shell_folder.h"
#include "testing/temp_folder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Used both to build the folder and to check each listing, so the two listings must both report
// hidden names and leave out "." and "..".
constexpr int LISTED_ENTRIES = 10000;
constexpr int SMALL_FILES = 10000;
// 1 GiB, written as 1,024 blocks of 1 MiB.
constexpr std::size_t BIG_FILE_BYTES = std::size_t(1) << 30;

// Empty until main fills it, so at() may be called only after that; before, at("list") would give
// "/list".
std::string &bench_root() {
    static std::string root;
    return root;
}

std::string at(const std::string &name) {
    return bench_root() + "/" + name;
}

// Answers at once, without a user: an overwrite question gets cancel and a delete question gets
// no. Error texts go to stderr, because copy_ours only learns whether the result was zero.
class QuietMonitor : public FileOperationMonitor {
public:
    void Begin(const FileOperationRequest &, std::int64_t, int) override {}
    bool Progress(const std::string &, std::int64_t) override { return true; }
    int AskOverwrite(const std::string &, const std::string &) override { return OVERWRITE_CANCEL; }
    bool ConfirmDelete(const std::vector<std::string> &, bool) override { return false; }
    void Error(const std::string &path, const std::string &message) override {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), message.c_str());
    }
    void End() override {}
};

void BM_list_ours(benchmark::State &state) {
    // Fetched once outside the timing, while parsing the path and binding the folder are repeated
    // and timed in every iteration.
    const std::shared_ptr<ShellFolder> desktop = ShellDesktopFolder();
    for (auto _ : state) {
        ItemIdList id;
        std::shared_ptr<ShellFolder> folder;
        if (FAILED(desktop->ParseDisplayName(QString::fromStdString(at("list")), id)) ||
            FAILED(desktop->BindToObject(id, folder))) {
            state.SkipWithError("the folder does not bind");
            return;
        }
        std::vector<ItemIdList> ids;
        // The hidden flag is needed for the count to come out: 104 of the 10,000 names start with
        // a dot.
        folder->EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, ids);
        std::size_t names = 0;
        for (const ItemIdList &entry : ids) {
            // Passed by reference, so it is set afresh for each entry instead of carrying one
            // entry's result into the next call.
            std::uint32_t attributes = 0xE8020070 | SFGAO_LINK | SFGAO_HIDDEN;
            QString name;
            folder->GetAttributesOf(entry, attributes);
            folder->GetDisplayNameOf(entry, SHGDN_NORMAL, name);
            // Adding up something from every answer gives the results a use; DoNotOptimize then
            // keeps the sum from being removed.
            names += std::size_t(name.size()) + (attributes & 1);
        }
        benchmark::DoNotOptimize(names);
        if (ids.size() != LISTED_ENTRIES) state.SkipWithError("wrong entry count");
    }
}

void BM_list_peer(benchmark::State &state) {
    for (auto _ : state) {
        std::size_t names = 0, count = 0;
        for (const fs::directory_entry &entry : fs::directory_iterator(at("list"))) {
            // Describes a link itself rather than its target, so every entry costs one query of
            // its own.
            const fs::file_status status = fs::symlink_status(entry.path());
            names += entry.path().filename().string().size() + int(status.type());
            ++count;
        }
        benchmark::DoNotOptimize(names);
        if (count != LISTED_ENTRIES) state.SkipWithError("wrong entry count");
    }
}

void copy_ours(benchmark::State &state, const std::string &source) {
    for (auto _ : state) {
        FileOperationRequest request;
        request.function = FO_COPY;
        request.from = {at(source)};
        request.to = {at("copy-ours")};
        QuietMonitor monitor;
        // A failure does not leave the loop, so the removal below still clears whatever was
        // copied.
        if (ShellFileOperation(request, monitor) != 0) state.SkipWithError("the copy failed");
        state.PauseTiming();
        // The target must be gone before the next iteration, or that copy would meet existing
        // files.
        fs::remove_all(at("copy-ours"));
        state.ResumeTiming();
    }
}

void copy_peer(benchmark::State &state, const std::string &source) {
    for (auto _ : state) {
        // Starting the cp process is part of the time measured.
        if (!PeerRanCleanly({SHELL_BENCH_CP, "-a", at(source), at("copy-peer")}))
            state.SkipWithError("cp failed");
        state.PauseTiming();
        fs::remove_all(at("copy-peer"));
        state.ResumeTiming();
    }
}

void BM_copy_big_ours(benchmark::State &state) {
    copy_ours(state, "big.bin");
}
void BM_copy_big_cp(benchmark::State &state) {
    copy_peer(state, "big.bin");
}
void BM_copy_small_ours(benchmark::State &state) {
    copy_ours(state, "small");
}
void BM_copy_small_cp(benchmark::State &state) {
    copy_peer(state, "small");
}

// Wall time is used because the CPU time of this process would miss waiting for the disk and the
// work of the cp child.
BENCHMARK(BM_list_ours)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_list_peer)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_copy_big_ours)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_copy_big_cp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_copy_small_ours)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_copy_small_cp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Entries of every kind the listing meets: files, folders, links and hidden names.
bool make_listed_folder() {
    fs::create_directories(at("list"));
    for (int i = 0; i < LISTED_ENTRIES; ++i) {
        // Entry 0 becomes ".entry0.txt", entry 97 ".entry97.jpg" and entry 99 "entry99.txt".
        const std::string name = at("list/") + (i % 97 == 0 ? "." : "") + "entry" +
                                 std::to_string(i) + (i % 3 ? ".jpg" : ".txt");
        // Multiples of 10 become folders (1,000) and numbers ending in 01 or 51 become links
        // (200); the other 8,800 are small files holding their own number.
        if (i % 10 == 0)
            fs::create_directory(name);
        else if (i % 50 == 1)
            fs::create_symlink("entry0.txt", name);
        else
            std::ofstream(name) << i;
    }
    return true;
}

bool make_copied_files() {
    std::vector<char> block(std::size_t(1) << 20);
    // Fills the block with a varied, repeatable pattern instead of zeros. The cast keeps the low
    // eight bits: byte 1 is 2654435761 >> 13 = 324027, which leaves 187.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = char((i * 2654435761u) >> 13);
    {
        std::ofstream big(at("big.bin"), std::ios::binary);
        for (std::size_t written = 0; written < BIG_FILE_BYTES; written += block.size()) {
            // Round k flips the lowest bit of byte k, so at 3 MiB written byte 3 changes. Earlier
            // flips stay in place, which sets each block apart from all those before it.
            block[written / block.size() % block.size()] ^= 1; // no two blocks alike
            big.write(block.data(), std::streamsize(block.size()));
        }
        // A failed write leaves the stream in a failed state, so one test after the loop also
        // catches earlier errors.
        if (!big) return false;
    }
    for (int i = 0; i < SMALL_FILES; ++i) {
        const std::string folder = at("small/d" + std::to_string(i / 500));
        // A folder is made just before its first file: files 0 to 499 go to d0, file 500 opens d1,
        // and there are 20 folders in all.
        if (i % 500 == 0) fs::create_directories(folder);
        // Sizes run from 1,000 to 3,999 bytes and start again at file 3000, well within the block
        // they are taken from.
        std::ofstream(folder + "/f" + std::to_string(i)).write(block.data(), 1000 + i % 3000);
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    testing_support::TempFolder folder("tessary-bench-shell");
    // Has to come before the files are made, as every path is built on this root.
    bench_root() = folder.path().string();
    if (!make_listed_folder() || !make_copied_files()) {
        std::fprintf(stderr, "cannot make the benchmark's files\n");
        return 1;
    }
    InitializeInterleaved(&argc, argv, 3);
    // The names must match the registered functions exactly; ours stands first in each pair.
    RatioReporter reporter({{"BM_list_ours", "BM_list_peer"},
                            {"BM_copy_big_ours", "BM_copy_big_cp"},
                            {"BM_copy_small_ours", "BM_copy_small_cp"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
