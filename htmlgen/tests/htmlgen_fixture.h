// What the generator's tests share: an output folder, a site, and page writers that give each
// page a known text.
#pragma once

#include "htmlgen/page_context.h"
#include "htmlgen/page_writers.h"
#include "htmlgen/save_state.h"
#include "htmlgen/tests/site_builder.h"
#include "htmlgen/tests/test_host.h"
#include "htmlgen/zarn_htmls.h"

#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>

// Page texts by page number; a page not listed gets "<html><body>page N</body></html>".
inline std::map<int, std::string> &test_page_texts() {
    static std::map<int, std::string> texts;
    return texts;
}

inline int write_test_page(PageContext &context) {
    int page = save_state().current_page;
    auto listed = test_page_texts().find(page);
    context.page_text = listed != test_page_texts().end()
                            ? listed->second
                            : "<html><body>page " + std::to_string(page) + "</body></html>";
    return 0;
}

// The site-wide writers of DHTML sites give nothing, so the run writes no index or frameset.
inline std::string no_site_page(DhtmlPageContext &) {
    return {};
}
inline std::string no_frameset(DhtmlPageContext &, const std::string &) {
    return {};
}

inline void install_test_page_writers() {
    HtmlPageWriters writers{};
    writers.table_page = write_test_page;
    writers.dhtml_page = write_test_page;
    writers.css_page = write_test_page;
    writers.navigation_index = no_site_page;
    writers.frameset = no_frameset;
    install_page_writers(writers);
}

inline std::string read_text_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// How often the part occurs in the text, overlaps counted.
inline int count_of(const std::string &text, const std::string &part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

inline bool file_exists(const std::string &path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

class HtmlgenTest : public ::testing::Test {
protected:
    HtmlgenTest() {
        install_test_page_writers();
        test_page_texts().clear();
        test_host().reset();
    }
    ~HtmlgenTest() override { End_HTML(); }

    std::string out(const std::string &name) const { return folder.file(name); }
    std::uint32_t start(SiteBuilder &site) {
        return Start_HTML(site.window(), site.site(), folder.path().c_str(), data.path().c_str());
    }
    std::uint32_t save(SiteBuilder &site, int page, const char *base = "site") {
        HtmlRect rect = site.page_rect();
        return Save_HTML(site.window(), page, base, &rect);
    }
    // A whole run over the pages 1 to the count.
    void run(SiteBuilder &site, int pages, const char *base = "site") {
        ASSERT_EQ(start(site), 0u);
        for (int n = 1; n <= pages; ++n)
            ASSERT_EQ(save(site, n, base), 0u) << "page " << n;
        ASSERT_EQ(End_HTML(), 0u);
    }

    testing_support::TempFolder folder{"htmlgen"};
    testing_support::TempFolder data{"htmlgen_data"};
};
