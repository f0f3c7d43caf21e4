#include "filters/common/string_table.h"

#include <iterator>

namespace {

const filters::StringEntry entries[] = {
    {filters::kLangEnglish, 1000, "GIF;CompuServe GIF (*.gif)"},
    {filters::kLangEnglish, 1001, "0x2"},
    {filters::kLangEnglish, 1002, "1.00"},
    {filters::kLangEnglish, 1003, "0xBC"},
    {filters::kLangEnglish, 1, "Unable to open file."},
    {filters::kLangEnglish, 2, "Error writing export file header."},
    {filters::kLangEnglish, 3, "Error writing export file."},
    {filters::kLangEnglish, 4, "GIF does not support images with greater than 256 colors."},
    {filters::kLangEnglish, 5, "Unable to allocate mempry."},
};

} // namespace

const filters::StringTable filters::kStringTable = {entries, std::size(entries)};
