#include "browser/render/shell_documents.h"
#include "browser/render/thumbnail_handlers.h"

#include "testing/temp_folder.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kOffice = 8;

QImage Filled(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray Encoded(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void PutLe(std::vector<std::uint8_t> &out, std::uint32_t value, int bytes = 4) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// A packed bitmap of the picture: its header and bottom-up 24-bit rows.
std::vector<std::uint8_t> PackedDib(const QImage &image) {
    std::vector<std::uint8_t> data = DIBHeaderForBitmap(image.width(), image.height(), 1, 24);
    const std::size_t line = (std::size_t(image.width()) * 3 + 3) & ~std::size_t(3);
    for (int row = image.height() - 1; row >= 0; --row) {
        std::vector<std::uint8_t> bytes(line, 0);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, row);
            bytes[std::size_t(x) * 3] = std::uint8_t(qBlue(pixel));
            bytes[std::size_t(x) * 3 + 1] = std::uint8_t(qGreen(pixel));
            bytes[std::size_t(x) * 3 + 2] = std::uint8_t(qRed(pixel));
        }
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    return data;
}

// The summary information property set: title (2), author (4) and, given one, the thumbnail
// (17) as clipboard data of the DIB format.
std::vector<std::uint8_t> SummaryStream(const QImage *thumbnail) {
    std::vector<std::vector<std::uint8_t>> values;
    std::vector<std::uint32_t> ids;
    for (const auto &[id, text] :
         {std::pair<std::uint32_t, std::string>{2, "Report"}, {4, "Ann"}}) {
        std::vector<std::uint8_t> value;
        PutLe(value, 30); // a code-page text
        PutLe(value, std::uint32_t(text.size() + 1));
        value.insert(value.end(), text.begin(), text.end());
        value.push_back(0);
        ids.push_back(id);
        values.push_back(value);
    }
    if (thumbnail) {
        const std::vector<std::uint8_t> dib = PackedDib(*thumbnail);
        std::vector<std::uint8_t> value;
        PutLe(value, 71); // clipboard data
        PutLe(value, std::uint32_t(dib.size() + 8));
        PutLe(value, 0xFFFFFFFF); // a Windows clipboard format
        PutLe(value, 8);          // the DIB format
        value.insert(value.end(), dib.begin(), dib.end());
        ids.push_back(17);
        values.push_back(value);
    }
    for (auto &value : values)
        value.resize((value.size() + 3) & ~std::size_t(3), 0);
    std::vector<std::uint8_t> section;
    std::uint32_t at = 8 + 8 * std::uint32_t(values.size());
    std::vector<std::uint8_t> table, body;
    for (std::size_t i = 0; i < values.size(); ++i) {
        PutLe(table, ids[i]);
        PutLe(table, at + std::uint32_t(body.size()));
        body.insert(body.end(), values[i].begin(), values[i].end());
    }
    PutLe(section, at + std::uint32_t(body.size()));
    PutLe(section, std::uint32_t(values.size()));
    section.insert(section.end(), table.begin(), table.end());
    section.insert(section.end(), body.begin(), body.end());
    std::vector<std::uint8_t> stream = {0xFE, 0xFF, 0, 0, 2, 0, 2, 0};
    stream.resize(24, 0); // the class id
    PutLe(stream, 1);
    const std::uint8_t summary_id[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                         0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
    stream.insert(stream.end(), summary_id, summary_id + 16);
    PutLe(stream, 48);
    stream.insert(stream.end(), section.begin(), section.end());
    return stream;
}

// An OLE2 document whose summary information holds a title, an author and a thumbnail.
void WriteOle2(const std::string &path, const QImage *thumbnail) {
    gsf_init();
    GsfOutput *out = gsf_output_stdio_new(path.c_str(), nullptr);
    ASSERT_TRUE(out);
    GsfOutfile *ole = gsf_outfile_msole_new(out);
    GsfOutput *summary = gsf_outfile_new_child(ole, "\005SummaryInformation", FALSE);
    const std::vector<std::uint8_t> stream = SummaryStream(thumbnail);
    EXPECT_TRUE(gsf_output_write(summary, stream.size(), stream.data()));
    gsf_output_close(summary);
    g_object_unref(summary);
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    g_object_unref(out);
}

// A zip package with these parts, each "folder/name".
void WritePackage(const std::string &path,
                  const std::vector<std::pair<std::string, QByteArray>> &parts) {
    gsf_init();
    GsfOutput *out = gsf_output_stdio_new(path.c_str(), nullptr);
    ASSERT_TRUE(out);
    GsfOutfile *zip = gsf_outfile_zip_new(out, nullptr);
    for (const auto &[name, bytes] : parts) {
        const std::size_t slash = name.find('/');
        GsfOutput *folder = nullptr;
        GsfOutput *part = nullptr;
        if (slash == std::string::npos) {
            part = gsf_outfile_new_child(zip, name.c_str(), FALSE);
        } else {
            folder = gsf_outfile_new_child(zip, name.substr(0, slash).c_str(), TRUE);
            part =
                gsf_outfile_new_child(GSF_OUTFILE(folder), name.substr(slash + 1).c_str(), FALSE);
        }
        gsf_output_write(part, size_t(bytes.size()),
                         reinterpret_cast<const guint8 *>(bytes.constData()));
        gsf_output_close(part);
        g_object_unref(part);
        if (folder) {
            gsf_output_close(folder);
            g_object_unref(folder);
        }
    }
    gsf_output_close(GSF_OUTPUT(zip));
    g_object_unref(zip);
    g_object_unref(out);
}

} // namespace

TEST(InfoTips, ValuesRunToTheLineEndWithoutTheirCarriageReturn) {
    const struct {
        const char *text, *key;
        std::optional<std::string> value;
    } cases[] = {
        {"Title: Report\r\nAuthor: Ann", "Title:", " Report"},
        {"Title: Report\r\nAuthor: Ann", "Author:", " Ann"},
        {"Type: Document\nTitle:", "Title:", ""},
        {"Type: Document\n", "Title:", std::nullopt},
        {"Title:\r", "Title:", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetInfoTipValue(c.text, c.key), c.value) << c.text << " / " << c.key;
}

TEST(InfoTips, DibHeadersHoldTheirColourTables) {
    const struct {
        int bits;
        std::size_t block;
        std::uint32_t colours, image;
    } cases[] = {
        {1, 48, 2, 4 * 3},          {4, 104, 16, 4 * 3}, {8, 1064, 256, 4 * 3},
        {16, 262184, 65536, 8 * 3}, {24, 40, 0, 12 * 3}, {32, 44, 0, 12 * 3},
    };
    for (const auto &c : cases) {
        const std::vector<std::uint8_t> header = DIBHeaderForBitmap(3, 3, 1, c.bits);
        ASSERT_EQ(header.size(), c.block) << c.bits;
        std::uint32_t colours = 0, image = 0;
        std::memcpy(&colours, header.data() + 32, 4);
        std::memcpy(&image, header.data() + 20, 4);
        EXPECT_EQ(colours, c.colours) << c.bits;
        EXPECT_EQ(image, c.image) << c.bits;
        EXPECT_EQ(header[14], c.bits);
    }
    EXPECT_TRUE(DIBHeaderForBitmap(0, 3, 1, 24).empty());
}

TEST(ShellDocuments, Ole2SummaryInformationGivesItsTipAndThumbnail) {
    testing_support::TempFolder folder("office");
    WriteOle2(folder.file("report.doc"), nullptr);
    const std::optional<std::string> tip = GetShellInfoTip(folder.path().string(), "report.doc");
    ASSERT_TRUE(tip);
    EXPECT_EQ(*tip, "Title: Report\r\nAuthor: Ann");
    EXPECT_EQ(GetInfoTipValue(*tip, "Author:"), " Ann");
    QImage thumbnail;
    EXPECT_EQ(ExtractShellThumbnail(folder.path().string(), "report.doc", 144, 108, thumbnail), -1)
        << "no stored thumbnail";
    EXPECT_FALSE(GetShellInfoTip(folder.path().string(), "missing.doc"));

    const QImage stored = Filled(60, 40, QColor(10, 120, 200));
    WriteOle2(folder.file("pictured.xls"), &stored);
    ASSERT_EQ(ExtractShellThumbnail(folder.path().string(), "pictured.xls", 144, 108, thumbnail),
              0);
    EXPECT_EQ(thumbnail.size(), QSize(60, 40));
    EXPECT_EQ(QColor(thumbnail.pixel(30, 20)), QColor(10, 120, 200));
}

TEST(ShellDocuments, PackagesGiveTheirThumbnailPartAndProperties) {
    testing_support::TempFolder folder("office");
    const QByteArray core =
        "<?xml version=\"1.0\"?><cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>Plan</dc:title>"
        "<dc:creator>Bo</dc:creator></cp:coreProperties>";
    WritePackage(folder.file("plan.docx"),
                 {{"docProps/core.xml", core},
                  {"docProps/thumbnail.jpeg", Encoded(Filled(300, 150, Qt::red), "JPEG")}});
    EXPECT_EQ(GetShellInfoTip(folder.path().string(), "plan.docx"), "Title: Plan\r\nAuthor: Bo");
    QImage thumbnail;
    ASSERT_EQ(ExtractShellThumbnail(folder.path().string(), "plan.docx", 144, 108, thumbnail), 0);
    EXPECT_EQ(thumbnail.size(), QSize(144, 72)) << "shrunk into the size asked for";

    const QByteArray meta =
        "<?xml version=\"1.0\"?><office:document-meta "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\"><office:meta>"
        "<dc:title>Sheet</dc:title><meta:initial-creator>Cy</meta:initial-creator>"
        "</office:meta></office:document-meta>";
    WritePackage(folder.file("sheet.ods"),
                 {{"meta.xml", meta},
                  {"Thumbnails/thumbnail.png", Encoded(Filled(40, 50, Qt::green), "PNG")}});
    const std::optional<std::string> tip = GetShellInfoTip(folder.path().string(), "sheet.ods");
    ASSERT_TRUE(tip);
    EXPECT_EQ(GetInfoTipValue(*tip, "Title:"), " Sheet");
    ASSERT_EQ(ExtractShellThumbnail(folder.path().string(), "sheet.ods", 144, 108, thumbnail), 0);
    EXPECT_EQ(thumbnail.size(), QSize(40, 50));

    ThumbnailBuildSettings settings;
    ThumbnailJob job;
    job.path = job.sourcePath = folder.file("plan.docx");
    job.displaySize = QSize(96, 72);
    ThumbnailPicture picture;
    ASSERT_EQ(ThumbnailMaking::CreateByHandler(settings, kOffice, job, picture), 1);
    EXPECT_EQ(picture.bitmap->image.size(), QSize(96, 48));
    EXPECT_EQ(picture.sourceWidth, 144);
    EXPECT_EQ(picture.sourceHeight, 72);
    EXPECT_EQ(picture.madeFor, QSize(96, 72));
    const QColor centre(picture.bitmap->image.pixel(48, 24));
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);
    job.path = job.sourcePath = folder.file("missing.docx");
    EXPECT_EQ(ThumbnailMaking::CreateByHandler(settings, kOffice, job, picture), 0);
}
