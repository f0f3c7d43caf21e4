// kelrun: the engine's command-line driver, with the engine's own built-ins.
#include "kelrun_main.h"

int main(int argc, char **argv) {
    return kelrun_main(argc, argv, nullptr);
}
