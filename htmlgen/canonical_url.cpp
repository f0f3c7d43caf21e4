/*
 * Puts addresses into one escaped form of bounded length. CanonicalizeUrl trims and prefixes the
 * text in place, then lets canonical_url_form escape the path.
 */
#include "htmlgen/canonical_url.h"

#include "htmlgen/save_state.h"
#include "htmlgen/text_helpers.h"

#include "platform/base/code_page.h"

namespace {

// A '%' is not escaped, so a path that already holds "%20" keeps it instead of becoming "%2520".
bool needs_escape(unsigned char c) {
    return c <= 0x20 || c >= 0x7F;
}

} // namespace

std::optional<std::string> canonical_url_form(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    std::size_t rest = text.find_first_of("#?");
    if (rest == std::string_view::npos) rest = text.size();
    // The site's files have UTF-8 names, as browsers encode a path: its bytes are escaped.
    const std::string path = code_page_to_utf8(ansi_code_page(), text.substr(0, rest));
    for (std::size_t i = 0; i < path.size(); ++i) {
        auto c = static_cast<unsigned char>(path[i]);
        if (needs_escape(c)) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
        // An escaped byte counts as three characters, so the limit is tested on the output as it
        // grows, not on the input.
        if (out.size() > MAX_CANONICAL_URL) return std::nullopt;
    }
    out.append(text.substr(rest));
    if (out.size() > MAX_CANONICAL_URL) return std::nullopt;
    return out;
}

void CanonicalizeUrl(std::string &text, bool base_prefix) {
    text.assign(trim_blanks(text));
    if (text.empty()) return;
    if (base_prefix && text.find("file:") == std::string::npos &&
        text.find("http:") == std::string::npos && text[0] != '#')
        text.insert(0, page_settings().base_url);
    // When the form is too long, the trimmed and perhaps prefixed text stays unescaped.
    if (auto canonical = canonical_url_form(text); canonical && !canonical->empty())
        text = *canonical;
}
