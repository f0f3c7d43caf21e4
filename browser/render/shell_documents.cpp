#include "browser/render/shell_documents.h"

#include "browser/render/imaging_kit.h"
#include "browser/tree/item_ids.h"

#include <gsf/gsf-clip-data.h>
#include <gsf/gsf-doc-meta-data.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-meta-names.h>
#include <gsf/gsf-msole-utils.h>
#include <gsf/gsf-opendoc-utils.h>
#include <gsf/gsf-utils.h>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <cstring>

namespace {

constexpr int kInfoTipBytes = 1024;
constexpr gsf_off_t kLargestPart = 16 * 1024 * 1024;

struct GObjectUnref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
template <typename T> using GsfOwned = std::unique_ptr<T, GObjectUnref>;

GsfOwned<GsfInput> OpenDocument(const std::string &folder, const std::string &file) {
    static const bool ready = (gsf_init(), true);
    (void)ready;
    const std::string path = folder + "/" + file;
    return GsfOwned<GsfInput>(gsf_input_stdio_new(path.c_str(), nullptr));
}

QByteArray ReadWhole(GsfInput *input) {
    if (!input) return QByteArray();
    const gsf_off_t size = gsf_input_size(input);
    if (size <= 0 || size > kLargestPart) return QByteArray();
    QByteArray bytes(qsizetype(size), '\0');
    if (!gsf_input_read(input, size_t(size), reinterpret_cast<guint8 *>(bytes.data())))
        return QByteArray();
    return bytes;
}

QByteArray PackagePart(GsfInfile *package, const char *folder, const char *name) {
    GsfOwned<GsfInput> part(gsf_infile_child_by_vname(package, folder, name, nullptr));
    return ReadWhole(part.get());
}

// The summary information of an OLE2 document; null when it has none.
GsfOwned<GsfDocMetaData> Ole2Summary(GsfInput *input) {
    GsfOwned<GsfInfile> ole(gsf_infile_msole_new(input, nullptr));
    if (!ole) return nullptr;
    GsfOwned<GsfInput> stream(gsf_infile_child_by_name(ole.get(), "\005SummaryInformation"));
    if (!stream) return nullptr;
    GsfOwned<GsfDocMetaData> meta(gsf_doc_meta_data_new());
    if (GError *error = gsf_doc_meta_data_read_from_msole(meta.get(), stream.get())) {
        g_error_free(error);
        return nullptr;
    }
    return meta;
}

// The stored thumbnail when it is a device-independent bitmap.
QImage Ole2Thumbnail(GsfDocMetaData *meta) {
    GsfDocProp *prop = gsf_doc_meta_data_lookup(meta, GSF_META_NAME_THUMBNAIL);
    const GValue *value = prop ? gsf_doc_prop_get_val(prop) : nullptr;
    if (!value || !G_VALUE_HOLDS(value, GSF_TYPE_CLIP_DATA)) return QImage();
    auto *clip = GSF_CLIP_DATA(g_value_get_object(value));
    if (!clip || gsf_clip_data_get_format(clip) != GSF_CLIP_FORMAT_WINDOWS_CLIPBOARD ||
        gsf_clip_data_get_windows_clipboard_format(clip, nullptr) != GSF_CLIP_FORMAT_WINDOWS_DIB)
        return QImage();
    gsize size = 0;
    const auto *dib =
        static_cast<const std::uint8_t *>(gsf_clip_data_peek_real_data(clip, &size, nullptr));
    if (!dib || size < 40) return QImage();
    const std::uint32_t header = std::uint32_t(dib[0]) | std::uint32_t(dib[1]) << 8 |
                                 std::uint32_t(dib[2]) << 16 | std::uint32_t(dib[3]) << 24;
    if (header < 40 || header > size) return QImage();
    KitBitmap bitmap;
    if (ImagingKit::ConvertFromDIB(bitmap, dib, header, dib + header, size - header) < 1)
        return QImage();
    return bitmap.image;
}

std::string MetaText(GsfDocMetaData *meta, const char *name) {
    GsfDocProp *prop = gsf_doc_meta_data_lookup(meta, name);
    const GValue *value = prop ? gsf_doc_prop_get_val(prop) : nullptr;
    if (!value || !G_VALUE_HOLDS_STRING(value)) return std::string();
    const char *text = g_value_get_string(value);
    return text ? text : "";
}

struct DocumentTexts {
    std::string title, author, subject, comments; // UTF-8
};

DocumentTexts TextsOf(GsfDocMetaData *meta) {
    return {MetaText(meta, GSF_META_NAME_TITLE), MetaText(meta, GSF_META_NAME_CREATOR),
            MetaText(meta, GSF_META_NAME_SUBJECT), MetaText(meta, GSF_META_NAME_DESCRIPTION)};
}

// An OOXML package's core properties.
DocumentTexts CoreProperties(const QByteArray &xml) {
    DocumentTexts texts;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) continue;
        const QStringView name = reader.name();
        std::string *field = name == u"title"         ? &texts.title
                             : name == u"creator"     ? &texts.author
                             : name == u"subject"     ? &texts.subject
                             : name == u"description" ? &texts.comments
                                                      : nullptr;
        if (field) *field = reader.readElementText().toStdString();
    }
    return texts;
}

std::optional<DocumentTexts> ReadTexts(const std::string &folder, const std::string &file) {
    const GsfOwned<GsfInput> input = OpenDocument(folder, file);
    if (!input) return std::nullopt;
    if (const GsfOwned<GsfDocMetaData> meta = Ole2Summary(input.get())) return TextsOf(meta.get());
    gsf_input_seek(input.get(), 0, G_SEEK_SET);
    GsfOwned<GsfInfile> package(gsf_infile_zip_new(input.get(), nullptr));
    if (!package) return std::nullopt;
    const QByteArray core = PackagePart(package.get(), "docProps", "core.xml");
    if (!core.isEmpty()) return CoreProperties(core);
    GsfOwned<GsfInput> odf(gsf_infile_child_by_name(package.get(), "meta.xml"));
    if (!odf) return std::nullopt;
    GsfOwned<GsfDocMetaData> meta(gsf_doc_meta_data_new());
    if (GError *error = gsf_doc_meta_data_read_from_odf(meta.get(), odf.get())) {
        g_error_free(error);
        return std::nullopt;
    }
    return TextsOf(meta.get());
}

} // namespace

int ExtractShellThumbnail(const std::string &folder, const std::string &file, int width, int height,
                          QImage &bitmap) {
    bitmap = QImage();
    if (width < 1 || height < 1) return -1;
    const GsfOwned<GsfInput> input = OpenDocument(folder, file);
    if (!input) return -1;
    QImage picture;
    if (const GsfOwned<GsfDocMetaData> meta = Ole2Summary(input.get())) {
        picture = Ole2Thumbnail(meta.get());
    } else {
        gsf_input_seek(input.get(), 0, G_SEEK_SET);
        GsfOwned<GsfInfile> package(gsf_infile_zip_new(input.get(), nullptr));
        if (package) {
            QByteArray bytes = PackagePart(package.get(), "docProps", "thumbnail.jpeg");
            if (bytes.isEmpty()) bytes = PackagePart(package.get(), "Thumbnails", "thumbnail.png");
            picture = QImage::fromData(bytes);
        }
    }
    if (picture.isNull()) return -1;
    if (picture.width() > width || picture.height() > height)
        picture = picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    bitmap = picture;
    return bitmap.isNull() ? -1 : 0;
}

std::vector<std::uint8_t> DIBHeaderForBitmap(int width, int height, int planes, int bitsPerPixel) {
    if (width < 1 || height < 1 || planes < 1 || bitsPerPixel < 1 || width > 0x7FFF ||
        height > 0x7FFF)
        return {};
    const int depth = planes * bitsPerPixel;
    const int rounded = depth == 1    ? 1
                        : depth <= 4  ? 4
                        : depth <= 8  ? 8
                        : depth <= 16 ? 16
                        : depth <= 24 ? 24
                                      : 32;
    const std::size_t table = rounded == 1    ? 8
                              : rounded == 4  ? 64
                              : rounded == 8  ? 1024
                              : rounded == 16 ? 262144
                              : rounded == 24 ? 0
                                              : 4;
    std::vector<std::uint8_t> block(40 + table, 0);
    const auto put = [&block](int at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            block[std::size_t(at + i)] = std::uint8_t(value >> (8 * i));
    };
    put(0, 40, 4);
    put(4, std::uint32_t(width), 4);
    put(8, std::uint32_t(height), 4);
    put(12, std::uint32_t(planes), 2);
    put(14, std::uint32_t(bitsPerPixel), 2);
    const std::uint32_t line = ((std::uint32_t(rounded) * std::uint32_t(width) + 31) & ~31u) / 8;
    put(20, line * std::uint32_t(height), 4);
    put(32, rounded < 24 ? 1u << rounded : 0u, 4);
    return block;
}

std::unique_ptr<KitBitmap> KitBitmapFromHBITMAP(const QImage &bitmap) {
    if (bitmap.isNull()) return nullptr;
    const QImage pixels = bitmap.convertToFormat(QImage::Format_RGB32);
    const std::vector<std::uint8_t> header =
        DIBHeaderForBitmap(pixels.width(), pixels.height(), 1, 32);
    if (header.empty()) return nullptr;
    // Bottom-up rows of blue, green, red and a spare byte: the stored form of RGB32 here.
    const std::size_t line = std::size_t(pixels.width()) * 4;
    std::vector<std::uint8_t> bits(line * std::size_t(pixels.height()));
    for (int row = 0; row < pixels.height(); ++row)
        std::memcpy(bits.data() + std::size_t(pixels.height() - 1 - row) * line,
                    pixels.constScanLine(row), line);
    auto kit = std::make_unique<KitBitmap>();
    if (ImagingKit::ConvertFromDIB(*kit, header.data(), 40, bits.data(), bits.size()) < 1)
        return nullptr;
    return kit;
}

std::optional<std::string> GetShellInfoTip(const std::string &folder, const std::string &file) {
    const std::optional<DocumentTexts> texts = ReadTexts(folder, file);
    if (!texts) return std::nullopt;
    QString tip;
    const std::pair<const char *, const std::string *> lines[] = {{"Title", &texts->title},
                                                                  {"Author", &texts->author},
                                                                  {"Subject", &texts->subject},
                                                                  {"Comments", &texts->comments}};
    for (const auto &[label, value] : lines) {
        if (value->empty()) continue;
        if (!tip.isEmpty()) tip += "\r\n";
        tip += QString::fromLatin1(label) + ": " + QString::fromStdString(*value);
    }
    if (tip.isEmpty()) return std::nullopt;
    char ansi[kInfoTipBytes] = {};
    // A tip that does not fit whole is cut at the block's end.
    while (!tip.isEmpty() &&
           WideToAnsi(ansi, reinterpret_cast<const char16_t *>(tip.utf16()), kInfoTipBytes) == 0)
        tip.chop(1);
    return std::string(ansi);
}

std::optional<std::string> GetInfoTipValue(const std::string &text, const std::string &key) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + key.size();
    const std::size_t end = text.find('\n', start);
    std::string value =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!value.empty() && value.back() == '\r') value.pop_back();
    return value;
}
