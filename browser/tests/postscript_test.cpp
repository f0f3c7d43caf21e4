/*
 * Checks how properties are read from PDF and PostScript files, how their pages are drawn through
 * the Ghostscript filter, and how thumbnails are made from those pages. Small documents are
 * written into a temporary folder as text and handed to GSWrapper for properties and page counts,
 * to LoadPostscriptImage for one page, or to ThumbnailMaking::CreateByHandler for a whole job.
 * Drawings are judged by colours at known points and by counts of grey pixels, so no reference
 * pictures are kept. The filter, its cancel state and the application hooks are shared by the
 * whole process, so a test that changes them has to leave them usable for the next.
 */
#include "browser/document/browser_settings.h"
#include "browser/render/build_thread.h"
#include "browser/render/gs_wrapper.h"
#include "browser/render/kit_bitmap.h"
#include "browser/render/postscript_image.h"
#include "browser/render/thumbnail_handlers.h"
#include "browser/render/thumbnail_making.h"
#include "browser/views/file_types.h"

#include "testing/temp_folder.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kDocuments = 7;

// Binary mode keeps line ends as given, which the CR, LF and CRLF cases and the stream lengths
// inside the PDFs depend on. An existing file is replaced, so a test may reuse a path, and the
// stream closes on return, before a reader opens the file.
void WriteDocument(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies the properties into a vector and not a map, so that tests can compare their order too. A
// failed open is recorded with EXPECT, because ASSERT cannot leave a function that returns a
// value.
Pairs PropertiesOf(const std::string &path, bool boxOnly = false, bool metric = false) {
    GSWrapper reader;
    EXPECT_TRUE(reader.Open(path, boxOnly, metric)) << path;
    Pairs pairs;
    for (const CPostscriptProperty &property : reader.Properties())
        pairs.emplace_back(property.name, property.value);
    return pairs;
}

// Gives the first match. An absent name yields a marker text, which keeps it apart from a property
// whose value is empty.
std::string PropertyValue(const Pairs &pairs, const std::string &name) {
    for (const auto &pair : pairs)
        if (pair.first == name) return pair.second;
    return "<none>";
}

// A red square of 100 points at the bottom left of a 200 by 300 point page.
const std::string kRedSquare = "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 200 300\n%%EndComments\n"
                               "<< /PageSize [200 300] >> setpagedevice\n"
                               "1 0 0 setrgbcolor 0 0 100 100 rectfill showpage\n";

// A PDF of `colours.size()` pages of 100 by 50 points, each filled with its colour, whose first
// object says it is linearized with that many pages; the interpreter mends the missing table.
std::string ColouredPdf(const std::vector<std::string> &colours) {
    std::string pdf = "%PDF-1.4\n1 0 obj\n<< /Linearized 1 /N " + std::to_string(colours.size()) +
                      " >>\nendobj\n2 0 obj\n<< /Type /Catalog /Pages 3 0 R >>\nendobj\n";
    std::string kids;
    // Page i is object 10 + 2i and its contents object 11 + 2i, so two pages use 10 to 13 and stay
    // clear of objects 1 to 3. The loop further down must number them the same way, or the page
    // tree points nowhere.
    for (std::size_t i = 0; i < colours.size(); ++i)
        kids += std::to_string(10 + 2 * i) + " 0 R ";
    pdf += "3 0 obj\n<< /Type /Pages /Count " + std::to_string(colours.size()) + " /Kids [" + kids +
           "] >>\nendobj\n";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Kept as a string of its own so that /Length can be taken from its size. The line end
        // before endstream is not part of that length.
        const std::string stream = colours[i] + " rg 0 0 100 50 re f";
        pdf += std::to_string(10 + 2 * i) +
               " 0 obj\n<< /Type /Page /Parent 3 0 R /MediaBox [0 0 100 50] /Contents " +
               std::to_string(11 + 2 * i) + " 0 R >>\nendobj\n" + std::to_string(11 + 2 * i) +
               " 0 obj\n<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream +
               "\nendstream\nendobj\n";
    }
    return pdf + "trailer\n<< /Root 2 0 R >>\n%%EOF\n";
}

// A PDF of one page of `width` by `height` points: lines of text and a black triangle, whose
// slanted edge a smoothed drawing shows in greys.
std::string TextAndTrianglePdf(int width, int height) {
    // Text starts 20 points below the top and moves down 12 points a line, for (height - 20) / 24
    // lines. At 792 points that is 32 lines, the last at 772 - 384 = 388, well above the triangle,
    // which ends at 264. Grey text edges therefore stay out of the bottom third, where
    // GreyEdgePixels counts.
    std::string content = "BT /F1 10 Tf 10 " + std::to_string(height - 20) + " Td 12 TL\n";
    for (int line = 0; line < (height - 20) / 24; ++line)
        content += "(Line " + std::to_string(line) + ": the quick brown fox jumps) '\n";
    // The right angle is at the bottom right and the slanted edge climbs from 0 to a third of the
    // height, so that edge lies wholly within the bottom third.
    content += "ET\n0 0 0 rg 0 0 m " + std::to_string(width) + " 0 l " + std::to_string(width) +
               " " + std::to_string(height / 3) + " l f\n";
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Count 1 /Kids [3 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(width) + " " +
            std::to_string(height) + "] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string pdf = "%PDF-1.4\n";
    for (int i = 0; i < 5; ++i)
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    return pdf + "trailer\n<< /Size 6 /Root 1 0 R >>\n%%EOF\n";
}

// How many pixels of the bottom third are neither white nor black.
int GreyEdgePixels(const QImage &image) {
    int greys = 0;
    // Image rows run downwards, so the bottom third is the last rows: 528 to 791 of a picture 792
    // high.
    for (int y = image.height() * 2 / 3; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The margins of 20 levels at both ends let nearly white and nearly black pixels pass
            // as white and black.
            const int value = qGray(image.pixel(x, y));
            greys += value > 20 && value < 235;
        }
    return greys;
}

// Tells one evenly filled page from another. The picture must not be empty, since its middle pixel
// is read without a check.
QColor CentreColour(const KitBitmap &bitmap) {
    return QColor(bitmap.image.pixel(bitmap.image.width() / 2, bitmap.image.height() / 2));
}

} // namespace

TEST(PdfInfo, EntriesGiveTheirPropertiesInOrder) {
    testing_support::TempFolder folder("pdfinfo");
    const std::string empty = folder.file("empty.pdf");
    // An empty file still opens. It has no version to list, but the three yes-or-no properties are
    // given even so.
    WriteDocument(empty, "");
    EXPECT_EQ(PropertiesOf(empty),
              (Pairs{{"Tagged", "No"}, {"Encrypted", "No"}, {"Fast Web View", "No"}}));

    const std::string plain = folder.file("plain.PDF");
    // There is no object table and hardly any structure here: the entries are found by looking
    // through the text. Two titles, escaped brackets, a date with an offset, one in GMT and one of
    // just a year each try a different rule.
    WriteDocument(plain, "%PDF-1.4\r\n1 0 obj << /Title <FEFF004100420043> /Author (Ann \\(A\\))\n"
                         "/MediaBox [0 0 612 792] /MarkInfo << /Marked true >> >>\n"
                         "/CreationDate (D:20050304140509+01'00')\n/ModDate (D:20050304140509Z)\n"
                         "/Producer (D:2005)\n/Title (Later)\n");
    const Pairs pairs = PropertiesOf(plain);
    EXPECT_EQ(pairs.front(),
              (std::pair<std::string, std::string>{"PDF Version", "1.4 (Acrobat 5.x)"}));
    // A page count comes from the /N of a linearized file, and this file has none.
    EXPECT_EQ(PropertyValue(pairs, "Pages"), "<none>");
    // Points are divided by 72: 612 / 72 = 8.5 and 792 / 72 = 11 inches. The metric reading below
    // multiplies by 2.54, giving 21.59 and 27.94.
    EXPECT_EQ(PropertyValue(pairs, "Page Width"), "8.50 Inches");
    EXPECT_EQ(PropertyValue(pairs, "Page Height"), "11.00 Inches");
    EXPECT_EQ(PropertyValue(pairs, "Title"), "Later") << "the last occurrence wins";
    EXPECT_EQ(PropertyValue(pairs, "Author"), "Ann (A)");
    EXPECT_EQ(PropertyValue(pairs, "Producer"), "D:2005") << "a date of only a year is text";
    const std::string created = PropertyValue(pairs, "Created");
    // The time stays as written in the file, 14:05:09, with its offset beside it; it is not turned
    // into local time.
    EXPECT_NE(created.find("2005 14:05:09 (GMT +01'00')"), std::string::npos) << created;
    EXPECT_NE(created.find("March 04"), std::string::npos) << created;
    const std::string modified = PropertyValue(pairs, "Modifed");
    EXPECT_EQ(modified.substr(modified.size() - 6), " (GMT)") << modified;
    EXPECT_EQ(PropertyValue(pairs, "Tagged"), "Yes");
    EXPECT_EQ(PropertyValue(pairs, "Fast Web View"), "No");
    EXPECT_EQ(PropertyValue(PropertiesOf(plain, false, true), "Page Width"), "21.59 Centimeters");
    EXPECT_EQ(PropertyValue(PropertiesOf(plain, false, true), "Page Height"), "27.94 Centimeters");

    const std::string locked = folder.file("locked.pdf");
    WriteDocument(locked, "%PDF-1.6\n<< /Linearized 1 /L 999 /N 12 /T 5 >>\n/Title (Secret)\n"
                          "trailer << /Encrypt 5 0 R >>\n");
    const Pairs secret = PropertiesOf(locked);
    // Comparing the whole list shows that the title of an encrypted file is left out while its
    // version and page count are still given. It also shows that version 1.6 gets no program name
    // after it, unlike 1.4.
    EXPECT_EQ(secret, (Pairs{{"PDF Version", "1.6"},
                             {"Pages", "12"},
                             {"Tagged", "No"},
                             {"Encrypted", "Yes"},
                             {"Fast Web View", "Yes"}}));
    EXPECT_EQ(GSWrapper::GetPageCount(locked), 12);
    EXPECT_EQ(GSWrapper::GetPageCount(plain), -1);
    // No square.ps is written into this folder, so a PostScript name is answered with 1 without
    // the file being needed. A missing PDF gives -1, the same answer as an unknown count.
    EXPECT_EQ(GSWrapper::GetPageCount(folder.file("square.ps")), 1);
    EXPECT_EQ(GSWrapper::GetPageCount(folder.file("missing.pdf")), -1);
    GSWrapper missing;
    EXPECT_FALSE(missing.Open(folder.file("missing.pdf"), false));
}

TEST(PdfInfo, ALargeFileIsReadInItsFirstBlockAndLastMegabyte) {
    testing_support::TempFolder folder("pdfinfo");
    const std::string path = folder.file("large.pdf");
    std::string text = "%PDF-1.3\n/Author (First)\n";
    // Padding with spaces places the entries: /Subject begins at exactly 1 MiB and /Keywords at
    // exactly 2 MiB, which is the first byte of the last megabyte once the file has grown to 3
    // MiB.
    text.resize(1024 * 1024, ' ');
    text += "/Subject (Middle)\n";
    text.resize(2 * 1024 * 1024, ' ');
    text += "/Keywords (Last)\n";
    text.resize(3 * 1024 * 1024, ' ');
    // Split across two blocks: the blocks' overlap joins it again.
    text.replace(text.size() - 16348 - 8, 16, "/Creator (Tail)\n");
    // The replacement swaps 16 bytes for 16, so the file stays 3 MiB long and the other entries
    // keep their places. It starts 8 bytes before the block edge: "/Creator" ends one block and "
    // (Tail)" begins the next.
    WriteDocument(path, text);
    const Pairs pairs = PropertiesOf(path);
    EXPECT_EQ(PropertyValue(pairs, "Author"), "First");
    // The middle megabyte is skipped, so an entry there is missing from the result without any
    // error.
    EXPECT_EQ(PropertyValue(pairs, "Subject"), "<none>");
    EXPECT_EQ(PropertyValue(pairs, "Keywords"), "Last");
    EXPECT_EQ(PropertyValue(pairs, "Creator"), "Tail");
}

TEST(PdfInfo, TextStringsDecode) {
    // The texts are given without their opening bracket. A big-endian mark, FEFF in hex or
    // \376\377 in octal, makes the rest two-byte characters, so 0041 0042 0043 reads as ABC. A
    // little-endian mark is not taken as one, and such a text comes back unchanged, as plain text
    // does.
    const struct {
        const char *given, *shown;
    } cases[] = {
        {"FEFF004100420043", "ABC"},
        {"FEFF00411B656E1B0042>", "AB"}, // a language mark between two 1B pairs is skipped
        {"\\376\\377\\000A\\000B", "AB"},
        {"\\377\\376\\000A", "\\377\\376\\000A"},
        {"FFFE0041", "FFFE0041"},
        {"plain", "plain"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GSWrapper::DecodePdfText(c.given), c.shown) << c.given;
}

TEST(PostscriptComments, HeaderCommentsAndTheirPageSize) {
    testing_support::TempFolder folder("dsc");
    // The lines cover the header rules: "%%+" continues the comment before it, a blank
    // continuation adds nothing, and "%%Pages" without a colon gives no property. Values keep the
    // space after the colon.
    const std::string lines = "%!PS-Adobe-3.0 EPSF-3.0\n%%Title: A page\n%%Creator: Tests\n"
                              "%%+ and more\n%%+   \n%%BoundingBox: 0 0 99 1000\n%%Pages\n"
                              "%%HiResBoundingBox: 0 0 99.5 1000\n%%For: someone\n";
    std::vector<Pairs> read;
    for (const char *end : {"\n", "\r", "\r\n"}) {
        std::string text = lines;
        // The search goes on after the inserted line end, not at it. With "\r\n" the new text
        // contains "\n" again, and searching from the same place would find it for ever.
        for (std::size_t at = text.find('\n'); at != std::string::npos;
             at = text.find('\n', at + std::string(end).size()))
            text.replace(at, 1, end);
        const std::string path = folder.file("page.eps");
        // The line of junk makes the reader look for the "%!" line beyond the first line of the
        // file.
        WriteDocument(path, "junk before\n" + text);
        read.push_back(PropertiesOf(path));
    }
    // The three kinds of line end must give the same properties, so the full expectation is
    // written once, for the first.
    EXPECT_EQ(read[0], read[1]);
    EXPECT_EQ(read[0], read[2]);
    EXPECT_EQ(read[0], (Pairs{{"Title", " A page"},
                              {"Creator", " Tests\n\tand more"},
                              {"BoundingBox", " 0 0 99 1000"},
                              {"HiResBoundingBox", " 0 0 99.5 1000"},
                              {"For", " someone"}}))
        << "without %%EndComments the block is read to its end";

    const std::string path = folder.file("page.eps");
    GSWrapper boxes;
    // With boxOnly set, Title, Creator and the two boxes are read, and %%For, which follows them,
    // is not.
    ASSERT_TRUE(boxes.Open(path, true));
    ASSERT_EQ(boxes.Properties().size(), 4u) << "reading stops after the high-resolution box";
    double width = 0, height = 0;
    ASSERT_TRUE(boxes.GetPageSize(width, height, false));
    EXPECT_NEAR(width, 99.5 / 72, 1e-9) << "the high-resolution box is taken first";

    // The title stands after %%EndComments and must not be read, which leaves the box as the one
    // property. Its size is 99 / 72 = 1.375 by 1000 / 72 = 13.889 inches.
    WriteDocument(path, "%!PS\n%%BoundingBox: 0 0 99 1000\n%%EndComments\n%%Title: after\n");
    GSWrapper plain;
    ASSERT_TRUE(plain.Open(path, true));
    EXPECT_EQ(plain.Properties().size(), 1u);
    ASSERT_TRUE(plain.GetPageSize(width, height, false));
    EXPECT_NEAR(width, 1.375, 1e-9);
    EXPECT_NEAR(height, 13.889, 1e-3);
    ASSERT_TRUE(plain.GetPageSize(width, height, true));
    EXPECT_NEAR(width, 1.375 * 2.54, 1e-9);

    WriteDocument(path, "%!PS\n%%BoundingBox: (atend)\n");
    GSWrapper atend;
    // A box promised for the end of the file does not make the opening fail; it leaves GetPageSize
    // without a size to give.
    ASSERT_TRUE(atend.Open(path, true));
    EXPECT_FALSE(atend.GetPageSize(width, height, false));
    // Without a "%!" line the comments are ignored. The file still opens, since PropertiesOf
    // expects that, but its list is empty.
    WriteDocument(path, "no PostScript here\n%%Title: x\n");
    EXPECT_TRUE(PropertiesOf(path).empty());
}

TEST(PostscriptImages, FitImageSize) {
    // The smaller of the two scales is used, and no side falls below 2. For 1000 by 10 in 144 by
    // 108 the scale is 0.144, so the height of 1.44 is raised to 2. With zoom, 72 by 54 grows to
    // 144 by 108; without it, it stays as it is. Even 1 by 1 becomes 2 by 2.
    const struct {
        QSize source, bounds;
        bool zoom;
        QSize fitted;
    } cases[] = {
        {{288, 216}, {144, 108}, false, {144, 108}}, {{1000, 10}, {144, 108}, false, {144, 2}},
        {{10, 1000}, {144, 108}, true, {2, 108}},    {{72, 54}, {144, 108}, false, {72, 54}},
        {{72, 54}, {144, 108}, true, {144, 108}},    {{1, 1}, {144, 108}, false, {2, 2}},
        {{200, 50}, {144, 108}, false, {144, 36}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FitImageSize(c.source, c.bounds, c.zoom), c.fitted)
            << c.source.width() << "x" << c.source.height() << " zoom " << c.zoom;
}

TEST(PostscriptImages, PagesAreDrawnAtTheirOwnOrTheFittedSize) {
    ASSERT_TRUE(LoadGhostscriptFilter());
    testing_support::TempFolder folder("postscript");
    const std::string path = folder.file("square.ps");
    WriteDocument(path, kRedSquare);
    KitBitmap page;
    QSize rendered;
    // The arguments after the path are the page, counted from 0, and the wish for the page's own
    // size.
    ASSERT_TRUE(LoadPostscriptImage(page, PostscriptRequest(path, 0, true), rendered));
    EXPECT_EQ(rendered, QSize(200, 300)) << "a point to a pixel";
    // PostScript measures from the bottom and images from the top. Row 250 of 300 is 50 points up,
    // inside the red square, while row 50 is 250 points up, above it.
    EXPECT_EQ(QColor(page.image.pixel(50, 250)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(page.image.pixel(150, 50)), QColor(255, 255, 255));

    // 200 by 300 points at 96 dpi fitted into the large size.
    KitBitmap fitted;
    PostscriptRequest request(path);
    request.zoom = false;
    ASSERT_TRUE(LoadPostscriptImage(fitted, request, rendered));
    // The height decides: 108 / 300 = 0.36, and 200 * 0.36 = 72. The red square then covers 36
    // pixels at the bottom left, which is why (10, 100) is red below.
    EXPECT_EQ(rendered, QSize(72, 108));
    EXPECT_EQ(fitted.image.size(), QSize(72, 108));
    EXPECT_EQ(QColor(fitted.image.pixel(10, 100)), QColor(255, 0, 0));
    EXPECT_FALSE(LoadPostscriptImage(page, PostscriptRequest(path, 1, true), rendered))
        << "no second page";

    // An EPS file is drawn cropped to its bounding box, wherever that lies.
    const std::string eps = folder.file("square.eps");
    // The box is again 200 by 300 points, so the fitted size is the same, but it starts at (50,
    // 50), as the square does. Without the crop, the white strip left of the square would cover
    // the point tested for red.
    WriteDocument(eps, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 50 50 250 350\n%%EndComments\n"
                       "1 0 0 setrgbcolor 50 50 100 100 rectfill showpage\n");
    ASSERT_TRUE(LoadPostscriptImage(fitted, PostscriptRequest(eps), rendered));
    EXPECT_EQ(rendered, QSize(72, 108));
    EXPECT_EQ(QColor(fitted.image.pixel(10, 100)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(fitted.image.pixel(60, 10)), QColor(255, 255, 255));
    EXPECT_FALSE(
        LoadPostscriptImage(page, PostscriptRequest(folder.file("missing.ps"), 0, true), rendered));
}

// A page at its own size that its caller shrinks is drawn without the renderer's smoothing; it
// keeps its own size for the record, and once shrunk looks as the smoothed page shrunk. One that
// fits in the shrink's size is drawn smoothed, and a fitted page is smoothed at its small size.
TEST(PostscriptImages, APageItsCallerShrinksLooksAsTheSmoothedPageShrunk) {
    ASSERT_TRUE(LoadGhostscriptFilter());
    testing_support::TempFolder folder("postscript");
    const QSize cache(144, 108);
    const std::string letter = folder.file("letter.pdf");
    // A page of 612 by 792 points is far larger than the cache size, so it is one that will really
    // be shrunk.
    WriteDocument(letter, TextAndTrianglePdf(612, 792));
    KitBitmap smoothed, rough;
    QSize rendered;
    ASSERT_TRUE(LoadPostscriptImage(smoothed, PostscriptRequest(letter), rendered));
    EXPECT_EQ(rendered, QSize(612, 792));
    PostscriptRequest shrunk(letter);
    // Tells the renderer what the caller will do with the page. It does not change the size of the
    // picture returned.
    shrunk.shrunkInto = cache;
    ASSERT_TRUE(LoadPostscriptImage(rough, shrunk, rendered));
    EXPECT_EQ(rendered, QSize(612, 792)) << "the record keeps the page's own size";
    // An unsmoothed slanted edge is black or white with next to no greys, so fewer than a quarter
    // of the smoothed page's greys shows that smoothing was off.
    EXPECT_LT(GreyEdgePixels(rough.image), GreyEdgePixels(smoothed.image) / 4)
        << "drawn without smoothing";
    const QSize thumbnail = ThumbnailMaking::FitSize(rendered, cache, false);
    // Both pages go through the same shrink to the same size, so what differs afterwards comes
    // from the drawing alone.
    for (KitBitmap *page : {&smoothed, &rough})
        ASSERT_TRUE(ThumbnailMaking::ResizeShown(*page, thumbnail, ImagingKit::KIT_RESIZE_SHRINK));
    // Two limits are kept: the largest difference at one pixel, which finds a single bad spot, and
    // the sum, which finds a slight shift over the whole picture that no single pixel would
    // betray.
    int most = 0;
    long long total = 0;
    for (int y = 0; y < thumbnail.height(); ++y)
        for (int x = 0; x < thumbnail.width(); ++x) {
            const int difference =
                std::abs(qGray(rough.image.pixel(x, y)) - qGray(smoothed.image.pixel(x, y)));
            most = std::max(most, difference);
            total += difference;
        }
    smoothed.image.save("/tmp/h118d/t_smooth.png");
    EXPECT_LT(most, 64);
    EXPECT_LT(total, 3LL * thumbnail.width() * thumbnail.height()) << "on average under 3 levels";

    const std::string card = folder.file("card.pdf");
    // At 100 by 60 points the page already fits into 144 by 108, so nothing will be shrunk and
    // smoothing must stay on.
    WriteDocument(card, TextAndTrianglePdf(100, 60));
    KitBitmap own, fits;
    ASSERT_TRUE(LoadPostscriptImage(own, PostscriptRequest(card), rendered));
    PostscriptRequest small(card);
    small.shrunkInto = cache;
    ASSERT_TRUE(LoadPostscriptImage(fits, small, rendered));
    EXPECT_EQ(rendered, QSize(100, 60));
    EXPECT_GT(GreyEdgePixels(own.image), 20);
    // Exact equality is asked for here, since both requests should lead to the very same drawing.
    EXPECT_EQ(fits.image, own.image) << "not shrunk, so drawn smoothed";

    const std::string eps = folder.file("triangle.eps");
    // The edge climbs 100 points over 400. At the scale of 0.36 that is 36 rows over 144 columns,
    // within the bottom third, so a smoothed edge leaves plenty of grey pixels to count.
    WriteDocument(eps, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 400 300\n%%EndComments\n"
                       "0 0 moveto 400 0 lineto 400 100 lineto fill showpage\n");
    KitBitmap fitted;
    ASSERT_TRUE(LoadPostscriptImage(fitted, PostscriptRequest(eps), rendered));
    EXPECT_EQ(fitted.image.size(), QSize(144, 108));
    fitted.image.save("/tmp/h118d/t_eps.png");
    EXPECT_GT(GreyEdgePixels(fitted.image), 40) << "the slanted edge smoothed";
}

TEST(PostscriptImages, AFileReadsNothingButItselfAndTouchesNothing) {
    testing_support::TempFolder folder("postscript");
    // The part of the red square that sets the page and draws it. Each document below puts one
    // file operation before it, so the page would be drawn if the operation were allowed, and a
    // failed render means that it was refused.
    const std::string body = kRedSquare.substr(kRedSquare.find("<<"));
    const std::string reader = folder.file("reader.ps");
    WriteDocument(reader, "%!PS\n(/etc/passwd) (r) file pop\n" + body);
    KitBitmap page;
    QSize rendered;
    EXPECT_FALSE(LoadPostscriptImage(page, PostscriptRequest(reader, 0, true), rendered));
    // Beside the document and in the system's temporary folder: neither may go.
    for (const QString &place :
         {QString::fromStdString(folder.path().string()), QDir::tempPath()}) {
        // The folder gets a name of its own and is removed with its contents at the end of the
        // pass.
        QTemporaryDir beside(place + "/postscript-XXXXXX");
        ASSERT_TRUE(beside.isValid());
        const QString kept = beside.filePath("kept.txt");
        WriteDocument(kept.toStdString(), "a file a page must not delete");
        const std::string deleter = folder.file("deleter.ps");
        WriteDocument(deleter, "%!PS\n(" + kept.toStdString() + ") deletefile\n" + body);
        EXPECT_FALSE(LoadPostscriptImage(page, PostscriptRequest(deleter, 0, true), rendered));
        // The failed render is not proof enough, since a file could be gone before the drawing
        // ended. The disk is asked as well, here and for the file that must not be made.
        EXPECT_TRUE(QFile::exists(kept)) << kept.toStdString();
        const std::string writer = folder.file("writer.ps");
        const QString made = beside.filePath("made.txt");
        WriteDocument(writer, "%!PS\n(" + made.toStdString() + ") (w) file closefile\n" + body);
        EXPECT_FALSE(LoadPostscriptImage(page, PostscriptRequest(writer, 0, true), rendered));
        EXPECT_FALSE(QFile::exists(made)) << made.toStdString();
    }
}

TEST(PostscriptImages, AnEndlessFileIsEndedByACancelThatLaterRendersOutlive) {
    ASSERT_TRUE(LoadGhostscriptFilter());
    testing_support::TempFolder folder("postscript");
    const std::string endless = folder.file("endless.ps");
    // This loop never leaves by itself, so the render can end only from outside.
    WriteDocument(endless, "%!PS\n{ } loop\n");
    const std::string square = folder.file("square.ps");
    WriteDocument(square, kRedSquare);

    QElapsedTimer clock;
    clock.start();
    // The render blocks this thread, so the cancel has to come from another. The wait of 300
    // milliseconds gives the drawing time to begin.
    std::thread canceller([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CancelGhostscriptRendering(1);
    });
    KitBitmap page;
    QSize rendered;
    EXPECT_FALSE(LoadPostscriptImage(page, PostscriptRequest(endless, 0, true), rendered));
    // Joined before the state is read, and also because destroying a thread that is still joinable
    // ends the program.
    canceller.join();
    EXPECT_LT(clock.elapsed(), 10000) << "ended by the cancel, not by the bound";
    EXPECT_EQ(GetGhostscriptCancelState(), 1);
    // The cancel ended that render only.
    EXPECT_TRUE(LoadPostscriptImage(page, PostscriptRequest(square, 0, true), rendered));
    // The 1 left by the cancel is cleared by the next render, so a caller that wants to know about
    // a cancel must ask before drawing again.
    EXPECT_EQ(GetGhostscriptCancelState(), 0);

    // Freeing the filter makes the state -1. It is loaded again at once so that later tests in the
    // same process find it ready.
    FreeGhostscriptFilter();
    EXPECT_EQ(GetGhostscriptCancelState(), -1);
    EXPECT_TRUE(LoadGhostscriptFilter());
}

TEST(PostscriptImages, PdfPagesShareARendererThatACancelEndsAndTheNextPageRestarts) {
    ASSERT_TRUE(LoadGhostscriptFilter());
    testing_support::TempFolder folder("postscript");
    const std::string coloured = folder.file("coloured.pdf");
    WriteDocument(coloured, ColouredPdf({"1 0 0", "0 0 1"}));
    // A page of a million fills, compressed: it takes the interpreter minutes.
    std::string fills;
    // One fill is 26 bytes, so the page holds 26 million bytes of instructions; packing them keeps
    // the file small while the work stays long.
    for (int i = 0; i < 1000000; ++i)
        fills += "1 0 0 rg 0 0 612 792 re f\n";
    // qCompress puts the unpacked length in four bytes before its data, and a PDF's FlateDecode
    // filter expects the data without them.
    const QByteArray packed =
        qCompress(QByteArray::fromStdString(fills), 9).mid(4); // the zlib stream alone
    const std::string slow = folder.file("slow.pdf");
    WriteDocument(slow, "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                        "2 0 obj\n<< /Type /Pages /Count 1 /Kids [3 0 R] >>\nendobj\n"
                        "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                        "/Contents 4 0 R >>\nendobj\n4 0 obj\n<< /Length " +
                            std::to_string(packed.size()) + " /Filter /FlateDecode >>\nstream\n" +
                            packed.toStdString() +
                            "\nendstream\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");

    // Pages one after another, a page that is not there between them.
    KitBitmap page;
    QSize rendered;
    // Page 7 does not exist. Page 0 following it shows that a failed page leaves the renderer fit
    // for the next.
    for (int i : {0, 1, 7, 0}) {
        const bool drawn =
            LoadPostscriptImage(page, PostscriptRequest(coloured, i, true), rendered);
        ASSERT_EQ(drawn, i != 7) << i;
        if (drawn) {
            EXPECT_EQ(CentreColour(page), i == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
        }
    }
    std::thread canceller([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CancelGhostscriptRendering(1);
    });
    EXPECT_FALSE(LoadPostscriptImage(page, PostscriptRequest(slow, 0, true), rendered));
    canceller.join();
    EXPECT_EQ(GetGhostscriptCancelState(), 1);
    // Drawing after the cancel must work without loading the filter again. Colour and size are
    // both checked, so a leftover of the slow page could not pass.
    ASSERT_TRUE(LoadPostscriptImage(page, PostscriptRequest(coloured, 1, true), rendered));
    EXPECT_EQ(CentreColour(page), QColor(0, 0, 255));
    EXPECT_EQ(rendered, QSize(100, 50));
}

TEST(DocumentThumbnails, OnePageIsFittedToTheCacheAndTheDisplay) {
    testing_support::TempFolder folder("documents");
    const std::string path = folder.file("square.ps");
    WriteDocument(path, kRedSquare);
    ThumbnailBuildSettings settings;
    ThumbnailJob job;
    job.path = job.sourcePath = path;
    job.method = CFileType::METHOD_HANDLER;
    job.displaySize = QSize(48, 36);
    ThumbnailPicture picture;
    ASSERT_EQ(ThumbnailMaking::CreateByHandler(settings, kDocuments, job, picture), 1);
    // For a one-page document the recorded size is that of the fitted drawing, 72 by 108, and not
    // the 200 by 300 points of the page.
    EXPECT_EQ(picture.sourceWidth, 72);
    EXPECT_EQ(picture.sourceHeight, 108);
    EXPECT_EQ(picture.bitCount, 24);
    // The display size allows 36 rows: 108 / 3 = 36, and so 72 / 3 = 24 columns.
    EXPECT_EQ(picture.bitmap->image.size(), QSize(24, 36));
    EXPECT_EQ(picture.madeFor, QSize(48, 36));
    EXPECT_FALSE(picture.pages);

    // A PDF whose page count is unknown takes the one-page route too.
    const std::string unknown = folder.file("unknown.pdf");
    std::string pdf = ColouredPdf({"0 0 1"});
    // Renames the two keys that a page count is read from, while the pages themselves stay as they
    // were and can still be drawn.
    pdf.replace(pdf.find("/Linearized 1 /N 1"), 18, "/Whatever 1 /M 1 ");
    WriteDocument(unknown, pdf);
    job.path = job.sourcePath = unknown;
    ASSERT_EQ(ThumbnailMaking::CreateByHandler(settings, kDocuments, job, picture), 1);
    EXPECT_FALSE(picture.pages);
    EXPECT_EQ(CentreColour(*picture.bitmap), QColor(0, 0, 255));
}

TEST(DocumentThumbnails, PagesAreSpreadAndAStopKeepsThoseMade) {
    testing_support::TempFolder folder("documents");
    const std::string path = folder.file("pages.pdf");
    WriteDocument(path, ColouredPdf({"1 0 0", "0 1 0", "0 0 1", "1 1 0", "0 1 1"}));
    ASSERT_EQ(GSWrapper::GetPageCount(path), 5);
    ThumbnailBuildSettings settings;
    // Three of five pages are taken at even steps from the first to the last: pages 0, 2 and 4,
    // which are red, blue and cyan.
    settings.numberThumbnailPages = 3;
    ThumbnailJob job;
    job.path = job.sourcePath = path;
    job.displaySize = QSize(96, 72);
    ThumbnailPicture picture;
    ASSERT_EQ(ThumbnailMaking::CreateByHandler(settings, kDocuments, job, picture), 1);
    ASSERT_TRUE(picture.pages);
    int count = 0;
    ASSERT_GE(ImagingKit::CountList(picture.pages.get(), count), 1);
    ASSERT_EQ(count, 3);
    const QColor expected[] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 255, 255)};
    for (int i = 0; i < count; ++i) {
        KitBitmap page;
        ASSERT_GE(ImagingKit::FetchItem(picture.pages.get(), i, page), 1);
        // The width decides: 96 / 100 = 0.96, so 50 points become 48 rows.
        EXPECT_EQ(page.image.size(), QSize(96, 48)) << "100 by 50 points into 96 by 72";
        EXPECT_EQ(CentreColour(page), expected[i]) << "page " << i;
    }
    EXPECT_EQ(picture.sourceWidth, 100) << "the first page's own size";
    EXPECT_EQ(picture.sourceHeight, 50);
    EXPECT_EQ(CentreColour(*picture.bitmap), QColor(255, 0, 0));

    int asked = 0;
    // The first question is answered no and the second yes, so one page is made. That counts as
    // success, and the single page is kept.
    settings.stopRequested = [&] { return ++asked > 1; };
    ASSERT_EQ(ThumbnailMaking::CreateByHandler(settings, kDocuments, job, picture), 1);
    ASSERT_GE(ImagingKit::CountList(picture.pages.get(), count), 1);
    EXPECT_EQ(count, 1) << "stopped before the second page";
    // Stopped before any page, the call gives 0. The picture still held the bitmap of the call
    // before, so the check also shows that an old result is cleared.
    settings.stopRequested = [] { return true; };
    EXPECT_EQ(ThumbnailMaking::CreateByHandler(settings, kDocuments, job, picture), 0);
    EXPECT_FALSE(picture.bitmap);
}

TEST(DocumentThumbnails, StoppingTheBuilderEndsAnEndlessPage) {
    testing_support::TempFolder folder("documents");
    const std::string endless = folder.file("endless.ps");
    WriteDocument(endless, "%!PS\n{ } loop\n");
    // The hooks belong to the whole process, so they are copied here and put back at the end.
    const BrowserAppHooks kept = BrowserApplicationHooks();
    BuildThread::Install();
    // Stays -1 until the builder's thread has finished its job. It is atomic because that thread
    // writes it while this one reads it.
    std::atomic<int> made{-1};
    // Set after Install, so that this job runs whatever hooks Install has put in place. The
    // settings inside have no stopRequested, so stopping the thread has to end the drawing itself.
    BrowserApplicationHooks().buildThumbnails = [&](int, const CBrowserSettings &) {
        ThumbnailBuildSettings settings;
        ThumbnailJob job;
        job.path = job.sourcePath = endless;
        job.displaySize = QSize(96, 72);
        ThumbnailPicture picture;
        made = ThumbnailMaking::CreateByHandler(settings, kDocuments, job, picture);
    };
    CBrowserApp app;
    app.StartBuildThread(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(made, -1) << "still drawing";
    QElapsedTimer clock;
    clock.start();
    // The stop must have worked before the test returns, since the job on the other thread writes
    // to a local variable of this test.
    EXPECT_TRUE(app.StopBuildThread()) << "ended within the stop's wait";
    EXPECT_LT(clock.elapsed(), 5000);
    // An interrupted page counts as nothing made, so the handler returns 0 and not 1.
    EXPECT_EQ(made, 0);
    BrowserApplicationHooks() = kept;
}
