/*
 * Turns the export settings into the option text for the image writer and picks the bitmap depth
 * from the file's extension and transparency mode.
 */
#include "image_export/window_export.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr int TRANSPARENT_KEY = 1;
constexpr int TRANSPARENT_ALPHA = 2;

} // namespace

bool HasExtension(const char *file, const char *extension) {
    if (!file) return false;
    const std::size_t n = std::strlen(file), m = std::strlen(extension);
    if (n < m) return false;
    // Compares the tail without regard to case: for "photo.gif" and ".GIF", positions 5 to 8. The
    // casts matter because toupper is undefined for negative char values.
    for (std::size_t i = 0; i < m; ++i)
        if (std::toupper(static_cast<unsigned char>(file[n - m + i])) !=
            std::toupper(static_cast<unsigned char>(extension[i])))
            return false;
    return true;
}

std::string ExportOptionText(const char *file, SaveWindowImageOptions &o) {
    std::string text;
    auto entry = [&text](const char *name, long long value) {
        text += name;
        text += " = ";
        text += std::to_string(value);
        text += '\r';
    };
    if (o.interlaced) entry("interlace", 1);
    if (o.png_filter) entry("filterType", o.png_filter);
    // Key colour entries are limited to GIF and PNG names, while the alpha entries below do not
    // depend on the name.
    if (o.transparent_mode == TRANSPARENT_KEY &&
        (HasExtension(file, ".GIF") || HasExtension(file, ".PNG"))) {
        entry("transparentOn", 1);
        entry("transparentClr", std::uint32_t(o.key_color));
    }
    if (o.transparent_mode == TRANSPARENT_ALPHA) {
        entry("transparentOn", 1);
        entry("alphaOn", 1);
    }
    if (o.quality > 0) {
        // The clamp changes the caller's record: 150 becomes 100 there too. Zero or less writes no
        // entry.
        o.quality = std::min(o.quality, 100);
        entry("LOSSY_QUALITY", o.quality);
    }
    return text;
}

int ExportTargetDepth(const char *file, const SaveWindowImageOptions &o) {
    // The extension is tested before alpha mode, so a .JPG stays at 24 even with alpha, and a .GIF
    // asked for at 24 gets 8.
    if (HasExtension(file, ".GIF")) return std::min(o.color_depth, 8);
    if (HasExtension(file, ".JPG")) return 24;
    if (o.transparent_mode == TRANSPARENT_ALPHA) return 32;
    return o.color_depth;
}
