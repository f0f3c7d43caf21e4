/*
 * Changes the letter case of HTML tags, attributes and style declarations directly in the caller's
 * buffer, whose length stays the same. Format notes the flags and the end of the buffer, then
 * treats it either as one style sheet or as a page. A page is walked tag by tag; style attributes
 * and style blocks both end up in format_declarations. Names and values finally reach change_case,
 * which spares comments and measures before apply_case rewrites the letters.
 */
#include "htmlgen/code_formatter.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace {

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_space(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

// Whether the text at p reads the upper-case pattern, ignoring the text's case.
bool reads(const char *p, const char *end, std::string_view pattern) {
    // The length is tested first because the buffer is bounded by end and need not finish with a
    // zero byte.
    if (end - p < static_cast<long>(pattern.size())) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (upper(p[i]) != pattern[i]) return false;
    return true;
}

// As reads, with blanks and line ends of the text passed over before each character.
const char *reads_spaced(const char *p, const char *end, std::string_view pattern) {
    // This lets "< / script" read as "</SCRIPT".
    for (char want : pattern) {
        while (p < end && is_space(*p))
            ++p;
        if (p >= end || upper(*p) != want) return nullptr;
        ++p;
    }
    return p;
}

// The first occurrence of the upper-case pattern at or after p, ignoring case; end when none.
char *find_no_case(char *p, char *end, std::string_view pattern) {
    for (; p < end; ++p)
        if (reads(p, end, pattern)) return p;
    return end;
}

char *find_text(char *p, char *end, std::string_view pattern) {
    if (p >= end) return end;
    std::string_view hay(p, static_cast<std::size_t>(end - p));
    std::size_t at = hay.find(pattern);
    return at == std::string_view::npos ? end : p + at;
}

bool is_unit(char first, char second) {
    static const char *const units[] = {"PX", "EM", "EX", "IN", "CM", "MM", "PT", "PC"};
    for (const char *u : units)
        if (first == u[0] && second == u[1]) return true;
    return false;
}

// "12px" and "12 px" count as measures; "px" alone or "a px" does not, as a digit must stand
// before the unit or before the single blank.
bool ends_in_unit(const char *p, const char *end) {
    long length = end - p;
    if (length < 3 || (!is_digit(end[-3]) && end[-3] != ' ')) return false;
    if (!is_unit(upper(end[-2]), upper(end[-1]))) return false;
    if (is_digit(end[-3])) return true;
    return length >= 4 && end[-3] == ' ' && is_digit(end[-4]);
}

bool in_list(const char *p, const char *end, std::initializer_list<std::string_view> list) {
    std::size_t length = static_cast<std::size_t>(end - p);
    for (std::string_view word : list)
        if (word.size() == length && reads(p, end, word)) return true;
    return false;
}

// format_tag changes the values of these attributes only; any other value, an address for example,
// keeps its case, apart from a style attribute's declarations.
bool is_case_value_attribute(const char *p, const char *end) {
    return in_list(
        p, end, {"ALINK", "ALIGN", "VALIGN", "BGCOLOR", "LINK", "VLINK", "BORDERCOLOR", "SHAPE"});
}

// The piece runs up to the colon, so blanks around the name are dropped before the comparison.
// Unquoted values of these properties keep their case in format_declarations, since they hold font
// names.
bool is_font_property(const char *p, const char *end) {
    while (end > p && is_space(end[-1]))
        --end;
    while (p < end && is_space(*p))
        ++p;
    return in_list(p, end, {"FONT", "FONT-FAMILY"});
}

// The '>' ending a tag, not counting one inside double quotes; end when none.
char *tag_end(char *p, char *end) {
    // Each round takes the nearest '>' and looks for a quote opened before it. In title="x>y" the
    // first '>' lies behind such a quote, so the search goes on after the closing quote. A quote
    // that never closes gives end.
    while (p < end) {
        auto *close = static_cast<char *>(std::memchr(p, '>', static_cast<std::size_t>(end - p)));
        if (!close) return end;
        auto *quote = static_cast<char *>(std::memchr(p, '"', static_cast<std::size_t>(close - p)));
        if (!quote) return close;
        quote = static_cast<char *>(
            std::memchr(quote + 1, '"', static_cast<std::size_t>(end - quote - 1)));
        if (!quote) return end;
        p = quote + 1;
    }
    return end;
}

// The '<' of the first tag at or after p that reads the pattern; end when none.
char *find_closing_tag(char *p, char *end, std::string_view pattern) {
    for (; p < end; ++p) {
        p = static_cast<char *>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
        if (!p) return end;
        if (reads_spaced(p, end, pattern)) return p;
    }
    return end;
}

// Whether the case rule of the flags could change a letter of the piece: the lower and upper
// rules change only letters of the other case.
bool case_may_change(const char *p, const char *end, std::uint16_t flags) {
    if (flags & CODE_CASE_LOWER)
        return std::any_of(p, end, [](char c) { return c >= 'A' && c <= 'Z'; });
    if (flags & CODE_CASE_UPPER)
        return std::any_of(p, end, [](char c) { return c >= 'a' && c <= 'z'; });
    // With neither flag set, the title rule or a leading '#' can still change letters, so the
    // piece has to be worked through.
    return true;
}

// The first "/*" or "//" of the piece; end when it has neither.
char *find_comment(char *p, char *end) {
    while (p < end) {
        p = static_cast<char *>(std::memchr(p, '/', static_cast<std::size_t>(end - p)));
        // A '/' in the last position has no second character to read, so it cannot open a comment.
        if (!p || p + 1 >= end) return end;
        if (p[1] == '*' || p[1] == '/') return p;
        ++p;
    }
    return end;
}

} // namespace

HtmlCodeFormatter &site_code_formatter() {
    static HtmlCodeFormatter formatter;
    return formatter;
}

// Zero flags or an empty range leave the text alone, and the result is true in every case.
// CODE_STYLE_SHEET is tested first, so CODE_KEEP_ALL holds back a page but not a style sheet.
bool HtmlCodeFormatter::Format(char *begin, char *end, std::uint16_t flags) {
    if (flags == 0 || !begin || begin >= end) return true;
    // The helpers read these two members instead of taking them as arguments, so they must be set
    // before any work starts. They belong to the current call: a second Format on the same object,
    // such as the shared one above, must not begin until the first has returned.
    end_ = end;
    flags_ = flags;
    if (flags & CODE_STYLE_SHEET)
        format_style_block(begin, end);
    else if (!(flags & CODE_KEEP_ALL))
        format_page(begin);
    return true;
}

void HtmlCodeFormatter::apply_case(char *p, char *piece_end) {
    if (p >= piece_end) return;
    const char *first = p;
    while (first < piece_end && is_space(*first))
        ++first;
    // The lower rule wins over the upper one, as in case_may_change. Without the lower flag, a
    // piece whose first non-blank character is '#' goes to upper case whatever the other flags
    // say: "#ff00cc" becomes "#FF00CC".
    if (flags_ & CODE_CASE_LOWER) {
        for (; p < piece_end; ++p)
            *p = lower(*p);
    } else if ((flags_ & CODE_CASE_UPPER) || (first < piece_end && *first == '#')) {
        for (; p < piece_end; ++p)
            *p = upper(*p);
    } else if (flags_ & CODE_CASE_TITLE) {
        bool in_run = false;
        // A run is a stretch of letters, and anything else ends it, so "TOP left" becomes "Top
        // Left" and "font-size" becomes "Font-Size".
        for (; p < piece_end; ++p) {
            if (is_letter(*p)) *p = in_run ? lower(*p) : upper(*p);
            in_run = is_letter(*p);
        }
    }
}

void HtmlCodeFormatter::change_case(char *p, char *piece_end) {
    if (p >= piece_end || !case_may_change(p, piece_end, flags_)) return;
    char *comment = find_comment(p, piece_end);
    // At most one of the two pointers lies before piece_end, as the first comment found is of one
    // kind. The text before it and the text after it go through change_case again, which finds any
    // later comments; the comment itself is not touched.
    char *block = comment < piece_end && comment[1] == '*' ? comment : piece_end;
    char *line = comment < piece_end && comment[1] == '/' ? comment : piece_end;
    if (block < piece_end) {
        change_case(p, block);
        char *close = find_text(block + 2, piece_end, "*/");
        if (close < piece_end) change_case(close + 2, piece_end);
        return;
    }
    if (line < piece_end) {
        change_case(p, line);
        // A line comment lasts until a carriage return; without one, the rest of the piece is left
        // as it is.
        char *cr = find_text(line + 2, piece_end, "\r");
        if (cr < piece_end) change_case(cr + 1, piece_end);
        return;
    }
    char *first_letter = p;
    while (first_letter < piece_end && !is_letter(*first_letter))
        ++first_letter;
    // A measure at either end keeps the whole piece unchanged. In "10px solid" the first letter is
    // the 'p', so the part tested is "10px"; "solid 10px" is caught by the test on the next line.
    if (first_letter + 2 < piece_end && ends_in_unit(p, first_letter + 2)) return;
    if (ends_in_unit(p, piece_end)) return;
    apply_case(p, piece_end);
}

// Text before each "url(" takes the case rule, while everything from there to the ")" is kept,
// because an address may depend on its case. An address that never closes protects the rest of the
// piece.
void HtmlCodeFormatter::change_case_outside_urls(char *p, char *piece_end) {
    while (p < piece_end) {
        char *url = find_no_case(p, piece_end, "URL(");
        change_case(p, url);
        if (url >= piece_end) return;
        char *close = find_text(url, piece_end, ")");
        if (close >= piece_end) return;
        p = close + 1;
    }
}

void HtmlCodeFormatter::format_declarations(char *p, char *list_end) {
    while (p < list_end) {
        while (p < list_end && (is_space(*p) || *p == ';'))
            ++p;
        if (p >= list_end) return;
        char *colon = p;
        while (colon < list_end && *colon != ':' && *colon != ';')
            ++colon;
        if (!(flags_ & CODE_KEEP_NAMES)) change_case_outside_urls(p, colon);
        // No colon came before the ';' or the end, so there is no value to handle. p stops on the
        // ';', which the skip loop at the top consumes, so the walk moves forward.
        if (colon >= list_end || *colon == ';') {
            p = colon;
            continue;
        }
        // The comparison ignores case, so it still works after the name has been rewritten.
        bool font = is_font_property(p, colon);
        char *v = colon + 1;
        // The value: unquoted runs take the case rule; quoted items never change.
        while (v < list_end && *v != ';' && *v != '>' && *v != '}') {
            char *run = v;
            while (v < list_end && *v != ';' && *v != '>' && *v != '}' && *v != '"' && *v != '\'')
                ++v;
            if (!(flags_ & CODE_KEEP_VALUES) && !font) change_case_outside_urls(run, v);
            if (v < list_end && (*v == '"' || *v == '\'')) {
                char *close = static_cast<char *>(
                    std::memchr(v + 1, *v, static_cast<std::size_t>(list_end - v - 1)));
                // Without the closing quote nobody can tell where the value ends, so the rest of
                // the list stays unchanged.
                if (!close) return;
                v = close + 1;
            }
        }
        p = v;
        // A '>' or '}' that stopped the value is stepped over here, while a ';' is left to the
        // skip loop above.
        if (p < list_end && *p != ';') ++p;
    }
}

void HtmlCodeFormatter::format_style_block(char *p, char *block_end) {
    while (p < block_end) {
        char *open = p;
        while (open < block_end && *open != '{') {
            // Comments are jumped over so that a brace inside one does not open a rule. Selectors
            // are passed without change; only the text between the braces is formatted.
            if (open + 1 < block_end && open[0] == '/' && open[1] == '*') {
                char *close = find_text(open + 2, block_end, "*/");
                if (close >= block_end) return;
                open = close + 2;
            } else {
                ++open;
            }
        }
        if (open >= block_end) return;
        char *close = static_cast<char *>(
            std::memchr(open + 1, '}', static_cast<std::size_t>(block_end - open - 1)));
        // A last rule without its '}' is still formatted, up to the end of the block.
        if (!close) close = block_end;
        format_declarations(open + 1, close);
        p = close + 1;
    }
}

// Takes the range from the '<' up to, but not including, the '>'. The result tells format_page
// whether a style block follows that has to be formatted too.
bool HtmlCodeFormatter::format_tag(char *tag, char *end) {
    // Most tags hold no letter that the case rule changes; of those only a style tag matters.
    if (!case_may_change(tag, end, flags_) && !reads(tag, end, "<STYLE")) return false;
    char *name = tag + 1;
    char *name_end = name;
    while (name_end < end && !is_space(*name_end))
        ++name_end;
    // A bare style tag opens a block at once, but only if its '>' was found, which end < end_
    // shows. One with attributes opens a block only when the loop below meets a TYPE of text/css.
    bool style_tag = end < end_ && end - tag == 6 && reads(tag, end, "<STYLE");
    bool style_with_attributes = reads(tag, end, "<STYLE ");
    bool style_block = style_tag;
    if (!(flags_ & CODE_KEEP_TAGS)) change_case(name, name_end);
    char *p = name_end;
    while (p < end) {
        while (p < end && (is_space(*p) || *p == '/'))
            ++p;
        if (p >= end) break;
        if (*p == '"' || *p == '\'') {
            // A quoted text in name position (a document type's identifiers) stays as it is.
            char *close =
                static_cast<char *>(std::memchr(p + 1, *p, static_cast<std::size_t>(end - p - 1)));
            p = close ? close + 1 : end;
            continue;
        }
        char *attribute = p;
        while (p < end && !is_space(*p) && *p != '=')
            ++p;
        char *attribute_end = p;
        if (!(flags_ & CODE_KEEP_NAMES)) change_case(attribute, attribute_end);
        while (p < end && is_space(*p))
            ++p;
        // An attribute without a value, such as NOWRAP, ends here; p already stands on the next
        // name.
        if (p >= end || *p != '=') continue;
        ++p;
        while (p < end && is_space(*p))
            ++p;
        if (p >= end) break;
        bool is_style = in_list(attribute, attribute_end, {"STYLE"});
        char *value = p, *value_end;
        if (*p == '"' || *p == '\'') {
            char *close =
                static_cast<char *>(std::memchr(p + 1, *p, static_cast<std::size_t>(end - p - 1)));
            value = p + 1;
            // A quote that is not closed gives a value reaching to the end of the tag.
            value_end = close ? close : end;
            p = close ? close + 1 : end;
        } else {
            while (p < end && *p != ' ' && *p != '\r' && *p != '\n' && *p != '\t')
                ++p;
            value_end = p;
        }
        // Declarations are passed on even under CODE_KEEP_VALUES, because format_declarations
        // tests the flags for names and values itself.
        if (is_style) {
            format_declarations(value, value_end);
        } else if (style_with_attributes && in_list(attribute, attribute_end, {"TYPE"}) &&
                   in_list(value, value_end, {"TEXT/CSS"})) {
            style_block = true;
        } else if (!(flags_ & CODE_KEEP_VALUES) &&
                   is_case_value_attribute(attribute, attribute_end)) {
            change_case(value, value_end);
        }
    }
    return style_block;
}

void HtmlCodeFormatter::format_page(char *p) {
    char *end = end_;
    // Everything before the "<HTML" stays as it is, and a page without that tag is not changed at
    // all.
    p = find_no_case(p, end, "<HTML");
    while (p < end) {
        p = static_cast<char *>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
        if (!p) return;
        if (reads(p, end, "<!--") || reads(p, end, "<%")) {
            char *comment = find_text(p, end, "-->");
            // Only a "%>" before the comment's end can come first, so the search stops there.
            char *limit = comment < end ? comment + 1 : end;
            char *server = find_text(p, limit, "%>");
            if (server >= limit) server = end;
            // Whichever end mark comes first closes the passage, whichever mark opened it; the
            // skip is three characters for "-->" and two for "%>".
            char *close = comment < server ? comment : server;
            if (close >= end) return;
            p = close + (close == comment ? 3 : 2);
            continue;
        }
        char *close = tag_end(p + 1, end);
        bool script = reads_spaced(p, close, "<SCRIPT") != nullptr;
        bool style_block = format_tag(p, close);
        // A tag cut off by the end of the buffer has been formatted by now, but nothing can follow
        // it.
        if (close >= end) return;
        p = close + 1;
        if (script) {
            // Nothing inside a script changes, up to the tag that ends it.
            p = find_closing_tag(p, end, "</SCRIPT");
            // p stands on the '<' of the closing tag, so the next round formats that tag like any
            // other.
            continue;
        }
        if (style_block) {
            char *block_end = find_closing_tag(p, end, "</STYLE>");
            format_style_block(p, block_end);
            p = block_end;
        }
    }
}
