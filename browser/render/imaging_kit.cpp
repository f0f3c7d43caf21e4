#include "browser/render/imaging_kit.h"

#include "kit_readers.h"

#include <strings.h>

namespace {

struct KitFormat {
    const char *extension;
    const char *format; // the name file information gives
    bool (*read)(const KitFormat &format, const std::string &path, int page, KitRead &read);
    const char *source; // the plug-in or toolkit format that reads it
};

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
bool ByEpsPreview(const KitFormat &, const std::string &path, int page, KitRead &read) {
    return ReadEpsPreview(path, page, read);
}

constexpr KitFormat kFormats[] = {
    {"png", "PNG", ByPlugin, "zarnPng.in"},
    {"gif", "GIF", ByPlugin, "zarnGif.in"},
    {"jpg", "JPEG", ByPlugin, "zarnJpg.in"},
    {"jpeg", "JPEG", ByPlugin, "zarnJpg.in"},
    {"jpe", "JPEG", ByPlugin, "zarnJpg.in"},
    {"sfw", "SFW", ByPlugin, "zarnSfw.in"},
    {"bmp", "BMP", ByBmp, ""},
    {"tif", "TIFF", ByToolkit, "tiff"},
    {"tiff", "TIFF", ByToolkit, "tiff"},
    {"tga", "TGA", ByMagick, "TGA"},
    {"pcx", "PCX", ByMagick, "PCX"},
    {"dcx", "DCX", ByMagick, "DCX"},
    {"psd", "PSD", ByMagick, "PSD"},
    {"pdd", "PSD", ByMagick, "PSD"},
    {"pcd", "PCD", ByMagick, "PCD"},
    {"pct", "PICT", ByMagick, "PICT"},
    {"pic", "PICT", ByMagick, "PICT"},
    {"wpg", "WPG", ByMagick, "WPG"},
    {"wmf", "WMF", ByMagick, "WMF"},
    {"emf", "EMF", ByMagick, "EMF"},
    {"eps", "EPS", ByEpsPreview, ""},
    {"ai", "EPS", ByEpsPreview, ""},
};

const KitFormat *FormatOf(const std::string &path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return nullptr;
    const char *extension = path.c_str() + dot + 1;
    for (const KitFormat &f : kFormats)
        if (::strcasecmp(f.extension, extension) == 0) return &f;
    return nullptr;
}

int Read(const std::string &path, int page, KitRead &read, const KitFormat *&format) {
    format = FormatOf(path);
    if (!format) return ImagingKit::KIT_NOT_READABLE;
    return format->read(*format, path, page, read) && !read.pages.empty() ? 1
                                                                          : ImagingKit::KIT_FAILURE;
}

} // namespace

namespace ImagingKit {

int FileInfo(const std::string &path, KitFileInfo &info) {
    KitRead read;
    const KitFormat *format = nullptr;
    const int result = Read(path, 0, read, format);
    if (result < 1) return result;
    info.width = read.pages.front().image.width();
    info.height = read.pages.front().image.height();
    info.bits = read.bits;
    info.pages = read.page_count;
    info.format = format->format;
    info.has_thumbnail = false;
    return 1;
}

int Load(const std::string &path, KitBitmap &bitmap, const KitLoadOptions &options) {
    if (options.page < 0) return KIT_FAILURE;
    KitRead read;
    const KitFormat *format = nullptr;
    const int result = Read(path, options.page, read, format);
    if (result < 1) return result;
    bitmap = read.pages.front();
    return 1;
}

int LoadAllPages(const std::string &path, KitBitmapList *&list) {
    list = nullptr;
    KitRead read;
    const KitFormat *format = nullptr;
    const int result = Read(path, -1, read, format);
    if (result < 1) return result;
    list = new KitBitmapList{std::move(read.pages)};
    return 1;
}

} // namespace ImagingKit
