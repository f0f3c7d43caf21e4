// Arbitrary expiry dates and page texts through the news feed writer. The input, split at zero
// bytes, is an expiry date and then up to twelve text objects, each four bytes of place and
// size followed by its text; the feed goes to a scratch folder. Dates must read or not without
// a fault, CDATA sections must give back their text, and every item the finder opens it closes.
#include "fuzz/gui_fuzzing.h"
#include "htmlgen/news_feed.h"
#include "htmlgen/page_context.h"
#include "htmlgen/save_state.h"
#include "htmlgen/tests/site_builder.h"

#include "engine/script_values.h"
#include "records/gpk_records.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr int MAX_FEED_OBJECTS = 12;

std::string_view next_feed_part(std::string_view &rest) {
    std::size_t zero = rest.find('\0');
    std::string_view part = rest.substr(0, zero);
    rest = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);
    return part;
}

// Made on first use and removed with everything in it when the process ends.
struct FeedScratchFolder {
    std::string path;
    FeedScratchFolder() {
        char name[] = "/tmp/fuzz_htmlgen_feeds_XXXXXX";
        if (!mkdtemp(name)) std::abort();
        path = std::string(name) + "/";
    }
    ~FeedScratchFolder() { std::filesystem::remove_all(path); }
};

const std::string &feed_scratch_folder() {
    static const FeedScratchFolder folder;
    return folder.path;
}

// The text a CDATA-wrapped element gives an XML reader.
std::string read_back(std::string_view written) {
    static constexpr std::string_view open = "<![CDATA[", close = "]]>";
    if (written.substr(0, open.size()) != open) return std::string(written);
    std::string text;
    while (written.substr(0, open.size()) == open) {
        written.remove_prefix(open.size());
        std::size_t end = written.find(close);
        if (end == std::string_view::npos) std::abort();
        text.append(written.substr(0, end));
        written.remove_prefix(end + close.size());
    }
    if (!written.empty()) std::abort();
    return text;
}

// The feed's markup without the texts of its CDATA sections.
std::string without_cdata(std::string text) {
    for (std::size_t at; (at = text.find("<![CDATA[")) != std::string::npos;) {
        std::size_t end = text.find("]]>", at);
        if (end == std::string::npos) std::abort();
        text.erase(at, end + 3 - at);
    }
    return text;
}

int count_in(const std::string &text, std::string_view part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_htmlgen_feeds");
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    std::string expiry(next_feed_part(rest));
    std::time_t now = 1'800'000'000;
    if (auto ttl = feed_time_to_live(expiry, now); ttl && *ttl < 0) std::abort();
    if (read_back(feed_text(expiry)) != expiry) std::abort();

    reset_save_state();
    reset_page_settings();
    HtmlSaveState &s = save_state();
    s.output_folder = feed_scratch_folder();
    s.current_file_name = "news";
    s.current_page = 1;
    SiteBuilder site("fuzz_feeds");
    for (int n = 0; n < MAX_FEED_OBJECTS && !rest.empty(); ++n) {
        std::string_view part = next_feed_part(rest);
        if (part.size() < 4) continue;
        auto byte = [&](int i) { return static_cast<int>(static_cast<std::uint8_t>(part[i])); };
        std::string words(part.substr(4));
        GpkObject *o =
            site.add_text(words.c_str(), byte(0) * 2, byte(1) * 2, byte(2) + 1, byte(3) + 1);
        if (!o) continue;
        o->font_spec = engine_text_copy("Arial#10#Normal#0#0#0");
        site.define(o);
    }
    PageContext context(site.window(), site.page_rect());
    std::string name = WriteRssFeed(context, "News", "news.htm", "About", "", expiry);
    std::ifstream in(s.output_folder + name, std::ios::binary);
    std::ostringstream feed;
    feed << in.rdbuf();
    std::string markup = without_cdata(feed.str());
    if (count_in(markup, "<item>") < 1 || count_in(markup, "<item>") != count_in(markup, "</item>"))
        std::abort();
    return 0;
}
