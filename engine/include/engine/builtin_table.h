// Binding native functions to script names: one entry of a built-in table and the
// registration of a run of entries, used by the kernel and by the application's tables.
#pragma once

struct BuiltinEntry {
    const char *name;
    void *native;
};

// A native function's address as an entry holds it.
template <typename F> void *native_address(F f) {
    return reinterpret_cast<void *>(f);
}

// Defines one run of built-ins taking `arity` arguments (5 for the conversions); the run
// ends at the entry with a NULL name. A later definition of a name shadows an earlier one.
void register_builtin_run(const BuiltinEntry *run, int arity);
