/*
 * Gives the markup writers their string tools: word search, inline code between "[~" and "~]",
 * path splitting, tokens, escaping, ASCII case and trimming. The word search takes its boundaries
 * from one delimiter set, and case folding goes through one function that changes just A to Z, so
 * bytes of other alphabets pass unchanged. A search that fails gives npos, false or an empty
 * result rather than an error.
 */
#include "htmlgen/text_helpers.h"

// Dot, underscore and backslash are not in the set, so "a_b.gif" is one word, while "font-size" is
// two.
const std::string_view WORD_DELIMITERS(" \t\n\r-/+*()}{][|?<>,:;#=!@~`\"'&%$");

bool is_word_delimiter(char c) {
    return WORD_DELIMITERS.find(c) != std::string_view::npos;
}

int CharReplace(std::string &text, char from, char to) {
    int count = 0;
    for (char &c : text)
        if (c == from) {
            c = to;
            ++count;
        }
    return count;
}

int CharCount(std::string_view text, char c) {
    int count = 0;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == c) ++count;
    return count;
}

void QuoteIfBrackets(std::string_view text, std::string &out) {
    bool quote = text.find_first_of("()") != std::string_view::npos;
    if (quote) out += '\'';
    out += text;
    if (quote) out += '\'';
}

// The position must lie just behind an opening "[~". Nested pairs are counted, and the result is
// the index of the closing "~": in "[~a[~b~]c~]" a start at 2 gives 9.
std::size_t FindInlineCodeEnd(std::string_view text, std::size_t position) {
    int depth = 0;
    for (std::size_t i = position; i + 1 < text.size(); ++i) {
        if (text[i] == '[' && text[i + 1] == '~') {
            ++depth;
            // Both characters are passed over, so the "~" of "[~]" cannot also serve as the start
            // of a closer.
            ++i;
        } else if (text[i] == '~' && text[i + 1] == ']') {
            if (depth == 0) return i;
            --depth;
            ++i;
        }
    }
    return std::string_view::npos;
}

// Codes are counted from 1, and nested ones belong to their outer one: in "[~a[~b~]c~]" n = 1
// gives "a[~b~]c" and n = 2 fails. On false, out keeps its content.
bool GetInlineCode(int n, std::string_view text, std::string &out) {
    int count = 0;
    std::size_t from = 0;
    while (n > 0) {
        std::size_t start = text.find("[~", from);
        if (start == std::string_view::npos) return false;
        std::size_t end = FindInlineCodeEnd(text, start + 2);
        if (end == std::string_view::npos) return false;
        if (++count == n) {
            out.assign(text.substr(start + 2, end - start - 2));
            return true;
        }
        from = end + 2;
    }
    return false;
}

namespace {

char lower_char(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool starts_no_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower_char(text[i]) != lower_char(prefix[i])) return false;
    return true;
}

bool is_quote(char c) {
    return c == '\'' || c == '`' || c == '"';
}

// Whether the word matches at the position: delimiters exactly, letters without case, and
// the match ends at a delimiter or at the text's end.
bool word_at(std::string_view text, std::size_t at, std::string_view word) {
    if (at + word.size() > text.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        char t = text[at + k];
        if (is_word_delimiter(t) ? t != word[k] : lower_char(t) != lower_char(word[k]))
            return false;
    }
    // An empty word would wrap this index below zero; FindWordNoCase turns such words away first.
    std::size_t last = at + word.size() - 1;
    // A word that itself ends in a delimiter needs no boundary behind it.
    return is_word_delimiter(text[last]) || last + 1 == text.size() ||
           is_word_delimiter(text[last + 1]);
}

} // namespace

int EmptyElementTagLength(std::string_view text) {
    static const struct {
        std::string_view tag;
        int length;
    } tags[] = {{"<br", 3},   {"<hr", 3},    {"<img", 4},  {"<link", 5},
                {"<area", 5}, {"<param", 6}, {"<input", 6}};
    for (const auto &t : tags)
        if (starts_no_case(text, t.tag)) return t.length;
    return 0;
}

std::size_t FindWordNoCase(std::string_view text, std::string_view word) {
    if (word.empty()) return std::string_view::npos;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
        ++i;
    bool token_start = true;
    while (i < text.size()) {
        char c = text[i];
        // A quote opens a string just at the start of a token, so the apostrophe in "don't" hides
        // nothing. An unclosed string ends the search without a match.
        if (token_start && is_quote(c)) {
            std::size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos) return std::string_view::npos;
            i = close + 1;
            token_start = true;
            continue;
        }
        // A word that begins with a delimiter may match in the middle of a run: "<td" is found in
        // "x<td".
        if ((token_start || is_word_delimiter(c)) && word_at(text, i, word)) return i;
        token_start = is_word_delimiter(c);
        ++i;
    }
    return std::string_view::npos;
}

void ToUrlPath(std::string &text) {
    CharReplace(text, '\\', '/');
    to_lower_ascii(text);
}

std::string FileNameOnly(std::string_view path) {
    // Relative paths come back whole: "/a/b.gif" gives "b.gif", "a/b.gif" stays.
    if (path.empty() || path[0] != '/') return std::string(path);
    return std::string(path.substr(path.rfind('/') + 1));
}

void SplitFolderAndName(std::string_view path, std::string &folder, std::string &name) {
    std::size_t cut = path.rfind('/');
    if (cut == std::string_view::npos || path.size() < 2) {
        folder.clear();
        name.assign(path);
        return;
    }
    // The folder keeps its slash. The path must not view the folder string's own storage, as this
    // assignment would change it before the name is read.
    folder.assign(path.substr(0, cut + 1));
    name.assign(path.substr(cut + 1));
}

// Tokens are counted from 1, and skipped characters are dropped just at a token's start: delimiter
// ",", skip " " and n = 2 on "a, b c" give "b c".
std::string GetToken(std::string_view delimiters, std::string_view skip, int n,
                     std::string_view text) {
    if (n <= 0 || delimiters.empty() || skip.empty()) return {};
    std::size_t i = 0;
    for (int k = 1;; ++k) {
        while (i < text.size() && skip.find(text[i]) != std::string_view::npos)
            ++i;
        if (i >= text.size()) return {};
        std::size_t end = text.find_first_of(delimiters, i);
        if (end == std::string_view::npos) end = text.size();
        if (k == n) return std::string(text.substr(i, end - i));
        i = end + 1;
    }
}

void append_attribute_escaped(std::string &out, std::string_view text) {
    for (char c : text) {
        // An ampersand is escaped even when it starts an entity, so the text must come in
        // unescaped: "&lt;" would turn into "&amp;lt;".
        if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&#34;";
        else if (c == '<')
            out += "&lt;";
        else
            out += c;
    }
}

std::string attribute_escaped(std::string_view text) {
    std::string out;
    append_attribute_escaped(out, text);
    return out;
}

namespace {

std::string escaped_markup(std::string_view text, bool quotes) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            if (quotes)
                out += "&quot;";
            else
                out += c;
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::string escape_plain_text(std::string_view text) {
    return escaped_markup(text, false);
}

std::string xml_escaped(std::string_view text) {
    return escaped_markup(text, true);
}

void to_lower_ascii(std::string &text) {
    for (char &c : text)
        c = lower_char(c);
}

std::string lower_ascii(std::string_view text) {
    std::string copy(text);
    to_lower_ascii(copy);
    return copy;
}

std::string_view trim_blanks(std::string_view text) {
    const char *blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(blanks);
    // The result views the caller's characters and must not outlive them.
    return text.substr(first, last - first + 1);
}
