// The CSS rule of each element of a CSS page: rectangle corrections by kind and control, the
// shared class part, the element's own declarations and the position.
#include "htmlgen/element_css.h"

#include "htmlgen/element_output.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "image/cpv2_image.h"
#include "records/gpk_records.h"

namespace {

class ElementCssTest : public HtmlgenTest {
protected:
    ElementCssTest() {
        reset_save_state();
        reset_page_settings();
        save_state().build_mode = BUILD_CSS;
        save_state().unit = UNIT_PX;
    }
    // The test's program keeps no picture hooks, so the pictures go with the test.
    ~ElementCssTest() override {
        for (GpkObject *o = site.window()->gpkList->first; o; o = o->z_next) {
            delete o->image;
            o->image = nullptr;
        }
    }
    ElementOutput element(GpkObject *o, std::uint32_t kind, int x, int y, int w, int h) {
        ElementOutput e;
        e.kind = kind;
        e.source = o;
        e.left = x, e.top = y, e.right = x + w, e.bottom = y + h;
        return e;
    }
    GpkObject *text(const char *words, int x, int y, int w, int h) {
        GpkObject *o = site.add_text(words, x, y, w, h);
        o->font_spec = engine_text_copy("Arial#10#Normal#0#0#0");
        o->fgc = 0x000080;
        o->bgc = 0xFFFFFF;
        o->transparent = 1;
        o->border = BORDER_NONE;
        site.define(o);
        return o;
    }
    GpkObject *field(int x, int y, int w, int h) {
        GpkObject *o = site.add_field(2, x, y, x + w, y + h);
        o->border = BORDER_NONE;
        site.define(o);
        return o;
    }
    std::string rule(ElementOutput &e, const char *id = "e1", const char *tag = "div") {
        int width = 640, height = 480;
        return WriteElementCss(context, e, width, height, id, tag, true);
    }

    SiteBuilder site{"element_css"};
    CssPageContext context{site.window(), site.page_rect()};
};

// A drawing-list entry has no definition: its picture is placed and shown all the same.
TEST_F(ElementCssTest, AnElementWithoutDefinitionIsPlacedAndShowsItsPicture) {
    GpkObject *o = site.add_box(10, 10, 50, 50);
    ElementOutput e = element(o, ELEMENT_BITMAP, 10, 10, 40, 40);
    e.background = "site001001.gif";
    std::string written = rule(e, "e1", "span");
    EXPECT_EQ(written.rfind("span#e1", 0), 0u) << written;
    EXPECT_NE(written.find("url(site001001.gif)"), std::string::npos) << written;
    EXPECT_NE(written.find("left            :  10px;"), std::string::npos) << written;
    EXPECT_NE(written.find("width           :  40px;"), std::string::npos) << written;
    EXPECT_NE(written.find("height          :  40px;"), std::string::npos) << written;
    e.source = nullptr;
    EXPECT_EQ(rule(e), "") << "nothing to place";
}

TEST_F(ElementCssTest, TwoEqualTextsShareOneClassAndKeepOnlyTheirPlace) {
    ElementOutput first = element(text("Fish", 20, 20, 100, 20), ELEMENT_TEXT, 20, 20, 100, 20);
    ElementOutput second = element(text("Chips", 20, 60, 100, 20), ELEMENT_TEXT, 20, 60, 100, 20);
    std::string a = rule(first, "e1"), b = rule(second, "e2");
    EXPECT_EQ(first.class_name, "cc01");
    EXPECT_EQ(second.class_name, "cc01");
    EXPECT_EQ(b, "div#e2              {"
                 "\n\tposition        : absolute;\n\tleft            :  20px;"
                 "\n\ttop             :  60px;\n\twidth           : 100px;"
                 "\n\theight          :  20px;\n\t}\n");
    ASSERT_EQ(context.class_rules.count("cc01"), 1u);
    const std::string &shared = context.class_rules.at("cc01");
    EXPECT_NE(shared.find("\n\tcolor           : #800000;"), std::string::npos) << shared;
    EXPECT_NE(shared.find("\n\tborder          :   0px solid"), std::string::npos) << shared;
    EXPECT_EQ(a.find("color"), std::string::npos) << a;
}

// The site sheet's universal rule takes all margins and paddings; an HTML text's paragraphs,
// lists and tables get theirs back, so that they sit where the canvas draws them.
TEST_F(ElementCssTest, AnHtmlTextsBlocksKeepTheirSpacingAndAPlainTextsRuleIsAlone) {
    GpkObject *o = text("<p>Fish</p><ul><li>Chips</li></ul>", 20, 20, 200, 100);
    o->text_kind = TEXT_KIND_HTML;
    ElementOutput html = element(o, ELEMENT_TEXT, 20, 20, 200, 100);
    const std::string r = rule(html, "e3");
    const std::string blocks = "\t}\ndiv#e3 *            {\n\tmargin          : revert;"
                               "\n\tpadding         : revert;\n\t}\n";
    ASSERT_GE(r.size(), blocks.size()) << r;
    EXPECT_EQ(r.substr(r.size() - blocks.size()), blocks) << r;
    EXPECT_EQ(r.rfind("div#e3              {", 0), 0u) << r;

    ElementOutput plain =
        element(text("<p>Fish</p>", 20, 140, 200, 20), ELEMENT_TEXT, 20, 140, 200, 20);
    const std::string p = rule(plain, "e4");
    EXPECT_EQ(p.find("revert"), std::string::npos) << p;
    EXPECT_EQ(p.find(" *"), std::string::npos) << p;
}

TEST_F(ElementCssTest, APaddingThatLeavesNoRoomIsResetAndTheBoxKeepsItsSize) {
    GpkObject *o = text("Tight", 10, 10, 15, 40);
    o->padding = 10;
    ElementOutput e = element(o, ELEMENT_TEXT, 10, 10, 15, 40);
    std::string r = rule(e);
    EXPECT_NE(r.find("\n\tpadding         : 0;"), std::string::npos) << r;
    EXPECT_NE(r.find("\n\twidth           :  15px;"), std::string::npos) << r;
    o->padding = 5;
    ElementOutput roomy = element(o, ELEMENT_TEXT, 10, 10, 40, 40);
    r = rule(roomy);
    EXPECT_NE(r.find("\n\twidth           :  30px;"), std::string::npos) << r;
    EXPECT_NE(context.class_rules.at(roomy.class_name).find("\n\tpadding         :   5px;"),
              std::string::npos);
}

TEST_F(ElementCssTest, FormControlsOfTheirDefaultSizeLeaveItToTheBrowser) {
    ElementOutput button = element(field(10, 10, 80, 22), ELEMENT_FORM_FIELD, 10, 10, 80, 22);
    button.control_kind = 1;
    std::string r = rule(button);
    EXPECT_EQ(r.find("height"), std::string::npos) << r;
    EXPECT_NE(r.find("width           :  80px;"), std::string::npos) << r;

    ElementOutput check = element(field(10, 40, 17, 17), ELEMENT_FORM_FIELD, 10, 40, 17, 17);
    check.control_kind = 8;
    r = rule(check);
    EXPECT_EQ(r.find("width"), std::string::npos) << r;
    EXPECT_NE(r.find("top             :  41px;"), std::string::npos) << r;
    EXPECT_NE(r.find("height          :  17px;"), std::string::npos) << r;
}

TEST_F(ElementCssTest, ATurnedImageGetsAPlainBorderOfNoWidth) {
    GpkObject *o = site.add_box(100, 100, 200, 150);
    o->type = 0x200;
    o->image = new CPV2_Image("turned.png", WindowHandle{}, 0);
    o->image->SetRotation(45);
    o->border = BORDER_RAISED;
    site.define(o);
    ElementOutput e = element(o, ELEMENT_IMAGE, 100, 100, 100, 50);
    std::string r = rule(e);
    std::string classes = context.class_rules.count(e.class_name)
                              ? context.class_rules.at(e.class_name)
                              : std::string();
    EXPECT_NE(classes.find("\n\tborder          :   0px solid"), std::string::npos) << classes;
    EXPECT_NE(r.find("left            : 100px;"), std::string::npos) << r;
}

TEST_F(ElementCssTest, TheCommentShowsTheStartOfTheContent) {
    GpkObject *o = text("x", 10, 10, 100, 20);
    ElementOutput e = element(o, ELEMENT_TEXT, 10, 10, 100, 20);
    e.variants[save_state().scene_view] = "\t\tFresh fish<br />and chips /* today */ at noon";
    std::string r = rule(e);
    EXPECT_EQ(r.rfind("div#e1              { /* Fresh fish\\and chips    ... */", 0), 0u) << r;
    ElementOutput brief = element(o, ELEMENT_TEXT, 10, 10, 100, 20);
    brief.variants[save_state().scene_view] = "Line one\nline two";
    r = rule(brief, "e2");
    EXPECT_NE(r.find("{ /* Line one\\line two */"), std::string::npos) << r;
}

TEST_F(ElementCssTest, AColourTheStyleClassHoldsIsNotRepeated) {
    Symbol *style = site.object("note");
    GpkObject *o = text("Note", 10, 10, 100, 20);
    o->styleclass = style;
    save_state().element_map[get_symbol_name(style)] = const_cast<char *>("note");
    save_state().document_styles[".note"] =
        ".note {\n\tcolor           : #800000;\n\tborder          :   0px solid #000000;}";
    ElementOutput e = element(o, ELEMENT_TEXT, 10, 10, 100, 20);
    e.link = "\t\t<a href=\"x.htm\">";
    std::string r = rule(e);
    EXPECT_EQ(e.class_name, "note");
    EXPECT_EQ(r.find("color           : #800000"), std::string::npos) << r;
    EXPECT_NE(r.find("font            :"), std::string::npos) << r;
    EXPECT_EQ(save_state().link_reset_list, ".note ");
    rule(e, "e2");
    EXPECT_EQ(save_state().link_reset_list, ".note ") << "a class is listed once";
}

TEST_F(ElementCssTest, FieldsInTheSystemColoursDrawNoBackground) {
    GpkObject *o = field(10, 10, 120, 24);
    o->bgc = 0xFFFFFF;
    ElementOutput e = element(o, ELEMENT_FORM_FIELD, 10, 10, 120, 24);
    e.control_kind = 0x80;
    EXPECT_EQ(rule(e).find("background"), std::string::npos);
    o->bgc = 0x00FFFF;
    ElementOutput yellow = element(o, ELEMENT_FORM_FIELD, 10, 10, 120, 24);
    yellow.control_kind = 0x80;
    std::string r = rule(yellow, "e2");
    EXPECT_NE(r.find("\n\tbackground-color: #ffff00;"), std::string::npos) << r;
}

} // namespace
