// Starts the engine once for a fuzz target; errors are reported to a silent console.
#pragma once

#include "init.h"
#include "uint.h"
#include "wellknown.h"

inline int silent_console(const char *) { return 1; }

inline bool start_engine_once() {
    static bool started = [] {
        init_engine_globals();
        set_console_output_hook(silent_console);
        engine_start(1, nullptr); // without the message file the texts are "unavailable"
        bind_well_known_symbols();
        return true;
    }();
    return started;
}
