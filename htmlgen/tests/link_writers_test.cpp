// The link language and the link attributes, anchors, targets and tooltips made from it.
#include "htmlgen/element_markup.h"
#include "htmlgen/link_writers.h"
#include "htmlgen/page_context.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <fstream>

namespace {

// Fixture for tests that share one small site: open_site starts it and sets the save state, and
// data_file puts source files where links can find them. The tests then switch output styles by
// changing save_state().build_mode between calls.
class LinkWritersTest : public HtmlgenTest {
protected:
    // A six-page site whose page 3 is titled "Shop", written up to page 4.
    void open_site(SiteBuilder &site, std::uint8_t mode) {
        // The title is stored before start() runs, so that "title Shop" can later be resolved to
        // page 3.
        site.set_page(3, "title", SiteBuilder::chars("Shop"));
        for (int n = 1; n <= 6; ++n)
            site.page(n);
        // The fatal ASSERT form compiles only in a function returning void, which is why this
        // helper hands nothing back to the test.
        ASSERT_EQ(start(site), 0u);
        HtmlSaveState &s = save_state();
        s.build_mode = mode;
        // Page 4 is the point that relative links count from: "page next" becomes site_005.htm and
        // "page previous" site_003.htm.
        s.current_page = 4;
        s.current_file_name = "site";
    }
    // Binary mode keeps the bytes exactly as given, so a copied file can be compared with its
    // source text. The stream is a temporary that closes at the end of the statement, so the file
    // is complete before a link writer reads it.
    void data_file(const std::string &name, const std::string &text = "x") {
        std::ofstream(data.file(name), std::ios::binary) << text;
    }
};

// Checks the three results of WriteLinkHref for each link text: the returned target, the kind, and
// the extra text that belongs to that kind, such as an anchor name, script attributes or a popup
// list.
TEST_F(LinkWritersTest, TheLinkLanguage) {
    SiteBuilder site("links_language", 6);
    open_site(site, BUILD_TABLE);
    data_file("a.txt");
    data_file("b.txt");
    data_file("song.wav");
    const struct {
        const char *link;
        const char *target;
        std::uint16_t kind;
        const char *extra;
    } cases[] = {
        {"email  a@b", "mailto:a@b", LINK_EMAIL, ""},
        {"page next", "site_005.htm", LINK_PAGE, ""},
        {"page previous", "site_003.htm", LINK_PAGE, ""},
        {"page first", "site.htm", LINK_PAGE, ""},
        {"page 12", "site_006.htm", LINK_PAGE, ""},
        {"page 2 of shop.htm", "shop_002.htm", LINK_PAGE, ""},
        {"page 2 of  Shop", "shop_002.htm", LINK_PAGE, ""},
        {"page 1000 of shop.htm", "shop_999.htm", LINK_PAGE, ""},
        {"page 3 of ./sub/other.htm", "./sub/other_003.htm", LINK_PAGE, ""},
        {"title Shop", "site_003.htm", LINK_PAGE, ""},
        {"title Nowhere", "#Nowhere", LINK_PAGE, ""},
        {"book 2#top^here", "site_002.htm#top", LINK_BOOKMARK, "here"},
        {"book intro", "#intro", LINK_BOOKMARK, ""},
        {"book #part^a", "#part", LINK_BOOKMARK, "a"},
        {"book x#part", "#part", LINK_BOOKMARK, ""},
        {"book ^here", "", LINK_BOOKMARK, "here"},
        {"url http://example.org/a", "http://example.org/a", LINK_URL, ""},
        {"system notepad", "notepad", LINK_FILE, ""},
        {"file a.txt;  b.txt", "", LINK_FILE, ""},
        {"file .\\Docs\\Read.TXT", "./docs/read.txt", LINK_FILE, ""},
        {"file missing.pdf", "missing.pdf", LINK_FILE, ""},
        {"audio song.wav", "song.wav", LINK_FILE, ""},
        {"image pic.gif", "pic.gif", LINK_IMAGE, ""},
        {"java onclick=\"go()\"", "", LINK_SCRIPT, "onclick=\"go()\""},
        {"popup [~1~][~2~][~3~][~4~][~5~][~6~][~7~][~8~][~9~][~10~][~11~][~12~][~13th~]", "13th",
         LINK_POPUP, "[~1~][~2~][~3~][~4~][~5~][~6~][~7~][~8~][~9~][~10~][~11~][~12~][~13th~]"},
        {"popup [~only~]", "", LINK_POPUP, "[~only~]"},
        {"Page next", "", 0, ""},
        {"urlhttp://x", "", 0, ""},
        {"", "", 0, ""},
    };
    // Both output variables are made anew for each row, so a value left by one row cannot satisfy
    // the next.
    for (const auto &c : cases) {
        std::uint16_t kind = 0;
        std::string extra;
        EXPECT_EQ(WriteLinkHref(c.link, kind, extra), c.target) << c.link;
        EXPECT_EQ(kind, c.kind) << c.link;
        EXPECT_EQ(extra, c.extra) << c.link;
    }
    // Copying is a side effect of resolving the link. The row with two files returns an empty
    // target, since one href cannot name both, yet both must reach the output folder.
    EXPECT_EQ(read_text_file(out("a.txt")), "x") << "both files of a list are copied";
    EXPECT_TRUE(file_exists(out("b.txt")));
    EXPECT_TRUE(file_exists(out("song.wav")));
}

// One box goes through a series of slot changes, and slots set earlier stay in force unless they
// are overwritten. The order of the steps therefore decides what each check sees.
TEST_F(LinkWritersTest, MediaLinksMakeHrefsAnchorsAndSounds) {
    SiteBuilder site("links_media", 6);
    open_site(site, BUILD_TABLE);
    data_file("song.wav");
    GpkObject *box = site.add_box(10, 10, 50, 50);
    std::uint16_t kind = 0;
    EXPECT_EQ(WriteMediaLink(box, 1, true, kind), "");
    EXPECT_EQ(kind, 0);
    site.set_slot(box, "link", SiteBuilder::chars("book 2#top^here"));
    // The link splits at the caret: "2#top" becomes the href and "here" the name of the anchor
    // itself.
    EXPECT_EQ(WriteMediaLink(box, 1, true, kind), "href=\"site_002.htm#top\" name=\"here\"");
    EXPECT_EQ(kind, LINK_BOOKMARK);
    EXPECT_EQ(WriteMediaLink(box, 1, false, kind), "site_002.htm#top here")
        << "without href the anchor stays the designer's text";
    // A double quote in an address is written as &#34;, because a raw one would end the href
    // attribute early.
    site.set_slot(box, "link", SiteBuilder::chars("email  \"a\"@b"));
    EXPECT_EQ(WriteMediaLink(box, 1, true, kind), "href=\"mailto:&#34;a&#34;@b\"");
    // The word "unknown" in the link slot counts as no link, which lets the audio slot supply the
    // target.
    site.set_slot(box, "link", SiteBuilder::chars("unknown"));
    site.set_slot(box, "audio", SiteBuilder::chars("song.wav"));
    EXPECT_EQ(WriteMediaLink(box, 1, true, kind), "href=\"song.wav\"");
    EXPECT_EQ(kind, LINK_FILE) << "an audio slot alone links to the copied sound";
    EXPECT_TRUE(file_exists(out("song.wav")));
    // The audio slot still holds song.wav here, so this also shows that a real link takes
    // precedence over the sound.
    site.set_slot(box, "link", SiteBuilder::chars("url http://example.org/"));
    site.set_slot(box, "link_blank", YESSYM);
    EXPECT_EQ(WriteMediaLink(box, 1, true, kind), "href=\"http://example.org/\"");
    // The new-window mark is a flag added to the kind, so callers must test bits and not compare
    // the whole value.
    EXPECT_EQ(kind, LINK_URL | LINK_NEW_WINDOW);
    // The add-on folders must exist before the embed link is written, because their files are
    // copied during that call. The parent is created first, as mkdir makes one level only.
    ASSERT_EQ(mkdir(data.file("Website add-on").c_str(), 0777), 0);
    ASSERT_EQ(mkdir(data.file("Website add-on/player").c_str(), 0777), 0);
    std::ofstream(data.file("Website add-on/player/skin.js")) << "skin";
    std::ofstream(data.file("Website add-on/player/.hidden")) << "hidden";
    // An embed link returns the bare lower-case path even though href was asked for. The
    // link_blank slot is still set, but the kind carries no new-window flag.
    site.set_slot(box, "link", SiteBuilder::chars("embed ./Media/Clip.swf"));
    site.set_slot(box, "MMPlayer", SiteBuilder::chars("<object><player>"));
    EXPECT_EQ(WriteMediaLink(box, 1, true, kind), "./media/clip.swf");
    EXPECT_EQ(kind, LINK_EMBED);
    EXPECT_EQ(read_text_file(out("skin.js")), "skin") << "the player's add-on files come along";
    EXPECT_FALSE(file_exists(out(".hidden")));
    // Setting the audio slot to "unknown" takes the sound away again. The script text then comes
    // back without an href, its CR LF pair reduced to a single line feed.
    site.set_slot(box, "audio", SiteBuilder::chars("unknown"));
    site.set_slot(box, "link", SiteBuilder::chars("java onclick=\"go()\"\r\nonblur=\"x()\""));
    EXPECT_EQ(WriteMediaLink(box, 1, true, kind), "onclick=\"go()\"\nonblur=\"x()\"");
}

// Rollover handlers depend on the build mode, on the element number and on whether the designer
// has supplied a handler. The test changes one of these at a time.
TEST_F(LinkWritersTest, PositionedTextLinksGetRolloverHandlers) {
    SiteBuilder site("links_rollover", 6);
    open_site(site, BUILD_DHTML);
    GpkObject *text = site.add_text("Next page", 10, 10, 100, 20);
    text->fgc = 0x00FF00;
    site.set_slot(text, "link", SiteBuilder::chars("page next"));
    std::uint16_t kind = 0;
    // Entering passes the address and a final 1; leaving passes the text's own colour, taken from
    // fgc, to put it back. Both name IDP[1], the script variable declared for this element.
    const std::string handlers =
        "href=\"site_005.htm\" onmouseover=\"OnTsOver(0,IDP[1],0,0,0,'site_005.htm',1)\" "
        "onmouseout=\"OnTsOver(0,IDP[1],'#00ff00',0,0,0,0)\"";
    EXPECT_EQ(WriteMediaLink(text, 5, true, kind), handlers);
    EXPECT_EQ(kind, LINK_PAGE | LINK_ROLLOVER);
    // The declaration is built from element number 5, hence a5 and e5. The quotes around the id
    // are backslashed because the expression itself sits inside a script string.
    EXPECT_EQ(page_settings().script_declarations,
              "\tIDP[1]=(V5)?'document.getElementById(\\'a5\\').style.color':(IE)?"
              "'a5.style.color':'document.e5.document.linkColor';\n");
    // A second call for the same element must not append the load marker again, so the check
    // compares the whole load script.
    WriteMediaLink(text, 5, true, kind);
    EXPECT_EQ(page_settings().load_script, "\tisOvr=1;\n") << "the marker is written once";

    // Number 0 means the element has no id for a script to address, so the plain href remains.
    EXPECT_EQ(WriteMediaLink(text, 0, true, kind), "href=\"site_005.htm\"") << "no element number";
    // The table build drops the handlers even with a valid element number, and the rollover flag
    // goes from the kind with them.
    save_state().build_mode = BUILD_TABLE;
    EXPECT_EQ(WriteMediaLink(text, 5, true, kind), "href=\"site_005.htm\"");
    EXPECT_EQ(kind, LINK_PAGE);

    save_state().build_mode = BUILD_CSS;
    GpkObject *box = site.add_box(10, 40, 50, 80);
    // The apostrophe needs different treatment in its two places. In the double-quoted href it
    // stays as it is, but in the single-quoted script argument it is written as \' so that the
    // string does not end there.
    site.set_slot(box, "link", SiteBuilder::chars("url http://example.org/it's"));
    EXPECT_EQ(WriteMediaLink(box, 6, true, kind),
              "href=\"http://example.org/it's\" "
              "onmouseover=\"OnTsOver(0,0,0,0,0,'http://example.org/it\\'s',1)\"")
        << "a target alone gets the entering handler, as a script string";

    save_state().build_mode = BUILD_DHTML;
    // The designer's own onmouseover replaces the generated one, since an element cannot carry the
    // same attribute twice.
    site.set_slot(text, "link", SiteBuilder::chars("java onmouseover=\"mine()\""));
    EXPECT_EQ(WriteMediaLink(text, 5, true, kind), "onmouseover=\"mine()\"");
    EXPECT_EQ(kind, LINK_SCRIPT);
}

// In the table build an audio slot becomes an ordinary href to the file. On a positioned page the
// link stays on the page with "#", and the handlers start and stop a player object.
TEST_F(LinkWritersTest, ASoundOnAPositionedPageBecomesAHiddenPlayer) {
    SiteBuilder site("links_sound", 6);
    open_site(site, BUILD_DHTML);
    data_file("ping.wav");
    GpkObject *box = site.add_box(10, 10, 50, 50);
    site.set_slot(box, "audio", SiteBuilder::chars("ping.wav"));
    std::uint16_t kind = 0;
    // The leading 1 in both calls is the sound number and matches the id Snd1 below. The last
    // argument is 1 on entering and 0 on leaving.
    EXPECT_EQ(WriteMediaLink(box, 2, true, kind),
              "href=\"#\" onmouseover=\"OnTsOver(1,0,0,0,0,0,1)\" "
              "onmouseout=\"OnTsOver(1,0,0,0,0,0,0)\"");
    // The player is not part of the returned attributes. It is collected in pending_body, so it
    // can be written outside the anchor's tag.
    EXPECT_EQ(page_settings().pending_body,
              "\t<object id=\"Snd1\" width=\"0\" height=\"0\" "
              "classid=\"CLSID:05589FA1-C356-11CE-BF01-00AA0055595A\">\n"
              "\t\t<param name=\"FileName\" value=\"ping.wav\">\n"
              "\t\t<param name=\"AutoStart\" value=\"0\">\n\t</object>\n");
}

// Covers the whole opening tag first, then WriteLinkTarget by itself, where build mode, href, kind
// and designer text together decide the outcome.
TEST_F(LinkWritersTest, AnchorsCarryEscapedTitlesAndTargets) {
    SiteBuilder site("links_anchor", 6);
    open_site(site, BUILD_TABLE);
    DhtmlPageContext context(site.window(), site.page_rect());
    GpkObject *box = site.add_box(10, 10, 50, 50);
    site.set_slot(box, "link", SiteBuilder::chars("url http://example.org/?a=1"));
    site.set_slot(box, "htm_title", SiteBuilder::chars("Say \"hi\" & go"));
    // The element number 3 gives id="a3"; the next check passes 0 and gets no id. The ampersand in
    // the title is escaped, as well as the quotes.
    EXPECT_EQ(
        WriteOpeningAnchor(context, box, "\t", 3),
        "\t<a id=\"a3\" title=\"Say &#34;hi&#34; &amp; go\" href=\"http://example.org/?a=1\">");
    site.set_slot(box, "link_blank", YESSYM);
    EXPECT_EQ(WriteOpeningAnchor(context, box, "", 0),
              "<a title=\"Say &#34;hi&#34; &amp; go\" href=\"http://example.org/?a=1\" "
              "target=\"_blank\">");
    // The link_blank slot is still set, but with no anchor there is nothing to put a target on.
    site.set_slot(box, "link", SiteBuilder::chars("java <b>designer's own</b>"));
    EXPECT_EQ(WriteOpeningAnchor(context, box, "\t", 3), "\t<b>designer's own</b>")
        << "designer markup is written as it is and opens no anchor";

    // This local string hides the fixture's out() function, so output paths cannot be looked up
    // further down in this test.
    std::string out;
    WriteLinkTarget(out, "href=\"a.htm\"", LINK_URL, "");
    EXPECT_EQ(out, "");
    // The same arguments that gave nothing in the table build now give _parent, so the build mode
    // alone makes the difference.
    save_state().build_mode = BUILD_DHTML;
    WriteLinkTarget(out, "href=\"a.htm\"", LINK_URL, "");
    EXPECT_EQ(out, " target=\"_parent\"");
    out.clear();
    save_state().build_mode = BUILD_CSS;
    save_state().footer_mode = 16;
    WriteLinkTarget(out, "href=\"a.htm\"", LINK_PAGE, "");
    EXPECT_EQ(out, " target=\"_self\"");
    out.clear();
    // Three reasons for writing no target share one check: a link to "#", a target already in the
    // designer's text, and designer text that is markup.
    WriteLinkTarget(out, "href=\"#\"", LINK_PAGE, "");
    WriteLinkTarget(out, "href=\"a.htm\"", LINK_PAGE, "target=\"x\"");
    WriteLinkTarget(out, "href=\"a.htm\"", LINK_NEW_WINDOW, "<i>");
    EXPECT_EQ(out, "");
    // With rss_link set, the sound file is marked as an enclosure even though the designer's text
    // has a target of its own.
    page_settings().rss_link = 1;
    WriteLinkTarget(out, "href=\"talk.mp3\"", LINK_FILE, "target=\"x\"");
    EXPECT_EQ(out, " rel=\"enclosure\"");
}

// Tooltip text is cleaned, wrapped, cut and escaped before it goes into an attribute. The last
// argument selects the slot: true reads htm_title and false htm_alt.
TEST_F(LinkWritersTest, TooltipsAreCutAtEightLinesAndEscaped) {
    SiteBuilder site("links_tooltips", 6);
    open_site(site, BUILD_TABLE);
    DhtmlPageContext context(site.window(), site.page_rect());
    GpkObject *box = site.add_box(10, 10, 50, 50);
    // Nine lines go in; the first eight are kept and the ninth becomes "...". A break is written
    // as a space followed by the two character references.
    site.set_slot(box, "htm_title",
                  SiteBuilder::chars("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9"));
    EXPECT_EQ(
        WriteTitleAltAttrs(context, box, nullptr, true),
        "1 &#13;&#10;2 &#13;&#10;3 &#13;&#10;4 &#13;&#10;5 &#13;&#10;6 &#13;&#10;7 &#13;&#10;8 "
        "&#13;&#10;...");
    // A tab becomes a plain space, and the CR LF pair becomes one tooltip break.
    site.set_slot(box, "htm_title", SiteBuilder::chars("a\tb \"c\" & d\r\ne"));
    EXPECT_EQ(WriteTitleAltAttrs(context, box, nullptr, true),
              "a b &#34;c&#34; &amp; d &#13;&#10;e");
    site.set_slot(box, "htm_title", SiteBuilder::chars("<b>\"own\"</b>"));
    EXPECT_EQ(WriteTitleAltAttrs(context, box, nullptr, true), "&lt;b>&#34;own&#34;&lt;/b>")
        << "markup in a tooltip is its text: a quote in it would end the attribute";
    // The two spaces at positions 130 and 131 are replaced by one break, leaving 130 characters
    // before it and 200 - 132 = 68 after it.
    std::string long_line(200, 'x');
    long_line[130] = ' ';
    long_line[131] = ' ';
    site.set_slot(box, "htm_alt", SiteBuilder::chars(long_line.c_str()));
    EXPECT_EQ(WriteTitleAltAttrs(context, box, nullptr, false),
              std::string(130, 'x') + " &#13;&#10;" + std::string(68, 'x'));
    // Without a space there is nowhere to wrap, so only the overall limit applies: 500 characters
    // are kept and "..." is added.
    std::string very_long(600, 'y');
    site.set_slot(box, "htm_alt", SiteBuilder::chars(very_long.c_str()));
    EXPECT_EQ(WriteTitleAltAttrs(context, box, nullptr, false), std::string(500, 'y') + "...");
    GpkObject *plain = site.add_box(60, 10, 90, 50);
    EXPECT_EQ(WriteTitleAltAttrs(context, plain, nullptr, false), "");

    // A text object inside the area supplies the title of an object without one.
    site.add_text("Caption", 100, 100, 60, 20);
    GpkObject *picture = site.add_box(90, 90, 200, 200);
    // The caption starts at 100,100 and is 60 wide and 20 high, so it ends at 160,120 and lies
    // inside this area. The smaller area below begins at 150,150, under the caption, and finds no
    // text.
    HtmlRect area{80, 80, 220, 220};
    EXPECT_EQ(WriteTitleAltAttrs(context, picture, &area, true), "Caption");
    HtmlRect small{150, 150, 220, 220};
    EXPECT_EQ(WriteTitleAltAttrs(context, picture, &small, true), "");
}

// Paths marked with [~ and ~] in event text are replaced by output names, and the files are
// copied, but only when they lie in the site's own folders.
TEST_F(LinkWritersTest, EventScriptsPublishOnlyFilesOfTheSitesFolders) {
    SiteBuilder site("links_events", 6);
    open_site(site, BUILD_DHTML);
    // The second folder holds a file that really exists, so its location is the only thing that
    // keeps it from being published.
    testing_support::TempFolder outside("htmlgen_private");
    std::string secret = outside.file("secret.txt");
    std::ofstream(secret) << "private";
    data_file("clip.swf", "clip");
    std::string clip = data.file("clip.swf");
    GpkObject *box = site.add_box(10, 10, 50, 50);
    // The clip is named twice, once in an attribute and once in plain text, to show that both
    // marks are replaced. The outside file loses its marks but keeps its full path.
    std::string events =
        "<embed src=\"[~" + clip + "~]\"><a href=\"[~" + secret + "~]\">[~" + clip + "~]</a>";
    site.set_slot(box, "java_events", SiteBuilder::text(events.c_str()));
    auto text = GetElementAttributeText(box->definition, "java_events");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "<embed src=\"clip.swf\"><a href=\"" + secret + "\">clip.swf</a>");
    EXPECT_EQ(read_text_file(out("clip.swf")), "clip");
    EXPECT_FALSE(file_exists(out("secret.txt")));
    // Only the lowest bit is compared, so other script flags may be set without failing the test.
    EXPECT_EQ(page_settings().script_flags & 1, 1);

    site.set_slot(box, "java_events", SiteBuilder::chars("onclick=\"go()\""));
    EXPECT_EQ(GetElementAttributeText(box->definition, "java_events"), "onclick=\"go()\"");
    // With a link folder set, the "./" codebase is extended to that folder, while the class name
    // only loses its marks.
    save_state().link_folder = "|media";
    site.set_slot(box, "java_events",
                  SiteBuilder::chars("<applet codebase=\"./\" code=\"[~A.class~]\">"));
    EXPECT_EQ(GetElementAttributeText(box->definition, "java_events"),
              "<applet codebase=\"./media/\" code=\"A.class\">");
}

} // namespace
