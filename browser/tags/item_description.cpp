// The properties text of a browser item: the shortcut and file or folder sections, then the
// part its file type adds; the image section from the imaging kit's file information.
#include "browser/items/vt_image.h"

#include "browser/document/browser_settings.h"
#include "browser/render/imaging_kit.h"
#include "browser/render/kit_bitmap.h"
#include "browser/render/kit_comments.h"
#include "browser/tags/file_time_text.h"
#include "browser/tags/image_tags.h"
#include "browser/tags/property_text.h"
#include "browser/views/file_types.h"
#include "platform/gui/input_state.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <strings.h>

namespace {

bool PathEndsWith(const std::string &path, const char *tail) {
    const std::size_t n = std::char_traits<char>::length(tail);
    return path.size() >= n && ::strncasecmp(path.c_str() + path.size() - n, tail, n) == 0;
}

void AppendHeading(std::string &text, const std::string &heading) {
    text += PROPERTY_SECTION_START + heading + PROPERTY_SECTION_END;
}

void AppendRow(std::string &text, const std::string &label, const std::string &value,
               const char *separator = ":") {
    text += PROPERTY_NAME_START + label + separator + PROPERTY_NAME_END;
    text += PROPERTY_VALUE_START + value + PROPERTY_VALUE_END;
}

std::string Grouped(std::uint64_t number) {
    std::string text = std::to_string(number);
    FormatWithThousandsSeparators(text);
    return text;
}

// The name behind the last slash and the folder before it; the root keeps its slash.
void SplitPath(const std::string &path, std::string &name, std::string &location) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        name = path;
        location.clear();
        return;
    }
    name = path.substr(slash + 1);
    location = slash == 0 ? std::string("/") : path.substr(0, slash);
}

void AppendFileFacts(std::string &text, CImageFileData &data) {
    AppendRow(text, "File Size", Grouped(data.GetFileSize()) + " Bytes");
    AppendRow(text, "Created", FileTimeText(data.GetCreationTime()));
    AppendRow(text, "Modified", FileTimeText(data.GetLastWriteTime()));
    AppendRow(text, "Accessed", FileTimeText(data.GetLastAccessTime()));
}

std::string ColourCount(int bits) {
    if (bits == 32 || bits == 24) return "16 million";
    if (bits == 16) return "32 thousand";
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::ldexp(1.0, bits));
    return buffer;
}

// The transparent colour of a picture that keeps one, as a colour value; empty without.
std::string TransparentColourValue(const std::string &path) {
    KitBitmap bitmap;
    if (ImagingKit::Load(path, bitmap, KitLoadOptions{}) < 1 || !bitmap.has_transparent_colour)
        return {};
    const QRgb c = bitmap.transparent_colour;
    const std::uint32_t number =
        std::uint32_t(qRed(c)) | std::uint32_t(qGreen(c)) << 8 | std::uint32_t(qBlue(c)) << 16;
    char rgb[64];
    std::snprintf(rgb, sizeof rgb, "R:%d, G:%d, B:%d", qRed(c), qGreen(c), qBlue(c));
    return PROPERTY_COLOUR_START + std::to_string(number) + PROPERTY_COLOUR_END + rgb;
}

// A separately written part under its own heading, when it says anything.
void AppendTitled(std::string &text, const char *heading, const std::string &part) {
    if (part.empty()) return;
    AppendHeading(text, heading);
    text += part;
}

} // namespace

void CVTImage::GetFileDescription(std::string &text) {
    const std::string path = HasLinkTarget() ? GetLinkTargetData(false) : GetPath();
    const CFileType *type = theBrowserApp().m_fileTypes.FindByFileName(path);
    const WaitCursor wait;
    GetFileProperties(text, type);
    if (!type) return;
    const int method = type->m_nThumbnailMethod, handler = type->m_nHandler;
    const bool camera_named = PathEndsWith(path, ".JPG") || PathEndsWith(path, ".TIF");
    const bool by_handler = method == CFileType::METHOD_HANDLER;
    std::string part;
    switch (type->m_nCategory) {
    case CFileType::CATEGORY_IMAGE:
        if (method == CFileType::METHOD_IMAGING_KIT) {
            if (!GetImageProperties(text) && camera_named) GetCameraRawProperties(text);
        } else if (by_handler && handler == CFileType::HANDLER_CAMERA_RAW) {
            GetCameraRawProperties(text);
        } else if (by_handler && handler == CFileType::HANDLER_DOCUMENT) {
            GetPdfProperties(text);
        }
        break;
    case CFileType::CATEGORY_DOCUMENT:
        if (by_handler && handler == CFileType::HANDLER_DOCUMENT) GetPdfProperties(text);
        if (by_handler && handler == CFileType::HANDLER_OFFICE) GetDocumentProperties(text);
        break;
    case CFileType::CATEGORY_WEB:
        if (by_handler && handler == CFileType::HANDLER_HTML) GetWebProperties(text);
        if (by_handler && handler == CFileType::HANDLER_FLASH) {
            GetFlashProperties(part);
            AppendTitled(text, "Flash Properties", part);
        }
        break;
    case CFileType::CATEGORY_AUDIO:
        if (by_handler && handler == CFileType::HANDLER_MP3) GetMp3Properties(text);
        break;
    case CFileType::CATEGORY_VIDEO:
        if (method == CFileType::METHOD_IMAGING_KIT) {
            GetImageProperties(text);
            if (camera_named) GetCameraRawProperties(text);
        } else if (by_handler && handler == CFileType::HANDLER_VIDEO) {
            GetMediaProperties(text);
        }
        break;
    case CFileType::CATEGORY_FONT:
        if (by_handler && handler == CFileType::HANDLER_FONT) {
            GetFontProperties(part);
            AppendTitled(text, "Font Properties", part);
        }
        break;
    default:
        break;
    }
}

void CVTImage::GetFileProperties(std::string &text, const CFileType *type) {
    auto *own = dynamic_cast<CImageFileData *>(this);
    if (!own) return;
    std::string name, location;
    LinkImageData *target = GetLinkImageData();
    if (target) {
        SplitPath(GetPath(), name, location);
        AppendHeading(text, "Shortcut Properties");
        AppendRow(text, "Shotcut Name", name);
        AppendRow(text, "Shortcut Location", location);
        AppendFileFacts(text, *own);
    }
    CImageFileData &facts = target ? static_cast<CImageFileData &>(*target) : *own;
    SplitPath(GetLinkTargetData(false), name, location);
    AppendHeading(text, IsBrowsableFolder() ? "Folder Properties" : "File Properties");
    AppendRow(text, "Name", name);
    AppendRow(text, "Location", location);
    if (type) AppendRow(text, "File Type", type->m_strName + " File");
    AppendFileFacts(text, facts);
    const bool read_only = facts.IsReadOnly(), hidden = facts.IsHidden();
    if (read_only || hidden)
        AppendRow(text, "Attributes",
                  read_only && hidden ? "Read-only, Hidden"
                  : read_only         ? "Read-only"
                                      : "Hidden");
}

bool CVTImage::GetImageProperties(std::string &text) {
    const std::string path = GetLinkTargetData(false);
    KitFileInfo info;
    if (ImagingKit::FileInfo(path, info) < 1) return false;
    AppendHeading(text, "Image Properties");
    if (PathEndsWith(path, ".eps") || PathEndsWith(path, ".ai")) {
        AppendRow(text, "Contains Thumbnail", "Yes");
        return true;
    }
    // An animation shows the size of its canvas.
    const int width = info.full_width > 0 ? info.full_width : info.width;
    const int height = info.full_height > 0 ? info.full_height : info.height;
    AppendRow(text, "Width", Grouped(std::uint64_t(std::max(width, 0))) + " pixels");
    AppendRow(text, "Height", Grouped(std::uint64_t(std::max(height, 0))) + " pixels");
    AppendRow(text, "Bit Depth",
              std::to_string(info.bits) + " bit (" + ColourCount(info.bits) + " colors)");
    // A file that does not say its resolution or compression gets no row for it.
    if (info.x_resolution > 0 || info.y_resolution > 0) {
        AppendRow(text, "Horizontal Resolution",
                  Grouped(std::uint64_t(std::max(info.x_resolution, 0))) + " dpi");
        AppendRow(text, "Vertical Resolution",
                  Grouped(std::uint64_t(std::max(info.y_resolution, 0))) + " dpi");
    }
    if (!info.compression.empty()) AppendRow(text, "Compression", info.compression);
    if (info.has_thumbnail) AppendRow(text, "Contains Thumbnail", "Yes");
    if (info.has_alpha) AppendRow(text, "Alpha Channel", "Yes");
    if (info.format_code == ImagingKit::KIT_FORMAT_GIF) {
        const std::string colour = TransparentColourValue(path);
        if (!colour.empty()) AppendRow(text, "Transparent Color", colour);
    }
    if (info.pages > 1) AppendRow(text, "Total Frames", Grouped(std::uint64_t(info.pages)));
    if (info.layers > 0) AppendRow(text, "Layers", Grouped(std::uint64_t(info.layers)));
    if (info.format_code == ImagingKit::KIT_FORMAT_VIDEO) {
        char duration[32];
        std::snprintf(duration, sizeof duration, "%.1f sec",
                      double(std::max(info.pages, 0)) * 33 / 1000);
        AppendRow(text, "Duration", duration, ": ");
    }
    if (info.format_code >= ImagingKit::KIT_FORMAT_WMF &&
        info.format_code <= ImagingKit::KIT_FORMAT_PCD)
        return true;
    AppendImageTagSection(text, KitCommentSource::File(path));
    return true;
}
