// The first byte chooses: an ANSI INI text, a UTF-16 INI file's bytes, or font, size and data
// (split at NUL bytes) for an element's replacement text with the language code spliced in.
#include "launchers/frontdoor/ini_file.h"
#include "launchers/frontdoor/language_state.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
    case 1: {
        const auto sections = parse_ini_text(data[0] % 3 ? utf16le_to_utf8(rest) : rest);
        for (const IniSection &s : sections) {
            if (s.name.empty()) __builtin_trap();
            for (const IniEntry &e : s.entries)
                if (e.key.empty() || e.key.size() > 4095 || e.value.size() > 4095) __builtin_trap();
        }
        break;
    }
    default: {
        const std::size_t a = rest.find('\0');
        const std::size_t b = a == std::string::npos ? a : rest.find('\0', a + 1);
        const std::string font = rest.substr(0, a);
        const std::string point = a == std::string::npos ? "" : rest.substr(a + 1, b - a - 1);
        const std::string text = b == std::string::npos ? "" : rest.substr(b + 1);
        if (build_replacement(font, point, text).size() >= 2048) __builtin_trap();
        with_language_code(language_section(font.substr(0, 3), text), point);
        break;
    }
    }
    return 0;
}
