/*
 * Supplies the GIF reader's English strings as a constant array wrapped in filters::kStringTable.
 * Each entry carries its own id and the ids have gaps, so position means nothing, and the length
 * follows the array when entries are added.
 */
#include "filters/common/string_table.h"

#include <iterator>

namespace {

const filters::StringEntry entries[] = {
    {filters::kLangEnglish, 1000, "CompuServe GIF~*.gif~"},
    {filters::kLangEnglish, 1001, "0x9"},
    {filters::kLangEnglish, 1002, "GIF File Reader V1.0"},
    {filters::kLangEnglish, 5, "Unexpected End of File reached."},
    {filters::kLangEnglish, 6, "Pictavo Internal Error: Tried to print GIF file from DLL."},
    {filters::kLangEnglish, 7, "Invalid Signature Information in GIF header."},
    {filters::kLangEnglish, 9, "Pictavo is currently unable to process interlaced GIF images."},
    {filters::kLangEnglish, 10, "Error processing GIF Image Lines."},
};

} // namespace

const filters::StringTable filters::kStringTable = {entries, std::size(entries)};
