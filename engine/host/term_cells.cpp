#include "term_cells.h"

#include "uint.h"

#include <algorithm>
#include <vector>

struct TerminalWindow {
    int top;
    int left;
    int rows;
    int columns;
    int cursor_row = 0;
    int cursor_column = 0;
    int attribute = 0;
    std::vector<unsigned char> cells; // rows * columns; 0 is an empty cell
};

namespace {

TerminalWindow *as_window(void *w) {
    return static_cast<TerminalWindow *>(w);
}

bool inside(const TerminalWindow *w, int row, int column) {
    return row >= 0 && row < w->rows && column >= 0 && column < w->columns;
}

} // namespace

TerminalWindow *terminal_window_create(int top_row, int left_column, int rows, int columns) {
    auto *w = new TerminalWindow;
    w->top = top_row;
    w->left = left_column;
    w->rows = std::max(rows, 1);
    w->columns = std::max(columns, 1);
    w->cells.assign(static_cast<std::size_t>(w->rows) * w->columns, 0);
    return w;
}

void terminal_window_destroy(TerminalWindow *window) {
    delete window;
}

int terminal_window_rows(const TerminalWindow *window) {
    return window->rows;
}
int terminal_window_columns(const TerminalWindow *window) {
    return window->columns;
}
int terminal_window_top(const TerminalWindow *window) {
    return window->top;
}
int terminal_window_left(const TerminalWindow *window) {
    return window->left;
}

std::string terminal_window_row_text(const TerminalWindow *window, int row) {
    std::string text;
    if (!window || row < 0 || row >= window->rows) return text;
    const unsigned char *cell =
        window->cells.data() + static_cast<std::size_t>(row) * window->columns;
    for (int c = 0; c < window->columns; ++c)
        text += cell[c] ? static_cast<char>(cell[c]) : ' ';
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void terminal_window_write(TerminalWindow *window, const char *text, int length) {
    for (int i = 0; i < length; ++i)
        window_put_char(window, static_cast<unsigned char>(text[i]));
}

void terminal_window_show_on_console(const TerminalWindow *window) {
    if (!window) return;
    int last = window->rows - 1;
    while (last >= 0 && terminal_window_row_text(window, last).empty())
        --last;
    for (int row = 0; row <= last; ++row) {
        console_write(1, terminal_window_row_text(window, row).c_str());
        console_write(1, "\r\n");
    }
}

// The terminal layer's cell operations over these windows.

int window_put_char(void *w, int character) {
    TerminalWindow *window = as_window(w);
    if (!window) return 0;
    if (inside(window, window->cursor_row, window->cursor_column))
        window->cells[static_cast<std::size_t>(window->cursor_row) * window->columns +
                      window->cursor_column] = static_cast<unsigned char>(character);
    ++window->cursor_column;
    return 0;
}

int window_move_cursor(void *w, int row, int column) {
    if (TerminalWindow *window = as_window(w)) {
        window->cursor_row = row;
        window->cursor_column = column;
    }
    return 0;
}

int window_attribute_on(void *w, int attribute) {
    if (TerminalWindow *window = as_window(w)) window->attribute |= attribute;
    return 0;
}

int window_attribute_off(void *w, int attribute) {
    if (TerminalWindow *window = as_window(w)) window->attribute &= ~attribute;
    return 0;
}

int window_read_cell(void *w, int row, int column) {
    TerminalWindow *window = as_window(w);
    if (!window || !inside(window, row, column)) return 0;
    return window->cells[static_cast<std::size_t>(row) * window->columns + column];
}

void window_write_cell(void *w, int row, int column, int character) {
    TerminalWindow *window = as_window(w);
    if (!window || !inside(window, row, column)) return;
    window->cells[static_cast<std::size_t>(row) * window->columns + column] =
        static_cast<unsigned char>(character);
}

int window_show_page(void *w) {
    terminal_window_show_on_console(as_window(w));
    return 1;
}

int window_close(void *w) {
    terminal_window_destroy(as_window(w));
    return 1;
}

int window_clear(void *w) {
    if (TerminalWindow *window = as_window(w)) {
        std::fill(window->cells.begin(), window->cells.end(), 0);
        window->cursor_row = window->cursor_column = 0;
    }
    return 0;
}
