/*
 * Measures nesting in one pass over the tags, without building a tree. Comments are skipped whole,
 * names are compared in lower case, and only names that pass nests() move the depth: a start tag
 * raises it, an end tag lowers it without being matched by name. The scan stops as soon as the
 * bound is passed: with stop_at 2, three open div tags return 3, however many follow.
 */
#include "text/html_nesting.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

bool nests(const std::string &name) {
    static constexpr std::string_view never[] = {
        "area", "base", "br",    "col",      "embed",   "hr",    "img",   "input",  "keygen",
        "link", "meta", "param", "source",   "track",   "wbr",   "p",     "li",     "dt",
        "dd",   "tr",   "td",    "th",       "thead",   "tbody", "tfoot", "option", "optgroup",
        "rb",   "rt",   "rp",    "colgroup", "caption", "html",  "head",  "body"};
    return std::find(std::begin(never), std::end(never), name) == std::end(never);
}

bool raw_text(const std::string &name) {
    return name == "script" || name == "style" || name == "textarea" || name == "title";
}

} // namespace

int HtmlNestingDepth(std::string_view html, int stop_at) {
    int depth = 0, deepest = 0;
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        if (html.substr(at, 4) == "<!--") {
            const std::size_t end = html.find("-->", at + 4);
            // An unclosed comment swallows the rest of the text.
            if (end == std::string_view::npos) break;
            at = end + 3;
            continue;
        }
        const bool closing = at + 1 < html.size() && html[at + 1] == '/';
        std::size_t start = at + 1 + (closing ? 1 : 0), end = start;
        while (end < html.size() && std::isalnum(static_cast<unsigned char>(html[end])))
            ++end;
        const std::size_t close = end > start ? html.find('>', end) : std::string_view::npos;
        // A "<" without a name or a later ">" is plain text, as in "a < b"; the scan moves on by
        // one character.
        if (close == std::string_view::npos) {
            ++at;
            continue;
        }
        std::string name(html.substr(start, end - start));
        for (char &c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        at = close + 1;
        if (!nests(name)) continue;
        if (closing) {
            // Stray end tags stop at zero; a negative depth would hide later nesting.
            depth = std::max(0, depth - 1);
            continue;
        }
        if (html[close - 1] == '/') continue;
        deepest = std::max(deepest, ++depth);
        if (deepest > stop_at) return deepest;
        if (raw_text(name)) {
            // Its text holds no elements: the scan goes on at its end tag.
            const std::size_t ends = html.find("</", at);
            at = ends == std::string_view::npos ? html.size() : ends;
        }
    }
    return deepest;
}
