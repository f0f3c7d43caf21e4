#include "kit_comment_sources.h"

#include <cstring>
#include <iterator>

namespace {

struct TextKeyword {
    const char *keyword;
    int type;
};

// The keywords whose comment types carry the same name.
constexpr TextKeyword kKeywords[] = {
    {"Author", 0},  {"Copyright", 1},    {"Description", 3}, {"Software", 9},
    {"Title", 175}, {"Disclaimer", 176}, {"Warning", 177},
};

std::uint32_t Big(const std::uint8_t *p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The end of the zero-ended text at `at` within `end`, or null when it has no zero byte.
const std::uint8_t *TextEnd(const std::uint8_t *at, const std::uint8_t *end) {
    return at < end ? static_cast<const std::uint8_t *>(std::memchr(at, 0, std::size_t(end - at)))
                    : nullptr;
}

void Take(const std::uint8_t *keyword, std::size_t keyword_length, const std::uint8_t *text,
          const std::uint8_t *end, std::vector<FoundComment> &out) {
    for (const TextKeyword &k : kKeywords) {
        if (std::strlen(k.keyword) != keyword_length ||
            std::memcmp(k.keyword, keyword, keyword_length) != 0)
            continue;
        for (const FoundComment &found : out)
            if (found.type == k.type) return; // the first one counts
        out.push_back({k.type, std::vector<std::uint8_t>(text, end)});
        return;
    }
}

} // namespace

void ReadPngTextComments(const std::uint8_t *data, std::size_t size,
                         std::vector<FoundComment> &out) {
    static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data || size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return;
    // Each chunk: a length, a type, the data and a check word.
    for (std::size_t at = sizeof kSignature; size - at >= 12;) {
        const std::size_t length = Big(data + at);
        const std::uint8_t *type = data + at + 4, *chunk = data + at + 8;
        if (length > size - at - 12) return;
        const std::uint8_t *end = chunk + length;
        if (std::memcmp(type, "IEND", 4) == 0) return;
        const std::uint8_t *keyword_end = TextEnd(chunk, end);
        if (keyword_end && std::memcmp(type, "tEXt", 4) == 0) {
            Take(chunk, std::size_t(keyword_end - chunk), keyword_end + 1, end, out);
        } else if (keyword_end && std::memcmp(type, "iTXt", 4) == 0 && end - keyword_end >= 3 &&
                   keyword_end[1] == 0) {
            // Uncompressed only: keyword, flag, method, language and translated keyword, text.
            const std::uint8_t *language_end = TextEnd(keyword_end + 3, end);
            const std::uint8_t *translated_end =
                language_end ? TextEnd(language_end + 1, end) : nullptr;
            if (translated_end)
                Take(chunk, std::size_t(keyword_end - chunk), translated_end + 1, end, out);
        }
        at += 12 + length;
    }
}
