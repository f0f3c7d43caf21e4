// ELF has no export ordinals: a library bound by ordinal also exports one table of these,
// through which the caller's loader resolves an ordinal to a function.
#pragma once

#include <cstdint>

struct OrdinalExport {
    std::uint32_t ordinal;
    const char *name;
    void *function;
};
