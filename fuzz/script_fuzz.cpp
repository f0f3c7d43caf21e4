// Compiles and runs arbitrary script text. The built-ins that start programs or write files
// (and open knowledge bases, which creates them) are removed, the run happens in a scratch
// folder, and budgets of machine steps and engine memory end runs that would loop or grow for
// ever. fuzz/dict/script.dict holds the keywords and built-in names.
#include "abort.h"
#include "builtin.h"
#include "code.h"
#include "init.h"
#include "kelmem.h"
#include "runscript.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

namespace {

constexpr long step_budget = 5000;
constexpr std::size_t memory_budget = 16u << 20;
long steps = 0;

void count_step(CodeWord *) {
    if (++steps > step_budget || kelmem_stats().bytes_in_use > memory_budget)
        abort_script_execution();
}

bool start_engine() {
    char scratch[] = "/tmp/fuzz_script_XXXXXX";
    if (!mkdtemp(scratch) || chdir(scratch) != 0) return false;
    if (!start_sandboxed_script_engine()) return false;
    remove_builtins({"to_file", "set_knowledge_base"});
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
