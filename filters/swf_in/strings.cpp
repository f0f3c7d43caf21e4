/*
 * Pairs the Flash reader's English texts with numeric ids and publishes them, with a count taken
 * from the array, as the filter's string table.
 */
#include "filters/common/string_table.h"

#include <iterator>

namespace {

const filters::StringEntry entries[] = {
    {filters::kLangEnglish, 1000, "Macromedia Flash~*.swf~"},
    {filters::kLangEnglish, 1001, "0x14"},
    {filters::kLangEnglish, 1002, "Macromedia Flash File Reader V1.0"},
    {filters::kLangEnglish, 5, "Pictavo Internal Error: Tried to print flash file."},
    {filters::kLangEnglish, 6, "Invalid Flash header information."},
};

} // namespace

const filters::StringTable filters::kStringTable = {entries, std::size(entries)};
