// Page export, animated GIF writing, drop shadows and a site's pictures beside their peers,
// each pair from the same pixels or files, run in one process with the sides interleaved.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "app/canvas_view.h"
#include "app/canvas_view_services.h"
#include "app/merownd_doc.h"
#include "app/windows/cpr_win.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_index.h"
#include "effects/zarn_effects.h"
#include "engine/script_values.h"
#include "fields/canvas_view_providers.h"
#include "image/cpv2_image.h"
#include "image/effect_calls.h"
#include "image/generator_pictures.h"
#include "image/image_object_layer.h"
#include "image_export/animated_gif.h"
#include "image_export/object_shadow.h"
#include "image_export/save_window_image.h"
#include "imaging/imaging_calls.h"
#include "imaging/zarn_img.h"
#include "platform/base/whole_file.h"
#include "platform/gui/packed_dib.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"
#include "testing/jpeg_fixture.h"
#include "testing/photo_fixture.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <magick/MagickCore.h>
#include <vips/vips.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

// Prepares shared inputs in a temporary folder and in the globals below, then times pairs of
// benchmarks that read them: page export, animation, shadow and site pictures. The main function
// starts the libraries and installs the hooks, then builds the page, the frames, the silhouette
// and the site before a benchmark runs. The export and site benchmarks leave their files in the
// folder, and report_sizes reads some of them back after the runs to print sizes and PSNR. The
// folder must therefore outlive that report.
constexpr int kPageWidth = 1280, kPageHeight = 1024, kObjects = 200;
constexpr int kFrameWidth = 640, kFrameHeight = 480, kFrames = 100;
// The shadow takes kDiffusion as it is, while the libvips side halves it to get the sigma of its
// blur.
constexpr int kShadowWidth = 800, kShadowHeight = 600, kDiffusion = 10;
// A site of 10 pages of 20 photos each, every photo shown at a fifth of its size.
constexpr int kSitePages = 10, kPagePictures = 20, kPictureColumns = 5;
constexpr int kPhotoWidth = 1200, kPhotoHeight = 900, kShownWidth = 240, kShownHeight = 180;
constexpr int kSiteQuality = 85;

// Must be set before the first call of path(), which dereferences it.
std::unique_ptr<testing_support::TempFolder> folder;
CPR_WIN *page = nullptr;
QImage page_pixels; // the page as the export renders it, RGB32
std::vector<std::string> frame_files;
// A packed bitmap with 32 bits per pixel, shared by both shadow benchmarks. Neither may change it:
// ours works on a copy and the libvips side only reads it.
MemHandle silhouette = 0;
std::vector<CPR_WIN *> site_pages;
// Numbered across all pages, not per page: page 2 starts at entry 40.
std::vector<std::string> photo_files;

std::string path(const std::string &name) {
    return (folder->path() / name).string();
}

// Turns an export table into the lookup function a binder asks for. The lambda refers to this
// function's own parameters, so the binder has to finish its lookups before it returns. An ordinal
// that is not in the table gives null.
void bind(const OrdinalExport *table, std::uint32_t count,
          bool (*binder)(const std::function<void *(std::uint32_t)> &)) {
    binder([&](std::uint32_t ordinal) -> void * {
        for (std::uint32_t i = 0; i < count; ++i)
            if (table[i].ordinal == ordinal) return table[i].function;
        return nullptr;
    });
}

void bind_libraries() {
    std::uint32_t count = 0;
    const OrdinalExport *img = zarnImg_ordinal_table(&count);
    bind(img, count, BindImagingCalls);
    bind(img, count, BindImagingCalls);
    // count is reused for the second table, so the imaging calls must be bound before this line
    // overwrites it.
    const OrdinalExport *fx = zarnEffects_ordinal_table(&count);
    bind(fx, count, BindEffectCalls);
}

// An empty white page of the bench's size in a view of its own.
CPR_WIN *new_page() {
    auto *window = new CPR_WIN;
    window->kind = WINDOW_CANVAS;
    window->mode = MODE_DESIGN;
    window->pageUnitWidth = window->pageWidth = kPageWidth;
    window->pageUnitHeight = window->pageHeight = kPageHeight;
    window->layoutBox->background = 0xFFFFFF;
    InitGpkList(window);
    auto *document = new CMerowndDoc;
    document->record = window;
    window->document = document;
    auto *view = new CMeroCanvasView(document);
    window->activeView = window->view = view;
    // The view is 40 pixels larger than the page each way, 1320 by 1064. OnSize and
    // RecalcScrollSizes are called by hand because main never enters Qt's event loop.
    view->resize(kPageWidth + 40, kPageHeight + 40);
    view->OnSize();
    view->RecalcScrollSizes(document);
    return window;
}

// Writes the same geometry as page and as device coordinates, so the two agree as they would at a
// scale of one. The two point arrays are separate allocations holding x, y pairs.
void set_corners(GpkObject *o, int x, int y, int w, int h) {
    o->x = o->dev_x = x, o->y = o->dev_y = y, o->w = o->dev_w = w, o->h = o->dev_h = h;
    o->points = NewPointArray(2);
    o->dev_points = NewPointArray(2);
    o->count = 2;
    o->points[0] = o->dev_points[0] = x;
    o->points[1] = o->dev_points[1] = y;
    // The second corner is the last pixel inside the object, not one past it: x = 10 with w = 240
    // gives 249.
    o->points[2] = o->dev_points[2] = x + w - 1;
    o->points[3] = o->dev_points[3] = y + h - 1;
}

// A page of coloured boxes, each with its corner points, made deterministically.
void make_page() {
    page = new_page();
    std::uint32_t seed = 12345;
    // A linear congruential generator whose 32-bit seed wraps around by unsigned arithmetic. It
    // returns bits 8 to 23, a value from 0 to 65535, because the lowest bits of such a generator
    // repeat after very short periods.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (int i = 0; i < kObjects; ++i) {
        // Boxes are 20 to 219 wide and 20 to 169 high. The position below is drawn from what the
        // size leaves over, so each box lies wholly on the page: with w = 219, x is at most 1060
        // and the last column 1278.
        const int w = 20 + int(next() % 200), h = 20 + int(next() % 150);
        const int x = int(next() % (kPageWidth - w)), y = int(next() % (kPageHeight - h));
        GpkObject *o = NewGpkObject(page, G_BOXFILL);
        set_corners(o, x, y, w, h);
        o->bgc = o->bdc = ColorRef(next() | next() << 16) & 0xFFFFFF;
        AppendObject(page, o);
        ReindexObject(o);
    }
}

// The reference picture and the timed exports both start from these options, so the PSNR figures
// compare files made from the same rendering. JPEG quality is not set here; the export benchmark
// adds it for that format alone.
SaveWindowImageOptions page_options() {
    SaveWindowImageOptions o;
    o.color_depth = 24;
    o.page = 1;
    o.key_color = 0x00FF00;
    o.last_word = 1;
    return o;
}

// Decodes the files of both sides through the same imaging calls, so that a difference in PSNR
// comes from the files and not from the decoder. Each step runs only if the one before gave a
// handle, and whatever was obtained is released at the end. A failure at any step returns a null
// image, which psnr reports as 0.
QImage read_back(const std::string &file) {
    QImage out;
    const std::uint32_t image = ImgLoadFile(file.c_str(), 0);
    const std::uint32_t wide = image ? ImgConvertDepth(image, 24, 0) : 0;
    const MemHandle dib = wide ? ImgDib(wide, 1, 0) : 0;
    if (const auto *p = dib ? static_cast<const unsigned char *>(mem_lock(dib)) : nullptr) {
        // The pixels follow the 40-byte bitmap header directly, since a 24-bit bitmap has no
        // colour table in between.
        out = import_packed_dib(p, 40, p + 40, mem_size(dib) - 40)
                  .convertToFormat(QImage::Format_RGB32);
        mem_unlock(dib);
    }
    if (dib) mem_free(dib);
    if (wide) ImgFree(wide);
    if (image) ImgFree(image);
    return out;
}

// Compares red, green and blue and ignores alpha. A null image or two different sizes give 0, so a
// missing file shows up as the worst score instead of stopping the report.
double psnr(const QImage &a, const QImage &b) {
    if (a.size() != b.size() || a.isNull()) return 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const double dr = qRed(p) - qRed(q), dg = qGreen(p) - qGreen(q),
                         db = qBlue(p) - qBlue(q);
            sum += dr * dr + dg * dg + db * db;
        }
    const double mse = sum / (3.0 * a.width() * a.height());
    // Identical pictures would divide by zero, so they are given 99 dB. If every channel is off by
    // one, mse is 1 and the result is 10 * log10(65025), about 48.13 dB.
    return mse <= 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// A file that cannot be examined gives -1, and the size report prints that number as it is.
long file_size(const std::string &file) {
    struct stat s {};
    return ::stat(file.c_str(), &s) == 0 ? long(s.st_size) : -1;
}

// MagickCore writes the pixels to the file, its format by the name.
bool magick_write(const QImage &pixels, const std::string &file, int quality) {
    ExceptionInfo *e = AcquireExceptionInfo();
    // QImage pads each row to a multiple of 4 bytes, while ConstituteImage reads the rows without
    // gaps. The width must therefore be a multiple of 4, as 1280 and 640 are; another width would
    // shear the picture.
    const QImage rgb = pixels.convertToFormat(QImage::Format_RGB888);
    Image *image = ConstituteImage(size_t(rgb.width()), size_t(rgb.height()), "RGB", CharPixel,
                                   rgb.constBits(), e);
    bool ok = false;
    if (image) {
        ImageInfo *info = AcquireImageInfo();
        // A quality of 0 means the format's default is kept; callers pass a number only for JPEG.
        if (quality) info->quality = size_t(quality);
        std::snprintf(image->filename, MaxTextExtent, "%s", file.c_str());
        ok = WriteImage(info, image) == MagickTrue;
        DestroyImageInfo(info);
        DestroyImage(image);
    }
    DestroyExceptionInfo(e);
    return ok;
}

// The 100 frames, a box moving over a gradient, written by MagickCore as single GIFs.
void make_frames() {
    for (int i = 0; i < kFrames; ++i) {
        QImage frame(kFrameWidth, kFrameHeight, QImage::Format_RGB32);
        // Red grows from left to right and green from top to bottom, each from 0 to 254: at x =
        // 639, 639 * 255 / 640 is 254 in integers.
        for (int y = 0; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x)
                frame.setPixel(x, y, qRgb(x * 255 / kFrameWidth, y * 255 / kFrameHeight, 128));
        // The box moves 5 pixels right and 1 down per frame. In frame 99 it covers x 495 to 574
        // and y 199 to 258, still inside the picture. The temporary painter ends with this
        // statement, before the frame is written out.
        QPainter(&frame).fillRect(QRect(i * 5, 100 + i, 80, 60), QColor(200, 30, 40));
        char name[32];
        std::snprintf(name, sizeof name, "frame%03d.gif", i);
        frame_files.push_back(path(name));
        magick_write(frame, frame_files.back(), 0);
    }
}

// An ellipse of an opaque colour on transparent, the silhouette a shadow is built from.
void make_silhouette() {
    QImage s(kShadowWidth, kShadowHeight, QImage::Format_ARGB32);
    s.fill(Qt::transparent);
    {
        // The painter has a block of its own so that it has finished with the image before the
        // export below reads the pixels.
        QPainter p(&s);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 40));
        p.drawEllipse(QRect(50, 50, kShadowWidth - 100, kShadowHeight - 100));
    }
    silhouette = export_packed_dib(s, 32);
}

// Gives the caller a new block of the same size and content. The shadow benchmark takes one per
// iteration, so the copying is part of its measured time.
MemHandle copy_of(MemHandle block) {
    const std::size_t size = mem_size(block);
    const MemHandle copy = mem_alloc(kMemMoveable, size);
    std::memcpy(mem_lock(copy), mem_lock_for_reading(block), size);
    mem_unlock(block);
    mem_unlock(copy);
    return copy;
}

// Each iteration starts from the page's objects, so rendering is timed along with encoding. The
// same file is written over each time, and the last one stays for report_sizes.
void BM_export_ours(benchmark::State &state, const char *extension) {
    const std::string file = path(std::string("ours.") + extension);
    for (auto _ : state) {
        SaveWindowImageOptions o = page_options();
        if (std::strcmp(extension, "jpg") == 0) o.quality = 75;
        if (SaveWindowImageRecord(page, file.c_str(), o) != YESSYM)
            state.SkipWithError("export failed");
    }
}

// This side starts from pixels that are already rendered, so it times the conversion to RGB, the
// encoding and the file write. JPEG quality is 75 as on our side.
void BM_export_magick(benchmark::State &state, const char *extension) {
    const std::string file = path(std::string("magick.") + extension);
    for (auto _ : state)
        if (!magick_write(page_pixels, file, std::strcmp(extension, "jpg") == 0 ? 75 : 0))
            state.SkipWithError("MagickCore failed");
}

// Loads the frame files inside the timed loop, as gifsicle must also read them. The first picture
// starts the writer and creates the file with its header; after that each picture is encoded by
// Frame and added by Append, so the header has to come first.
void BM_animation_ours(benchmark::State &state) {
    const std::string file = path("ours_anim.gif");
    for (auto _ : state) {
        AnimatedGifWriter writer;
        bool ok = true;
        for (std::size_t i = 0; i < frame_files.size(); ++i) {
            std::string name = frame_files[i];
            std::unique_ptr<CPV2_Image> picture(LoadImageObject(name, 0, 1));
            if (!picture || !picture->IsLoaded()) {
                ok = false;
                break;
            }
            if (i == 0) {
                writer.Start(picture.get(), 0, 0, 0, 0, nullptr, 1, nullptr);
                ok = writer.WriteHeader(file.c_str());
            }
            // Once ok is false, the && keeps Frame and Append from running again, so nothing more
            // is added to the file after a failure, though the remaining pictures are still
            // loaded.
            ok = ok && writer.Frame(picture.get(), 1, 10, 0, 0, 0, 0, 1, nullptr, 0) &&
                 writer.Append(file.c_str());
        }
        if (!ok) state.SkipWithError("animation failed");
    }
}

// The command line is put together once, outside the timing, with the frames in playing order. The
// quotes keep a folder name with spaces in one argument. Running it through std::system makes the
// start of a shell and of a process part of each iteration.
void BM_animation_gifsicle(benchmark::State &state) {
    std::string command = "gifsicle --no-warnings --loopcount=forever -d 10";
    for (const std::string &f : frame_files)
        command += " '" + f + "'";
    command += " -o '" + path("gifsicle_anim.gif") + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("gifsicle failed");
}

// One window serves all iterations, while the shadow object is built and destroyed in each, so its
// clean-up is timed too.
void BM_shadow_ours(benchmark::State &state) {
    CPR_WIN window;
    for (auto _ : state) {
        ObjectShadow shadow(&window, nullptr, 10, 10, 0, nullptr, nullptr, kDiffusion);
        shadow.BuildImage(&window, copy_of(silhouette));
        if (!shadow.image) state.SkipWithError("no shadow");
    }
}

void BM_shadow_vips(benchmark::State &state) {
    std::vector<unsigned char> pixels(std::size_t(kShadowWidth) * kShadowHeight * 4, 0);
    const auto *p = static_cast<const unsigned char *>(mem_lock_for_reading(silhouette));
    // Skips the 40-byte header and takes the 1,920,000 bytes of pixels in the order they are
    // stored. Channel order has no effect here, because the blur treats each of the four bands
    // alike.
    std::memcpy(pixels.data(), p + 40, pixels.size());
    mem_unlock(silhouette);
    for (auto _ : state) {
        // libvips does not copy this memory, so pixels must stay alive and unchanged until the
        // image is released.
        VipsImage *in = vips_image_new_from_memory(pixels.data(), pixels.size(), kShadowWidth,
                                                   kShadowHeight, 4, VIPS_FORMAT_UCHAR);
        VipsImage *out = nullptr;
        double average = 0;
        // libvips computes lazily: vips_gaussblur only sets up the operation, and it is vips_avg
        // that pulls every pixel through it. Without the average almost no blurring would be
        // timed. The sigma is 10 / 2.0 = 5.
        if (!in || vips_gaussblur(in, &out, kDiffusion / 2.0, nullptr) ||
            vips_avg(out, &average, nullptr))
            state.SkipWithError("vips failed");
        benchmark::DoNotOptimize(average);
        if (out) g_object_unref(out);
        if (in) g_object_unref(in);
    }
}

// 200 different photos as JPEG files, and the pages that show them in a grid.
void make_site() {
    // One tall picture of 900 + 200 = 1100 rows supplies all the photos. Photo n is the 900 rows
    // that start at row n, so neighbours differ by a shift of one row, and photo 199 ends at row
    // 1098.
    const std::vector<std::uint8_t> photo =
        testing_support::photo_pixels(kPhotoWidth, kPhotoHeight + kSitePages * kPagePictures, 3);
    testing_support::JpegFixture f;
    f.width = kPhotoWidth, f.height = kPhotoHeight;
    const std::size_t stride = std::size_t(kPhotoWidth) * 3;
    for (int page_number = 0; page_number < kSitePages; ++page_number) {
        CPR_WIN *window = new_page();
        for (int i = 0; i < kPagePictures; ++i) {
            // Read before the new name is added, so it is this photo's own index in photo_files.
            const int n = int(photo_files.size());
            const auto first = photo.begin() + std::ptrdiff_t(stride) * n;
            const auto jpeg = testing_support::encode_jpeg(
                f, std::vector<std::uint8_t>(first, first + std::ptrdiff_t(stride) * kPhotoHeight));
            photo_files.push_back(path("photo" + std::to_string(n) + ".jpg"));
            std::ofstream(photo_files.back(), std::ios::binary)
                .write(reinterpret_cast<const char *>(jpeg.data()), std::streamsize(jpeg.size()));
            GpkObject *o = NewGpkObject(window, G_IMAGE);
            // Five photos to a row, with steps of 250 across and 190 down. For i = 7 the column is
            // 2 and the row 1, which gives x = 510 and y = 200. The last photo ends at x = 1249
            // and y = 759, within the page.
            set_corners(o, 10 + (i % kPictureColumns) * (kShownWidth + 10),
                        10 + (i / kPictureColumns) * (kShownHeight + 10), kShownWidth,
                        kShownHeight);
            // The object gets its own copy of the text, because photo_files may move its strings
            // as it grows.
            o->name = engine_text_copy(photo_files.back().c_str());
            AppendObject(window, o);
            ReindexObject(o);
        }
        site_pages.push_back(window);
    }
}

// What saving the site does with each page's photos: the page opens with its pictures loaded
// for display; each picture's property word counts its colours, and the picture's area of the
// page is rendered with the picture as the selection the generator writes (else the area is
// rendered empty) and written as a JPEG file.
void BM_site_pictures_ours(benchmark::State &state) {
    for (auto _ : state) {
        // Restarts at 0 in each iteration, so the same 200 files are written over and their
        // numbers match those of the Qt side.
        int n = 0;
        for (CPR_WIN *window : site_pages) {
            // All pictures of a page are loaded before the first is saved, and all stay loaded
            // until the last is done. The three passes over the list keep that order.
            for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
                std::string name = o->name;
                o->image = LoadImageObject(name, 0, 1);
            }
            for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
                std::uint32_t key = 0;
                benchmark::DoNotOptimize(GeneratorPictureWord(o->image, 1, &key));
                SaveWindowImageOptions options;
                options.color_depth = 24;
                options.interlaced = 1;
                options.quality = kSiteQuality;
                options.last_word = 1;
                // The clip edges are inclusive: a photo at x = 10 and 240 wide is cut from 10 to
                // 249.
                options.clip_left = o->x, options.clip_top = o->y;
                options.clip_right = o->x + o->w - 1, options.clip_bottom = o->y + o->h - 1;
                const std::string file = path("site_ours" + std::to_string(n++) + ".jpg");
                // Ends the selection chain at this object, so that exactly one picture is selected
                // during the save.
                o->sel_next = nullptr;
                window->gpkList->selection = o;
                if (SaveWindowImageRecord(window, file.c_str(), options) != YESSYM)
                    state.SkipWithError("a picture was not written");
                window->gpkList->selection = nullptr;
            }
            for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
                // Pictures are freed within the timed loop, and the pointer is cleared so that no
                // object keeps a deleted image until the next iteration loads a new one.
                delete o->image;
                o->image = nullptr;
            }
        }
    }
}

// The same photos decoded, scaled to their shown size and encoded by Qt, each file written
// whole as ours are (synced and renamed into place).
void BM_site_pictures_qt(benchmark::State &state) {
    for (auto _ : state) {
        for (std::size_t n = 0; n < photo_files.size(); ++n) {
            QImageReader reader(QString::fromStdString(photo_files[n]));
            // The photo is decoded at full size and then scaled, so the decoder is not asked for a
            // smaller picture.
            const QImage shown = reader.read().scaled(
                kShownWidth, kShownHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(kSiteQuality);
            // The checks run in order: a photo that failed to decode is neither encoded nor
            // written, and a failed encoding writes no file.
            if (shown.isNull() || !writer.write(shown) ||
                !write_file_whole(path("site_qt" + std::to_string(n) + ".jpg"),
                                  std::string_view(bytes.constData(), std::size_t(bytes.size()))))
                state.SkipWithError("Qt failed");
        }
    }
}

// Relies on files the benchmarks left behind. If a filter leaves the export pairs out, the sizes
// print as -1 and the PSNR as 0, while the site line is dropped altogether.
void report_sizes() {
    for (const char *ext : {"png", "gif", "jpg"}) {
        const std::string ours = path(std::string("ours.") + ext);
        const std::string magick = path(std::string("magick.") + ext);
        std::printf("size %s ours %ld bytes, MagickCore %ld bytes\n", ext, file_size(ours),
                    file_size(magick));
    }
    std::printf("psnr gif ours %.2f dB, MagickCore %.2f dB\n",
                psnr(page_pixels, read_back(path("ours.gif"))),
                psnr(page_pixels, read_back(path("magick.gif"))));
    // Both sides of the site save wrote the same photo: one of ours against Qt's.
    const QImage ours = read_back(path("site_ours5.jpg")), qt = read_back(path("site_qt5.jpg"));
    if (!ours.isNull() && !qt.isNull())
        std::printf("psnr site picture ours against Qt %.2f dB\n", psnr(ours, qt));
}

} // namespace

int main(int argc, char **argv) {
    // Has to happen before QApplication is constructed, as that is when Qt picks its platform
    // plugin. A value the user has set is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    MagickCoreGenesis(argv[0], MagickFalse);
    if (VIPS_INIT(argv[0])) return 1;
    // Holds libvips to one thread, so its blur is not spread over several cores.
    vips_concurrency_set(1);
    folder = std::make_unique<testing_support::TempFolder>("bench_export");
    bind_libraries();
    InstallCanvasViewServices();
    InstallImageObjectHooks();
    InstallDropShadows();
    make_page();
    {
        const SaveWindowImageOptions o = page_options();
        SaveWindowImageOptions copy = o;
        // PNG loses nothing, so reading this file back gives the pixels as rendered. They are both
        // MagickCore's input and the yardstick for the PSNR of the GIF files.
        const std::string reference = path("reference.png");
        SaveWindowImageRecord(page, reference.c_str(), copy);
        page_pixels = read_back(reference);
    }
    make_frames();
    make_silhouette();
    make_site();
    std::vector<std::pair<std::string, std::string>> pairs;
    // The reporter finds the two sides by name, so the strings in pairs must equal the registered
    // ones. Passing ext on as a bare pointer works because it points at a string literal, which
    // lives as long as the program.
    for (const char *ext : {"png", "gif", "jpg"}) {
        const std::string ours = std::string("BM_export_ours_") + ext;
        const std::string peer = std::string("BM_export_magick_") + ext;
        benchmark::RegisterBenchmark(ours.c_str(), BM_export_ours, ext)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(peer.c_str(), BM_export_magick, ext)
            ->Unit(benchmark::kMillisecond);
        pairs.emplace_back(ours, peer);
    }
    benchmark::RegisterBenchmark("BM_animation_ours", BM_animation_ours)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_animation_gifsicle", BM_animation_gifsicle)
        ->Unit(benchmark::kMillisecond);
    pairs.emplace_back("BM_animation_ours", "BM_animation_gifsicle");
    benchmark::RegisterBenchmark("BM_shadow_ours", BM_shadow_ours)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_shadow_vips", BM_shadow_vips)->Unit(benchmark::kMillisecond);
    pairs.emplace_back("BM_shadow_ours", "BM_shadow_vips");
    // Qt scales a large picture in threads of its own pool: the CPU column counts every
    // thread of the process, on both sides.
    benchmark::RegisterBenchmark("BM_site_pictures_ours", BM_site_pictures_ours)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("BM_site_pictures_qt", BM_site_pictures_qt)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    pairs.emplace_back("BM_site_pictures_ours", "BM_site_pictures_qt");
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(pairs);
    reporter.compare_cpu_times({{"BM_site_pictures_ours", "BM_site_pictures_qt"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    report_sizes();
    benchmark::Shutdown();
    MagickCoreTerminus();
    return 0;
}
