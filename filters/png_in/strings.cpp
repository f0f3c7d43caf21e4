/*
 * Supplies the definition of filters::kStringTable for the PNG reader: English texts by number,
 * where 7 has the value of kErrInvalid.
 */
#include "filters/common/string_table.h"

#include <iterator>

namespace {

const filters::StringEntry entries[] = {
    {filters::kLangEnglish, 1000, "Portable Network Graphics~*.png~"},
    {filters::kLangEnglish, 1001, "0x9"},
    {filters::kLangEnglish, 1002, "PNG File Reader V1.0"},
    {filters::kLangEnglish, 7, "Invalid PNG header information."},
};

} // namespace

const filters::StringTable filters::kStringTable = {entries, std::size(entries)};
