// Terminal layer: the engine's console output. Text reaches the console through one hook that
// the program (console frame, command-line driver or a test) installs; without a hook nothing
// is delivered.
#pragma once

using ConsoleOutputHook = int (*)(const char *text);

void set_console_output_hook(ConsoleOutputHook hook);

// Hands text to the console; 1 when it was delivered, 0 when no console exists.
int write_console_text(const char *text);

int console_write(int channel, const char *text);
int console_write_char(int channel, int character);
int console_printf(int channel, const char *format, const char *argument);
int console_printf(int channel, const char *format, long argument);
int console_flush(int channel);
