/*
 * Splits string arguments into characters, compares them by membership and builds a new value or a
 * yes/no answer from the outcome. The character lists are views into the argument strings, so
 * those strings must outlive the lists; results are joined into a string of their own first. A
 * failed argument check has already been reported when NOSYM comes back.
 */
#include "builtin_charset.h"

#include "builtin_args.h"
#include "value.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using Chars = std::vector<std::string_view>;

bool contains(const Chars &set, std::string_view c) {
    return std::find(set.begin(), set.end(), c) != set.end();
}

// Appends each character of chars that out does not hold yet.
void append_distinct(Chars &out, const Chars &chars) {
    for (std::string_view c : chars)
        if (!contains(out, c)) out.push_back(c);
}

std::string joined(const Chars &chars) {
    std::string out;
    for (std::string_view c : chars)
        out += c;
    return out;
}

bool two_strings(Symbol *a, Symbol *b) {
    return check_string_argument(a) && check_string_argument(b);
}

// Characters of a kept (with repeats) when their presence in b equals keep.
Symbol *filter_by(Symbol *a, Symbol *b, bool keep) {
    // b is turned into a set once, then a is walked in order: a = "banana" and b = "an" give
    // "anana" when keep is true and "b" when it is false.
    if (!two_strings(a, b)) return NOSYM;
    Chars set = split_characters(string_of(b));
    std::string out;
    for (std::string_view c : split_characters(string_of(a)))
        if (contains(set, c) == keep) out += c;
    return new_string_result(out);
}

} // namespace

Symbol *bi_ss_cast(Symbol *text) {
    if (!check_string_argument(text)) return NOSYM;
    Chars out;
    // The first occurrence of each character decides its place, so "banana" becomes "ban".
    append_distinct(out, split_characters(string_of(text)));
    return new_string_result(joined(out));
}

Symbol *bi_ss_loc(Symbol *text, Symbol *start, Symbol *set) {
    if (!check_string_argument(set) || !check_start_argument(start) || !check_string_argument(text))
        return NOSYM;
    Chars chars = split_characters(string_of(text)), members = split_characters(string_of(set));
    // Positions count from 1, and a start below 1 is raised to 1. Searching "hello" for "l" from 4
    // gives 4; a result of 0 means not found, as does a start past the end or an empty set.
    long from = std::max<long>(start->value.integer, 1);
    if (from > static_cast<long>(chars.size()) || members.empty()) return new_int_value(nullptr, 0);
    for (long p = from; p <= static_cast<long>(chars.size()); ++p)
        if (contains(members, chars[p - 1])) return new_int_value(nullptr, p);
    return new_int_value(nullptr, 0);
}

Symbol *bi_ss_unique(Symbol *text, Symbol *set) {
    if (!two_strings(set, text)) return NOSYM;
    Chars chars = split_characters(string_of(text)), members = split_characters(string_of(set));
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        out += chars[i];
        if (!contains(members, chars[i])) continue;
        // Leaves i on the last character of the run, and the loop's own step moves past it. Only
        // runs of set members shrink: "aabbcc" with set "b" gives "aabcc".
        while (i + 1 < chars.size() && chars[i + 1] == chars[i])
            ++i;
    }
    return new_string_result(out);
}

Symbol *bi_ss_wordn(Symbol *text, Symbol *n, Symbol *separators) {
    if (!check_string_argument(separators) || !check_count_argument(n) ||
        !check_string_argument(text))
        return NOSYM;
    Chars chars = split_characters(string_of(text)), seps = split_characters(string_of(separators));
    long wanted = std::max<long>(n->value.integer, 1);
    if (chars.empty() || seps.empty()) return new_char_value(nullptr, nullptr);
    std::size_t i = 0;
    for (long word = 1;; ++word) {
        // A word runs from i up to the next separator, and a whole run of separators is then
        // skipped, so word 2 of "a,,b" is "b". Separators are not skipped before the first word,
        // so word 1 of ",a" is empty.
        std::size_t end = i;
        while (end < chars.size() && !contains(seps, chars[end]))
            ++end;
        if (word == wanted)
            return new_string_result(joined(Chars(chars.begin() + i, chars.begin() + end)));
        i = end;
        while (i < chars.size() && contains(seps, chars[i]))
            ++i;
        // Trailing separators start no further word: asking for word 2 of "a," ends here with an
        // empty char value.
        if (i >= chars.size()) break;
    }
    return new_char_value(nullptr, nullptr);
}

Symbol *bi_ss_union(Symbol *b, Symbol *a) {
    if (!two_strings(a, b)) return NOSYM;
    Chars out;
    // The characters of a come first, so a = "aab" and b = "bc" give "abc".
    append_distinct(out, split_characters(string_of(a)));
    append_distinct(out, split_characters(string_of(b)));
    return new_string_result(joined(out));
}

Symbol *bi_ss_sect(Symbol *b, Symbol *a) {
    return filter_by(a, b, true);
}
Symbol *bi_ss_reldiff(Symbol *b, Symbol *a) {
    return filter_by(a, b, false);
}

Symbol *bi_ss_equal(Symbol *b, Symbol *a) {
    if (!two_strings(a, b)) return NOSYM;
    const char *sa = string_of(a), *sb = string_of(b);
    // Byte lengths must match first, so "ab" and "aab" differ although they hold the same
    // characters. Order does not matter afterwards: "abc" equals "cab".
    if (std::strlen(sa) != std::strlen(sb)) return NOSYM;
    Chars ca = split_characters(sa), cb = split_characters(sb);
    for (std::string_view c : ca)
        if (!contains(cb, c)) return NOSYM;
    for (std::string_view c : cb)
        if (!contains(ca, c)) return NOSYM;
    return YESSYM;
}
