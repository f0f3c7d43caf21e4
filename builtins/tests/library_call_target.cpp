// Functions that the library-call tests bind by name; the library sits in the program's
// folder.
#include <cstdint>
#include <cstring>

extern "C" {

int call_target_calls = 0;

int call_target_answer() {
    ++call_target_calls;
    return 42;
}

std::uint32_t call_target_all_bits() {
    return 0xFFFFFFFFu;
}

// Each argument weighted by its place, so that the order shows.
int call_target_weighted(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9,
                         int a10) {
    return a1 + 2 * a2 + 3 * a3 + 4 * a4 + 5 * a5 + 6 * a6 + 7 * a7 + 8 * a8 + 9 * a9 + 10 * a10;
}

// Writes into the text it is given and answers the text's length.
int call_target_scribble(char *text) {
    int length = int(std::strlen(text));
    if (length > 0) text[0] = '#';
    return length;
}
}
