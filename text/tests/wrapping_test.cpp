/*
 * Checks that wrapped text keeps its line breaks when the zoom changes, and that its drawing
 * matches a plain line-by-line drawing of the same bytes. The layout tests call LayOutWrapped
 * directly and read line offsets and rectangles; the drawing tests compare whole bitmaps; the
 * cache test counts how often a layout is made. The system language and the code page are shared
 * by the whole process, so a test that switches them sets English again before it ends.
 */
#include "text/tests/text_fixture.h"

#include "app/windows/draw_state.h"
#include "canvas/object_messages.h"
#include "fields/field_painter.h"
#include "platform/gui/draw_text.h"
#include "text/tests/ansi_code_page.h"
#include "text/text_draw_plan.h"
#include "text/text_measure.h"
#include "text/wrapped_layout_cache.h"
#include "text/wrapped_text.h"

#include "engine/kelgen.h"
#include "engine/strtst.h"

#include <QImage>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using WrappedText = TextCanvasTest;

// Line starts and lengths are byte offsets, so the text passed here must be the very one that was
// laid out; another text would give wrong pieces or make substr throw.
std::vector<std::string> line_texts(const WrappedLayout &layout, std::string_view text) {
    std::vector<std::string> out;
    for (const WrappedLine &line : layout.lines)
        out.emplace_back(text.substr(std::size_t(line.start), std::size_t(line.length)));
    return out;
}

// Swaps the font spec and looks the font up again, since o->font would otherwise still belong to
// the old spec. The old spec is freed before the new one is copied, so `spec` must not point into
// o->font_spec.
void set_font(CPR_WIN *window, GpkObject *o, const char *spec) {
    if (o->font_spec) engine_free(o->font_spec);
    o->font_spec = engine_text_copy(spec);
    o->font = GetCachedFont(window, o->font_spec, 0);
}

// Gives the unturned font at scale s; the rotation of the element is not considered here.
QFont font_at(CPR_WIN *window, const GpkObject *o, double s) {
    return GetCachedFont(window, ResolveFontSpec(window, o->font_spec, s).c_str(), 0)->qfont;
}

TEST_F(WrappedText, TheSameWordsOnEachLineAtEveryZoom) {
    GpkObject *probe = text_object("", 0, 0, 10, 10);
    // The box is sized from the measured words, so the test does not depend on the metrics of the
    // installed font: one pixel more than the first two words with their blanks, which leaves no
    // room for the third.
    const int two_words = ByteExtent(probe->font->qfont, "aa bb ");
    GpkObject *o = text_object("aa bb cc", 10, 10, two_words + 1, 80);
    ASSERT_EQ(NeedsWrap(o, "aa bb cc"), 1);
    // The font differs at each scale while the expected breaks stay the same, so the breaks cannot
    // come from measuring with the zoomed font.
    for (double s : {0.5, 1.0, 2.0}) {
        const WrappedLayout layout =
            LayOutWrapped(o, element(o), "aa bb cc", s, font_at(&window, o, s));
        EXPECT_EQ(line_texts(layout, "aa bb cc"), (std::vector<std::string>{"aa bb ", "cc"})) << s;
    }
    // PlanTextDraw takes the wrapped route only at a zoom other than 100, hence the change before
    // asking.
    window.zoomX = window.zoomY = 200;
    EXPECT_EQ(PlanTextDraw(&window, element(o), "aa bb cc").route, TextRoute::wrapped);
}

TEST_F(WrappedText, AnOverLongWordSplitsAtTheLastFittingByte) {
    GpkObject *o = text_object("abcdefghijkl", 10, 10, 40, 80);
    const QFont &font = o->font->qfont;
    int fitting = 0;
    // The limit is the box width plus one: the rectangle below runs from 10 to 50, and 41 pixels
    // still fit. The loop stops at the first prefix that is wider.
    while (ByteExtent(font, std::string_view("abcdefghijkl").substr(0, std::size_t(fitting + 1))) <=
           41)
        ++fitting;
    ASSERT_GT(fitting, 0);
    ASSERT_LT(fitting, 12);
    const EdgeRect measure{10, 10, 50, 90};
    EXPECT_EQ(FitLine(o, "abcdefghijkl", &measure), fitting);
    const WrappedLayout layout = LayOutWrapped(o, element(o), "abcdefghijkl", 1.0, font);
    ASSERT_GE(layout.lines.size(), 2u);
    // The second line starts exactly where the first ends, so no byte of a split word is lost or
    // drawn twice.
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
    // The three texts shift where the pairs begin: at even offsets, at odd offsets, and after a
    // word break. A split that happened to be right for one alignment would show up in another.
    for (const std::string &t : {text, "a" + text, "ab " + text}) {
        GpkObject *o = text_object(t.c_str(), 10, 10, 60, 300);
        const WrappedLayout layout = LayOutWrapped(o, element(o), t, 1.0, o->font->qfont);
        ASSERT_GE(layout.lines.size(), 2u) << t.size();
        for (const WrappedLine &line : layout.lines) {
            // A byte alone does not tell whether it begins a character, so the walk starts at the
            // beginning of the text. With pairs only, a line starting at byte 3 would fail, as the
            // walk goes 0, 2, 4.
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
    // Consecutive lines are one pixel further apart than the scaled line height. The line break
    // bytes belong to neither line, as the texts above show.
    EXPECT_EQ(layout.lines[1].rect.top, layout.lines[0].rect.top + layout.scaled_line_height + 1);

    const int lh = LineHeightOf(o->font->qfont);
    // Five line heights for three lines leave room to spare, so bottom alignment has to move the
    // first line down from the top of the drawing area.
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
    // Which width makes a line outgrow the box depends on the font's metrics, so widths and zooms
    // are tried in turn until one does. The final expectation keeps the test from passing without
    // having met such a line.
    for (int w = 30; w < 140 && !widened; ++w) {
        GpkObject *o = text_object(text.c_str(), 10, 10, w, 200);
        for (double s : {0.5, 1.5, 3.0}) {
            const WrappedLayout layout =
                LayOutWrapped(o, element(o), text, s, font_at(&window, o, s));
            for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) {
                if (layout.lines[i].rect.right <= layout.draw.right) continue;
                widened = true;
                // The last paragraph is a single letter that needs no extra room, yet its
                // rectangle must reach at least as far right as the widened line before it.
                for (std::size_t j = i + 1; j < layout.lines.size(); ++j)
                    EXPECT_GE(layout.lines[j].rect.right, layout.lines[i].rect.right);
                break;
            }
            if (widened) break;
        }
    }
    EXPECT_TRUE(widened) << "some width and zoom makes a line wider than the box";
}

// The lines of DrawWrapped drawn one by one from their bytes with the zoomed font: through
// DrawText without the blanks at the end, or TextOut when turned.
void draw_lines_from_bytes(CPR_WIN *window, DrawContext *dc, GpkObject *o, const CI_String &e,
                           std::string_view text, double s) {
    // The font is fetched with the element's rotation, so that its escapement turns the text;
    // font_at would give the unturned one.
    const Font *scaled =
        GetCachedFont(window, ResolveFontSpec(window, o->font_spec, s).c_str(), e.rotation);
    const WrappedLayout layout = LayOutWrapped(o, e, text, s, scaled->qfont);
    // DT_WORDBREAK is left out on purpose of the format: the breaks are already decided by the
    // layout, and a piece wider than its rectangle must stay on one line.
    std::uint32_t format = DT_EXTERNALLEADING | DT_NOPREFIX;
    if (e.justification == TextLayoutWords::JUSTIFY_CENTER) format |= DT_CENTER;
    if (e.justification == TextLayoutWords::JUSTIFY_RIGHT) format |= DT_RIGHT;
    SavedDrawState saved(dc);
    dc->setBkMode(TRANSPARENT);
    dc->setTextColor(o->fgc);
    dc->setTextAlign(TA_LEFT | TA_TOP);
    dc->selectFont(SelectedFont{scaled->qfont, scaled->escapement});
    for (const WrappedLine &line : layout.lines) {
        if (line.length == 0) continue;
        std::string_view piece = text.substr(std::size_t(line.start), std::size_t(line.length));
        // A full turn counts as no turn, so a rotation of 360 goes through DrawText like 0.
        if (e.rotation % 360 != 0) {
            dc->textOut(line.rect.left, line.rect.top, TextOfBytes(piece));
            continue;
        }
        // A line such as "aa bb " carries its last blank in its length and is drawn as "aa bb".
        // The empty check covers a line made of blanks alone.
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        DrawTextInContext(dc, TextOfBytes(piece), line.rect, format);
    }
}

// Whether DrawText breaking the line again at its zoomed width would lose a word of it.
bool draw_text_would_break(CPR_WIN *window, GpkObject *o, const CI_String &e, std::string_view text,
                           double s) {
    const QFont scaled = font_at(window, o, s);
    for (const WrappedLine &line : LayOutWrapped(o, e, text, s, scaled).lines) {
        const EdgeRect &r = line.rect;
        const QString piece =
            TextOfBytes(text.substr(std::size_t(line.start), std::size_t(line.length)));
        // QRect takes both corner points as inside, while the edges of the line's rectangle are
        // exclusive. Left 10 and right 50 become points 10 and 49, again 40 wide.
        const QRect box(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
        if (layout_text(scaled, piece, box, DT_WORDBREAK | DT_EDITCONTROL).lines.size() > 1)
            return true;
    }
    return false;
}

TEST_F(WrappedText, ShapedLinesDrawWhatDrawTextDrawsOfTheirBytes) {
    struct Case {
        const char *text;
        const char *font;
        int width;
        int language;
    };
    const Case cases[] = {
        {"The page keeps its breaks at every zoom of the canvas", FONT, 120, LANG_ENGLISH},
        {"AVA To Ty LTA WAVE Yo. P, T. fi ffl AWAY VAT", "Arial#14#Normal#0#0#0", 90, LANG_ENGLISH},
        {"a  b   c    dd     eeeeeeeeeeeeeeeeeeeeeeeeee  f", FONT, 70, LANG_ENGLISH},
        {"Underlined and struck words\r\nin two paragraphs", "Arial#12#Bold#1#1#1", 100,
         LANG_ENGLISH},
        {"tab\tand\nfeed stay drawn from bytes", FONT, 80, LANG_ENGLISH},
        {"ab \x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9\x82\xab\x82\xad\x82\xaf"
         "\x82\xb1 cd",
         FONT, 50, LANG_JAPANESE},
    };
    // Records whether the cases include a line that DrawText would have broken again; without one,
    // the comparison would not show that breaks are kept.
    bool rebroken = false;
    for (const Case &c : cases) {
        // Language and code page are set together before the text is laid out or converted,
        // because the double-byte case needs both to match its bytes.
        set_system_language(c.language);
        use_ansi_code_page_of(c.language);
        for (int justification : {0, 1, 2}) {
            for (int rotation : {0, 90}) {
                for (double s : {0.5, 1.5, 2.0}) {
                    // A turned text goes up from its lines' tops.
                    GpkObject *o = text_object(c.text, 10, rotation ? 120 : 10, c.width, 140);
                    set_font(&window, o, c.font);
                    CI_String &e = element(o);
                    e.justification = justification;
                    e.rotation = rotation;
                    clear();
                    DrawWrapped(&window, o, e, c.text, s);
                    dc->flush();
                    // The same bitmap is cleared and used for the second drawing, so the first
                    // result needs a deep copy, taken after the flush.
                    const QImage drawn = bitmap->image().copy();
                    clear();
                    draw_lines_from_bytes(&window, dc.get(), o, e, c.text, s);
                    // Two blank bitmaps would compare equal, so the reference drawing must have
                    // left some ink.
                    ASSERT_FALSE(inked().isEmpty()) << c.text;
                    EXPECT_TRUE(drawn == bitmap->image())
                        << c.text << " justification " << justification << " rotation " << rotation
                        << " zoom " << s;
                    // Turned lines go through textOut, which does not break lines, so they are
                    // left out of this check.
                    if (!rotation) rebroken |= draw_text_would_break(&window, o, e, c.text, s);
                }
            }
        }
    }
    set_system_language(LANG_ENGLISH);
    use_ansi_code_page_of(LANG_ENGLISH);
    EXPECT_TRUE(rebroken) << "some line one pixel wider than its rectangle keeps its last word";
}

TEST_F(WrappedText, TheKeptLayoutIsMadeAgainWhenAnythingItWasMadeFromChanges) {
    GpkObject *o = text_object("", 10, 10, 60, 80);
    CI_String &e = element(o);
    std::string text = "aa bb cc dd";
    double s = 1.5;
    QFont scaled = font_at(&window, o, s);
    WrappedLayoutCache cache;
    int made = 0;
    std::size_t lines = 0;
    // Everything is captured by reference, so a change applied later reaches both the key values
    // passed to the cache and the layout made from them. The counter rises only when the cache
    // calls the maker.
    auto ask = [&] {
        lines = cache
                    .layoutFor(*o, e, text, s, scaled,
                               [&] {
                                   ++made;
                                   return LayOutWrapped(o, e, text, s, scaled);
                               })
                    .lines.size();
        return made;
    };
    ASSERT_EQ(ask(), 1);
    EXPECT_EQ(ask(), 1) << "nothing changed: the kept layout";
    struct Change {
        const char *what;
        std::function<void()> apply;
    };
    // The changes pile up, each applied on top of the earlier ones. Zoom changes `s` while
    // `scaled` stays the font of 1.5, and the next entry changes `scaled` alone, so each must be
    // noticed by itself.
    const Change changes[] = {
        {"text", [&] { text = "aa bb cc dd ee ff gg hh ii jj kk ll mm nn"; }},
        {"zoom", [&] { s = 2.0; }},
        {"zoomed font", [&] { scaled = font_at(&window, o, 2.0); }},
        {"font", [&] { set_font(&window, o, "Arial#14#Bold#0#0#0"); }},
        {"left", [&] { o->x += 1; }},
        {"top", [&] { o->y += 1; }},
        {"width", [&] { o->w += 30; }},
        {"height", [&] { o->h -= 10; }},
        {"padding", [&] { o->padding = 2; }},
        {"angle", [&] { e.rotation = 90; }},
        {"alignment", [&] { e.vertical = TextLayoutWords::VERTICAL_BOTTOM; }},
        {"justification", [&] { e.justification = TextLayoutWords::JUSTIFY_RIGHT; }},
        {"system language", [&] { set_system_language(LANG_JAPANESE); }},
        {"code page", [&] { use_ansi_code_page_of(LANG_JAPANESE); }},
    };
    int expected = 1;
    for (const Change &change : changes) {
        const std::size_t before = lines;
        change.apply();
        // The count must rise by exactly one for a change and then stand still: 1 before the loop,
        // 2 after the text, 3 after the zoom.
        EXPECT_EQ(ask(), ++expected) << change.what;
        EXPECT_EQ(ask(), expected) << change.what << " kept after";
        if (std::string_view(change.what) == "text") {
            EXPECT_GT(lines, before) << "the layout of the new text";
        }
    }
    set_system_language(LANG_ENGLISH);
    use_ansi_code_page_of(LANG_ENGLISH);
}

TEST_F(WrappedText, ARedrawAfterTheTextFontOrZoomChangesShowsTheChange) {
    window.zoomX = window.zoomY = 150;
    std::string text = "The page keeps its breaks at every zoom";
    std::string font = FONT;
    GpkObject *o = text_object(text.c_str(), 10, 10, 100, 150);
    auto drawn = [&](GpkObject *object) {
        clear();
        object->text->Draw(&window);
        dc->flush();
        return bitmap->image().copy();
    };
    QImage before = drawn(o);
    // Confirms that the drawing goes through the wrapped route; on another route the comparisons
    // would say nothing about the kept layout.
    ASSERT_EQ(PlanTextDraw(&window, element(o), text).route, TextRoute::wrapped);
    ASSERT_TRUE(drawn(o) == before) << "a redraw shows the same";
    struct Change {
        const char *what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"text",
         [&] {
             text = "Other words wrap on other lines";
             element(o).SetText(text.c_str(), 0);
         }},
        {"font",
         [&] {
             font = "Arial#13#Bold#0#0#0";
             set_font(&window, o, font.c_str());
         }},
        {"zoom", [&] { window.zoomX = window.zoomY = 200; }},
    };
    for (const Change &change : changes) {
        change.apply();
        const QImage after = drawn(o);
        EXPECT_FALSE(after == before) << change.what;
        // The new object has no earlier drawing behind it, so a match shows that nothing stale was
        // used. After the zoom change it also has other dev_ values than `o`, whose own date from
        // zoom 150.
        GpkObject *fresh = text_object(text.c_str(), 10, 10, 100, 150);
        set_font(&window, fresh, font.c_str());
        EXPECT_TRUE(drawn(fresh) == after) << change.what << ": as a new object draws it";
        // Moves the baseline on, so the next change is compared with the state just before it.
        before = after;
    }
}

TEST_F(WrappedText, ZoomedTextKeepsItsLineBreaks) {
    const char *text = "The quick brown fox jumps over the lazy dog again and again";
    for (int zoom : {100, 200}) {
        // The zoom is set before the object is made because text_object scales the dev_ rectangle
        // at that moment. At 100 the plan goes to DrawText, at 200 to the wrapped route.
        window.zoomX = window.zoomY = zoom;
        GpkObject *o = text_object(text, 10, 10, 100, 70);
        clear();
        o->text->Draw(&window);
        save(zoom == 100 ? "wrapped_at_100" : "wrapped_at_200");
        EXPECT_FALSE(inked().isEmpty());
    }
}

} // namespace
