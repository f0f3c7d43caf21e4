// Terminal layer: all console output funnels through write_console_text.
#include "uint.h"

#include <cstdio>
#include <cstring>

namespace {
ConsoleOutputHook console_hook = nullptr;
bool at_line_start = true;
constexpr int kPrintfLimit = 511;
} // namespace

void set_console_output_hook(ConsoleOutputHook hook) {
    console_hook = hook;
}

int write_console_text(const char *text) {
    if (!console_hook) return 0;
    const char *shown = text ? text : "";
    if (!console_hook(shown)) return 0;
    if (std::size_t n = std::strlen(shown)) at_line_start = shown[n - 1] == '\n';
    return 1;
}

bool console_at_line_start() {
    return at_line_start;
}
void console_line_typed() {
    at_line_start = true;
}

int console_write(int, const char *text) {
    write_console_text(text);
    return 1;
}

int console_write_char(int channel, int character) {
    char text[2] = {static_cast<char>(character), 0};
    return console_write(channel, text);
}

int console_printf(int channel, const char *format, const char *argument) {
    char text[kPrintfLimit + 1];
    std::snprintf(text, sizeof text, format, argument);
    return console_write(channel, text);
}

int console_printf(int channel, const char *format, long argument) {
    char text[kPrintfLimit + 1];
    std::snprintf(text, sizeof text, format, argument);
    return console_write(channel, text);
}

int console_flush(int) {
    return 0;
}

void terminal_refresh() {}
const char *printable_control_char(int) {
    return "";
}
const char *screen_dump_text() {
    return nullptr;
}
void terminal_reset() {}
int port_open(const char *) {
    return 0;
}
const char *translate_port_name(const char *name) {
    return name;
}
int terminal_user_id() {
    return 0;
}
