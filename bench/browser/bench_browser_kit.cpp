// "Load at 144 x 108" as the thumbnail builder does it, over 200 generated 24-megapixel JPEGs
// of which every second carries a 160 x 120 EXIF thumbnail: the kit's file information, then
// the embedded thumbnail shrunk into the cell, or the picture loaded at the cell's size
// (decoded at 1/8). The peer is vips_thumbnail on the same files, on one thread, which shrinks
// on load too. Each side then runs alone in a child process of this program for its peak
// memory.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "browser/render/imaging_kit.h"
#include "testing/child_process.h"
#include "testing/jpeg_fixture.h"
#include "testing/photo_fixture.h"
#include "testing/temp_folder.h"

#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kFiles = 200;
constexpr int kWidth = 5664, kHeight = 4248; // 24 megapixels at 4:3
constexpr int kCellWidth = 144, kCellHeight = 108;
constexpr int kMakers = 6;

std::unique_ptr<testing_support::TempFolder> folder;
std::vector<std::string> files;

std::string file_name(const std::string &in, int i) {
    return in + "/photo" + std::to_string(i) + ".jpg";
}

void make_files() {
    folder = std::make_unique<testing_support::TempFolder>("bench-browser-kit");
    const std::vector<std::uint8_t> pixels = testing_support::photo_pixels(kWidth, kHeight, 3);
    const std::vector<std::uint8_t> exif = testing_support::exif_with_photo_thumbnail(160, 120);
    std::atomic<int> next{0};
    std::vector<std::thread> makers;
    // Encoding is the slow part; the files differ by a comment.
    for (int m = 0; m < kMakers; ++m)
        makers.emplace_back([&] {
            for (int i = next++; i < kFiles; i = next++) {
                testing_support::JpegFixture f;
                f.width = kWidth, f.height = kHeight, f.quality = 85;
                const std::string comment = "photo " + std::to_string(i);
                if (i % 2 == 0) f.markers.push_back({0xE1, exif});
                f.markers.push_back({0xFE, {comment.begin(), comment.end()}});
                const auto bytes = testing_support::encode_jpeg(f, pixels);
                std::ofstream(file_name(folder->path().string(), i), std::ios::binary)
                    .write(reinterpret_cast<const char *>(bytes.data()),
                           std::streamsize(bytes.size()));
            }
        });
    for (std::thread &t : makers)
        t.join();
    for (int i = 0; i < kFiles; ++i)
        files.push_back(file_name(folder->path().string(), i));
}

QSize fitted(int width, int height) {
    const double scale = std::min(double(kCellWidth) / width, double(kCellHeight) / height);
    return QSize(std::max(1, int(width * scale + 0.5)), std::max(1, int(height * scale + 0.5)));
}

bool kit_thumbnail(const std::string &path) {
    KitFileInfo info;
    if (ImagingKit::FileInfo(path, info) < 1) return false;
    KitBitmap bitmap;
    if (info.has_thumbnail && ImagingKit::LoadThumbnail(path, bitmap) >= 1 &&
        bitmap.ShownWidth() >= kCellWidth && bitmap.ShownHeight() >= kCellHeight) {
        const QSize size = fitted(bitmap.ShownWidth(), bitmap.ShownHeight());
        return ImagingKit::Resize(bitmap, size.width(), size.height(),
                                  ImagingKit::KIT_RESIZE_SHRINK) >= 1;
    }
    return ImagingKit::LoadAtSize(path, bitmap, kCellWidth, kCellHeight, KitLoadOptions()) >= 1;
}

bool vips_cell(const std::string &path) {
    VipsImage *out = nullptr;
    if (vips_thumbnail(path.c_str(), &out, kCellWidth, "height", kCellHeight, NULL)) return false;
    std::size_t size = 0;
    void *pixels = vips_image_write_to_memory(out, &size);
    g_free(pixels);
    g_object_unref(out);
    return pixels != nullptr;
}

// Argument 1: every file; 2: every second file, those without an EXIF thumbnail, so that
// both sides decode at 1/8.
void BM_kit_load_at_144x108(benchmark::State &state) {
    const std::size_t step = std::size_t(state.range(0));
    for (auto _ : state)
        for (std::size_t i = step - 1; i < files.size(); i += step)
            if (!kit_thumbnail(files[i])) state.SkipWithError("kit failed");
}

void BM_vips_thumbnail(benchmark::State &state) {
    const std::size_t step = std::size_t(state.range(0));
    for (auto _ : state)
        for (std::size_t i = step - 1; i < files.size(); i += step)
            if (!vips_cell(files[i])) state.SkipWithError("vips_thumbnail failed");
}

void start_vips(const char *argv0) {
    VIPS_INIT(argv0);
    vips_concurrency_set(1);
    vips_cache_set_max(0);
}

// This process's peak resident memory in KiB, from the kernel's high-water mark.
long own_peak() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The child's side: every file once, by one side; it prints its peak memory when all went well.
int run_side(const std::string &side, const std::string &in) {
    if (side == "vips") start_vips("bench_browser_kit");
    for (int i = 0; i < kFiles; ++i)
        if (!(side == "vips" ? vips_cell(file_name(in, i)) : kit_thumbnail(file_name(in, i))))
            return 1;
    std::printf("%ld\n", own_peak());
    return 0;
}

// The peak resident memory in KiB of this program run for one side alone, or -1.
long peak_of(const char *side) {
    testing_support::ChildRun run;
    run.argv = {"/proc/self/exe", "--side", side, folder->path().string()};
    run.merge_stderr = false;
    const testing_support::ChildResult result = testing_support::run_child(run);
    return result.exited_with(0) ? std::atol(result.output.c_str()) : -1;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 4 && std::strcmp(argv[1], "--side") == 0) return run_side(argv[2], argv[3]);
    std::printf("making %d JPEGs of %d x %d...\n", kFiles, kWidth, kHeight);
    std::fflush(stdout);
    make_files();
    start_vips(argv[0]);
    using Side = void (*)(benchmark::State &);
    const std::pair<const char *, Side> sides[] = {
        {"BM_kit_load_at_144x108", BM_kit_load_at_144x108},
        {"BM_vips_thumbnail", BM_vips_thumbnail}};
    for (const auto &[name, fn] : sides)
        benchmark::RegisterBenchmark(name, fn)->Arg(1)->Arg(2)->Iterations(1)->Unit(
            benchmark::kMillisecond);
    InitializeInterleaved(&argc, argv, 3);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_kit_load_at_144x108/1", "BM_vips_thumbnail/1"},
        {"BM_kit_load_at_144x108/2", "BM_vips_thumbnail/2"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const long ours = peak_of("kit"), peer = peak_of("vips");
    if (ours > 0 && peer > 0)
        std::printf("peak memory: kit %ld KiB, vips %ld KiB, ratio %.2f\n", ours, peer,
                    double(ours) / double(peer));
    else
        std::printf("peak memory: a side failed\n");
    benchmark::Shutdown();
    folder.reset();
    vips_shutdown();
    return 0;
}
