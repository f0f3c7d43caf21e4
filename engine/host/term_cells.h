// Terminal windows of screens, dialogs and report pages: a grid of character cells with a
// cursor and a display attribute. The console view is the program's only terminal, so a
// window shows itself by writing its rows to the console.
#pragma once

#include <string>

struct TerminalWindow;

// A window of rows x columns blank cells at a position of the terminal; sizes below 1 count
// as 1.
TerminalWindow *terminal_window_create(int top_row, int left_column, int rows, int columns);
// Frees the window's cells; a NULL window is left alone.
void terminal_window_destroy(TerminalWindow *window);
int terminal_window_rows(const TerminalWindow *window);
int terminal_window_columns(const TerminalWindow *window);
int terminal_window_top(const TerminalWindow *window);
int terminal_window_left(const TerminalWindow *window);
// The row's characters with trailing blanks cut; empty for a row outside the window.
std::string terminal_window_row_text(const TerminalWindow *window, int row);
// Writes the characters at the cursor, moving it right; what passes the right edge is cut.
void terminal_window_write(TerminalWindow *window, const char *text, int length);
// Writes every row down to the last one holding a character, each followed by CR LF.
void terminal_window_show_on_console(const TerminalWindow *window);
// The terminal's size in lines and columns.
constexpr int terminal_lines = 24;
constexpr int terminal_columns = 80;
