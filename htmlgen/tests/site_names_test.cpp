// File names of a site: pages, the index, images, and names a site gives itself.
#include "htmlgen/site_files.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "engine/symbol_types.h"

namespace {

using SiteNamesTest = HtmlgenTest;

TEST_F(SiteNamesTest, PagesTakeTheBaseNameAndTheirNumber) {
    SiteBuilder site("names", 3);
    run(site, 3);
    EXPECT_TRUE(file_exists(out("site.htm")));
    EXPECT_TRUE(file_exists(out("site_002.htm")));
    EXPECT_TRUE(file_exists(out("site_003.htm")));
    EXPECT_FALSE(file_exists(out("tmp.htm")));
    EXPECT_EQ(MakePageFileName("site", "idx", 3, false), "site_idx.htm");
    EXPECT_EQ(MakePageFileName("site", "first", 3, false), "site.htm");
    EXPECT_EQ(MakePageFileName("site", "last", 3, false), "site_003.htm");
    save_state().current_page = 3;
    EXPECT_EQ(MakePageFileName("site", "next", 3, false), "site_003.htm") << "cut to the last";
    EXPECT_EQ(MakePageFileName("site", "previous", 3, false), "site_002.htm");
    EXPECT_EQ(MakePageFileName("Other", "", 1, false), "other.htm") << "another base";
    EXPECT_EQ(MakePageFileName("Other", "", 2, false), "other_002.htm");
}

TEST_F(SiteNamesTest, ADhtmlSiteWithAFooterHasItsFramesetAsMainPage) {
    SiteBuilder site("names_dhtml", 2);
    site.set_window("build_as", SiteBuilder::chars("dhtml"));
    site.set_window("htm_footer", SiteBuilder::chars("numbers"));
    ASSERT_EQ(start(site), 0u);
    ASSERT_EQ(save(site, 1), 0u);
    EXPECT_EQ(MakePageFileName("site", "", 0, false), "site.htm");
    EXPECT_EQ(MakePageFileName("site", "", 1, false), "site_001.htm");
    EXPECT_TRUE(file_exists(out("site_001.htm")));
}

TEST_F(SiteNamesTest, APageOrTheMainPageCanNameItsOwnFile) {
    SiteBuilder site("names_own", 3);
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
        EXPECT_EQ(MakeImageFileName("site", 'P', 1, 0, ".GIF", false), "site001p00.gif") << name;
    }
    EXPECT_FALSE(file_exists(escape));
    EXPECT_FALSE(file_exists(folder.path().parent_path().string() + "/escaped.htm"));
}

TEST_F(SiteNamesTest, ImagesGoToTheImageFolder) {
    SiteBuilder site("names_images");
    site.set_window("htm_dir_img", SiteBuilder::chars("Images"));
    ASSERT_EQ(start(site), 0u);
    ASSERT_EQ(save(site, 1), 0u);
    EXPECT_EQ(save_state().image_folder, "|Images") << "not made before first use";
    EXPECT_EQ(MakeImageFileName("site", 'P', 1, 0, ".GIF", false), "images/site001p00.gif");
    EXPECT_TRUE(std::filesystem::is_directory(out("images")));
    EXPECT_EQ(ImageFolderPath("Logo.PNG"), "images/logo.png");
}

TEST_F(SiteNamesTest, CanonicalNamesTakeTheBaseUrlByTheBaseFlags) {
    SiteBuilder site("names_canonical", 2);
    site.page(1);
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
    for (int n = 1; n <= 3; ++n)
        site.page(n);
    ASSERT_EQ(start(site), 0u);
    EXPECT_NE(page_object(1), nullptr);
    EXPECT_NE(page_object(2), nullptr);
    EXPECT_EQ(page_object(3), nullptr);
    EXPECT_EQ(page_object(0), nullptr);
    EXPECT_EQ(page_object(-1), nullptr);
    End_HTML();

    SiteBuilder gap("names_gap", 3);
    gap.page(1);
    gap.set_window("page002", NOSYM);
    gap.page(3);
    ASSERT_EQ(start(gap), 0u);
    EXPECT_NE(page_object(1), nullptr);
    EXPECT_EQ(page_object(2), nullptr);
    EXPECT_EQ(page_object(3), nullptr);
    EXPECT_EQ(save(gap, 7), 0u) << "a page outside the table is written without page object";
}

} // namespace
