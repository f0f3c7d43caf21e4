/*
 * Expands the shared list of common ordinals into this plug-in's table.
 */
#include "filters/common/input_plugin.h"

ZARN_ORDINAL_TABLE(PVDL_COMMON_ORDINALS)
