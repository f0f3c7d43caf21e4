// Bridges to outside components: the option sets the imaging library hands to its filter
// plug-ins, and "WebConvert", which converts a site through the converter library's
// "convertSite", loaded from the program's folder for one call. "WebConvert" answers the
// converter's text, or an int: -102 bad arguments, -101 no converter, else the converter's
// own code. The arguments arrive last script argument first.
#pragma once

#include <cstdint>
#include <string>

struct Symbol;

// Short-lived helper over the imaging library's option sets ("interlace = 1",
// "LOSSY_QUALITY" and the rest, read by the filters).
class CUtilityFunctions {
public:
    virtual ~CUtilityFunctions() = default;
    std::uint32_t CreateFilterOptions(const char *text);
    std::uint32_t SetFilterOption(std::uint32_t options, const char *key, const char *value);
    void FreeFilterOptions(std::uint32_t options);
};

// The signature of "convertSite": site, answer text out, a word it may fill, the number's low
// 16 bits, the flag and the option; 0 for success.
using ConvertSiteFunction = std::int32_t (*)(const char *site, char **answer, std::uint32_t *extra,
                                             std::uint16_t *number, std::int32_t flag,
                                             std::int32_t option);

Symbol *bi_WebConvert(Symbol *option, Symbol *number, Symbol *flag, Symbol *site);

// The converter's file name in the program's folder; tests name a converter of their own.
void SetSiteConverterFile(const std::string &file_name);
