// The link and font markup of 100,000 elements: each element's link text parsed in the link
// language, its tooltip escaped and its font spec turned into a font tag, against fmt::format
// (the library std::format was made from) writing the same finished strings from their parts,
// parsed and escaped beforehand. Both sides write into one reserved text; the texts must be
// equal. Rounds alternate the two sides; one ratio is printed per round.
#include "ratio_reporter.h"

#include "htmlgen/element_style.h"
#include "htmlgen/link_writers.h"
#include "htmlgen/save_state.h"
#include "htmlgen/text_helpers.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int ELEMENTS = 100000;
constexpr int ROUNDS = 3;

// The first four strings feed markup_ours, the rest feed markup_peer. An empty name means the tag
// gets no name attribute, and colour_attribute carries its own leading space so that an empty one
// leaves no gap.
struct Element {
    std::string link, title, font, colour;
    // The parts of the finished markup.
    std::string href, name, escaped_title, face, size, colour_attribute;
};

// FACES and FALLBACKS are read with the same index, so a face and its fallback list must stay at
// the same position. The pair joined by a comma must equal the face list WriteFontTag writes.
const char *const FACES[] = {"Verdana", "Arial", "Times New Roman", "Courier New", "Tahoma"};
const char *const FALLBACKS[] = {"'Lucida Grande', Arial, sans-serif", "Helvetica, sans-serif",
                                 "Book, Georgia, serif", "monospace", "cursive"};

// The list is built on the first call and then shared. The comparison in main makes that call, so
// no timed run pays for building it.
std::vector<Element> &elements() {
    static std::vector<Element> list = [] {
        std::vector<Element> made(ELEMENTS);
        for (int i = 0; i < ELEMENTS; ++i) {
            Element &e = made[static_cast<std::size_t>(i)];
            std::string n = std::to_string(i);
            // Three link forms take turns. Element 5 gives "book #part5^mark5", whose expected
            // parts are the href "#part5" and the name "mark5"; only this form fills name.
            switch (i % 3) {
            case 0:
                e.link = "url http://example.org/pages/p" + n + ".htm?a=1";
                e.href = "http://example.org/pages/p" + n + ".htm?a=1";
                break;
            case 1:
                e.link = "email  user" + n + "@example.org";
                e.href = "mailto:user" + n + "@example.org";
                break;
            default:
                e.link = "book #part" + n + "^mark" + n;
                e.href = "#part" + n;
                e.name = "mark" + n;
                break;
            }
            // The title holds quotes and an ampersand so that the escaping has work to do. The
            // escaped copy must use the same entities as append_attribute_escaped, &#34; and
            // &amp;.
            e.title = "Item \"" + n + "\" & more";
            e.escaped_title = "Item &#34;" + n + "&#34; &amp; more";
            int face = i % 5;
            int points = 8 + i % 30;
            e.font = std::string(FACES[face]) + "#" + std::to_string(points) + "#Bold#0#1#0";
            e.face = std::string(FACES[face]) + ", " + FALLBACKS[face];
            static const int limits[] = {10, 12, 14, 18, 24, 36};
            int size = 1;
            // The HTML size goes up by one for each limit the points reach: 14 points pass 10, 12
            // and 14 and give size 4, and 36 or more give 7. Testing size first keeps the index
            // inside the six limits.
            while (size <= 6 && points >= limits[size - 1])
                ++size;
            e.size = std::to_string(size);
            // Odd elements get the page's own text colour, for which no color attribute is
            // expected; even ones differ from it and need one.
            e.colour = i % 2 ? "#ff0000" : "#00ff00";
            if (i % 2 == 0) e.colour_attribute = " color=\"#00ff00\"";
        }
        return made;
    }();
    return list;
}

std::string markup_ours() {
    // These settings are global state that the writers may read, so they are set before the loop.
    // The text colour must stay equal to the odd elements' colour, or the two texts part.
    save_state().current_file_name = "site";
    page_settings().text_color = "#ff0000";
    std::string out;
    // A finished line stays under 200 bytes, so neither side has to grow its text while it is
    // being timed.
    out.reserve(ELEMENTS * 200);
    for (const Element &e : elements()) {
        std::uint16_t kind = 0;
        // Declared inside the loop so that the name from a book link cannot carry over to the next
        // element.
        std::string extra;
        std::string target = WriteLinkHref(e.link, kind, extra);
        out += "<a href=\"";
        append_attribute_escaped(out, target);
        out += '"';
        if (!extra.empty()) {
            out += " name=\"";
            append_attribute_escaped(out, extra);
            out += '"';
        }
        out += " title=\"";
        append_attribute_escaped(out, e.title);
        out += "\">";
        FontFlags flags;
        out += WriteFontTag(e.font, e.colour, flags);
        out += '\n';
    }
    return out;
}

std::string markup_peer() {
    std::string out;
    out.reserve(ELEMENTS * 200);
    auto to = std::back_inserter(out);
    for (const Element &e : elements()) {
        if (e.name.empty())
            fmt::format_to(to, "<a href=\"{}\" title=\"{}\">", e.href, e.escaped_title);
        else
            fmt::format_to(to, "<a href=\"{}\" name=\"{}\" title=\"{}\">", e.href, e.name,
                           e.escaped_title);
        // The size has no quotes, and the colour part follows it directly: element 6 ends in
        // size=4 color="#00ff00">.
        fmt::format_to(to, "<font face=\"{}\" size={}{}>\n", e.face, e.size, e.colour_attribute);
    }
    return out;
}

void BM_links_ours(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(markup_ours());
}

void BM_links_format(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(markup_peer());
}

} // namespace

int main(int argc, char **argv) {
    // Equality is checked before anything is registered, since a ratio between sides that write
    // different text would mean nothing.
    if (markup_ours() != markup_peer()) {
        std::string a = markup_ours(), b = markup_peer();
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
            ++at;
        // Shows up to 160 bytes from each side, starting 80 before the first difference. The test
        // on at keeps the unsigned subtraction from wrapping when the difference comes early.
        std::fprintf(stderr, "bench_htmlgen_links: the two sides write different markup:\n%s\n%s\n",
                     a.substr(at > 80 ? at - 80 : 0, 160).c_str(),
                     b.substr(at > 80 ? at - 80 : 0, 160).c_str());
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int round = 1; round <= ROUNDS; ++round) {
        // Benchmarks run in the order they are registered, so registering both sides in each round
        // makes them alternate. The argument only tells the rounds apart by name; neither function
        // reads it.
        benchmark::RegisterBenchmark("BM_links_ours", BM_links_ours)
            ->Arg(round)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_links_format", BM_links_format)
            ->Arg(round)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        std::string suffix = "/" + std::to_string(round);
        pairs.emplace_back("BM_links_ours" + suffix, "BM_links_format" + suffix);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
