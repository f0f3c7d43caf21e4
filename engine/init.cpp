#include "init.h"

#include "convert.h"
#include "resource.h"
#include "strtst.h"
#include "symbol.h"
#include "symbol_types.h"
#include "wellknown.h"

#include <cstdio>

void init_engine_globals() {
    reset_symbol_tables();
    reset_well_known_symbols();
    define_symbol("mero_comwin", KIND_VALUE, TYPE_CHAR, 0, "");
}

void define_predefined_variables() {
    for (const char *name : {"lhs_frame", "rhs_frame"})
        define_symbol(name, KIND_VALUE, TYPE_INT, 0, nullptr);
    for (const char *name : {"yes", "no", "unknown", "affirm", "killexp"})
        define_symbol(name, KIND_VALUE, TYPE_CHAR, 0, name);
}

int engine_start(int, char **) {
    if (message_file_open() != 0) {
        std::fprintf(stderr, "Could not open resource file.\n");
        return 0;
    }
    choose_century_base();
    get_system_language();
    define_predefined_variables();
    return 1;
}
