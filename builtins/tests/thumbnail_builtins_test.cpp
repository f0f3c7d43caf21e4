// Printer paper, thumbnails and camera information, with thumbnails read back and opened in a
// browser.
#include "builtins_test_support.h"

#include "builtins/images/thumbnail_builtins.h"

#include "platform/gui/printer_device.h"
#include "testing/exif_fixture.h"
#include "testing/headless_browser.h"
#include "testing/temp_folder.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRadialGradient>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs each builtin as a script line and reads its answer back as text. All pictures of a test go
// into its own folder_, so file names need to differ only within one test.
class ThumbnailBuiltins : public BuiltinsTest {
protected:
    // The printer settings belong to the whole program, so a paper or orientation set by one test
    // would otherwise carry over into the next.
    void TearDown() override {
        program_printer_settings() = ProgramPrinterSettings{};
        BuiltinsTest::TearDown();
    }
    // Every call stores into the one variable th_r, so an answer has to be taken before the next
    // call.
    std::string answer(const std::string &call) {
        script("th_r = " + call);
        return text_of("th_r");
    }
    // The paths go between quotes as they are, so a path with a quote in it would break the script
    // line.
    std::string thumbnail(const std::string &source, const std::string &target, int width,
                          int height) {
        return answer("meroCreateThumbnail \"" + source + "\", \"" + target + "\", " +
                      std::to_string(width) + ", " + std::to_string(height));
    }
    // A picture with gradients and edges, as a photograph has.
    std::string photo(const char *name, int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient sky(0, 0, width, height);
        sky.setColorAt(0, QColor(30, 90, 200));
        sky.setColorAt(1, QColor(240, 200, 80));
        painter.fillRect(picture.rect(), sky);
        painter.setBrush(QColor(20, 140, 40));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(width * 0.2, height * 0.3, width * 0.5, height * 0.5));
        // Painting has to end before the picture is saved.
        painter.end();
        const std::string path = folder_.file(name);
        // No format is given, so the ending of the name picks it: "wide.png" and "whole.jpg" come
        // from the same drawing code.
        picture.save(QString::fromStdString(path), nullptr, 95);
        return path;
    }
    testing_support::TempFolder folder_{"thumbnail_builtins"};
};

// The first quantisation value of the first table, the component count of the frame.
struct JpegFacts {
    // -1 stands for not found, so a missing or unreadable file fails the comparisons.
    int first_quantiser = -1, components = -1;
};

// Walks the segments that follow the two-byte start marker. Each has 0xFF, a marker byte and a
// big-endian length that counts its own two bytes but not the marker, so a length of 67 moves the
// index on by 69. The loop's bound keeps b[i + 9], the furthest byte read, inside the file.
JpegFacts jpeg_facts(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    JpegFacts facts;
    for (std::size_t i = 2; i + 9 < b.size() && b[i] == 0xFF;) {
        const unsigned char marker = b[i + 1];
        const std::size_t length = std::size_t(b[i + 2]) << 8 | b[i + 3];
        // Byte i + 4 holds the table's precision and number, so its values start at i + 5. Later
        // tables are passed over.
        if (marker == 0xDB && facts.first_quantiser < 0) facts.first_quantiser = b[i + 5];
        // Baseline and progressive frames share a layout: one byte of precision, two of height,
        // two of width, then the component count at i + 9.
        if (marker == 0xC0 || marker == 0xC2) facts.components = b[i + 9];
        // After the start of scan comes coded picture data, which has no segment lengths to
        // follow.
        if (marker == 0xDA) break;
        i += 2 + length;
    }
    return facts;
}

// Averages the absolute difference over all pixels and the three colour channels, so one channel
// off by 3 in every pixel gives 1.0. The second picture is read at the first one's coordinates, so
// the sizes must agree and not be empty.
double mean_channel_difference(const QImage &a, const QImage &b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

TEST_F(ThumbnailBuiltins, ThePictureFitsTheBoxAsA24BitJpegOfQuality55) {
    const std::string source = photo("wide.png", 400, 200);
    // The smaller of the two ratios decides and fractions are cut: 400 x 200 in 7 x 1000 gives a
    // width of 7 and a height of 3.5, written as 3.
    struct Case {
        int box_width, box_height, width, height;
    } cases[] = {{100, 100, 100, 50}, {100, 25, 50, 25}, {400, 200, 400, 200}, {7, 1000, 7, 3}};
    for (const Case &c : cases) {
        // Named by box height alone, so two cases with the same height would write the same file.
        const std::string target = folder_.file("thumb" + std::to_string(c.box_height) + ".jpg");
        EXPECT_EQ(thumbnail(source, target, c.box_width, c.box_height), "yes");
        const QImage written(QString::fromStdString(target));
        EXPECT_EQ(written.size(), QSize(c.width, c.height)) << c.box_width << "x" << c.box_height;
        const JpegFacts facts = jpeg_facts(target);
        EXPECT_EQ(facts.components, 3);
        // Quality 55 scales the table by 200 - 2 * 55 = 90 percent, and its first value 16 becomes
        // (16 * 90 + 50) / 100 = 14.
        EXPECT_EQ(facts.first_quantiser, 14); // the standard table at quality 55
    }
    // Floats lose their fraction before the fit: 50.9 counts as 50, which gives 50 x 25, where
    // rounding up would give a width of 51.
    const std::string by_float = folder_.file("float.jpg");
    EXPECT_EQ(answer("meroCreateThumbnail \"" + source + "\", \"" + by_float + "\", 50.9, 99.9"),
              "yes");
    EXPECT_EQ(QImage(QString::fromStdString(by_float)).size(), QSize(50, 25));
}

// A JPEG many times the box is read scaled down; the thumbnail has the size the whole picture
// fits the box at and the whole picture's pixels, and a cut-off file still gives none.
TEST_F(ThumbnailBuiltins, ALargeJpegGivesTheThumbnailOfTheWholePicture) {
    // The expected sizes come from the full picture, not from the reduced one that was read: 1601
    // x 1203 is bound by its height, and 1601 * 120 / 1203 = 159.7 is cut to 159. For 700 x 300
    // the width binds, and 300 * 160 / 700 = 68.6 gives 68.
    struct Case {
        int width, height, box_width, box_height, thumb_width, thumb_height;
    } cases[] = {{1600, 1200, 160, 120, 160, 120},
                 {1601, 1203, 160, 120, 159, 120},
                 {1203, 1601, 120, 160, 120, 159},
                 {700, 300, 160, 120, 160, 68},
                 {330, 250, 160, 120, 158, 120}};
    for (const Case &c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        const std::string source = photo((name + ".jpg").c_str(), c.width, c.height);
        const std::string target = folder_.file(name + "_thumb.jpg");
        ASSERT_EQ(thumbnail(source, target, c.box_width, c.box_height), "yes") << name;
        const QImage written(QString::fromStdString(target));
        ASSERT_EQ(written.size(), QSize(c.thumb_width, c.thumb_height)) << name;
        // The reference decodes the source at full size and scales it smoothly; the allowance of 4
        // levels leaves room for JPEG loss and the shorter way of reading.
        const QImage expected =
            QImage(QString::fromStdString(source))
                .scaled(written.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        EXPECT_LE(mean_channel_difference(written.convertToFormat(QImage::Format_RGB32), expected),
                  4.0)
            << name;
        EXPECT_EQ(jpeg_facts(target).components, 3) << name;
        // With the variable set, the results are also kept as PNG files to look at; without it
        // nothing more is written.
        if (const char *pictures = std::getenv("TESSARY_TEST_PICTURES"))
            written.save(QString::fromLocal8Bit(pictures) + "/thumbnail_" +
                         QString::fromStdString(name) + ".png");
    }
    const std::string whole = photo("whole.jpg", 1600, 1200);
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string cut = folder_.file("cut.jpg");
    // Half the bytes still hold the header with the full size, so the damage shows only while the
    // pixels are decoded. The unnamed stream closes at the end of the statement, before the script
    // reads the file.
    std::ofstream(cut, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() / 2));
    const std::string target = folder_.file("cut_thumb.jpg");
    EXPECT_EQ(thumbnail(cut, target, 160, 120), "no");
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(ThumbnailBuiltins, NothingIsWrittenForAMissingOrEmptyPicture) {
    const std::string target = folder_.file("none.jpg");
    EXPECT_EQ(thumbnail(folder_.file("missing.png"), target, 100, 100), "no");
    const std::string empty = folder_.file("empty.bmp");
    // The length is passed because the data contains zeros, at which a plain text write would
    // stop.
    std::ofstream(empty, std::ios::binary)
        .write("BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\0\0\0\0\0\0\0\0\x01\0\x18\0", 30);
    EXPECT_EQ(thumbnail(empty, target, 100, 100), "no");
    const std::string text = folder_.file("text.png");
    // The ending says PNG but the content does not, so the name alone must not be enough.
    std::ofstream(text) << "no picture";
    EXPECT_EQ(thumbnail(text, target, 100, 100), "no");
    // This source can be read, so the two refusals that follow come from the zero width and from
    // the folder that does not exist.
    const std::string source = photo("small.png", 40, 20);
    EXPECT_EQ(thumbnail(source, target, 0, 100), "no");
    EXPECT_EQ(thumbnail(source, folder_.file("no/folder.jpg"), 100, 100), "no");
    EXPECT_FALSE(fs::exists(target));
    // A source of the wrong type answers "unknown", while work that was tried and failed answers
    // "no".
    EXPECT_EQ(answer("meroCreateThumbnail 5, \"" + target + "\", 10, 10"), "unknown");
}

TEST_F(ThumbnailBuiltins, PaperAndOrientationOfTheProgramsPrinter) {
    // The orientation word is compared with its case: "Landscape" is accepted with a yes but
    // leaves the page upright, and only "landscape" turns it.
    EXPECT_EQ(answer("meroSetPrinter 9, \"Landscape\""), "yes");
    std::unique_ptr<QPrinter> printer = create_printer();
    EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(answer("meroSetPrinter 1, \"landscape\""), "yes");
    // A printer is made anew after the change, since the first was created with the earlier
    // settings.
    printer = create_printer();
    EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(answer("meroSetPrinter 9.0, \"landscape\""), "unknown");
    EXPECT_EQ(answer("meroSetPrinter 9, 2"), "unknown");
    // Both refused calls asked for paper 9, so the 1 shows that they changed nothing.
    EXPECT_EQ(program_printer_settings().paper_size, 1);
}

TEST_F(ThumbnailBuiltins, CameraInformationOfAPhotograph) {
    const std::string camera = folder_.file("camera.jpg");
    const std::vector<std::uint8_t> jpeg = testing_support::camera_jpeg({});
    std::ofstream(camera, std::ios::binary)
        .write(reinterpret_cast<const char *>(jpeg.data()), std::streamsize(jpeg.size()));
    const std::string text = answer("meroDCFInfo \"" + camera + "\"");
    // rfind from position 0 can match only at the start, so this checks the first two lines and
    // leaves the rest of the text open.
    EXPECT_EQ(text.rfind("Make: Camera Works\r\nModel: CW-1\r\n", 0), 0u) << text;
    // A readable picture without camera data and a file that is no picture both answer "no"; a
    // file that does not exist answers "unknown".
    EXPECT_EQ(answer("meroDCFInfo \"" + photo("plain.png", 20, 20) + "\""), "no");
    const std::string broken = folder_.file("broken.jpg");
    std::ofstream(broken) << "not a picture";
    EXPECT_EQ(answer("meroDCFInfo \"" + broken + "\""), "no");
    EXPECT_EQ(answer("meroDCFInfo \"" + folder_.file("missing.jpg") + "\""), "unknown");
    EXPECT_EQ(answer("meroDCFInfo 3"), "unknown");
}

// Shows the image at the top left corner of a black page without margins, so pixels of the
// screenshot match those of the image one to one. Each call writes over the page and the
// screenshot of the last. If no screenshot was made the result is null, which callers must check.
QImage browser_picture(const testing_support::TempFolder &folder, const std::string &image) {
    const std::string page = folder.file("show.html");
    std::ofstream(page) << "<html><body style=\"margin:0;background:#000\"><img src=\"file://"
                        << image << "\"></body></html>";
    const std::string picture = folder.file("browser.png");
    const testing_support::ChildResult result = testing_support::browser_screenshot(
        BUILTINS_CHROMIUM, page, 300, 200, picture, folder.file("profile"));
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns nothing.
    EXPECT_TRUE(result.exited_with(0)) << result.output;
    return QImage(QString::fromStdString(picture));
}

TEST_F(ThumbnailBuiltins, ABrowserShowsThePhotoScaledAndTransparencyOnTheBackground) {
    const std::string source = photo("photo.png", 640, 480);
    const std::string target = folder_.file("photo_thumb.jpg");
    ASSERT_EQ(thumbnail(source, target, 160, 120), "yes");
    const QImage shown = browser_picture(folder_, target);
    ASSERT_FALSE(shown.isNull());
    const QImage expected = QImage(QString::fromStdString(source))
                                .scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    // The screenshot is 300 x 200, so the thumbnail's own area is cut out before it is compared.
    EXPECT_LE(mean_channel_difference(shown.copy(0, 0, 160, 120), expected), 6.0);
    if (const char *pictures = std::getenv("TESSARY_TEST_PICTURES"))
        shown.save(QString::fromLocal8Bit(pictures) + "/thumbnail_photo.png");

    QImage shape(200, 200, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the circle is drawn.
    shape.fill(Qt::transparent);
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 20, 20));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(70, 70, 60, 60));
    painter.end();
    const std::string shape_file = folder_.file("shape.png");
    shape.save(QString::fromStdString(shape_file));
    const std::string shape_thumb = folder_.file("shape_thumb.jpg");
    ASSERT_EQ(thumbnail(shape_file, shape_thumb, 100, 100), "yes");
    const QImage shape_shown = browser_picture(folder_, shape_thumb);
    ASSERT_FALSE(shape_shown.isNull());
    if (const char *pictures = std::getenv("TESSARY_TEST_PICTURES"))
        shape_shown.save(QString::fromLocal8Bit(pictures) + "/thumbnail_shape.png");
    // The circle covers 70 to 130 of 200, so 35 to 65 in the thumbnail, and the corners were
    // transparent. They must come out as the light grey 250: the page's black would be far off,
    // and pure white, 5 away, fails the allowance of 4 too.
    for (const QPoint corner : {QPoint(2, 2), QPoint(97, 2), QPoint(2, 97), QPoint(97, 97)}) {
        const QRgb p = shape_shown.pixel(corner);
        EXPECT_NEAR(qRed(p), 250, 4);
        EXPECT_NEAR(qGreen(p), 250, 4);
        EXPECT_NEAR(qBlue(p), 250, 4);
    }
    const QRgb centre = shape_shown.pixel(50, 50);
    EXPECT_NEAR(qRed(centre), 200, 8);
    EXPECT_LT(qGreen(centre), 50);
}

} // namespace
