// mero::StdString: a standard string whose character traits compare ASCII letters without
// regard to case, so its own comparisons and searches ignore case; code that compares single
// characters compares them exactly.
#pragma once

#include <cstddef>
#include <string>

namespace mero {

struct CaseBlindTraits : std::char_traits<char> {
    static char fold(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }
    static bool eq(char a, char b) { return fold(a) == fold(b); }
    static bool lt(char a, char b) {
        return static_cast<unsigned char>(fold(a)) < static_cast<unsigned char>(fold(b));
    }
    static int compare(const char *a, const char *b, std::size_t n);
    static const char *find(const char *s, std::size_t n, char c);
};

class StdString : public std::basic_string<char, CaseBlindTraits> {
public:
    using Base = std::basic_string<char, CaseBlindTraits>;
    using Base::Base;
    StdString() = default;
    // A copy of a zero-terminated text; null gives the empty text.
    StdString(const char *text) : Base(text ? text : "") {}
    StdString(const Base &text) : Base(text) {}

    void Set(const char *text) { assign(text ? text : ""); }
    std::size_t Length() const { return size(); }
    bool IsEmpty() const { return empty(); }
};

} // namespace mero
