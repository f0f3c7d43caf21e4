// Embedded players, Flash records, border styles, popup layers and the background sound's
// player object.
#include "htmlgen/element_chain.h"
#include "htmlgen/element_output.h"
#include "htmlgen/media_embeds.h"
#include "htmlgen/page_context.h"
#include "htmlgen/player_pages.h"
#include "htmlgen/popup_layers.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "records/gpk_records.h"

#include <fstream>

namespace {

// Fixture with a started site, a page context and one small video file. Tests call the writers
// directly and inspect the returned element's opening, attributes and closing separately.
class MediaEmbedsTest : public HtmlgenTest {
protected:
    // The site is started before the save state is filled in, and the clip is written last, when
    // the data folder is ready for it.
    void SetUp() override {
        ASSERT_EQ(start(site), 0u);
        save_state().current_file_name = "site";
        save_state().current_page = 1;
        clip = data.file("clip.avi");
        std::ofstream(clip) << "RIFF";
    }
    // Clears the names before the fixture's members are destroyed. One test points a name at a
    // static array, which must not be left in an object for the site to treat as its own memory.
    void TearDown() override {
        for (GpkObject *o : media)
            o->name = nullptr;
    }
    // Makes a box into an image object and records it, so that TearDown can reset its name. An
    // empty link is allowed and stands for an object with nothing to embed.
    GpkObject *image(const std::string &link) {
        GpkObject *o = site.add_box(40, 40, 200, 160);
        o->type = G_IMAGE;
        site.set_slot(o, "link", SiteBuilder::chars(link.c_str()));
        media.push_back(o);
        return o;
    }

    SiteBuilder site{"media_embeds"};
    // Must stay below site, because members are initialised in the order they are declared and
    // this one reads the site's window and page rectangle.
    PageContext context{site.window(), site.page_rect()};
    std::string clip;
    std::vector<GpkObject *> media;
    // Its 160 by 120 size is what the tests expect to find in the width and height attributes.
    const HtmlRect cell{0, 0, 160, 120};
};

TEST_F(MediaEmbedsTest, AVideoLinkIsAnEmbedWithThePlayerAttributes) {
    GpkObject *o = image("embed " + clip);
    site.set_slot(o, "htm_title", SiteBuilder::chars("Clip"));
    // The first rectangle supplies the size and the second the position, which is why left is 40
    // while the width is 160.
    ElementOutput *e = WriteMediaEmbed(context, cell, {40, 40, 200, 160}, o);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, ELEMENT_MEDIA);
    EXPECT_EQ(e->opening, "\t\t<embed");
    EXPECT_TRUE(e->attributes.starts_with(" type=\"application/x-mplayer2\" src=\""))
        << e->attributes;
    EXPECT_NE(e->attributes.find("clip.avi\" title=\"Clip\" width=\"160\" height=\"120\"\n"),
              std::string::npos)
        << e->attributes;
    EXPECT_EQ(count_of(e->attributes, "\n\t\t\t"), 9) << "each attribute on its own line";
    EXPECT_NE(e->attributes.find(std::string("\n\t\t\tPluginsPage=\"") + VIDEO_PLAYER_PAGE + "\""),
              std::string::npos);
    // The attributes end with the tag's own ">", so the three parts can be joined without adding
    // anything between them.
    EXPECT_TRUE(e->attributes.ends_with("\n\t\t\tAutoSize=\"0\">")) << e->attributes;
    EXPECT_EQ(e->closing, "\n\t\t</embed>");
    EXPECT_EQ(e->left, 40);
    EXPECT_EQ(e->source, o);
}

TEST_F(MediaEmbedsTest, DesignerTextsNameSizesAndMarkup) {
    GpkObject *o = image("embed " + clip);
    // A leading "autosize" is an instruction to the writer: it removes the width and height and is
    // itself cut from the output. The AutoStart after it replaces the default one, so eight
    // separate lines remain instead of nine.
    site.set_slot(o, "java_events", SiteBuilder::chars("autosize AutoStart=\"0\""));
    ElementOutput *e = WriteMediaEmbed(context, cell, cell, o);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->attributes.find("width="), std::string::npos) << e->attributes;
    EXPECT_EQ(e->attributes.find("autosize"), std::string::npos) << "cut from the front";
    EXPECT_EQ(count_of(e->attributes, "AutoStart"), 1) << "the designer's own";
    EXPECT_EQ(count_of(e->attributes, "\n\t\t\t"), 8);

    // Text that is markup takes the place of the whole element. The closing tag must then occur
    // once, from the designer's text, and not be added again.
    site.set_slot(o, "java_events", SiteBuilder::chars("<embed src=\"mine.avi\"></embed>"));
    e = WriteMediaEmbed(context, cell, cell, o);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->designer_markup);
    EXPECT_EQ(e->opening, "\t\t<embed src=\"mine.avi\"></embed>");
    EXPECT_EQ(count_of(e->opening + e->attributes + e->closing, "</embed>"), 1);
}

// Shows what happens to links that are not players: an image becomes an img tag, closed in the
// XHTML manner, and an address that cannot be a media source gets the placeholder name wrong.link.
TEST_F(MediaEmbedsTest, ImageAndEmailLinks) {
    save_state().build_mode = BUILD_XHTML;
    ElementOutput *e = WriteMediaEmbed(context, cell, cell, image("image pictures/a.png"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, ELEMENT_LINKED_MEDIA);
    EXPECT_EQ(e->opening, "\t<img");
    EXPECT_EQ(e->closing, " />");
    e = WriteMediaEmbed(context, cell, cell, image("email someone@example.org"));
    ASSERT_TRUE(e);
    EXPECT_NE(e->attributes.find(" src=\"wrong.link\""), std::string::npos) << e->attributes;
    // With neither link nor file name the writer returns null, so callers must check the result
    // before using it.
    GpkObject *bare = image("");
    EXPECT_EQ(WriteMediaEmbed(context, cell, cell, bare), nullptr) << "no link, no file";
}

TEST_F(MediaEmbedsTest, AFlashRecordGoesFirstWithItsRelativePath) {
    // An empty element is put in first, since inserting at the front could not be told from
    // appending in an empty list.
    context.elements.push_back(std::make_unique<ElementOutput>());
    // The array is static so that it outlives the object that points to it, and writable because
    // name is not a pointer to const.
    static char name[] = ".\\Movies\\Intro.SWF";
    GpkObject *o = image("");
    o->name = name;
    ElementOutput *e = WriteFlashEmbed(context, cell, cell, o);
    ASSERT_TRUE(e);
    // The context's list owns the new element through a unique_ptr, and the returned pointer only
    // refers to it.
    EXPECT_EQ(context.elements.front().get(), e);
    EXPECT_EQ(e->kind, ELEMENT_FLASH);
    EXPECT_EQ(e->opening, "\t\t<embed ");
    EXPECT_TRUE(e->attributes.starts_with("type=\"application/x-shockwave-flash\" "
                                          "src=\"./movies/intro.swf\" width=\"160\""))
        << e->attributes;
    EXPECT_NE(e->attributes.find(std::string("PluginsPage=\"") + FLASH_PLAYER_PAGE),
              std::string::npos);
    EXPECT_EQ(e->closing, "\n\t\t</embed>");
    // Slashes and case are changed in a copy. The source path in the object must survive, as it
    // may be needed again to find the file.
    EXPECT_STREQ(o->name, ".\\Movies\\Intro.SWF") << "the object keeps its own name";
}

TEST_F(MediaEmbedsTest, BorderStyles) {
    GpkObject *o = site.add_box(0, 0, 10, 10);
    o->line_width = 2;
    // The colour is stored with red in the lowest byte, so 0x0000FF comes out as #ff0000.
    o->bdc = 0x0000FF;
    struct Case {
        std::uint32_t border;
        int dash, padding;
        const char *style;
    } cases[] = {
        {4, 2, 0, " style=\"border:2px dashed #ff0000;\""},
        {4, 1, 0, " style=\"border:2px dotted #ff0000;\""},
        {4, 0, 3, " style=\"border:2px solid #ff0000;padding:3px;\""},
        {64, 0, 0, " style=\"border:2px outset #ff0000;\""},
        {2, 0, 0, ""},
        {0, 0, 0, ""},
    };
    for (const Case &c : cases) {
        o->border = c.border;
        o->line_style = c.dash;
        o->padding = static_cast<std::uint8_t>(c.padding);
        EXPECT_EQ(WriteBorderStyle(o), c.style) << c.border;
    }
    // A drawn border of zero width gives no style, even though the border value itself is one that
    // normally does.
    o->border = 4;
    o->line_width = 0;
    EXPECT_EQ(WriteBorderStyle(o), "");
}

// The last argument selects the set of default attributes. A default is left out when the
// designer's text already names it.
TEST_F(MediaEmbedsTest, PluginAttributesByKind) {
    EXPECT_EQ(WritePluginAttrs("", "\t", 4), "") << "Flash video";
    EXPECT_EQ(WritePluginAttrs("", "\t", 2),
              "\n\tAutoPlay=\"1\"\n\tLoop=\"1\"\n\tController=\"0\"");
    EXPECT_EQ(WritePluginAttrs("loop=\"0\"", "\t", 5),
              "\n\t vrml_dashboard=false\n\t sgi_dashboard=false");
    // The designer wrote "autostart" in lower case, yet it suppresses AutoStart, so names are
    // compared without regard to case.
    std::string video = WritePluginAttrs("autostart=\"0\"", "\t", 1);
    EXPECT_EQ(video.find("AutoStart"), std::string::npos);
    EXPECT_EQ(count_of(video, "\n\t"), 8);
}

// Twelve style blocks that open a popup list. The block after them is the trigger's own link, and
// the one after that holds the items. Nested lists begin with the same twelve.
const std::string STYLE_BLOCKS = "[~1~][~#ff0000~][~Arial#9#Bold#0#0#0~][~left~][~0~][~#cccccc~]"
                                 "[~raised~][~#000000~][~1~][~2~][~#ffffff~][~#000080~]";

TEST_F(MediaEmbedsTest, APopupLayerHasOneDivisionPerItem) {
    // Each item takes three blocks: label, link and image. Six inner blocks therefore make two
    // items, and an empty block still has to be present to keep the count right.
    std::string list = STYLE_BLOCKS +
                       "[~url http://example.org/~][~[~One~][~url http://example.org/a~][~~]"
                       "[~Two <b>~][~~][~~]~]";
    std::string layer, trigger;
    ASSERT_TRUE(WritePopupLayer(context, list, "", "", layer, trigger));
    EXPECT_EQ(layer,
              "<div style=\"position:absolute; visibility:hidden; z-index:9999; "
              "white-space:nowrap; width:320px;border: 1px solid #000000;\">\n"
              "\t<div onmouseover=\"tsPopupOver(this);\" onmouseout=\"tsPopupAway(this);\">\n"
              "\t<a href=\"http://example.org/a\">\n\t\tOne</a></div>\n"
              "\t<div onmouseover=\"tsPopupOver(this);\" onmouseout=\"tsPopupAway(this);\">\n"
              "\t<a href=\"\">\n\t\tTwo &lt;b&gt;</a></div>\n"
              "</div>\n");
    EXPECT_TRUE(
        trigger.starts_with(" href=\"http://example.org/\" onmouseover=\"tsPopupShow(this,1,"
                            "'#ff0000','"))
        << trigger;
    // The style blocks become arguments of the show call, with "raised" translated to the CSS word
    // outset.
    EXPECT_TRUE(
        trigger.ends_with(",'left',0,'#cccccc','outset','#000000',1,2,'#ffffff','#000080');\" "
                          "onmouseout=\"tsPopupHide(this);\""))
        << trigger;
    EXPECT_EQ(trigger.find("''"), std::string::npos);
    // A list with styles but no items is refused. Both strings were filled by the call before, so
    // this also shows that failure empties them.
    EXPECT_FALSE(WritePopupLayer(context, STYLE_BLOCKS, "", "", layer, trigger));
    EXPECT_TRUE(layer.empty());
    EXPECT_TRUE(trigger.empty());
}

TEST_F(MediaEmbedsTest, NestedPopupsSitOneTabDeeperAndRightImagesFollowTheLabel) {
    std::string icon = data.file("icon.gif");
    std::ofstream(icon) << "GIF89a";
    // The nested list is simply an item's link that starts with "popup". Its trigger link is
    // empty, so the nested anchor has handlers but no href.
    std::string inner =
        "popup " + STYLE_BLOCKS + "[~~][~[~Deep~][~url http://example.org/d~][~~]~]";
    std::string list =
        STYLE_BLOCKS + "[~~][~[~More~][~" + inner + "~][~~][~Pic~][~~][~" + icon + "~]~]";
    // Only the first match is replaced, and that belongs to the outer list; the inner one keeps
    // its left alignment. The 8 is the length of "[~left~]".
    list.replace(list.find("[~left~]"), 8, "[~right~]");
    std::string layer, trigger;
    ASSERT_TRUE(WritePopupLayer(context, list, "menu", "\t", layer, trigger));
    EXPECT_NE(layer.find("\t\t\t<div style=\"position:absolute"), std::string::npos) << layer;
    EXPECT_NE(layer.find("\n\t\t\t<div onmouseover=\"tsPopupOver(this);\""), std::string::npos)
        << layer;
    EXPECT_NE(layer.find("\t\t<a class=\"menu\" onmouseover=\"tsPopupShow(this,"),
              std::string::npos)
        << "the nested trigger is the item's anchor";
    // With images on the right, the label comes before the img tag inside the anchor.
    std::size_t label = layer.find("\t\t\tPic\n\t\t<img src=\"");
    EXPECT_NE(label, std::string::npos) << layer;
    EXPECT_NE(layer.find("icon.gif\" border=\"0\" align=\"absmiddle\" hspace=\"4\"></a></div>"),
              std::string::npos)
        << layer;
    EXPECT_TRUE(trigger.starts_with(" class=\"menu\" onmouseover")) << trigger;
}

// Quotes in both kinds of address, the trigger's and an item's, must be written as &#34; so that
// they stay inside the href.
TEST_F(MediaEmbedsTest, PopupAddressesStayInsideTheirAttributeAndNestingEnds) {
    std::string list = STYLE_BLOCKS + "[~url http://example.org/#\"x~][~[~One~][~url #a\"b~][~~]~]";
    std::string layer, trigger;
    ASSERT_TRUE(WritePopupLayer(context, list, "", "", layer, trigger));
    EXPECT_NE(layer.find("<a href=\"#a&#34;b\">"), std::string::npos) << layer;
    EXPECT_TRUE(trigger.starts_with(" href=\"http://example.org/#&#34;x\"")) << trigger;

    std::string nested = STYLE_BLOCKS + "[~~][~[~Last~][~~][~~]~]";
    // The list is built from the inside out: 40 levels wrapped around the last one make 41 in all,
    // more than the 32 that are written.
    for (int level = 0; level < 40; ++level)
        nested = STYLE_BLOCKS + "[~~][~[~Level~][~popup " + nested + "~][~~]~]";
    ASSERT_TRUE(WritePopupLayer(context, nested, "", "", layer, trigger));
    EXPECT_EQ(count_of(layer, "<div style="), 32) << "a list nested deeper stops there";
    // Stopping early must not leave a division open, so the opening and closing tags have to
    // balance.
    EXPECT_EQ(count_of(layer, "<div"), count_of(layer, "</div>"));
}

TEST_F(MediaEmbedsTest, TheSoundPlayerAsksNothingOfTheVisitor) {
    std::string sound = data.file("tune.wav");
    std::ofstream(sound) << "RIFF";
    save_state().build_mode = BUILD_XHTML;
    // The second argument controls looping: true gives Loop 1 here, and false gives 0 in the table
    // build below.
    std::string player = WriteMediaPlayerObject(sound, true);
    EXPECT_TRUE(
        player.starts_with("\t<object classid=\"CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95\""
                           "\n\t type=\"application/x-oleobject\""))
        << player;
    // A codebase attribute would tell the browser where to fetch a missing player, which could
    // raise an install prompt for the visitor.
    EXPECT_EQ(player.find("codebase"), std::string::npos);
    EXPECT_EQ(count_of(player, "<param "), 7);
    EXPECT_EQ(count_of(player, "\" />"), 7) << "every parameter closes as XHTML";
    EXPECT_NE(player.find("<param name=\"Loop\" value=\"1\" />"), std::string::npos);
    EXPECT_NE(
        player.find("tune.wav\" hidden=\"1\" autostart=\"1\" loop=\"1\" width=\"0\" height=\"0\">"
                    "</embed>\n\t</object>\n"),
        std::string::npos)
        << player;
    // Outside XHTML the parameters end with a plain ">", so no self-closing form may remain.
    save_state().build_mode = BUILD_TABLE;
    player = WriteMediaPlayerObject(sound, false);
    EXPECT_EQ(count_of(player, "\" />"), 0);
    EXPECT_NE(player.find("<param name=\"Loop\" value=\"0\">"), std::string::npos);
}

} // namespace
