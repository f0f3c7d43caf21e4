// The element markup composer: embeds, fields and groups, and texts and pictures with their
// DHTML scene variants.
#include "htmlgen/element_composer.h"
#include "htmlgen/element_output.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "records/gpk_records.h"

namespace {

using ElementComposerTest = HtmlgenTest;

ElementOutput record(std::uint32_t kind, std::string opening, std::string attributes,
                     std::string closing) {
    ElementOutput e;
    e.kind = kind;
    e.serial = 7;
    e.opening = std::move(opening);
    e.attributes = std::move(attributes);
    e.closing = std::move(closing);
    return e;
}

class ComposerRun : public ElementComposerTest {
protected:
    void SetUp() override { ASSERT_EQ(start(site), 0u); }
    std::string compose(ElementOutput &e, std::uint8_t mode, int scenes = 0, int view = 1) {
        save_state().build_mode = mode;
        save_state().scene_count = scenes;
        save_state().scene_view = view;
        PageContext context(site.window(), site.page_rect());
        return ComposeElementMarkup(context, e);
    }
    SiteBuilder site{"composer"};
};

TEST_F(ComposerRun, EmbedsFieldsAndGroupsByMode) {
    struct Case {
        std::uint32_t kind;
        std::uint8_t mode;
        const char *identifier, *class_name, *expected;
    } cases[] = {
        {ELEMENT_MEDIA, BUILD_TABLE, "e3", "", "\n<embed id=\"e3\" src=\"a.mp3\">"},
        {ELEMENT_FLASH, BUILD_CSS, "e3", "k", "\t<embed id=\"e3\" class=\"k\" src=\"a.mp3\">"},
        {ELEMENT_LINKED_MEDIA, BUILD_XHTML, "", "", "\t<embed src=\"a.mp3\">"},
        {ELEMENT_FORM_FIELD, BUILD_TABLE, "e4", "", "\n\t\t<embed id=\"e4\" src=\"a.mp3\">"},
        {ELEMENT_FORM_FIELD, BUILD_CSS, "e4", "", "\t<embed id=\"e4\" src=\"a.mp3\">"},
    };
    for (const Case &c : cases) {
        ElementOutput e = record(c.kind, "<embed", " src=\"a.mp3\"", ">");
        e.identifier = c.identifier;
        e.class_name = c.class_name;
        EXPECT_EQ(compose(e, c.mode), c.expected) << c.kind << " in mode " << int(c.mode);
    }
    ElementOutput empty = record(ELEMENT_MEDIA, "", " src=\"a.mp3\"", ">");
    EXPECT_EQ(compose(empty, BUILD_TABLE), "") << "no opening, no element";
    ElementOutput other = record(4, "<p", "", "</p>");
    EXPECT_EQ(compose(other, BUILD_TABLE), "") << "an unknown kind";
}

TEST_F(ComposerRun, AFieldGroupOpensItsFieldset) {
    ElementOutput group = record(ELEMENT_FORM, "<form", " action=\"x\"", ">");
    group.identifier = "e12";
    group.class_name = "box";
    EXPECT_EQ(compose(group, BUILD_TABLE),
              "\n<form id=\"f12\" action=\"x\">\n<fieldset id=\"e12\" class=\"box\">");
    EXPECT_EQ(compose(group, BUILD_CSS), "<form id=\"f12\" action=\"x\">\n<fieldset id=\"e12\" "
                                         "class=\"box\">");
}

TEST_F(ComposerRun, TextsStartOnANewLineOnlyInTablePages) {
    ElementOutput text = record(ELEMENT_TEXT, "<div", " class=\"c\"", "</div>");
    text.variants[1] = ">hello";
    EXPECT_EQ(compose(text, BUILD_TABLE), "\n<div class=\"c\">hello</div>");
    EXPECT_EQ(compose(text, BUILD_DHTML), "\n<div class=\"c\">hello</div>");
    EXPECT_EQ(compose(text, BUILD_CSS), "<div class=\"c\">hello</div>");
    EXPECT_EQ(compose(text, BUILD_XHTML), "<div class=\"c\">hello</div>");
    ElementOutput bare = record(ELEMENT_TEXT, "<div", "", "</div>");
    EXPECT_EQ(compose(bare, BUILD_CSS), "<div</div>") << "no variant: the pieces alone";
    ElementOutput block = record(ELEMENT_TEXT_BLOCK, "<p>", "ignored", "</p>");
    block.variants[2] = "two";
    EXPECT_EQ(compose(block, BUILD_TABLE, 3, 2), "<p>two</p>");
    ElementOutput picture = record(ELEMENT_IMAGE, "<img", " src=\"a.gif\"", ">");
    picture.class_name = "pic";
    EXPECT_EQ(compose(picture, BUILD_CSS), "<img class=\"pic\" src=\"a.gif\">");
    picture.kind = ELEMENT_BITMAP;
    EXPECT_EQ(compose(picture, BUILD_CSS), "<img src=\"a.gif\">") << "only images carry a class";
}

TEST_F(ComposerRun, SceneVariantsBecomeAScriptWithAFallback) {
    ElementOutput text = record(ELEMENT_TEXT, "<div", "", "</div>");
    text.variants[3] = ">It's C:\\dir";
    text.variants[1] = ">first\r\nline\tend";
    EXPECT_EQ(compose(text, BUILD_DHTML, 3, 2),
              "\n\t\t<script type=\"text/javascript\"><!--//"
              "\n\t\t     if(3==TsScene) document.write('>It`s C:/dir');"
              "\n\t\telse document.write('>first\\nline end');"
              "//-->\n\t\t</script>\n\t\t<noscript>\n"
              "<div>first\r\nline\tend</div>\n\t\t</noscript>");
    EXPECT_EQ(page_settings().scene_script, "") << "the object has no preloaded images";

    ElementOutput lone = record(ELEMENT_TEXT, "<div", "", "</div>");
    lone.variants[1] = ">only";
    EXPECT_EQ(compose(lone, BUILD_DHTML, 3, 2), "\n<div</div>")
        << "one variant: no script, the default scene (which has none) shows";
    EXPECT_EQ(compose(lone, BUILD_DHTML, 3, 1), "\n<div>only</div>");
    EXPECT_EQ(compose(text, BUILD_TABLE, 3, 1), "\n<div>first\r\nline\tend</div>")
        << "scripts only in DHTML pages";
}

TEST_F(ComposerRun, ScenePicturesSwapTheirPreloadedSources) {
    GpkObject *source = site.add_box(10, 10, 40, 40);
    ASSERT_TRUE(source);
    source->sel_prev = reinterpret_cast<GpkObject *>(std::uintptr_t{2});
    ElementOutput picture = record(ELEMENT_IMAGE, "<img", " src=\"x\"", "\n'end'>");
    picture.source = source;
    picture.variants[2] = "b.gif";
    picture.variants[1] = "a.gif";
    std::string markup = compose(picture, BUILD_DHTML, 2, 1);
    source->sel_prev = nullptr;
    EXPECT_EQ(markup, "\n\t\t<script type=\"text/javascript\"><!--//"
                      "\n\t\tdocument.write('<img src=\"x\"');"
                      "\n\t\t     if(2==TsScene) document.write('b.gif');"
                      "\n\t\telse document.write('a.gif');"
                      "\n\t\tdocument.writeln('\\n\\'end\\'>');"
                      "//-->\n\t\t</script>\n\t\t<noscript>\n"
                      "<img src=\"x\"a.gif\n'end'>\n\t\t</noscript>");
    EXPECT_EQ(page_settings().scene_script,
              "\n\t     if(2==TsScene) Img7[0].src='b.gif';\n\telse Img7[0].src='a.gif';");
}

TEST(SceneEscapes, VariantsAndClosingsForScriptStrings) {
    struct Case {
        const char *in, *variant, *closing;
    } cases[] = {
        {"a'b", "a`b", "a\\'b"},
        {"'", "`", "\\'"},
        {"a\\'b", "a/'b", "a\\'b"},
        {"c:\\x\\\\y", "c:/x/\\y", "c:\\x\\\\y"},
        {"1\r\n2\n3\t4", "1\\n2\\n3 4", "1\\r\\n2\\n3 4"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(escape_scene_variant(c.in), c.variant) << c.in;
        EXPECT_EQ(escape_scene_closing(c.in), c.closing) << c.in;
    }
}

} // namespace
