// Whole sites as the save run writes them, checked as validators and a browser see them: a
// fixture of three pages with texts, news, pictures, links, a form field and a linked folder
// of songs goes through htmlgen/tests/site/check_site.py, which runs onsgmls, the Nu Html
// Checker, node, xmllint and headless Chromium over it and compares each page's screenshot
// with the canvas's own picture of the page.
#include "htmlgen/dhtml_page.h"
#include "htmlgen/navigation_pages.h"
#include "htmlgen/page_writers.h"
#include "htmlgen/site_script.h"
#include "htmlgen/table_page.h"
#include "htmlgen/tests/html_text_canvas.h"
#include "htmlgen/tests/htmlgen_fixture.h"
#include "htmlgen/xhtml_page.h"

#include "app/windows/font_cache.h"
#include "canvas/object_creators.h"
#include "canvas/text_element.h"
#include "engine/script_values.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"
#include "testing/child_process.h"

#include <QImage>
#include <QString>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// Each test fills one or more windows, saves them as pages of one site between the start and
// End_HTML, and then hands the output folder to the checker. The windows live in the fixture
// because a site's pages come from several of them and their fonts must be cleared after the last
// save.
class SiteCheckTest : public HtmlgenTest {
protected:
    SiteCheckTest() {
        // The braces value-initialise the struct, so writers not named here stay unset.
        HtmlPageWriters writers{};
        writers.table_page = WriteHtml32Page;
        writers.css_page = WriteXhtmlPage;
        // Other tests install stand-ins of the site script, which CSS pages link.
        writers.site_script = WriteSiteScript;
        install_page_writers(writers);
    }

    SiteBuilder &page_window(const char *name, int pages) {
        // The vector holds pointers, so the returned reference stays valid when more windows are
        // added, until the vector is cleared.
        windows.push_back(std::make_unique<SiteBuilder>(name, pages));
        SiteBuilder &site = *windows.back();
        site.window()->layoutBox->background = 0xFFFFFF;
        return site;
    }
    GpkObject *text(SiteBuilder &site, const char *words, int x, int y, int w, int h) {
        GpkObject *o = site.add_text(words, x, y, w, h);
        // The object gets its own copy of the font description, while the font itself comes from
        // the window's cache. That is why the tests set font back to null before the windows are
        // freed.
        o->font_spec = engine_text_copy("Arial#10#Normal#0#0#0");
        o->font = GetCachedFont(site.window(), o->font_spec, 0);
        o->fgc = 0x000000;
        // SetChanged takes a pointer, so the flag needs a variable to point to.
        const int changed = 1;
        o->text->SetChanged(&changed);
        // The definition is made here even if no slot is set later, so every text made by this
        // helper has one.
        site.define(o);
        return o;
    }
    // Sets the top bit of the type and gives both colours the same value. The box is returned so
    // that the call can wrap add_box.
    static GpkObject *filled(GpkObject *box, ColorRef colour) {
        box->type |= 0x80000000u;
        box->bgc = box->fgc = colour;
        return box;
    }
    // Writes the page first and then paints the same window, so both pictures show the same
    // objects. A failed assertion leaves only this helper; the calling test goes on.
    void save_with_picture(SiteBuilder &site, int page, const std::string &file) {
        ASSERT_EQ(Save_HTML(site.window(), page, "site", &rect), 0u) << "page " << page;
        QImage canvas = paint_test_page(site.window());
        // The checker pairs files by stem: "site_002.htm" gets the picture "site_002.canvas.png".
        std::string picture = out(file.substr(0, file.rfind('.')) + ".canvas.png");
        ASSERT_TRUE(canvas.save(QString::fromStdString(picture)));
    }

    // The site checker over the output folder; with pictures, each page's screenshot is
    // compared with its ".canvas.png". A partial site may leave allow-list rows unused.
    void check_site(bool pictures, bool partial, int mode = 0) {
        check_folder(folder.path(), pictures, partial, mode);
    }
    void check_folder(const std::filesystem::path &site_folder, bool pictures, bool partial,
                      int mode, const std::vector<std::string> &more = {}) {
        testing_support::ChildRun check;
        // The tool paths are macros joined to the option text as adjacent literals, so each of
        // them has to be defined as a string literal.
        check.argv = {HTMLGEN_PYTHON,
                      HTMLGEN_SITE_CHECK,
                      site_folder,
                      "--mode=" + std::to_string(mode),
                      "--xml-catalog=" HTMLGEN_XML_CATALOG,
                      "--catalog=" HTMLGEN_SGML_CATALOG,
                      "--java=" HTMLGEN_JAVA,
                      "--vnu=" HTMLGEN_VNU_JAR,
                      "--node=" HTMLGEN_NODE,
                      "--chromium=" HTMLGEN_CHROMIUM,
                      "--chromedriver=" HTMLGEN_CHROMEDRIVER};
        if (pictures) check.argv.push_back("--pictures");
        if (partial) check.argv.push_back("--partial");
        // Extra options such as "--no-picture=" go last, after the switches set by the flags.
        check.argv.insert(check.argv.end(), more.begin(), more.end());
        testing_support::ChildResult result = testing_support::run_child(check);
        // Any exit status but 0 fails the test, and the checker's own output becomes the failure
        // message.
        EXPECT_TRUE(result.exited_with(0)) << result.output;
    }

    void check_css_site(int mode, const char *name, bool pictures);

    HtmlTextCanvas html_canvas;
    // Declared after html_canvas, so the windows are destroyed before it.
    std::vector<std::unique_ptr<SiteBuilder>> windows;
    // Passed to each Save_HTML by pointer. It starts as all zeros, so tests that save directly set
    // it from page_rect first.
    HtmlRect rect{};
};

// Three windows each supply one page, but only the first is given to start, so it carries the page
// count and the titles of all three pages.
TEST_F(SiteCheckTest, ATableLayoutSitePassesTheValidatorsAndLooksLikeTheCanvas) {
    std::string songs = data.file("My Songs");
    ASSERT_EQ(::mkdir(songs.c_str(), 0755), 0);
    // The ampersand in the second file name has to be escaped wherever the song list mentions it.
    // The contents are just a few bytes, as no check here plays the files.
    for (const char *name : {"intro.mp3", "Tom & Jerry.mp3"})
        std::ofstream(songs + "/" + name) << "ID3";

    SiteBuilder &first = page_window("check1", 3);
    first.set_window("htm_footer", SiteBuilder::chars("numbers"));
    first.set_page(1, "title", SiteBuilder::chars("News & Views"));
    first.set_page(1, "htm_head_rss", SiteBuilder::chars("item"));
    first.set_page(1, "htm_head_info", SiteBuilder::chars("The \"latest\" & greatest"));
    first.set_page(2, "title", SiteBuilder::chars("Form"));
    first.set_page(3, "title", SiteBuilder::chars("Songs"));
    text(first, "Fish & Chips Today", 20, 20, 300, 20);
    // The "]]>" would end a CDATA section early if it were copied into one unchanged, which the
    // XML check would then report.
    text(first, "Fresh fish and chips are served today at noon ]]> and later on, with peas", 20, 50,
         300, 60);
    GpkObject *picture = filled(first.add_box(360, 20, 459, 99), 0x0000C0);
    // The quotes would end a quoted attribute value early if they were written out unescaped.
    first.set_slot(picture, "htm_alt", SiteBuilder::chars("A \"blue\" box"));
    first.set_slot(picture, "link", SiteBuilder::chars("page 2"));
    // The rectangle must be set before the first save; the second and third pages reuse it, since
    // all builders have the same page size.
    rect = first.page_rect();
    ASSERT_EQ(start(first), 0u);
    save_with_picture(first, 1, "site.htm");

    SiteBuilder &second = page_window("check2", 1);
    // This window is saved as page 2 of the same run, although it was built on its own with a page
    // count of 1.
    text(second, "Your name & address", 20, 20, 200, 20);
    filled(second.add_box(300, 20, 399, 69), 0x00A000);
    save_with_picture(second, 2, "site_002.htm");

    SiteBuilder &third = page_window("check3", 1);
    text(third, "Tom & Jerry sing", 20, 20, 200, 20);
    GpkObject *blinking = text(third, "Now & then", 300, 20, 200, 20);
    // The number goes in the third argument for a float constant; the second is the one integer()
    // uses.
    third.set_slot(blinking, "animate_blink", make_constant(TYPE_FLOAT, 0, 500.0, nullptr));
    GpkObject *linked = filled(third.add_box(20, 60, 119, 139), 0xC00000);
    // The link names the whole folder, not a file, so both songs belong to the linked list.
    third.set_slot(linked, "link", SiteBuilder::chars(("embed " + songs).c_str()));
    save_with_picture(third, 3, "site_003.htm");
    ASSERT_EQ(End_HTML(), 0u);

    // The list is named after the folder: "My Songs" becomes "my_songs.xml", in lower case with an
    // underscore for the space.
    EXPECT_TRUE(file_exists(out("my_songs.xml")));
    EXPECT_TRUE(file_exists(out("site.xml")));
    // Runs after the last page is painted, since painting needs the fonts, and before the fixture
    // destroys the windows. Each font belongs to the cache, so the records let go of it first.
    for (auto &w : windows)
        for (GpkObject *o = w->window()->gpkList->first; o; o = o->z_next)
            if (o->text) o->font = nullptr;

    // This is the complete fixture, so it is not marked partial and unused allow-list rows are not
    // excused.
    check_site(true, false);
}

// The canvas's picture holds no field controls (they are widgets of their own), so a page of
// fields is checked by the validators and the browser only.
TEST_F(SiteCheckTest, APageOfFormFieldsPassesTheValidators) {
    SiteBuilder &site = page_window("check_form", 1);
    text(site, "Your name & address", 20, 20, 200, 20);
    GpkObject *field = site.add_field(2, 20, 60, 220, 84);
    // The position and size are set to agree with the corners above: 220 - 20 gives the width 200
    // and 84 - 60 the height 24.
    field->x = 20, field->y = 60, field->w = 200, field->h = 24;
    site.set_slot(field, "htm_name", SiteBuilder::chars("name"));
    run(site, 1);
    for (GpkObject *o = site.window()->gpkList->first; o; o = o->z_next)
        if (o->text) o->font = nullptr;
    // The form is written without an action here, because no slot gives one; the form in the
    // five-page test does set it.
    EXPECT_NE(read_text_file(out("site.htm")).find("<form method=\"post\">"), std::string::npos);
    check_site(false, true);
}

// The CSS modes' pages: a text, a linked picture and a container's form with a label. The
// canvas paints no field controls, so only a site of the first page is compared with its
// pictures.
void SiteCheckTest::check_css_site(int mode, const char *name, bool pictures) {
    {
        // Mode 4 is built as "xhtml" and any other mode as "cssht". The same mode number goes on
        // to the checker, so the two must agree.
        const char *build_as = mode == 4 ? "xhtml" : "cssht";
        SiteBuilder &site = page_window(name, 2);
        site.set_window("build_as", SiteBuilder::chars(build_as));
        site.set_window("htm_unit", SiteBuilder::chars("px"));
        text(site, "Fish & Chips Today", 20, 20, 300, 20);
        GpkObject *picture = filled(site.add_box(360, 20, 459, 99), 0x0000C0);
        // Set in both variants, so the alternative text with quotes is checked with and without a
        // link around the picture.
        site.set_slot(picture, "htm_alt", SiteBuilder::chars("A \"blue\" box"));
        // The site of pictures has no second page to link to.
        if (!pictures) site.set_slot(picture, "link", SiteBuilder::chars("page 2"));
        rect = site.page_rect();
        ASSERT_EQ(start(site), 0u);
        save_with_picture(site, 1, "site.htm");
        if (pictures) {
            // The variant with pictures ends its site after one page, which is why it is checked
            // as partial and returns before the form is built.
            ASSERT_EQ(End_HTML(), 0u);
            for (GpkObject *o = site.window()->gpkList->first; o; o = o->z_next)
                if (o->text) o->font = nullptr;
            return check_site(true, true, mode);
        }

        // The suffix gives the form's window its own script objects; under the same name, the
        // second builder would empty those of the first.
        SiteBuilder &form = page_window((std::string(name) + "_form").c_str(), 1);
        form.set_window("build_as", SiteBuilder::chars(build_as));
        GpkObject *box = form.add_field(21, 10, 10, 410, 210);
        // As with the other fields, the size follows from the corners: 410 - 10 gives 400 and 210
        // - 10 gives 200.
        box->x = 10, box->y = 10, box->w = 400, box->h = 200;
        form.define(box);
        GpkObject *label = text(form, "Name", 20, 60, 60, 20);
        GpkObject *input = form.add_field(2, 100, 58, 300, 82);
        input->x = 100, input->y = 58, input->w = 200, input->h = 24;
        form.set_slot(input, "htm_name", SiteBuilder::chars("name"));
        // The label and the input lie inside the box, but it is these owner pointers that tie them
        // to it. They can be set only once all three objects exist.
        label->owner = input->owner = box;
        ASSERT_EQ(Save_HTML(form.window(), 2, "site", &rect), 0u);
        ASSERT_EQ(End_HTML(), 0u);
        for (auto &w : windows)
            for (GpkObject *o = w->window()->gpkList->first; o; o = o->z_next)
                if (o->text) o->font = nullptr;
        // Both pages now exist, so the first page's link to page 2 has a target and the site
        // counts as complete.
        check_site(false, false, mode);
    }
}

TEST_F(SiteCheckTest, AnHtml401CssSitePassesTheValidators) {
    // The name is also the prefix of the script objects, so each mode uses a different one.
    check_css_site(2, "cssht", false);
}

TEST_F(SiteCheckTest, AnXhtmlSitePassesTheValidators) {
    check_css_site(4, "xhtml", false);
}

TEST_F(SiteCheckTest, CssAndXhtmlPagesLookLikeTheCanvas) {
    for (const auto &[mode, name] : {std::pair{2, "css_look"}, std::pair{4, "xhtml_look"}}) {
        // Adds the round's name to each failure message, since both rounds run the same code.
        SCOPED_TRACE(name);
        // Frees the window of the previous round. Its fonts were already cleared at the end of
        // check_css_site.
        windows.clear();
        check_css_site(mode, name, true);
    }
}

// A DHTML page of a text and a picture, and a page of two scenes with their list.
TEST_F(SiteCheckTest, ADhtmlSitePassesTheValidatorsAndLooksLikeTheCanvas) {
    HtmlPageWriters writers{};
    writers.dhtml_page = WriteDhtmlPage;
    // Replaces the writers the fixture's constructor installed, so this site uses the DHTML writer
    // alone.
    install_page_writers(writers);
    SiteBuilder &site = page_window("dhtml_look", 2);
    site.set_window("build_as", SiteBuilder::chars("dhtml"));
    text(site, "Fish & Chips Today", 20, 20, 300, 20);
    filled(site.add_box(360, 20, 459, 99), 0x0000C0);
    rect = site.page_rect();
    ASSERT_EQ(start(site), 0u);
    save_with_picture(site, 1, "site.htm");
    ASSERT_EQ(End_HTML(), 0u);
    for (GpkObject *o = site.window()->gpkList->first; o; o = o->z_next)
        if (o->text) o->font = nullptr;
    // The window announces two pages but only the first is saved, so the check is partial. It runs
    // before the scenes are written, so that it covers the first site by itself.
    check_site(true, true, 1);

    SiteBuilder &scenes = page_window("dhtml_scenes", 1);
    scenes.set_window("build_as", SiteBuilder::chars("dhtml"));
    // The last scene number matches the two lines of scene_list below; a change to one needs a
    // change to the other.
    scenes.set_window("scene_last", SiteBuilder::integer(2));
    scenes.set_window("scene_code", SiteBuilder::text("TsScene=TsScene;"));
    scenes.set_window("scene_file", SiteBuilder::chars("Seasons"));
    scenes.set_window("scene_list", SiteBuilder::text("Spring\r\nSummer"));
    GpkObject *season = text(scenes, "Spring", 20, 60, 300, 20);
    // The object's own text is "Spring", and this slot carries "Summer", the other name in the
    // scene list.
    scenes.set_slot(season, "name1002", SiteBuilder::chars("Summer"));
    run(scenes, 1, "scenes");
    for (GpkObject *o = scenes.window()->gpkList->first; o; o = o->z_next)
        if (o->text) o->font = nullptr;
    check_site(false, true, 1);
}

// The navigation index and the frameset of a DHTML site whose pages are stand-ins: the site
// pages they show, in the page list's frame on the right.
TEST_F(SiteCheckTest, TheIndexAndFramesetPassTheValidators) {
    HtmlPageWriters writers{};
    writers.navigation_index = WriteNavigationIndexPage;
    writers.frameset = WriteFramesetPage;
    install_page_writers(writers);
    for (int n = 1; n <= 3; ++n)
        test_page_texts()[n] =
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html "
            "lang=\"en\"><head><title>Page " +
            std::to_string(n) +
            "</title><meta http-equiv=\"Content-Type\" content=\"text/html; "
            "charset=windows-1252\"></head><body><p>Page " +
            std::to_string(n) + "</p></body></html>\n";
    SiteBuilder &site = page_window("check_frames", 3);
    site.set_window("build_as", SiteBuilder::chars("dhtml"));
    // The same footer setting as in the table layout site, here on a site whose pages are shown in
    // a frame.
    site.set_window("htm_footer", SiteBuilder::chars("numbers"));
    run(site, 3);
    ASSERT_TRUE(file_exists(out("site_idx.htm")));
    // With a frameset, "site.htm" holds the frames instead of a page's content. Both assertions
    // stop the test before the slow checker starts if navigation was not written.
    ASSERT_NE(read_text_file(out("site.htm")).find("<frameset"), std::string::npos);
    check_site(false, true, 1);
}

// Five pages no other check uses, in every build mode: a heading, a paragraph with a link and
// shapes; a form; an HTML text with emphasis, a list and a table; a page whose title and file
// name hold markup characters, umlauts and a dash; a page of links to them all. The canvas
// paints no field controls, so the form's page is checked by the validators and the browser
// only.
TEST_F(SiteCheckTest, FivePagesPassTheValidatorsAndLookLikeTheCanvasInEveryMode) {
    // All six writers are installed once, before the loop, so that the same set serves all four
    // build modes.
    HtmlPageWriters writers{};
    writers.table_page = WriteHtml32Page;
    writers.dhtml_page = WriteDhtmlPage;
    writers.css_page = WriteXhtmlPage;
    writers.site_script = WriteSiteScript;
    writers.navigation_index = WriteNavigationIndexPage;
    writers.frameset = WriteFramesetPage;
    install_page_writers(writers);
    // The literal is split because a hex escape takes as many hex digits as follow: "\xDFe" would
    // be read as one escape with three digits.
    const char *odd_file = "gr\xFC\xDF"
                           "e & co.htm";
    for (const auto &entry : {std::pair{0, "table"}, std::pair{1, "dhtml"}, std::pair{2, "cssht"},
                              std::pair{4, "xhtml"}}) {
        // Named apart: the lambdas below take them, which a structured binding cannot be.
        const int mode = entry.first;
        const char *build_as = entry.second;
        SCOPED_TRACE(build_as);
        // A folder for each mode keeps files of the same name, such as "site.htm", from mixing
        // between rounds.
        testing_support::TempFolder site_folder(std::string("htmlgen_five_") + build_as);
        windows.clear();
        // Makes a window with the round's settings, so all five pages agree on the build mode and
        // the unit. The prefix joins mode and page, as in "five_tablehome".
        auto page = [&](const char *name) -> SiteBuilder & {
            SiteBuilder &site = page_window((std::string("five_") + build_as + name).c_str(), 5);
            site.set_window("build_as", SiteBuilder::chars(build_as));
            site.set_window("htm_unit", SiteBuilder::chars("px"));
            site.set_window("htm_dhtmform", SiteBuilder::chars("yes"));
            return site;
        };
        SiteBuilder &home = page("home");
        home.set_page(1, "title", SiteBuilder::chars("Home"));
        home.set_page(2, "title", SiteBuilder::chars("Order"));
        home.set_page(3, "title", SiteBuilder::chars("Menu"));
        home.set_page(4, "title",
                      SiteBuilder::chars("Tom & Jerry <say> \"Gr\xFC\xDF"
                                         "e\" \x96 1 < 2"));
        // This window starts the site, so it holds the file name of page 4 although another window
        // supplies that page's content.
        home.set_page(4, "htm_file_name", SiteBuilder::chars(odd_file));
        home.set_page(5, "title", SiteBuilder::chars("Links"));
        GpkObject *heading = text(home, "Fish & Chips", 20, 20, 300, 30);
        heading->font_spec = engine_text_copy("Arial#18#Bold#0#0#0");
        heading->font = GetCachedFont(home.window(), heading->font_spec, 0);
        GpkObject *paragraph = text(home, "Fresh fish today, see the links page", 20, 60, 300, 20);
        // Links forward to a page that is saved last, so the target does not exist yet when this
        // page is written.
        home.set_slot(paragraph, "link", SiteBuilder::chars("page 5"));
        filled(home.add_box(20, 100, 119, 179), 0x0000C0);
        // The circle's corners span 100 by 80 pixels, the same as the filled box beside it: 249 -
        // 150 + 1 and 179 - 100 + 1.
        NewCircleObject(home.window(), 0, 150, 100, 249, 179, nullptr);
        NewLineObject(home.window(), 280, 100, 400, 180, nullptr);
        rect = home.page_rect();
        // Starts the run directly, with this round's folder as the output folder.
        ASSERT_EQ(
            Start_HTML(home.window(), home.site(), site_folder.path().c_str(), data.path().c_str()),
            0u);
        // Like save_with_picture, but it writes the picture to the round's folder and can leave it
        // out. The assertions need a function returning void, and a failure returns from this
        // lambda only.
        auto save = [&](SiteBuilder &site, int n, const std::string &file, bool picture) {
            ASSERT_EQ(Save_HTML(site.window(), n, "site", &rect), 0u) << "page " << n;
            if (!picture) return;
            QImage canvas = paint_test_page(site.window());
            std::string name = file.substr(0, file.rfind('.')) + ".canvas.png";
            ASSERT_TRUE(canvas.save(QString::fromStdString((site_folder.path() / name).string())));
        };
        save(home, 1, "site.htm", true);

        SiteBuilder &order = page("order");
        GpkObject *box = order.add_field(21, 10, 10, 410, 210);
        box->x = 10, box->y = 10, box->w = 400, box->h = 200;
        order.define(box);
        order.set_slot(box, "htm_action", SiteBuilder::chars("mailto:order@example.org"));
        GpkObject *label = text(order, "Name", 20, 60, 60, 20);
        GpkObject *input = order.add_field(2, 100, 58, 300, 82);
        input->x = 100, input->y = 58, input->w = 200, input->h = 24;
        order.set_slot(input, "htm_name", SiteBuilder::chars("name"));
        GpkObject *send = order.add_field(1, 100, 100, 180, 124);
        send->x = 100, send->y = 100, send->w = 80, send->h = 24;
        order.set_slot(send, "htm_btn", SiteBuilder::chars("submit"));
        order.set_slot(send, "name", SiteBuilder::chars("Send"));
        GpkObject *extra = order.add_field(6, 100, 140, 260, 160);
        extra->x = 100, extra->y = 140, extra->w = 160, extra->h = 20;
        order.set_slot(extra, "name", SiteBuilder::chars("Extra chips & peas"));
        // All four objects get the same container as owner, so they belong to one form.
        label->owner = input->owner = send->owner = extra->owner = box;
        save(order, 2, "site_002.htm", false);

        SiteBuilder &menu = page("menu");
        // Calls the creator directly because add_text passes 0 as the kind. The font, colour and
        // definition that text() would set therefore have to be set below.
        NewTextObject(menu.window(), TEXT_KIND_HTML,
                      "<p><b>Bold</b> and <i>italic</i></p><ul><li>Fish</li><li>Chips</li></ul>"
                      "<table><tr><td>Tea</td><td>2</td></tr></table>",
                      20, 20, 320, 220, nullptr);
        GpkObject *html = menu.window()->gpkList->last;
        html->font_spec = engine_text_copy("Arial#10#Normal#0#0#0");
        html->font = GetCachedFont(menu.window(), html->font_spec, 0);
        html->fgc = 0x000000;
        menu.define(html);
        // The HTML text is loaded before the save paints the window, and released only after the
        // picture is stored.
        ASSERT_TRUE(HtmlTextCanvas::load(menu.window()));
        save(menu, 3, "site_003.htm", true);
        HtmlTextCanvas::release(menu.window());

        SiteBuilder &odd = page("odd");
        text(odd,
             "Gr\xFC\xDF"
             "e \x96 Tom & Jerry <say> 1 < 2",
             20, 20, 400, 20);
        // The slot holds the name as Windows-1252 bytes, but on disk it is UTF-8: FC becomes C3
        // BC, and DF becomes C3 9F.
        save(odd, 4,
             "gr\xC3\xBC\xC3\x9F"
             "e & co.htm",
             true);

        SiteBuilder &links = page("links");
        for (int n = 1; n <= 4; ++n) {
            // The rows are 20 high and start at 20 * n, so the four texts stand at 20, 40, 60 and
            // 80 without overlapping.
            GpkObject *to = text(links, ("Page " + std::to_string(n)).c_str(), 20, 20 * n, 200, 20);
            links.set_slot(to, "link", SiteBuilder::chars(("page " + std::to_string(n)).c_str()));
        }
        save(links, 5, "site_005.htm", true);
        ASSERT_EQ(End_HTML(), 0u);
        // Has to happen before the next round clears the windows.
        for (auto &w : windows)
            for (GpkObject *o = w->window()->gpkList->first; o; o = o->z_next)
                if (o->text) o->font = nullptr;
        EXPECT_TRUE(std::filesystem::exists(site_folder.path() / "gr\xC3\xBC\xC3\x9F"
                                                                 "e & co.htm"));
        // The form's page was saved without a picture, so it is left out of the comparison by
        // name; the other four pages are compared.
        check_folder(site_folder.path(), true, true, mode, {"--no-picture=site_002.htm"});
    }
}

} // namespace
