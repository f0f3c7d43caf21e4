// The HTML element's style sheet from the style definitions, and its body style from the
// object's look.
#include "text/html_style_sheet.h"

#include "text/tests/text_fixture.h"

#include "engine/kelgen.h"

#include <string>

namespace {

// Styles are frames held in slots of a parent frame: the slot's name picks the HTML tag and the
// frame's own name the CSS class.
class HtmlStyleSheet : public TextCanvasTest {
protected:
    // A style frame named `name` with the attributes, kept in slot `slot` of `holder`.
    static Symbol *style_in(Symbol *holder, const char *slot, const char *name) {
        Symbol *style = fresh_object(name);
        def_slot(holder, slot, style, YESSYM, MUSYM);
        return style;
    }
    static void set(Symbol *frame, const char *slot, Symbol *value) {
        def_slot(frame, slot, value, YESSYM, MUSYM);
    }
    // Used for the window's and the global styles alike, so the two sheets define the same class
    // and differ in their tag alone.
    static Symbol *heading_style(Symbol *holder) {
        Symbol *heading = style_in(holder, "heading1", "Heading1");
        set(heading, "justify", char_constant("right"));
        set(heading, "fgc", char_constant("red"));
        set(heading, "padding", int_constant(4));
        return heading;
    }
};

TEST_F(HtmlStyleSheet, TheWindowsRulesCarryTheirTagAndReplaceGlobalOnes) {
    Symbol *window_styles = fresh_object("hs_window_styles");
    heading_style(window_styles);
    std::string from_window;
    // With null as the last argument the rule also covers the tag h1; with MUSYM, below, it covers
    // the class alone.
    EXPECT_TRUE(WriteStyleRules(window_styles, from_window, nullptr));
    // Each declaration from an attribute starts with a semicolon, hence the one after the brace.
    // The padding is written without a unit.
    EXPECT_EQ(from_window, ".Heading1,h1 {;text-align:right;color:#ff0000;padding:4}\n");

    Symbol *global = fresh_object("hs_global_styles");
    heading_style(global);
    std::string from_global;
    EXPECT_TRUE(WriteStyleRules(global, from_global, MUSYM));
    EXPECT_EQ(from_global, ".Heading1 {;text-align:right;color:#ff0000;padding:4}\n");

    // Both define it: the window's rule alone, with its tag; a global rule of its own stays.
    Symbol *code = style_in(global, "code", "Mono");
    set(code, "css", char_constant("color:red"));
    // Global rules come first and the window's last. The global Heading1 is dropped, not just
    // overridden, while Mono has no counterpart and stays.
    EXPECT_EQ(StyleSheetText(global, window_styles),
              ".Mono {color:red}\n.Heading1,h1 {;text-align:right;color:#ff0000;padding:4}\n");
    EXPECT_EQ(StyleSheetText(nullptr, nullptr), "");
}

TEST_F(HtmlStyleSheet, RulesOfSingleStyles) {
    Symbol *styles = fresh_object("hs_single_styles");
    style_in(styles, "x", "X"); // no attributes: the frame has no slots and is passed over
    std::string none;
    EXPECT_FALSE(WriteStyleRules(styles, none, nullptr));
    EXPECT_EQ(none, "");

    Symbol *empty = fresh_object("X");
    set(empty, "unrelated", char_constant("1"));
    std::string rule;
    // The return value, not the text, tells whether a declaration was written: a frame with just
    // an unknown attribute produces an empty rule and false.
    EXPECT_FALSE(WriteCssRule("x", empty, false, rule));
    EXPECT_EQ(rule, ".X {}\n");

    struct Case {
        const char *slot;
        const char *attribute;
        Symbol *value;
        const char *rule;
    };
    // The "css" attribute is taken over word for word, without a leading semicolon. A slot in
    // angle brackets gives a bare tag selector. "middle" is no known alignment here and falls back
    // to left. Font fields left out are written with their defaults.
    const Case cases[] = {
        {"x", "css", char_constant("color:red"), ".X {color:red}\n"},
        {"<P>", "justify", char_constant("middle"), "P {;text-align:left}\n"},
        {"citation", "transparent", char_constant("yes"),
         ".X,cite {;background-color:transparent}\n"},
        {"emphasis", "font", char_constant("Arial#12#bold"),
         ".X,em {;font-family:Arial;font-size:12pt;font-weight:bold;font-style:normal;"
         "text-decoration:none}\n"},
    };
    for (const Case &c : cases) {
        Symbol *style = fresh_object("X");
        set(style, c.attribute, c.value);
        std::string out;
        EXPECT_TRUE(WriteCssRule(c.slot, style, false, out)) << c.rule;
        EXPECT_EQ(out, c.rule);
    }
}

TEST_F(HtmlStyleSheet, BordersOfStyles) {
    struct Case {
        const char *border, *line_style;
        int width;
        const char *bdc, *declaration;
    };
    // A width of -1 or a null leaves that slot unset, which shows the defaults: 1px, solid and
    // black. A rectangle takes its look from the line style, while raised becomes groove and sunk
    // becomes ridge.
    const Case cases[] = {
        {"rectangle", "on_off_dash", 3, "blue", ";border:3px dashed #0000ff"},
        {"rectangle", "double_dash", -1, nullptr, ";border:1px dotted black"},
        {"double", nullptr, -1, nullptr, ";border:1px double black"},
        {"raised", nullptr, -1, nullptr, ";border:1px groove black"},
        {"sunk", nullptr, -1, nullptr, ";border:1px ridge black"},
        {"shadow", nullptr, -1, nullptr, ";border:1px solid black"},
    };
    // A new frame for each case, so that slots set by one case do not leak into the next.
    for (const Case &c : cases) {
        Symbol *style = fresh_object("B");
        set(style, "border", char_constant(c.border));
        if (c.line_style) set(style, "line style", char_constant(c.line_style));
        if (c.width >= 0) set(style, "line width", int_constant(c.width));
        if (c.bdc) set(style, "bdc", char_constant(c.bdc));
        std::string out;
        WriteCssRule("b", style, true, out);
        EXPECT_EQ(out, std::string(".B {") + c.declaration + "}\n");
    }
}

// The fields are separated by "#": family, size, weight, then flags for italic, underline and
// strike-through. "Arial#12#bold#1#0#1" is therefore italic and struck through.
TEST(HtmlFontSpec, FieldsBecomeCssValues) {
    const HtmlFontCss full = ParseFontSpec("Arial#12#bold#1#0#1");
    EXPECT_EQ(full.family, "Arial");
    EXPECT_EQ(full.size, "12pt");
    EXPECT_EQ(full.weight, "bold");
    EXPECT_EQ(full.style, "italic");
    EXPECT_EQ(full.decoration, "line-through");

    // Missing fields take defaults; the size becomes 10pt.
    const HtmlFontCss alone = ParseFontSpec("Arial");
    EXPECT_EQ(alone.family, "Arial");
    EXPECT_EQ(alone.size, "10pt");
    EXPECT_EQ(alone.weight, "normal");
    EXPECT_EQ(alone.decoration, "none");

    // With both flags set, underline wins over strike-through. The weight is recognised in
    // capitals too.
    EXPECT_EQ(ParseFontSpec("Courier#9#BOLD#0#1#1").decoration, "underline");
    EXPECT_EQ(ParseFontSpec("Courier#9#BOLD").weight, "bold");
    EXPECT_EQ(ParseFontSpec(nullptr).family, "Times");
    EXPECT_EQ(ParseFontSpec("").family, "Times");
    // A family name of 200 characters must come through whole, so it may not be cut to a fixed
    // buffer.
    const std::string long_name(200, 'F');
    EXPECT_EQ(ParseFontSpec((long_name + "#8").c_str()).family, long_name);
}

TEST_F(HtmlStyleSheet, BodyStyleFollowsTheObject) {
    GpkObject object;
    object.fgc = make_color(0x12, 0x34, 0x56);
    object.bgc = make_color(0xAB, 0xCD, 0xEF);
    object.font_spec = nullptr;
    object.line_width = 0;
    object.padding = 100;
    // Values outside the range are clamped: a line width of 0 becomes 1px and a padding of 100
    // becomes 64px. The alignment argument 2 means right, and 1 centre.
    HtmlBodyStyle s = BodyStyleOf(object, 2, false);
    EXPECT_EQ(s.background_color, "#abcdef");
    EXPECT_EQ(s.color, "#123456");
    EXPECT_EQ(s.text_align, "right");
    EXPECT_EQ(s.border_width, "1px");
    EXPECT_EQ(s.padding, "64px");
    EXPECT_EQ(s.border_style, "none");
    EXPECT_EQ(s.font.size, "10pt");

    // The upper end of the line width: 20 becomes 9px.
    object.line_width = 20;
    object.transparent = 1;
    // When both bits are set the rectangle wins, and its line style 2 gives dashed instead of
    // double.
    object.border = BORDER_RECTANGLE | BORDER_DOUBLE;
    object.line_style = 2;
    s = BodyStyleOf(object, 1, false);
    EXPECT_EQ(s.border_width, "9px");
    // A transparent object gets this fixed colour in place of its own background.
    EXPECT_EQ(s.background_color, "#ff08ff");
    EXPECT_EQ(s.text_align, "center");
    EXPECT_EQ(s.border_style, "dashed");

    const std::uint32_t borders[] = {BORDER_DOUBLE, BORDER_RAISED, BORDER_SUNK, BORDER_GROOVE,
                                     BORDER_RIDGE};
    // Must stay in the order of borders above, since both are read with the same index. Here
    // raised is outset and sunk is inset, unlike the rules written for style frames.
    const char *names[] = {"double", "outset", "inset", "groove", "ridge"};
    for (int i = 0; i < 5; ++i) {
        object.border = borders[i];
        EXPECT_EQ(BodyStyleOf(object, 0, false).border_style, names[i]);
    }

    // While editing the background contrasts with the text.
    object.fgc = 0xFFFFFF;
    // The object is still transparent from above, yet editing gives it a plain background: black
    // behind white text, white behind the dark grey 0x40 text.
    EXPECT_EQ(BodyStyleOf(object, 0, true).background_color, "#000000");
    object.fgc = make_color(0x40, 0x40, 0x40);
    EXPECT_EQ(BodyStyleOf(object, 0, true).background_color, "#ffffff");
}

TEST_F(HtmlStyleSheet, LinkColoursComeFromTheWindowObject) {
    // Without a window object the defaults apply. Colours are packed as red, green, blue from the
    // highest byte, so "#102030" reads as 0x102030.
    const HtmlLinkColors defaults = LinkColorsOf(nullptr);
    EXPECT_EQ(defaults.link, 0x0000FF);
    EXPECT_EQ(defaults.visited, 0x800080);
    EXPECT_EQ(defaults.active, 0xFF0000);
    Symbol *window_object = fresh_object("hs_window_object");
    set(window_object, "htm_txc_nlink", char_constant("#102030"));
    const HtmlLinkColors read = LinkColorsOf(window_object);
    EXPECT_EQ(read.link, 0x102030);
    // Each colour falls back by itself: setting the link colour leaves the visited one at its
    // default.
    EXPECT_EQ(read.visited, 0x800080);
}

} // namespace
