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
// False after console text that did not end its line; a line typed in the console ends it.
bool console_at_line_start();
void console_line_typed();

// Screen windows keep their character cells (term_cells.cpp); a NULL window keeps nothing.
// The writers answer 0, reading a cell answers its character (0 when empty or outside).
int window_put_char(void *window, int character);          // at the cursor, which moves on
int window_move_cursor(void *window, int row, int column); // 0
int window_attribute_on(void *window, int attribute);      // 0
int window_attribute_off(void *window, int attribute);     // 0
int window_read_cell(void *window, int row, int column);
void window_write_cell(void *window, int row, int column, int character);
int window_show_page(void *window); // writes the window's rows to the console; 1
int window_close(void *window);     // frees the window; 1
int window_clear(void *window);     // empties every cell; 0

// Character terminals and communication ports: the console view is the only terminal here,
// so these keep nothing and answer fixed values.
void terminal_refresh();                           // nothing
const char *printable_control_char(int character); // ""
const char *screen_dump_text();                    // NULL
void terminal_reset();
int port_open(const char *name);                   // 0: no port opens
const char *translate_port_name(const char *name); // the name itself
int terminal_user_id();                            // 0
