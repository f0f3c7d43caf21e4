#include "textborder.h"

namespace {
constexpr int kPushbackLimit = 2;
constexpr int kEndOfTextFile = 0x1A;
int pushback[kPushbackLimit];
int pushed = 0;
} // namespace

// Text crosses both borders unchanged: the engine's text is already in the system code page.
const char *KelOUT(const char *text) {
    return text;
}
const char *convert_output_text(const char *text) {
    return KelOUT(text);
}
const char *convert_input_text(const char *text) {
    return text;
}

int get_file_char(std::FILE *stream) {
    if (pushed > 0) return pushback[--pushed];
    int c = std::fgetc(stream);
    return c == EOF || c == kEndOfTextFile ? -1 : c;
}

void unget_file_char(int byte) {
    if (pushed < kPushbackLimit) pushback[pushed++] = byte;
}

int put_file_char(int byte, std::FILE *stream) {
    return std::fputc(byte, stream);
}
