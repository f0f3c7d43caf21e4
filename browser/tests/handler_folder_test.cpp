// As a user sees it: a folder of a PDF document, a web page, a clip and a TrueType font, built
// by the real builder thread into the thumbnail grid; every cell shows what its renderer drew,
// none the placeholder or an icon.
#include "box_font.h"
#include "thumbnail_grid_fixture.h"

#include "browser/document/browser_settings.h"
#include "browser/items/thumbnail_image.h"
#include "browser/render/html_thumb_creator.h"
#include "browser/views/file_types.h"

#include "platform/html/web_html_engine.h"
#include "testing/media_fixture.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A one-page PDF of 200 by 150 points in one colour, with its cross-reference table.
std::string PlainPdf() {
    const std::string content = "1 0 0 rg 0 0 200 150 re f\n";
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 150] /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream"};
    std::string pdf = "%PDF-1.4\n";
    std::string xref = "xref\n0 5\n0000000000 65535 f \n";
    for (int i = 0; i < 4; ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
        xref += entry;
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t start = pdf.size();
    return pdf + xref + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(start) +
           "\n%%EOF\n";
}

bool NearColour(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
           std::abs(qBlue(a) - qBlue(b)) < 24;
}

// The colours inside the middle of a cell, where its picture lies.
QSet<QRgb> ColoursIn(const QImage &shot, const QRect &cell) {
    QSet<QRgb> colours;
    const QRect inner = cell.adjusted(20, 20, -20, -20);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            colours.insert(shot.pixel(x, y) | 0xFF000000u);
    return colours;
}

} // namespace

class HandlerFolder : public ThumbnailGridTest {};

TEST_F(HandlerFolder, EachCellShowsItsRenderersPictureAsTheUserSeesIt) {
    SetHtmlEngineProvider(WebHtmlEngineProvider());
    const std::string pdf = folder() + "/plain.pdf", page = folder() + "/page.html",
                      clip = folder() + "/clip.mov", font = folder() + "/boxes.ttf";
    std::ofstream(pdf, std::ios::binary) << PlainPdf();
    std::ofstream(page) << "<!DOCTYPE html><html><body style='margin:0;background:#c03020'>"
                           "<div style='width:400px;height:600px;background:#2040c8'></div>"
                           "<h1 style='position:absolute;left:440px;top:0;font:bold 90px "
                           "sans-serif;color:white'>Page</h1>"
                           "</body></html>";
    ASSERT_TRUE(testing_support::MakeTestClip(clip, 10, 10, 320, 240));
    {
        const box_font::ByteList bytes = box_font::BoxFont({{1, 4, "Boxes"}});
        std::ofstream(font, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
    const char *const names[] = {"plain.pdf", "page.html", "clip.mov", "boxes.ttf"};
    for (const char *name : names) {
        const CFileType *type = theBrowserApp().m_fileTypes.FindByFileName(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->m_nThumbnailMethod, CFileType::METHOD_HANDLER) << name;
    }

    std::unique_ptr<Grid> grid = OpenGrid(3, 2);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->view->GetItems().GetCount(), 4);
    ASSERT_TRUE(grid->Built());
    const QImage shot = grid->Shot();
    if (const char *pictures = std::getenv("TESSARY_TEST_PICTURES"))
        shot.save(QString::fromLocal8Bit(pictures) + "/handler_folder.png");

    // Every item kept its thumbnail item and has a picture of its own.
    for (const char *name : names) {
        const auto *item = dynamic_cast<const CThumbnailImage *>(grid->ItemOf(name));
        ASSERT_TRUE(item) << name << " became an icon";
        EXPECT_TRUE(item->GetBitmap() && item->GetBitmap()->IsAllocated()) << name;
        EXPECT_NE(ColoursIn(grid->before, grid->PictureOf(name)),
                  ColoursIn(shot, grid->PictureOf(name)))
            << name;
    }
    // The document's page colour fills its picture.
    EXPECT_TRUE(NearColour(shot.pixel(grid->PictureOf("plain.pdf").center()), qRgb(255, 0, 0)));
    // The page: its block over the left half, its colour on the right.
    const QPoint middle = grid->PictureOf("page.html").center();
    EXPECT_TRUE(NearColour(shot.pixel(middle - QPoint(36, 0)), qRgb(32, 64, 200)));
    EXPECT_TRUE(NearColour(shot.pixel(middle + QPoint(36, 0)), qRgb(192, 48, 32)));
    // The clip's test pattern has many colours; the font sample is black boxes on white.
    EXPECT_GT(ColoursIn(shot, grid->PictureOf("clip.mov")).size(), 20);
    const QSet<QRgb> sample = ColoursIn(shot, grid->PictureOf("boxes.ttf"));
    EXPECT_TRUE(sample.contains(qRgb(0, 0, 0)));
    EXPECT_TRUE(sample.contains(qRgb(255, 255, 255)));

    grid.reset();
    theBrowserApp().ReleaseHtmlThumbCreator();
    SetHtmlEngineProvider(nullptr);
}
