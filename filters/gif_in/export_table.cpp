/*
 * Declares four exports of the GIF reader and lists them at ordinals 20, 25, 26 and 29, beside the
 * common ones, in the plugin's ordinal table.
 */
#include "filters/common/input_plugin.h"

PLUGIN_API std::int32_t PVDLset_page(MemHandle, std::int32_t);
PLUGIN_API void PVDLGet_Position(MemHandle, std::int32_t *, std::int32_t *);
PLUGIN_API std::int32_t PVDLIsAnimated(MemHandle);
PLUGIN_API std::int32_t PVDLGetBkColor(MemHandle, std::uint32_t *);

ZARN_ORDINAL_TABLE(PVDL_COMMON_ORDINALS, PLUGIN_ORDINAL(20, PVDLset_page),
                   PLUGIN_ORDINAL(25, PVDLGet_Position), PLUGIN_ORDINAL(26, PVDLIsAnimated),
                   PLUGIN_ORDINAL(29, PVDLGetBkColor))
