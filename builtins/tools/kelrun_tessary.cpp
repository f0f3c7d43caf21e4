// kelrun_tessary: the engine's command-line driver with the program's built-ins bound, so that
// the program's knowledge bases compile their procedures when the build writes them. It runs
// no window: a script that calls a window built-in here gets no window.
#include "builtins/application_builtin_table.h"
#include "kelrun_main.h"

int main(int argc, char **argv) {
    return kelrun_main(argc, argv, RegisterBuiltins);
}
