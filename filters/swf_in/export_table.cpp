/*
 * Hands out the filter's ordinal export table, and its length if count is given.
 */
#include "filters/common/input_plugin.h"

#include <iterator>

namespace {
const OrdinalExport table[] = {PVDL_COMMON_ORDINALS};
} // namespace

PLUGIN_API const OrdinalExport *ZarnOrdinalTable(std::uint32_t *count) {
    if (count) *count = static_cast<std::uint32_t>(std::size(table));
    return table;
}
