/*
 * Rewrites HTML so that unquoted attribute values stand in double quotes, while values already
 * quoted and text outside tags pass through unchanged. The input is walked tag by tag: one helper
 * finds where a tag ends, a second rebuilds its inside into the shared output. Both helpers must
 * agree on when a quote opens a value, or a tag would be cut in the wrong place.
 */
#include "text/html_readback.h"

#include <algorithm>

namespace {

bool is_readback_delimiter(char c) {
    return c == ' ' || c == '=' || c == '\t' || c == '"' || c == '\'' || c == '\r' || c == '\n';
}

bool is_readback_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The position of the ">" that ends the tag opening at `start`, passing over quoted values;
// npos when there is none.
std::size_t find_tag_end(std::string_view html, std::size_t start) {
    // Set by "=" and kept across blanks, so a quote opens a value only there; elsewhere it is an
    // ordinary character and cannot hide a ">".
    bool value_open = false;
    for (std::size_t i = start + 1; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '>') return i;
        if (c == '=') {
            value_open = true;
        } else if (value_open && (c == '"' || c == '\'')) {
            const std::size_t close = html.find(c, i + 1);
            if (close == std::string_view::npos) return std::string_view::npos;
            i = close;
            value_open = false;
        } else if (!is_readback_blank(c)) {
            value_open = false;
        }
    }
    return std::string_view::npos;
}

// The inside of one tag, token by token: a run of non-delimiters or one delimiter.
void quote_tag_values(std::string_view tag, std::string &out) {
    bool value_open = false;
    std::size_t i = 0;
    while (i < tag.size()) {
        const char c = tag[i];
        if (c == '=') {
            value_open = true;
            out += c;
            ++i;
        } else if (value_open && (c == '"' || c == '\'')) {
            std::size_t close = tag.find(c, i + 1);
            close = close == std::string_view::npos ? tag.size() : close + 1;
            out.append(tag.substr(i, close - i));
            i = close;
            value_open = false;
        } else if (is_readback_delimiter(c)) {
            out += c;
            ++i;
        } else {
            // The run holds at least one character, since c is no delimiter, so the loop advances.
            // With a value open it gains quotes: width = 5 becomes width = "5", while a bare name
            // such as nowrap is copied as it is.
            std::size_t end = i;
            while (end < tag.size() && !is_readback_delimiter(tag[end]))
                ++end;
            const std::string_view run = tag.substr(i, end - i);
            if (value_open) {
                out += '"';
                out.append(run);
                out += '"';
                value_open = false;
            } else {
                out.append(run);
            }
            i = end;
        }
    }
}

} // namespace

std::string QuoteAttributeValues(std::string_view html) {
    std::string out;
    out.reserve(html.size() + html.size() / 8);
    std::size_t i = 0;
    while (i < html.size()) {
        const std::size_t open = html.find('<', i);
        if (open == std::string_view::npos) break;
        out.append(html.substr(i, open - i));
        const std::size_t close = find_tag_end(html, open);
        if (close == std::string_view::npos) {
            // A tag that never ends is left alone: the append after the loop copies it from its
            // "<" onwards.
            i = open;
            break;
        }
        out += '<';
        quote_tag_values(html.substr(open + 1, close - open - 1), out);
        out += '>';
        i = close + 1;
    }
    out.append(html.substr(std::min(i, html.size())));
    return out;
}
