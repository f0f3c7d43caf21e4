// The engine started once for fuzz targets that run untrusted script text: the built-ins that
// start programs or write files (and open knowledge bases, which creates them) are removed,
// a scratch folder holds what a target writes itself, and budgets of machine steps and engine
// memory end runs that would loop or grow for ever; a single request for more memory than
// the fuzzer allows fails as out of memory.
#pragma once

#include "abort.h"
#include "builtin.h"
#include "code.h"
#include "engine_setup.h"
#include "init.h"
#include "kelmem.h"

#include <cstddef>
#include <cstdlib>
#include <string>

namespace script_sandbox {

constexpr long step_budget = 5000;
constexpr std::size_t memory_budget = 16u << 20;
inline long steps = 0;

inline void count_step(CodeWord *) {
    if (++steps > step_budget || kelmem_stats().bytes_in_use > memory_budget)
        abort_script_execution();
}

// The scratch folder, or "" when the engine did not start. The current folder stays: the
// fuzzer's own paths may be relative.
inline const std::string &start() {
    static const std::string folder = [] {
        char scratch[] = "/tmp/fuzz_script_XXXXXX";
        if (!mkdtemp(scratch)) return std::string();
        if (!start_sandboxed_script_engine()) return std::string();
        kelmem_set_request_limit(fuzz_request_limit);
        // Without the debugger the step budget would not be counted: a script turning it
        // off could loop for ever.
        remove_builtins({"to_file", "set_knowledge_base", "disable_debug"});
        return std::string(scratch);
    }();
    // Each input starts with the budget counted, whatever the one before it left.
    set_step_hook(count_step);
    set_debugger_active(true);
    steps = 0;
    return folder;
}

} // namespace script_sandbox
