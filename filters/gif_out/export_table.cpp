/*
 * Declares the three write exports that gif_out.cpp defines, with matching signatures, and expands
 * the ordinal table from the shared PVXDL_COMMON_ORDINALS list.
 */
#include "filters/common/output_plugin.h"

PLUGIN_API MemHandle PVXDLbegin_write(const char *, const filters::BitmapInfoHeader *, MemHandle,
                                      std::int32_t *);
PLUGIN_API std::int32_t PVXDLwrite_block(MemHandle, std::int32_t, std::int32_t,
                                         const std::uint8_t *, filters::PVXDLProgressRecord *);
PLUGIN_API std::int32_t PVXDLend_write(MemHandle, filters::PVXDLProgressRecord *);

ZARN_ORDINAL_TABLE(PVXDL_COMMON_ORDINALS)
