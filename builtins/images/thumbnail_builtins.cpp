/*
 * Makes thumbnail files, reads the camera data of pictures and sets the printer's paper and
 * orientation for scripts. A thumbnail is one ThumbnailImage taken through a fixed chain: load,
 * compose over a background if parts are transparent, resample into the box, convert the depth,
 * write. Each step before the write replaces the handle with its result, and the first failure
 * ends the chain and frees what is held. The script's arguments arrive last one first.
 */
#include "builtins/images/thumbnail_builtins.h"

#include "builtins/builtin_arguments.h"
#include "builtins/images/scaled_jpeg.h"
#include "engine/kelgen.h"
#include "imaging/imaging_calls.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/printer_device.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The three colour bytes are equal, so the order of red and blue does not matter here.
constexpr ColorRef THUMBNAIL_BACKGROUND = 0xFAFAFA;
constexpr std::int32_t THUMBNAIL_BITS = 24;
constexpr const char *THUMBNAIL_QUALITY = "55";
// A bit in the flags that the library's header call fills in. When it is set, the picture is
// composed over the background without asking for its transparency.
constexpr std::int32_t DRAWN_FIRST_FLAG = 8;
constexpr int ORIENTATION_PORTRAIT = 1;
constexpr int ORIENTATION_LANDSCAPE = 2;

// An image handle of the library, freed when it goes out of use or is replaced.
class ThumbnailImage {
public:
    explicit ThumbnailImage(std::uint32_t handle) : handle_(handle) {}
    ~ThumbnailImage() { reset(0); }
    // A copy would free the same handle a second time.
    ThumbnailImage(const ThumbnailImage &) = delete;
    ThumbnailImage &operator=(const ThumbnailImage &) = delete;
    std::uint32_t get() const { return handle_; }
    // A failed step (0) ends the thumbnail and frees the old handle with it.
    bool replace(std::uint32_t next) {
        reset(next);
        return next != 0;
    }

private:
    void reset(std::uint32_t next) {
        if (handle_) Imaging().free(handle_);
        handle_ = next;
    }
    std::uint32_t handle_;
};

std::optional<std::int32_t> box_measure(Symbol *v) {
    switch (value_type(v)) {
    case TYPE_INT:
        return value_int(v);
    case TYPE_FLOAT:
    case TYPE_DOLLAR: {
        const double x = value_double(v);
        // The limit keeps the conversion below within 32 bits; infinities and NaN are turned away
        // too.
        if (!std::isfinite(x) || std::fabs(x) > 1e9) return std::nullopt;
        return static_cast<std::int32_t>(x);
    }
    default:
        return std::nullopt;
    }
}

// Pictures with transparent parts are composed over the thumbnail background first.
bool compose_over_background(ThumbnailImage &image, std::int32_t width, std::int32_t height,
                             std::int32_t flags) {
    const ImagingCalls &img = Imaging();
    // The right and bottom edges are the last column and row, so a width of 200 gives a right edge
    // of 199.
    const ImgRect area{0, 0, width - 1, height - 1};
    if (flags & DRAWN_FIRST_FLAG)
        img.alphaLoaded(image.get(), nullptr);
    else
        img.prepareDisplay(image.get(), 0);
    std::unique_ptr<DrawContext> memory = create_memory_context();
    if (!memory) return false;
    std::shared_ptr<Bitmap> bitmap = create_compatible_bitmap(*memory, width, height);
    if (!bitmap || !memory->selectBitmap(bitmap)) return false;
    const Brush old_brush = memory->selectBrush(solid_brush(THUMBNAIL_BACKGROUND));
    // The background has to be filled before the picture is drawn over it, or the transparent
    // parts would show whatever the new bitmap holds.
    memory->patBlt(0, 0, width, height, PATCOPY);
    memory->selectBrush(old_brush);
    img.draw(image.get(), memory->id(), &area, nullptr);
    const std::uint32_t dib = img.dibFromContext(memory->id(), 0, 0, THUMBNAIL_BITS, 0);
    const std::uint32_t composed = dib ? img.wrapDib(dib) : 0;
    // A wrapped block belongs to its image; one that could not be wrapped is freed here. In both
    // failing cases composed is 0, and replace reports it.
    if (dib && !composed) mem_free(dib);
    return image.replace(composed);
}

// A picture decoded scaled down is fitted by the size of the whole picture, so that the
// thumbnail has the size a whole decode would give it.
bool fit_into_box(ThumbnailImage &image, PictureSize box, PictureSize decoded_from) {
    const ImagingCalls &img = Imaging();
    const ImgRect rectangle{0, 0, box.width - 1, box.height - 1};
    img.setTargetSize(image.get(), &rectangle);
    PictureSize size;
    if (!img.size(image.get(), &size.width, &size.height) || size.width <= 0 || size.height <= 0)
        return false;
    // A width of 0 means the picture was loaded whole and its own size counts. The difference
    // shows in the rounding: 2000 by 1499 in a box of 100 by 100 gives 100 by 74, but a scaled
    // decode of 250 by 188 would by itself give 100 by 75.
    const PictureSize fitted = fitted_into_box(decoded_from.width ? decoded_from : size, box);
    if (fitted.width <= 0 || fitted.height <= 0) return false;
    return image.replace(img.resample(image.get(), fitted.width, fitted.height, nullptr, 1));
}

bool write_thumbnail(ThumbnailImage &image, const std::string &target) {
    const ImagingCalls &img = Imaging();
    const std::uint32_t options = img.createOptions(nullptr);
    img.setOption(options, "LOSSY_QUALITY", THUMBNAIL_QUALITY);
    const std::uint32_t dib = img.dib(image.get(), 0, 0);
    // The result is kept rather than returned at once, so that the options are freed whether or
    // not the file was written.
    const bool written = dib && img.writeFile(target.c_str(), 0, dib, options, 0, 2, 0) != 0;
    img.freeOptions(options);
    return written;
}

bool create_thumbnail(const std::string &source, const std::string &target, std::int32_t box_width,
                      std::int32_t box_height) {
    const ImagingCalls &img = Imaging();
    if (box_width <= 0 || box_height <= 0) return false;
    const PictureSize box{box_width, box_height};
    const ScaledJpeg scaled = load_scaled_jpeg(source, box);
    // The scaled decode is preferred; with handle 0 the imaging library loads the file whole.
    ThumbnailImage image(scaled.handle ? scaled.handle : img.loadFile(source.c_str(), 0));
    if (!image.get()) return false;
    std::int32_t flags = 0;
    const auto *info = static_cast<const std::int32_t *>(img.header(image.get(), &flags));
    // The header is read as 32-bit numbers with the width at index 1 and the height at index 2. A
    // negative height marks a bitmap stored from the top row down, so -480 is taken as 480 and
    // only 0 is refused.
    if (!info || info[1] <= 0 || info[2] == 0) return false;
    const std::int32_t width = info[1], height = std::abs(info[2]);
    std::uint32_t transparency = 0;
    // An opaque picture skips the composing; for the others a failure there ends the thumbnail.
    if (((flags & DRAWN_FIRST_FLAG) || img.transparency(image.get(), &transparency)) &&
        !compose_over_background(image, width, height, flags))
        return false;
    if (!fit_into_box(image, box, scaled.full)) return false;
    if (!image.replace(img.convertDepth(image.get(), THUMBNAIL_BITS, 0))) return false;
    return write_thumbnail(image, target);
}

} // namespace

// Both arguments are checked before the shared settings are touched, so a refused call changes
// nothing. A text other than exactly "landscape" selects portrait.
Symbol *bi_meroSetPrinter(Symbol *orientation, Symbol *paper_size) {
    const char *text = text_argument(orientation);
    if (!text || value_type(paper_size) != TYPE_INT) return MUSYM;
    ProgramPrinterSettings &settings = program_printer_settings();
    settings.paper_size = value_int(paper_size);
    settings.orientation =
        std::strcmp(text, "landscape") == 0 ? ORIENTATION_LANDSCAPE : ORIENTATION_PORTRAIT;
    return YESSYM;
}

Symbol *bi_meroCreateThumbnail(Symbol *height, Symbol *width, Symbol *target, Symbol *source) {
    const char *source_text = text_argument(source);
    const char *target_text = text_argument(target);
    if (!source_text || !target_text) return MUSYM;
    const std::string source_path = KelOUT(source_text);
    const std::string target_path = KelOUT(target_text);
    // A source that does not exist is answered with NOSYM, unlike a path argument that is no text,
    // which gives MUSYM.
    if (::access(source_path.c_str(), F_OK) != 0) return NOSYM;
    const std::optional<std::int32_t> box_width = box_measure(width);
    const std::optional<std::int32_t> box_height = box_measure(height);
    // The two measures are tested first, so they are read only when both exist; a missing one
    // gives the same answer as a failed thumbnail.
    return logical_answer(box_width && box_height &&
                          create_thumbnail(source_path, target_path, *box_width, *box_height));
}

Symbol *bi_meroDCFInfo(Symbol *path) {
    const char *text = text_argument(path);
    if (!text) return MUSYM;
    const std::string file = KelOUT(text);
    if (::access(file.c_str(), F_OK) != 0) return MUSYM;
    ThumbnailImage image(Imaging().loadFile(file.c_str(), 0));
    if (!image.get()) return NOSYM;
    std::int32_t size = 0;
    // The first call has no buffer and asks for the size alone; the second fills a buffer of that
    // size.
    if (!Imaging().cameraInfo(image.get(), nullptr, &size) || size <= 0) return NOSYM;
    // The extra zero byte keeps the text terminated even if the data fills its whole size.
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
    if (!Imaging().cameraInfo(image.get(), buffer.data(), &size)) return NOSYM;
    return make_text(convert_input_text(buffer.data()));
}
