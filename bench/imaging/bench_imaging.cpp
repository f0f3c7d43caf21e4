// Reading (load and take the bitmap) of a 4000 x 3000 JPEG, a 1024 x 768 PNG and the first
// frame of a 100-frame GIF through the imaging library, the input plug-in alone, libvips and
// MagickCore; resampling the JPEG's pixels to 800 x 600 beside vips_resize (linear kernel,
// as ours); reducing the PNG's pixels to 256 colours beside QuantizeImage (no dithering, as
// ours); counting the JPEG's distinct colours beside a plain loop filling the same bit set from
// the same pixels (MagickCore's GetNumberColors builds a colour tree, seconds a run). The
// peers run on one thread, as the library does.
#include "ratio_reporter.h"

#include "filters/host/image_reader.h"
#include "imaging/zarn_img.h"
#include "platform/base/movable_memory.h"
#include "testing/jpeg_fixture.h"
#include "testing/photo_fixture.h"
#include "testing/temp_folder.h"

#include <gif_lib.h>
#include <magick/MagickCore.h>
#include <png.h>
#include <vips/vips.h>

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Kept behind a pointer so that main can remove the files at a chosen moment, before the libraries
// shut down, and not at static destruction.
std::unique_ptr<testing_support::TempFolder> folder;
// Both arrays and the benchmark argument share one index: 0 is the JPEG, 1 the PNG and 2 the GIF.
const char *const kNames[] = {"photo.jpg", "photo.png", "anim.gif"};
const char *const kPlugins[] = {"zarnJpg.in", "zarnPng.in", "zarnGif.in"};
// Loaded once by make_files and then read by the resampling, reducing and colour counting runs on
// both sides. Zero means that loading failed; main frees them after the last run.
std::uint32_t jpeg_handle = 0, png_handle = 0;

std::string path_of(int which) {
    return folder->file(kNames[which]);
}

// Writes the three files first and then loads two of them, so each file must be complete before
// the handles are taken at the end. A failed PNG write or a failed load throws, and no benchmark
// starts.
void make_files() {
    folder = std::make_unique<testing_support::TempFolder>("bench-imaging");
    testing_support::JpegFixture f;
    f.width = 4000, f.height = 3000;
    const auto jpeg = testing_support::encode_jpeg(f, testing_support::photo_pixels(4000, 3000, 3));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, well
    // before ImgLoadFile opens the file.
    std::ofstream(path_of(0), std::ios::binary)
        .write(reinterpret_cast<const char *>(jpeg.data()), std::streamsize(jpeg.size()));
    // libpng's simplified interface needs the structure zeroed and its version set before use. The
    // row stride of 0 in the write call means rows packed without padding, which is how
    // photo_pixels is used here.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 1024, image.height = 768, image.format = PNG_FORMAT_RGB;
    const auto rgb = testing_support::photo_pixels(1024, 768, 3);
    if (!png_image_write_to_file(&image, path_of(1).c_str(), 0, rgb.data(), 0, nullptr))
        throw std::runtime_error("png");
    int error = 0;
    GifFileType *gif = EGifOpenFileName(path_of(2).c_str(), false, &error);
    GifColorType colours[256];
    // The third channel wraps at 256: entry 40 gets 280 - 256 = 24.
    for (int i = 0; i < 256; ++i)
        colours[i] = {GifByteType(i), GifByteType(255 - i), GifByteType(i * 7)};
    ColorMapObject *map = GifMakeMapObject(256, colours);
    // The map is set for the whole file; the frames pass no map of their own and so use this one.
    EGifPutScreenDesc(gif, 400, 300, 8, 0, map);
    std::vector<GifPixelType> line(400);
    for (int frame = 0; frame < 100; ++frame) {
        EGifPutImageDesc(gif, 0, 0, 400, 300, false, nullptr);
        for (int y = 0; y < 300; ++y) {
            // Draws diagonal bands of 8 x 8 blocks that move on by one palette entry in each
            // frame, so no frame equals the one before. The highest index is 49 + 37 + 99 = 185,
            // within the 256 entries.
            for (int x = 0; x < 400; ++x)
                line[x] = GifPixelType((x / 8 + y / 8 + frame) & 0xFF);
            EGifPutLine(gif, line.data(), 400);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    jpeg_handle = ImgLoadFile(path_of(0).c_str(), 0);
    png_handle = ImgLoadFile(path_of(1).c_str(), 0);
    if (!jpeg_handle || !png_handle) throw std::runtime_error("imaging library did not load");
}

void BM_img_read(benchmark::State &state) {
    const std::string path = path_of(int(state.range(0)));
    for (auto _ : state) {
        // Loading, taking the bitmap and freeing are all timed, and the handle is freed in each
        // pass so that pictures do not pile up.
        const std::uint32_t h = ImgLoadFile(path.c_str(), 0);
        benchmark::DoNotOptimize(ImgDib(h, 0, 0));
        ImgFree(h);
    }
}

void BM_plugin_read(benchmark::State &state) {
    const int which = int(state.range(0));
    const std::string path = path_of(which);
    // The module is loaded once outside the loop, so the timing covers reading the picture and not
    // loading the plug-in.
    auto module = filter_host::PluginModule::load(kPlugins[which], nullptr);
    for (auto _ : state) {
        filter_host::ImageReader reader(*module);
        filter_host::Bitmap picture;
        // The three steps depend on each other and stop at the first that fails. open and read
        // report success as 1, so any other value counts as a failure.
        if (!reader.verify(path) || reader.open(path) != 1 || reader.read(picture) != 1)
            state.SkipWithError("plug-in read failed");
        benchmark::DoNotOptimize(picture.rows.data());
    }
}

void BM_vips_read(benchmark::State &state) {
    const std::string path = path_of(int(state.range(0)));
    for (auto _ : state) {
        // libvips opens a file lazily, so most of the decoding happens when the pixels are written
        // to memory below. Without that write the run would time little more than the header.
        // Sequential access suits a single pass from top to bottom.
        VipsImage *image =
            vips_image_new_from_file(path.c_str(), "access", VIPS_ACCESS_SEQUENTIAL, NULL);
        std::size_t size = 0;
        void *pixels = image ? vips_image_write_to_memory(image, &size) : nullptr;
        if (!pixels) state.SkipWithError("vips read failed");
        // g_free accepts null but g_object_unref does not, hence the test on the next line only.
        g_free(pixels);
        if (image) g_object_unref(image);
    }
}

void BM_magick_read(benchmark::State &state) {
    const std::string path = path_of(int(state.range(0)));
    for (auto _ : state) {
        // The exception and the image info are made and destroyed in each pass, so their small
        // cost is part of the figure.
        ExceptionInfo *exception = AcquireExceptionInfo();
        ImageInfo *info = CloneImageInfo(nullptr);
        std::strncpy(info->filename, path.c_str(), MagickPathExtent - 1);
        info->scene = 0;
        info->number_scenes = 1; // the first frame only, as the others read
        Image *image = ReadImage(info, exception);
        if (!image)
            state.SkipWithError("magick read failed");
        else
            DestroyImageList(image);
        DestroyImageInfo(info);
        DestroyExceptionInfo(exception);
    }
}

// The pixels of a handle as top-down RGB rows, for the peers.
std::vector<std::uint8_t> rgb_of(std::uint32_t h, int &w, int &ht) {
    // The handle must hold a 24-bit picture, since the code below counts three bytes to a pixel
    // and no palette.
    ImgSize(h, &w, &ht);
    const MemHandle dib = ImgDib(h, 0, 0);
    const auto *p = static_cast<const std::uint8_t *>(mem_lock(dib));
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes
    // 16. The packed result has no such padding.
    const std::size_t stride = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
    std::vector<std::uint8_t> rgb(std::size_t(w) * ht * 3);
    // The pixels start after the 40-byte header, with the bottom row first and blue before red.
    // Row 0 of the result is therefore read from row ht - 1, and channel 0 from the third byte of
    // the pixel.
    for (int y = 0; y < ht; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(std::size_t(y) * w + x) * 3 + c] =
                    p[40 + (ht - 1 - y) * stride + x * 3 + 2 - c];
    // The pointer into the bitmap must not be used after this; the returned rows are a copy of
    // their own.
    mem_unlock(dib);
    return rgb;
}

void BM_img_resample(benchmark::State &state) {
    for (auto _ : state) {
        // Each pass makes a new picture from the shared handle, which stays as it was for the next
        // pass, and frees the result.
        const std::uint32_t r = ImgResample(jpeg_handle, 800, 600, nullptr, 1);
        if (!r) state.SkipWithError("resample failed");
        ImgFree(r);
    }
}

void BM_vips_resize(benchmark::State &state) {
    int w = 0, h = 0;
    const std::vector<std::uint8_t> rgb = rgb_of(jpeg_handle, w, h);
    // libvips keeps using this memory without copying it, so rgb must live until the image is
    // released at the end.
    VipsImage *in = vips_image_new_from_memory(rgb.data(), rgb.size(), w, h, 3, VIPS_FORMAT_UCHAR);
    for (auto _ : state) {
        VipsImage *out = nullptr;
        // A factor of 0.2 turns 4000 x 3000 into 800 x 600, the size ours asks for. This call
        // mainly sets up the work; writing the result to memory below makes libvips compute the
        // pixels, so it belongs in the timing.
        if (vips_resize(in, &out, 0.2, "kernel", VIPS_KERNEL_LINEAR, NULL))
            state.SkipWithError("vips_resize failed");
        std::size_t size = 0;
        g_free(out ? vips_image_write_to_memory(out, &size) : nullptr);
        if (out) g_object_unref(out);
    }
    g_object_unref(in);
}

void BM_img_reduce(benchmark::State &state) {
    for (auto _ : state) {
        const std::uint32_t r = ImgReduceColors(png_handle, 256, 0);
        if (!r) state.SkipWithError("reduce failed");
        ImgFree(r);
    }
}

void BM_magick_quantize(benchmark::State &state) {
    int w = 0, h = 0;
    const std::vector<std::uint8_t> rgb = rgb_of(png_handle, w, h);
    ExceptionInfo *exception = AcquireExceptionInfo();
    Image *source =
        ConstituteImage(std::size_t(w), std::size_t(h), "RGB", CharPixel, rgb.data(), exception);
    QuantizeInfo *quantize = AcquireQuantizeInfo(nullptr);
    quantize->number_colors = 256;
    quantize->dither_method = NoDitherMethod;
    quantize->colorspace = RGBColorspace;
    for (auto _ : state) {
        state.PauseTiming();
        // QuantizeImage changes the image it is given, so every pass needs a clone of the
        // untouched source. Otherwise later passes would reduce a picture that already has 256
        // colours or fewer. Cloning is left out of the time.
        Image *image = CloneImage(source, 0, 0, MagickTrue, exception);
        state.ResumeTiming();
        if (!image || !QuantizeImage(quantize, image)) state.SkipWithError("QuantizeImage failed");
        if (image) DestroyImage(image);
    }
    DestroyQuantizeInfo(quantize);
    DestroyImage(source);
    DestroyExceptionInfo(exception);
}

void BM_img_colours(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ImgColorsUsed(jpeg_handle));
}

// The floor: the same bit set filled from the same pixels as packed RGB rows.
void BM_plain_colours(benchmark::State &state) {
    int w = 0, h = 0;
    const std::vector<std::uint8_t> rgb = rgb_of(jpeg_handle, w, h);
    for (auto _ : state) {
        // One bit for each of the 2^24 possible colours, 262,144 words or 2 MB in all. It is made
        // and cleared anew in each pass, so that cost is timed and no colour is left over from the
        // pass before.
        std::vector<std::uint64_t> seen((1u << 24) / 64, 0);
        int count = 0;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
            const std::uint32_t c =
                std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
            // The upper bits of the colour choose the word and the low six the bit in it. Red 1,
            // green 2, blue 3 is 66051, which is bit 3 of word 1032. A colour is counted only when
            // its bit is first set.
            std::uint64_t &word = seen[c >> 6];
            const std::uint64_t bit = std::uint64_t(1) << (c & 63);
            if (!(word & bit)) word |= bit, ++count;
        }
        benchmark::DoNotOptimize(count);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (VIPS_INIT(argv[0])) return 1;
    vips_concurrency_set(1);
    // With its operation cache on, libvips could answer a repeated operation from an earlier pass,
    // and the timing would show no work.
    vips_cache_set_max(0);
    // MagickCore must be started before any of its calls; the false argument leaves the process's
    // signal handlers alone.
    MagickCoreGenesis(argv[0], MagickFalse);
    SetMagickResourceLimit(ThreadResource, 1);
    // Has to come before the runs, which need the files and the two handles.
    make_files();
    // Each of our runs stands beside its peers' runs on the same file.
    using Fn = void (*)(benchmark::State &);
    struct Named {
        const char *name;
        Fn fn;
    };
    const Named reads[] = {{"BM_img_read", BM_img_read},
                           {"BM_plugin_read", BM_plugin_read},
                           {"BM_vips_read", BM_vips_read},
                           {"BM_magick_read", BM_magick_read}};
    const Named others[] = {
        {"BM_img_resample", BM_img_resample}, {"BM_vips_resize", BM_vips_resize},
        {"BM_img_reduce", BM_img_reduce},     {"BM_magick_quantize", BM_magick_quantize},
        {"BM_img_colours", BM_img_colours},   {"BM_plain_colours", BM_plain_colours}};
    for (int which = 0; which < 3; ++which)
        for (const Named &n : reads)
            benchmark::RegisterBenchmark(n.name, n.fn)->Arg(which)->Unit(benchmark::kMillisecond);
    for (const Named &n : others)
        benchmark::RegisterBenchmark(n.name, n.fn)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs;
    // The library adds the argument to the name, so the JPEG run is called BM_img_read/0. Our run
    // appears in three pairs for each file, one for each peer, which makes nine ratios for reading
    // and three more below.
    for (const char *n : {"0", "1", "2"}) {
        const std::string ours = std::string("BM_img_read/") + n;
        pairs.emplace_back(ours, std::string("BM_plugin_read/") + n);
        pairs.emplace_back(ours, std::string("BM_vips_read/") + n);
        pairs.emplace_back(ours, std::string("BM_magick_read/") + n);
    }
    pairs.emplace_back("BM_img_resample", "BM_vips_resize");
    pairs.emplace_back("BM_img_reduce", "BM_magick_quantize");
    pairs.emplace_back("BM_img_colours", "BM_plain_colours");
    RatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The shared pictures go first, then the files, and the two peer libraries are closed only
    // after all runs have finished with them.
    ImgFree(jpeg_handle);
    ImgFree(png_handle);
    folder.reset();
    MagickCoreTerminus();
    vips_shutdown();
    return 0;
}
