#include "filters/common/output_plugin.h"

#include <iterator>

PLUGIN_API MemHandle PVXDLbegin_write(const char *, const filters::BitmapInfoHeader *, MemHandle,
                                      std::int32_t *);
PLUGIN_API std::int32_t PVXDLwrite_block(MemHandle, std::int32_t, std::int32_t,
                                         const std::uint8_t *, filters::PVXDLProgressRecord *);
PLUGIN_API std::int32_t PVXDLend_write(MemHandle, filters::PVXDLProgressRecord *);

namespace {
const OrdinalExport table[] = {PVXDL_COMMON_ORDINALS};
} // namespace

PLUGIN_API const OrdinalExport *ZarnOrdinalTable(std::uint32_t *count) {
    if (count) *count = static_cast<std::uint32_t>(std::size(table));
    return table;
}
