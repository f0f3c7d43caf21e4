// A printer context prints what a screen context draws: pages are written to PDF and read
// back as pixels through the PDF rasteriser.
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Page `page` of the PDF at 96 dots per inch without smoothing, or a null image.
QImage rasterise(const QString &pdf, int page, const QString &folder) {
    QProcess run;
    const QString stem = folder + "/page";
    run.start(PDFTOPPM_PROGRAM, {"-r", "96", "-aa", "no", "-aaVector", "no", "-png", "-f",
                                 QString::number(page), "-l", QString::number(page), pdf, stem});
    if (!run.waitForFinished(20000) || run.exitCode() != 0) return QImage();
    return QImage(stem + "-" + QString::number(page) + ".png");
}

TEST(Printing, PrintedShapesAndBlitsRasteriseWhereTheyWereDrawn) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath("print.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QSizeF(2, 1.5), QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        DrawContext dc(writer);
        EXPECT_TRUE(dc.isPrinting());
        EXPECT_EQ(dc.deviceCaps(LOGPIXELSX), 96);
        EXPECT_EQ(dc.deviceCaps(HORZRES), 192);
        EXPECT_EQ(dc.deviceCaps(VERTRES), 144);
        EXPECT_EQ(dc.deviceCaps(PHYSICALWIDTH), 192);
        EXPECT_EQ(dc.deviceCaps(PHYSICALOFFSETX), 0);
        EXPECT_EQ(dc.surface(), nullptr);
        dc.selectPen(make_pen(PS_SOLID, 1, 0));
        dc.selectBrush(solid_brush(make_color(255, 0, 0)));
        dc.rectangle(10, 20, 61, 61);

        DrawContext memory;
        auto blue = create_compatible_bitmap(memory, 20, 20);
        blue->image().fill(0xFF0000FFu);
        memory.selectBitmap(blue);
        EXPECT_TRUE(dc.bitBlt(100, 20, 20, 20, &memory, 0, 0, SRCCOPY));
        // Over the white sheet, destination AND pattern gives the pattern itself.
        dc.selectBrush(hatch_brush(HS_HORIZONTAL, 0));
        EXPECT_TRUE(dc.patBlt(100, 80, 40, 40, ROP_PATTERN_AND_DEST));
        EXPECT_TRUE(dc.newPage());
        dc.selectBrush(solid_brush(0));
        dc.rectangle(0, 0, 30, 30);
    }
    const QImage first = rasterise(pdf, 1, folder.path());
    ASSERT_FALSE(first.isNull());
    if (qEnvironmentVariableIsSet("TESSARY_TEST_PICTURES"))
        first.save(qEnvironmentVariable("TESSARY_TEST_PICTURES") + "/printed.png");
    EXPECT_EQ(first.size(), QSize(192, 144));
    // The PDF's colour conversion may move a channel by a step or two.
    auto rgb = [&](const QImage &image, int x, int y) {
        QRgb p = image.pixel(x, y);
        auto snap = [](int v) { return v < 8 ? 0 : v > 247 ? 255 : v; };
        return QRgb(snap(qRed(p))) << 16 | QRgb(snap(qGreen(p))) << 8 | QRgb(snap(qBlue(p)));
    };
    EXPECT_EQ(rgb(first, 5, 5), 0xFFFFFFu);
    EXPECT_EQ(rgb(first, 35, 40), 0xFF0000u);
    EXPECT_EQ(rgb(first, 10, 40), 0x000000u);
    EXPECT_EQ(rgb(first, 60, 40), 0x000000u);
    EXPECT_EQ(rgb(first, 62, 40), 0xFFFFFFu);
    EXPECT_EQ(rgb(first, 110, 30), 0x0000FFu);
    EXPECT_EQ(rgb(first, 122, 30), 0xFFFFFFu);
    // One hatch line every 8 rows; the rasteriser smooths the printed image, so the ink of
    // the lines is summed rather than their rows counted.
    double lines = 0;
    for (int y = 82; y < 118; ++y)
        lines += (255 - qGray(first.pixel(120, y))) / 255.0;
    EXPECT_GT(lines, 3.5);
    EXPECT_LT(lines, 5.0);

    const QImage second = rasterise(pdf, 2, folder.path());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(rgb(second, 15, 15), 0x000000u);
    EXPECT_EQ(rgb(second, 40, 40), 0xFFFFFFu);
}

TEST(Printing, MarginsLeaveAnUnprintableOffset) {
    QTemporaryDir folder;
    QPdfWriter writer(folder.filePath("margins.pdf"));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QSizeF(4, 3), QPageSize::Inch));
    writer.setPageMargins(QMarginsF(0.5, 0.25, 0.5, 0.25), QPageLayout::Inch);
    DrawContext dc(writer);
    EXPECT_EQ(dc.deviceCaps(LOGPIXELSY), 300);
    EXPECT_EQ(dc.deviceCaps(PHYSICALWIDTH), 1200);
    EXPECT_EQ(dc.deviceCaps(PHYSICALHEIGHT), 900);
    EXPECT_EQ(dc.deviceCaps(PHYSICALOFFSETX), 150);
    EXPECT_EQ(dc.deviceCaps(PHYSICALOFFSETY), 75);
    EXPECT_EQ(dc.deviceCaps(HORZRES), 900);
    EXPECT_EQ(dc.deviceCaps(VERTRES), 750);
    EXPECT_EQ(dc.deviceCaps(HORZSIZE), 76);
}

} // namespace
