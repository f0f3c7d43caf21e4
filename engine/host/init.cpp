/*
 * Starts and stops the engine for a host program. init_engine_globals resets the shared tables,
 * engine_start opens the message file and registers the kernel symbols, and start_script_engine
 * runs the two in that order before binding the well-known symbols. The start functions answer 1
 * for success and 0 for failure.
 */
#include "init.h"

#include "builtin.h"
#include "debug.h"
#include "device_stack.h"
#include "errcodes.h"
#include "history.h"
#include "kelmem.h"
#include "lexer.h"
#include "object_stack.h"
#include "resource.h"
#include "strtst.h"
#include "symbol.h"
#include "symbol_types.h"
#include "uint.h"
#include "unib.h"
#include "wellknown.h"
#include "xtmain.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
void stop_out_of_memory() {
    report_fatal_error(nil_symbol(), nil_symbol(), ERR_OUT_OF_MEMORY);
}
} // namespace

void init_engine_globals() {
    kelmem_set_out_of_memory_handler(stop_out_of_memory);
    reset_symbol_tables();
    reset_well_known_symbols();
    clear_current_objects();
    reset_device_tables();
    // Defined after reset_symbol_tables, so that the reset cannot discard it.
    define_symbol("mero_comwin", KIND_VALUE, TYPE_CHAR, 0, "");
}

int start_script_engine(int argc, char **argv) {
    init_engine_globals();
    if (!engine_start(argc, argv)) return 0;
    bind_well_known_symbols();
    return 1;
}

namespace {
int drop_output(const char *) {
    return 1;
}
} // namespace

int start_sandboxed_script_engine() {
    if (!start_script_engine(1, nullptr)) return 0;
    remove_shell_builtins();
    set_console_output_hook(drop_output);
    return 1;
}

// The message file comes first, so a failure returns before any symbol is registered.
int engine_start(int argc, char **argv) {
    if (message_file_open() != 0) {
        std::fprintf(stderr, "Could not open resource file.\n");
        return 0;
    }
    set_input_list(argc, argv);
    register_kernel_symbols();
    install_debugger();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    set_console_source();
    return 1;
}

// The message file goes last, so its texts can still be looked up while the knowledge bases close.
void engine_close_files() {
    kb_close_all();
    message_file_close();
}

int engine_system_language() {
    return get_system_language();
}

void engine_set_system_language(int primary_language) {
    set_system_language(primary_language);
}

void engine_attach_memory() {
    kelmem_attach();
}

void engine_detach_memory() {
    kelmem_detach();
}
