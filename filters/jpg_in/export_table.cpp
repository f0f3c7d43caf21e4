/*
 * Gives the reader its ordinal table: the entries of PVDL_COMMON_ORDINALS, then five functions
 * declared here by hand, because PLUGIN_ORDINAL takes each one's address and turns its name into
 * text.
 */
#include "filters/common/input_plugin.h"

PLUGIN_API std::int32_t PVDLHasMultipleResolutions();
PLUGIN_API std::int32_t PVDLBestFit(MemHandle, std::int32_t *);
PLUGIN_API std::int32_t PVDLGetTagInfo(MemHandle, char *, std::int32_t *);
PLUGIN_API std::int32_t PVDLSetDecodeScale(MemHandle, std::int32_t);
PLUGIN_API MemHandle PVDLGetExifThumbnail(MemHandle);

ZARN_ORDINAL_TABLE(PVDL_COMMON_ORDINALS, PLUGIN_ORDINAL(27, PVDLHasMultipleResolutions),
                   PLUGIN_ORDINAL(28, PVDLBestFit), PLUGIN_ORDINAL(30, PVDLGetTagInfo),
                   PLUGIN_ORDINAL(35, PVDLSetDecodeScale), PLUGIN_ORDINAL(36, PVDLGetExifThumbnail))
