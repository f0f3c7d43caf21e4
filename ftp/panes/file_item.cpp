/*
 * Maps file names to kinds and kinds to pictures. The value of a kind is also its index into
 * kind_bitmaps, so the enum and that array must keep the same order. Pictures come from the
 * resource pack, with one background colour turned transparent.
 */
#include "file_item.h"

#include "ftp_strings.h"

#include "platform/gui/resource_packs.h"

#include <QImage>
#include <QPixmap>

#include <array>

namespace {

struct KindExtension {
    const char *extension;
    FtpItemKind kind;
};
// Extensions keep their leading dot because ItemKindForName compares from the dot onwards.
const KindExtension kind_extensions[] = {
    {".htm", KIND_HTML},  {".html", KIND_HTML}, {".wrl", KIND_WORLD},  {".wrz", KIND_WORLD},
    {".gif", KIND_IMAGE}, {".jpg", KIND_IMAGE}, {".jpeg", KIND_IMAGE}, {".wav", KIND_SOUND},
    {".au", KIND_SOUND},  {".mid", KIND_SOUND}, {".mi", KIND_SOUND},   {".snd", KIND_SOUND},
};

// Bitmaps of the kinds 0 to 7, in kind order.
constexpr std::array<std::uint32_t, 8> kind_bitmaps = {137, 139, 162, 140, 141, 138, 142, 235};
constexpr int string_dir = 18;

constexpr std::uint32_t multi_row_bitmap = 183;
// The colour constants carry no alpha, which is why pixels are masked to their low 24 bits before
// they are compared.
constexpr QRgb white = 0xFFFFFF;
constexpr QRgb dark_blue = 0x000080;

// The pack's bitmap with one colour made transparent.
QPixmap transparent_bitmap(std::uint32_t bitmap, QRgb transparent) {
    // The conversion guarantees 32-bit pixels with an alpha channel, which the QRgb cast on the
    // scan lines relies on.
    QImage image = load_resource_image(ftp_pack, ResourceKind::bitmap, bitmap)
                       .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == transparent) line[x] = 0;
    }
    return QPixmap::fromImage(image);
}

} // namespace

FtpItemKind ItemKindForName(const QString &name) {
    qsizetype slash = name.lastIndexOf(u'/');
    qsizetype dot = name.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder: "/site.v2/readme" has no extension.
    if (dot < 0 || dot < slash) return KIND_FILE;
    QString extension = name.mid(dot);
    for (const KindExtension &entry : kind_extensions)
        if (extension.compare(QLatin1String(entry.extension), Qt::CaseInsensitive) == 0)
            return entry.kind;
    return KIND_FILE;
}

QIcon kind_icon(FtpItemKind kind) {
    // One set of icons serves every pane of the process.
    static const std::array<QIcon, kind_bitmaps.size()> icons = [] {
        std::array<QIcon, kind_bitmaps.size()> made;
        for (std::size_t i = 0; i < kind_bitmaps.size(); ++i)
            made[i] = QIcon(transparent_bitmap(kind_bitmaps[i], white));
        return made;
    }();
    if (kind >= icons.size()) return {};
    return icons[kind];
}

QPixmap multi_row_drag_picture() {
    // Dark blue is the background here, so white pixels of the picture stay opaque.
    return transparent_bitmap(multi_row_bitmap, dark_blue);
}

QString folder_size_text() {
    return ftp_qstring(string_dir);
}

QString link_size_text() {
    return QStringLiteral("<link>");
}
