// What every filter plug-in exports besides its format calls: the export macro, the ordinal
// table and the string loader that stands for the module's string-table resource.
#pragma once

#include "platform/base/ordinal_export.h"

#include <cstdint>

#define PLUGIN_API extern "C" __attribute__((visibility("default")))

// The plug-in's {ordinal, name, function} table.
PLUGIN_API const OrdinalExport *ZarnOrdinalTable(std::uint32_t *count);
// Copies string `id` of the plug-in's table (NUL-terminated, at most size - 1 characters)
// and gives its length, or 0 when the table has no such string.
PLUGIN_API std::int32_t ZarnLoadString(std::uint32_t id, char *buffer, std::int32_t size);

#define PLUGIN_ORDINAL(ordinal, fn)                                                                \
    OrdinalExport {                                                                                \
        ordinal, #fn, reinterpret_cast<void *>(&fn)                                                \
    }

// Defines the plug-in's ordinal table from its entries.
#define ZARN_ORDINAL_TABLE(...)                                                                    \
    namespace {                                                                                    \
    const OrdinalExport zarn_ordinals[] = {__VA_ARGS__};                                           \
    }                                                                                              \
    PLUGIN_API const OrdinalExport *ZarnOrdinalTable(std::uint32_t *count) {                       \
        if (count)                                                                                 \
            *count = static_cast<std::uint32_t>(sizeof zarn_ordinals / sizeof *zarn_ordinals);     \
        return zarn_ordinals;                                                                      \
    }
