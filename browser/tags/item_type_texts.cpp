// What each kind of file adds to an item's properties text and to its tool tip: web pages,
// media, fonts, Flash movies, camera raw files, PDF and PostScript, office documents, MP3s.
// Every call reads the file anew and keeps nothing.
#include "browser/items/vt_image.h"

#include "browser/document/browser_settings.h"
#include "browser/render/font_file_info.h"
#include "browser/render/gs_wrapper.h"
#include "browser/render/imaging_kit.h"
#include "browser/render/kit_comments.h"
#include "browser/render/raw_decoder.h"
#include "browser/render/shell_documents.h"
#include "browser/tags/html_properties.h"
#include "browser/tags/image_tags.h"
#include "browser/tags/mp3_info.h"
#include "browser/tags/property_text.h"
#include "browser/tags/property_writing.h"
#include "browser/tags/windows_media_properties.h"
#include "browser/views/file_types.h"
#include "platform/base/code_page.h"
#include "spelwyn.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

// 100-nanosecond ticks from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kUnixEpochTicks = 116444736000000000ull;
constexpr std::uint64_t kTicksPerSecond = 10000000;

// "02:05:09 PM, Mar 04, 2005" in local time; "-" for no time or one the 32-bit clock lacks.
std::string ToolTipTime(FileTime time) {
    // Checked before the subtraction below: the ticks are unsigned, so an earlier time, including
    // zero, would wrap round to a huge number of seconds instead of going negative.
    if (time < kUnixEpochTicks) return "-";
    const std::uint64_t seconds = (time - kUnixEpochTicks) / kTicksPerSecond;
    // The largest value let through is 2147483647 seconds, which is 2038-01-19 03:14:07 UTC; one
    // second more gives "-".
    if (seconds > 0x7FFFFFFFu) return "-";
    const std::time_t clock = std::time_t(seconds);
    std::tm local{};
    if (!::localtime_r(&clock, &local)) return "-";
    // Month names come from this table and not from the C library's formatting, so the text stays
    // English whatever the locale is.
    static const char *const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    // Hours 0 and 12 both leave remainder 0 and must show as 12: 0 gives "12 AM", 12 gives "12
    // PM", and 14 gives 14 % 12 = 2, printed as "02 PM".
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    std::snprintf(text, sizeof text, "%02d:%02d:%02d %s, %s %02d, %d", hour12, local.tm_min,
                  local.tm_sec, local.tm_hour < 12 ? "AM" : "PM", kMonths[local.tm_mon % 12],
                  local.tm_mday, local.tm_year + 1900);
    return text;
}

// Cuts blanks and line ends from the end only; leading ones stay. "Ann \r\n" has its last other
// character at 2, so everything from 3 on goes. Text made up wholly of blanks finds no such
// character and is erased from 0, giving an empty string.
std::string WithoutTrailingBlanks(std::string text) {
    const std::size_t last = text.find_last_not_of(" \t\r\n\f\v");
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

// Turns a font name from UTF-16 into the ANSI code page that the rest of the text uses, then lets
// CleanPropertyText edit the converted copy in place. The length is passed explicitly, so the
// conversion does not depend on a terminator.
std::string FontText(const QString &name) {
    std::string text = utf16_to_code_page(
        ansi_code_page(), std::u16string_view(reinterpret_cast<const char16_t *>(name.utf16()),
                                              std::size_t(name.size())));
    CleanPropertyText(text);
    return text;
}

// The movie's information; none when it cannot be opened or read.
std::optional<SkivFlashInfo> FlashInfo(const std::string &path) {
    SnapshotHandle *movie = SkivFlashOpen(path.c_str());
    if (!movie) return std::nullopt;
    SkivFlashInfo info{};
    // The outcome is kept instead of returning at once, because the movie still has to be closed
    // when reading its information failed.
    const bool read = SkivFlashGetInfo(movie, &info) != -1;
    // The close stands to the left of the || so that it runs whether or not the read worked. A
    // failed close also discards the information.
    if (SkivFlashClose(movie) == -1 || !read) return std::nullopt;
    return info;
}

// "%.1f sec" of the movie's length; none below one frame a second, which gives no length.
std::optional<std::string> FlashDuration(const SkivFlashInfo &info) {
    // The rate is the divisor below, so zero has to be turned away here; callers then leave the
    // duration line out altogether.
    if (info.rate <= 0) return std::nullopt;
    char text[48];
    // The cast keeps the division from being done in whole numbers: 250 frames at 12 a second give
    // "20.8 sec", not "20.0 sec".
    std::snprintf(text, sizeof text, "%.1f sec", double(info.frame_count) / info.rate);
    return text;
}

std::string FlashVersion(const SkivFlashInfo &info) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d", info.version, info.reserved);
    return text;
}

// A negative count is raised to 0 before the conversion to unsigned; without that, -1 would be
// shown as a number of about 18 quintillion.
std::string Pixels(int count) {
    return GroupedNumber(std::uint64_t(std::max(count, 0))) + " pixels";
}

std::string PageLength(double length, bool metric) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %s", length, metric ? "Centimeters" : "Inches");
    return text;
}

// The document's title and author from its information tip; false when it has neither.
bool DocumentTitleAndAuthor(const std::string &path, std::optional<std::string> &title,
                            std::optional<std::string> &author) {
    // The information tip is asked for by folder and name, so the path is split at its last slash:
    // "/docs/a.doc" gives "/docs" and "a.doc". A path with no slash is taken as a bare name with
    // an empty folder.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::optional<std::string> tip = GetShellInfoTip(folder, name);
    if (!tip) return false;
    title = GetInfoTipValue(*tip, "Title:");
    author = GetInfoTipValue(*tip, "Author:");
    // Asks whether either one holds a value, not whether its text is non-empty. Callers must still
    // test each of them, since one may be missing when this returns true.
    return title || author;
}

// Follows symbolic links, as stat does, and accepts regular files only, so a folder of the same
// name does not count.
bool FileExists(const std::string &path) {
    struct stat facts {};
    return ::stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode);
}

} // namespace

void CVTImage::GetWebProperties(std::string &text) {
    // Rows are collected apart from `text` so that the heading is written only once there is
    // something to put under it; a failed read leaves `text` as it was.
    std::string rows;
    if (HtmlProperties().GetProperties(GetLinkTargetData(false), rows) && !rows.empty()) {
        AppendPropertyHeading(text, "Web Properties");
        text += rows;
    }
}

void CVTImage::GetMediaProperties(std::string &text) {
    std::string rows;
    // SUCCEEDED accepts every non-negative result code, not just S_OK, so the test for empty rows
    // is needed as well to avoid a heading with nothing below it.
    if (SUCCEEDED(WindowsMediaProperties().GetProperties(GetLinkTargetData(false), rows)) &&
        !rows.empty()) {
        AppendPropertyHeading(text, "Media Properties");
        text += rows;
    }
}

void CVTImage::GetFontProperties(std::string &text) {
    const FontFileInfo font(GetLinkTargetData(false));
    const FontNames &names = font.Names();
    // The table holds pointers into the names that `font` gives out, so `font` has to stay alive
    // until the loop is done. The order here is the order of the rows, and a name the font lacks
    // gets no row.
    const std::pair<const char *, const QString *> rows[] = {
        {"Font Name", &names.fullName},
        {"Family", &names.family},
        {"Sub-Family", &names.subFamily},
        {"Version", &names.version},
        {"Copyright", &names.copyright},
        {"Trademark", &names.trademark},
        {"PostScript Name", &names.postScriptName},
        {"Identifier", &names.identifier}};
    for (const auto &[label, value] : rows)
        if (!value->isEmpty()) AppendPropertyRow(text, label, FontText(*value), ": ");
}

// Adds its rows without a heading of its own, and nothing at all when the movie cannot be read.
// The ": " passed with each row is the separator between label and value.
void CVTImage::GetFlashProperties(std::string &text) {
    const std::optional<SkivFlashInfo> info = FlashInfo(GetLinkTargetData(false));
    if (!info) return;
    AppendPropertyRow(text, "Version", FlashVersion(*info), ": ");
    AppendPropertyRow(text, "Width", Pixels(info->width), ": ");
    AppendPropertyRow(text, "Height", Pixels(info->height), ": ");
    AppendPropertyRow(text, "Number of Frames",
                      GroupedNumber(std::uint64_t(std::max(info->frame_count, 0))), ": ");
    if (const std::optional<std::string> duration = FlashDuration(*info))
        AppendPropertyRow(text, "Duration", *duration, ": ");
}

void CVTImage::GetCameraRawProperties(std::string &text) {
    const std::string path = GetLinkTargetData(false);
    RawDecoder reader;
    AppendPropertyHeading(text, "Image Properties");
    AppendPropertyRow(text, "Camera", reader.GetCameraName(path));
    AppendPropertyRow(text, "Width", Pixels(reader.GetWidth(path)));
    AppendPropertyRow(text, "Height", Pixels(reader.GetHeight(path)));
    AppendPropertyRow(text, "Bit Depth", std::to_string(reader.GetBitDepth(path)) + " bit");
    // A Canon raw file keeps its tags in the ".THM" picture beside it; other raw files in
    // their embedded JPEG preview when they have one, else in the file itself.
    if (PathEndsWithNoCase(path, ".CRW")) {
        // The suffix test has just proved that the last four characters are the extension in some
        // mix of case, so cutting four is in range. "/p/IMG_1.crw" becomes "/p/IMG_1.THM", with
        // the new extension in capitals. If no such file exists, control falls through to the
        // preview below.
        const std::string companion = path.substr(0, path.size() - 4) + ".THM";
        if (FileExists(companion)) {
            AppendImageTagSection(text, KitCommentSource::File(companion));
            return;
        }
    }
    // Held in a named local so that the bytes behind data() stay valid for the whole
    // AppendImageTagSection call.
    const std::vector<std::uint8_t> preview = reader.GetJpegPreview(path);
    AppendImageTagSection(text, preview.empty()
                                    ? KitCommentSource::File(path)
                                    : KitCommentSource::Memory(preview.data(), preview.size()));
}

void CVTImage::GetPdfProperties(std::string &text) {
    const std::string path = GetLinkTargetData(false);
    // One flag goes to Open, GetPageSize and PageLength, so that the figures and the unit printed
    // after them agree.
    const bool metric = theBrowserApp().m_metricUnits != 0;
    GSWrapper reader;
    if (!reader.Open(path, false, metric)) return;
    AppendPropertyHeading(text, PathEndsWithNoCase(path, "pdf") ? "PDF Properties"
                                                                : "PostScript Properties");
    double width = 0, height = 0;
    if (reader.GetPageSize(width, height, metric)) {
        // Each side is tested alone, so a size that is zero or negative drops its own row and
        // leaves the other.
        if (width > 0) AppendPropertyRow(text, "Width", PageLength(width, metric));
        if (height > 0) AppendPropertyRow(text, "Height", PageLength(height, metric));
    }
    for (const CPostscriptProperty &entry : reader.Properties()) {
        // Copied because CleanPropertyText changes its argument in place and the reader's entries
        // are const here.
        std::string name = entry.name;
        CleanPropertyText(name);
        AppendPropertyRow(text, name, WithoutTrailingBlanks(entry.value));
    }
}

void CVTImage::GetDocumentProperties(std::string &text) {
    std::optional<std::string> title, author;
    // Returning before the heading keeps a document with neither title nor author from getting an
    // empty section.
    if (!DocumentTitleAndAuthor(GetLinkTargetData(false), title, author)) return;
    AppendPropertyHeading(text, "Document Properties");
    if (title) AppendPropertyRow(text, "Title", WithoutTrailingBlanks(*title), ": ");
    if (author) AppendPropertyRow(text, "Author", WithoutTrailingBlanks(*author), ": ");
}

void CVTImage::GetMp3Properties(std::string &text) {
    const std::string rows = CMP3FileInfo(GetLinkTargetData(false)).GetPropertyText();
    // GetPropertyText returns nothing only when the file could not be opened; an opened file has
    // at least its frame count row, even if that is 0.
    if (rows.empty()) return;
    AppendPropertyHeading(text, "MP3 Properties");
    text += rows;
}

// Builds the tip in two steps: the lines common to all files, then those of the one category the
// file type belongs to. A file of unknown type has a null `type` and gets only the first part. The
// helpers append whole lines, each ended by a newline.
void CVTImage::GetToolTipDetails(std::string &text) {
    const std::string path = GetLinkTargetData(false);
    const CFileType *type = theBrowserApp().m_fileTypes.FindByFileName(path);
    GetFileToolTip(text, type);
    if (type) {
        const int method = type->m_nThumbnailMethod, handler = type->m_nHandler;
        const bool by_handler = method == CFileType::METHOD_HANDLER;
        // Some raw files carry an ordinary .JPG or .TIF name. These two endings, in any case, get
        // a second try with the raw decoder when the imaging kit cannot read them.
        const bool camera_named =
            PathEndsWithNoCase(path, ".JPG") || PathEndsWithNoCase(path, ".TIF");
        switch (type->m_nCategory) {
        case CFileType::CATEGORY_IMAGE:
        case CFileType::CATEGORY_VIDEO:
            if (method == CFileType::METHOD_IMAGING_KIT) {
                // The order matters: GetImageToolTip returns false before it has added anything,
                // so the raw lines never follow a half-written set of image lines.
                if (!GetImageToolTip(text) && camera_named) GetCameraRawToolTip(text);
            } else if (type->m_nCategory == CFileType::CATEGORY_IMAGE && by_handler) {
                if (handler == CFileType::HANDLER_CAMERA_RAW) GetCameraRawToolTip(text);
                if (handler == CFileType::HANDLER_DOCUMENT) GetPdfToolTip(text);
            }
            break;
        case CFileType::CATEGORY_DOCUMENT:
            if (by_handler && handler == CFileType::HANDLER_DOCUMENT) GetPdfToolTip(text);
            if (by_handler && handler == CFileType::HANDLER_OFFICE) GetDocumentToolTip(text);
            break;
        case CFileType::CATEGORY_WEB:
            if (by_handler && handler == CFileType::HANDLER_HTML) GetWebToolTip(text);
            if (by_handler && handler == CFileType::HANDLER_FLASH) GetFlashToolTip(text);
            break;
        case CFileType::CATEGORY_AUDIO:
            if (by_handler && handler == CFileType::HANDLER_MP3) GetMp3ToolTip(text);
            break;
        case CFileType::CATEGORY_FONT:
            if (by_handler && handler == CFileType::HANDLER_FONT) GetFontToolTip(text);
            break;
        default:
            break;
        }
    }
    // Takes off the newline of the last line, just one, so that the tip does not end in an empty
    // line.
    if (!text.empty() && text.back() == '\n') text.pop_back();
}

void CVTImage::GetFileToolTip(std::string &text, const CFileType *type) {
    // The file facts live in CImageFileData, so an item that is not also one of those adds no
    // lines here.
    auto *own = dynamic_cast<CImageFileData *>(this);
    if (!own) return;
    LinkImageData *target = GetLinkImageData();
    // For a shortcut the folder test, size and both times are read from the target instead of the
    // item itself. A link to "/pics/a.jpg" therefore starts "Shortcut to File: a.jpg" and shows
    // the size of a.jpg.
    CImageFileData &facts = target ? static_cast<CImageFileData &>(*target) : *own;
    const std::string path = GetLinkTargetData(false);
    const std::size_t slash = path.rfind('/');
    if (target) text += "Shortcut to ";
    const bool folder = facts.IsFolder();
    text += folder ? "Folder: " : "File: ";
    text += (slash == std::string::npos ? path : path.substr(slash + 1)) + "\n";
    if (type) text += "File Type: " + type->m_strName + " File\n";
    if (!folder) text += "File Size: " + GroupedNumber(facts.GetFileSize()) + "  Bytes\n";
    text += "Created: " + ToolTipTime(facts.GetCreationTime()) + "\n";
    text += "Last Modified: " + ToolTipTime(facts.GetLastWriteTime()) + "\n";
}

// Returns whether the imaging kit could read the file, which GetToolTipDetails uses to decide on
// the raw decoder. On false `text` is untouched.
bool CVTImage::GetImageToolTip(std::string &text) {
    const std::string path = GetLinkTargetData(false);
    KitFileInfo info;
    if (ImagingKit::FileInfo(path, info) < 1) return false;
    // These count as read but get no pixel size, depth or layer lines, hence true with nothing
    // added.
    if (PathEndsWithNoCase(path, ".eps") || PathEndsWithNoCase(path, ".ai")) return true;
    // The full size is preferred when the kit reports one above zero; otherwise the plain width
    // and height stand in for it.
    text += "Width:  " + Pixels(info.full_width > 0 ? info.full_width : info.width) + "\n";
    text += "Height:  " + Pixels(info.full_height > 0 ? info.full_height : info.height) + "\n";
    text += "Bit Depth:  " + std::to_string(info.bits) + " bit (" + ColourCountText(info.bits) +
            " colors)\n";
    if (info.pages > 1) text += "Total Frames: " + GroupedNumber(std::uint64_t(info.pages)) + "\n";
    if (info.layers > 0) text += "Layers: " + GroupedNumber(std::uint64_t(info.layers)) + "\n";
    return true;
}

void CVTImage::GetWebToolTip(std::string &text) {
    // Collected separately so that whatever a failed read may have left in `lines` does not reach
    // the tip.
    std::string lines;
    if (HtmlProperties().GetToolTipText(GetLinkTargetData(false), lines)) text += lines;
}

void CVTImage::GetVideoToolTip(std::string &) {}

void CVTImage::GetFontToolTip(std::string &text) {
    const FontFileInfo font(GetLinkTargetData(false));
    const FontNames &names = font.Names();
    if (!names.fullName.isEmpty()) text += "Font Name: " + FontText(names.fullName) + "\n";
    if (!names.version.isEmpty()) text += "Version: " + FontText(names.version) + "\n";
}

void CVTImage::GetFlashToolTip(std::string &text) {
    const std::optional<SkivFlashInfo> info = FlashInfo(GetLinkTargetData(false));
    if (!info) return;
    text += "Version: " + FlashVersion(*info) + "\n";
    text += "Width: " + Pixels(info->width) + "\n";
    text += "Height: " + Pixels(info->height) + "\n";
    text +=
        "Number of Frames:  " + GroupedNumber(std::uint64_t(std::max(info->frame_count, 0))) + "\n";
    if (const std::optional<std::string> duration = FlashDuration(*info))
        text += "Duration:  " + *duration + "\n";
}

void CVTImage::GetReservedToolTip(std::string &) {}

void CVTImage::GetCameraRawToolTip(std::string &text) {
    const std::string path = GetLinkTargetData(false);
    RawDecoder reader;
    text += "Camera:  " + reader.GetCameraName(path) + "\n";
    text += "Width:  " + Pixels(reader.GetWidth(path)) + "\n";
    text += "Height:  " + Pixels(reader.GetHeight(path)) + "\n";
    // Clamped at 0 for the same reason as in Pixels: GroupedNumber takes an unsigned number.
    text += "Bit Depth: " + GroupedNumber(std::uint64_t(std::max(reader.GetBitDepth(path), 0))) +
            " bit\n";
}

void CVTImage::GetPdfToolTip(std::string &text) {
    const std::string path = GetLinkTargetData(false);
    const bool metric = theBrowserApp().m_metricUnits != 0;
    GSWrapper reader;
    if (!reader.Open(path, false, metric)) return;
    if (PathEndsWithNoCase(path, ".pdf")) {
        // A PDF shows four chosen entries, matched by exact name including case and written in the
        // order the reader holds them, not the order of this test.
        for (const CPostscriptProperty &entry : reader.Properties())
            if (entry.name == "Pages" || entry.name == "Title" || entry.name == "Page Height" ||
                entry.name == "Page Width")
                text += entry.name + ": " + WithoutTrailingBlanks(entry.value) + "\n";
        // The page size lines below are for PostScript only; a PDF has its page height and width
        // from its entries above.
        return;
    }
    double width = 0, height = 0;
    if (!reader.GetPageSize(width, height, metric)) return;
    if (width > 0) text += "Width: " + PageLength(width, metric) + "\n";
    if (height > 0) text += "Height: " + PageLength(height, metric) + "\n";
}

void CVTImage::GetDocumentToolTip(std::string &text) {
    std::optional<std::string> title, author;
    if (!DocumentTitleAndAuthor(GetLinkTargetData(false), title, author)) return;
    if (title) text += "Title: " + WithoutTrailingBlanks(*title) + "\n";
    if (author) text += "Author: " + WithoutTrailingBlanks(*author) + "\n";
}

void CVTImage::GetMp3ToolTip(std::string &text) {
    // Cheap enough for a tip: GetToolTipText reads only the tag at the end of the file and does
    // not walk the frames.
    text += CMP3FileInfo(GetLinkTargetData(false)).GetToolTipText();
}
