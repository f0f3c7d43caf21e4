/*
 * Picks a reader for a picture file by its extension and turns what it reads into bitmaps, page
 * lists or file information. Each public load looks the extension up in one table. Plug-in formats
 * have direct ways to read a header, an embedded picture or a reduced size; for the others the
 * page is decoded whole and the answer worked out from it. Loads return 1 on success and a KIT_
 * code otherwise: KIT_NOT_READABLE for an extension the table lacks, KIT_FAILURE when reading went
 * wrong. A shared counter keeps the number of successful decodes.
 */
#include "browser/render/imaging_kit.h"

#include "kit_readers.h"

#include "platform/media/media_probe.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <climits>

#include <strings.h>

namespace {

// One row of the table. `read` does double duty: it is called to read pages, and it is compared
// with the By... functions to tell which family a format belongs to. A new reader therefore needs
// its own function, and the places that compare need a look.
struct KitFormat {
    const char *extension;
    const char *format; // the name file information gives
    bool (*read)(const KitFormat &format, const std::string &path, int page, KitRead &read);
    const char *source; // the plug-in or toolkit format that reads it
    int code;           // the kit's format code
};

// These adapters give the different readers one signature; those that need no `source` ignore the
// row.
bool ByPlugin(const KitFormat &f, const std::string &path, int page, KitRead &read) {
    return ReadWithFilterPlugin(f.source, path, page, read);
}
bool ByToolkit(const KitFormat &f, const std::string &path, int page, KitRead &read) {
    return ReadWithToolkit(f.source, path, page, read);
}
bool ByMagick(const KitFormat &f, const std::string &path, int page, KitRead &read) {
    return ReadWithMagick(f.source, path, page, read);
}
bool ByBmp(const KitFormat &, const std::string &path, int page, KitRead &read) {
    return ReadBmp(path, page, read);
}
bool ByVideo(const KitFormat &, const std::string &path, int page, KitRead &read) {
    return ReadVideoFirstFrame(path, page, read);
}
bool ByEpsPreview(const KitFormat &, const std::string &path, int page, KitRead &read) {
    return ReadEpsPreview(path, page, read);
}

// Several extensions may share a name and code, but each extension stands here once, since the
// lookup stops at the first match.
constexpr KitFormat kFormats[] = {
    {"png", "PNG", ByPlugin, "zarnPng.in", 1},
    {"gif", "GIF", ByPlugin, "zarnGif.in", ImagingKit::KIT_FORMAT_GIF},
    {"jpg", "JPEG", ByPlugin, "zarnJpg.in", ImagingKit::KIT_FORMAT_JPEG},
    {"jpeg", "JPEG", ByPlugin, "zarnJpg.in", ImagingKit::KIT_FORMAT_JPEG},
    {"jpe", "JPEG", ByPlugin, "zarnJpg.in", ImagingKit::KIT_FORMAT_JPEG},
    // A camera's small picture beside its photograph.
    {"thm", "JPEG", ByPlugin, "zarnJpg.in", ImagingKit::KIT_FORMAT_JPEG},
    {"sfw", "SFW", ByPlugin, "zarnSfw.in", 6},
    {"bmp", "BMP", ByBmp, "", 7},
    {"tif", "TIFF", ByToolkit, "tiff", 8},
    {"tiff", "TIFF", ByToolkit, "tiff", 8},
    {"tga", "TGA", ByMagick, "TGA", 9},
    {"pcx", "PCX", ByMagick, "PCX", 10},
    {"dcx", "DCX", ByMagick, "DCX", 11},
    {"psd", "PSD", ByMagick, "PSD", 12},
    {"pdd", "PSD", ByMagick, "PSD", 12},
    {"pcd", "PCD", ByMagick, "PCD", ImagingKit::KIT_FORMAT_PCD},
    {"pct", "PICT", ByMagick, "PICT", ImagingKit::KIT_FORMAT_PICT},
    {"pic", "PICT", ByMagick, "PICT", ImagingKit::KIT_FORMAT_PICT},
    {"wpg", "WPG", ByMagick, "WPG", ImagingKit::KIT_FORMAT_WPG},
    {"wmf", "WMF", ByMagick, "WMF", ImagingKit::KIT_FORMAT_WMF},
    {"eps", "EPS", ByEpsPreview, "", 13},
    {"ai", "EPS", ByEpsPreview, "", 13},
    {"avi", "AVI", ByVideo, "", ImagingKit::KIT_FORMAT_VIDEO},
};

// Raised through Decoded by whole-file, page and sized loads. FileInfo, LoadThumbnail and
// LoadFilePart leave it alone, even where they decode pixels. Atomic, so loads on several threads
// can count together.
std::atomic<std::uint64_t> file_decodes{0};

int Decoded(int result) {
    if (result >= 1) ++file_decodes;
    return result;
}

} // namespace

// The largest size of the same shape within the box, rounded to the nearest pixel; it enlarges as
// well as shrinks. 800x600 into 100x100 scales by 0.125 to 100x75. For 1000x2 the height comes to
// 0 and is raised to 1, so a thin picture never vanishes. An empty size or box gives an empty
// result.
QSize FitInto(const QSize &size, const QSize &box) {
    if (size.isEmpty() || box.isEmpty()) return QSize();
    const double scale =
        std::min(double(box.width()) / size.width(), double(box.height()) / size.height());
    return QSize(std::max(1, int(size.width() * scale + 0.5)),
                 std::max(1, int(size.height() * scale + 0.5)));
}

namespace {

const KitFormat *FormatOf(const std::string &path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "/a.b/photo" has no extension. A name that
    // is only a dot and an extension, such as ".png", does match, and LoadFilePart relies on that.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return nullptr;
    const char *extension = path.c_str() + dot + 1;
    for (const KitFormat &f : kFormats)
        if (::strcasecmp(f.extension, extension) == 0) return &f;
    return nullptr;
}

// Success promises at least one page, which is why callers take `front()` without asking. A `page`
// of -1 stands for all pages. `format` is set even when the reading fails.
int Read(const std::string &path, int page, KitRead &read, const KitFormat *&format) {
    format = FormatOf(path);
    if (!format) return ImagingKit::KIT_NOT_READABLE;
    return format->read(*format, path, page, read) && !read.pages.empty() ? 1
                                                                          : ImagingKit::KIT_FAILURE;
}

} // namespace

namespace ImagingKit {

int FileInfo(const std::string &path, KitFileInfo &info) {
    const KitFormat *format = FormatOf(path);
    if (!format) return KIT_NOT_READABLE;
    KitHeader header;
    if (format->read == ByPlugin) {
        if (!ReadFilterPluginHeader(format->source, path, header)) return KIT_FAILURE;
    } else {
        // Without a header reader the first page is decoded just to learn its size, so asking for
        // information costs as much as loading that page.
        KitRead read;
        if (Read(path, 0, read, format) < 1) return KIT_FAILURE;
        header.width = read.pages.front().image.width();
        header.height = read.pages.front().image.height();
        header.bits = read.bits;
        header.pages = read.page_count;
        // A video's frames are its pages; only the first is read.
        if (format->read == ByVideo)
            header.pages = int(std::clamp<std::int64_t>(ProbeMedia(path).frame_count, 1, INT_MAX));
        // These readers give no separate full size, so the page's own size stands for it.
        header.full_width = header.width;
        header.full_height = header.height;
    }
    info.width = header.width;
    info.height = header.height;
    info.bits = header.bits;
    info.pages = header.pages;
    info.full_width = header.full_width;
    info.full_height = header.full_height;
    info.format = format->format;
    info.format_code = format->code;
    info.has_thumbnail = header.has_thumbnail;
    ReadFileFacts(path, info);
    return 1;
}

int Load(const std::string &path, KitBitmap &bitmap, const KitLoadOptions &options) {
    // A negative page must be refused here, since the readers would take -1 as a request for all
    // pages.
    if (options.page < 0) return KIT_FAILURE;
    KitRead read;
    const KitFormat *format = nullptr;
    const int result = Read(path, options.page, read, format);
    if (result < 1) return result;
    bitmap = read.pages.front();
    return Decoded(1);
}

// The callback stops the load by returning a negative number. Plug-in formats call it while
// reading, the others once after the page is read. A stopped load returns KIT_FAILURE and leaves
// `bitmap` unchanged.
int LoadWithCallback(const std::string &path, KitBitmap &bitmap, const KitLoadOptions &options,
                     const KitLoadCallback &callback) {
    if (options.page < 0 || !callback) return KIT_FAILURE;
    const KitFormat *format = FormatOf(path);
    if (!format) return KIT_NOT_READABLE;
    KitRead read;
    bool stopped = false;
    if (format->read == ByPlugin) {
        // `stopped` is remembered as well as returned, so a reader that still reports success
        // after a stop is caught by the check below.
        const auto go_on = [&] { return !(stopped = callback() < 0); };
        if (!ReadWithFilterPlugin(format->source, path, options.page, read, go_on) ||
            read.pages.empty())
            return KIT_FAILURE;
    } else {
        if (Read(path, options.page, read, format) < 1) return KIT_FAILURE;
        stopped = callback() < 0;
    }
    if (stopped) return KIT_FAILURE;
    bitmap = read.pages.front();
    return Decoded(1);
}

// Reads a picture stored inside another file. `extension` comes without its dot and chooses the
// reader.
int LoadFilePart(const std::string &path, std::int64_t offset, std::int64_t length,
                 const std::string &extension, KitBitmap &bitmap) {
    const KitFormat *format = FormatOf("." + extension);
    if (!format) return KIT_NOT_READABLE;
    QFile file(QString::fromStdString(path));
    // The length is compared with what remains after the offset, because adding the two could
    // overflow. In a file of 1000 bytes, offset 900 allows a length of 100 but not 101.
    if (offset < 0 || length < 1 || !file.open(QIODevice::ReadOnly) || offset > file.size() ||
        length > file.size() - offset || length > kLargestKitFile)
        return KIT_FAILURE;
    if (format->read == ByPlugin)
        return ReadFilterPluginAt(format->source, path, offset, bitmap) ? 1 : KIT_FAILURE;
    // Only the toolkit and Magick readers take bytes from memory; the other families need a file
    // of their own.
    if (format->read != ByToolkit && format->read != ByMagick) return KIT_NOT_READABLE;
    if (!file.seek(offset)) return KIT_FAILURE;
    const QByteArray bytes = file.read(length);
    KitRead read;
    // A short read counts as a failure, so a cut-off picture is not passed to the reader.
    const bool ok = bytes.size() == length &&
                    (format->read == ByToolkit ? ReadToolkitBytes(format->source, bytes, 0, read)
                                               : ReadMagickBytes(format->source, bytes, 0, read));
    if (!ok || read.pages.empty()) return KIT_FAILURE;
    bitmap = read.pages.front();
    return 1;
}

// On success the new list belongs to the caller, who must delete it; on failure `list` is null.
int LoadAllPages(const std::string &path, KitBitmapList *&list) {
    list = nullptr;
    KitRead read;
    const KitFormat *format = nullptr;
    const int result = Read(path, -1, read, format);
    if (result < 1) return result;
    list = new KitBitmapList{std::move(read.pages)};
    return Decoded(1);
}

int LoadThumbnail(const std::string &path, KitBitmap &bitmap) {
    const KitFormat *format = FormatOf(path);
    if (!format) return KIT_NOT_READABLE;
    return format->read == ByPlugin && ReadFilterPluginThumbnail(format->source, path, bitmap)
               ? 1
               : KIT_FAILURE;
}

// `width` and `height` are a box, not the exact result.
int LoadAtSize(const std::string &path, KitBitmap &bitmap, int width, int height,
               const KitLoadOptions &options) {
    if (width < 1 || height < 1 || options.page < 0) return KIT_FAILURE;
    const KitFormat *format = FormatOf(path);
    if (!format) return KIT_NOT_READABLE;
    const QSize box(width, height);
    if (format->read == ByPlugin)
        return ReadFilterPluginAtSize(format->source, path, options.page, box, bitmap)
                   ? Decoded(1)
                   : KIT_FAILURE;
    KitRead read;
    const int result = Read(path, options.page, read, format);
    if (result < 1) return result;
    bitmap = read.pages.front();
    const QSize fitted = FitInto(bitmap.image.size(), box);
    // Only the pixels are replaced; the bitmap's other fields stay as read. A page below the box
    // is enlarged to fill it, so a caller who doesn't want that must ask for the page's own size.
    if (bitmap.image.size() != fitted)
        bitmap.image = bitmap.image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return bitmap.image.isNull() ? KIT_FAILURE : Decoded(1);
}

std::uint64_t FileDecodeCount() {
    return file_decodes;
}

} // namespace ImagingKit
