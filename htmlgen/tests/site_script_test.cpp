// The site's script library and the element animation records, checked as text, by the
// JavaScript parser and running in a browser.
#include "htmlgen/element_animation.h"
#include "htmlgen/element_output.h"
#include "htmlgen/page_context.h"
#include "htmlgen/site_script.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "records/gpk_records.h"
#include "testing/child_process.h"
#include "testing/headless_browser.h"

#include "engine/kelgen.h"

#include <fstream>
#include <regex>

namespace {

using SiteScriptTest = HtmlgenTest;

bool holds(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

TEST_F(SiteScriptTest, LengthsFollowTheRunsUnit) {
    SiteBuilder site("script_lengths");
    ASSERT_EQ(start(site), 0u);
    // FormatCssLength takes the length in pixels, then a reference, then whether to pad the number
    // with blanks. The reference is the font size in points for ems and the whole length for
    // percent; pixels and points do not depend on it.
    DhtmlPageContext context(site.window(), site.page_rect());
    save_state().unit = UNIT_PX;
    // Padded pixels fill four places, points and percent seven, ems six, which lines the values up
    // in the pretty form of a sheet.
    EXPECT_EQ(context.FormatCssLength(7, 12, true), "   7px");
    EXPECT_EQ(context.FormatCssLength(7, 12, false), "7px");
    save_state().unit = UNIT_PT;
    // A pixel is three quarters of a point: 15 x 0.75 = 11.25.
    EXPECT_EQ(context.FormatCssLength(15, 12, true), "  11.25pt");
    EXPECT_EQ(context.FormatCssLength(15, 12, false), "11.25pt");
    save_state().unit = UNIT_EM;
    // 10 / (12 x 1.3333334f) is 0.624999... in single precision and rounds down.
    EXPECT_EQ(context.FormatCssLength(10, 12, false), "0.62em");
    EXPECT_EQ(context.FormatCssLength(10, 12, true), "  0.62em");
    save_state().unit = UNIT_PC;
    // 30 of 60 is 50 percent.
    EXPECT_EQ(context.FormatCssLength(30, 60, true), "  50.00%");
}

TEST_F(SiteScriptTest, RolloversAloneGetTheBrowserTestsAndTheRolloverFunction) {
    std::string script = WriteSiteScriptText(SCRIPT_ROLLOVER, BUILD_DHTML, UNIT_PX);
    EXPECT_TRUE(holds(script, "V5=navigator.appVersion.indexOf('MSIE ');")) << script;
    EXPECT_TRUE(holds(script, "MAC=(navigator.userAgent.indexOf('Mac')>=0);"));
    EXPECT_TRUE(holds(script, "\n\nIDP={}; IDP[0]=0;\nisOvr=0;\n"));
    EXPECT_TRUE(holds(script, "function OnTsOver(snd,txc,txv,img,imv,ref,flag)"));
    // Each motion function belongs to a flag of its own, so a page with rollovers alone must not
    // carry them.
    for (const char *absent : {"DoCycle", "DoRoute", "DoBlink", "DoAlpha", "DoTrans", "OnTsShow"})
        EXPECT_FALSE(holds(script, absent)) << absent;
    // Without flags the text is empty, with not even the browser tests in it.
    EXPECT_EQ(WriteSiteScriptText(0, BUILD_DHTML, UNIT_PX), "");
    std::string page_only = WriteSiteScriptText(SCRIPT_PAGE_LIBRARY, BUILD_DHTML, UNIT_PX);
    EXPECT_TRUE(holds(page_only, "IE=(navigator.appName.indexOf('Microsoft')>=0);"));
    EXPECT_FALSE(holds(page_only, "IDP={}")) << "the page library alone needs no IDP table";
}

TEST_F(SiteScriptTest, PositionsCarryAUnitOnlyOnCssPages) {
    // The build mode decides whether a unit is appended at all: this script is asked for in
    // points, yet as a DHTML script it assigns bare numbers.
    std::string dhtml = WriteSiteScriptText(SCRIPT_ROUTE | SCRIPT_CYCLE, BUILD_DHTML, UNIT_PT);
    EXPECT_TRUE(holds(dhtml, "IDP[obj].left=p.x[n-1];")) << dhtml;
    std::string px = WriteSiteScriptText(SCRIPT_ROUTE, BUILD_CSS, UNIT_PX);
    EXPECT_TRUE(holds(px, "IDP[obj].left=p.x[n-1]+'px';"));
    // A site measured in ems moves its elements in points.
    std::string pt = WriteSiteScriptText(SCRIPT_CYCLE, BUILD_XHTML, UNIT_EM);
    EXPECT_TRUE(holds(pt, "IDP[obj].left=(p.x+p.a*Math.cos(deg))+'pt';")) << pt;
}

// Every combination of the flags 2 to 0x100, each in a function of its own, parsed by node.
TEST_F(SiteScriptTest, EveryCombinationOfTheMotionFlagsParses) {
    testing_support::TempFolder folder("htmlgen_scripts");
    std::string all;
    // Eight flags give 256 combinations. Shifting by one leaves the lowest bit free, and setting
    // that bit in the call below keeps the text from being empty for combination 0.
    for (unsigned combination = 0; combination < 256; ++combination) {
        auto flags = static_cast<std::uint16_t>(combination << 1);
        for (std::uint8_t mode : {BUILD_DHTML, BUILD_CSS}) {
            // A function around each script keeps the 512 texts apart in one file, so a single run
            // of node is enough, and a parse error lies inside a function whose name tells flags
            // and mode.
            all += "function flags_" + std::to_string(flags) + "_mode" + std::to_string(mode) +
                   "()\n{\n" + WriteSiteScriptText(flags | 1, mode, UNIT_PX) + "\n}\n";
        }
    }
    std::string path = folder.file("all_flags.js");
    std::ofstream(path, std::ios::binary) << all;
    testing_support::ChildRun run;
    // With --check node parses the file without running it, so no browser objects are needed.
    run.argv = {HTMLGEN_NODE, "--check", path};
    testing_support::ChildResult result = testing_support::run_child(run);
    EXPECT_TRUE(result.exited_with(0)) << result.output;
}

// An element of a page, its record numbered as the page writers number them.
struct AnimatedElement {
    ElementOutput record;
    // The object behind the record has to be set and defined before a test adds its animation
    // slots, as those are read through record.source.
    AnimatedElement(SiteBuilder &site, int left, int top, int width, int height) {
        record = make_element_output();
        record.left = left;
        record.top = top;
        record.right = left + width;
        record.bottom = top + height;
        record.source = site.add_box(left, top, left + width, top + height);
        site.define(record.source);
    }
};

// Durations, start times and blink intervals are given to the slots as floating point constants.
Symbol *real(double x) {
    return make_constant(TYPE_FLOAT, 0, x, nullptr);
}

TEST_F(SiteScriptTest, ARouteFromOffTheLeftMovesInStepsOfAtLeastAHundredMilliseconds) {
    SiteBuilder site("script_route");
    ASSERT_EQ(start(site), 0u);
    save_state().build_mode = BUILD_DHTML;
    DhtmlPageContext context(site.window(), site.page_rect());
    AnimatedElement e(site, 100, 20, 50, 20);
    // Starting off the left edge means starting at minus the element's width, x = -50. The way to
    // 100 is 150 pixels; 1000 ms at 100 ms a step makes 10 steps of 15 pixels.
    site.set_slot(e.record.source, "animate_style", SiteBuilder::chars("left_off_to_pos"));
    site.set_slot(e.record.source, "animate_duration", real(1000.0));
    std::string timers = WriteDhtmlAnimation(context, e.record);
    const HtmlPageSettings &p = page_settings();
    // The identifier is read after WriteDhtmlAnimation because the script declarations refer to
    // the element by it.
    EXPECT_EQ(e.record.identifier, "e1");
    EXPECT_EQ(p.extra_script1,
              "\tIDP[1]={\tx:new Array(-50,100),\n\t\t\t\ty:new Array(20,20),\n\t\t\t\ts:15 };\n");
    EXPECT_EQ(p.script_declarations, "\tIDP[2]=(V5)?document.getElementById('e1').style:(IE)?"
                                     "e1.style:document.e1;\n");
    // The first two arguments are IDP indexes: 2 is the element's style, declared in
    // script_declarations, and 1 the route record in extra_script1. The last one is the step time
    // in ms.
    EXPECT_EQ(timers, "\twindow.setTimeout('DoRoute(2,1,0,0,0,100)',0);\n");
    EXPECT_EQ(p.load_script, timers);
    EXPECT_EQ(p.script_flags & SCRIPT_ROUTE, SCRIPT_ROUTE);
}

TEST_F(SiteScriptTest, RouteStylesAndTimings) {
    SiteBuilder site("script_routes");
    ASSERT_EQ(start(site), 0u);
    save_state().build_mode = BUILD_DHTML;
    DhtmlPageContext context(site.window(), site.page_rect()); // 640 x 480
    // The blank after the step size keeps "s:1 " from matching a larger step such as 15. Where a
    // route ends off the right or the bottom, the record holds IDP.bw or IDP.bd, which the browser
    // works out, so the text has no number there.
    const struct {
        const char *style;
        double duration;
        const char *record;
        const char *timer;
    } cases[] = {
        // 50 pixels in 3000 ms: one every 60 ms is too often, so 30 steps of at least a pixel.
        {"pos_to_end", 3000, "x:new Array(100,150),\n\t\t\t\ty:new Array(20,20),\n\t\t\t\ts:1 ",
         "DoRoute(2,1,0,0,0,100)"},
        // 40 pixels in 8000 ms: a pixel every 200 ms.
        {"top_off_to_pos", 8000, "y:new Array(-20,20),\n\t\t\t\ts:1 ", "DoRoute(2,1,0,0,0,200)"},
        {"right_off_to_pos", 0, "x:new Array(IDP.bw,100)", "DoRoute(2,1,0,0,0,100)"},
        // To the page's bottom, 459 pixels, in 200 steps.
        {"pos_to_bottom_off", 20000, "y:new Array(20,IDP.bd),\n\t\t\t\ts:2 ",
         "DoRoute(2,1,0,0,0,100)"},
        {"top_off_to_pos", 1000, "x:new Array(100,100),\n\t\t\t\ty:new Array(-20,20)",
         "DoRoute(2,1,0,0,0,100)"},
    };
    for (const auto &c : cases) {
        // The IDP indexes start again at 1 after a reset. Without it the second case would no
        // longer get the indexes 2 and 1 that each expected timer names.
        reset_page_settings();
        AnimatedElement e(site, 100, 20, 50, 20);
        site.set_slot(e.record.source, "animate_style", SiteBuilder::chars(c.style));
        // A duration of 0 in the table leaves the slot unset, so that case runs on the default
        // duration.
        if (c.duration != 0) site.set_slot(e.record.source, "animate_duration", real(c.duration));
        std::string timers = WriteDhtmlAnimation(context, e.record);
        EXPECT_TRUE(holds(page_settings().extra_script1, c.record))
            << c.style << ": " << page_settings().extra_script1;
        EXPECT_TRUE(holds(timers, c.timer)) << c.style << ": " << timers;
    }
}

TEST_F(SiteScriptTest, AnEllipseTurnsOnceUnlessItLoops) {
    SiteBuilder site("script_ellipse");
    ASSERT_EQ(start(site), 0u);
    save_state().build_mode = BUILD_DHTML;
    DhtmlPageContext context(site.window(), site.page_rect());
    for (const char *loop : {"no", "yes"}) {
        reset_page_settings();
        AnimatedElement e(site, 300, 200, 20, 20);
        site.set_slot(e.record.source, "animate_style", SiteBuilder::chars("angle"));
        // The path gives the corners of the box around the ellipse: 300 to 500 and 100 to 300 put
        // the centre at 400,200.
        site.set_slot(e.record.source, "animate_path", SiteBuilder::chars("300 100 500 300"));
        site.set_slot(e.record.source, "animate_loop", SiteBuilder::chars(loop));
        site.set_slot(e.record.source, "animate_start", real(250));
        std::string timers = WriteDhtmlAnimation(context, e.record);
        // Centre 400,200, half axes 100: the element at 300,200 is at angle pi; one pixel is
        // atan(1/100) of a turn, 628 steps of 2 ms, so 16 steps of 60 ms at 2pi/16.
        EXPECT_EQ(page_settings().extra_script1,
                  "\tIDP[1]={\tx:400\t\t,y:200\t\t,a:100\t\t,b:100\t\t,s:0.3927\t\t,e:9.4248 };\n");
        // The record is the same with and without loop: its end angle e is the start plus one
        // turn, 3.1416 + 6.2832 = 9.4248. The loop shows only in the fourth argument of the timer,
        // and animate_start becomes the timer's delay.
        std::string expected = std::string("\twindow.setTimeout('DoCycle(2,1,3.1416,") +
                               (loop[0] == 'y' ? "1" : "0") + ",60)',250);\n";
        EXPECT_EQ(timers, expected);
    }
}

TEST_F(SiteScriptTest, UnknownStylesWriteNothingAndBlinkingAddsItsTimer) {
    SiteBuilder site("script_unknown");
    ASSERT_EQ(start(site), 0u);
    save_state().build_mode = BUILD_DHTML;
    DhtmlPageContext context(site.window(), site.page_rect());
    for (const char *style : {"spiral", "unknown"}) {
        AnimatedElement e(site, 10, 10, 20, 20);
        site.set_slot(e.record.source, "animate_style", SiteBuilder::chars(style));
        // Blinking is asked for as well, to show that an unknown style suppresses the whole
        // animation and not just the movement.
        site.set_slot(e.record.source, "animate_blink", real(500));
        EXPECT_EQ(WriteDhtmlAnimation(context, e.record), "") << style;
    }
    AnimatedElement plain(site, 10, 10, 20, 20);
    EXPECT_EQ(WriteDhtmlAnimation(context, plain.record), "");
    // Nothing is reset between the elements, so empty settings here cover both unknown styles and
    // the element without any style.
    EXPECT_EQ(page_settings().extra_script1, "");
    EXPECT_EQ(page_settings().load_script, "");
    EXPECT_EQ(page_settings().script_declarations, "");

    // Three elements were made before this one, and they used up numbers although they wrote
    // nothing, so this one is e4. The IDP indexes do start at 1: the route takes 1 and 2, the
    // blinking 3.
    AnimatedElement blinking(site, 10, 10, 20, 20);
    site.set_slot(blinking.record.source, "animate_style", SiteBuilder::chars("pos_to_top"));
    site.set_slot(blinking.record.source, "animate_blink", real(500));
    std::string timers = WriteDhtmlAnimation(context, blinking.record);
    EXPECT_TRUE(holds(timers, "\twindow.setTimeout('DoBlink(IDP[3],1,0,0,500,0,500)',0);\n"))
        << timers;
    // The blink entry holds the expression as a string, with its inner quotes escaped, whereas the
    // route entry holds the style object itself.
    EXPECT_TRUE(holds(page_settings().script_declarations,
                      "\tIDP[3]=(V5)?'document.getElementById(\\'e4\\').style.visibility':(IE)?"
                      "'e4.style.visibility':'document.e4.visibility';\n"))
        << page_settings().script_declarations;
}

// The harness page loads the site script and a page script built from the generated records,
// runs in a headless browser for 5 s of virtual time and reports what it saw.
std::string run_harness(const testing_support::TempFolder &folder, std::uint8_t mode,
                        const std::string &site_script, const std::string &page_script) {
    std::string name = "mode" + std::to_string(mode);
    std::string page = read_text_file(HTMLGEN_TEST_PAGES "/animation_harness.htm");
    // The doctype puts the page in standards mode, where a position without unit is ignored, so
    // the CSS script has to append one. Without doctype the page runs in quirks mode, which
    // accepts the bare numbers of a DHTML script.
    if (mode != BUILD_DHTML) page = "<!DOCTYPE html>\n" + page;
    std::string path = folder.file(name + ".htm");
    std::ofstream(path, std::ios::binary) << page;
    // Both modes use the same two script names, so the files are replaced on each call and have to
    // be written before the browser starts. The page and the browser profile are named after the
    // mode.
    std::ofstream(folder.file("harness_site.js"), std::ios::binary) << site_script;
    std::ofstream(folder.file("harness_page.js"), std::ios::binary) << page_script;
    testing_support::ChildRun run;
    run.argv =
        testing_support::headless_browser_command(HTMLGEN_CHROMIUM, folder.file("profile-" + name));
    run.argv.insert(run.argv.end(), {"--allow-file-access-from-files", "--virtual-time-budget=5000",
                                     "--dump-dom", "file://" + path});
    // The dumped page comes on standard output and is searched below; the browser's own messages
    // on standard error must not get into it.
    run.merge_stderr = false;
    testing_support::ChildResult result = testing_support::run_child(run);
    EXPECT_TRUE(result.exited_with(0)) << result.output;
    std::smatch found;
    // The report stands in the dumped page between double square brackets and starts with errors=.
    // If the page never wrote it, the result is an empty string and the caller's checks fail.
    if (!std::regex_search(result.output, found, std::regex("\\[\\[(errors=[^\\]]*)\\]\\]")))
        return {};
    return found[1];
}

TEST_F(SiteScriptTest, ABrowserMovesTheElementsAsTheRecordsSay) {
    testing_support::TempFolder folder("htmlgen_harness");
    for (std::uint8_t mode : {BUILD_DHTML, BUILD_CSS}) {
        SiteBuilder site("script_harness" + std::to_string(mode));
        ASSERT_EQ(start(site), 0u);
        save_state().build_mode = mode;
        save_state().unit = UNIT_PX;
        DhtmlPageContext context(site.window(), site.page_rect());
        AnimatedElement route(site, 100, 20, 50, 20);
        site.set_slot(route.record.source, "animate_style", SiteBuilder::chars("left_off_to_pos"));
        site.set_slot(route.record.source, "animate_duration", real(1000.0));
        WriteDhtmlAnimation(context, route.record);
        AnimatedElement cycle(site, 300, 200, 20, 20);
        site.set_slot(cycle.record.source, "animate_style", SiteBuilder::chars("angle"));
        site.set_slot(cycle.record.source, "animate_path", SiteBuilder::chars("300 100 500 300"));
        site.set_slot(cycle.record.source, "animate_duration", real(1000.0));
        // The returned timers can be dropped here, because both calls also add them to
        // load_script, next to the declarations, records and flags they collect in the page
        // settings.
        WriteDhtmlAnimation(context, cycle.record);
        ASSERT_EQ(route.record.identifier, "e1");
        ASSERT_EQ(cycle.record.identifier, "e2");
        const HtmlPageSettings &p = page_settings();
        // Declarations and records fill the IDP table before the load script starts the timers
        // that use it. The table itself comes from the site script.
        std::string page_script = "function OnTsLoad()\n{\n" + p.script_declarations +
                                  p.extra_script1 + p.load_script + "}\n";
        // Asked for after both animations, so that the collected flags bring in the route function
        // as well as the ellipse function.
        std::string site_script = WriteSiteScriptText(p.script_flags, mode, UNIT_PX);
        std::string report = run_harness(folder, mode, site_script, page_script);
        SCOPED_TRACE("mode " + std::to_string(mode) + ": " + report);
        EXPECT_TRUE(holds(report, "errors=;")) << "no script error";
        EXPECT_TRUE(holds(report, "before=100,20;"));
        EXPECT_TRUE(holds(report, "route_start=-50,20;"));
        EXPECT_TRUE(holds(report, "route_end=100,20;"));
        // One turn of the ellipse ends where it started, and it stays there.
        EXPECT_TRUE(holds(report, "cycle_end=300,200;"));
        EXPECT_TRUE(holds(report, "cycle_later=300,200;"));
        std::smatch moved;
        // The match refers into the string it was found in, so that string has to stay alive and
        // unchanged until moved is read.
        std::string start_text = report;
        ASSERT_TRUE(std::regex_search(start_text, moved, std::regex("cycle_start=([-0-9]+),")));
        // The first step draws the start angle pi, x = 400 - 100 = 300. The next one, 2pi/16
        // further, would give about 308, but it is due only after 60 ms.
        EXPECT_EQ(moved[1], "300") << "after 50 ms the ellipse has not taken its second step";
        // Closes this mode's site before the next round builds another.
        End_HTML();
    }
}

} // namespace
