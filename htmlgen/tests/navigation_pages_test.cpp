// The navigation index and the frameset of DHTML sites as the end of a run writes them.
#include "htmlgen/navigation_pages.h"
#include "htmlgen/page_writers.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "htmlgen/text_helpers.h"

#include <memory>
#include <vector>

namespace {

// Runs whole site saves through the save entry points, then checks the text of the index and
// frameset files that the end of a run leaves in the output folder. The constructor installs the
// two writers under test. write_site starts a run, saves the pages, puts colour and content bounds
// into the shared save state and calls End_HTML, so a test reads the output only after it returns.
// The table layout test needs no run: it sets the save state by hand and calls the frameset writer
// directly.
class NavigationPagesTest : public HtmlgenTest {
protected:
    NavigationPagesTest() {
        // Only the two writers below are set; the others keep their value-initialised defaults.
        HtmlPageWriters writers{};
        writers.navigation_index = WriteNavigationIndexPage;
        writers.frameset = WriteFramesetPage;
        install_page_writers(writers);
    }
    // A window of the pages, one more for a footer frame, whose page is written when asked;
    // the run's first page has the site's colour.
    void write_site(int pages, const char *footer, bool footer_page, const HtmlRect &bounds) {
        // Only a "left" footer takes a page of its own, so a call with 2 pages builds a window of
        // 3.
        const bool framed = std::string(footer) == "left";
        // Held by pointer, so the reference taken next does not depend on the vector's storage,
        // which moves when a test calls write_site again.
        windows.push_back(std::make_unique<SiteBuilder>("navigation", pages + (framed ? 1 : 0)));
        SiteBuilder &site = *windows.back();
        site.set_window("build_as", SiteBuilder::chars("dhtml"));
        site.set_window("htm_footer", SiteBuilder::chars(footer));
        // A fatal assertion in a helper leaves only the helper; the calling test goes on and then
        // fails on its own checks.
        ASSERT_EQ(start(site), 0u);
        for (int n = 1; n <= pages; ++n)
            ASSERT_EQ(save(site, n), 0u) << n;
        // The footer page is numbered after the last content page. When it is not saved, the
        // window still has the page but the run has no file for it.
        if (footer_page) {
            ASSERT_EQ(save(site, pages + 1), 0u);
        }
        // Set after the last page save and before End_HTML, so these are the values in place when
        // the closing files are written.
        save_state().site_background = colour;
        save_state().content_bounds = bounds;
        ASSERT_EQ(End_HTML(), 0u);
    }

    std::vector<std::unique_ptr<SiteBuilder>> windows;
    // Copied into the save state by write_site, so a test must change it before that call.
    std::string colour = "#FFFFFF";
};

TEST_F(NavigationPagesTest, TheIndexListsEveryPageForTheMainFrame) {
    write_site(3, "numbers", false, {});
    std::string index = read_text_file(out("site_idx.htm"));
    ASSERT_FALSE(index.empty());
    EXPECT_EQ(index.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n", 0),
              0u);
    // One link for each of the 3 pages; the target is the frame that the frameset names MyFrm.
    EXPECT_EQ(count_of(index, "target=\"MyFrm\">"), 3) << index;
    EXPECT_NE(index.find("<a href=\"site_003.htm\" target=\"MyFrm\">3</a><br>"), std::string::npos)
        << index;
    // A white site's links are black.
    EXPECT_NE(index.find("link=\"#000000\" vlink=\"#000000\" alink=\"#000000\""),
              std::string::npos);
    EXPECT_NE(index.find("<div id=\"Idx\" style=\"position:absolute;top:-32767;\">"),
              std::string::npos);
    EXPECT_NE(index.find("obj.top=flag+24;"), std::string::npos) << index;
    EXPECT_NE(index.find("window.setTimeout('OnIndex(-32767)',5000);"), std::string::npos);
    EXPECT_TRUE(file_exists(out("zarnnavg_ico.gif"))) << index;
}

TEST_F(NavigationPagesTest, AColouredSiteHasWhiteIndexLinks) {
    colour = "#336699";
    write_site(2, "images", false, {});
    // Lowered as a whole, so the expected strings here have to be in lower case too, as "#ffffff"
    // is.
    std::string index = lower_ascii(read_text_file(out("site_idx.htm")));
    EXPECT_NE(index.find("<body bgcolor=\"#336699\" link=\"#ffffff\""), std::string::npos) << index;
    EXPECT_NE(index.find("alt=\"[ 2 ]\""), std::string::npos) << index;
}

TEST_F(NavigationPagesTest, NoIndexWithoutAPageListOrWithOnePage) {
    // Each case drops one condition: a list footer with a single page, then enough pages with a
    // footer that lists none.
    const struct {
        int pages;
        const char *footer;
    } cases[] = {{1, "numbers"}, {3, "center"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.footer);
        write_site(c.pages, c.footer, false, {});
        EXPECT_FALSE(file_exists(out("site_idx.htm")));
    }
}

TEST_F(NavigationPagesTest, ALeftFooterFrameIsAsWideAsItsContent) {
    write_site(2, "left", true, {10, 0, 110, 300});
    std::string frames = read_text_file(out("site.htm"));
    // The content runs from 10 to 110, which is 100 wide, and the column is 20 wider than that.
    EXPECT_NE(frames.find("cols=\"120,100%,*\""), std::string::npos) << frames;
    // Page 3 is the footer page, one past the 2 content pages.
    EXPECT_NE(frames.find("<frame name=\"LfFrm\" src=\"site_003.htm\">"), std::string::npos)
        << frames;
    EXPECT_NE(frames.find("<frame name=\"MyFrm\" src=\"site_001.htm\""), std::string::npos)
        << frames;
    // The blank frames take the site's colour.
    for (const char *frame : {"TpFrm", "BmFrm", "RhFrm"})
        EXPECT_NE(frames.find(std::string("window.") + frame +
                              ".document.writeln('<body bgcolor=\"#FFFFFF\"><\\/body>')"),
                  std::string::npos)
            << frame;
    // The left frame loads a real page, so no script may write a blank body over it.
    EXPECT_EQ(frames.find("window.LfFrm.document"), std::string::npos);
    EXPECT_NE(frames.find("<noframes>"), std::string::npos);
}

TEST_F(NavigationPagesTest, AMissingFooterPageLeavesItsFrameBlank) {
    // The same bounds as in the test above, so the changed column comes from the unsaved page 3
    // alone.
    write_site(2, "left", false, {10, 0, 110, 300});
    std::string frames = read_text_file(out("site.htm"));
    EXPECT_NE(frames.find("cols=\"*,100%,*\""), std::string::npos) << frames;
    EXPECT_NE(frames.find("<frame name=\"LfFrm\" src=\"about:blank\">"), std::string::npos);
    EXPECT_NE(frames.find("window.LfFrm.document.open();"), std::string::npos);
}

TEST_F(NavigationPagesTest, ATableLayoutSiteHasNoFrameset) {
    SiteBuilder site("navigation_table");
    DhtmlPageContext context(site.window(), HtmlRect{0, 0, 100, 100});
    // Either condition alone gives an empty frameset: first table layout with a footer mode set,
    // then DHTML with none.
    save_state().build_mode = BUILD_TABLE;
    save_state().footer_mode = 16;
    EXPECT_EQ(WriteFramesetPage(context, "about:blank"), "");
    save_state().build_mode = BUILD_DHTML;
    save_state().footer_mode = 0;
    EXPECT_EQ(WriteFramesetPage(context, "about:blank"), "");
}

} // namespace
