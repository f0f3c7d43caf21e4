// get, read and eof: variables filled from the fields of a screen, dialog or report page,
// one value read from the console, and the end of a report being read.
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
#include "xtmain.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char input_fill = '_';
constexpr int read_line_limit = 512;

// Compares addresses, not contents: a script variable that merely holds a logical value is another
// symbol and gives false.
bool is_logical_constant(const Symbol *v) {
    return v == YESSYM || v == NOSYM || v == MUSYM;
}

// Drops fields that cannot take a value; logical variables lose their flag so that they can
// take a typed value.
FieldList fields_fit_for_input(const FieldList &fields) {
    FieldList fit;
    for (const FieldRecord &f : fields) {
        // A field without a variable has number 0; mapping it to the nil symbol lets the next test
        // reject it together with nameless variables.
        Symbol *v = f.variable ? symbol_by_number(f.variable) : nil_symbol();
        if (v == nil_symbol() || !v->name || !*v->name) {
            report_error(v, v, ERR_FIELD_VARIABLE_UNNAMED, 2);
            continue;
        }
        if (v->flags & FLAG_LOGICAL) {
            // The constants are shared symbols, so they must be turned away before the flag is
            // cleared below; clearing it on one of them would change that answer wherever it is
            // used.
            if (is_logical_constant(v)) {
                report_error(v, v, ERR_FIELD_VARIABLE_LOGICAL, 2);
                continue;
            }
            v->flags &= ~FLAG_LOGICAL;
        }
        fit.push_back(f);
    }
    return fit;
}

// Typed input: console lines are typed as read types them.
void store_text(Symbol *variable, const char *text) {
    // The variable goes along with the text because its own state can steer the typing. The typed
    // value is released here once it is stored.
    Symbol *typed = type_read_input(text, variable);
    store_value(variable, typed);
    release_value(typed);
}

// A report field's text becomes a value of its variable's type.
void store_field_text(Symbol *variable, const char *text) {
    using Conversion = Symbol *(*)(Symbol *);
    // Stays null for a variable of any other type, and the field's text is then stored as a
    // string.
    Conversion convert = nullptr;
    switch (variable->type) {
    case TYPE_INT:
        convert = bi_int;
        break;
    case TYPE_FLOAT:
        convert = bi_float;
        break;
    case TYPE_YEN:
        convert = bi_yen;
        break;
    case TYPE_DOLLAR:
        convert = bi_dollar;
        break;
    case TYPE_DATE:
        convert = bi_date;
        break;
    case TYPE_TIME:
        convert = bi_time;
        break;
    default:
        break;
    }
    // A line break forces a text value even for a char variable; fields more than one row deep
    // come here with their rows joined by line breaks.
    bool lines = std::strchr(text, '\n') != nullptr;
    Symbol *line = variable->type == TYPE_TEXT || lines ? new_text_value(nullptr, text)
                                                        : new_char_value(nullptr, text);
    // Conversion needs a variable that already holds a value, since only then does its type say
    // what is wanted. An int variable and the text "42" give a char value first, then bi_int's
    // result, which is stored.
    Symbol *typed = convert && variable->kind == KIND_VALUE ? convert(line) : line;
    store_value(variable, typed);
    // Without a conversion typed and line are the same symbol, which must be released only once.
    if (typed != line) release_value(typed);
    release_value(line);
}

// A console line without its line end.
void read_console_value_line(char (&line)[read_line_limit + 1]) {
    read_console_line(line, sizeof line);
    // Strips any run of line end characters, so "12\r\n" becomes "12"; a bare line end leaves an
    // empty string, which is still stored.
    std::size_t n = std::strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        line[--n] = 0;
}

// The field editor of the console: one console line per field; a console that has ended
// leaves the field awaiting input.
FieldList edit_on_console(const FieldList &ring) {
    FieldList awaiting;
    for (const FieldRecord &f : ring) {
        char line[read_line_limit + 1];
        read_console_value_line(line);
        // Only a line made of this one character leaves the field unset; within longer text it is
        // ordinary input. The loop goes on, so later fields still get their own read.
        if (std::strcmp(line, "\x04") == 0) {
            awaiting.push_back(f);
            continue;
        }
        store_text(symbol_by_number(f.variable), line);
    }
    return awaiting;
}

FieldList edit_fields(const FieldList &ring, DeviceRecord &d, char fill) {
    // Fields dropped here are neither painted nor read, nor are they returned as awaiting. All the
    // others are painted before the first line is read.
    FieldList fit = fields_fit_for_input(ring);
    for (const FieldRecord &f : fit)
        paint_field(f, d, fill, STATEMENT_GET, 0, 0);
    return edit_on_console(fit);
}

std::string trimmed(std::string text) {
    // For a text of nothing but spaces the first erase empties it; the second search then finds
    // nothing, and adding 1 to npos wraps to 0, a valid position in an empty string.
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void read_report_fields(DeviceRecord &d, const FieldList &fields) {
    // Each record is a copy, so the clipping below does not reach the lists that run_get keeps in
    // the device record.
    for (FieldRecord f : fields_fit_for_input(fields)) {
        if (f.column > d.page.width) f.column = 0;
        if (f.row > d.page.length) f.row = 0;
        // Clips the field to the page: with a page width of 80, a field at column 70 and 20 wide
        // is read for 10 cells.
        f.width = std::min(f.width, d.page.width - f.column);
        f.depth = std::min(f.depth, d.page.length - f.row);
        std::string text;
        for (int r = 0; r < f.depth; ++r) {
            std::string row;
            for (int c = 0; c < f.width; ++c) {
                // Only the low seven bits are taken as the character. A zero cell becomes a space,
                // since a zero byte would end the text early when it is passed on as a C string.
                int cell = window_read_cell(d.page.window, f.row + r, f.column + c) & 0x7F;
                row += cell ? static_cast<char>(cell) : ' ';
            }
            if (r) text += '\n';
            text += trimmed(row);
        }
        store_field_text(symbol_by_number(f.variable), text.c_str());
    }
}

// The value-list form on a screen or dialog: each field moves right past its variable's
// name and " ?", which are written before it.
void place_prompts(DeviceRecord &d, FieldList &fields) {
    FieldList kept;
    for (FieldRecord f : fields) {
        Symbol *v = symbol_by_number(f.variable);
        std::string name = v->name ? v->name : "";
        // A variable "age" at column 10 gets its prompt "age ?" in columns 10 to 14 and its field
        // from column 15.
        f.column += static_cast<int>(name.size()) + 2;
        // A name as wide as the page leaves the field no room (it is still read).
        f.width = std::max(0, d.page.width - f.column +
                                  (d.kind == DEVICE_DIALOG && d.page.border ? 2 : 0));
        f.fixed = true;
        // Only a screen drops a field for this; one that ends exactly at the page length still
        // fits. A dropped field gets no prompt and is not read.
        if (d.kind == DEVICE_SCREEN && f.row + f.depth > d.page.length) {
            report_error(v, v, ERR_FIELD_OUTSIDE_PAGE, 2);
            continue;
        }
        // Takes the shift off again, so the prompt starts where the field originally stood.
        window_move_cursor(d.page.window, f.row, f.column - 2 - static_cast<int>(name.size()));
        name += " ?";
        terminal_window_write(d.page.window, name.data(), static_cast<int>(name.size()));
        // The console is the screen's only view: without the prompt there the user would be
        // asked for nothing visible.
        if (d.kind == DEVICE_SCREEN) console_write(1, name.c_str());
        kept.push_back(f);
    }
    // The caller goes on with the moved fields, so painting and reading use the places right of
    // the prompts.
    fields = kept;
}

bool is_section_of(const DeviceRecord &d, const Symbol *form, int index) {
    return d.sections[index] == static_cast<int>(form->number);
}

} // namespace

void run_get(DeviceRecord &d, StatementValues &sv) {
    bool sections = build_device_layouts(d);
    bool continuing = level_continues(d);
    bool new_page = false;
    FieldList shown, input;
    if (sections) {
        bool overflow = false;
        // Naming the device's header or footer section as the form composes the full page even
        // when the level continues.
        bool afresh = sv.form && (is_section_of(d, sv.form, HEADER_INDEX) ||
                                  is_section_of(d, sv.form, FOOTER_INDEX));
        shown = continuing && !afresh ? compose_page(d, overflow) : compose_full_page(d);
        // A continued page is finished when composing overflowed; a full one goes by the
        // page_finished mark.
        new_page = continuing && !afresh ? overflow : page_finished();
        input = statement_fields(shown, sv);
    } else {
        new_page = place_without_sections(d, sv, continuing, page_finished(), input, shown);
    }
    // The first get on a report just opened reads the page grid here and cancels a page change, so
    // its fields come from that page. Clearing just_opened makes this happen once.
    if (d.kind == DEVICE_REPORT && d.just_opened) {
        read_page_grid(d);
        d.just_opened = false;
        new_page = false;
    }
    if (new_page) {
        set_page_finished(false);
        start_new_page(d, true);
        ask_field_hook(PAGEEVENT, d, new_char_value(nullptr, "get"));
    }
    if (d.kind == DEVICE_REPORT) {
        read_report_fields(d, input);
        d.shown = shown;
        d.input = input;
        return;
    }
    shift_for_border(d, shown);
    shift_for_border(d, input);
    // Comes after the border shift, because the prompts and field widths are worked out from the
    // shifted columns.
    if (!sections && !sv.form) place_prompts(d, input);
    if (d.kind == DEVICE_SCREEN) paint_fields(shown, d, ' ', STATEMENT_PUT);
    FieldList awaiting = edit_fields(input, d, input_fill);
    if (!awaiting.empty()) {
        // Fields that got no value are painted again with blanks in place of the input fill; on a
        // screen the shown fields are then painted over them once more.
        for (const FieldRecord &f : awaiting)
            paint_field(f, d, ' ', STATEMENT_PUT, 0, 0);
        if (d.kind == DEVICE_SCREEN) paint_fields(shown, d, ' ', STATEMENT_PUT);
    }
    d.shown = shown;
    d.input = input;
}

void exec_varread() {
    // The prompt was pushed after the variable, so it comes off first.
    Symbol *prompt = vm_pop();
    Symbol *variable = vm_pop();
    bool text_prompt =
        prompt->kind == KIND_VALUE && (prompt->type == TYPE_CHAR || prompt->type == TYPE_TEXT);
    // A prompt that is no string gives the default " ? ", while an empty string writes no prompt
    // at all.
    if (!text_prompt)
        console_write(1, " ? ");
    else if (prompt->value.string && *prompt->value.string)
        console_write(1, prompt->value.string);
    // The prompt must be out before the read below waits for input.
    console_flush(1);
    char line[read_line_limit + 1];
    read_console_value_line(line);
    store_text(variable, line);
    release_value(prompt);
    vm_push(YESSYM);
}

void exec_eofctl() {
    Symbol *x = vm_pop();
    Symbol *answer = NOSYM;
    // With no mark on any level the answer is no, whatever the argument, even with no device open.
    if (!any_device_level_marked()) {
        answer = NOSYM;
    } else if (x == nil_symbol()) {
        answer = newest_device_mark() != 0 || device_level() == 0 ? YESSYM : NOSYM;
    } else {
        // The same report may be open on several levels; one marked level is enough for yes. A
        // level may have no device, hence the null test.
        for (int level = 1; level <= device_level(); ++level) {
            DeviceRecord *r = device_at_level(level)->device;
            if (r && r->kind == DEVICE_REPORT && r->form == static_cast<int>(x->number) &&
                device_level_has_mark(level))
                answer = YESSYM;
        }
    }
    release_value(x);
    vm_push(answer);
}
