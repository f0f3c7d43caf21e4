// The site-wide files End_HTML writes through the installed writers: style sheet, scripts,
// a DHTML site's index and frameset.
#include "htmlgen/tests/htmlgen_fixture.h"

namespace {

using SiteEndTest = HtmlgenTest;

// Filled by frameset_page with the target it was handed, so a test can check that argument after
// the run. The tests share it and nothing resets it, so it means something only after a run with
// frameset_page installed.
std::string frameset_target;
std::string index_page(DhtmlPageContext &) {
    return "<html><body>index</body></html>";
}
std::string frameset_page(DhtmlPageContext &, const std::string &target) {
    frameset_target = target;
    return "<html><frameset><frame src=\"" + target + "\"></frameset></html>";
}
std::string browser_script(DhtmlPageContext &, std::uint16_t flags) {
    return "var site_flags = " + std::to_string(flags) + ";";
}
// A page that links the site style sheet and adds a rule to it.
int styled_page(PageContext &context) {
    // These settings are made while a page is being written and take effect when the site's sheet
    // is written. The document style goes into the sheet as it stands, and the name in
    // link_reset_list yields a further rule for the links under it, here "Menu a".
    save_state().site_style_used = true;
    save_state().document_styles["Menu"] = ".menu {}";
    save_state().link_reset_list = "Menu";
    return write_test_page(context);
}

TEST_F(SiteEndTest, ADhtmlSiteGetsItsIndexAndFrameset) {
    SiteBuilder site("end_dhtml", 2);
    site.set_window("build_as", SiteBuilder::chars("dhtml"));
    site.set_window("htm_footer", SiteBuilder::chars("numbers"));
    HtmlPageWriters writers{};
    writers.navigation_index = index_page;
    writers.frameset = frameset_page;
    install_page_writers(writers);
    run(site, 2);
    EXPECT_EQ(frameset_target, "site_idx.htm");
    EXPECT_EQ(read_text_file(out("site_idx.htm")), "<html><body>index</body></html>");
    EXPECT_NE(read_text_file(out("site.htm")).find("<frame src=\"site_idx.htm\">"),
              std::string::npos);
    EXPECT_TRUE(file_exists(out("site_001.htm")));
    EXPECT_TRUE(file_exists(out("site_002.htm")));
    std::string log = read_text_file(out("site.txt"));
    // find gives the first match, and neither site_001.htm nor site_idx.htm contains this text, so
    // 17 is the place of the frameset's own entry.
    EXPECT_EQ(log.find("site.htm\n"), 17u) << "the frameset is the main page: " << log;
}

TEST_F(SiteEndTest, WithoutIndexAFrameFooterSiteOpensTheNavigationFramePage) {
    SiteBuilder site("end_frame", 3);
    site.set_window("build_as", SiteBuilder::chars("dhtml"));
    site.set_window("htm_footer", SiteBuilder::chars("left"));
    HtmlPageWriters writers{};
    // No navigation_index is installed, so the frameset is not pointed at site_idx.htm but at a
    // page, here number 3 of 3.
    writers.frameset = frameset_page;
    install_page_writers(writers);
    run(site, 3);
    EXPECT_EQ(frameset_target, "site_003.htm");
}

TEST_F(SiteEndTest, TheSiteStyleSheetAndScriptsAreWrittenWhenPagesUseThem) {
    SiteBuilder site("end_style");
    site.set_page(1, "java_script", SiteBuilder::chars("go();"));
    HtmlPageWriters writers{};
    writers.table_page = styled_page;
    writers.site_script = browser_script;
    install_page_writers(writers);
    run(site, 1);
    std::string style = read_text_file(out("site_g.css"));
    EXPECT_NE(style.find("*                   { /* All Elements */\n\tmargin          : 0px;"),
              std::string::npos)
        << style;
    EXPECT_NE(style.find("\n.menu {}\nMenu a              {\n\tbackground-color: transparent;"),
              std::string::npos)
        << style;
    // browser_script prints the flags it is given, so 1 means that just the lowest flag reached
    // the site script.
    EXPECT_NE(read_text_file(out("site_g.js")).find("var site_flags = 1;"), std::string::npos);
}

TEST_F(SiteEndTest, APlainSiteWritesNoStyleSheetOrScript) {
    SiteBuilder site("end_plain");
    run(site, 1);
    EXPECT_FALSE(file_exists(out("site_g.css")));
    EXPECT_FALSE(file_exists(out("site_g.js")));
    EXPECT_FALSE(file_exists(out("site_e.js")));
    // The log shows that the site did reach its end, so the missing files above are not the result
    // of a run cut short.
    EXPECT_TRUE(file_exists(out("site.txt")));
}

} // namespace
