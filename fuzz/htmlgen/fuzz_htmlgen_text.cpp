// Arbitrary bytes as a generated page or style sheet for the code formatter, which must change
// nothing but letter case, and as texts for the generator's text helpers. The first byte picks
// the case flags.
#include "htmlgen/code_formatter.h"
#include "htmlgen/media_kinds.h"
#include "htmlgen/text_helpers.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Only the 26 ASCII capitals are folded, independent of locale, so a formatter that altered a byte
// above 127 would still be caught as a difference.
char folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// The equal sizes are settled first, which keeps after[i] in range in the loop.
void check_only_case_changed(const std::string &before, const std::string &after) {
    if (before.size() != after.size()) std::abort();
    for (std::size_t i = 0; i < before.size(); ++i)
        if (folded(before[i]) != folded(after[i])) std::abort();
}

void exercise_helpers(std::string_view text) {
    std::size_t half = text.size() / 2;
    // A 7-byte text gives a 3-byte word and the last 4 bytes as rest; a text of 0 or 1 bytes gives
    // an empty word.
    std::string_view word = text.substr(0, half < 8 ? half : 8), rest = text.substr(half);
    std::size_t at = FindWordNoCase(rest, word);
    // With an empty rest the only accepted answer is npos, since even position 0 would fail.
    if (at != std::string_view::npos && at >= rest.size()) std::abort();
    std::string code;
    for (int n = 1; n <= 3 && GetInlineCode(n, text, code); ++n)
        if (code.size() > text.size()) std::abort();
    std::size_t end = FindInlineCodeEnd(text, half);
    // The byte after the reported end must also lie inside the text.
    if (end != std::string_view::npos && end + 1 >= text.size()) std::abort();
    std::string token = GetToken(",;", " \t", 2, text);
    if (token.size() > text.size()) std::abort();
    EmptyElementTagLength(text);
    ClassifyLinkedFile(text);
    GetWebMediaKind(text);
    std::string folder, name;
    SplitFolderAndName(text, folder, name);
    // The two parts together must account for the whole length, separators included.
    if (folder.size() + name.size() != text.size()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    static const std::uint16_t modes[] = {CODE_CASE_LOWER,
                                          CODE_CASE_UPPER,
                                          CODE_CASE_TITLE,
                                          CODE_CASE_LOWER | CODE_KEEP_TAGS,
                                          CODE_CASE_UPPER | CODE_KEEP_NAMES,
                                          CODE_CASE_TITLE | CODE_KEEP_VALUES,
                                          CODE_CASE_LOWER | CODE_STYLE_SHEET,
                                          CODE_CASE_UPPER | CODE_STYLE_SHEET};
    // The remainder keeps the index inside the table: a first byte of 13 gives entry 5, title case
    // with kept values.
    std::uint16_t flags = modes[data[0] % (sizeof modes / sizeof modes[0])];
    std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    // Format works in place on page, so text stays as the untouched reference for the comparison.
    std::string page = text;
    HtmlCodeFormatter formatter;
    formatter.Format(page.data(), page.data() + page.size(), flags);
    check_only_case_changed(text, page);
    exercise_helpers(text);
    return 0;
}
