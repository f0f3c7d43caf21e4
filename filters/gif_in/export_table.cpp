#include "filters/common/input_plugin.h"

#include <iterator>

PLUGIN_API std::int32_t PVDLset_page(MemHandle, std::int32_t);
PLUGIN_API void PVDLGet_Position(MemHandle, std::int32_t *, std::int32_t *);
PLUGIN_API std::int32_t PVDLIsAnimated(MemHandle);
PLUGIN_API std::int32_t PVDLGetBkColor(MemHandle, std::uint32_t *);

namespace {
const OrdinalExport table[] = {
    PVDL_COMMON_ORDINALS, PLUGIN_ORDINAL(20, PVDLset_page), PLUGIN_ORDINAL(25, PVDLGet_Position),
    PLUGIN_ORDINAL(26, PVDLIsAnimated), PLUGIN_ORDINAL(29, PVDLGetBkColor)};
} // namespace

PLUGIN_API const OrdinalExport *ZarnOrdinalTable(std::uint32_t *count) {
    if (count) *count = static_cast<std::uint32_t>(std::size(table));
    return table;
}
