// The synchronous renderer draws HTML into a drawing context: styles, local pictures only,
// clipping to the object and the print scale.
#include "text/html_renderer.h"

#include "text/html_nesting.h"
#include "text/html_style_sheet.h"

#include "text/tests/text_fixture.h"

#include "testing/temp_folder.h"

#include "platform/gui/fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Tests measure the ink in the fixture's bitmap instead of comparing with stored pictures, so they
// do not hang on one font version.
class HtmlRenderer : public TextCanvasTest {
protected:
    QRect render(const std::string &html, int width = 200, int height = 100, int scale = 1,
                 const std::string &css = {}) {
        // Without clearing, ink of an earlier call would count in the returned rectangle. The body
        // style sets the margin to 0, so content starts at the bitmap's corner.
        clear();
        HtmlRenderRequest request;
        request.styleSheet = css;
        request.bodyStyle = "margin:0;font-family:Arial;font-size:10pt";
        request.bodyHtml = html;
        request.width = width;
        request.height = height;
        request.scale = scale;
        RenderHtml(*dc, request);
        return inked();
    }
    int dark(QRect area) {
        // Drawing may still be pending in the context, so it is flushed before pixels are read.
        dc->flush();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += qGray(bitmap->image().pixel(x, y)) < 128;
        return n;
    }
};

TEST_F(HtmlRenderer, BoldAndStyledTextDrawsInsideTheBox) {
    const QRect plain = render("<p style=\"margin:0\">world</p>");
    ASSERT_FALSE(plain.isEmpty());
    const int plain_ink = dark(plain);
    const QRect bold = render("<p style=\"margin:0\"><b>world</b></p>");
    EXPECT_GT(dark(bold), plain_ink);
    // Bold letters may be as wide as plain ones but not narrower, whereas their ink must be
    // strictly more.
    EXPECT_GE(bold.width(), plain.width());

    render("<p class=\"r\" style=\"margin:0\">red</p>", 200, 100, 1, ".r{color:#ff0000}");
    save("html_renderer_red");
    dc->flush();
    int red = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            const QRgb p = bitmap->image().pixel(x, y);
            // The bounds are loose because antialiasing blends the letters' edges with the
            // background; only nearly pure red counts.
            red += qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
        }
    EXPECT_GT(red, 10) << "the style sheet's rule applies";
}

// The object's own body style places its content as a browser does: from the corner without
// a border, inside a border by its width.
TEST_F(HtmlRenderer, TheContentStartsWhereTheBrowserPutsIt) {
    // The body style is derived from these fields, so the test covers BodyStyleOf and the renderer
    // together.
    GpkObject object;
    object.fgc = BLACK;
    object.bgc = WHITE;
    object.bdc = make_color(255, 0, 0);
    object.font_spec = nullptr;
    object.line_width = 3;
    HtmlRenderRequest request;
    request.bodyHtml = "<div style=\"width:10px;height:10px;background:#000000\"></div>";
    request.width = 60;
    request.height = 40;
    // Without a border the black square is expected at 0, 0; with a 3 pixel border at 3, 3. It
    // measures 10 by 10 both times.
    for (const std::uint32_t border : {0u, std::uint32_t(BORDER_RECTANGLE)}) {
        SCOPED_TRACE(border);
        object.border = border;
        request.bodyStyle = BodyStyleDeclarations(BodyStyleOf(object, 0, false));
        clear();
        RenderHtml(*dc, request);
        const int inset = border ? 3 : 0;
        // The searched area begins at the inset, so the border's own ink at the left and top stays
        // out of the result.
        EXPECT_EQ(inked(QRect(inset, inset, 30, 10)), QRect(inset, inset, 10, 10));
        if (border) {
            // x = 1 lies within the left border, which takes columns 0 to 2.
            EXPECT_EQ(at(1, 5), make_color(255, 0, 0)) << "the border is drawn";
        }
    }
}

TEST_F(HtmlRenderer, DrawingStopsAtTheBoxAndTheHeightIsMeasured) {
    std::string tall;
    for (int i = 0; i < 30; ++i)
        tall += "<p>line</p>";
    // Thirty paragraphs need far more than 100 pixels. The last row inside a box of height 100 is
    // 99, so no ink may be lower.
    const QRect ink = render(tall, 200, 100);
    EXPECT_LE(ink.bottom(), 99);
    HtmlRenderRequest request;
    request.bodyHtml = tall;
    request.width = 200;
    request.height = 100;
    // The measured height is that of the content, not cut to the request's height of 100.
    EXPECT_GT(MeasureHtmlHeight(request), 300);
    request.bodyHtml = "<p>line</p>";
    EXPECT_LT(MeasureHtmlHeight(request), 100);
    // With no width there is nothing to lay out, and the height is 0.
    request.width = 0;
    EXPECT_EQ(MeasureHtmlHeight(request), 0);
}

TEST_F(HtmlRenderer, ATextNestedPastTheBoundIsNotLaidOut) {
    // The renderer walks the tree recursively: a hundred thousand nested divisions would take
    // minutes and then overflow the stack.
    HtmlRenderRequest request;
    request.width = 200;
    request.height = 100;
    // The limit itself is still laid out; a deeper text measures 0. The divisions are left open,
    // so the depth equals the number of tags.
    for (int depth : {HTML_NESTING_LIMIT, 100000}) {
        std::string deep;
        for (int i = 0; i < depth; ++i)
            deep += "<div>";
        request.bodyHtml = deep + "deep";
        EXPECT_EQ(MeasureHtmlHeight(request) > 0, depth <= HTML_NESTING_LIMIT) << depth;
    }
}

// Elements that a following tag closes, such as p and li, and those without content, such as br,
// add no depth. Tags in comments and scripts are skipped. The result is the greatest depth met,
// not the one at the end: two closed divisions followed by an open one give 2.
TEST(HtmlNesting, TagsThatCannotNestDoNotCount) {
    const struct {
        const char *html;
        int depth;
    } cases[] = {
        {"<p>one<p>two<p>three", 0},
        {"<ul><li>a<li>b<ul><li>c</ul></ul>", 2},
        {"<div><br><img src=x><hr/><span>a</span></div>", 2},
        {"<DIV><Div>x</div></DIV><div>", 2},
        {"<!-- <div><div><div> --><b>x</b>", 1},
        {"<script>if (a < b) { '<div><div>' }</script><i>x</i>", 1},
        {"a < b and c<d> but <", 1},
        {"<table><tr><td><table><tr><td>x</table></table>", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HtmlNestingDepth(c.html, 1000), c.depth) << c.html;
    std::string deep;
    for (int i = 0; i < 1000; ++i)
        deep += "<div>";
    // With a bound of 10 the scan stops as soon as it reaches 11, so the result says "too deep",
    // not how deep.
    EXPECT_EQ(HtmlNestingDepth(deep, 10), 11) << "the scan ends past the bound";
}

TEST_F(HtmlRenderer, PrintScaleDrawsTheSameLayoutLarger) {
    const QRect once = render("<p style=\"margin:0\">Hello world</p>", 200, 60, 1);
    const QRect twice = render("<p style=\"margin:0\">Hello world</p>", 200, 60, 2);
    ASSERT_FALSE(once.isEmpty());
    // Glyph positions and outlines are rounded at each scale separately, so twice the size is met
    // only within 6 pixels.
    EXPECT_NEAR(twice.width(), 2 * once.width(), 6);
    EXPECT_NEAR(twice.height(), 2 * once.height(), 6);
}

// Rebuilds the renderer's output word by word with Qt's text layout and demands identical pixels.
// A change to the renderer's font, hinting, spacing or rounding must be made here too.
TEST_F(HtmlRenderer, WordsLookAsTextDrawnDirectly) {
    struct Case {
        const char *html;
        int weight;
        bool italic;
    };
    const Case cases[] = {{"canvas", FW_NORMAL, false},
                          {"<b>Bold words</b>", FW_BOLD, false},
                          {"<i>slanted</i>", FW_NORMAL, true}};
    for (const Case &c : cases) {
        render(std::string("<p style=\"margin:0\">") + c.html + "</p>");
        dc->flush();
        // A deep copy, because the same bitmap is cleared and drawn on again for the comparison.
        const QImage rendered = bitmap->image().copy();
        clear();
        LogFont lf;
        lf.lfHeight = -13; // 10pt at 96 dpi, as the renderer converts it
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic;
        std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
        // Drawn with outlines snapped only vertically, as browsers here draw them.
        QFont drawn = create_font(lf).qfont;
        drawn.setHintingPreference(QFont::PreferVerticalHinting);
        const SelectedFont old = dc->selectFont({drawn, 0});
        dc->setBkMode(TRANSPARENT);
        dc->setTextAlign(TA_LEFT | TA_TOP);
        const QString text = QString::fromUtf8(c.html).remove(QRegularExpression("<[^>]*>"));
        // The renderer places each word after the previous one and a space at their
        // fractional advances, kerned as one text, each glyph at the nearest quarter pixel.
        const QFontMetricsF metrics(create_font(lf).qfont);
        const QStringList words = text.split(' ');
        qreal pen = 0;
        for (qsizetype i = 0; i < words.size(); ++i) {
            QTextLayout layout(words[i], drawn);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            QList<QGlyphRun> runs = line.glyphRuns();
            // The pen's position is added before rounding: x = 10.3 becomes 41.2 quarters, then
            // 41, thus 10.25. Subtracting the line's ascent makes y relative to the baseline.
            for (QGlyphRun &run : runs) {
                QList<QPointF> positions = run.positions();
                for (QPointF &at : positions)
                    at = QPointF(std::round((pen + at.x()) * 4) / 4, at.y() - line.ascent());
                run.setPositions(positions);
            }
            dc->extGlyphRunsOut(0, 0, 0, nullptr, runs, 0);
            // Moves past the word and its space, then adds the kerning between that space and the
            // next word's first letter: the advance of the pair less the advances of its two
            // characters.
            pen += metrics.horizontalAdvance(words[i] + ' ');
            if (i + 1 < words.size()) {
                const QString next = " " + words[i + 1].left(1);
                pen += metrics.horizontalAdvance(next) - metrics.horizontalAdvance(' ') -
                       metrics.horizontalAdvance(next.back());
            }
        }
        dc->selectFont(old);
        dc->flush();
        EXPECT_TRUE(bitmap->image() == rendered) << c.html;
    }
}

// Draws the same sample before and after 84 font sizes and 5000 different words. Whatever is kept
// between renderings must not alter a later one by a single pixel.
TEST_F(HtmlRenderer, ManyFontsAndWordsLeaveLaterDrawingsAlike) {
    const std::string sample = "<p style=\"margin:0\">Hello <b>world</b></p>";
    render(sample);
    dc->flush();
    const QImage first = bitmap->image().copy();
    std::string many;
    for (int size = 6; size < 90; ++size)
        many += "<span style=\"font-size:" + std::to_string(size) + "px\">w" +
                std::to_string(size) + "</span> ";
    for (int word = 0; word < 5000; ++word)
        many += "x" + std::to_string(word) + " ";
    render(many, 400, 300);
    render(sample);
    dc->flush();
    EXPECT_TRUE(bitmap->image() == first);
}

TEST_F(HtmlRenderer, OnlyLocalPicturesAreDrawn) {
    testing_support::TempFolder folder;
    QImage blue(20, 10, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    const std::string path = folder.file("blue.png");
    ASSERT_TRUE(blue.save(QString::fromStdString(path)));
    // The picture is 20 by 10 pixels and starts at the corner, so the point 5, 5 lies inside it.
    render("<img src=\"" + path + "\">");
    EXPECT_EQ(at(5, 5), make_color(0, 0, 255));
    render("<img src=\"file://" + path + "\">");
    EXPECT_EQ(at(5, 5), make_color(0, 0, 255));
    // The same file named under another scheme is not read.
    render("<img src=\"http://localhost" + path + "\" width=\"20\" height=\"10\">");
    EXPECT_NE(at(5, 5), make_color(0, 0, 255));
}

} // namespace
