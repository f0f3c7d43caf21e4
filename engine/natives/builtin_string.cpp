// String built-ins over the characters of their texts.
#include "builtin_string.h"

#include "builtin_args.h"
#include "errcodes.h"
#include "history.h"
#include "japan.h"
#include "strtst.h"
#include "value.h"
#include "wildcard.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

using Chars = std::vector<std::string_view>;

// Joins the characters from index from up to, but not including, to, both 0-based. The range is
// cut at the character count, so to may lie past the end. The views do not own their bytes, so the
// text they were split from must outlive them.
std::string join(const Chars &chars, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < chars.size(); ++i)
        out += chars[i];
    return out;
}

long clamp_low(long n) {
    return n < 1 ? 1 : n;
}

bool numeric(const Symbol *v) {
    int c = value_category(const_cast<Symbol *>(v));
    return v->kind == KIND_VALUE && (c == CATEGORY_REAL || c == CATEGORY_INTEGER);
}

// Its result is false in every case; callers put it before a comma and NOSYM after, so one return
// statement both reports the error and answers NOSYM.
bool fail(Symbol *v, int code) {
    report_error(v, nil_symbol(), code, 2);
    return false;
}

} // namespace

long locate_in_text(const char *needle, const char *text, long start) {
    Chars chars = split_characters(text);
    long n = static_cast<long>(chars.size());
    // An empty text or a start past its end finds nothing, even when the needle is empty.
    if (n == 0 || start > n) return 0;
    if (!needle || !*needle) return start;
    start = clamp_low(start);
    std::size_t needle_bytes = std::strlen(needle);
    long needle_chars = character_count(needle);
    std::size_t offset = character_prefix_bytes(text, start - 1);
    std::size_t text_bytes = std::strlen(text);
    // p counts characters while offset counts bytes, and both advance together, so a match begins
    // only on a character boundary. For "ca" in "abcabc" from 2, p is 2 at offset 1, then 3 at
    // offset 2, and 3 is returned. The loop ends once fewer characters remain than the needle has.
    for (long p = start; p <= n && n - p >= needle_chars - 1; ++p) {
        // Characters may differ in byte length, so enough characters does not mean enough bytes.
        // This test keeps memcmp inside the text.
        if (text_bytes - offset >= needle_bytes &&
            std::memcmp(text + offset, needle, needle_bytes) == 0)
            return p;
        offset += chars[p - 1].size();
    }
    return 0;
}

// A bad argument answers NOSYM, while a pattern that is not found answers the integer 0. The
// checks run in script order: pattern, start, text.
Symbol *bi_s_locate(Symbol *text, Symbol *start, Symbol *pattern) {
    if (!check_string_argument(pattern) || !check_start_argument(start) ||
        !check_string_argument(text))
        return NOSYM;
    return new_int_value(nullptr,
                         locate_in_text(string_of(pattern), string_of(text), start->value.integer));
}

Symbol *bi_s_match(Symbol *text, Symbol *pattern) {
    if (!check_string_argument(pattern) || !check_string_argument(text)) return NOSYM;
    return wildcard_compare(string_of(pattern), string_of(text)) == 0 ? YESSYM : NOSYM;
}

Symbol *bi_s_count(Symbol *text, Symbol *pattern) {
    if (!check_string_argument(pattern) || !check_string_argument(text)) return NOSYM;
    const char *needle = string_of(pattern), *hay = string_of(text);
    long count = 0;
    // An empty needle counts as 0. Without this test strstr would match at every call and a step
    // of 0 would never move on. Matches do not overlap: "aa" occurs twice in "aaaa".
    if (*needle) {
        std::size_t step = std::strlen(needle);
        for (const char *p = std::strstr(hay, needle); p; p = std::strstr(p + step, needle))
            ++count;
    }
    return new_int_value(nullptr, count);
}

Symbol *bi_s_insert(Symbol *text, Symbol *position, Symbol *insertion) {
    if (!check_string_argument(insertion) || !check_end_argument(position) ||
        !check_string_argument(text))
        return NOSYM;
    Chars chars = split_characters(string_of(text));
    long at = clamp_low(position->value.integer);
    // A position past the end appends. Otherwise the insertion goes before the character at that
    // position: "XY" at 3 in "abcd" gives "abXYcd".
    if (at > static_cast<long>(chars.size())) at = static_cast<long>(chars.size()) + 1;
    return new_string_result(join(chars, 0, at - 1) + string_of(insertion) +
                             join(chars, at - 1, chars.size()));
}

Symbol *bi_s_extract(Symbol *text, Symbol *to, Symbol *from) {
    if (!check_start_argument(from) || !check_end_argument(to) || !check_string_argument(text))
        return NOSYM;
    Chars chars = split_characters(string_of(text));
    long first = clamp_low(from->value.integer);
    // Both ends are inclusive and are clipped to the text rather than refused. For "abcdef" from 2
    // to 4, join receives 1 and 4 and gives "bcd"; from 5 to 99 gives "ef".
    long last = std::min<long>(to->value.integer, static_cast<long>(chars.size()));
    if (first > last) return new_char_value(nullptr, nullptr);
    return new_string_result(join(chars, first - 1, last));
}

Symbol *bi_s_replace(Symbol *text, Symbol *to, Symbol *from, Symbol *replacement) {
    if (!check_string_argument(replacement) || !check_start_argument(from) ||
        !check_end_argument(to) || !check_string_argument(text))
        return NOSYM;
    Chars chars = split_characters(string_of(text));
    long first = clamp_low(from->value.integer);
    long last = std::min<long>(to->value.integer, static_cast<long>(chars.size()));
    // An empty range replaces nothing and answers the text unchanged, for instance from 9 in a
    // text of six characters. Otherwise "abcdef" from 2 to 4 with "X" becomes "aXef".
    if (first > last) return new_string_result(string_of(text));
    return new_string_result(join(chars, 0, first - 1) + string_of(replacement) +
                             join(chars, last, chars.size()));
}

Symbol *bi_s_reverse(Symbol *text) {
    if (!check_string_argument(text)) return NOSYM;
    Chars chars = split_characters(string_of(text));
    std::string out;
    // Whole characters are taken from the back, so the bytes inside a multibyte character keep
    // their order.
    for (auto it = chars.rbegin(); it != chars.rend(); ++it)
        out += *it;
    return new_string_result(out);
}

Symbol *bi_string(Symbol *count, Symbol *character) {
    if (character->kind != KIND_VALUE) return fail(character, ERR_NOT_A_VALUE), NOSYM;
    if (count->kind != KIND_VALUE) return fail(count, ERR_NOT_A_VALUE), NOSYM;
    if (!check_string_argument(character)) return NOSYM;
    if (character_count(string_of(character)) != 1)
        return fail(character, ERR_NOT_ONE_CHARACTER), NOSYM;
    if (!numeric(count)) return fail(count, ERR_COUNT_ARGUMENT), NOSYM;
    // The fraction is dropped before the sign test: 3.7 makes three copies, and -0.5 makes an
    // empty string instead of an error.
    double n = std::trunc(numeric_value(count));
    if (n < 0) return fail(count, ERR_NEGATIVE_COUNT), NOSYM;
    std::string one = string_of(character), out;
    // The size in bytes is compared as a double before the count becomes a long, so a huge count
    // is refused before any text is built.
    if (n * static_cast<double>(one.size()) > builtin_result_limit)
        return fail(count, ERR_COUNT_ARGUMENT), NOSYM;
    for (long i = 0; i < static_cast<long>(n); ++i)
        out += one;
    return new_char_result(out);
}

Symbol *bi_substring(Symbol *length, Symbol *start, Symbol *text) {
    for (Symbol *v : {text, start, length})
        if (v->kind != KIND_VALUE) return fail(v, ERR_NOT_A_VALUE), NOSYM;
    if (!check_string_argument(text)) return NOSYM;
    if (!numeric(start)) return fail(start, ERR_START_ARGUMENT), NOSYM;
    double first = std::trunc(numeric_value(start));
    if (first < 1) return fail(start, ERR_SUBSTRING_START), NOSYM;
    if (!numeric(length)) return fail(length, ERR_COUNT_ARGUMENT), NOSYM;
    double count = std::trunc(numeric_value(length));
    if (count < 0) return fail(length, ERR_NEGATIVE_COUNT), NOSYM;
    Chars chars = split_characters(string_of(text));
    // Unlike s_extract, a range past the end is an error and is not clipped. In "abcde", start 4
    // with length 2 reaches 5 and gives "de", but length 3 reaches 6 and fails. Length 0 is
    // accepted up to one position past the end, yet an empty text fails in every case.
    if (chars.empty() || first + count - 1 > static_cast<double>(chars.size()))
        return fail(text, ERR_SUBSTRING_RANGE), NOSYM;
    auto from = static_cast<std::size_t>(first) - 1;
    return new_char_result(join(chars, from, from + static_cast<std::size_t>(count)));
}

Symbol *bi_stringlength(Symbol *text) {
    // The error answer is 0 instead of NOSYM, so callers get an integer either way.
    if (!check_string_argument(text)) return new_int_value(nullptr, 0);
    return new_int_value(nullptr, character_count(string_of(text)));
}

Symbol *bi_displaylength(Symbol *text) {
    if (!check_string_argument(text)) return new_int_value(nullptr, 0);
    const char *s = string_of(text);
    long width = is_multibyte_system() ? euc_display_width(s) : static_cast<long>(std::strlen(s));
    return new_int_value(nullptr, width);
}

Symbol *bi_displaystring(Symbol *width, Symbol *text) {
    if (!check_string_argument(text)) return NOSYM;
    if (width->kind != KIND_VALUE || width->type != TYPE_INT || width->value.integer < 0 ||
        width->value.integer > builtin_result_limit)
        return fail(width, ERR_COUNT_ARGUMENT), NOSYM;
    const char *s = string_of(text);
    long columns = width->value.integer;
    std::string out;
    if (!is_multibyte_system()) {
        out.assign(s, std::min<std::size_t>(std::strlen(s), columns));
    } else {
        long taken = 0;
        for (std::string_view c : split_characters(s)) {
            int w = euc_char_columns(c.data());
            // A character that would cross the limit is left out whole. With width 3 and two
            // characters of two columns each, the first is kept, the second would reach column 4,
            // and one blank fills the rest.
            if (taken + w > columns) break;
            out += c;
            taken += w;
        }
    }
    long shown =
        is_multibyte_system() ? euc_display_width(out.c_str()) : static_cast<long>(out.size());
    if (shown < columns) out.append(columns - shown, ' ');
    return new_char_result(out);
}
