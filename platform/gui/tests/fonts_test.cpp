/*
 * Follows a font from its spec text over the LogFont record to the QFont and its measured metrics.
 * read_spec does the first step and create_font the second; text_metrics, text_extent and
 * realised_family then report what was really made. The exact pixel numbers hold for the families
 * named in the tests, so other installed fonts would change them. The last test paints turned text
 * and checks where its ink lies.
 */
#include "platform/gui/fonts.h"

#include "pixel_canvas.h"
#include <QFontDatabase>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A spec that cannot be read fails the test here, but the record is still returned and the caller
// goes on with it.
LogFont read_spec(const char *spec) {
    LogFont font;
    EXPECT_TRUE(font_spec_to_logfont(spec, font)) << spec;
    return font;
}

TEST(Fonts, DefaultSystemSpecGivesThirteenPixelTimesWithFixedMetrics) {
    LogFont lf = read_spec("Times New Roman#10#Normal#0#0#");
    // Ten points at 96 dots per inch are 10 * 96 / 72 = 13.3, rounded to 13. The minus sign makes
    // it the height of the characters and not of the cell.
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
    Font font = create_font(lf);
    EXPECT_EQ(realised_family(font.qfont), "Liberation Serif");
    TextMetric tm = text_metrics(font.qfont);
    // The metric-compatible face gives the classic cell: 12 above the base line, 3 below.
    EXPECT_EQ(tm.tmHeight, 15);
    EXPECT_EQ(tm.tmAscent, 12);
    EXPECT_EQ(tm.tmDescent, 3);
    // The internal leading is the cell height less the character height: 15 - 13 = 2.
    EXPECT_EQ(tm.tmInternalLeading, 2);
    EXPECT_EQ(tm.tmAveCharWidth, 5);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    // A second font made from the same record measures the same.
    EXPECT_EQ(text_metrics(create_font(lf).qfont), tm);
}

TEST(Fonts, FaceNamesMapToTheShippedFonts) {
    struct Case {
        const char *face;
        const char *family;
    } cases[] = {
        {"Arial", "Liberation Sans"},       {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}, {"MS Sans Serif", "DejaVu Sans"},
        {"System", "DejaVu Sans"},          {"No Such Face At All", "DejaVu Sans"},
    };
    for (const Case &c : cases) {
        LogFont lf;
        lf.lfHeight = -13;
        // snprintf cuts the name to the size of the array and always terminates it.
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", c.face);
        EXPECT_EQ(realised_family(create_font(lf).qfont).toStdString(), c.family) << c.face;
    }
}

TEST(Fonts, SpecFieldsAreReadByTheirRules) {
    LogFont bold = read_spec("Arial#12#Bold#1#0#0");
    EXPECT_EQ(bold.lfHeight, -16);
    EXPECT_EQ(bold.lfWeight, FW_BOLD);
    EXPECT_EQ(bold.lfItalic, 1);
    EXPECT_EQ(bold.lfUnderline, 0);
    EXPECT_EQ(read_spec("Arial#12#Bo#0#0#0").lfWeight, FW_BOLD); // a prefix of Bold
    EXPECT_EQ(read_spec("Arial#12##0#0#0").lfWeight, FW_NORMAL); // empty means Normal
    // 8 * 96 / 72 is 10.7, which rounds to 11.
    EXPECT_EQ(read_spec("MS Sans Serif#8#Normal#0#0#0").lfHeight, -11);
    LogFont unread;
    // Refused are a weight in the wrong case, specs that end too early and a size that is no
    // number.
    for (const char *spec :
         {"Arial#12#bold#0#0#0", "Arial#12", "Arial#12#Bold", "Arial", "Arial#x#Normal#0#0#0"})
        EXPECT_FALSE(font_spec_to_logfont(spec, unread)) << spec;
    Font effects = create_font(read_spec("Arial#12#Bold#1#1#1"));
    EXPECT_TRUE(effects.qfont.bold());
    EXPECT_TRUE(effects.qfont.italic());
    EXPECT_TRUE(effects.qfont.underline());
    EXPECT_TRUE(effects.qfont.strikeOut());
}

TEST(Fonts, PositiveHeightsAreCellHeightsAndMulDivRounds) {
    LogFont lf = read_spec("Times New Roman#10#Normal#0#0#");
    // A positive height asks for the whole cell, so the cell itself must measure 15; -15 would ask
    // for taller characters.
    lf.lfHeight = 15;
    EXPECT_EQ(text_metrics(create_font(lf).qfont).tmHeight, 15);
    EXPECT_EQ(MulDiv(10, 96, 72), 13);
    EXPECT_EQ(MulDiv(-10, 96, 72), -13);
    // 1.5 rounds away from zero to 2, and a division by zero gives -1 as its result.
    EXPECT_EQ(MulDiv(3, 1, 2), 2);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

// The toolkit's metrics wrap beyond the largest size, where the search for a cell height
// never ended and a huge point size overflowed its pixel height.
TEST(Fonts, HugeSizesAreMadeAtTheLargestMeasuredSize) {
    // A negative size turns into a positive height: 1610612736 * 96 / 72 is 2147483648, one more
    // than a 32-bit int holds. The limit has to apply before the value is narrowed.
    EXPECT_EQ(read_spec("Arial#-1610612736#Normal#0#0#0").lfHeight, MAX_FONT_PIXELS);
    EXPECT_EQ(read_spec("Arial#100000#Normal#0#0#0").lfHeight, -MAX_FONT_PIXELS);
    LogFont lf = read_spec("Arial#10#Normal#0#0#0");
    // Both signs are limited. INT32_MIN is the special one, since its negation does not fit into
    // an int.
    for (int height : {2666667, INT32_MAX, INT32_MIN, -100000}) {
        lf.lfHeight = height;
        EXPECT_EQ(create_font(lf).qfont.pixelSize(), MAX_FONT_PIXELS) << height;
    }
    lf.lfHeight = 18000; // a cell just below the largest size's
    int em = create_font(lf).qfont.pixelSize();
    // The result must lie strictly between the bounds, which shows that a fitting size was found
    // and not simply the limit taken.
    EXPECT_GT(em, 15000);
    EXPECT_LT(em, MAX_FONT_PIXELS);
}

TEST(Fonts, StockFontAndAskedWidths) {
    Font stock = create_font(stock_system_logfont());
    EXPECT_EQ(realised_family(stock.qfont), "DejaVu Sans");
    EXPECT_TRUE(stock.qfont.bold());
    EXPECT_EQ(text_metrics(stock.qfont).tmHeight, 16);
    LogFont lf = read_spec("Arial#10#Normal#0#0#0");
    int natural = text_metrics(create_font(lf).qfont).tmAveCharWidth;
    // lfWidth asks for an average character width and stretches the font to reach it; the
    // tolerance of 1 is for rounding.
    lf.lfWidth = natural * 2;
    int wide = text_metrics(create_font(lf).qfont).tmAveCharWidth;
    EXPECT_NEAR(wide, natural * 2, 1);
    QSize extent = text_extent(create_font(lf).qfont, "Hello");
    EXPECT_EQ(extent.height(), text_metrics(create_font(lf).qfont).tmHeight);
    EXPECT_GT(extent.width(),
              text_extent(create_font(read_spec("Arial#10#Normal#0#0#0")).qfont, "Hello").width());
}

// The extent of the inked pixels of an image with dark text on white.
QRect inked(const QImage &image) {
    // The box starts out empty, and uniting it with the first dark pixel gives just that pixel. An
    // image without ink leaves it empty, which the caller checks for.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(Fonts, EscapementTurnsTheBaseLine) {
    LogFont lf = read_spec("Arial#14#Normal#0#0#0");
    // Escapement counts tenths of a degree counterclockwise, so 900 is a quarter turn and the text
    // runs upwards.
    lf.lfEscapement = 900;
    Font font = create_font(lf);
    EXPECT_EQ(font.escapement, 900);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is saved and read.
        QPainter p(&image);
        p.setFont(font.qfont);
        p.setPen(Qt::black);
        // The transform moves the origin to (100, 180) as well as turning it, so the text itself
        // is drawn at (0, 0).
        p.setTransform(escapement_transform(QPointF(100, 180), font.escapement));
        p.drawText(QPointF(0, 0), "Rotated text");
    }
    save_test_picture(image, "fonts_escapement");
    QRect box = inked(image);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(box.height(), 3 * box.width()); // runs upwards
    EXPECT_LE(box.bottom(), 180);             // from the origin
    EXPECT_LT(box.right(), 100 + 2);          // the glyphs stand left of the base line
}

} // namespace
