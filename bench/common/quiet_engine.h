// The script engine started for a benchmark, its console output dropped so that the report
// alone is printed.
#pragma once

#include "init.h"
#include "uint.h"
#include "wellknown.h"

inline int drop_console_output(const char *) {
    return 1;
}

inline void start_quiet_engine() {
    init_engine_globals();
    set_console_output_hook(drop_console_output);
    engine_start(1, nullptr);
    bind_well_known_symbols();
}
