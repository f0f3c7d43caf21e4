// A whole site from memory in each built mode (table layout, DHTML, CSS, XHTML): 1,000 pages of a
// window of texts, saved in two runs of 500 (a run holds 900 pages at most) under the bases
// "site" and "more", into an emptied folder, against `cp -r` copying the folder those runs
// wrote. Both sides start from an empty target and end with the same 1,000 pages on disk;
// rounds alternate the sides.
#include "gui_bench.h"

#include "htmlgen/dhtml_page.h"
#include "htmlgen/page_writers.h"
#include "htmlgen/table_page.h"
#include "htmlgen/tests/site_builder.h"
#include "htmlgen/tests/test_host.h"
#include "htmlgen/xhtml_page.h"
#include "htmlgen/zarn_htmls.h"

#include "engine/script_values.h"
#include "records/gpk_records.h"
#include "testing/child_process.h"
#include "testing/temp_folder.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int PAGES_PER_RUN = 500;
constexpr int TEXTS_PER_PAGE = 12;

// The "build_as" of each mode measured; each writes a folder of its own.
constexpr const char *MODES[] = {"table", "dhtml", "cssht", "xhtml"};
constexpr int MODE_COUNT = 4;

struct SiteBench {
    std::unique_ptr<SiteBuilder> site;
    std::vector<std::unique_ptr<testing_support::TempFolder>> written;
    testing_support::TempFolder copies{"htmlgen_bench_copy"};
    testing_support::TempFolder data{"htmlgen_bench_data"};
};

SiteBench &bench() {
    static SiteBench b;
    return b;
}

void empty_folder(const std::filesystem::path &folder) {
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
}

bool write_site(int mode) {
    SiteBench &b = bench();
    HtmlRect rect = b.site->page_rect();
    b.site->set_window("build_as", SiteBuilder::chars(MODES[mode]));
    for (const char *base : {"site", "more"}) {
        if (Start_HTML(b.site->window(), b.site->site(), b.written[mode]->path().c_str(),
                       b.data.path().c_str()) != 0)
            return false;
        for (int page = 1; page <= PAGES_PER_RUN; ++page)
            if (Save_HTML(b.site->window(), page, base, &rect) != 0) return false;
        End_HTML();
        test_host().reset();
    }
    return true;
}

void BM_site_ours(benchmark::State &state, int mode) {
    for (auto _ : state) {
        state.PauseTiming();
        empty_folder(bench().written[mode]->path());
        state.ResumeTiming();
        if (!write_site(mode)) state.SkipWithError("a page was not written");
    }
}

void BM_site_cp(benchmark::State &state, int mode) {
    SiteBench &b = bench();
    std::string target = (b.copies.path() / "site").string();
    testing_support::ChildRun run;
    run.argv = {HTMLGEN_BENCH_CP, "-r", b.written[mode]->path().string(), target};
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(target);
        state.ResumeTiming();
        if (!testing_support::run_child(run).exited_with(0)) state.SkipWithError("cp failed");
    }
}

bool set_up_site() {
    HtmlPageWriters writers{};
    writers.table_page = WriteHtml32Page;
    writers.dhtml_page = WriteDhtmlPage;
    writers.css_page = WriteXhtmlPage;
    install_page_writers(writers);
    SiteBench &b = bench();
    for (int mode = 0; mode < MODE_COUNT; ++mode)
        b.written.push_back(std::make_unique<testing_support::TempFolder>("htmlgen_bench_site"));
    b.site = std::make_unique<SiteBuilder>("bench_site", PAGES_PER_RUN);
    for (int n = 0; n < TEXTS_PER_PAGE; ++n) {
        std::string words = "Text number " + std::to_string(n) + " of the page & more";
        GpkObject *o =
            b.site->add_text(words.c_str(), 20 + (n % 3) * 200, 20 + (n / 3) * 60, 180, 40);
        if (!o) return false;
        o->font_spec = engine_text_copy("Arial#10#Normal#0#0#0");
    }
    // The folder cp copies is the one the generator writes.
    for (int mode = 0; mode < MODE_COUNT; ++mode)
        if (!write_site(mode)) return false;
    return true;
}

} // namespace

int main(int argc, char **argv) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int mode = 0; mode < MODE_COUNT; ++mode) {
        std::string ours = std::string("BM_site_ours_") + MODES[mode];
        std::string cp = std::string("BM_site_cp_") + MODES[mode];
        benchmark::RegisterBenchmark(ours.c_str(), BM_site_ours, mode)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(cp.c_str(), BM_site_cp, mode)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        pairs.emplace_back(ours, cp);
    }
    int status = RunGuiBenchmarks(argc, argv, std::move(pairs), set_up_site);
    bench().site.reset(); // the window's view goes before the application
    return status;
}
