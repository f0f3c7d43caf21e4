// The element style helpers: addresses, transitions, colours, fonts, blinking and scrolling
// text, element rectangles and attribute texts.
#include "htmlgen/element_markup.h"
#include "htmlgen/element_style.h"
#include "htmlgen/page_context.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"

#include <array>
#include <fstream>

namespace {

using ElementStyleTest = HtmlgenTest;

// The object's rectangle as the program keeps it.
void place(GpkObject *object, std::uint32_t type, int x, int y, int w, int h) {
    object->type = type;
    object->x = x;
    object->y = y;
    object->w = w;
    object->h = h;
    object->line_style = 0;
}

TEST_F(ElementStyleTest, AddressesAreCountedPerPage) {
    SiteBuilder site("style_ids", 2);
    ASSERT_EQ(start(site), 0u);
    EXPECT_EQ(WriteScriptElementId("e1", ".style", "document.e1", false), "IDP[1]");
    EXPECT_EQ(WriteScriptElementId("a2", ".style.color", "document.e2.document.linkColor", true),
              "IDP[2]");
    EXPECT_EQ(WriteScriptElementId("e3", ".src", "document.e3.src", false), "IDP[3]");
    EXPECT_EQ(page_settings().script_declarations,
              "\tIDP[1]=(V5)?document.getElementById('e1').style:(IE)?e1.style:document.e1;\n"
              "\tIDP[2]=(V5)?'document.getElementById(\\'a2\\').style.color':(IE)?"
              "'a2.style.color':'document.e2.document.linkColor';\n"
              "\tIDP[3]=(V5)?document.getElementById('e3').src:(IE)?e3.src:document.e3.src;\n");
    reset_page_settings();
    EXPECT_EQ(WriteScriptElementId("e1", ".style", "document.e1", false), "IDP[1]")
        << "the next page counts from 1 again";
}

TEST_F(ElementStyleTest, PageTransitionsAndColours) {
    SiteBuilder site("style_transitions", 1);
    Symbol *page = site.page(1);
    EXPECT_EQ(GetPageTransitionNumber(page), -1);
    const struct {
        Symbol *value;
        int number;
    } cases[] = {{SiteBuilder::chars("none"), -1},       {SiteBuilder::chars("unknown"), -1},
                 {SiteBuilder::integer(3), -1},          {SiteBuilder::chars("iris circle"), 3},
                 {SiteBuilder::text("scroll left"), 18}, {SiteBuilder::chars("blinds"), 22},
                 {SiteBuilder::chars("Blinds"), 23},     {SiteBuilder::chars("spin"), 23}};
    for (const auto &c : cases) {
        site.set_page(1, "page effect", c.value);
        EXPECT_EQ(GetPageTransitionNumber(page), c.number) << c.number;
    }
    EXPECT_EQ(FormatHtmlColor(0x0000FF), "#ff0000");
    EXPECT_EQ(FormatHtmlColor(0x102030), "#302010");
}

TEST_F(ElementStyleTest, FallbackFamiliesFollowTheFirstMatchingRow) {
    const struct {
        const char *face;
        const char *families;
    } cases[] = {{"Arial Black", "Helvetica, sans-serif"},
                 {"Times New Roman", "Book, Georgia, serif"},
                 {"Matura MT", "cursive"},
                 {"Gill Sans", "fantasy"},
                 {"Courier New", "monospace"},
                 {"Verdana", "'Lucida Grande', Arial, sans-serif"},
                 {"arial", nullptr},
                 {"DejaVu Sans", nullptr},
                 {"", nullptr}};
    for (const auto &c : cases) {
        auto families = LookupFontFallback(c.face);
        if (c.families)
            EXPECT_EQ(families, c.families) << c.face;
        else
            EXPECT_EQ(families, std::nullopt) << c.face;
    }
}

TEST_F(ElementStyleTest, FontTagsSetThePageColourOnceAndNeverRepeatIt) {
    SiteBuilder site("style_font_tag");
    ASSERT_EQ(start(site), 0u);
    FontFlags flags;
    EXPECT_EQ(WriteFontTag("Verdana#12#Bold#0#1#0", "#ff0000", flags),
              "<font face=\"'DejaVu Sans', Verdana, 'Lucida Grande', Arial, sans-serif\" size=3>");
    EXPECT_TRUE(flags.bold);
    EXPECT_FALSE(flags.italic);
    EXPECT_TRUE(flags.underline);
    EXPECT_FALSE(flags.strikeout);
    EXPECT_EQ(page_settings().text_color, "#ff0000");
    EXPECT_EQ(WriteFontTag("Verdana#12#Bold#0#1#0", "#00ff00", flags),
              "<font face=\"'DejaVu Sans', Verdana, 'Lucida Grande', Arial, sans-serif\" size=3 "
              "color=\"#00ff00\">");
    EXPECT_EQ(WriteFontTag("Verdana#12", "#ff0000", flags),
              "<font face=\"'DejaVu Sans', Verdana, 'Lucida Grande', Arial, sans-serif\" size=3>");
    EXPECT_FALSE(flags.bold) << "missing fields clear the flags";
    // The family the canvas draws a face with comes first where it is another.
    const struct {
        const char *spec;
        const char *tag;
    } sizes[] = {
        {"#9", "<font face=\"Helvetica, sans-serif\" size=1>"},
        {"Georgia#10", "<font face=\"'DejaVu Sans', Georgia, Times, Book, serif\" size=2>"},
        {"Odd\"Face#17#x#1#0#1", "<font face=\"'DejaVu Sans', Odd&#34;Face\" size=4>"},
        {"A&B#36", "<font face=\"'DejaVu Sans', A&amp;B\" size=7>"},
        {"Courier#23", "<font face=\"'DejaVu Sans', Courier, monospace\" size=5>"}};
    for (const auto &s : sizes)
        EXPECT_EQ(WriteFontTag(s.spec, "", flags), s.tag) << s.spec;
    WriteFontTag("Odd#17#x#1#0#1", "", flags);
    EXPECT_TRUE(flags.italic);
    EXPECT_TRUE(flags.strikeout);
}

TEST_F(ElementStyleTest, CssFontsBySpecAndBuildMode) {
    SiteBuilder site("style_css_font");
    ASSERT_EQ(start(site), 0u);
    CssFont font = WriteCssFont("#10#normal");
    EXPECT_EQ(font.family, "Helvetica, sans-serif");
    EXPECT_EQ(font.size, "13px");
    EXPECT_EQ(font.weight + font.style + font.decoration, "");
    const struct {
        const char *spec;
        std::uint8_t mode, unit;
        CssFont expected;
    } cases[] = {
        {"Arial#12#Bold#1#1#1",
         BUILD_TABLE,
         UNIT_PX,
         {"'Liberation Sans', 'Arial', Helvetica, sans-serif", "16px", "bold", "italic",
          "underline"}},
        {"DejaVu Sans#11#x#0#0#1",
         BUILD_DHTML,
         UNIT_PX,
         {"'DejaVu Sans'", "15px", "", "", "line-through"}},
        {"Times#12",
         BUILD_CSS,
         UNIT_PX,
         {"'DejaVu Sans', 'Times', Book, Georgia, serif", "16px", "", "", ""}},
        {"Times#18",
         BUILD_CSS,
         UNIT_EM,
         {"'DejaVu Sans', 'Times', Book, Georgia, serif", "1.50em", "", "", ""}},
        {"Times#18",
         BUILD_XHTML,
         UNIT_PT,
         {"'DejaVu Sans', 'Times', Book, Georgia, serif", "18pt", "", "", ""}},
        {"Times#18",
         BUILD_XHTML,
         3,
         {"'DejaVu Sans', 'Times', Book, Georgia, serif", "10pt", "", "", ""}},
        // Not a number: 8 points, 10.67 pixels, whose fraction rounds up.
        {"Times#big",
         BUILD_TABLE,
         UNIT_PX,
         {"'DejaVu Sans', 'Times', Book, Georgia, serif", "11px", "", "", ""}},
        {"Tahoma", BUILD_TABLE, UNIT_PX, {"'DejaVu Sans', 'Tahoma', cursive", "", "", "", ""}},
        // No face: no family, which leaves the whole font declaration out.
        {"", BUILD_CSS, UNIT_PX, {"", "", "", "", ""}},
    };
    for (const auto &c : cases) {
        save_state().build_mode = c.mode;
        save_state().unit = c.unit;
        CssFont f = WriteCssFont(c.spec);
        EXPECT_EQ(f.family, c.expected.family) << c.spec;
        EXPECT_EQ(f.size, c.expected.size) << c.spec << " mode " << int(c.mode);
        EXPECT_EQ(f.weight, c.expected.weight) << c.spec;
        EXPECT_EQ(f.style, c.expected.style) << c.spec;
        EXPECT_EQ(f.decoration, c.expected.decoration) << c.spec;
    }
    save_state().build_mode = BUILD_TABLE;
    for (auto [points, pixels] : {std::pair{12, "16px"}, {10, "13px"}, {11, "15px"}, {9, "12px"}})
        EXPECT_EQ(WriteCssFont("Arial#" + std::to_string(points)).size, pixels) << points;
    EXPECT_EQ(GetStrikeoutRuleSize("Arial#14#x#0#0#1"), 14);
    EXPECT_EQ(GetStrikeoutRuleSize("Arial#14#x#0#0#0"), 0);
    EXPECT_EQ(GetStrikeoutRuleSize("Arial#14"), 0);
}

TEST_F(ElementStyleTest, AnimatedTextsOpenBlinkAndMarquee) {
    SiteBuilder site("style_marquee");
    GpkObject *text = site.add_text("Moving", 10, 10, 100, 20);
    text->fgc = 0x0000FF;
    text->transparent = 0;
    site.set_slot(text, "animate_style", SiteBuilder::chars("pos_to_end"));
    site.set_slot(text, "animate_duration", make_constant(TYPE_FLOAT, 0, 250.0, nullptr));
    site.set_slot(text, "animate_loop", SiteBuilder::chars("no"));
    bool blink = true, marquee = false;
    EXPECT_EQ(WriteTextAnimation(text, site.window(), blink, marquee),
              "<marquee direction=\"right\" bgcolor=\"#ff0000\" scrolldelay=\"1000\" "
              "behavior=\"slide\">");
    EXPECT_FALSE(blink);
    EXPECT_TRUE(marquee);
    text->transparent = 1;
    ASSERT_TRUE(site.window()->layoutBox);
    site.window()->layoutBox->background = 0x336699;
    site.set_slot(text, "animate_style", SiteBuilder::chars("pos_to_left_off"));
    site.set_slot(text, "animate_duration", make_constant(TYPE_FLOAT, 0, 2.5, nullptr));
    site.set_slot(text, "animate_loop", SiteBuilder::chars("yes"));
    site.set_slot(text, "animate_blink", make_constant(TYPE_FLOAT, 0, 300.0, nullptr));
    EXPECT_EQ(WriteTextAnimation(text, site.window(), blink, marquee),
              "<blink><marquee bgcolor=\"#996633\" scrolldelay=\"25\" loop=\"infinite\">");
    EXPECT_TRUE(blink);
    site.set_slot(text, "animate_style", SiteBuilder::chars("stationary"));
    EXPECT_EQ(WriteTextAnimation(text, site.window(), blink, marquee), "<blink>");
    EXPECT_FALSE(marquee);
}

TEST_F(ElementStyleTest, ElementRectanglesGrowForLinesAndBorders) {
    SiteBuilder site("style_rect");
    ASSERT_EQ(start(site), 0u);
    PageContext context(site.window(), {0, 0, 640, 480});
    GpkObject *line = site.add_box(100, 100, 200, 103);
    place(line, 4, 100, 100, 100, 3);
    line->line_width = 5;
    line->line_style = 0;
    HtmlRect r{};
    ASSERT_TRUE(GetElementRect(context, line, r, false));
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}), (std::array{98, 98, 204, 106}));
    line->w = 3;
    line->h = 100;
    ASSERT_TRUE(GetElementRect(context, line, r, false));
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}), (std::array{98, 98, 106, 204}))
        << "a tall line grows the other way";

    GpkObject *box = site.add_box(10, 10, 50, 50);
    place(box, 0x40, 10, 10, 40, 40);
    box->line_width = 4;
    box->line_style = 0;
    ASSERT_TRUE(GetElementRect(context, box, r, false));
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}), (std::array{8, 8, 52, 52}));
    box->type = 0x40 | 0x80000000u;
    ASSERT_TRUE(GetElementRect(context, box, r, false));
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}), (std::array{10, 10, 51, 51}))
        << "a filled box keeps its rectangle";
    box->type = 0x10;
    box->line_width = 1;
    box->line_style = 2;
    ASSERT_TRUE(GetElementRect(context, box, r, false));
    EXPECT_EQ((std::array{r.right, r.bottom}), (std::array{52, 52})) << "an unfilled circle";

    box->type = 0x200;
    box->border = 4;
    box->line_width = 3;
    ASSERT_TRUE(GetElementRect(context, box, r, false));
    EXPECT_EQ(r.left, 10);
    ASSERT_TRUE(GetElementRect(context, box, r, true));
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}), (std::array{7, 7, 54, 54}));

    box->type = 0x1000;
    box->field_type = 1;
    ASSERT_TRUE(GetElementRect(context, box, r, false));
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}), (std::array{9, 9, 54, 54}));
    save_state().build_mode = BUILD_CSS;
    box->field_type = 21;
    ASSERT_TRUE(GetElementRect(context, box, r, false));
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}), (std::array{25, 10, 31, 31}));

    for (std::uint32_t other :
         {0x20u, 0x400u, 0x800u, 0x20u | 0x80000000u}) { // arcs, bitmap, hot area
        box->type = other;
        EXPECT_FALSE(GetElementRect(context, box, r, false)) << other;
        EXPECT_EQ(r.right, 0);
    }
    GpkObject *outside = site.add_box(700, 10, 750, 50);
    place(outside, 0x40, 700, 10, 50, 40);
    EXPECT_FALSE(GetElementRect(context, outside, r, false));
    GpkObject *across = site.add_box(600, 400, 700, 500);
    place(across, 0x40 | 0x80000000u, 600, 400, 100, 100);
    ASSERT_TRUE(GetElementRect(context, across, r, false));
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}), (std::array{600, 400, 640, 480}));
}

TEST_F(ElementStyleTest, AttributeTextsJoinLinesWithTheIndentAndMarkLibraryScripts) {
    SiteBuilder site("style_attribute_text");
    ASSERT_EQ(mkdir(data.file("Notes").c_str(), 0777), 0);
    std::ofstream(data.file("Notes/menu.js")) << "function menu(){}";
    ASSERT_EQ(start(site), 0u);
    const struct {
        const char *text, *prefix, *indent, *expected;
    } cases[] = {
        {"first\r\nsecond", " ", "\t\t", " first\n\t\tsecond"},
        {"a\rb\nc", "", "-", "a\n-b\n-c"},
        {"a\nb\n", "", "\t", "a\n\tb"},
        {"one\r\n\r\nthree", "", "", "one\n\nthree"},
        {"", " ", "\t", ""},
    };
    for (const auto &c : cases) {
        std::string out;
        WriteAttributeText(out, c.text, c.prefix, c.indent);
        EXPECT_EQ(out, c.expected) << c.text;
    }
    EXPECT_FALSE(save_state().script_library["menu"]);
    std::string out;
    WriteAttributeText(out, "onclick=\"menu(1)\"", " ", "");
    EXPECT_TRUE(save_state().script_library["menu"]);
    EXPECT_TRUE(page_settings().library_scripts);

    save_state().build_mode = BUILD_XHTML;
    save_state().xml_style = 1;
    out.clear();
    WriteAttributeText(out, "<br><img src=\"a.gif\"><hr/><brx><input>", "", "");
    EXPECT_EQ(out, "<br /><img src=\"a.gif\" /><hr/><brx><input />");
}

} // namespace
