// Image objects: rebuilding the rendering of a 4000 x 3000 JPEG at 800 x 600 with brightness
// 40, contrast 20, gamma 20, blur 30 and a turn of 15 degrees (each run one rebuild, 20 runs,
// medians compared) beside the same chain in libvips and MagickCore from the same pixels in
// memory; redrawing the cached rendering beside QPainter::drawImage of an image of that size;
// building the anti-alias mask of a 2000 x 2000 text and circle mask beside collecting its
// corner pixels into a plain vector and std::stable_sort. Everything runs on one thread.
#include "ratio_reporter.h"

#include "effects/zarn_effects.h"
#include "image/alias_array.h"
#include "image/cpv2_image.h"
#include "image/effect_calls.h"
#include "imaging/imaging_calls.h"
#include "imaging/zarn_img.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "testing/jpeg_fixture.h"
#include "testing/photo_fixture.h"
#include "testing/temp_folder.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <magick/MagickCore.h>
#include <vips/vips.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Times image rebuilding, cached drawing and mask building against peer libraries or a plain
// reference. main sets up Qt, libvips and MagickCore and binds the ordinal tables; make_inputs
// then fills the globals the benchmark functions share: the raw pixels, two images loaded from one
// JPEG, and the one-bit mask. chain_image carries the effect settings and is marked dirty before a
// rebuild, while cached_image has no effects set and is prepared once, then drawn repeatedly. main
// releases the images, mask and folder by hand before it shuts down MagickCore and libvips.
constexpr int kWidth = 4000, kHeight = 3000, kOutWidth = 800, kOutHeight = 600;
constexpr int kMaskSide = 2000;
std::unique_ptr<testing_support::TempFolder> folder;
std::vector<std::uint8_t> photo_rgb;
CPV2_Image *chain_image = nullptr;
CPV2_Image *cached_image = nullptr;
MemHandle text_mask = 0;

// Turns an ordinal table into the lookup function that bind expects: a linear search giving the
// first match, or null for an ordinal not in the table. The lambda holds references to the
// parameters, so it must not be called after bind_table returns.
void bind_table(const OrdinalExport *table, std::uint32_t count,
                bool (*bind)(const std::function<void *(std::uint32_t)> &)) {
    bind([&](std::uint32_t ordinal) -> void * {
        for (std::uint32_t i = 0; i < count; ++i)
            if (table[i].ordinal == ordinal) return table[i].function;
        return nullptr;
    });
}

void bind_libraries() {
    std::uint32_t count = 0;
    const OrdinalExport *img = zarnImg_ordinal_table(&count);
    bind_table(img, count, BindImagingCalls);
    const OrdinalExport *fx = zarnEffects_ordinal_table(&count);
    bind_table(fx, count, BindEffectCalls);
}

// A 2000 x 2000 one-bit DIB of a circle and a line of text (bit 1 the shape).
MemHandle make_text_mask() {
    QImage shape(kMaskSide, kMaskSide, QImage::Format_Mono);
    shape.fill(0);
    {
        // The inner scope ends the painter before the pixels of shape are read back below.
        QPainter p(&shape);
        p.setPen(Qt::color1);
        p.setBrush(Qt::color1);
        p.drawEllipse(QPoint(1000, 1300), 600, 600);
        QFont font;
        font.setPixelSize(220);
        p.setFont(font);
        p.drawText(QRect(0, 50, kMaskSide, 500), Qt::AlignCenter, "Smooth edges");
    }
    // DIB rows are padded to 4 bytes: (2000 + 31) / 32 is 63 words, so 252 bytes a row, 2 more
    // than the pixels need. The 48 bytes in front are the 40-byte header and two 4-byte palette
    // entries.
    const std::size_t stride = ((std::size_t(kMaskSide) + 31) / 32) * 4;
    MemHandle dib = mem_alloc(kMemMoveable | kMemZeroInit, 48 + stride * kMaskSide);
    auto *bytes = static_cast<std::uint8_t *>(mem_lock(dib));
    // Header size, width and a positive height, which makes the rows bottom-up. The zeroed block
    // supplies the fields not written here and leaves palette entry 0 black.
    const std::int32_t head[3] = {40, kMaskSide, kMaskSide};
    std::memcpy(bytes, head, 12);
    bytes[12] = 1, bytes[14] = 1;
    bytes[44] = bytes[45] = bytes[46] = 0xFF;
    // Image row 0 goes to the last stored row, and the leftmost pixel is the high bit: x = 10 sets
    // 0x20 in byte 1 of its row.
    for (int y = 0; y < kMaskSide; ++y)
        for (int x = 0; x < kMaskSide; ++x)
            if (shape.pixelIndex(x, y))
                bytes[48 + std::size_t(kMaskSide - 1 - y) * stride + std::size_t(x) / 8] |=
                    std::uint8_t(0x80 >> (x % 8));
    mem_unlock(dib);
    return dib;
}

void make_inputs() {
    folder = std::make_unique<testing_support::TempFolder>("bench-render");
    testing_support::JpegFixture f;
    f.width = kWidth, f.height = kHeight;
    photo_rgb = testing_support::photo_pixels(kWidth, kHeight, 3);
    const auto jpeg = testing_support::encode_jpeg(f, photo_rgb);
    const std::string path = folder->file("photo.jpg");
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the images load it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(jpeg.data()), std::streamsize(jpeg.size()));
    // The peers get the pixels the library decoded, so both sides start from the same image.
    chain_image = new CPV2_Image(path.c_str(), 0, 1);
    cached_image = new CPV2_Image(path.c_str(), 0, 1);
    if (!chain_image->IsLoaded()) throw std::runtime_error("the photo did not load");
    int value = 40;
    chain_image->SetBrightness(&value);
    value = 20;
    chain_image->SetContrast(&value);
    value = 20;
    chain_image->SetGamma(&value);
    double blur = 30.0;
    chain_image->SetBlur(&blur);
    chain_image->SetRotation(15);
    text_mask = make_text_mask();
}

// Right and bottom are inclusive, so 799 and 599 describe an 800 x 600 target.
const ImgRect kTarget{0, 0, kOutWidth - 1, kOutHeight - 1};

void BM_rebuild_chain(benchmark::State &state) {
    for (auto _ : state) {
        // Discards the previous run's rendering, so that the call below has something to rebuild.
        chain_image->MarkDirty();
        if (!chain_image->PrepareRendering(&kTarget, nullptr)) state.SkipWithError("no rebuild");
    }
}

void BM_vips_chain(benchmark::State &state) {
    // libvips uses this memory in place without a copy, so photo_rgb must stay alive and unchanged
    // while in exists.
    VipsImage *in = vips_image_new_from_memory(photo_rgb.data(), photo_rgb.size(), kWidth, kHeight,
                                               3, VIPS_FORMAT_UCHAR);
    // Contrast 20 becomes the factor 1.2 and brightness 40 the offset: 100 gives 160, while 200
    // gives 280, which the uchar output clips to 255.
    const double a[3] = {1.2, 1.2, 1.2}, b[3] = {40, 40, 40};
    for (auto _ : state) {
        VipsImage *small = nullptr, *lit = nullptr, *curved = nullptr, *soft = nullptr,
                  *turned = nullptr;
        bool ok = !vips_resize(in, &small, 0.2, "kernel", VIPS_KERNEL_LINEAR, NULL) &&
                  !vips_linear(small, &lit, a, b, 3, "uchar", TRUE, NULL) &&
                  !vips_gamma(lit, &curved, "exponent", 2.0, NULL) &&
                  !vips_gaussblur(curved, &soft, 0.8, NULL) &&
                  !vips_rotate(soft, &turned, 15.0, NULL);
        std::size_t size = 0;
        // libvips evaluates lazily, so writing the result to memory is what forces the pixels of
        // the whole chain to be computed.
        void *pixels = ok ? vips_image_write_to_memory(turned, &size) : nullptr;
        if (!pixels) state.SkipWithError("vips chain failed");
        g_free(pixels);
        // A failed step leaves the later pointers null, so the images made before it are still
        // released.
        for (VipsImage *image : {small, lit, curved, soft, turned})
            if (image) g_object_unref(image);
    }
    g_object_unref(in);
}

void BM_magick_chain(benchmark::State &state) {
    ExceptionInfo *exception = AcquireExceptionInfo();
    Image *source = ConstituteImage(kWidth, kHeight, "RGB", CharPixel, photo_rgb.data(), exception);
    for (auto _ : state) {
        // Resizing returns a new image. The brightness and gamma calls below change their image in
        // place, so they work on small and source stays intact for the next pass.
        Image *small = ResizeImage(source, kOutWidth, kOutHeight, TriangleFilter, 1.0, exception);
        // Brightness is a percentage here: 40 of 255 is about 15.7.
        bool ok = small && BrightnessContrastImage(small, 15.7, 20.0) && GammaImage(small, "2.0");
        Image *soft = ok ? BlurImage(small, 0.0, 0.8, exception) : nullptr;
        Image *turned = soft ? RotateImage(soft, 15.0, exception) : nullptr;
        if (!turned) state.SkipWithError("magick chain failed");
        for (Image *image : {small, soft, turned})
            if (image) DestroyImage(image);
    }
    DestroyImage(source);
    DestroyExceptionInfo(exception);
}

void BM_cached_redraw(benchmark::State &state) {
    auto memory = create_memory_context();
    auto bitmap = create_compatible_bitmap(*memory, kOutWidth, kOutHeight);
    memory->selectBitmap(bitmap);
    // Prepares the rendering outside the timed loop, so that the loop measures drawing from it.
    cached_image->PrepareRendering(&kTarget, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(cached_image->Draw(memory.get(), &kTarget, nullptr, 0));
}

void BM_qpainter_draw(benchmark::State &state) {
    QImage target(kOutWidth, kOutHeight, QImage::Format_RGB32);
    QImage picture(kOutWidth, kOutHeight, QImage::Format_RGB32);
    picture.fill(0x406080);
    for (auto _ : state) {
        QPainter p(&target);
        p.drawImage(0, 0, picture);
    }
}

void BM_alias_build(benchmark::State &state) {
    for (auto _ : state) {
        AliasArray array(text_mask);
        benchmark::DoNotOptimize(array.Count());
    }
}

// The reference: every pixel of a corner pattern collected into a plain vector, then sorted.
void BM_alias_sort_reference(benchmark::State &state) {
    const auto *bytes = static_cast<const std::uint8_t *>(mem_lock(text_mask));
    const std::size_t stride = ((std::size_t(kMaskSide) + 31) / 32) * 4;
    // Reads a bit in the layout make_text_mask wrote, with y counted from the top; pixels outside
    // the mask count as clear.
    auto at = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kMaskSide || y >= kMaskSide) return 0;
        return (bytes[48 + std::size_t(kMaskSide - 1 - y) * stride + std::size_t(x) / 8] >>
                (7 - x % 8)) &
               1;
    };
    struct Entry {
        int x, y;
        unsigned value;
    };
    for (auto _ : state) {
        std::vector<Entry> entries;
        for (int y = 0; y + 1 < kMaskSide; ++y)
            for (int x = 0; x + 1 < kMaskSide; ++x) {
                const int p00 = at(x, y), p10 = at(x + 1, y), p01 = at(x, y + 1),
                          p11 = at(x + 1, y + 1);
                // Matches a 2 x 2 window with exactly one pixel set, or with two set on a
                // diagonal. A straight edge, such as p00 and p01 set, fails all four tests, and so
                // does a window with three pixels set.
                if ((p00 && !p10 && !p01) || (!p00 && p10 && !p11) || (!p00 && p01 && !p11) ||
                    (!p10 && !p01 && p11))
                    entries.push_back({x, y, 0xFF800000u});
            }
        // The scan yields entries already in y, x order, so they are reversed to give the sort
        // work to do. No position occurs twice, so the sorted order is fully determined.
        std::reverse(entries.begin(), entries.end());
        std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        benchmark::DoNotOptimize(entries.data());
    }
    mem_unlock(text_mask);
}

} // namespace

int main(int argc, char **argv) {
    // Must be set before the application object is created; it lets Qt run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (VIPS_INIT(argv[0])) return 1;
    vips_concurrency_set(1);
    // With its operation cache on, libvips could answer the repeated identical calls with earlier
    // results instead of computing them.
    vips_cache_set_max(0);
    MagickCoreGenesis(argv[0], MagickFalse);
    SetMagickResourceLimit(ThreadResource, 1);
    bind_libraries();
    make_inputs();
    using Fn = void (*)(benchmark::State &);
    const std::pair<const char *, Fn> chains[] = {{"BM_rebuild_chain", BM_rebuild_chain},
                                                  {"BM_vips_chain", BM_vips_chain},
                                                  {"BM_magick_chain", BM_magick_chain}};
    for (const auto &[name, fn] : chains)
        benchmark::RegisterBenchmark(name, fn)
            ->Iterations(1)
            ->Repetitions(20)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    const std::pair<const char *, Fn> others[] = {
        {"BM_cached_redraw", BM_cached_redraw},
        {"BM_qpainter_draw", BM_qpainter_draw},
        {"BM_alias_build", BM_alias_build},
        {"BM_alias_sort_reference", BM_alias_sort_reference}};
    for (const auto &[name, fn] : others)
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({{"BM_rebuild_chain", "BM_vips_chain"},
                            {"BM_rebuild_chain", "BM_magick_chain"},
                            {"BM_cached_redraw", "BM_qpainter_draw"},
                            {"BM_alias_build", "BM_alias_sort_reference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The images go before the folder that holds their JPEG.
    delete chain_image;
    delete cached_image;
    mem_free(text_mask);
    folder.reset();
    MagickCoreTerminus();
    vips_shutdown();
    return 0;
}
