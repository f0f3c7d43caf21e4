// kbdump NAME: prints the headers, keys and free space of the knowledge base NAME
// (NAME.bt, NAME.dta, NAME.ink) without changing it.
#include "dbdump.h"

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kbdump NAME\n");
        return 2;
    }
    int error = db_dump(stdout, argv[1]);
    if (error != 0) std::fprintf(stderr, "kbdump: %s: error %d\n", argv[1], error);
    return error == 0 ? 0 : 1;
}
