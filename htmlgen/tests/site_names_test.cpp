// File names of a site: pages, the index, images, and names a site gives itself.
#include "htmlgen/site_files.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "htmlgen/dhtml_page.h"
#include "htmlgen/table_page.h"
#include "htmlgen/xhtml_page.h"

#include "engine/symbol_types.h"
#include "records/gpk_records.h"

#include <filesystem>
#include <set>

namespace {

using SiteNamesTest = HtmlgenTest;

TEST_F(SiteNamesTest, PagesTakeTheBaseNameAndTheirNumber) {
    SiteBuilder site("names", 3);
    run(site, 3);
    EXPECT_TRUE(file_exists(out("site.htm")));
    EXPECT_TRUE(file_exists(out("site_002.htm")));
    EXPECT_TRUE(file_exists(out("site_003.htm")));
    EXPECT_FALSE(file_exists(out("tmp.htm")));
    // The words idx, first and last choose the file whatever page number is passed: "first" with
    // number 3 still gives the unnumbered name.
    EXPECT_EQ(MakePageFileName("site", "idx", 3, false), "site_idx.htm");
    EXPECT_EQ(MakePageFileName("site", "first", 3, false), "site.htm");
    EXPECT_EQ(MakePageFileName("site", "last", 3, false), "site_003.htm");
    // "next" and "previous" count from current_page, which is set by hand here. From page 3 of 3,
    // next would be 4 and is cut to 3, while previous is 2.
    save_state().current_page = 3;
    EXPECT_EQ(MakePageFileName("site", "next", 3, false), "site_003.htm") << "cut to the last";
    EXPECT_EQ(MakePageFileName("site", "previous", 3, false), "site_002.htm");
    // A base other than the site's own follows the same scheme: lower case, no number for page 1,
    // three digits from page 2 on.
    EXPECT_EQ(MakePageFileName("Other", "", 1, false), "other.htm") << "another base";
    EXPECT_EQ(MakePageFileName("Other", "", 2, false), "other_002.htm");
}

TEST_F(SiteNamesTest, ADhtmlSiteWithAFooterHasItsFramesetAsMainPage) {
    SiteBuilder site("names_dhtml", 2);
    site.set_window("build_as", SiteBuilder::chars("dhtml"));
    site.set_window("htm_footer", SiteBuilder::chars("numbers"));
    ASSERT_EQ(start(site), 0u);
    ASSERT_EQ(save(site, 1), 0u);
    // Number 0 asks for the main page. The frameset holds the unnumbered name here, so page 1
    // moves to _001, unlike in a site without frameset.
    EXPECT_EQ(MakePageFileName("site", "", 0, false), "site.htm");
    EXPECT_EQ(MakePageFileName("site", "", 1, false), "site_001.htm");
    EXPECT_TRUE(file_exists(out("site_001.htm")));
}

TEST_F(SiteNamesTest, APageOrTheMainPageCanNameItsOwnFile) {
    SiteBuilder site("names_own", 3);
    // Names given by the site are put in lower case with their extension kept, so .HTML becomes
    // .html. Page 3 names nothing and falls back to its number.
    site.set_window("main_name", SiteBuilder::chars("Index.HTML"));
    site.page(1);
    site.set_page(2, "htm_file_name", SiteBuilder::chars("About.HTM"));
    site.page(3);
    run(site, 3);
    EXPECT_TRUE(file_exists(out("index.html")));
    EXPECT_TRUE(file_exists(out("about.htm")));
    EXPECT_TRUE(file_exists(out("site_003.htm")));
    EXPECT_FALSE(file_exists(out("site.htm")));
}

TEST_F(SiteNamesTest, NamesThatLeaveTheSiteFolderAreRefused) {
    testing_support::TempFolder outside("htmlgen_outside");
    std::string escape = outside.file("escaped.htm");
    // The list holds a climb to the parent, a subfolder, an absolute path and the two folder
    // names. Each is tried in all four slots at once, and a refused name must fall back to the
    // default name instead of stopping the run.
    const char *bad[] = {"../escaped.htm", "sub/escaped.htm", escape.c_str(), "..", "."};
    for (const char *name : bad) {
        SiteBuilder site("names_bad", 2);
        site.set_window("main_name", SiteBuilder::chars(name));
        site.page(1);
        site.set_page(2, "htm_file_name", SiteBuilder::chars(name));
        site.set_window("htm_dir_img", SiteBuilder::chars(name));
        site.set_window("htm_dir_lnk", SiteBuilder::chars(name));
        run(site, 2);
        EXPECT_TRUE(file_exists(out("site.htm"))) << name;
        EXPECT_TRUE(file_exists(out("site_002.htm"))) << name;
        EXPECT_EQ(save_state().image_folder, "") << name;
        EXPECT_EQ(save_state().link_folder, "") << name;
        // With the image folder refused, the picture name has no folder part: base, page 001, the
        // letter in lower case, index 00 and the extension in lower case.
        EXPECT_EQ(MakeImageFileName("site", 'P', 1, 0, ".GIF", false), "site001p00.gif") << name;
    }
    EXPECT_FALSE(file_exists(escape));
    EXPECT_FALSE(file_exists(folder.path().parent_path().string() + "/escaped.htm"));
}

// Every entry under the folder, as paths relative to it.
std::set<std::string> tree_of(const std::filesystem::path &root) {
    // Folders are listed as well as files, so a folder created by mistake shows up even when it is
    // empty. Paths relative to the root make a listing comparable with an earlier one and with a
    // fixed prefix.
    std::set<std::string> entries;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(root))
        entries.insert(std::filesystem::relative(entry.path(), root).string());
    return entries;
}

// A base name is a name of the site folder like every other: one that climbs out of it, or
// names a folder, writes no page, picture or log anywhere, in any mode.
TEST_F(SiteNamesTest, ABaseNameThatLeavesTheSiteFolderWritesNothing) {
    HtmlPageWriters writers{};
    writers.table_page = WriteHtml32Page;
    writers.dhtml_page = WriteDhtmlPage;
    writers.css_page = WriteXhtmlPage;
    writers.navigation_index = no_site_page;
    writers.frameset = no_frameset;
    install_page_writers(writers);
    testing_support::TempFolder root("htmlgen_climb");
    // The site lies three levels below the temporary root so that climbing names still land inside
    // the watched tree: "../../x" would write to a/x and "a/../../x" to a/b/x. The subfolder a
    // inside the site exists so that "a/x" could not fail merely for want of a folder.
    const std::filesystem::path site_folder = root.path() / "a" / "b" / "site";
    std::filesystem::create_directories(site_folder / "a");
    // Taken once, before the first run, so the folders made above are not reported as new entries.
    const std::set<std::string> before = tree_of(root.path());
    for (const char *mode : {"table", "dhtml", "cssht", "xhtml"})
        for (const char *base : {"../../x", "/etc/x", "a/../../x", "a/x", "..", "."}) {
            SCOPED_TRACE(std::string(mode) + " " + base);
            SiteBuilder site(std::string("names_climb_") + mode, 1);
            site.set_window("build_as", SiteBuilder::chars(mode));
            site.set_window("img_type", SiteBuilder::chars(".GIF"));
            GpkObject *box = site.add_box(10, 10, 109, 59);
            box->type |= 0x80000000u;
            box->bgc = box->fgc = 0x0000C0;
            HtmlRect rect = site.page_rect();
            ASSERT_EQ(
                Start_HTML(site.window(), site.site(), site_folder.c_str(), data.path().c_str()),
                0u);
            // The bad base is refused when the page is saved, with result 6. End_HTML must still
            // close the site with 0, or the next round could not start from a finished one.
            EXPECT_EQ(Save_HTML(site.window(), 1, base, &rect), 6u);
            EXPECT_EQ(End_HTML(), 0u);
            for (const std::string &entry : tree_of(root.path())) {
                if (!before.count(entry)) {
                    // rfind with position 0 tests for a prefix: new entries may appear in the site
                    // folder, but nowhere beside or above it.
                    EXPECT_EQ(entry.rfind("a/b/site/", 0), 0u) << entry << " left the site";
                }
            }
            // The check above lets anything under the site pass, so the subfolder that "a/x" aims
            // at is checked on its own.
            EXPECT_EQ(tree_of(site_folder / "a"), std::set<std::string>{});
        }
    EXPECT_FALSE(file_exists("/etc/x.htm"));
    EXPECT_FALSE(file_exists("/etc/x.txt"));
    // The engine's texts end at a NUL: what reaches the generator is the name before it.
    SiteBuilder site("names_climb_nul", 1);
    ASSERT_EQ(Start_HTML(site.window(), site.site(), site_folder.c_str(), data.path().c_str()), 0u);
    HtmlRect rect = site.page_rect();
    // The string is built with an explicit length so that it holds the NUL and the climbing part
    // after it. Read as a C string it is just "n", a valid base, so this save succeeds.
    EXPECT_EQ(Save_HTML(site.window(), 1, std::string("n\0../../x", 10).c_str(), &rect), 0u);
    EXPECT_EQ(End_HTML(), 0u);
    EXPECT_TRUE(file_exists((site_folder / "n.htm").string()));
    EXPECT_TRUE(file_exists((site_folder / "n.txt").string()));
    for (const std::string &entry : tree_of(root.path())) {
        if (!before.count(entry)) {
            EXPECT_EQ(entry.rfind("a/b/site/", 0), 0u) << entry;
        }
    }
}

TEST_F(SiteNamesTest, ImagesGoToTheImageFolder) {
    SiteBuilder site("names_images");
    site.set_window("htm_dir_img", SiteBuilder::chars("Images"));
    ASSERT_EQ(start(site), 0u);
    ASSERT_EQ(save(site, 1), 0u);
    // The leading bar marks a folder that is still to be made. This check has to come before
    // MakeImageFileName, whose first use creates the folder and puts its name in lower case.
    EXPECT_EQ(save_state().image_folder, "|Images") << "not made before first use";
    EXPECT_EQ(MakeImageFileName("site", 'P', 1, 0, ".GIF", false), "images/site001p00.gif");
    EXPECT_TRUE(std::filesystem::is_directory(out("images")));
    EXPECT_EQ(ImageFolderPath("Logo.PNG"), "images/logo.png");
}

TEST_F(SiteNamesTest, CanonicalNamesTakeTheBaseUrlByTheBaseFlags) {
    SiteBuilder site("names_canonical", 2);
    site.page(1);
    // The base URL belongs to page 2, and saving page 2 puts it in force. It is then applied to
    // the name of page 1 too, because the page being written decides, not the page being named.
    site.set_page(2, "htm_base_url", SiteBuilder::chars("http://example.org/site"));
    site.set_page(2, "htm_page_base", SiteBuilder::chars("href"));
    ASSERT_EQ(start(site), 0u);
    ASSERT_EQ(save(site, 2), 0u);
    EXPECT_EQ(MakePageFileName("site", "", 1, true), "http://example.org/site/site.htm");
    EXPECT_EQ(MakeImageFileName("site", 'P', 2, 0, ".GIF", true), "site002p00.gif")
        << "images need the data flag";
}

TEST_F(SiteNamesTest, ThePageTableStopsAtThePageCountAndAtTheFirstNo) {
    SiteBuilder site("names_table", 2);
    // Three page objects are defined for a page count of 2, so the third has to be cut off by the
    // count.
    for (int n = 1; n <= 3; ++n)
        site.page(n);
    ASSERT_EQ(start(site), 0u);
    EXPECT_NE(page_object(1), nullptr);
    EXPECT_NE(page_object(2), nullptr);
    EXPECT_EQ(page_object(3), nullptr);
    EXPECT_EQ(page_object(0), nullptr);
    EXPECT_EQ(page_object(-1), nullptr);
    // The first site is closed before the second one starts, since both work on the same save
    // state.
    End_HTML();

    SiteBuilder gap("names_gap", 3);
    gap.page(1);
    // Page 3 exists and lies within the count of 3, yet it is not reached: the table ends at the
    // first page slot holding NOSYM.
    gap.set_window("page002", NOSYM);
    gap.page(3);
    ASSERT_EQ(start(gap), 0u);
    EXPECT_NE(page_object(1), nullptr);
    EXPECT_EQ(page_object(2), nullptr);
    EXPECT_EQ(page_object(3), nullptr);
    EXPECT_EQ(save(gap, 7), 0u) << "a page outside the table is written without page object";
}

} // namespace
