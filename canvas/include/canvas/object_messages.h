// Object messages: short texts ("move 10 20", "bgc red", "shadow yes") that scripts, window
// commands and the HTML generator send to one graphic object. SendGpkMess (declared with the
// definition attributes) offers a text to the common verbs first, then to the verbs of the
// object's type. With write-back asked for in design mode, the change also goes into the
// object's definition.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

struct CPR_WIN;
struct GpkObject;
struct SlotPacket;
struct Symbol;

// Font specs and sizes longer than this are refused.
constexpr std::size_t FONT_SPEC_LIMIT = 255;

// 1 when a common verb applied the text; 0 when it refused it or knows no such verb.
int HandleObjectMessage(CPR_WIN *window, GpkObject *object, const char *text, int write_back);
// The font text ("system" the default font) with its size times the factor, truncated; a size
// above 24 loses 1, one below 1 becomes 1. Empty, too long and size-less texts come back as
// they are.
std::string ResolveFontSpec(CPR_WIN *window, const char *spec, double factor);
// A text object's font scaled by the factor; in design mode its definition's "font" follows.
void ApplyObjectFont(CPR_WIN *window, GpkObject *object, double factor);
void CreateFieldFromDefinition(std::uint32_t type, CPR_WIN *window, Symbol *definition,
                               SlotPacket *slot);

// The argument after a prefix verb, or null when the text does not begin with it. Inline and
// unrolled over the verb's letters, as every message passes here, most of them for a verb
// they do not start with.
template <std::size_t N> inline const char *VerbArgument(const char *text, const char (&verb)[N]) {
    // A mismatch stops the reading at the text's end, as no verb holds a zero.
#pragma GCC unroll 32
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (text[i] != verb[i]) return nullptr;
    return text + (N - 1);
}
// The text replaces the object by a new record ("reload", "subtype "): the caller must not
// use the old record afterwards. Inline, as every message asks.
inline bool ReplacesObject(const char *text) {
    const char *after_reload = VerbArgument(text, "reload");
    return VerbArgument(text, "subtype ") || (after_reload && !*after_reload);
}
// Leading blanks, a sign, then digits; 0 without digits; clamped to 32 bits. `end`, when
// given, gets where the reading stopped. Inline, as each "move " reads two.
inline std::int32_t LeadingNumber(const char *text, const char **end = nullptr) {
    const char *p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    long long n = 0;
    unsigned digit;
    // Nine digits stay below 2^32 unchecked; past 2^32 the number is held to the int range
    // anyway.
#pragma GCC unroll 9
    for (int i = 0; i < 9; ++i, ++p) {
        if ((digit = unsigned(*p) - '0') > 9) break;
        n = n * 10 + digit;
    }
    for (; (digit = unsigned(*p) - '0') <= 9 && n < (1LL << 32); ++p)
        n = n * 10 + digit;
    if (end) *end = p;
    return std::int32_t(std::clamp<long long>(negative ? -n : n, INT_MIN, INT_MAX));
}
// Write-back is asked for and the window is in design mode, with a definition to write to.
bool WritesBack(const CPR_WIN *window, const GpkObject *object, int write_back);
// The text element marked for new layout and the object's area repainted.
void RefreshObject(CPR_WIN *window, GpkObject *object);
