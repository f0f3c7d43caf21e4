// Arbitrary bytes as lines typed at the engine's console, delivered one at a time when the
// engine waits for a line, as kelrun and the program's console window deliver them: read by
// the script reader (history recall with "!", the prompt taken off the front, the two-byte
// conversion) and by read statements in the script they make, in the script sandbox. The
// first byte picks the language and whether a prompt is shown.
#include "abort.h"
#include "lexer.h"
#include "script_sandbox.h"
#include "strtst.h"
#include "xtmain.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string> typed_lines;
std::size_t next_typed_line = 0;

bool deliver_typed_line() {
    if (next_typed_line >= typed_lines.size()) return false;
    deliver_console_line(typed_lines[next_typed_line++].c_str());
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (script_sandbox::start().empty() || size == 0) return 0;
    typed_lines.assign(1, std::string());
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == '\n')
            typed_lines.emplace_back();
        else
            typed_lines.back() += static_cast<char>(data[i]);
    }
    next_typed_line = 0;
    set_system_language(data[0] & 1 ? LANG_JAPANESE : LANG_ENGLISH);
    set_prompt_text(data[0] & 2 ? "> " : "");
    set_console_pump(deliver_typed_line);
    set_console_source();
    skip_to_end_of_input();
    for (;;) {
        try {
            compile_and_run_input();
            break;
        } catch (const ScriptAbort &) {
            if (next_typed_line >= typed_lines.size()) break;
        }
        set_console_source();
    }
    clear_source();
    set_console_pump(nullptr);
    set_prompt_text("");
    set_system_language(LANG_ENGLISH);
    return 0;
}
