// The texts the page built-ins make: URL encoding under each system language, and colour texts
// with the text colour chosen for them. The first byte picks the kind and the language.
#include "builtins/text/url_colour_builtins.h"

#include "app/windows/color_text.h"
#include "engine/init.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr int LANGUAGES[] = {0x09, 0x11, 0x12, 0x04};

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool is_safe_char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c != 0 && std::string_view("#&*-./?=;:+$_").find(c) != std::string_view::npos);
}

// Escapes are a "%" and a lower-case digit or two, everything else comes from the safe set,
// and a text of safe characters alone comes back as it was.
void check_url(const std::string &text) {
    const std::string encoded = UrlEncodeText(text);
    if (encoded.size() > 3 * text.size() + 3) std::abort();
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%') {
            if (i + 1 >= encoded.size() || !is_hex_digit(encoded[i + 1])) std::abort();
        } else if (!is_safe_char(encoded[i])) {
            std::abort();
        }
    }
    bool all_safe = true;
    for (char c : text)
        all_safe = all_safe && is_safe_char(c);
    if (all_safe && encoded != text) std::abort();
}

void check_colour(const std::string &text) {
    const ColorRef colour = ColorFromText(text.c_str());
    if (colour > 0xFFFFFF) std::abort();
    const std::uint32_t on_it = TextColorForBackground(colour);
    if (on_it != 0 && on_it != 0xFFFFFF) std::abort();
    if (!ColorToText(on_it) || ColorFromText(ColorToText(colour)) != colour) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1) return 0;
    std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    text = text.substr(0, text.find('\0')); // the built-ins take zero-ended texts
    if (data[0] & 1) {
        check_colour(text);
    } else {
        engine_set_system_language(LANGUAGES[(data[0] >> 1) % 4]);
        check_url(text);
    }
    return 0;
}
