// The entries that work on files by name: whether a file is a readable image, the name of the
// format of an extension, the filter lists of the formats read and written, converting one file
// into another format, and the camera information of a loaded picture.
#include "imaging/zarn_img.h"

#include "effects/image_handle.h"
#include "imaging/library/decode.h"
#include "imaging/library/exif_text.h"
#include "imaging/library/image_store.h"

#include <QFile>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The Exif segment lies before the picture data; this much of a file holds it.
constexpr qint64 CAMERA_INFO_READ = 1 << 20;

std::string camera_text_of(const zarn_img::ImageSource &source) {
    if (!source.path.empty()) {
        QFile file(QString::fromLocal8Bit(source.path.c_str()));
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QByteArray head = file.read(CAMERA_INFO_READ);
        return zarn_img::exif_camera_text(reinterpret_cast<const std::uint8_t *>(head.constData()),
                                          std::size_t(head.size()));
    }
    return zarn_img::exif_camera_text(source.bytes.data(), source.bytes.size());
}

struct FormatName {
    const char *extension, *name;
};
// The formats the readers take, by the extensions their files carry.
constexpr FormatName format_names[] = {
    {".png", "PNG"}, {".gif", "GIF"}, {".jpg", "JPEG"}, {".jpeg", "JPEG"}, {".jpe", "JPEG"},
    {".bmp", "BMP"}, {".dib", "BMP"}, {".sfw", "SFW"},  {".swf", "SWF"},
};

// The file dialog filters of the formats the readers take and the writers make: description
// and patterns.
struct FileFilter {
    const char *description, *patterns;
};
constexpr FileFilter read_filters[] = {
    {"PNG (*.png)", "*.png"}, {"GIF (*.gif)", "*.gif"}, {"JPEG (*.jpg;*.jpeg)", "*.jpg;*.jpeg"},
    {"BMP (*.bmp)", "*.bmp"}, {"SFW (*.sfw)", "*.sfw"}, {"SWF (*.swf)", "*.swf"},
};
constexpr FileFilter write_filters[] = {
    {"PNG (*.png)", "*.png"},
    {"GIF (*.gif)", "*.gif"},
    {"JPEG (*.jpg;*.jpeg)", "*.jpg;*.jpeg"},
};

template <std::size_t N> std::string filter_list(const FileFilter (&filters)[N]) {
    std::string list;
    for (const FileFilter &f : filters) {
        list.append(f.description).push_back('\0');
        list.append(f.patterns).push_back('\0');
    }
    list.push_back('\0');
    return list;
}

bool same_extension(const char *a, const char *b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != *b) return false;
    return !*a && !*b;
}

} // namespace

extern "C" {

std::int32_t ImgFormatName(const char *extension, char *buffer, std::int32_t size) {
    if (!extension || !buffer || size <= 0) return 0;
    for (const FormatName &format : format_names) {
        if (!same_extension(extension, format.extension)) continue;
        const std::size_t length = std::strlen(format.name);
        if (std::size_t(size) <= length) return 0;
        std::memcpy(buffer, format.name, length + 1);
        return 1;
    }
    return 0;
}

std::int32_t ImgFilterList(std::int32_t written, char *buffer, std::int32_t size) {
    const std::string list = written ? filter_list(write_filters) : filter_list(read_filters);
    const std::int32_t length = std::int32_t(list.size());
    if (!buffer) return length;
    if (size < length) return 0;
    std::memcpy(buffer, list.data(), list.size());
    return length;
}

std::int32_t ImgIsImageFile(const char *path) {
    if (!path || !*path) return 0;
    zarn_img::ImageSource source;
    source.path = path;
    if (const char *dot = std::strrchr(path, '.')) source.hint = dot + 1;
    zarn_img::Decoded decoded;
    return zarn_img::decode_page(source, 0, decoded) ? 1 : 0;
}

std::int32_t ImgConvertFile(const char *source, const char *target, const char *options) {
    if (!source || !target || !*target) return 0;
    const std::uint32_t image = ImgLoadFile(source, 0);
    if (!image) return 0;
    const std::uint32_t set = ImgCreateOptions(options);
    const std::uint32_t dib = ImgDib(image, 0, 0);
    const std::int32_t written = dib ? ImgWriteFile(target, 0, dib, set, 0, 2, 0) : 0;
    if (set) ImgFreeOptions(set);
    ImgFree(image);
    return written ? 1 : 0;
}

std::int32_t ImgCameraInfo(std::uint32_t image, char *buffer, std::int32_t *size) {
    if (!size || !zarn_effects::LockImageHandleForReading(image)) return 0;
    mem_unlock(image);
    const std::shared_ptr<const zarn_img::ImageSource> source = zarn_img::extra_of(image).source;
    if (!source) return 0;
    const std::string text = camera_text_of(*source);
    if (text.empty()) return 0;
    const std::int32_t needed = std::int32_t(text.size() + 1);
    if (!buffer) {
        *size = needed;
        return 1;
    }
    if (*size < needed) return 0;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    *size = needed;
    return 1;
}

} // extern "C"
