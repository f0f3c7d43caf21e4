#include "compile_state.h"

#include "abort.h"
#include "lexer.h"
#include "resource.h"
#include "uint.h"

#include <string>

namespace {
CompileState state{0, nullptr, nullptr, 1, 0, nullptr, 0};
}

CompileState &compile_state() {
    return state;
}

void fatal_message(const char *text) {
    if (text && *text) {
        console_write(1, text);
        if (state.input_name) {
            console_write(1, message_format("src", 7, {state.input_name}).c_str());
        }
        console_write(1, "\n");
    }
    // At the top level the rest of the input is given up as well.
    if (state.compile_depth == 0) {
        reset_compiler();
        skip_to_end_of_input();
    }
    abort_script_execution();
}
