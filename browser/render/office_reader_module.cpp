// The office documents' reader module over libgsf: OLE2 summary information, and the parts of
// OOXML and ODF packages.
#include "outside_office_reader.h"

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

#include <QString>
#include <QXmlStreamReader>

#include <memory>
#include <optional>

namespace {

// Bounds both a package part and an OLE2 thumbnail, so a size claimed by the document cannot ask
// for more memory than 16 MiB.
constexpr gsf_off_t kLargestPart = 16 * 1024 * 1024;

// Drops the one reference that a GsfOwned pointer holds; borrowed pointers, such as those got from
// a GValue, must not be wrapped in it.
struct GObjectUnref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
template <typename T> using GsfOwned = std::unique_ptr<T, GObjectUnref>;

GsfOwned<GsfInput> OpenDocument(const std::string &path) {
    // The static initialiser runs gsf_init once, on the first document opened.
    static const bool ready = (gsf_init(), true);
    (void)ready;
    return GsfOwned<GsfInput>(gsf_input_stdio_new(path.c_str(), nullptr));
}

// An empty result stands for a missing, empty, oversized or unreadable input alike; callers take
// it as "not there".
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
    // The names are walked from the package root, folder first; the closing null ends the argument
    // list.
    GsfOwned<GsfInput> part(gsf_infile_child_by_vname(package, folder, name, nullptr));
    return ReadWhole(part.get());
}

// The summary information of an OLE2 document; null when it has none.
GsfOwned<GsfDocMetaData> Ole2Summary(GsfInput *input) {
    // This fails on input that is no OLE2 container, which is how ReadTexts and ReadThumbnail come
    // to try a zip package next.
    GsfOwned<GsfInfile> ole(gsf_infile_msole_new(input, nullptr));
    if (!ole) return nullptr;
    // The stream's name begins with the byte 5. An octal escape takes at most three digits, so it
    // ends before the S.
    GsfOwned<GsfInput> stream(gsf_infile_child_by_name(ole.get(), "\005SummaryInformation"));
    if (!stream) return nullptr;
    GsfOwned<GsfDocMetaData> meta(gsf_doc_meta_data_new());
    // A returned error belongs to the caller and has to be freed here.
    if (GError *error = gsf_doc_meta_data_read_from_msole(meta.get(), stream.get())) {
        g_error_free(error);
        return nullptr;
    }
    return meta;
}

// The stored thumbnail when it is a device-independent bitmap.
QByteArray Ole2Thumbnail(GsfDocMetaData *meta) {
    GsfDocProp *prop = gsf_doc_meta_data_lookup(meta, GSF_META_NAME_THUMBNAIL);
    const GValue *value = prop ? gsf_doc_prop_get_val(prop) : nullptr;
    if (!value || !G_VALUE_HOLDS(value, GSF_TYPE_CLIP_DATA)) return QByteArray();
    // The clip is borrowed from `meta`, so it is not unreferenced and is valid only while `meta`
    // lives.
    auto *clip = GSF_CLIP_DATA(g_value_get_object(value));
    if (!clip || gsf_clip_data_get_format(clip) != GSF_CLIP_FORMAT_WINDOWS_CLIPBOARD ||
        gsf_clip_data_get_windows_clipboard_format(clip, nullptr) != GSF_CLIP_FORMAT_WINDOWS_DIB)
        return QByteArray();
    gsize size = 0;
    const auto *dib = static_cast<const char *>(gsf_clip_data_peek_real_data(clip, &size, nullptr));
    if (!dib || size == 0 || size > gsize(kLargestPart)) return QByteArray();
    // Copies the bytes, since `dib` points into data that goes away with the metadata.
    return QByteArray(dib, qsizetype(size));
}

// Gives empty text for a property that is absent or holds something other than a string.
std::string MetaText(GsfDocMetaData *meta, const char *name) {
    GsfDocProp *prop = gsf_doc_meta_data_lookup(meta, name);
    const GValue *value = prop ? gsf_doc_prop_get_val(prop) : nullptr;
    if (!value || !G_VALUE_HOLDS_STRING(value)) return std::string();
    const char *text = g_value_get_string(value);
    // A string value may hold null, from which a std::string must not be built.
    return text ? text : "";
}

OfficeDocumentTexts TextsOf(GsfDocMetaData *meta) {
    // The order follows the fields of OfficeDocumentTexts: creator fills `author` and description
    // fills `comments`.
    return {MetaText(meta, GSF_META_NAME_TITLE), MetaText(meta, GSF_META_NAME_CREATOR),
            MetaText(meta, GSF_META_NAME_SUBJECT), MetaText(meta, GSF_META_NAME_DESCRIPTION)};
}

// An OOXML package's core properties.
OfficeDocumentTexts CoreProperties(const QByteArray &xml) {
    OfficeDocumentTexts texts;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) continue;
        // The name comes without its namespace prefix, so dc:title matches "title".
        const QStringView name = reader.name();
        std::string *field = name == u"title"         ? &texts.title
                             : name == u"creator"     ? &texts.author
                             : name == u"subject"     ? &texts.subject
                             : name == u"description" ? &texts.comments
                                                      : nullptr;
        // Reads on to the element's end. Malformed XML makes atEnd true, which ends the loop with
        // the fields found so far.
        if (field) *field = reader.readElementText().toStdString();
    }
    return texts;
}

// Tries the kinds in turn: OLE2 summary, OOXML core properties, then ODF metadata. The first one
// found supplies all four texts.
bool ReadTexts(const std::string &path, OfficeDocumentTexts &texts) {
    const GsfOwned<GsfInput> input = OpenDocument(path);
    if (!input) return false;
    if (const GsfOwned<GsfDocMetaData> meta = Ole2Summary(input.get())) {
        texts = TextsOf(meta.get());
        return true;
    }
    // The zip reader has to start at byte 0, wherever the OLE2 attempt left the input.
    gsf_input_seek(input.get(), 0, G_SEEK_SET);
    GsfOwned<GsfInfile> package(gsf_infile_zip_new(input.get(), nullptr));
    if (!package) return false;
    const QByteArray core = PackagePart(package.get(), "docProps", "core.xml");
    if (!core.isEmpty()) {
        texts = CoreProperties(core);
        return true;
    }
    // ODF keeps its metadata at the package root; a package without that part either ends as
    // unreadable.
    GsfOwned<GsfInput> odf(gsf_infile_child_by_name(package.get(), "meta.xml"));
    if (!odf) return false;
    GsfOwned<GsfDocMetaData> meta(gsf_doc_meta_data_new());
    if (GError *error = gsf_doc_meta_data_read_from_odf(meta.get(), odf.get())) {
        g_error_free(error);
        return false;
    }
    texts = TextsOf(meta.get());
    return true;
}

bool ReadThumbnail(const std::string &path, QByteArray &bytes, bool &dib) {
    bytes.clear();
    dib = false;
    const GsfOwned<GsfInput> input = OpenDocument(path);
    if (!input) return false;
    if (const GsfOwned<GsfDocMetaData> meta = Ole2Summary(input.get())) {
        bytes = Ole2Thumbnail(meta.get());
        // Set even when the summary holds no thumbnail, so `dib` has a meaning only when the
        // result is true.
        dib = true;
    } else {
        gsf_input_seek(input.get(), 0, G_SEEK_SET);
        GsfOwned<GsfInfile> package(gsf_infile_zip_new(input.get(), nullptr));
        if (package) {
            // The OOXML place is tried before the ODF one; both hold a picture file, so `dib`
            // stays false.
            bytes = PackagePart(package.get(), "docProps", "thumbnail.jpeg");
            if (bytes.isEmpty()) bytes = PackagePart(package.get(), "Thumbnails", "thumbnail.png");
        }
    }
    return !bytes.isEmpty();
}

// The functions stand in the order of OfficeReader's members. The table is static, so the pointer
// handed out stays valid while the module is loaded.
const OfficeReader kOfficeReader{&ReadThumbnail, &ReadTexts};

} // namespace

// The unmangled, exported name must equal OFFICE_READER_ENTRY, and the caller must cast the
// untyped pointer back to OfficeReader.
extern "C" __attribute__((visibility("default"))) const void *tessary_office_reader() {
    return &kOfficeReader;
}
