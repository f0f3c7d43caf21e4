// The cache owns every bitmap it was given; a name from user data reaches only a shipped pack
// or a file the image name search finds, never a library or a path it points at.
#include "imaging/bitmaps/bitmap_loading.h"

#include "app/windows/cpr_win.h"
#include "canvas/drawing_style.h"
#include "canvas/image_names.h"
#include "canvas/object_imaging_hooks.h"
#include "fields/painter_seams.h"
#include "image/image_resources.h"
#include "imaging/bitmaps/xbm_reader.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/packed_dib.h"
#include "platform/gui/resource_packs.h"

#include <QByteArray>
#include <QFile>
#include <QImage>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

struct CachedBitmap {
    std::shared_ptr<Bitmap> bitmap;
    int width = 0, height = 0;
};

// The map is built on first use, and the transparent comparison lets a lookup by string_view go
// without building a string.
std::map<std::string, CachedBitmap, std::less<>> &bitmap_cache() {
    static std::map<std::string, CachedBitmap, std::less<>> cache;
    return cache;
}

// The pseudo-extension that names a bitmap of the program's own resources.
constexpr std::string_view PROGRAM_BITMAP_MARK = ".___";
constexpr std::uint32_t BI_BITFIELDS_CODE = 3;
// XBM files larger than this are not read.
constexpr qint64 XBM_FILE_LIMIT = 16 << 20;

std::shared_ptr<Bitmap> bitmap_of_image(const QImage &image) {
    if (image.isNull()) return nullptr;
    // Both one-bit formats become Format_Mono, so rows have the high bit first whatever the
    // source; all else becomes RGB32, which drops transparency.
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
        auto bitmap = create_mono_bitmap(image.width(), image.height(), nullptr);
        if (bitmap) bitmap->image() = image.convertToFormat(QImage::Format_Mono);
        return bitmap;
    }
    auto bitmap = create_color_bitmap(image.width(), image.height());
    if (bitmap) bitmap->image() = image.convertToFormat(QImage::Format_RGB32);
    return bitmap;
}

// The caller must keep at + size inside the bytes. The loop starts at the highest byte, and the
// cast stops a negative char from spreading its sign: 28 00 00 00 in hex gives 40.
std::uint32_t little_endian(const QByteArray &bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

// A packed bitmap (header, masks, colours, rows).
QImage packed_bitmap_image(const QByteArray &bytes) {
    constexpr qsizetype info_size = 40;
    // The length test comes first, since the fields read below reach up to byte 35.
    if (bytes.size() < info_size ||
        PackedBitmapSize(bytes.constData(), std::size_t(bytes.size())) == 0)
        return {};
    const std::uint32_t bits = little_endian(bytes, 14, 2);
    const std::uint32_t compression = little_endian(bytes, 16, 4);
    const std::uint32_t used = little_endian(bytes, 32, 4);
    // Three 4-byte colour masks stand between header and colours in this case.
    const qsizetype masks = (bits == 16 || bits == 32) && compression == BI_BITFIELDS_CODE ? 12 : 0;
    // A count of 0 means the full table for depths up to 8: with 8 bits, 256 colours of 4 bytes
    // and a 40-byte header put the rows at 1064. Deeper bitmaps then have no table.
    const qsizetype colours = used ? used : bits <= 8 ? qsizetype(1) << bits : 0;
    const qsizetype head = little_endian(bytes, 0, 4) + masks + 4 * colours;
    // A colour count larger than the data would put the rows outside the buffer and make the
    // remaining length negative.
    if (head > bytes.size()) return {};
    return import_packed_dib(bytes.constData(), std::size_t(head), bytes.constData() + head,
                             std::size_t(bytes.size() - head));
}

QImage pack_bitmap(std::string_view module, std::string_view name) {
    QImage image = load_resource_image(module, ResourceKind::bitmap, name);
    if (!image.isNull()) return image;
    std::optional<QByteArray> bytes = load_resource_data(module, ResourceData::bitmap, name);
    return bytes ? packed_bitmap_image(*bytes) : QImage();
}

std::shared_ptr<Bitmap> load_xbm_file(const std::string &path) {
    QFile file(QString::fromStdString(path));
    // The size is tested before readAll, so a huge file is not pulled into memory; exactly
    // 16777216 bytes still pass.
    if (path.empty() || !file.open(QIODevice::ReadOnly) || file.size() > XBM_FILE_LIMIT)
        return nullptr;
    const QByteArray text = file.readAll();
    const std::optional<XbmBitmap> xbm =
        ReadXbm(std::string_view(text.constData(), std::size_t(text.size())));
    if (!xbm) return nullptr;
    return create_mono_bitmap(xbm->width, xbm->height, xbm->rows.data());
}

std::string xbm_path(const std::string &name) {
    if (!name.empty() && name.front() == '/' && QFile::exists(QString::fromStdString(name)))
        return name;
    return ResolveImageFileName(name.c_str());
}

std::shared_ptr<Bitmap> load_named_bitmap(const std::string &name) {
    // The double colon is tested first, so "a::b.___" asks module "a" for "b.___", mark included.
    if (const std::size_t colons = name.find("::"); colons != std::string::npos)
        return BitmapOfPackResource(std::string_view(name).substr(0, colons),
                                    std::string_view(name).substr(colons + 2));
    // The name must be longer than the mark: ".___" alone would leave an empty resource name and
    // goes to the file search.
    if (name.size() > PROGRAM_BITMAP_MARK.size() && name.ends_with(PROGRAM_BITMAP_MARK)) {
        const std::string resource = name.substr(0, name.size() - PROGRAM_BITMAP_MARK.size());
        return BitmapOfPackResource(PROGRAM_MODULE, resource);
    }
    return load_xbm_file(xbm_path(name));
}

Bitmap *load_bitmap_hook(const char *name) {
    int width = 0, height = 0;
    // The sizes are dropped here; a caller of the hook can get them through bitmap_size.
    return LoadBitmapOrXbm(name, &width, &height);
}

void bitmap_size(const Bitmap *bitmap, int *width, int *height) {
    *width = bitmap ? bitmap->width() : 0;
    *height = bitmap ? bitmap->height() : 0;
}

// The monochrome bitmap in the two colours a blit to a colour context gives it.
QImage coloured_mono(const Bitmap &bitmap, ColorRef zero, ColorRef one) {
    QImage image = bitmap.image().convertToFormat(QImage::Format_Mono);
    // The table needs two entries before they are set; converting to RGB32 then fixes the colours
    // in the pixels.
    image.setColorCount(2);
    image.setColor(0, qRgb(GetRValue(zero), GetGValue(zero), GetBValue(zero)));
    image.setColor(1, qRgb(GetRValue(one), GetGValue(one), GetBValue(one)));
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

std::shared_ptr<Bitmap> BitmapOfPackResource(std::string_view module, std::string_view name) {
    return bitmap_of_image(pack_bitmap(module, name));
}

std::shared_ptr<Bitmap> BitmapOfPackedBitmap(const QByteArray &bytes) {
    return bitmap_of_image(packed_bitmap_image(bytes));
}

Bitmap *FindCachedBitmap(const char *name, int *width, int *height) {
    // The name must not be null, as the view measures it. On a miss width and height keep their
    // values.
    const auto found = bitmap_cache().find(std::string_view(name));
    if (found == bitmap_cache().end()) return nullptr;
    *width = found->second.width;
    *height = found->second.height;
    return found->second.bitmap.get();
}

void AddCachedBitmap(const char *name, std::shared_ptr<Bitmap> bitmap, int width, int height) {
    // An entry of the same name is replaced, and plain pointers handed out for the old bitmap
    // dangle unless someone else shares it; ClearBitmapCache does the same to the whole cache.
    bitmap_cache()[name] = CachedBitmap{std::move(bitmap), width, height};
}

void ClearBitmapCache() {
    bitmap_cache().clear();
}

Bitmap *LoadBitmapOrXbm(const char *name, int *width, int *height) {
    *width = *height = 0;
    if (!name || !*name) return nullptr;
    if (Bitmap *cached = FindCachedBitmap(name, width, height)) return cached;
    std::shared_ptr<Bitmap> bitmap = load_named_bitmap(name);
    // A failure is not cached, so the next call with that name searches again.
    if (!bitmap) return nullptr;
    *width = bitmap->width();
    *height = bitmap->height();
    // The cache gets its own share, so the plain pointer returned stays valid after the local one
    // is gone.
    AddCachedBitmap(name, bitmap, *width, *height);
    return bitmap.get();
}

void StretchBitmapToWindow(CPR_WIN *window, Bitmap *bitmap, int x, int y, int width, int height) {
    if (!window || !bitmap) return;
    DrawContext *dc = window->GetDrawDC();
    if (!dc) return;
    // Zero bits take the style's background, or white without a style, and one bits the context's
    // background.
    const ColorRef zero = window->currentStyle ? window->currentStyle->bgc : 0xFFFFFF;
    const QImage picture =
        bitmap->monochrome() ? coloured_mono(*bitmap, zero, dc->bkColor()) : bitmap->image();
    dc->stretchImage(x, y, width, height, picture, picture.rect(), SRCCOPY);
    window->ReleaseDrawDC();
}

void InstallBitmapLoading() {
    // Callers of the hooks reach these functions through them, so this has to run before they load
    // or draw a bitmap.
    ImagingHooks().loadBitmap = load_bitmap_hook;
    ImagingHooks().bitmapSize = bitmap_size;
    PainterHooks().stretchBitmap = StretchBitmapToWindow;
}
