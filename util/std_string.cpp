/*
 * Orders and searches characters with ASCII case folded.
 */
#include "util/std_string.h"

namespace mero {

int CaseBlindTraits::compare(const char *a, const char *b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        // Both sides are folded: 'B' against 'a' compares as 'b' with 'a' and gives 1.
        if (lt(a[i], b[i])) return -1;
        if (lt(b[i], a[i])) return 1;
    }
    return 0;
}

const char *CaseBlindTraits::find(const char *s, std::size_t n, char c) {
    for (std::size_t i = 0; i < n; ++i)
        if (eq(s[i], c)) return s + i;
    return nullptr;
}

} // namespace mero
