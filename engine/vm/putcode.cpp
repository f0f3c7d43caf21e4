// The field statements' dispatcher, put, append, popdev and the painting of fields.
#include "assign.h"
#include "code.h"
#include "context.h"
#include "convert.h"
#include "device_stack.h"
#include "errcodes.h"
#include "form_statements.h"
#include "history.h"
#include "kelmem.h"
#include "stack.h"
#include "symbol.h"
#include "term_cells.h"
#include "uint.h"
#include "value.h"
#include "wellknown.h"

#include <algorithm>

namespace {

// The lines of a field's text, tabs expanded and other control characters shown in their
// printable form.
std::vector<std::string> field_lines(Symbol *variable) {
    // Starting with one empty line keeps lines.back() valid and gives an empty value one line to
    // paint; "a\n" gives two.
    std::vector<std::string> lines(1);
    for (char c : value_string(variable)) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (c == '\t') {
            // Pads to the next multiple of 8: a line of 5 characters gains 3 blanks, a line of 8
            // gains 8.
            lines.back().append(8 - lines.back().size() % 8, ' ');
        } else if (static_cast<unsigned char>(c) < 32) {
            lines.back() += printable_control_char(c);
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// Writes a piece of a painted line at `column` of the field's row: into the device's cells,
// and unless it goes to the window only, through the console writers. The blanks of a
// background field leave the cells under them, so that painting it after the foreground keeps
// the fields beside its texts.
struct LineWriter {
    TerminalWindow *window;
    int row;
    int column;
    bool background;

    void write(const std::string &piece, bool window_only) {
        for (char c : piece) {
            if (!background || c != ' ') {
                window_move_cursor(window, row, column);
                window_put_char(window, static_cast<unsigned char>(c));
            }
            // The column advances over skipped blanks too, so the text after them keeps its place.
            ++column;
        }
        if (!window_only) console_write(1, piece.c_str());
    }
};

std::string padding(int count, char c) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), c);
}

// put and append: the fields to show and where the page goes on.
void run_output(DeviceRecord &d, StatementValues &sv, int statement) {
    bool sections = build_device_layouts(d);
    // Only append can go on with the page already shown; put composes afresh each time.
    bool continuing = statement == STATEMENT_APPEND && level_continues(d);
    bool new_page = false;
    FieldList painted, background;
    if (sections) {
        bool overflow = false;
        painted = continuing ? compose_page(d, overflow) : compose_full_page(d);
        new_page = continuing ? overflow : statement == STATEMENT_APPEND && page_finished();
        // The statement's own fields serve only as a test here: if the composed page holds none of
        // them nothing is painted, otherwise the whole page is.
        if (statement_fields(painted, sv).empty()) painted.clear();
    } else {
        new_page = place_without_sections(d, sv, continuing,
                                          statement == STATEMENT_APPEND && page_finished(), painted,
                                          background);
    }
    if (statement == STATEMENT_PUT) {
        d.shown.clear();
        new_page = true;
    }
    if (new_page) {
        set_page_finished(false);
        // The flag is false for put, so a report opened for reading takes in its next page only on
        // append.
        start_new_page(d, statement != STATEMENT_PUT);
    }
    d.just_opened = false;
    shift_for_border(d, painted);
    shift_for_border(d, background);
    if (new_page && event_defined(PAGEEVENT)) {
        Symbol *text = new_char_value(nullptr, statement == STATEMENT_PUT ? "put" : "get");
        Symbol *answer = ask_field_hook(PAGEEVENT, d, text);
        // A "no" to put leaves before painting, when the window has already been cleared and
        // d.shown emptied, so a later append finds no shown fields to continue from. An append
        // goes on whatever the answer.
        if (statement == STATEMENT_PUT && answer == NOSYM) return;
    }
    // put shows the fields before the texts around them; append lays the texts down first.
    bool background_first = statement == STATEMENT_APPEND;
    if (background_first) paint_fields(background, d, ' ', STATEMENT_PUT);
    paint_fields(painted, d, ' ', STATEMENT_PUT);
    if (!background_first) paint_fields(background, d, ' ', STATEMENT_PUT);
    // Remembered for level_continues, which lets the next append go on below these fields.
    // Background texts are not recorded.
    d.shown = painted;
}

void dispatch(int statement) {
    int operand = *vm_pc();
    vm_set_pc(vm_pc() + 1);
    StatementValues sv;
    // The inline word is either operand_form, with one form on the stack, or a negated count of
    // values: -3 pops three, while zero or another positive number pops none.
    if (operand == operand_form) {
        sv.form = vm_pop();
    } else {
        sv.values.resize(static_cast<std::size_t>(operand < 0 ? -operand : 0));
        // The last value pushed comes off first, so filling from the end restores the order in
        // which they were pushed.
        for (std::size_t i = sv.values.size(); i-- > 0;)
            sv.values[i] = vm_pop();
    }
    DeviceRecord *d = current_device();
    bool opened = !d;
    // Without a current device the statement gets a screen of its own, which is closed again
    // below.
    if (opened) d = open_screen_device(DIRECTION_TO);
    if (statement == STATEMENT_GET)
        run_get(*d, sv);
    else
        run_output(*d, sv, statement);
    // Must come before the close, which deletes the record d points to.
    free_device_layouts(*d);
    if (opened) close_current_device();
    if (sv.form) release_value(sv.form);
    for (Symbol *v : sv.values)
        release_value(v);
}

} // namespace

Layout form_layout(Symbol *form) {
    Layout layout;
    build_form_layout(static_cast<int>(form->number), layout);
    return layout;
}

// True while the current page holds shown or input fields and has not been marked finished.
bool level_continues(const DeviceRecord &d) {
    return (!d.shown.empty() || !d.input.empty()) && !page_finished();
}

FieldList statement_fields(const FieldList &page, StatementValues &sv) {
    return sv.form
               ? fields_bound_like(page, form_layout(sv.form).foreground)
               : select_layout_fields(static_cast<int>(sv.values.size()), page, sv.values.data());
}

// Places the fields of a form or of plain values and returns whether the caller must start a new
// page. Rows are relative to the block until it is known to fit below what the page already holds.
bool place_without_sections(DeviceRecord &d, StatementValues &sv, bool continuing,
                            bool finished_page, FieldList &fields, FieldList &background) {
    int rows;
    if (sv.form) {
        Layout layout = form_layout(sv.form);
        drop_fields_outside(layout, d.page.width, d.page.length);
        fields = layout.foreground;
        background = layout.background;
        rows = layout.depth;
    } else {
        fields = collect_value_fields(static_cast<int>(sv.values.size()), d, sv.values.data());
        rows = assign_text_rows(fields);
    }
    if (continuing && rows <= d.page.rows_left) {
        // With current_row 5, rows_left 4 and a block of 3 rows, the fields move down by 5,
        // current_row becomes 8 and rows_left 1.
        for (FieldList *list : {&fields, &background})
            for (FieldRecord &f : *list)
                f.row += d.page.current_row;
        d.page.current_row += rows;
        d.page.rows_left -= rows;
        return false;
    }
    d.page.current_row = rows;
    d.page.rows_left = d.page.length - rows;
    // The block now sits at the top of the page. A first append on an unfinished page gets false,
    // since there is nothing to move away from.
    return continuing || finished_page;
}

const char *device_form_name(const DeviceRecord &d) {
    Symbol *form = d.form ? symbol_by_number(d.form) : nil_symbol();
    return form != nil_symbol() && form->name ? form->name : "screen";
}

// Calls the script's procedure for the event with the form name and the value, and reduces its
// answer to YESSYM, NOSYM or nil. The value is given up by the caller in either case: it is
// released here when the event is undefined.
Symbol *ask_field_hook(Symbol *event, const DeviceRecord &d, Symbol *value) {
    if (!event_defined(event)) {
        release_value(value);
        return nil_symbol();
    }
    int depth = vm_depth();
    // The call releases its arguments.
    call_function(2, event, new_char_value(nullptr, device_form_name(d)), value);
    // Comparing with the depth before the call shows whether the procedure left a result; popping
    // without one would take a value belonging to the code underneath.
    Symbol *answer = vm_depth() > depth ? vm_pop() : nil_symbol();
    Symbol *logical = answer == YESSYM || is_logical_text(answer, "yes") ? YESSYM
                      : answer == NOSYM || is_logical_text(answer, "no") ? NOSYM
                                                                         : nil_symbol();
    // Released only now, because the text comparisons above still read it.
    release_value(answer);
    return logical;
}

void shift_for_border(const DeviceRecord &d, FieldList &fields) {
    if (d.kind != DEVICE_DIALOG || !d.page.border) return;
    for (FieldRecord &f : fields) {
        f.column += 2;
        f.row += 1;
    }
}

void start_new_page(DeviceRecord &d, bool read_next) {
    // A report read "from" its file never writes into it.
    bool written = d.kind == DEVICE_REPORT && d.direction != DIRECTION_FROM;
    // The finished page must reach the report before the window is cleared. A device just opened
    // has no page to write yet.
    if (written && !d.just_opened) write_page_grid(d);
    window_clear(d.page.window);
    if (read_next && d.kind == DEVICE_REPORT && d.direction == DIRECTION_FROM) read_page_grid(d);
}

// Paints one field and, while the script answers yes, the parts that did not fit. Continuation 0
// is the first view, 1 moves right by `scroll` field widths and 2 moves down by `scroll` field
// depths.
void paint_field(const FieldRecord &f, DeviceRecord &d, char fill, int mode, int continuation,
                 int scroll) {
    Symbol *variable = symbol_by_number(f.variable);
    // Dialogs and menus get the whole value as console output, with no placing, cutting or field
    // event.
    if (d.kind == DEVICE_DIALOG || d.kind == DEVICE_MENU) {
        console_write(1, value_string(variable).c_str());
        return;
    }
    std::vector<std::string> lines = field_lines(variable);
    std::size_t first = continuation == 2 ? static_cast<std::size_t>(scroll) * f.depth : 0;
    // Rows count from 1: on a page of 24 rows a field at row 23 shows at most 2 lines, whatever
    // its depth.
    int shown_limit = std::min(f.depth, d.page.length - f.row + 1);
    bool cut = false;
    int shown = 0;
    for (std::size_t i = first; i < lines.size() && shown < shown_limit; ++i, ++shown) {
        std::string line = lines[i];
        // erase stops at the end of the string, so a line shorter than the scrolled distance
        // becomes empty and is painted as padding.
        if (continuation == 1) line.erase(0, static_cast<std::size_t>(scroll) * f.width);
        if (static_cast<int>(line.size()) > f.width) {
            line.resize(static_cast<std::size_t>(f.width));
            cut = true;
        }
        int room = f.width - static_cast<int>(line.size());
        // Centring gives the odd blank to the left: a room of 5 splits into 3 and 2.
        int left = f.justification == 'r' ? room : f.justification == 'c' ? room - room / 2 : 0;
        int right = room - left;
        LineWriter out{d.page.window, f.row + shown, f.column, f.background};
        // For get the fill character is not written: it selects a window attribute and the padding
        // is blank.
        if (mode == STATEMENT_GET) {
            // An input field's left padding goes to its window only.
            int attribute = fill == '_' ? 256 : fill != ' ' ? 512 : 0;
            window_attribute_on(d.page.window, attribute);
            out.write(padding(left, ' '), true);
            out.write(line, false);
            out.write(padding(right, ' '), false);
            window_attribute_off(d.page.window, attribute);
        } else {
            out.write(padding(left, fill), false);
            out.write(line, false);
            out.write(padding(right, fill), false);
        }
    }
    // run_output passes STATEMENT_PUT for append as well, so both statements offer the rest of a
    // long value.
    if (mode != STATEMENT_PUT) return;
    bool more_lines = lines.size() > first + static_cast<std::size_t>(shown);
    if (!cut && !more_lines) return;
    // Anything but yes, including an undefined event, leaves the remaining text unshown.
    if (ask_field_hook(FIELDEVENT, d, variable) != YESSYM) return;
    // Cut lines go before further lines. A 25-character line in a field 10 wide shows characters 1
    // to 10, then 11 to 20 with scroll 1 and 21 to 25 with scroll 2, where nothing is cut any
    // more.
    if (cut)
        paint_field(f, d, fill, mode, 1, continuation == 1 ? scroll + 1 : 1);
    else
        paint_field(f, d, fill, mode, 2, continuation == 2 ? scroll + 1 : 1);
}

void paint_fields(const FieldList &fields, DeviceRecord &d, char fill, int mode) {
    for (const FieldRecord &f : fields) {
        Symbol *variable = symbol_by_number(f.variable);
        // The variable's output demon runs just before its field is painted, and a false result
        // skips that field.
        if (run_output_demon(variable, variable)) paint_field(f, d, fill, mode, 0, 0);
    }
}

// Takes the current device off the stack and ends its window, record and, for a report, its file.
// `abandoned` matters only for reports: it drops the last page and is passed on as not keeping the
// file.
void close_current_device(bool abandoned) {
    set_page_finished(false);
    DeviceRecord *d = current_device();
    if (!d) {
        pop_device(); // an entry without a record, or nothing
        return;
    }
    d->shown.clear();
    d->input.clear();
    // Menu entries lying above the device's own window have to go first, or the check of the top
    // entry below would not find it.
    while (top_file() && top_file()->kind == DEVICE_MENU)
        pop_file();
    if (d->kind == DEVICE_REPORT) {
        unmark_device_level();
        bool keep = d->direction != DIRECTION_FROM && !abandoned;
        // The last page is written while the window still exists.
        if (keep) write_page_grid(*d);
        terminal_window_destroy(d->page.window);
        d->page.window = nullptr;
        pop_device();
        // The record is moved out because close_report_file still needs its contents after the
        // entry has left the stack and the original is deleted.
        DeviceRecord closing = std::move(*d);
        delete d;
        close_report_file(closing, keep);
        return;
    }
    if (top_file() && top_file()->handle == d->page.window)
        pop_file();
    else
        terminal_window_destroy(d->page.window); // its entry was refused
    d->page.window = nullptr;
    terminal_refresh();
    // The entry leaves the stack before the record is deleted, so the stack does not keep a
    // pointer to freed memory.
    pop_device();
    delete d;
}

void exec_putcode() {
    dispatch(STATEMENT_PUT);
}
void exec_append() {
    dispatch(STATEMENT_APPEND);
}
void exec_getcode() {
    dispatch(STATEMENT_GET);
}
void exec_popdev() {
    close_current_device();
}
