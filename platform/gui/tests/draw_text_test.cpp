#include "platform/gui/draw_text.h"

#include "platform/gui/fonts.h"

#include "pixel_canvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QFont sample_font(const char *spec = "Times New Roman#10#Normal#0#0#") {
    LogFont lf;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(font_spec_to_logfont(spec, lf));
    return create_font(lf).qfont;
}

// The one-pixel image only gives the painter something to work on. The rectangle starts with
// height 0, so the height returned is the measured one.
QRect calc(const QString &text, int width, std::uint32_t flags) {
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter p(&image);
    QRect rect(0, 0, width, 0);
    DrawText(p, sample_font(), text, rect, flags | DT_CALCRECT);
    return rect;
}

TEST(DrawText, WordBreakMeasuringStaysInTheWidthAndGrowsDownwards) {
    const QString short_text = "A short caption";
    const QString long_text = "A much longer text that has to be broken over several lines "
                              "to fit into the rectangle of two hundred pixels";
    QRect one = calc(short_text, 200, DT_WORDBREAK);
    QRect many = calc(long_text, 200, DT_WORDBREAK);
    EXPECT_LE(one.width(), 200);
    EXPECT_LE(many.width(), 200);
    EXPECT_EQ(one.height(), 15);
    EXPECT_GT(many.height(), one.height());
    // Broken text grows by whole lines, so its height is a multiple of 15.
    EXPECT_EQ(many.height() % 15, 0);
    // Without word breaks the same text is one long line.
    QRect unbroken = calc(long_text, 200, DT_SINGLELINE);
    // With nothing to break the line, measuring widens the rectangle beyond the 200 asked for
    // instead of making it higher.
    EXPECT_GT(unbroken.width(), 200);
    EXPECT_EQ(unbroken.height(), 15);
}

TEST(DrawText, LinesBreakAtLineEndsAndLongWordsOnlyInEditControlMode) {
    // A "\r\n" pair is one line end, just as a lone "\n" is, so this gives three lines and not
    // four. The third starts at 2 * 15 = 30.
    TextLayout layout = layout_text(sample_font(), "one\r\ntwo\nthree", QRect(0, 0, 300, 100), 0);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[2].text, "three");
    EXPECT_EQ(layout.lines[2].top_left.y(), 30);
    const QString word = "Unbreakablewordthatisfartoowide";
    TextLayout plain = layout_text(sample_font(), word, QRect(0, 0, 40, 100), DT_WORDBREAK);
    // A word wider than the rectangle stays whole and sticks out of the 40 pixels; only with
    // DT_EDITCONTROL is it cut inside, so that each piece fits.
    EXPECT_EQ(plain.lines.size(), 1u);
    TextLayout edit =
        layout_text(sample_font(), word, QRect(0, 0, 40, 100), DT_WORDBREAK | DT_EDITCONTROL);
    EXPECT_GT(edit.lines.size(), 2u);
    for (const TextLine &line : edit.lines)
        EXPECT_LE(line.width, 40);
}

TEST(DrawText, ADrawingLaysOutOnlyTheLinesItsRectangleShows) {
    // A hundred thousand lines' worth, as hard lines, wrapped words and one long word.
    QString words;
    for (int i = 0; i < 100000; ++i)
        words += QStringLiteral("word ");
    const QString hard = QString(QStringLiteral("line\n")).repeated(100000);
    const QString word(200000, u'w');
    const QRect box(0, 0, 100, 45); // three lines of 15 pixels
    for (const QString &text : {words, hard, word}) {
        const TextLayout drawn =
            layout_text(sample_font(), text, box, DT_WORDBREAK | DT_EDITCONTROL);
        // Three lines of 15 fill the 45 pixels. The upper bound leaves room for one line more, but
        // not for work that grows with the length of the text.
        EXPECT_LE(drawn.lines.size(), 4u);
        EXPECT_GE(drawn.lines.size(), 3u);
    }
    // A measure, and a drawing that is not clipped, still take every line.
    const TextLayout measured = layout_text(sample_font(), hard, box, DT_CALCRECT);
    // 100000 line ends make 100001 lines, since the empty text after the last one counts as a line
    // too.
    EXPECT_EQ(measured.lines.size(), 100001u);
    EXPECT_EQ(layout_text(sample_font(), hard, box, DT_NOCLIP).lines.size(), 100001u);
}

TEST(DrawText, AlignmentInTheRectangle) {
    QRect rect(10, 20, 200, 40);
    auto first = [&](std::uint32_t flags) {
        // at() throws when the layout has no line, where an index would read past the end.
        return layout_text(sample_font(), "Mid", rect, flags | DT_SINGLELINE).lines.at(0);
    };
    TextLine left = first(0), centre = first(DT_CENTER), right = first(DT_RIGHT);
    EXPECT_EQ(left.top_left, QPoint(10, 20));
    // The spare width is halved and added to the left edge at 10; the right edge lies at 10 + 200
    // = 210.
    EXPECT_EQ(centre.top_left.x(), 10 + (200 - centre.width) / 2);
    EXPECT_EQ(right.top_left.x(), 210 - right.width);
    // Whole-number division drops the half: (40 - 15) / 2 is 12, so the line starts at 32. At the
    // bottom it starts at 60 - 15 = 45.
    EXPECT_EQ(first(DT_VCENTER).top_left.y(), 20 + (40 - 15) / 2);
    EXPECT_EQ(first(DT_BOTTOM).top_left.y(), 60 - 15);
    // Vertical placement applies to single lines only.
    EXPECT_EQ(layout_text(sample_font(), "Mid", rect, DT_VCENTER).lines.at(0).top_left.y(), 20);
    // With DT_EXTERNALLEADING the step from line to line is the cell height plus the font's
    // external leading, so the expected value is taken from the metrics of the same font.
    TextLayout leading =
        layout_text(sample_font("Arial#24#Normal#0#0#0"), "a\nb", rect, DT_EXTERNALLEADING);
    TextMetric tm = text_metrics(sample_font("Arial#24#Normal#0#0#0"));
    EXPECT_EQ(leading.line_height, tm.tmHeight + tm.tmExternalLeading);
}

// Without widths a layout has the same lines at the same places; only the lines that their
// alignment or an ellipsis places or cuts are measured.
TEST(DrawText, LayoutWithoutWidthsPlacesTheSameLines) {
    const QRect rect(10, 20, 60, 80);
    const QString text = "a few words\nto wrap over lines of the box";
    // The sets cover lines that need no width to be placed, lines placed by their width, lines cut
    // by an ellipsis and a changed line height. The casts give the list a single element type.
    for (std::uint32_t flags :
         {std::uint32_t(DT_WORDBREAK), std::uint32_t(DT_WORDBREAK | DT_CENTER),
          std::uint32_t(DT_RIGHT), std::uint32_t(DT_END_ELLIPSIS),
          std::uint32_t(DT_EXTERNALLEADING | DT_EDITCONTROL | DT_WORDBREAK)}) {
        const TextLayout full = layout_text(sample_font(), text, rect, flags);
        const TextLayout bare = layout_text(sample_font(), text, rect, flags | DT_NO_WIDTHS);
        // An ASSERT, because the loop below indexes both layouts with the same i.
        ASSERT_EQ(bare.lines.size(), full.lines.size()) << flags;
        for (std::size_t i = 0; i < full.lines.size(); ++i) {
            EXPECT_EQ(bare.lines[i].text, full.lines[i].text) << flags;
            EXPECT_EQ(bare.lines[i].top_left, full.lines[i].top_left) << flags;
        }
        EXPECT_EQ(bare.line_height, full.line_height);
    }
    // A left-aligned line is placed without its width, which stays 0. A centred line cannot be
    // placed unmeasured, so it has a width in spite of DT_NO_WIDTHS.
    EXPECT_EQ(layout_text(sample_font(), "Mid", rect, DT_NO_WIDTHS).lines.at(0).width, 0);
    EXPECT_GT(layout_text(sample_font(), "Mid", rect, DT_CENTER | DT_NO_WIDTHS).lines.at(0).width,
              0);
}

TEST(DrawText, PrefixesMarkACharacterUnlessTurnedOff) {
    // The first "&" marks the "F" and is dropped, "&&" becomes one "&", and the last one has
    // nothing to mark and disappears. The underline is an index into the text that remains, here
    // 0.
    TextLayout marked = layout_text(sample_font(), "&File && more&", QRect(0, 0, 300, 30), 0);
    ASSERT_EQ(marked.lines.size(), 1u);
    EXPECT_EQ(marked.lines[0].text, "File & more");
    EXPECT_EQ(marked.lines[0].underline, 0);
    TextLayout plain = layout_text(sample_font(), "&a", QRect(0, 0, 300, 30), DT_NOPREFIX);
    EXPECT_EQ(plain.lines[0].text, "&a");
    // -1 means that no character is marked.
    EXPECT_EQ(plain.lines[0].underline, -1);
}

// Runs of columns (or rows) that hold dark pixels; blank ones separate two runs.
int ink_runs(const QImage &image, Qt::Orientation across = Qt::Horizontal) {
    bool columns = across == Qt::Horizontal;
    int lines = columns ? image.width() : image.height();
    int length = columns ? image.height() : image.width();
    int runs = 0;
    bool in_run = false;
    for (int i = 0; i < lines; ++i) {
        bool ink = false;
        // One dark pixel is enough for a line to count as inked, so the scan stops there. The
        // limit of 128 leaves out the pale edges of smoothed glyphs, which could otherwise close
        // the gap between two letters.
        for (int j = 0; j < length && !ink; ++j)
            ink = qGray(columns ? image.pixel(i, j) : image.pixel(j, i)) < 128;
        // A run is counted only where ink follows a blank line: blank, ink, ink, blank, ink makes
        // two runs.
        runs += ink && !in_run;
        in_run = ink;
    }
    return runs;
}

QImage drawn(const QString &text, std::uint32_t flags) {
    QImage image(120, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    // The rectangle keeps a margin of 10 pixels at the sides and 5 above and below, so the text
    // starts away from the edges of the image.
    QRect rect(10, 5, 100, 20);
    DrawText(p, sample_font("Arial#14#Normal#0#0#0"), text, rect, flags);
    return image;
}

TEST(DrawText, NoPrefixDrawsTheAmpersandAsACharacter) {
    QImage with_prefix_off = drawn("&a", DT_NOPREFIX | DT_SINGLELINE);
    QImage with_prefix_on = drawn("&a", DT_SINGLELINE);
    save_test_picture(with_prefix_off, "draw_text_noprefix");
    save_test_picture(with_prefix_on, "draw_text_prefix");
    EXPECT_EQ(ink_runs(with_prefix_off), 2); // "&" and "a"
    EXPECT_EQ(ink_runs(with_prefix_on), 1);  // an underlined "a"
    // The underline is drawn below the base line under the marked character.
    QImage line = drawn("&a", DT_SINGLELINE);
    // Counting columns cannot show the underline, as it shares its columns with the letter. The
    // whole pictures are compared instead, and they differ only by that line.
    QImage no_line = drawn("a", DT_SINGLELINE);
    EXPECT_NE(line, no_line);
}

TEST(DrawText, MeasuringDrawsNothingAndTextIsClipped) {
    QImage image(120, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    QRect rect(0, 0, 100, 20);
    DrawText(p, sample_font(), "Measured", rect, DT_CALCRECT | DT_SINGLELINE);
    // The rectangle is far narrower than the text, so unclipped glyphs would reach past column 5.
    QRect clip(0, 0, 6, 20);
    DrawText(p, sample_font(), "WWWW", clip, DT_SINGLELINE);
    // Ends the painting before the pixels are read.
    p.end();
    // Only columns 0 to 5 may hold ink from the clipped text. Ink further right would mean that
    // measuring painted its text or that clipping failed.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 6; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST(DrawText, TextSampleForTheEye) {
    QImage image(360, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    int y = 4;
    for (const char *spec : {"Times New Roman#10#Normal#0#0#", "Arial#12#Bold#0#0#0",
                             "Courier New#10#Normal#1#0#0", "MS Sans Serif#8#Normal#0#1#0"}) {
        QRect rect(4, y, 352, 20);
        DrawText(p, sample_font(spec), QString("%1: &Quick brown fox").arg(spec), rect,
                 DT_SINGLELINE);
        // Steps of 22 with rectangles 20 high keep blank rows between the samples, so each forms a
        // band of its own when the rows are counted.
        y += 22;
    }
    QRect wrapped(4, y, 200, 60);
    // A one-pixel pen draws the outline one pixel wider and higher than the size given, hence the
    // smaller rectangle. The box's sides put ink into its rows, so the box and its text count as a
    // single band.
    p.drawRect(wrapped.adjusted(0, 0, -1, -1));
    DrawText(p, sample_font(), "Centred text that wraps inside two hundred pixels", wrapped,
             DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    p.end();
    save_test_picture(image, "draw_text_sample");
    // Four lines of text, then the box: at least five bands of rows with ink.
    EXPECT_GE(ink_runs(image, Qt::Vertical), 5);
}

TEST(DrawText, EllipsesShortenLinesThatDoNotFitAndModifyStringGivesThemBack) {
    const QFont font = sample_font("Arial#12#Normal#0#0#");
    const QString path = "c:\\folder\\deeper\\file.txt";
    // The width is that of the path with its middle folder left out, plus 2 pixels, so the path
    // ellipsis has room for the drive and the whole file name.
    const int width = text_extent(font, "c:\\...\\file.txt").width() + 2;
    const QRect rect(0, 0, width, 20);
    struct Case {
        std::uint32_t flags;
        QString text, starts, ends;
    };
    // DT_PATH_ELLIPSIS keeps what follows the last backslash; a text without a backslash is
    // shortened at its end instead. The last case shows that a text that fits is left as it is.
    const Case cases[] = {
        {DT_END_ELLIPSIS, path, "c:", "..."},
        {DT_PATH_ELLIPSIS, path, "c:", "...\\file.txt"},
        {DT_PATH_ELLIPSIS, "no backslash here at all", "no", "..."},
        {DT_END_ELLIPSIS, "fits", "fits", "fits"},
    };
    for (const Case &c : cases) {
        const TextLayout layout =
            layout_text(font, c.text, rect, DT_SINGLELINE | DT_MODIFYSTRING | c.flags);
        EXPECT_TRUE(layout.drawn.startsWith(c.starts)) << layout.drawn.toStdString();
        EXPECT_TRUE(layout.drawn.endsWith(c.ends)) << layout.drawn.toStdString();
        EXPECT_LE(text_extent(font, layout.drawn).width(), width) << layout.drawn.toStdString();
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_EQ(layout.lines[0].text, layout.drawn);
    }
    // Without DT_MODIFYSTRING nothing is given back; without an ellipsis flag nothing shrinks.
    EXPECT_TRUE(layout_text(font, path, rect, DT_SINGLELINE | DT_END_ELLIPSIS).drawn.isEmpty());
    // DT_MODIFYSTRING by itself gives back the full path, although it is wider than the rectangle.
    EXPECT_EQ(layout_text(font, path, rect, DT_SINGLELINE | DT_MODIFYSTRING).drawn, path);
}

} // namespace
