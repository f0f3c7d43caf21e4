/*
 * Defines filters::kStringTable for the PNG writer, holding two English entries, numbered 1000 and
 * 1003.
 */
#include "filters/common/string_table.h"

#include <iterator>

namespace {

const filters::StringEntry entries[] = {
    {filters::kLangEnglish, 1000, "PNG;Portable Network Graphics (*.png)"},
    {filters::kLangEnglish, 1003, "0xF8"},
};

} // namespace

const filters::StringTable filters::kStringTable = {entries, std::size(entries)};
