// A site converter for the conversion tests: it answers what reached it, as text, and fails
// with code 17 for the site "fails".
#include <cstdint>
#include <cstring>
#include <string>

extern "C" std::int32_t convertSite(const char *site, char **answer, std::uint32_t *extra,
                                    std::uint16_t *number, std::int32_t flag, std::int32_t option) {
    static std::string text;
    if (std::strcmp(site, "fails") == 0) return 17;
    text = std::string(site) + "|" + std::to_string(*number) + "|" + std::to_string(flag) + "|" +
           std::to_string(option) + "|" + std::to_string(*extra);
    *extra = 99;
    *answer = text.data();
    return 0;
}
