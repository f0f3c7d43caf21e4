/*
 * The input, split at its first zero byte, gives a wildcard pattern and the text to compare with
 * it.
 */
#include "strtst.h"
#include "wildcard.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    set_system_language(data[0] & 1 ? 17 : 9);
    std::string input(reinterpret_cast<const char *>(data + 1), size - 1);
    std::size_t split = input.find('\0');
    std::string pattern = input.substr(0, split);
    // Without this test npos + 1 would wrap to 0 and repeat the pattern as text.
    std::string text = split == std::string::npos ? "" : input.substr(split + 1);
    wildcard_compare(pattern.c_str(), text.c_str());
    return 0;
}
