/*
 * Pairs the reader's English texts with numeric ids and publishes them as the filter's string
 * table.
 */
#include "filters/common/string_table.h"

#include <iterator>

namespace {

// Id 8 has the same number as kErrUnsupported, so the two should change together.
const filters::StringEntry entries[] = {
    {filters::kLangEnglish, 1000, "Seattle Filmworks~*.sfw~"},
    {filters::kLangEnglish, 1001, "0x9"},
    {filters::kLangEnglish, 1002, "SFW File Reader V1.0"},
    {filters::kLangEnglish, 5, "Unexpected End of JPG File reached."},
    {filters::kLangEnglish, 6, "Pictavo Internal Error: Tried to print JPG file from DLL."},
    {filters::kLangEnglish, 7, "Invalid JPG header information."},
    {filters::kLangEnglish, 8, "Unsupported JPG option."},
};

} // namespace

// The count follows the array, so a new entry needs no other change.
const filters::StringTable filters::kStringTable = {entries, std::size(entries)};
