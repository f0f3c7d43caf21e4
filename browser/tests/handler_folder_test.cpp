// As a user sees it: a folder of a PDF document, a web page, a clip and a TrueType font, built
// by the real builder thread into the thumbnail grid; every cell shows what its renderer drew,
// none the placeholder or an icon.
#include "box_font.h"
#include "thumbnail_grid_fixture.h"

#include "browser/document/browser_settings.h"
#include "browser/items/thumbnail_image.h"
#include "browser/render/build_thread.h"
#include "browser/render/html_thumb_creator.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "browser/tree/system_icons.h"

#include "platform/html/web_html_engine.h"
#include "testing/media_fixture.h"
#include "testing/temp_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

using namespace thumbnail_grid;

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

TEST(HandlerFolder, EachCellShowsItsRenderersPictureAsTheUserSeesIt) {
    testing_support::TempFolder folder("handlers");
    SetHtmlEngineProvider(WebHtmlEngineProvider());
    ASSERT_TRUE(InitSystemImageLists());
    if (theBrowserApp().m_fileTypes.FindByFileName("a.ttf") == nullptr)
        theBrowserApp().m_fileTypes.LoadDefaultTypes();
    const std::string saved_data = theBrowserApp().m_thumbDataPath;
    const std::string saved_index = theBrowserApp().m_thumbIndexPath;
    theBrowserApp().m_thumbDataPath = folder.file("cache.ctf");
    theBrowserApp().m_thumbIndexPath = folder.file("cache.cxf");

    const std::string pdf = folder.file("plain.pdf"), page = folder.file("page.html"),
                      clip = folder.file("clip.mov"), font = folder.file("boxes.ttf");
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

    CThumbnailDB db;
    auto grid = std::make_shared<TestGrid>();
    grid->resize(kColumns * kCell.width(), 2 * kCell.height());
    auto target = std::make_shared<GridFolder>();
    target->settings.database = &db;
    target->settings.stopRequested = [] { return theBrowserApp().IsBuildStopRequested(); };
    target->sink = grid;
    for (const std::string &path : {pdf, page, clip, font}) {
        auto item = std::make_unique<CThumbnailImage>(
            std::make_unique<CBrowserFileName>(path, false), 0, 0);
        ThumbnailJob job;
        ASSERT_TRUE(item->PrepareJob(kLarge, 24, job));
        EXPECT_EQ(job.method, CFileType::METHOD_HANDLER) << path;
        target->jobs.emplace_back(int(grid->items.size()), job);
        grid->items.push_back(std::move(item));
    }
    grid->show();
    const QImage before = grid->grab().toImage();
    BuildThread::Install();
    BuildThread::SetBuildTarget(target);
    theBrowserApp().StartBuildThread(0);
    QElapsedTimer clock;
    clock.start();
    while ((grid->taken < 4 || theBrowserApp().IsBuilderRunning()) && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(grid->taken, 4);
    const QImage shot = grid->grab().toImage();
    if (const char *pictures = std::getenv("TESSARY_PICTURES"))
        shot.save(QString::fromLocal8Bit(pictures) + "/handler_folder.png");

    // Every item kept its thumbnail item and has a picture of its own.
    for (int i = 0; i < 4; ++i) {
        const auto *item = dynamic_cast<const CThumbnailImage *>(grid->items[i].get());
        ASSERT_TRUE(item) << i << " became an icon";
        EXPECT_TRUE(item->GetBitmap() && item->GetBitmap()->IsAllocated()) << i;
        EXPECT_NE(ColoursIn(before, grid->CellOf(i)), ColoursIn(shot, grid->CellOf(i))) << i;
    }
    // The document's page colour fills its picture.
    EXPECT_TRUE(NearColour(shot.pixel(grid->CellOf(0).center()), qRgb(255, 0, 0)));
    // The page: its block over the left half, its colour on the right.
    const QPoint middle = grid->CellOf(1).center();
    EXPECT_TRUE(NearColour(shot.pixel(middle - QPoint(36, 0)), qRgb(32, 64, 200)));
    EXPECT_TRUE(NearColour(shot.pixel(middle + QPoint(36, 0)), qRgb(192, 48, 32)));
    // The clip's test pattern has many colours; the font sample is black boxes on white.
    EXPECT_GT(ColoursIn(shot, grid->CellOf(2)).size(), 20);
    const QSet<QRgb> sample = ColoursIn(shot, grid->CellOf(3));
    EXPECT_TRUE(sample.contains(qRgb(0, 0, 0)));
    EXPECT_TRUE(sample.contains(qRgb(255, 255, 255)));

    ASSERT_TRUE(theBrowserApp().StopBuildThread());
    BuildThread::SetBuildTarget(nullptr);
    theBrowserApp().ReleaseHtmlThumbCreator();
    SetHtmlEngineProvider(nullptr);
    db.Close();
    theBrowserApp().m_thumbDataPath = saved_data;
    theBrowserApp().m_thumbIndexPath = saved_index;
    FreeSystemImageLists();
}
