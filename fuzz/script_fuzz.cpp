// Compiles and runs arbitrary script text in the script sandbox. fuzz/dict/script.dict holds
// the keywords and built-in names.
#include "engine/script_sandbox.h"
#include "runscript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (script_sandbox::start().empty()) return 0;
    std::string text(reinterpret_cast<const char *>(data), size);
    RunScriptText(text.c_str(), 0);
    return 0;
}
