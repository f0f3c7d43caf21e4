// Decoding with the reader plug-ins (through the host, in bands of 64 rows) beside the
// reference libraries reading the same files, and PNG encoding beside libpng at the same
// filter and zlib level, both writing a file; prints every ratio, and the encoded sizes as
// counters. The peers deliver what the host does: every pixel in memory, rows bottom-up.
#include "filters/host/image_reader.h"
#include "filters/host/image_writer.h"
#include "interleaved.h"
#include "ratio_reporter.h"
#include "testing/jpeg_fixture.h"
#include "testing/photo_fixture.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <spng.h>
#define STB_IMAGE_STATIC
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using filter_host::Bitmap;
using filter_host::PluginModule;
using Bytes = std::vector<unsigned char>;

// The process id in the directory name keeps two runs at the same time from overwriting each
// other's files. Creating the directory again on later calls does nothing, and ~Inputs removes it
// with all it holds.
std::string temp(const std::string &leaf) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("bench_filters_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / leaf).string();
}

void write_all(const std::string &path, const Bytes &b) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file can be read as soon as the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(b.data()), b.size());
}

void libpng_encode(const Bytes &rgb, int w, int h, int filters, std::FILE *file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The argument is a mask of allowed filters. With one bit set each row uses that filter; with
    // several, libpng chooses one per row by a heuristic. Filter and level have to be set before
    // the first row is written, when compression starts.
    png_set_filter(png, 0, filters);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    // The rows are packed without padding, w * 3 bytes apart, so row 2 of the 1600 wide photo
    // starts at byte 9600. The cast makes the product size_t before it can overflow an int.
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + std::size_t(y) * w * 3));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
}

// Encodes into the file at path and answers its size.
std::uintmax_t libpng_encode(const Bytes &rgb, int w, int h, int filters, const std::string &path) {
    std::FILE *f = std::fopen(path.c_str(), "wb");
    // A size of 0 tells the caller the file could not be opened.
    if (!f) return 0;
    libpng_encode(rgb, w, h, filters, f);
    // Closing writes out what stdio still buffers; asking for the size before that could miss the
    // end of the file.
    std::fclose(f);
    return std::filesystem::file_size(path);
}

bool libpng_decode(const std::string &path) {
    // libpng's simplified API wants the structure zeroed and the version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Opening the file fills in the format found there, so the wanted one is set afterwards, and
    // before PNG_IMAGE_SIZE, which depends on it. At four bytes per pixel the 1600 x 1200 photo
    // needs 7,680,000 bytes.
    image.format = PNG_FORMAT_BGRA;
    Bytes pixels(PNG_IMAGE_SIZE(image));
    // A negative row stride stores the rows bottom-up, as the host does.
    const bool ok = png_image_finish_read(&image, nullptr, pixels.data(),
                                          -int(PNG_IMAGE_ROW_STRIDE(image)), nullptr);
    benchmark::DoNotOptimize(pixels.data());
    return ok;
}

bool spng_decode(const std::string &path) {
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    spng_ctx *ctx = spng_ctx_new(0);
    spng_set_png_file(ctx, f);
    std::size_t size = 0;
    // spng returns 0 for success. If the size query fails, ok turns false and the decode call
    // below is skipped, so the empty buffer is never written.
    bool ok = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0;
    Bytes pixels(size);
    ok = ok && spng_decode_image(ctx, pixels.data(), size, SPNG_FMT_RGBA8, 0) == 0;
    // The context reads from the FILE but does not own it, so the context is freed first and the
    // file closed separately.
    spng_ctx_free(ctx);
    std::fclose(f);
    benchmark::DoNotOptimize(pixels.data());
    return ok;
}

bool stb_decode(const std::string &path) {
    int w, h, n;
    // The last argument asks for four channels whatever the file holds; n receives the file's own
    // channel count and is not used. A null result means failure, and freeing null does nothing.
    unsigned char *p = stbi_load(path.c_str(), &w, &h, &n, 4);
    stbi_image_free(p);
    return p != nullptr;
}

// giflib reading the first frame's rows straight into bottom-up rows padded to 4 bytes, as
// the plug-in delivers them.
bool giflib_decode(const std::string &path) {
    int error = 0;
    GifFileType *g = DGifOpenFileName(path.c_str(), &error);
    if (!g) return false;
    GifRecordType type;
    bool ok = false;
    // Walks the records until the first image. Extensions may come before it and are skipped; a
    // file that ends without an image leaves ok false.
    while (DGifGetRecordType(g, &type) == GIF_OK && type != TERMINATE_RECORD_TYPE) {
        if (type == EXTENSION_RECORD_TYPE) {
            int code;
            GifByteType *ext;
            if (DGifGetExtension(g, &code, &ext) != GIF_OK) break;
            // The data of an extension comes in a chain of sub-blocks, and giflib sets ext to null
            // at its end. The chain has to be read through, or the next record type would be taken
            // from the middle of it.
            while (ext && DGifGetExtensionNext(g, &ext) == GIF_OK) {
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(g) != GIF_OK) break;
        // The image size is valid only after DGifGetImageDesc has succeeded above. The stride
        // rounds the width up to a multiple of 4: 1021 becomes 1024, and 1024 stays.
        const int w = g->Image.Width, h = g->Image.Height, stride = (w + 3) & ~3;
        Bytes rows(std::size_t(stride) * h);
        ok = true;
        // Line y goes to row h - 1 - y, so the first line read lands at the end of the buffer. A
        // failing line stops the loop and becomes the result.
        for (int y = 0; y < h && ok; ++y)
            ok = DGifGetLine(g, rows.data() + std::size_t(h - 1 - y) * stride, w) == GIF_OK;
        benchmark::DoNotOptimize(rows.data());
        break;
    }
    DGifCloseFile(g, &error);
    return ok;
}

// libjpeg-turbo reading the JPEG data at `offset` of a file into bottom-up rows padded to 4
// bytes. `stretched` gives the rows the plug-in makes of a RICOH camera file: target row t from
// decoded row t * 5 / 6, 12 white bytes at either end.
bool libjpeg_read(const std::string &path, long offset, bool stretched) {
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    if (std::fseek(f, offset, SEEK_SET) != 0) {
        std::fclose(f);
        return false;
    }
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    // The error manager has to be in place before the decompressor is created. The standard one
    // ends the process on a fatal error, so a false result covers only a failed open or seek.
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    // Reading the header picks a default output colour space and starting the decompression fixes
    // it, so the change has to fall between the two. JCS_EXT_BGR is a libjpeg-turbo extension that
    // gives blue, green, red bytes without a separate swap.
    d.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&d);
    const std::size_t n = std::size_t(d.output_width) * 3, stride = (n + 3) & ~std::size_t(3);
    // Five decoded rows make six: the 2400 row picture becomes 2880 rows.
    const std::size_t height = stretched ? d.output_height * 6 / 5 : d.output_height;
    // The separate row buffer exists only when stretching, where one decoded row may fill two
    // target rows.
    Bytes rows(stride * height), source(stretched ? n : 0);
    for (std::size_t t = 0; t < height; ++t) {
        unsigned char *out = rows.data() + (height - 1 - t) * stride;
        // output_scanline counts the rows decoded so far, so this reads until row `from` is the
        // latest one. Stretched, t = 0 and t = 1 both give from = 0: the first reads a row and the
        // second reads nothing and reuses source. Then t = 2 gives 1 and t = 6 gives 5.
        // Unstretched, each t reads one row straight into its place.
        for (const std::size_t from = stretched ? t * 5 / 6 : t; d.output_scanline <= from;) {
            JSAMPROW r = stretched ? source.data() : out;
            jpeg_read_scanlines(&d, &r, 1);
        }
        if (!stretched) continue;
        std::memcpy(out, source.data(), n);
        // The white goes over the copied pixels, four at each end. The right margin is measured
        // from the stride, so it would include padding bytes if the row had any.
        std::memset(out, 255, 12);
        std::memset(out + stride - 12, 255, 12);
    }
    // libjpeg treats finishing with unread rows as an error, so a partly read picture is aborted
    // instead. With 7 decoded rows, the stretch makes 8, the last from row 7 * 5 / 6 = 5, and row
    // 6 is never read.
    if (d.output_scanline < d.output_height)
        jpeg_abort_decompress(&d); // a stretch may leave the last rows unused
    else
        jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    benchmark::DoNotOptimize(rows.data());
    return true;
}

bool libjpeg_decode(const std::string &path) {
    return libjpeg_read(path, 0, false);
}

// Skips what stands before the JPEG data in the camera file, then stretches the rows as
// libjpeg_read describes.
bool libjpeg_stretched(const std::string &path) {
    return libjpeg_read(path, long(testing_support::kJ6iDataOffset), true);
}

// Holds the loaded plug-ins and the test files that all benchmarks share. The constructor writes
// the files and the destructor deletes them, so no benchmark may use a path after this object is
// gone.
struct Inputs {
    std::unique_ptr<PluginModule> png_in, gif_in, jpg_in, png_out;
    std::vector<std::string> suite;
    std::string photo_png, photo_jpg, big_gif, tall_j6i;
    Bytes photo_rgb;
    Bitmap photo_bitmap;
    static constexpr int kW = 1600, kH = 1200;
    static constexpr int kTallW = 640, kTallH = 2400;

    Inputs() {
        png_in = PluginModule::load("zarnPng.in", nullptr);
        gif_in = PluginModule::load("zarnGif.in", nullptr);
        jpg_in = PluginModule::load("zarnJpg.in", nullptr);
        png_out = PluginModule::load("zarnPng.out", nullptr);
        // Without the suite directory the list stays empty and the suite benchmarks loop over
        // nothing.
        if (std::filesystem::is_directory(TESSARY_PNGSUITE))
            for (const auto &e : std::filesystem::directory_iterator(TESSARY_PNGSUITE)) {
                const std::string name = e.path().filename().string();
                // In PngSuite a leading x marks the deliberately corrupt files, which are left out
                // because only successful decoding is of interest.
                if (e.path().extension() != ".png" || name[0] == 'x') continue;
                suite.push_back(e.path().string());
            }
        photo_rgb = testing_support::photo_pixels(kW, kH, 3);
        photo_png = temp("photo.png");
        libpng_encode(photo_rgb, kW, kH, PNG_ALL_FILTERS, photo_png);
        photo_jpg = temp("photo.jpg");
        write_all(photo_jpg, jpeg(photo_rgb, kW, kH));
        tall_j6i = temp("tall.j6i");
        write_all(
            tall_j6i,
            testing_support::to_j6i(
                jpeg(testing_support::photo_pixels(kTallW, kTallH, 3), kTallW, kTallH), "RICOH"));
        big_gif = temp("big.gif");
        gif(big_gif, 1024, 768);
        // The bitmap that encode_ours writes is obtained by decoding photo_png, so that file has
        // to exist first. It comes from the same pixels as photo_rgb, which libpng encodes. If the
        // open fails the bitmap stays empty.
        filter_host::ImageReader reader(*png_in);
        if (reader.open(photo_png) == 1) reader.read(photo_bitmap);
    }
    ~Inputs() {
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(photo_png).parent_path(), ignored);
    }
    static Bytes jpeg(const Bytes &rgb, int w, int h) {
        testing_support::JpegFixture fixture;
        fixture.width = w;
        fixture.height = h;
        return testing_support::encode_jpeg(fixture, rgb);
    }
    static void gif(const std::string &path, int w, int h) {
        int error = 0;
        GifFileType *g = EGifOpenFileName(path.c_str(), false, &error);
        // All 256 palette entries are filled, so any byte from the one-channel photo is a valid
        // index. Entry 0 is (0, 255, 128) and entry 255 is (255, 0, 128).
        GifColorType colours[256];
        for (int i = 0; i < 256; ++i)
            colours[i] = {std::uint8_t(i), std::uint8_t(255 - i), 128};
        ColorMapObject *map = GifMakeMapObject(256, colours);
        EGifPutScreenDesc(g, w, h, 8, 0, map);
        EGifPutImageDesc(g, 0, 0, w, h, false, nullptr);
        const Bytes p = testing_support::photo_pixels(w, h, 1);
        for (int y = 0; y < h; ++y)
            EGifPutLine(g, const_cast<GifPixelType *>(p.data() + std::size_t(y) * w), w);
        EGifCloseFile(g, &error);
        // The file handle works with its own copy of the map, so closing the file does not free
        // this one.
        GifFreeMapObject(map);
    }
};

// Built on the first call and destroyed at program exit.
Inputs &inputs() {
    static Inputs in;
    return in;
}

// Reader and bitmap are made anew in each iteration, so opening the file and allocating the rows
// count, as they do in the peers. Both calls answer 1 for success; any other result marks the run
// as failed.
void ours(benchmark::State &state, const PluginModule &m, const std::string &path) {
    for (auto _ : state) {
        filter_host::ImageReader reader(m);
        Bitmap b;
        if (reader.open(path) != 1 || reader.read(b, 64) != 1) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(b.rows.data());
    }
}

// One iteration decodes the whole suite. A file that fails does not stop the run, and suite_peer
// likewise ignores the result of Decode.
void BM_png_suite_ours(benchmark::State &state) {
    for (auto _ : state)
        for (const std::string &path : inputs().suite) {
            filter_host::ImageReader reader(*inputs().png_in);
            Bitmap b;
            if (reader.open(path) == 1) reader.read(b, 64);
            benchmark::DoNotOptimize(b.rows.data());
        }
}
// The decoder is a template argument, so each peer gets its own instance with the call bound at
// compile time.
template <bool (*Decode)(const std::string &)> void suite_peer(benchmark::State &state) {
    for (auto _ : state)
        for (const std::string &path : inputs().suite)
            benchmark::DoNotOptimize(Decode(path));
}
void BM_png_suite_libpng(benchmark::State &state) {
    suite_peer<libpng_decode>(state);
}
void BM_png_suite_spng(benchmark::State &state) {
    suite_peer<spng_decode>(state);
}
void BM_png_suite_stb(benchmark::State &state) {
    suite_peer<stb_decode>(state);
}

// Unlike suite_peer, a failure marks the run as failed, since here the time of a single file is
// the whole result.
template <bool (*Decode)(const std::string &)>
void peer(benchmark::State &state, const std::string &path) {
    for (auto _ : state)
        if (!Decode(path)) state.SkipWithError("peer decode failed");
}

void BM_png_photo_ours(benchmark::State &state) {
    ours(state, *inputs().png_in, inputs().photo_png);
}
void BM_png_photo_libpng(benchmark::State &state) {
    peer<libpng_decode>(state, inputs().photo_png);
}
void BM_png_photo_spng(benchmark::State &state) {
    peer<spng_decode>(state, inputs().photo_png);
}
void BM_png_photo_stb(benchmark::State &state) {
    peer<stb_decode>(state, inputs().photo_png);
}

void BM_gif_ours(benchmark::State &state) {
    ours(state, *inputs().gif_in, inputs().big_gif);
}
void BM_gif_giflib(benchmark::State &state) {
    peer<giflib_decode>(state, inputs().big_gif);
}

void BM_jpeg_ours(benchmark::State &state) {
    ours(state, *inputs().jpg_in, inputs().photo_jpg);
}
void BM_jpeg_libjpeg(benchmark::State &state) {
    peer<libjpeg_decode>(state, inputs().photo_jpg);
}

// A tall camera picture stretched by 6/5, read in the host's bands of 64 rows.
void BM_jpeg_stretched_ours(benchmark::State &state) {
    ours(state, *inputs().jpg_in, inputs().tall_j6i);
}
void BM_jpeg_stretched_libjpeg(benchmark::State &state) {
    peer<libjpeg_stretched>(state, inputs().tall_j6i);
}

void encode_ours(benchmark::State &state, const char *filter) {
    filter_host::ImageWriter writer(*inputs().png_out);
    const std::string path = temp(std::string("ours_") + filter + ".png");
    for (auto _ : state)
        if (!writer.write(path, inputs().photo_bitmap, {{"filterType", filter}}))
            state.SkipWithError("encode failed");
    // The loop writes to the same path each time, so this is the size of the last file written.
    // The libpng side uses the same counter name, so the sizes can be read side by side.
    state.counters["bytes"] = double(std::filesystem::file_size(path));
}
void encode_libpng(benchmark::State &state, int filters) {
    // The mask is part of the name, so each filter setting writes its own file.
    const std::string path = temp("libpng_" + std::to_string(filters) + ".png");
    std::uintmax_t size = 0;
    for (auto _ : state)
        size = libpng_encode(inputs().photo_rgb, Inputs::kW, Inputs::kH, filters, path);
    state.counters["bytes"] = double(size);
}
// Each filter setting of the writer beside libpng's, by name.
struct EncodeCase {
    const char *name, *ours; // our "filterType" option
    int libpng;              // libpng's filter mask
};
// One row adds a pair of benchmarks in main; no other place has to change. The strings are
// literals, so the pointers passed on to the registered benchmarks stay valid.
const EncodeCase kEncodeCases[] = {
    {"none", "0", PNG_FILTER_NONE},   {"sub", "1", PNG_FILTER_SUB},
    {"up", "2", PNG_FILTER_UP},       {"average", "3", PNG_FILTER_AVG},
    {"paeth", "4", PNG_FILTER_PAETH}, {"adaptive", "5", PNG_ALL_FILTERS},
};

} // namespace

BENCHMARK(BM_png_suite_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_png_suite_libpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_png_suite_spng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_png_suite_stb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_png_photo_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_png_photo_libpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_png_photo_spng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_png_photo_stb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_gif_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_gif_giflib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_jpeg_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_jpeg_libjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_jpeg_stretched_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_jpeg_stretched_libjpeg)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    InitializeInterleaved(&argc, argv);
    inputs(); // the files are made before any timing starts
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"BM_png_suite_ours", "BM_png_suite_libpng"},
        {"BM_png_suite_ours", "BM_png_suite_spng"},
        {"BM_png_suite_ours", "BM_png_suite_stb"},
        {"BM_png_photo_ours", "BM_png_photo_libpng"},
        {"BM_png_photo_ours", "BM_png_photo_spng"},
        {"BM_png_photo_ours", "BM_png_photo_stb"},
        {"BM_gif_ours", "BM_gif_giflib"},
        {"BM_jpeg_ours", "BM_jpeg_libjpeg"},
        {"BM_jpeg_stretched_ours", "BM_jpeg_stretched_libjpeg"}};
    for (const EncodeCase &c : kEncodeCases) {
        // The "sub" case gives "BM_encode_sub_ours" and "BM_encode_sub_libpng". Registering at run
        // time lets the same strings serve as benchmark names and as the reporter's pairs, so the
        // two cannot drift apart.
        const std::string ours = std::string("BM_encode_") + c.name + "_ours";
        const std::string peer = std::string("BM_encode_") + c.name + "_libpng";
        benchmark::RegisterBenchmark(ours.c_str(), encode_ours, c.ours)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(peer.c_str(), encode_libpng, c.libpng)
            ->Unit(benchmark::kMillisecond);
        pairs.push_back({ours, peer});
    }
    // The reporter takes over the list, so every pair has to be added before this.
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
