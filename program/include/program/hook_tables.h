// The hook tables and library call tables that the program's layers fill, one row each: the
// list a check walks to see that every entry of every table holds a layer's function or its
// named default.
#pragma once

#include <cstddef>
#include <span>

struct HookTableRow {
    const char *name;
    std::size_t size;
    // Writes into `table` (size bytes) an empty table as its completer leaves it.
    void (*completeEmpty)(void *table);
    // The live table, or null where its owner keeps it to itself behind a setter.
    const void *(*live)();
};

std::span<const HookTableRow> InstalledHookTables();
