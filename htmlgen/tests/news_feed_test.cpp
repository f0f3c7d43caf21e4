// A page's news feed finds its items by the layout of its texts; feeds and playlists escape
// what XML cannot hold as it is.
#include "htmlgen/news_feed.h"
#include "htmlgen/page_context.h"
#include "htmlgen/playlist.h"
#include "htmlgen/tests/htmlgen_fixture.h"
#include "htmlgen/text_helpers.h"

#include "engine/script_values.h"
#include "records/gpk_records.h"

#include <sys/stat.h>

#include <ctime>
#include <fstream>

namespace {

// Lays out texts on a site, writes the page's feed and checks the XML read back from the output
// folder. A test places its texts first, because feed_of starts the run, fills in the current page
// in the save state and writes the feed in one go. The expiry, escaping and CDATA helpers are also
// called directly, without a site. The playlist test starts its own run over a folder it creates
// in the test data.
class NewsFeedTest : public HtmlgenTest {
protected:
    // The checks inside are non-fatal because a function that returns a value cannot use the
    // ASSERT macros. An empty expiry stands for a page that has none.
    std::string feed_of(SiteBuilder &site, const std::string &title = "News",
                        const std::string &expiry = "") {
        EXPECT_EQ(start(site), 0u);
        save_state().current_file_name = "news";
        save_state().current_page = 1;
        PageContext context(site.window(), site.page_rect());
        EXPECT_EQ(WriteRssFeed(context, title, "news.htm", "About the news", "", expiry),
                  "news.xml");
        return read_text_file(out("news.xml"));
    }
    GpkObject *text(SiteBuilder &site, const char *words, int x, int y, int w, int h) {
        GpkObject *o = site.add_text(words, x, y, w, h);
        // Each object gets its own copy of the font text rather than a pointer to the literal.
        o->font_spec = engine_text_copy("Arial#10#Normal#0#0#0");
        site.define(o);
        return o;
    }
};

// Formats in UTC to match the fixed GMT at the end; time 0 gives "Thu, 01 Jan 1970 00:00:00 GMT".
std::string expiry_text(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

TEST_F(NewsFeedTest, AHeadingOverALongParagraphIsOneItem) {
    SiteBuilder site("feed_item");
    // The heading ends at y 40 and the paragraph starts at 50 with the same left edge and width,
    // so the two read as one block.
    text(site, "Big & Bold News", 20, 20, 300, 20);
    text(site, "one two three four five six seven eight nine ten words of news ]]> here", 20, 50,
         300, 100);
    std::string feed = feed_of(site);
    EXPECT_EQ(count_of(feed, "<item>"), 1) << feed;
    EXPECT_NE(feed.find("<title><![CDATA[Big & Bold News]]></title>"), std::string::npos) << feed;
    // The "]]>" in the text would end the section early, so it is cut after "]]": one section
    // closes there and the next begins with ">".
    EXPECT_NE(feed.find("<description><![CDATA[one two three four five six seven eight nine ten "
                        "words of news ]]]]><![CDATA[> here]]></description>"),
              std::string::npos)
        << feed;
    // Made from the page link given to the writer and the item's number on the page.
    EXPECT_NE(feed.find("<guid>http://news.htm#1</guid>"), std::string::npos) << feed;
    EXPECT_NE(feed.find("<rss version=\"2.0\">"), std::string::npos);
    EXPECT_EQ(feed.find("<ttl>"), std::string::npos);
}

TEST_F(NewsFeedTest, APageWithoutNewsIsOneItemOfItsOwn) {
    SiteBuilder site("feed_page");
    text(site, "short", 20, 20, 100, 20);
    // XML itself defines no raquo entity, so the title must lose it; a plain hyphen takes its
    // place.
    std::string feed = feed_of(site, "Tom &raquo; Page 1 of 1");
    EXPECT_EQ(count_of(feed, "<item>"), 1);
    EXPECT_NE(feed.find("\t\t<title>Tom - Page 1 of 1</title>"), std::string::npos) << feed;
}

TEST_F(NewsFeedTest, TimeToLiveCountsTheMinutesToAFutureExpiry) {
    // One reading of the clock serves both the expiry text and the call, so 7200 seconds are
    // exactly 120 minutes.
    std::time_t now = std::time(nullptr);
    auto in_two_hours = feed_time_to_live(expiry_text(now + 7200), now);
    ASSERT_TRUE(in_two_hours);
    EXPECT_EQ(*in_two_hours, 120);
    EXPECT_FALSE(feed_time_to_live(expiry_text(now - 60), now)) << "past";
    // In turn: no text, no date, an unknown month, a day too large for an int, a five-digit year,
    // minute 99, and a year from which subtracting 1900 would overflow an int.
    for (const char *bad : {"", "Fri,", "Fri, 18 Foo 2026 10:00:00", "Fri, 99999999999 Dec 2026",
                            "Fri, 18 Dec 99999 10:00:00", "Fri, 18 Dec 2026 10:99:00",
                            "Fri, 18 Dec -2147483648 1:1:1"})
        EXPECT_FALSE(feed_time_to_live(bad, now)) << bad;
    EXPECT_TRUE(feed_time_to_live("Fri, 18 Dec 2099", now)) << "a date without its time";

    SiteBuilder site("feed_ttl");
    std::string feed = feed_of(site, "News", expiry_text(std::time(nullptr) + 7200));
    // The writer gets no time from the test, so a second may pass before it counts; 7199 seconds
    // are 119 whole minutes.
    EXPECT_TRUE(feed.find("<ttl>120</ttl>") != std::string::npos ||
                feed.find("<ttl>119</ttl>") != std::string::npos)
        << feed;
}

TEST_F(NewsFeedTest, FeedTextsWrapMarkupInCdataSections) {
    EXPECT_EQ(feed_text("plain"), "plain");
    EXPECT_EQ(feed_text("a & b"), "<![CDATA[a & b]]>");
    EXPECT_EQ(feed_text("x]]>y"), "<![CDATA[x]]]]><![CDATA[>y]]>");
    // References instead of CDATA, and the quotes are replaced too, so the result also fits inside
    // an attribute.
    EXPECT_EQ(xml_escaped("<a href=\"x\">&</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
}

TEST_F(NewsFeedTest, AFolderBecomesOnePlaylistOfItsMedia) {
    SiteBuilder site("playlist");
    std::string songs = data.file("My Songs");
    ASSERT_EQ(::mkdir(songs.c_str(), 0755), 0);
    // Two media files, one of them with characters that need escaping, beside a file of another
    // kind and a hidden one that must both stay out.
    for (const char *name : {"intro.mp3", "Tom & Jerry.mp3", "notes.txt", ".hidden.mp3"})
        std::ofstream(songs + "/" + name) << "sound";
    ASSERT_EQ(start(site), 0u);
    EXPECT_EQ(WriteXspfPlaylist(songs, 0x100), "my_songs.xml");
    // The trailing slash names the same folder, so the second call has to give the first list's
    // name and not a new one.
    EXPECT_EQ(WriteXspfPlaylist(songs + "/", 0x100), "my_songs.xml") << "once per run";
    std::string list = read_text_file(out("my_songs.xml"));
    EXPECT_NE(list.find("<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">"),
              std::string::npos);
    EXPECT_NE(list.find("<track><title>Intro</title>  <location>intro.mp3</location></track>"),
              std::string::npos)
        << list;
    // The location is escaped twice over: spaces become %20 for the URL and the ampersand becomes
    // a reference for the XML. The title needs only the second and keeps its capitals.
    EXPECT_NE(list.find("<title>Tom &amp; Jerry</title>  <location>tom%20&amp;%20jerry.mp3"),
              std::string::npos)
        << list;
    EXPECT_EQ(list.find("notes"), std::string::npos);
    EXPECT_EQ(list.find("hidden"), std::string::npos);
    // The locations are bare file names, so they resolve only if the media lie beside the list.
    EXPECT_TRUE(file_exists(out("intro.mp3")));
}

} // namespace
