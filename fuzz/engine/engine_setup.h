// Starts the engine once for a fuzz target; errors are reported to a silent console, and a
// single request for more engine memory than the fuzzer allows fails as out of memory.
#pragma once

#include "init.h"
#include "kelmem.h"
#include "uint.h"
#include "wellknown.h"

#include <cstddef>

constexpr std::size_t fuzz_request_limit = 64u << 20;

inline int silent_console(const char *) {
    return 1;
}

inline bool start_engine_once() {
    static bool started = [] {
        init_engine_globals();
        set_console_output_hook(silent_console);
        engine_start(1, nullptr); // without the message file the texts are "unavailable"
        bind_well_known_symbols();
        kelmem_set_request_limit(fuzz_request_limit);
        return true;
    }();
    return started;
}
