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
#include "browser/tags/property_writing.h"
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

// The name behind the last slash and the folder before it; the root keeps its slash.
void SplitPath(const std::string &path, std::string &name, std::string &location) {
    // "/a/b.jpg" splits into "b.jpg" and "/a", and "/b.jpg" into "b.jpg" and "/". A path without a
    // slash is all name and has no location.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        name = path;
        location.clear();
        return;
    }
    name = path.substr(slash + 1);
    location = slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Shared by the shortcut and the file section, so both list the same facts in the same order, each
// from its own data object.
void AppendFileFacts(std::string &text, CImageFileData &data) {
    AppendPropertyRow(text, "File Size", GroupedNumber(data.GetFileSize()) + " Bytes");
    AppendPropertyRow(text, "Created", FileTimeText(data.GetCreationTime()));
    AppendPropertyRow(text, "Modified", FileTimeText(data.GetLastWriteTime()));
    AppendPropertyRow(text, "Accessed", FileTimeText(data.GetLastAccessTime()));
}

// The transparent colour of a picture that keeps one, as a colour value; empty without.
std::string TransparentColourValue(const std::string &path) {
    KitBitmap bitmap;
    // Loads the picture itself, which costs more than reading its file information. A failed load
    // and a picture without a transparent colour look the same to the caller.
    if (ImagingKit::Load(path, bitmap, KitLoadOptions{}) < 1 || !bitmap.has_transparent_colour)
        return {};
    const QRgb c = bitmap.transparent_colour;
    // Red goes in the lowest byte, then green, then blue: R 255, G 128, B 0 gives 255 + 128 * 256
    // = 33023.
    const std::uint32_t number =
        std::uint32_t(qRed(c)) | std::uint32_t(qGreen(c)) << 8 | std::uint32_t(qBlue(c)) << 16;
    char rgb[64];
    std::snprintf(rgb, sizeof rgb, "R:%d, G:%d, B:%d", qRed(c), qGreen(c), qBlue(c));
    // The number stands between the colour marks and the readable components follow it.
    return PROPERTY_COLOUR_START + std::to_string(number) + PROPERTY_COLOUR_END + rgb;
}

// A separately written part under its own heading, when it says anything.
void AppendTitled(std::string &text, const char *heading, const std::string &part) {
    // Without this check a reader that found nothing would leave a bare heading.
    if (part.empty()) return;
    AppendPropertyHeading(text, heading);
    text += part;
}

} // namespace

// Appends the general file section first, then picks a reader from the category of the file type,
// its thumbnail method and its handler. A combination without a branch keeps just the general
// section.
void CVTImage::GetFileDescription(std::string &text) {
    // For a shortcut the target's path decides the type, so a link to a picture is described as a
    // picture.
    const std::string path = HasLinkTarget() ? GetLinkTargetData(false) : GetPath();
    const CFileType *type = theBrowserApp().m_fileTypes.FindByFileName(path);
    // A named local lives until the method returns and so spans all the readers below.
    const WaitCursor wait;
    // Comes before the null check because a file of unknown type still gets its general section,
    // just without the "File Type" row.
    GetFileProperties(text, type);
    if (!type) return;
    const int method = type->m_nThumbnailMethod, handler = type->m_nHandler;
    const bool camera_named = PathEndsWithNoCase(path, ".JPG") || PathEndsWithNoCase(path, ".TIF");
    const bool by_handler = method == CFileType::METHOD_HANDLER;
    std::string part;
    switch (type->m_nCategory) {
    case CFileType::CATEGORY_IMAGE:
        if (method == CFileType::METHOD_IMAGING_KIT) {
            // The camera reader is a fallback here, for files the kit cannot read.
            // GetImageProperties writes nothing when it returns false, so no half-filled section
            // comes before it.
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
            // Written into a separate string first, so AppendTitled can leave out the heading if
            // nothing was found. Fonts are handled the same way.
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
            // Unlike in the image category, this runs whether or not the kit could read the file.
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
    // An item that is not backed by file data has none of these facts, and the method leaves the
    // text untouched.
    auto *own = dynamic_cast<CImageFileData *>(this);
    if (!own) return;
    std::string name, location;
    LinkImageData *target = GetLinkImageData();
    // A shortcut gets two sections: this one describes the link file itself, the one below its
    // target.
    if (target) {
        SplitPath(GetPath(), name, location);
        AppendPropertyHeading(text, "Shortcut Properties");
        AppendPropertyRow(text, "Shotcut Name", name);
        AppendPropertyRow(text, "Shortcut Location", location);
        AppendFileFacts(text, *own);
    }
    // From here on the size, times and attributes come from the target if there is one, otherwise
    // from the item itself.
    CImageFileData &facts = target ? static_cast<CImageFileData &>(*target) : *own;
    SplitPath(GetLinkTargetData(false), name, location);
    AppendPropertyHeading(text, IsBrowsableFolder() ? "Folder Properties" : "File Properties");
    AppendPropertyRow(text, "Name", name);
    AppendPropertyRow(text, "Location", location);
    if (type) AppendPropertyRow(text, "File Type", type->m_strName + " File");
    AppendFileFacts(text, facts);
    const bool read_only = facts.IsReadOnly(), hidden = facts.IsHidden();
    // The row appears only if at least one attribute is set, so the last choice can be hidden
    // alone.
    if (read_only || hidden)
        AppendPropertyRow(text, "Attributes",
                          read_only && hidden ? "Read-only, Hidden"
                          : read_only         ? "Read-only"
                                              : "Hidden");
}

// Returns false only when the kit cannot read the file, and then before anything is appended;
// GetFileDescription relies on this for its fallback.
bool CVTImage::GetImageProperties(std::string &text) {
    const std::string path = GetLinkTargetData(false);
    KitFileInfo info;
    if (ImagingKit::FileInfo(path, info) < 1) return false;
    AppendPropertyHeading(text, "Image Properties");
    // These two formats get a single row and return early, so neither dimensions nor image tags
    // are listed for them.
    if (PathEndsWithNoCase(path, ".eps") || PathEndsWithNoCase(path, ".ai")) {
        AppendPropertyRow(text, "Contains Thumbnail", "Yes");
        return true;
    }
    // An animation shows the size of its canvas.
    const int width = info.full_width > 0 ? info.full_width : info.width;
    const int height = info.full_height > 0 ? info.full_height : info.height;
    // Negative numbers are raised to 0 before the unsigned conversion, where -1 would turn into
    // 18446744073709551615.
    AppendPropertyRow(text, "Width", GroupedNumber(std::uint64_t(std::max(width, 0))) + " pixels");
    AppendPropertyRow(text, "Height",
                      GroupedNumber(std::uint64_t(std::max(height, 0))) + " pixels");
    AppendPropertyRow(text, "Bit Depth",
                      std::to_string(info.bits) + " bit (" + ColourCountText(info.bits) +
                          " colors)");
    // A file that does not say its resolution or compression gets no row for it.
    if (info.x_resolution > 0 || info.y_resolution > 0) {
        AppendPropertyRow(text, "Horizontal Resolution",
                          GroupedNumber(std::uint64_t(std::max(info.x_resolution, 0))) + " dpi");
        AppendPropertyRow(text, "Vertical Resolution",
                          GroupedNumber(std::uint64_t(std::max(info.y_resolution, 0))) + " dpi");
    }
    if (!info.compression.empty()) AppendPropertyRow(text, "Compression", info.compression);
    if (info.has_thumbnail) AppendPropertyRow(text, "Contains Thumbnail", "Yes");
    if (info.has_alpha) AppendPropertyRow(text, "Alpha Channel", "Yes");
    // Limited to this format because finding the colour loads the picture a second time.
    if (info.format_code == ImagingKit::KIT_FORMAT_GIF) {
        const std::string colour = TransparentColourValue(path);
        if (!colour.empty()) AppendPropertyRow(text, "Transparent Color", colour);
    }
    if (info.pages > 1)
        AppendPropertyRow(text, "Total Frames", GroupedNumber(std::uint64_t(info.pages)));
    if (info.layers > 0)
        AppendPropertyRow(text, "Layers", GroupedNumber(std::uint64_t(info.layers)));
    if (info.format_code == ImagingKit::KIT_FORMAT_VIDEO) {
        char duration[32];
        // Counts 33 milliseconds per page, so 300 pages give 300 * 33 / 1000 = "9.9 sec". The
        // count is made a double first, so the division keeps its fraction.
        std::snprintf(duration, sizeof duration, "%.1f sec",
                      double(std::max(info.pages, 0)) * 33 / 1000);
        AppendPropertyRow(text, "Duration", duration, ": ");
    }
    // Formats in this range of codes end here without image tags. The test depends on the numeric
    // order of the constants, so a format numbered between the two is left out as well.
    if (info.format_code >= ImagingKit::KIT_FORMAT_WMF &&
        info.format_code <= ImagingKit::KIT_FORMAT_PCD)
        return true;
    AppendImageTagSection(text, KitCommentSource::File(path));
    return true;
}
