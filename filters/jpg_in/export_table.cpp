#include "filters/common/input_plugin.h"

#include <iterator>

PLUGIN_API std::int32_t PVDLHasMultipleResolutions();
PLUGIN_API std::int32_t PVDLBestFit(MemHandle, std::int32_t *);
PLUGIN_API std::int32_t PVDLGetTagInfo(MemHandle, char *, std::int32_t *);

namespace {
const OrdinalExport table[] = {PVDL_COMMON_ORDINALS, PLUGIN_ORDINAL(27, PVDLHasMultipleResolutions),
                               PLUGIN_ORDINAL(28, PVDLBestFit), PLUGIN_ORDINAL(30, PVDLGetTagInfo)};
} // namespace

PLUGIN_API const OrdinalExport *ZarnOrdinalTable(std::uint32_t *count) {
    if (count) *count = static_cast<std::uint32_t>(std::size(table));
    return table;
}
