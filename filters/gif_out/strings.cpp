/*
 * Supplies the GIF writer's English strings through filters::kStringTable, each under its own id,
 * with the length taken from the array.
 */
#include "filters/common/string_table.h"

#include <iterator>

namespace {

const filters::StringEntry entries[] = {
    {filters::kLangEnglish, 1000, "GIF;CompuServe GIF (*.gif)"},
    {filters::kLangEnglish, 1003, "0xBC"},
    {filters::kLangEnglish, 4, "GIF does not support images with greater than 256 colors."},
};

} // namespace

const filters::StringTable filters::kStringTable = {entries, std::size(entries)};
