#include "text/tests/text_fixture.h"

#include "canvas/object_messages.h"
#include "text/text_draw_plan.h"
#include "text/text_measure.h"
#include "text/wrapped_text.h"

#include "engine/text/strtst.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

using WrappedText = TextCanvasTest;

std::vector<std::string> line_texts(const WrappedLayout &layout, std::string_view text) {
    std::vector<std::string> out;
    for (const WrappedLine &line : layout.lines)
        out.emplace_back(text.substr(std::size_t(line.start), std::size_t(line.length)));
    return out;
}

QFont font_at(CPR_WIN *window, const GpkObject *o, double s) {
    return GetCachedFont(window, ResolveFontSpec(window, o->font_spec, s).c_str(), 0)->qfont;
}

TEST_F(WrappedText, TheSameWordsOnEachLineAtEveryZoom) {
    GpkObject *probe = text_object("", 0, 0, 10, 10);
    const int two_words = ByteExtent(probe->font->qfont, "aa bb ");
    GpkObject *o = text_object("aa bb cc", 10, 10, two_words + 1, 80);
    ASSERT_EQ(NeedsWrap(o, "aa bb cc"), 1);
    for (double s : {0.5, 1.0, 2.0}) {
        const WrappedLayout layout =
            LayOutWrapped(o, element(o), "aa bb cc", s, font_at(&window, o, s));
        EXPECT_EQ(line_texts(layout, "aa bb cc"), (std::vector<std::string>{"aa bb ", "cc"})) << s;
    }
    window.zoomX = window.zoomY = 200;
    EXPECT_EQ(PlanTextDraw(&window, element(o), "aa bb cc").route, TextRoute::wrapped);
}

TEST_F(WrappedText, AnOverLongWordSplitsAtTheLastFittingByte) {
    GpkObject *o = text_object("abcdefghijkl", 10, 10, 40, 80);
    const QFont &font = o->font->qfont;
    int fitting = 0;
    while (ByteExtent(font, std::string_view("abcdefghijkl").substr(0, std::size_t(fitting + 1))) <=
           41)
        ++fitting;
    ASSERT_GT(fitting, 0);
    ASSERT_LT(fitting, 12);
    const EdgeRect measure{10, 10, 50, 90};
    EXPECT_EQ(FitLine(o, "abcdefghijkl", &measure), fitting);
    const WrappedLayout layout = LayOutWrapped(o, element(o), "abcdefghijkl", 1.0, font);
    ASSERT_GE(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].length, fitting);
    EXPECT_EQ(layout.lines[1].start, fitting);
    EXPECT_EQ(FitLine(o, "", &measure), 0);
    EXPECT_EQ(NeedsWrap(o, "m"), 0) << "a single byte never wraps";
}

TEST_F(WrappedText, DoubleByteLinesNeverSplitACharacter) {
    set_system_language(LANG_JAPANESE);
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "\x82\xa0";
    for (const std::string &t : {text, "a" + text, "ab " + text}) {
        GpkObject *o = text_object(t.c_str(), 10, 10, 60, 300);
        const WrappedLayout layout = LayOutWrapped(o, element(o), t, 1.0, o->font->qfont);
        ASSERT_GE(layout.lines.size(), 2u) << t.size();
        for (const WrappedLine &line : layout.lines) {
            int i = 0;
            while (i < line.start)
                i += is_mbcs_lead_byte(static_cast<unsigned char>(t[std::size_t(i)])) ? 2 : 1;
            EXPECT_EQ(i, line.start) << "line starts on a character";
        }
    }
    set_system_language(LANG_ENGLISH);
}

TEST_F(WrappedText, ParagraphsAndBottomAlignmentAtZoom) {
    GpkObject *o = text_object("one\r\ntwo", 10, 10, 200, 120);
    const double s = 2.0;
    WrappedLayout layout = LayOutWrapped(o, element(o), "one\r\ntwo", s, font_at(&window, o, s));
    ASSERT_EQ(line_texts(layout, "one\r\ntwo"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(layout.lines[1].rect.top, layout.lines[0].rect.top + layout.scaled_line_height + 1);

    const int lh = LineHeightOf(o->font->qfont);
    GpkObject *box = text_object("a\r\nb\r\nc", 10, 10, 200, 5 * lh);
    element(box).vertical = TextLayoutWords::VERTICAL_BOTTOM;
    layout = LayOutWrapped(box, element(box), "a\r\nb\r\nc", 1.0, box->font->qfont);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[2].rect.bottom, layout.draw.bottom - 1);
    EXPECT_GT(layout.lines[0].rect.top, layout.draw.top);
}

TEST_F(WrappedText, AWidenedLineWidensTheLinesAfterIt) {
    const std::string text = "mmmmmmmm mm\r\nm";
    bool widened = false;
    for (int w = 30; w < 140 && !widened; ++w) {
        GpkObject *o = text_object(text.c_str(), 10, 10, w, 200);
        for (double s : {0.5, 1.5, 3.0}) {
            const WrappedLayout layout =
                LayOutWrapped(o, element(o), text, s, font_at(&window, o, s));
            for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) {
                if (layout.lines[i].rect.right <= layout.draw.right) continue;
                widened = true;
                for (std::size_t j = i + 1; j < layout.lines.size(); ++j)
                    EXPECT_GE(layout.lines[j].rect.right, layout.lines[i].rect.right);
                break;
            }
            if (widened) break;
        }
    }
    EXPECT_TRUE(widened) << "some width and zoom makes a line wider than the box";
}

TEST_F(WrappedText, ZoomedTextKeepsItsLineBreaks) {
    const char *text = "The quick brown fox jumps over the lazy dog again and again";
    for (int zoom : {100, 200}) {
        window.zoomX = window.zoomY = zoom;
        GpkObject *o = text_object(text, 10, 10, 100, 70);
        clear();
        o->text->Draw(&window);
        save(zoom == 100 ? "wrapped_at_100" : "wrapped_at_200");
        EXPECT_FALSE(inked().isEmpty());
    }
}

} // namespace
