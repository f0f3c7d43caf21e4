// Compiles and runs arbitrary script text. The built-ins that start programs are removed,
// and budgets of machine steps and engine memory end runs that would loop or grow for ever.
#include "abort.h"
#include "code.h"
#include "init.h"
#include "kelmem.h"
#include "runscript.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr long step_budget = 5000;
constexpr std::size_t memory_budget = 16u << 20;
long steps = 0;

void count_step(CodeWord *) {
    if (++steps > step_budget || kelmem_stats().bytes_in_use > memory_budget)
        abort_script_execution();
}

bool start_engine() {
    if (!start_sandboxed_script_engine()) return false;
    set_step_hook(count_step);
    set_debugger_active(true);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static bool started = start_engine();
    if (!started) return 0;
    std::string text(reinterpret_cast<const char *>(data), size);
    steps = 0;
    RunScriptText(text.c_str(), 0);
    return 0;
}
