// The document style of CSS pages: declarations, the check against class and tag rules, style
// class rules and the shared classes of a page.
#include "htmlgen/css_declarations.h"
#include "htmlgen/style_rules.h"

#include "htmlgen/tests/htmlgen_fixture.h"

#include "engine/kelgen.h"

namespace {

// The tests call the style functions directly on the shared save state, without starting a site.
// The member site is constructed before the constructor body runs, so the reset comes after it,
// and the unit is set last because a reset would drop it. Each test thus begins without document
// styles and in pixels.
class StyleRulesTest : public HtmlgenTest {
protected:
    StyleRulesTest() {
        reset_save_state();
        save_state().unit = UNIT_PX;
    }
    SiteBuilder site{"style_rules"};
};

TEST_F(StyleRulesTest, DeclarationsComeInThePrettyAndTheCompactForm) {
    // An empty target names no class and no tag, so there is no rule to compare with and the
    // declaration is written whenever it has a value. The third member chooses between a line of
    // its own and the compact form.
    const CssTarget pretty{}, compact{"", "", false};
    // An empty expected text means that no declaration is written at all: alignment 3, overflow 3,
    // border kind 8 and a padding of zero do not fall back to some default. Right and bottom count
    // as the first pixel outside, so 10 to 110 is a width of 100.
    struct Case {
        std::string written, expected;
    } cases[] = {
        {WriteCssColor("#ff0000", pretty), "\n\tcolor           : #ff0000;"},
        {WriteCssColor("#ff0000", compact), "color:#ff0000;"},
        {WriteCssTextAlign(1, pretty), "\n\ttext-align      : center;"},
        {WriteCssTextAlign(3, pretty), ""},
        {WriteCssOverflow(4, compact), "overflow:auto;"},
        {WriteCssOverflow(3, compact), ""},
        {WriteCssVisibility(true, compact), "visibility:hidden;"},
        {WriteCssDisplay(false, pretty), "\n\tdisplay         : none;"},
        {WriteCssBorder(2, 4, 2, "black", pretty), "\n\tborder          :   2px dashed black;"},
        {WriteCssBorder(3, 1, 0, "red", compact), "border:0px solid red;"},
        {WriteCssBorder(2, 8, 0, "red", compact), ""},
        {WriteCssPadding(5, 0, compact), "padding:5px;"},
        {WriteCssPadding(0, 0, compact), ""},
        {WriteCssClip({0, 0, 30, 20}, 0, 0, compact), "clip:rect(0px,30px,20px,0px);"},
        {WriteCssSize({0, 0, 30, 20}, 0, 0, compact), "width:  30px;height:  20px;"},
        {WriteCssPosition({10, 20, 110, 70}, 0, 0, 0, false),
         "position:absolute;left:  10px;top:  20px;width: 100px;height:  50px;"},
        {WriteCssPosition({10, 20, 110, 70}, POSITION_NO_WIDTH | POSITION_NO_HEIGHT, 0, 0, true),
         "\n\tposition        : absolute;\n\tleft            :  10px;\n\ttop             :  20px;"},
        {WriteCssBackground(false, "#00ff00", "a(1).png", REPEAT_TOP_LEFT, compact),
         "background:#00ff00 url('a(1).png') no-repeat top left;"},
        {WriteCssBackground(false, "#00ff00", "a.png", 0, compact),
         "background-color:#00ff00;background-image:url(a.png);"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.written, c.expected);
}

TEST_F(StyleRulesTest, PercentLengthsKeepBordersAndVerticalPlacesInPoints) {
    save_state().unit = UNIT_PC;
    // Borders have no percent form: 3 pixels x 0.75 = 2.25 points.
    EXPECT_EQ(WriteCssBorder(3, 4, 0, "black", {"", "", false}), "border:2.25pt solid black;");
    // Only the left edge is a share of the page here: 64 of 640 is 10 percent. The top is 30 x
    // 0.75 = 22.50 points, and the flag turns the width of 64 pixels into 48 points as well.
    EXPECT_EQ(WriteCssPosition({64, 30, 128, 60}, POSITION_WIDTH_IN_PT, 640, 480, false),
              "position:absolute;left:  10.00%;top:  22.50pt;width:  48.00pt;height:  22.50pt;");
    // All clip edges are in points, 64 x 48 pixels becoming 48 x 36.
    EXPECT_EQ(WriteCssClip({0, 0, 64, 48}, 0, 0, {"", "", false}),
              "clip:rect(0.00pt,48.00pt,36.00pt,0.00pt);");
}

TEST_F(StyleRulesTest, ADeclarationTheClassOrTagRuleHoldsIsLeftOut) {
    // Class rules are stored with a leading dot and tag rules in lower case, while the targets
    // below give "menu" and "P", so the lookup has to adapt both. The padding is stored in the
    // compact form to show that its spacing does not hide it.
    save_state().document_styles[".menu"] =
        ".menu {\n\tcolor           : #ff0000;\n\tpadding:2px;}";
    save_state().document_styles["p"] = "p {\n\tdisplay         : block;}";
    const CssTarget menu{"menu", "", true}, paragraph{"", "P", true};
    EXPECT_EQ(WriteCssColor("#ff0000", menu), "");
    // The property is in the class rule but with another value, so it has to be written to
    // override it.
    EXPECT_EQ(WriteCssColor("#0000ff", menu), "\n\tcolor           : #0000ff;");
    EXPECT_EQ(WriteCssDisplay(true, paragraph), "");
    // This target names no tag, so the display of the p rule does not count for it.
    EXPECT_EQ(WriteCssDisplay(true, menu), "\n\tdisplay         : block;");
    // A zero padding resets what the class rule gives, and only then is written.
    EXPECT_EQ(WriteCssPadding(0, 0, menu), "\n\tpadding         :   0px;");
    // The p rule has no padding to undo, so zero stays unwritten.
    EXPECT_EQ(WriteCssPadding(0, 0, paragraph), "");
}

TEST_F(StyleRulesTest, ATransparentBackgroundIsWrittenOnlyOverAClassBackgroundColour) {
    const CssTarget plain{"plain", "", true}, coloured{"coloured", "", true};
    // Without a stored rule for the class there is no colour underneath to cancel, and transparent
    // is what an element has anyway.
    EXPECT_EQ(WriteCssBackground(true, "", "", 0, plain), "");
    save_state().document_styles[".coloured"] = ".coloured {\n\tbackground-color: #c0c0c0;}";
    EXPECT_EQ(WriteCssBackground(true, "", "", 0, coloured), "\n\tbackground-color: transparent;");
    // The same colour as in the class rule is redundant and left out.
    EXPECT_EQ(WriteCssBackground(false, "#c0c0c0", "", 0, coloured), "");
}

TEST_F(StyleRulesTest, RulesAddedBySelectorKeepTheirFirstText) {
    // Angle brackets mark the name as a selector to be taken as it is. A bare name such as Box
    // becomes a class: stored in lower case with a dot, but returned without it, ready for use as
    // a class attribute.
    EXPECT_EQ(GetOrAddStyleRule("All Lists", "<ol,ul>", "\n\tmargin          : 1em;"), "ol,ul");
    // The selector is already there, so the call returns its name and drops the new margin; the
    // check of the stored text below shows that 1em has stayed.
    EXPECT_EQ(GetOrAddStyleRule("Other", "<ol,ul>", "\n\tmargin          : 2em;"), "ol,ul");
    EXPECT_EQ(GetOrAddStyleRule("Boxes", "Box", ""), "box");
    const auto &styles = save_state().document_styles;
    ASSERT_EQ(styles.count("ol,ul"), 1u);
    EXPECT_EQ(styles.at("ol,ul"),
              "ol,ul               { /* All Lists */\n\tmargin          : 1em;\n\t}");
    // An empty declaration text still makes a complete rule with its closing brace.
    EXPECT_EQ(styles.at(".box"), ".box                { /* Boxes */\n\t}");
}

TEST_F(StyleRulesTest, AClassNameThatIsNoSelectorGoesUnderTheStyleObjectsName) {
    Symbol *style = site.object("heading_style");
    site.set(style, "fgc", SiteBuilder::chars("#000080"));
    // The blank in "Heading 1" rules it out as a class name, so the rule goes under the name of
    // the style object and the wanted name survives only as a comment inside the rule.
    auto rule = WriteStyleClassRule("Document Style", "Heading 1", style, false, 640);
    ASSERT_TRUE(rule);
    std::string name = get_symbol_name(style);
    EXPECT_EQ(rule->first, "." + name);
    EXPECT_EQ(rule->second.rfind("." + name, 0), 0u);
    EXPECT_NE(rule->second.find("{ /* Heading 1 */\n\tcolor           : #000080;\n\t}"),
              std::string::npos)
        << rule->second;
    // Elements of that style find the class through the element map.
    bool mapped = false;
    // The map leads from the style object's name to the class name, which are the same here.
    // Comparing a std::string with a char pointer compares the texts, not the addresses.
    for (const auto &[style_name, class_name] : save_state().element_map)
        mapped |= name == static_cast<const char *>(style_name) &&
                  name == static_cast<const char *>(class_name);
    EXPECT_TRUE(mapped);
    // An empty class name or a null style gives no rule. The result is therefore an optional that
    // has to be tested before it is used, as done above.
    EXPECT_FALSE(WriteStyleClassRule("", "", style, false, 640));
    EXPECT_FALSE(WriteStyleClassRule("", "x", nullptr, false, 640));
}

TEST_F(StyleRulesTest, NoClassNameBreaksTheSheet) {
    Symbol *style = site.object("odd_style");
    std::string own = get_symbol_name(style);
    // A brace at the start of a class name would open a block in the sheet, so the object's name
    // is used here too.
    auto leading = WriteStyleClassRule("", "{x", style, false, 640);
    EXPECT_EQ(leading->first, "." + own);
    auto closing = WriteStyleClassRule("", "a */ p{x} /*", style, false, 640);
    EXPECT_EQ(closing->first, "." + own);
    EXPECT_NE(closing->second.find("{ /* a    p{x} /* */\n\t}"), std::string::npos)
        << closing->second;
    // In angle brackets the text would be the selector itself. With braces in it there is no rule
    // at all, not even one under the object's name.
    EXPECT_FALSE(WriteStyleClassRule("", "<a{}>", style, false, 640));
}

TEST_F(StyleRulesTest, PseudoClassesOfOneBaseSelectItsLinks) {
    Symbol *style = site.object("menu_style");
    std::vector<std::string> keys;
    // The link form is the plain class, while visited and hover are tied to the a tag. For a
    // selector in brackets the tag is put in lower case but the pseudo-class keeps its spelling,
    // giving a:Hover.
    for (const char *name : {"menu:link", "menu:visited", "menu:hover", "<A:Hover>"})
        keys.push_back(WriteStyleClassRule("Links", name, style, false, 640)->first);
    EXPECT_EQ(keys,
              (std::vector<std::string>{".menu", "a.menu:visited", "a.menu:hover", "a:Hover"}));
}

TEST_F(StyleRulesTest, APageHeadingClassAlsoSelectsItsTagAndAGlobalOneDoesNot) {
    Symbol *style = site.object("h2_style");
    site.set(style, "justify", SiteBuilder::chars("center"));
    // The fourth argument tells a page rule from a global one. Both get the key .heading2, so in
    // one map the page's rule takes the place of the global one; only the selector inside the text
    // differs.
    auto page = WriteStyleClassRule("Document Style", "heading2", style, false, 640);
    auto global = WriteStyleClassRule("Global Style", "heading2", style, true, 640);
    EXPECT_EQ(page->first, ".heading2");
    EXPECT_EQ(page->second.rfind(".heading2,h2        {\n\ttext-align      : center;", 0), 0u)
        << page->second;
    EXPECT_EQ(global->second.rfind(".heading2           {\n\ttext-align", 0), 0u) << global->second;
}

TEST_F(StyleRulesTest, StyleSlotsBecomeDeclarations) {
    Symbol *style = site.object("boxed");
    site.set(style, "line style", SiteBuilder::chars("on_off_dash"));
    site.set(style, "line width", SiteBuilder::integer(3));
    // No background colour is set, so switching transparency off brings out the default #c0c0c0;
    // the border likewise falls back to black.
    site.set(style, "transparent", SiteBuilder::chars("no"));
    site.set(style, "padding", SiteBuilder::integer(4));
    // The css slot is split at its line breaks and each line is indented like a generated
    // declaration, after all the others.
    site.set(style, "css", SiteBuilder::text("cursor: pointer;\nz-index: 2;"));
    std::string rule = WriteStyleClassRule("", "boxed", style, false, 640)->second;
    EXPECT_EQ(rule, ".boxed              {"
                    "\n\tbackground-color: #c0c0c0;"
                    "\n\tborder          :   3px dashed black;"
                    "\n\tpadding         :   4px;"
                    "\n\tcursor: pointer;\n\tz-index: 2;"
                    "\n\t}");
}

TEST_F(StyleRulesTest, TheDocumentStyleTakesEveryStyleFrameOfTheStylesObject) {
    Symbol *styles = site.object("styles");
    Symbol *plain = site.object("plain_class"), *shared = site.object("shared_class");
    site.set(plain, "fgc", SiteBuilder::chars("#111111"));
    site.set(shared, "fgc", SiteBuilder::chars("#222222"));
    site.set(styles, "plain", plain);
    site.set(styles, "shared", shared);
    // This slot holds a plain value instead of a style object, so neither of the two maps may get
    // a class from it.
    site.set(styles, "off", SiteBuilder::chars("no"));
    Symbol *site_level = site.object("site_level");
    // A yes under the class's name in the object passed as third argument leaves that class out,
    // so the first map gets plain alone. With nullptr as that argument both classes are taken.
    site.set(site_level, "shared", SiteBuilder::chars("yes"));
    std::map<std::string, std::string> global, page;
    WriteDocumentStyle(styles, global, site_level, 640);
    WriteDocumentStyle(styles, page, nullptr, 640);
    EXPECT_EQ(global.size(), 1u);
    ASSERT_EQ(global.count(".plain"), 1u);
    EXPECT_NE(global[".plain"].find("#111111"), std::string::npos);
    EXPECT_EQ(page.size(), 2u);
    ASSERT_EQ(page.count(".shared"), 1u);
    EXPECT_NE(page[".shared"].find("#222222"), std::string::npos);
}

TEST_F(StyleRulesTest, ElementsWithEqualDeclarationsShareOneClass) {
    CssPageContext context(site.window(), site.page_rect());
    // The declaration text itself is the key: a new text gets the next number, a known one returns
    // the class it already has. Without declarations there is no class and no number is used up.
    std::string a = GetSharedCssClass(context, "\n\tcolor           : red;");
    std::string b = GetSharedCssClass(context, "\n\tcolor           : blue;");
    EXPECT_EQ(a, "cc01");
    EXPECT_EQ(b, "cc02");
    EXPECT_EQ(GetSharedCssClass(context, "\n\tcolor           : red;"), "cc01");
    EXPECT_EQ(GetSharedCssClass(context, ""), "");
    EXPECT_EQ(context.class_rules.at("cc02"), "\n\tcolor           : blue;");
}

} // namespace

namespace {

int css_page_linking_the_site_sheet(PageContext &context) {
    // The sheet is written only if a page claims to use it, and the plain test page would not do
    // so.
    save_state().site_style_used = true;
    return write_test_page(context);
}

using SiteSheetTest = HtmlgenTest;

TEST_F(SiteSheetTest, TheFirstCssPageWritesTheStyleClassesAndDefaultRulesIntoTheSiteSheet) {
    SiteBuilder site("site_sheet", 2);
    site.set_window("build_as", SiteBuilder::chars("cssht"));
    Symbol *global = site.object("global_styles"), *own = site.object("window_styles");
    Symbol *note = site.object("note"), *heading = site.object("heading");
    site.set(note, "fgc", SiteBuilder::chars("#123456"));
    site.set(heading, "justify", SiteBuilder::chars("right"));
    // The same style object is entered under heading2 for the site and for the window, so the
    // sheet shows which of the two rules has won by its selector: only the window's one names h2.
    site.set(global, "heading2", heading);
    site.set(own, "note", note);
    site.set(own, "heading2", heading);
    site.set_site("styles", global);
    site.set_window("styles", own);
    HtmlPageWriters writers{};
    writers.css_page = css_page_linking_the_site_sheet;
    install_page_writers(writers);
    run(site, 2);
    std::string sheet = read_text_file(out("site_g.css"));
    // Order matters in a sheet, as the later of two equally specific rules wins: hover has to
    // follow link and visited, and active has to follow hover. The default rules stand ahead of
    // the classes.
    const char *in_order[] = {
        "\n*                   { /* All Elements */",
        "\na:link              { /* Document Links */\n\tcolor           : #0000FF;\n\t}",
        "\na:visited           { /* Visited Links */\n\tcolor           : #800080;\n\t}",
        "\na:hover             { /* Hover Links */\n\tcolor           : #FF0000;\n\t}",
        "\na:active            { /* Active Links */\n\tcolor           : #FF0000;\n\t}",
        ("\nol,ul               { /* All Lists */\n\tmargin          : 1em;\n\tpadding-left    : "
         "2em;"),
        "\np                   { /* All Paragraphs */\n\tmargin-bottom   : 1em;\n\t}",
        // The window's own class replaces the site's, and selects its tag too.
        "\n.heading2,h2        {\n\ttext-align      : right;\n\t}",
        "\n.note               {\n\tcolor           : #123456;\n\t}",
    };
    std::size_t at = 0;
    for (const char *rule : in_order) {
        // Each search starts where the last rule was found, so a rule that is present but too
        // early fails as well.
        std::size_t found = sheet.find(rule, at);
        ASSERT_NE(found, std::string::npos) << rule << "\nin\n" << sheet;
        at = found;
    }
    EXPECT_EQ(count_of(sheet, "All Lists"), 1) << "the second page adds no rule";
}

} // namespace
