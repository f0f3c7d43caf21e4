/*
 * Rewrites HTML token by token, so that links lead to the site's files, class names match the
 * written style rules and lines break at suitable places. FormatHtmlText resets the state, cuts
 * the text into tags and runs, passes each to RewriteHtmlToken and then indents the result. Tags
 * go through the link, empty-element and class steps in that order, while runs are only broken
 * into lines. The column, the run length and the pending break live in save_state().tidier, so
 * tokens must come in document order, and a caller that feeds them itself has to call
 * ResetHtmlTidier before a new text.
 */
#include "htmlgen/html_tidier.h"

#include "htmlgen/canonical_url.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/link_writers.h"
#include "htmlgen/media_kinds.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/text_helpers.h"

#include <cctype>
#include <cstring>

namespace {

// A run is cut at the first blank after this many characters.
constexpr int LONG_RUN = 128;

bool starts_with_no_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // The casts are needed because tolower is undefined for negative values, which a signed char
    // gives for bytes above 127.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

bool equals_no_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && starts_with_no_case(a, b);
}

// The tag's name, after "<".
std::string_view tag_name(std::string_view tag) {
    // Starts past the "<", so the tag must not be empty. An end tag stops at its "/" at once and
    // gives an empty name, so it is not searched for links.
    std::size_t end = 1;
    while (end < tag.size() && std::strchr(" \t\r\n>/", tag[end]) == nullptr)
        ++end;
    return tag.substr(1, end - 1);
}

bool starts_new_line(std::string_view tag) {
    // The prefixes leave out the ">" so that tags with attributes match too.
    static const std::string_view prefixes[] = {"<table", "</table", "<tr", "<ol",
                                                "</ol",   "<ul",     "</ul"};
    for (std::string_view p : prefixes)
        if (starts_with_no_case(tag, p)) return true;
    return false;
}

bool has_link_attributes(std::string_view name) {
    static const std::string_view names[] = {"a", "img", "table", "td", "th"};
    for (std::string_view n : names)
        if (equals_no_case(name, n)) return true;
    return false;
}

bool is_link_attribute(std::string_view name) {
    return equals_no_case(name, "href") || equals_no_case(name, "src") ||
           equals_no_case(name, "background");
}

// Offsets into the tag, so that a new value can be spliced in. For <a href="x.htm"> they are start
// 9, end 14 and after 15.
struct AttributeValue {
    std::size_t start = 0, end = 0; // the value without its quotes
    std::size_t after = 0;          // past the closing quote
    bool found = false;
};

// The first href, src or background value of the tag.
AttributeValue find_link_value(std::string_view tag, std::size_t from) {
    AttributeValue v;
    std::size_t i = from;
    const std::size_t n = tag.size();
    // Each turn reads one attribute. Values are passed over whole, so the word "href" inside
    // another attribute's value is not taken for a name.
    while (i < n) {
        while (i < n && std::strchr(" \t\r\n", tag[i]))
            ++i;
        if (i >= n || tag[i] == '>') break;
        std::size_t name_start = i;
        while (i < n && std::strchr(" =\t\"'\r\n>", tag[i]) == nullptr)
            ++i;
        std::string_view name = tag.substr(name_start, i - name_start);
        // Without this step a character that cannot begin a name would hold i in place and the
        // loop would not end.
        if (i == name_start) ++i; // a stray quote or "/"
        while (i < n && (tag[i] == ' ' || tag[i] == '\t'))
            ++i;
        // An attribute without a value, such as nowrap, is done here.
        if (i >= n || tag[i] != '=') continue;
        ++i;
        while (i < n && (tag[i] == ' ' || tag[i] == '\t'))
            ++i;
        std::size_t start = i, end;
        if (i < n && (tag[i] == '"' || tag[i] == '\'')) {
            char quote = tag[i];
            start = i + 1;
            end = tag.find(quote, start);
            if (end == std::string_view::npos) end = n;
            i = end < n ? end + 1 : n;
        } else {
            while (i < n && std::strchr(" >=\t\r\n", tag[i]) == nullptr)
                ++i;
            end = i;
        }
        if (is_link_attribute(name)) {
            v = {start, end, i, true};
            return v;
        }
    }
    return v;
}

struct CleanedLink {
    std::string text;      // without its prefix, read in the link language
    std::string value;     // as written into the tag
    std::string file_path; // the file it names, for the copy
};

// "file:" with up to three slashes and "about:" go; an absolute file address keeps its root.
CleanedLink clean_link_value(std::string_view raw) {
    CleanedLink link;
    std::string_view rest = raw;
    bool absolute = false;
    if (starts_with_no_case(rest, "file:")) {
        rest.remove_prefix(5);
        for (int slashes = 0; slashes < 3 && !rest.empty() && rest[0] == '/'; ++slashes) {
            rest.remove_prefix(1);
            absolute = true;
        }
    }
    if (starts_with_no_case(rest, "about:")) rest.remove_prefix(6);
    link.text = rest;
    link.file_path = (absolute ? "/" : "") + link.text;
    for (char c : rest) {
        // Only the value is encoded, as it goes back between double quotes; the text and the file
        // path keep their raw characters for the lookups.
        if (c == ' ')
            link.value += "%20";
        else if (c == '"')
            link.value += "&#34;";
        else
            link.value += c;
    }
    return link;
}

// Addresses with a scheme or a bookmark name no file of the designer's.
bool may_name_a_file(std::string_view path) {
    return !path.empty() && path[0] != '#' && path.find(':') == std::string_view::npos;
}

std::string rewrite_link_tag(std::string_view tag, const AttributeValue &at) {
    CleanedLink link = clean_link_value(tag.substr(at.start, at.end - at.start));
    std::uint16_t kind = 0;
    std::string extra;
    std::string target = WriteLinkHref(link.text, kind, extra);
    std::string value = link.value;
    // A script link replaces the whole tag and keeps none of its attributes. Its text is either
    // complete markup or a list of attributes; the latter gets an "href" if it has none, since an
    // anchor without one is not a link.
    if (kind & LINK_SCRIPT) {
        if (FindWordNoCase(extra, "<") != std::string::npos) return extra;
        std::string out = "<a ";
        if (FindWordNoCase(extra, "href") == std::string::npos) out += "href=\"#\"";
        WriteAttributeText(out, extra, " ", "");
        return out + ">";
    }
    // With no link kind set the address may be a plain file. If it can be copied its site name is
    // used, otherwise the cleaned value stays.
    if (kind == 0) {
        std::string copied;
        if (may_name_a_file(link.file_path)) copied = CopyFileToSite(link.file_path, MEDIA_UNKNOWN);
        if (!copied.empty()) {
            value = copied;
            CanonicalizeUrl(value, page_settings().base_flags & BASE_DATA);
        }
    } else {
        value = target;
        CanonicalizeUrl(value, page_settings().base_flags & BASE_HREF);
    }
    std::size_t value_open = at.start;
    // Steps back over the opening quote, because the new value brings its own pair; an unquoted
    // value becomes quoted this way.
    if (value_open > 0 && (tag[value_open - 1] == '"' || tag[value_open - 1] == '\'')) --value_open;
    std::string out(tag.substr(0, value_open));
    std::string attribute = "\"" + value + "\"";
    out += attribute;
    std::string_view rest = tag.substr(at.after);
    WriteLinkTarget(out, std::string(tag.substr(0, value_open)) + attribute, kind, rest);
    out += rest;
    return out;
}

// A class value naming a style object becomes the class its rule was written under.
void map_class_name(std::string &tag) {
    std::size_t at = tag.find(" class=\"");
    if (at == std::string::npos) return;
    std::size_t start = at + 8, end = tag.find('"', start);
    if (end == std::string::npos) return;
    std::string_view value(tag.data() + start, end - start);
    for (const auto &[style_name, class_name] : save_state().element_map) {
        if (!style_name || !class_name) continue;
        // The whole value must equal the style's name, so a value that lists two classes is left
        // alone.
        if (value == static_cast<const char *>(style_name)) {
            tag.replace(start, end - start, static_cast<const char *>(class_name));
            // Leaves at once, because the replacement may move the tag's buffer while the value
            // still views the old one.
            return;
        }
    }
}

std::string rewrite_tag(std::string_view token, TidierState &t) {
    std::string out;
    // Column 0 means a break was just written, so no second one is added.
    if (starts_new_line(token) && t.column != 0) {
        out += " \n";
        t.column = 0;
    }
    std::string tag(token);
    std::string_view name = tag_name(token);
    if (has_link_attributes(name)) {
        AttributeValue at = find_link_value(token, 1 + name.size());
        if (at.found) tag = rewrite_link_tag(token, at);
    }
    // The break is only noted here. RewriteHtmlToken writes it ahead of the next token, so a text
    // that ends with such a tag gets none.
    if (starts_with_no_case(token, "</div>") || starts_with_no_case(token, "<br")) t.pending = true;
    if (save_state().xml_style && EmptyElementTagLength(tag) > 2 && tag.size() >= 2 &&
        tag.back() == '>' && tag[tag.size() - 2] != '/') {
        tag.pop_back();
        tag += " />";
    }
    map_class_name(tag);
    t.column += static_cast<int>(tag.size());
    return out + tag;
}

std::string rewrite_run(std::string_view run, TidierState &t) {
    std::string out;
    while (!run.empty()) {
        // The run length carries over from earlier runs, and tags between them do not restart it.
        // With 100 characters counted the search starts at index 29; past the limit it takes the
        // first blank. A start beyond the run's end finds nothing.
        std::size_t room = t.run_length > LONG_RUN ? 0 : LONG_RUN + 1 - t.run_length;
        std::size_t blank = run.find(' ', room);
        if (blank == std::string_view::npos) {
            out += run;
            t.run_length += static_cast<int>(run.size());
            t.column += static_cast<int>(run.size());
            return out;
        }
        out += run.substr(0, blank);
        run.remove_prefix(blank + 1);
        t.run_length = 0;
        t.column = 0;
        if (!run.empty()) out += " \n";
    }
    return out;
}

} // namespace

void ResetHtmlTidier() {
    save_state().tidier = TidierState{};
}

std::string RewriteHtmlToken(std::string_view token, bool line_end) {
    TidierState &t = save_state().tidier;
    std::string out;
    // The first token starts at column 0 without a break of its own.
    if (t.pending || t.first) {
        if (t.pending) out += " \n";
        t.column = 0;
        t.pending = t.first = false;
    }
    if (!token.empty() && token[0] == '<')
        out += rewrite_tag(token, t);
    else
        out += rewrite_run(token, t);
    if (line_end) t.pending = true;
    return out;
}

std::string FormatHtmlText(std::string_view html, std::string_view start, std::string_view indent) {
    std::string result(start);
    ResetHtmlTidier();
    std::size_t i = 0;
    while (i < html.size()) {
        std::size_t end;
        bool line_end = false;
        if (html[i] == '<' && (end = html.find('>', i)) != std::string_view::npos) {
            result += RewriteHtmlToken(html.substr(i, end + 1 - i), false);
            i = end + 1;
            continue;
        }
        // A "<" without a ">" after it is not cut as a tag. The search then starts one past it,
        // otherwise the end would equal i and the loop would not advance.
        end = html.find_first_of("<\r\n", i + (html[i] == '<' ? 1 : 0));
        if (end == std::string_view::npos) end = html.size();
        std::size_t next = end;
        if (end < html.size() && html[end] != '<') {
            line_end = true;
            next = end + 1;
            // A CR LF pair counts as one line end, so it does not leave an empty line behind.
            if (html[end] == '\r' && next < html.size() && html[next] == '\n') ++next;
        }
        result += RewriteHtmlToken(html.substr(i, end - i), line_end);
        i = next;
    }
    std::string out;
    out.reserve(result.size() + result.size() / 8);
    // The start text passes through here too, so its breaks are indented like the others.
    for (char c : result) {
        if (c == '\r') {
            out += ' ';
        } else if (c == '\n') {
            // Every line ends in one blank before its break.
            if (out.empty() || out.back() != ' ') out += ' ';
            (out += '\n') += indent;
        } else {
            out += c;
        }
    }
    return out;
}
