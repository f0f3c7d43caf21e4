// Picture records, their image maps and the backgrounds elements take from boxes under them.
#include "htmlgen/element_chain.h"
#include "htmlgen/element_composer.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_output.h"
#include "htmlgen/page_context.h"
#include "htmlgen/picture_records.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "canvas/texture_fills.h"
#include "image/cpv2_image.h"
#include "records/gpk_records.h"

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <map>
#include <vector>

namespace {

// Builds boxes, texts and pictures on one site, links them into the selection chain and checks the
// records, image maps and backgrounds made from that chain. SetUp starts the run and fills in the
// save state that a page context works with; each test then makes its objects, takes their
// rectangles, calls chain and only then a writer. Picture properties and renders come from the
// test host, which is keyed by image or texture pointer and logs each render. The last test
// carries records on into composed markup and reads the img tag back as a browser would.
constexpr std::uint32_t CLEAR_GIF_DEPTH = 8 | (8 << 8);
// Bit 16 lies above the two low bytes used by the depth values, so it can be or-ed in without
// changing them: 0x0808 becomes 0x10808.
constexpr std::uint32_t TRANSPARENT_PICTURE = 0x10000;
constexpr std::uint32_t OPAQUE_PHOTO = 24 | (24 << 8);

// Owns the site and the images of the pictures it makes. The objects themselves belong to the
// site.
class PictureRecordsTest : public HtmlgenTest {
protected:
    // No page is saved here, so the file name, page number and picture extension that a page needs
    // are set by hand.
    void SetUp() override {
        ASSERT_EQ(start(site), 0u);
        save_state().current_file_name = "site";
        save_state().current_page = 1;
        save_state().image_extension = ".PNG";
    }
    // Runs before the site member is destroyed. The names and shadows point to memory the objects
    // do not own, and the images were allocated by picture(), so each is released or cleared here
    // first.
    void TearDown() override {
        for (GpkObject *o : pictures) {
            o->name = nullptr;
            delete o->image;
            o->image = nullptr;
            o->shadow = nullptr;
        }
    }
    GpkObject *box(int x1, int y1, int x2, int y2) {
        GpkObject *o = site.add_box(x1, y1, x2, y2);
        o->type |= G_FILLED;
        return o;
    }
    // The link text starts with its kind, such as "url", "image", "embed" or "popup", and is
    // stored in the object's link slot as a char value.
    GpkObject *linked_box(const HtmlRect &r, const std::string &link) {
        GpkObject *o = box(r.left, r.top, r.right, r.bottom);
        site.set_slot(o, "link", SiteBuilder::chars(link.c_str()));
        return o;
    }
    // Makes a picture object without decoding a file: the test host answers for the image with the
    // data given here.
    GpkObject *picture(const char *file, int x, int y, int w, int h, TestImageData data) {
        GpkObject *o = site.add_box(x, y, x + w, y + h);
        // Assigned, not or-ed as in box(), so nothing of the type that add_box gave remains.
        o->type = G_IMAGE;
        o->x = x, o->y = y, o->w = w, o->h = h;
        // The name is borrowed, not copied, so the caller's string must outlive every use of the
        // object.
        o->name = const_cast<char *>(file);
        o->image = new CPV2_Image(ImageId{0}, WindowHandle{0});
        o->transparent = 1;
        site.define(o);
        // Keyed by the image pointer, so the image has to exist before its data can be registered.
        test_host().images[o->image] = data;
        pictures.push_back(o);
        return o;
    }
    // Rebuilds the selection chain from nothing, in the order given, with the first object as its
    // head. Tests call it again before a further writer call, so none depends on what the previous
    // one left in the chain.
    void chain(std::initializer_list<GpkObject *> objects) {
        GpkObject *previous = nullptr;
        site.window()->gpkList->selection = nullptr;
        for (GpkObject *o : objects) {
            // Clears any link kept from an earlier chain; otherwise the last object could still
            // lead on to old ones.
            o->sel_next = nullptr;
            if (previous)
                previous->sel_next = o;
            else
                site.window()->gpkList->selection = o;
            previous = o;
        }
    }
    // The rectangle as the page sees it, which tests use in place of the coordinates they passed
    // to box().
    HtmlRect rect_of(PageContext &context, GpkObject *o) {
        HtmlRect r{};
        EXPECT_TRUE(GetElementRect(context, o, r, false));
        return r;
    }

    SiteBuilder site{"picture_records"};
    std::vector<GpkObject *> pictures;
};

TEST_F(PictureRecordsTest, OneLinkOverTheWholePictureIsAnAnchor) {
    GpkObject *b = box(0, 0, 200, 100);
    PageContext context(site.window(), site.page_rect());
    HtmlRect e = rect_of(context, b);
    GpkObject *link =
        linked_box({e.left - 5, e.top - 5, e.right + 5, e.bottom + 5}, "url http://example.org/");
    chain({b, link});
    ElementOutput *r = WritePictureRecord(context, e, e, b);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->link, "\t\t<a href=\"http://example.org/\">");
    EXPECT_EQ(r->opening, "\t\t\t<img") << "one more tab inside the anchor";
    EXPECT_EQ(r->closing.find("usemap"), std::string::npos);
}

TEST_F(PictureRecordsTest, PartialLinksMakeMapsNumberedPerPage) {
    GpkObject *b = box(0, 0, 200, 100);
    PageContext context(site.window(), site.page_rect());
    HtmlRect e = rect_of(context, b);
    GpkObject *link = linked_box({20, 10, 60, 40}, "url http://example.org/a");
    // Measured in the same way as the picture, since the expected coordinates are differences
    // between the two rectangles.
    HtmlRect l = rect_of(context, link);
    chain({b, link});
    std::uint16_t number = 0;
    std::string map = WriteImageMap(context, e, b, "\t\t", number, 1);
    EXPECT_EQ(number, 100);
    // Coordinates count from the picture's corner, and the right and bottom are the last pixel
    // inside: an area of 20,10,60,40 in a picture at 0,0 gives 20,10,59,39.
    EXPECT_EQ(map, "\t\t<map name=\"map100\">\n\t\t\t<area shape=\"rect\" coords=\"" +
                       std::to_string(l.left - e.left) + "," + std::to_string(l.top - e.top) + "," +
                       std::to_string(l.right - e.left - 1) + "," +
                       std::to_string(l.bottom - e.top - 1) +
                       "\" href=\"http://example.org/a\" alt=\"\">\n\t\t</map>")
        << "every area has its alternative text";
    // The same objects again, this time through the whole record, which must take the next map
    // number and name it in both the link and the usemap attribute.
    chain({b, link});
    ElementOutput *r = WritePictureRecord(context, e, e, b);
    ASSERT_TRUE(r);
    EXPECT_NE(r->link.find("<map name=\"map101\">"), std::string::npos) << "the page's second map";
    EXPECT_NE(r->closing.find(" usemap=\"#map101\""), std::string::npos);
    EXPECT_EQ(r->opening, "\t\t<img");
    // The designer's text replaces the empty alt; its ampersand and quotes become references so
    // that they cannot end the attribute.
    site.set_slot(link, "htm_alt", SiteBuilder::chars("Tom & \"Jerry\""));
    chain({b, link});
    EXPECT_NE(
        WriteImageMap(context, e, b, "\t\t", number, 1).find(" alt=\"Tom &amp; &#34;Jerry&#34;\">"),
        std::string::npos);
}

TEST_F(PictureRecordsTest, PopupEmbedAndImageLinksMakeNoArea) {
    std::string clip = data.file("clip.avi");
    // The clip exists on disk, so a missing file cannot be the reason that no area appears.
    std::ofstream(clip) << "RIFF";
    std::string popup = "popup [~1~][~#ff0000~][~Arial#9#Bold#0#0#0~][~left~][~0~][~#cccccc~]"
                        "[~raised~][~#000000~][~1~][~2~][~#ffffff~][~#000080~][~~]"
                        "[~[~One~][~url http://example.org/~][~~]~]";
    for (std::string link : {"embed " + clip, "image " + clip, popup}) {
        GpkObject *b = box(0, 0, 200, 100);
        PageContext context(site.window(), site.page_rect());
        HtmlRect e = rect_of(context, b);
        GpkObject *over = linked_box({20, 10, 60, 40}, link);
        chain({b, over});
        // A value that is neither 0 nor a map number, so the 0 expected afterwards shows that the
        // call itself resets it.
        std::uint16_t number = 7;
        EXPECT_EQ(WriteImageMap(context, e, b, "\t\t", number, 1), "") << link;
        EXPECT_EQ(number, 0);
    }
}

TEST_F(PictureRecordsTest, AFullyTransparentAreaIsANonBreakingSpace) {
    // A picture of 50 by 40 at 10,10, which gives the 10,10,60,50 used below. It has the
    // transparency flag, and its last rectangle is empty where the other pictures here have a full
    // one.
    GpkObject *p = picture("/nowhere/clear.gif", 10, 10, 50, 40,
                           {CLEAR_GIF_DEPTH | TRANSPARENT_PICTURE, 0xFF00, {0, 0, 10, 10}, {}});
    chain({p});
    PageContext context(site.window(), site.page_rect());
    ElementOutput *r = WritePictureRecord(context, {10, 10, 60, 50}, {10, 10, 60, 50}, p);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, ELEMENT_TEXT);
    EXPECT_EQ(r->opening, "\t&nbsp;");
    // The record is still added to the page, but as a text with no picture behind it.
    EXPECT_EQ(r->source, nullptr);
    ASSERT_EQ(context.elements.size(), 1u);
}

TEST_F(PictureRecordsTest, WithoutTitleOrDesignerTextAPictureIsABitmap) {
    GpkObject *b = box(0, 0, 120, 80);
    site.define(b);
    // Starts in the CSS mode and moves to tables further down with the same context, so the mode
    // has to be read at each call.
    save_state().build_mode = BUILD_CSS;
    PageContext context(site.window(), site.page_rect());
    HtmlRect e = rect_of(context, b);
    chain({b});
    ElementOutput *r = WritePictureRecord(context, e, e, b);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, ELEMENT_BITMAP);
    EXPECT_NE(r->closing.find(" title=\"\""), std::string::npos) << r->closing;
    EXPECT_FALSE(r->background.empty()) << "the CSS page shows it as a background";
    // The background is the variant of the scene view in force, not a separate picture.
    EXPECT_EQ(r->background, r->variants[save_state().scene_view]);
    EXPECT_EQ(r->identifier, "e" + std::to_string(r->serial));

    save_state().build_mode = BUILD_TABLE;
    // The designer's text goes into the tag as it stands, last before the closing bracket.
    site.set_slot(b, "java_events", SiteBuilder::chars("onclick=\"go()\""));
    chain({b});
    r = WritePictureRecord(context, e, e, b);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, ELEMENT_IMAGE) << "a designer's text keeps it an image";
    EXPECT_TRUE(r->closing.ends_with(" onclick=\"go()\">")) << r->closing;
    EXPECT_NE(r->closing.find(" align=\"left\" border=\"0\" vspace=\"0\" hspace=\"0\""),
              std::string::npos)
        << r->closing;
}

TEST_F(PictureRecordsTest, BordersAndDesignerMarkup) {
    // Only the address of this int is used, as a shadow pointer that is not null; nothing may read
    // a shadow through it.
    static int shadow_stand_in;
    GpkObject *p = picture("/nowhere/photo.png", 10, 10, 80, 60,
                           {OPAQUE_PHOTO, 0xFF00, {0, 0, 80, 60}, {0, 0, 80, 60}});
    p->border = 4;
    p->line_width = 3;
    chain({p});
    PageContext context(site.window(), site.page_rect());
    // The outer rectangle is the picture itself, 10 + 80 = 90 and 10 + 60 = 70. The inner one is 3
    // pixels smaller on each side for the line width: 13, 13, 87, 67.
    ElementOutput *r = WritePictureRecord(context, {13, 13, 87, 67}, {10, 10, 90, 70}, p);
    ASSERT_TRUE(r);
    EXPECT_NE(r->closing.find(" border=\"3\""), std::string::npos) << r->closing;
    p->shadow = reinterpret_cast<ObjectShadow *>(&shadow_stand_in);
    chain({p});
    r = WritePictureRecord(context, {13, 13, 87, 67}, {10, 10, 90, 70}, p);
    EXPECT_NE(r->closing.find(" border=\"0\""), std::string::npos) << "a drop shadow";
    // Without this the next case would already lose its border to the shadow, and the designer's
    // text would prove nothing.
    p->shadow = nullptr;
    site.set_slot(p, "java_events", SiteBuilder::chars("border=\"2\""));
    chain({p});
    r = WritePictureRecord(context, {13, 13, 87, 67}, {10, 10, 90, 70}, p);
    EXPECT_EQ(r->closing.find(" border=\"3\""), std::string::npos) << "the designer names it";
    // A complete img tag from the designer takes the place of the whole record: it becomes the
    // opening, and nothing is left to close.
    site.set_slot(p, "java_events", SiteBuilder::chars("<img src=\"mine.gif\">"));
    chain({p});
    // Earlier calls in this test may have rendered, so the count is compared with its value just
    // before the call.
    std::size_t renders = test_host().renders.size();
    r = WritePictureRecord(context, {13, 13, 87, 67}, {10, 10, 90, 70}, p);
    EXPECT_EQ(r->opening, "\t\t<img src=\"mine.gif\">");
    EXPECT_TRUE(r->designer_markup);
    EXPECT_TRUE(r->closing.empty());
    EXPECT_EQ(test_host().renders.size(), renders) << "nothing is rendered for it";
}

TEST_F(PictureRecordsTest, ATransparentTextTakesTheColourOfTheBoxUnderIt) {
    GpkObject *under = box(40, 40, 240, 80);
    // The low byte is red, so 0x336699 has red 99, green 66 and blue 33 and is written as
    // "#996633" in HTML.
    under->bgc = 0x336699;
    PageContext context(site.window(), site.page_rect());
    HtmlRect b = rect_of(context, under);
    // One less than the box's rectangle in width and height, chosen so that the text's own
    // rectangle comes out equal to the box's.
    GpkObject *text =
        site.add_text("Over", b.left, b.top, b.right - b.left - 1, b.bottom - b.top - 1);
    text->x = b.left, text->y = b.top, text->w = b.right - b.left - 1;
    text->h = b.bottom - b.top - 1;
    text->transparent = 1;
    HtmlRect t{};
    ASSERT_TRUE(GetElementRect(context, text, t, false));
    // The box is measured again with the last argument true, and this second result is the one
    // compared with the text.
    ASSERT_TRUE(GetElementRect(context, under, b, true));
    // The test rests on the two rectangles being equal, so a mismatch ends it here with both sets
    // of numbers instead of a puzzling colour failure.
    if (t.left != b.left || t.right != b.right || t.top != b.top || t.bottom != b.bottom)
        GTEST_FAIL() << "the text does not lie exactly on the box " << t.left << "," << t.top << ","
                     << t.right << "," << t.bottom << " / " << b.left << "," << b.top << ","
                     << b.right << "," << b.bottom;
    chain({text, under});
    EXPECT_EQ(GetElementBackground(context, text), "#996633");
    // The call changes the chain: the text is gone from it and the box is left as a marked head
    // with nothing after it.
    EXPECT_EQ(site.window()->gpkList->selection, under) << "the chain holds the box alone";
    EXPECT_EQ(under->sel_next, nullptr);
    EXPECT_EQ(chain_mark(under), CHAIN_HEAD_MARK);

    save_state().build_mode = BUILD_CSS;
    text->transparent = 0;
    chain({text, under});
    // The box is still under the text, so the empty result comes from the opaque text in this
    // mode.
    EXPECT_EQ(GetElementBackground(context, text), "") << "an opaque text in a CSS page";
}

TEST_F(PictureRecordsTest, AGradientBoxGivesAStripOfItsPicture) {
    struct Case {
        // A width or height of 0 stands for the box's full size.
        int angle, width, height;
    } cases[] = {{180, 16, 0}, {90, 0, 16}, {30, 0, 0}};
    // A gradient along one axis repeats across the other, so a strip of 16 pixels is enough: 180
    // degrees gives 16 wide at full height, 90 gives full width at 16 high. At 30 degrees the
    // colour changes along both axes and the whole box is rendered.
    for (const Case &c : cases) {
        GpkObject *under = box(40, 40, 240, 100);
        auto *gradient = new CTextureGradient(0x0000FF, 0xFF0000, c.angle);
        under->texture = gradient;
        // The host describes the fill under the texture's pointer, so this entry has to be in
        // place before anything asks for the background.
        test_host().fills[gradient] = {2, c.angle, "", false};
        PageContext context(site.window(), site.page_rect());
        HtmlRect b{};
        ASSERT_TRUE(GetElementRect(context, under, b, true));
        GpkObject *text = site.add_text("Over", b.left, b.top, 10, 10);
        text->x = b.left, text->y = b.top, text->w = b.right - b.left - 1;
        text->h = b.bottom - b.top - 1;
        text->transparent = 1;
        chain({text, under});
        // Leaves only this case's render in the log, so the count of 1 and index 0 below refer to
        // it.
        test_host().renders.clear();
        std::string picture = GetElementBackground(context, text);
        EXPECT_FALSE(picture.empty()) << c.angle;
        ASSERT_EQ(test_host().renders.size(), 1u) << c.angle;
        const TestRender &r = test_host().renders[0];
        EXPECT_EQ(r.width, c.width ? c.width : b.right - b.left) << c.angle;
        EXPECT_EQ(r.height, c.height ? c.height : b.bottom - b.top) << c.angle;
        // Cleared before the delete, so the box does not keep a pointer to a freed texture.
        under->texture = nullptr;
        delete gradient;
        // Boxes of all the cases share one place; marking these as deleted keeps them from
        // counting as live objects in the next round.
        under->state = text->state = OBJECT_DELETED;
    }
}

} // namespace

namespace {

// The one "<img" tag of the markup and its attributes, with their values as a browser reads
// them (character references resolved); empty when the markup holds no img tag or more than one.
std::map<std::string, std::string> img_attributes(const std::string &markup) {
    std::map<std::string, std::string> found;
    std::size_t at = markup.find("<img");
    // A second tag means that some value broke out of its attribute; the map is then empty, and
    // the checks on src and title fail.
    if (at == std::string::npos || markup.find("<img", at + 1) != std::string::npos) return found;
    std::size_t i = at + 4;
    while (i < markup.size() && markup[i] != '>') {
        // The slash is skipped like a space, so an XHTML tag ending in " />" reaches its bracket
        // cleanly.
        while (i < markup.size() && (markup[i] == ' ' || markup[i] == '/'))
            ++i;
        // Only attributes of the form name="value" are read. One without quotes, such as border=0,
        // ends the scan and keeps what was found so far.
        std::size_t name_end = markup.find_first_of("= >", i);
        if (name_end == std::string::npos || markup[name_end] != '=' || markup[name_end + 1] != '"')
            break;
        std::size_t value_end = markup.find('"', name_end + 2);
        if (value_end == std::string::npos) break;
        std::string value = markup.substr(name_end + 2, value_end - name_end - 2);
        // The ampersand is resolved last, so "&amp;lt;" yields "&lt;" and not "<". Each search
        // goes on one character past the last replacement, so a resolved ampersand is not resolved
        // a second time.
        for (auto [reference, c] : {std::pair{"&#34;", "\""}, {"&lt;", "<"}, {"&amp;", "&"}})
            for (std::size_t r = value.find(reference); r != std::string::npos;
                 r = value.find(reference, r + 1))
                value.replace(r, std::strlen(reference), c);
        found[markup.substr(i, name_end - i)] = value;
        i = value_end + 1;
    }
    return found;
}

} // namespace

// A page base, a copied picture's name and the alternative text reach their attributes whole
// in every mode: quotes and angle brackets end no attribute.
TEST_F(PictureRecordsTest, HostileNamesStayInsideTheirAttributes) {
    // Written raw, the quote and bracket would close the src attribute and its tag, and a second
    // img tag with an onerror attribute would follow.
    const std::string hostile = "q\"><img src=x onerror=alert(6)>";
    // Spaces, quotes, ampersands and angle brackets are all legal in a POSIX file name, so a real
    // file can carry them.
    std::string file = data.file("tom \"&\" <jerry>.gif");
    std::ofstream(file) << "GIF89a-data";
    for (std::uint8_t mode : {BUILD_TABLE, BUILD_DHTML, BUILD_CSS, BUILD_XHTML}) {
        SCOPED_TRACE(int(mode));
        save_state().build_mode = mode;
        save_state().current_file_name = hostile;
        // Each mode starts with no record of the files that the one before wrote, so the same
        // names can be expected in all four rounds.
        save_state().written_files->clear();
        PageContext context(site.window(), site.page_rect());

        GpkObject *rendered = box(0, 0, 120, 80);
        site.set_slot(rendered, "htm_title", SiteBuilder::chars("Tom & \"Jerry\" <say>"));
        HtmlRect e = rect_of(context, rendered);
        chain({rendered});
        ElementOutput *r = WritePictureRecord(context, e, e, rendered);
        ASSERT_TRUE(r);
        // Forced in every mode, because a bitmap record may be composed without the img tag that
        // the checks read.
        r->kind = ELEMENT_IMAGE;
        auto tag = img_attributes(ComposeElementMarkup(context, *r));
        // A search from the end limited to position 0 tests for a prefix. The spaces are encoded
        // as %20, while the quote and brackets come back unchanged once their references are
        // resolved.
        EXPECT_EQ(tag["src"].rfind("q\"><img%20src=x%20onerror=alert(6)>00", 0), 0u)
            << ComposeElementMarkup(context, *r);
        EXPECT_EQ(tag["title"], "Tom & \"Jerry\" <say>");
        // Asked with count, since indexing a map would insert the missing name.
        EXPECT_EQ(tag.count("onerror"), 0u);

        // The depth value comes without the transparency flag, so the file is taken as a visible
        // picture and copied under its own name.
        GpkObject *copied = picture(file.c_str(), 200, 10, 50, 40,
                                    {CLEAR_GIF_DEPTH, 0xFF00, {0, 0, 50, 40}, {0, 0, 50, 40}});
        HtmlRect c = rect_of(context, copied);
        chain({copied});
        r = WritePictureRecord(context, c, c, copied);
        ASSERT_TRUE(r);
        r->kind = ELEMENT_IMAGE;
        std::string markup = ComposeElementMarkup(context, *r);
        tag = img_attributes(markup);
        EXPECT_EQ(tag["src"], "tom%20\"&\"%20<jerry>.gif") << markup;
        EXPECT_EQ(tag["alt"], "tom%20\"&\"%20<jerry>.gif") << markup;
        // The copy on disk keeps its real spaces; only the attributes hold the encoded form.
        EXPECT_TRUE(file_exists(out("tom \"&\" <jerry>.gif")));
    }
}
