// The save run's entries, results and settings.
#include "htmlgen/tests/htmlgen_fixture.h"

#include "records/gpk_records.h"

#include <cstdint>
#include <functional>
#include <new>

namespace {

using SaveRunTest = HtmlgenTest;

// The codes used here: 0 for success, 2 for a save with no run open, and 4 for a missing window or
// view or a build mode that cannot be written.
TEST_F(SaveRunTest, EntriesAnswerTheirResultCodes) {
    SiteBuilder site("results");
    EXPECT_EQ(Start_HTML(nullptr, site.site(), out("").c_str(), ""), 4u);
    QWidget *view = site.window()->view;
    site.window()->view = nullptr;
    EXPECT_EQ(Start_HTML(site.window(), site.site(), out("").c_str(), ""), 4u);
    // The view is put back because the rest of the test starts and saves with the same window.
    site.window()->view = view;
    // The two refused starts must not have opened a run, otherwise this save would not answer 2.
    EXPECT_EQ(save(site, 1), 2u) << "no run is open";
    ASSERT_EQ(start(site), 0u);
    EXPECT_EQ(Save_HTML(nullptr, 1, "site", nullptr), 4u);
    // Set after start, which chooses the mode itself. The refused save leaves the run open, so the
    // next one succeeds once a usable mode is set.
    save_state().build_mode = 3;
    EXPECT_EQ(save(site, 1), 4u) << "a mode without driver";
    save_state().build_mode = BUILD_TABLE;
    EXPECT_EQ(save(site, 1), 0u);
    EXPECT_EQ(End_HTML(), 0u);
    EXPECT_EQ(save(site, 1), 2u) << "the run is closed";
    // Ending twice is harmless: with no run open End_HTML still answers 0.
    EXPECT_EQ(End_HTML(), 0u);
}

TEST_F(SaveRunTest, ASaveLeavesTheWindowWithoutSelection) {
    SiteBuilder site("selection");
    GpkObject *a = site.add_box(10, 10, 50, 50);
    GpkObject *b = site.add_box(60, 10, 90, 50);
    ASSERT_TRUE(a && b);
    // Builds a selection of two as linked objects: the head's sel_prev points at the tail, and the
    // tail's sel_next stays null. It is rebuilt for each mode because the save before has taken it
    // apart.
    auto select = [&] {
        a->sel_next = b;
        b->sel_prev = a;
        a->sel_prev = b;
        site.window()->gpkList->selection = a;
    };
    ASSERT_EQ(start(site), 0u);
    for (int mode : {int{BUILD_TABLE}, 3}) {
        select();
        save_state().build_mode = static_cast<std::uint8_t>(mode);
        // The result is ignored, since it differs: the table page is written and mode 3 is refused
        // with 4. The selection must be gone either way.
        save(site, 1);
        EXPECT_EQ(site.window()->gpkList->selection, nullptr);
        for (GpkObject *o : {a, b}) {
            EXPECT_EQ(o->sel_next, nullptr);
            EXPECT_EQ(o->sel_prev, nullptr);
        }
    }
}

// A page writer that chains the window's objects and then runs out of memory.
int chain_then_fail(PageContext &context) {
    GpkList *list = context.window->gpkList;
    list->selection = list->first;
    for (GpkObject *o = list->first; o; o = o->z_next) {
        // The value 1 is a mark and not an object's address. Clean-up that followed sel_prev as a
        // pointer would read invalid memory, so it has to go by sel_next or the z-order.
        o->sel_prev = reinterpret_cast<GpkObject *>(std::uintptr_t{1});
        o->sel_next = o->z_next;
    }
    // Thrown while the chain is still in place, so the writer itself undoes nothing; the clean-up
    // must come from the save, which turns the exception into result 5.
    throw std::bad_alloc();
}

TEST_F(SaveRunTest, APageThatFailsMidwayLeavesNoSelectionEither) {
    SiteBuilder site("selection_failure");
    GpkObject *a = site.add_box(10, 10, 50, 50);
    GpkObject *b = site.add_box(60, 10, 90, 50);
    ASSERT_TRUE(a && b);
    HtmlPageWriters writers{};
    writers.table_page = chain_then_fail;
    install_page_writers(writers);
    ASSERT_EQ(start(site), 0u);
    EXPECT_EQ(save(site, 1), 5u);
    EXPECT_EQ(site.window()->gpkList->selection, nullptr);
    for (GpkObject *o : {a, b}) {
        EXPECT_EQ(o->sel_next, nullptr);
        EXPECT_EQ(o->sel_prev, nullptr);
    }
    // Puts the usual writers back, because chain_then_fail would fail each table page saved while
    // it is installed.
    install_test_page_writers();
}

TEST_F(SaveRunTest, ASecondRunStartsFromTheDefaults) {
    {
        // The first site lives in a scope of its own and sets a mode, a quality and a name that
        // all differ from the defaults, so a value left over in the shared state would show in the
        // second run.
        SiteBuilder site("first_run");
        site.set_window("build_as", SiteBuilder::chars("xhtml"));
        site.set_site("quality", SiteBuilder::integer(40));
        site.set_window("main_name", SiteBuilder::chars("home.htm"));
        run(site, 1);
        EXPECT_EQ(save_state().build_mode, BUILD_XHTML);
    }
    SiteBuilder site("second_run");
    ASSERT_EQ(start(site), 0u);
    const HtmlSaveState &s = save_state();
    EXPECT_EQ(s.build_mode, BUILD_TABLE);
    EXPECT_EQ(s.quality, 85);
    EXPECT_EQ(s.main_name, "");
    EXPECT_EQ(s.site_log, "");
    EXPECT_EQ(s.unit, UNIT_PX);
    // The folders are kept with a closing slash, so a file name can be appended directly.
    EXPECT_EQ(s.output_folder, folder.path().string() + "/");
    EXPECT_EQ(s.script_folder, data.path().string() + "/Notes/");
}

TEST_F(SaveRunTest, FoldersAreMadeAbsolute) {
    SiteBuilder site("folders");
    std::string here = std::filesystem::current_path().string();
    // Relative folders are resolved against the current directory and closed with a slash: in
    // /work, "relative/out" becomes "/work/relative/out/".
    ASSERT_EQ(Start_HTML(site.window(), site.site(), "relative/out", "data"), 0u);
    EXPECT_EQ(save_state().output_folder, here + "/relative/out/");
    EXPECT_EQ(save_state().data_folder, here + "/data/");
}

// One row of the settings table: set runs before the start, because settings are read there, and
// read looks at the state afterwards. The label what is used in failure messages.
struct SettingCase {
    const char *what;
    std::function<void(SiteBuilder &)> set;
    std::function<int(const HtmlSaveState &)> read;
    int expected;
};

TEST_F(SaveRunTest, SiteSettingsAreReadWithTheirLimits) {
    // These helpers return closures that copy the slot pointer and the value. The pointers stay
    // good after the helper returns because the rows pass string literals.
    auto site_int = [](const char *slot, int n) {
        return [=](SiteBuilder &s) { s.set_site(slot, SiteBuilder::integer(n)); };
    };
    auto window_int = [](const char *slot, int n) {
        return [=](SiteBuilder &s) { s.set_window(slot, SiteBuilder::integer(n)); };
    };
    auto window_text = [](const char *slot, const char *text) {
        return [=](SiteBuilder &s) { s.set_window(slot, SiteBuilder::chars(text)); };
    };
    auto pages = [](const HtmlSaveState &s) { return int{s.page_count}; };
    auto quality = [](const HtmlSaveState &s) { return int{s.quality}; };
    auto scenes = [](const HtmlSaveState &s) { return s.scene_count; };
    auto mode = [](const HtmlSaveState &s) { return int{s.build_mode}; };
    // The footer word is matched with its case: "bottom" gives 128 but "Bottom" gives 0. The build
    // mode is more lenient and accepts "XHTML" as well as "xhtml".
    auto footer = [](const HtmlSaveState &s) { return s.footer_mode; };
    // The first word picks a low value, 2 for "upper" and 4 for "title", and the words after it
    // add high bits. "upper tags" is 0x100 | 2 = 0x102 and "title vals" is 0x400 | 4 = 0x404.
    // Naming tags, atts and vals together gives 0, the same as "none", and an unknown word gives
    // 1.
    auto codecase = [](const HtmlSaveState &s) { return int{s.code_case}; };
    auto overflow = [](const HtmlSaveState &s) { return int{s.overflow}; };
    auto sort = [](const HtmlSaveState &s) { return int{s.code_sort}; };
    // Limits are applied in two ways. A page count of 0 or 901 and a quality of 101 fall back to
    // the defaults 1 and 85, while a last scene of 1000 is cut to 999; a last scene of 1 counts as
    // no scenes.
    const SettingCase cases[] = {
        {"num_pages 0", site_int("num_pages", 0), pages, 1},
        {"num_pages 901", site_int("num_pages", 901), pages, 1},
        {"num_pages 900", site_int("num_pages", 900), pages, 900},
        {"quality 101", site_int("quality", 101), quality, 85},
        {"quality 100", site_int("quality", 100), quality, 100},
        {"scene_last 1", window_int("scene_last", 1), scenes, 0},
        {"scene_last 1000", window_int("scene_last", 1000), scenes, 999},
        {"build_as XHTML", window_text("build_as", "XHTML"), mode, BUILD_XHTML},
        {"build_as DHTML", window_text("build_as", "DHTML"), mode, BUILD_DHTML},
        {"build_as other", window_text("build_as", "frames"), mode, BUILD_TABLE},
        {"htm_footer Bottom", window_text("htm_footer", "Bottom"), footer, 0},
        {"htm_footer bottom", window_text("htm_footer", "bottom"), footer, 128},
        {"htm_footer ebay", window_text("htm_footer", "ebay"), footer, 256},
        {"htm_codecase all kept", window_text("htm_codecase", "upper tags atts vals"), codecase, 0},
        {"htm_codecase upper tags", window_text("htm_codecase", "upper tags"), codecase, 0x102},
        {"htm_codecase whatever", window_text("htm_codecase", "whatever"), codecase, 1},
        {"htm_codecase none", window_text("htm_codecase", "none"), codecase, 0},
        {"htm_codecase title", window_text("htm_codecase", "title vals"), codecase, 0x404},
        {"htm_codesort n", window_text("htm_codesort", "n"), sort, 0},
        {"htm_codesort ye", window_text("htm_codesort", "ye"), sort, 1},
        {"htm_overflow n", window_text("htm_overflow", "n"), overflow, 0},
        {"htm_overflow maybe", window_text("htm_overflow", "maybe"), overflow, 1},
    };
    for (const SettingCase &c : cases) {
        // A new site for each row keeps one row's slot from reaching the next, and the run is
        // ended before that site is destroyed.
        SiteBuilder site("setting");
        c.set(site);
        ASSERT_EQ(start(site), 0u) << c.what;
        EXPECT_EQ(c.read(save_state()), c.expected) << c.what;
        End_HTML();
    }
}

TEST_F(SaveRunTest, ACodeCaseOnTheSiteIsReadWhenTheWindowHasNone) {
    SiteBuilder site("codecase_site");
    site.set_site("htm_codecase", SiteBuilder::chars("upper"));
    ASSERT_EQ(start(site), 0u);
    EXPECT_EQ(save_state().code_case, 2);
    End_HTML();
    // The site still says "upper" at the second start, so the 4 can come only from the window. The
    // run is ended and started again because the setting is read at the start.
    site.set_window("htm_codecase", SiteBuilder::chars("title"));
    ASSERT_EQ(start(site), 0u);
    EXPECT_EQ(save_state().code_case, 4) << "the window comes first";
}

// The writer of the navigation frame page notes the link target it was given.
std::string noted_target;
int note_target(PageContext &context) {
    // Copied while the page is being written, since the page settings are filled anew for each
    // page.
    noted_target = page_settings().link_target;
    return write_test_page(context);
}

TEST_F(SaveRunTest, ADhtmlFrameFooterMakesTheLastPageTheNavigationFrame) {
    SiteBuilder site("frame_footer", 5);
    site.set_window("build_as", SiteBuilder::chars("dhtml"));
    site.set_window("htm_footer", SiteBuilder::chars("bottom"));
    for (int n = 1; n <= 5; ++n)
        site.page(n);
    HtmlPageWriters writers{};
    writers.dhtml_page = note_target;
    install_page_writers(writers);
    ASSERT_EQ(start(site), 0u);
    // Five pages exist, but the last one is taken out of the count for the navigation frame. It is
    // still saved under its number 5, one past page_count.
    EXPECT_EQ(save_state().page_count, 4);
    EXPECT_EQ(save_state().main_page, 0);
    for (int n = 1; n <= 4; ++n) {
        ASSERT_EQ(save(site, n), 0u);
        EXPECT_EQ(noted_target, "_self") << "content page " << n;
    }
    ASSERT_EQ(save(site, 5), 0u);
    EXPECT_EQ(noted_target, "MyFrm");
    EXPECT_NE(page_object(5), nullptr) << "the frame page keeps its page object";
    End_HTML();

    // With a single page there is none to spare for a frame, so the footer mode is dropped to 0
    // and the count stays 1.
    SiteBuilder single("frame_footer_single", 1);
    single.set_window("build_as", SiteBuilder::chars("dhtml"));
    single.set_window("htm_footer", SiteBuilder::chars("bottom"));
    ASSERT_EQ(start(single), 0u);
    EXPECT_EQ(save_state().footer_mode, 0);
    EXPECT_EQ(save_state().page_count, 1);
}

std::uint8_t mode_seen = 0xFF;
int note_mode(PageContext &context) {
    // Noted during the write because the fallback is temporary: after the save, build_mode is
    // DHTML again and would show nothing.
    mode_seen = save_state().build_mode;
    return write_test_page(context);
}

TEST_F(SaveRunTest, ADhtmlPageWithATextFieldIsWrittenAsTableLayout) {
    SiteBuilder site("dhtml_form");
    site.set_window("build_as", SiteBuilder::chars("dhtml"));
    HtmlPageWriters writers{};
    // The same writer serves both modes, so the mode is noted whichever driver the save picks.
    writers.table_page = note_mode;
    writers.dhtml_page = note_mode;
    install_page_writers(writers);
    ASSERT_EQ(start(site), 0u);
    ASSERT_EQ(save(site, 1), 0u);
    EXPECT_EQ(mode_seen, BUILD_DHTML);
    GpkObject *field = site.add_field(2, 10, 10, 100, 30);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(save(site, 1), 0u);
    EXPECT_EQ(mode_seen, BUILD_TABLE);
    EXPECT_EQ(save_state().build_mode, BUILD_DHTML) << "the next page is tried in DHTML again";
    field->hidden = 1;
    ASSERT_EQ(save(site, 1), 0u);
    EXPECT_EQ(mode_seen, BUILD_DHTML) << "hidden objects do not count";
    field->hidden = 0;
    End_HTML();
    // The field is visible again at this point, so the setting alone keeps the page in DHTML. It
    // is read at the start, which is why the run was ended first.
    site.set_window("htm_dhtmform", SiteBuilder::chars("yes"));
    ASSERT_EQ(start(site), 0u);
    ASSERT_EQ(save(site, 1), 0u);
    EXPECT_EQ(mode_seen, BUILD_DHTML);
}

TEST_F(SaveRunTest, PageSettingsComeFromThePageThenTheWindow) {
    SiteBuilder site("page_settings", 2);
    site.set_window("htm_head_author", SiteBuilder::chars("window"));
    site.set_page(1, "htm_head_author", SiteBuilder::chars("page"));
    // The word "unknown" counts as no value: the key is expected to be empty after page 2 is
    // saved.
    site.set_page(2, "htm_head_key", SiteBuilder::chars("unknown"));
    site.set_page(2, "java_events", SiteBuilder::text("x <FORM name=f>"));
    // The space is escaped as %20 and a closing slash is added. The words "head href" in the next
    // slot become the two base flags, and "12 34" is split into the x and y of the exterior.
    site.set_page(1, "htm_base_url", SiteBuilder::chars("http://example.org/my site"));
    site.set_page(1, "htm_page_base", SiteBuilder::chars("head href"));
    site.set_page(1, "exterior", SiteBuilder::chars("12 34"));
    ASSERT_EQ(start(site), 0u);
    ASSERT_EQ(save(site, 1), 0u);
    // A reference, not a copy: it is read again after page 2 is saved and shows that page's
    // settings then.
    const HtmlPageSettings &p = page_settings();
    EXPECT_EQ(p.head_author, "page");
    EXPECT_EQ(p.base_url, "http://example.org/my%20site/");
    EXPECT_EQ(p.base_flags, BASE_HEAD | BASE_HREF);
    EXPECT_EQ(p.exterior_x, 12);
    EXPECT_EQ(p.exterior_y, 34);
    ASSERT_EQ(save(site, 2), 0u);
    EXPECT_EQ(p.head_author, "window");
    EXPECT_EQ(p.head_key, "");
    EXPECT_EQ(p.form_flags, FORM_FLAG_PAGE_FORM);
    // Page 2 has no base slots, so this also shows that the flags of page 1 are not carried over.
    EXPECT_EQ(p.base_flags, 0);
}

TEST_F(SaveRunTest, EachPageRendersTheWindowOnceBeforeItIsWritten) {
    SiteBuilder site("render");
    run(site, 1);
    int renders = 0;
    // Adds one for each recorded call whose text matches exactly, so other host calls do not
    // disturb the count.
    for (const std::string &call : test_host().calls)
        renders += call == "SaveWindowImage - page 1";
    EXPECT_EQ(renders, 1);
}

TEST_F(SaveRunTest, TheOrdinalTableBindsTheThreeEntries) {
    std::uint32_t count = 0;
    const OrdinalExport *table = zarnHtmls_ordinal_table(&count);
    ASSERT_EQ(count, 3u);
    // Looked up by ordinal, so the order of the table's rows does not matter. An ordinal that is
    // absent would yield a null pointer and fail, and with three rows and three ordinals found
    // none can be a duplicate.
    std::map<std::uint32_t, void *> bound;
    for (std::uint32_t i = 0; i < count; ++i)
        bound[table[i].ordinal] = table[i].function;
    EXPECT_EQ(bound[701], reinterpret_cast<void *>(&End_HTML));
    EXPECT_EQ(bound[702], reinterpret_cast<void *>(&Start_HTML));
    EXPECT_EQ(bound[703], reinterpret_cast<void *>(&Save_HTML));
}

} // namespace
