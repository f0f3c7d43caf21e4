#include "abort.h"

namespace {
int aborts = 0;
}

void abort_script_execution() {
    ++aborts;
    throw ScriptAbort{};
}

int script_abort_count() {
    return aborts;
}
