// "meroCreateThumbnail" of 20 camera-sized (6000 x 4000) JPEG photographs into 160 x 120
// against MagickCore reading (with the JPEG size hint, so that the decoder scales down as it
// reads), thumbnailing to the same size and writing each at the same quality, and against
// libvips' thumbnail call (what vipsthumbnail runs) on one thread; and "meroEnumFonts" against
// the toolkit's bare family list.
#include "builtins/images/thumbnail_builtins.h"
#include "builtins/text/font_text_builtins.h"

#include "gui_bench.h"

#include "app/windows/window_create.h"
#include "engine/kelgen.h"
#include "image/image_object_layer.h"
#include "imaging/imaging_calls.h"
#include "testing/jpeg_fixture.h"
#include "testing/photo_fixture.h"
#include "testing/temp_folder.h"

#include <magick/MagickCore.h>
#include <vips/vips.h>

#include <QFontDatabase>
#include <QWidget>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int PHOTO_COUNT = 20;
constexpr int PHOTO_WIDTH = 6000, PHOTO_HEIGHT = 4000;
constexpr int BOX_WIDTH = 160, BOX_HEIGHT = 120;

// The photograph is encoded once and written to 20 paths, so the files are equal in content and
// every side decodes the same work 20 times.
struct Photos {
    testing_support::TempFolder folder{"bench_thumbnails"};
    std::vector<std::string> paths;
    Photos() {
        testing_support::JpegFixture f;
        f.width = PHOTO_WIDTH;
        f.height = PHOTO_HEIGHT;
        const std::vector<std::uint8_t> jpeg = testing_support::encode_jpeg(
            f, testing_support::photo_pixels(PHOTO_WIDTH, PHOTO_HEIGHT, 3));
        for (int i = 0; i < PHOTO_COUNT; ++i) {
            paths.push_back(folder.file("photo" + std::to_string(i) + ".jpg"));
            std::ofstream(paths.back(), std::ios::binary)
                .write(reinterpret_cast<const char *>(jpeg.data()), std::streamsize(jpeg.size()));
        }
    }
};

Photos &photos() {
    static Photos shared;
    return shared;
}

void BM_thumbnails_ours(benchmark::State &state) {
    // The box size is the same for all photographs, so these two values live for the whole
    // benchmark, while the names are made and freed for each photograph.
    Symbol *width = make_int(BOX_WIDTH), *height = make_int(BOX_HEIGHT);
    for (auto _ : state)
        for (int i = 0; i < PHOTO_COUNT; ++i) {
            Symbol *source = make_char(photos().paths[std::size_t(i)].c_str());
            // The results are called "ours", "magick" and "vips" plus the number, so no side
            // overwrites another's output or a source photograph.
            Symbol *target =
                make_char(photos().folder.file("ours" + std::to_string(i) + ".jpg").c_str());
            // Arguments go last to first here too: height, width, target, source.
            if (bi_meroCreateThumbnail(height, width, target, source) != YESSYM)
                state.SkipWithError("no thumbnail");
            free_value(source);
            free_value(target);
        }
    free_value(width);
    free_value(height);
}

// The fitted size, as the built-in computes it.
void fitted_size(const Image *image, std::size_t &width, std::size_t &height) {
    // The smaller ratio wins, so that both sides fit the box. For 6000 x 4000 the ratios are about
    // 0.0267 and 0.03; the width decides.
    const double scale = std::min(double(BOX_WIDTH) / double(image->columns),
                                  double(BOX_HEIGHT) / double(image->rows));
    // The conversion drops the fraction: the height of a 6000 x 4000 photograph comes to 106.67
    // and is cut to 106.
    width = std::size_t(double(image->columns) * scale);
    height = std::size_t(double(image->rows) * scale);
}

void BM_thumbnails_magick(benchmark::State &state) {
    for (auto _ : state)
        for (int i = 0; i < PHOTO_COUNT; ++i) {
            ExceptionInfo *exception = AcquireExceptionInfo();
            ImageInfo *info = CloneImageInfo(nullptr);
            // The new info's file name is all zeros, so copying at most one byte less than its
            // length leaves a terminator.
            std::strncpy(info->filename, photos().paths[std::size_t(i)].c_str(),
                         MagickPathExtent - 1);
            // The hint must be in place before ReadImage, as the JPEG decoder picks its reduction
            // while reading. The image may therefore arrive smaller than 6000 x 4000, and
            // fitted_size uses its actual size.
            SetImageOption(info, "jpeg:size",
                           (std::to_string(BOX_WIDTH) + "x" + std::to_string(BOX_HEIGHT)).c_str());
            Image *image = ReadImage(info, exception);
            // Stays null when the read fails, so that a failed read and a failed reduction both
            // end in the else branch.
            Image *thumbnail = nullptr;
            if (image) {
                std::size_t width = 0, height = 0;
                fitted_size(image, width, height);
                thumbnail = ThumbnailImage(image, width, height, exception);
            }
            if (thumbnail) {
                const std::string target =
                    photos().folder.file("magick" + std::to_string(i) + ".jpg");
                // WriteImage takes its destination from the image itself, and the thumbnail was
                // cloned with the source's name, so the name has to be replaced before writing.
                std::strncpy(thumbnail->filename, target.c_str(), MagickPathExtent - 1);
                // The same quality as the Q=55 given to libvips, so that the encoders do
                // comparable work.
                info->quality = 55;
                if (!WriteImage(info, thumbnail)) state.SkipWithError("magick write failed");
                DestroyImage(thumbnail);
            } else {
                state.SkipWithError("magick thumbnail failed");
            }
            // The thumbnail is a separate image, so the source is freed on its own, even when no
            // thumbnail came of it.
            if (image) DestroyImageList(image);
            DestroyImageInfo(info);
            DestroyExceptionInfo(exception);
        }
}

void BM_thumbnails_vips(benchmark::State &state) {
    for (auto _ : state)
        for (int i = 0; i < PHOTO_COUNT; ++i) {
            VipsImage *thumbnail = nullptr;
            // libvips reads the bracketed part of a file name as options for the writer; the file
            // itself is called "vips0.jpg" and so on.
            const std::string target =
                photos().folder.file("vips" + std::to_string(i) + ".jpg") + "[Q=55]";
            // Both calls return nonzero on failure, and the || skips the write when there is no
            // thumbnail. libvips computes pixels on demand, so much of the work happens in the
            // write, which therefore has to be timed. NULL ends each option list.
            if (vips_thumbnail(photos().paths[std::size_t(i)].c_str(), &thumbnail, BOX_WIDTH,
                               "height", BOX_HEIGHT, NULL) ||
                vips_image_write_to_file(thumbnail, target.c_str(), NULL))
                state.SkipWithError("vips thumbnail failed");
            // The reference is dropped whether or not the write succeeded.
            if (thumbnail) g_object_unref(thumbnail);
        }
}

void BM_fonts_ours(benchmark::State &state) {
    for (auto _ : state) {
        Symbol *list = bi_meroEnumFonts();
        if (list == NOSYM) state.SkipWithError("no font list");
        // The text is used before free_value, since it belongs to the list.
        benchmark::DoNotOptimize(value_text(list));
        free_value(list);
    }
}

void BM_fonts_families(benchmark::State &state) {
    // Asks Qt for the families and nothing more, leaving out the cost of building a script value.
    for (auto _ : state)
        benchmark::DoNotOptimize(QFontDatabase::families().size());
}

// One iteration already covers 20 photographs. The font benchmarks below are short, so the library
// picks their count.
BENCHMARK(BM_thumbnails_ours)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_thumbnails_magick)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_thumbnails_vips)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_fonts_ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_fonts_families)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    MagickCoreGenesis(argv[0], MagickFalse);
    // Holds MagickCore to one thread, as vips_concurrency_set does for libvips further down.
    SetMagickResourceLimit(ThreadResource, 1);
    if (VIPS_INIT(argv[0])) return 1;
    vips_concurrency_set(1);
    // libvips remembers recent operations and could answer a repeated call from that cache; a size
    // of 0 makes it do the work each time.
    vips_cache_set_max(0);
    // Empty for now, because a QWidget may not be created before the application object exists;
    // the setup function fills it. It is declared here so that the widget outlives that function.
    std::unique_ptr<QWidget> main_window;
    const int status = RunGuiBenchmarks(argc, argv,
                                        {{"BM_thumbnails_ours", "BM_thumbnails_magick"},
                                         {"BM_thumbnails_ours", "BM_thumbnails_vips"},
                                         {"BM_fonts_ours", "BM_fonts_families"}},
                                        [&main_window] {
                                            main_window = std::make_unique<QWidget>();
                                            SetApplicationMainWindow(main_window.get());
                                            // Encodes and writes the photographs during setup,
                                            // outside the timed runs.
                                            photos();
                                            if (!BindImagingLibrary()) return false;
                                            InstallImageObjects();
                                            return true;
                                        });
    // The application's pointer to the window is cleared before the widget is destroyed, so it
    // never dangles.
    SetApplicationMainWindow(nullptr);
    main_window.reset();
    vips_shutdown();
    MagickCoreTerminus();
    return status;
}
