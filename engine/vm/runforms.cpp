// Layouts, page composition, device opening, sections, page sizes and report files.
#include "code.h"
#include "contree.h"
#include "device_stack.h"
#include "errcodes.h"
#include "forms.h"
#include "history.h"
#include "kbcode.h"
#include "stack.h"
#include "symbol.h"
#include "term_cells.h"
#include "uint.h"
#include "value.h"

#include "platform/base/whole_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

bool finished_switch = false;
int default_sections[3] = {0, 0, 0};

bool is_text_value(const Symbol *v) {
    return v->kind == KIND_VALUE && (v->type == TYPE_CHAR || v->type == TYPE_TEXT);
}

bool holds_int(const Symbol *v) {
    return v->kind == KIND_VALUE && v->type == TYPE_INT;
}

const char *stored_text_of(const Symbol *v) {
    return v->value.string ? v->value.string : "";
}

bool is_frame(Symbol *s) {
    return s != nil_symbol() && ensure_frame_loaded(s) && s->slots != nil_slot_packet();
}

Symbol *first_slot_value(Symbol *frame, const char *name) {
    SlotPacket *p = find_slot_packet(frame, name);
    return p == nil_slot_packet() ? nil_symbol() : p->value;
}

void remove_whole_slot(Symbol *frame, const char *name) {
    Symbol *any = new_char_value(nullptr, "*");
    while (find_slot_packet(frame, name) != nil_slot_packet() &&
           remove_slot_value(frame, name, any)) {
    }
    release_value(any);
}

int section_index(int token) {
    return token == SECTION_HEADER   ? HEADER_INDEX
           : token == SECTION_FOOTER ? FOOTER_INDEX
                                     : BODY_INDEX;
}

const char *section_slot(int index) {
    static const char *const names[] = {"header", "body", "footer"};
    return names[index];
}

// An int slot value of at least `minimum`, or `absent` when the slot is missing.
int int_setting(Symbol *v, int minimum, int absent, int code) {
    if (v == nil_symbol()) return absent;
    if (!holds_int(v) || v->value.integer < minimum) {
        report_fatal_error(v, v, code);
    }
    return v->value.integer;
}

FieldRecord read_field_frame(Symbol *frame, int form_number) {
    if (!is_frame(frame)) {
        report_fatal_error(frame, frame, ERR_FIELD_NOT_FRAME);
    }
    FieldRecord field;
    field.form = form_number;
    field.frame = static_cast<int>(frame->number);
    Symbol *var = first_slot_value(frame, "var");
    field.variable = var == nil_symbol() ? 0 : static_cast<int>(var->number);
    field.row = int_setting(first_slot_value(frame, "row"), 0, 0, ERR_ROW_RANGE);
    field.column = int_setting(first_slot_value(frame, "col"), 0, 0, ERR_COLUMN_RANGE);
    field.width = int_setting(first_slot_value(frame, "width"), 0, 1, ERR_WIDTH_RANGE);
    field.depth = int_setting(first_slot_value(frame, "depth"), 1, 1, ERR_DEPTH_RANGE);
    Symbol *just = first_slot_value(frame, "just");
    if (just != nil_symbol()) {
        if (!is_text_value(just)) report_fatal_error(just, just, ERR_FORM_NOT_TEXT);
        field.justification = *stored_text_of(just) ? *stored_text_of(just) : 'l';
    }
    Symbol *fixed = first_slot_value(frame, "fixed");
    if (fixed != nil_symbol()) field.fixed = fixed == YESSYM || is_logical_text(fixed, "yes");
    Symbol *init = first_slot_value(frame, "init");
    if (init != nil_symbol()) {
        if (!is_text_value(init)) report_fatal_error(init, init, ERR_FORM_NOT_TEXT);
        field.initial = stored_text_of(init);
    }
    return field;
}

void add_field_values(SlotPacket *first, int form_number, FieldList &list) {
    for (SlotPacket *p = first; p != nil_slot_packet(); p = p->next) {
        list.push_back(read_field_frame(p->value, form_number));
    }
}

int bottom_of(const FieldList &fields) {
    int bottom = 0;
    for (const FieldRecord &f : fields)
        bottom = std::max(bottom, f.row + f.depth);
    return bottom;
}

void append_fields(FieldList &to, const FieldList &from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Places a section's background and foreground fields at `top`, within `max_bottom`.
void place_section(DeviceRecord &d, const Layout &l, int top, int max_bottom, FieldList &bg,
                   FieldList &fg) {
    bg = place_fields(l.background, max_bottom, d.page.width, d.page.length, top, 0);
    fg = place_fields(l.foreground, max_bottom, d.page.width, d.page.length, top, 0);
}

void place_body(DeviceRecord &d, FieldList &bg, FieldList &fg) {
    const Layout &body = d.layouts[BODY_INDEX];
    int top = d.page.current_row;
    place_section(d, body, top, top + d.page.rows_left, bg, fg);
    int extent = std::max(bottom_of(body.background), bottom_of(body.foreground));
    d.page.current_row += extent;
    d.page.rows_left -= extent;
}

FileEntry *window_entry_closer_installed() {
    static bool installed = false;
    if (!installed) {
        set_device_closer([](FileEntry *e) { window_close(e->handle); });
        installed = true;
    }
    return nullptr;
}

Symbol *popped_form() {
    return vm_pop();
}

// Whether the report's file could be written at its close.
bool report_writable(const std::string &path) {
    if (access(path.c_str(), F_OK) == 0) return access(path.c_str(), W_OK) == 0;
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "."
                         : slash == 0               ? "/"
                                                    : path.substr(0, slash);
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

void open_report_file(DeviceRecord &d) {
    std::FILE *f = nullptr;
    if (d.direction == DIRECTION_FROM) f = std::fopen(d.file_name.c_str(), "r+");
    if (d.direction == DIRECTION_TO) f = std::fopen(d.file_name.c_str(), "a+");
    bool known = d.direction == DIRECTION_FROM || d.direction == DIRECTION_TO ||
                 d.direction == DIRECTION_NEW;
    d.page.file = f;
    d.buffered = !f && known && (d.direction == DIRECTION_FROM || report_writable(d.file_name));
    if (!f && !d.buffered) report_error(nil_symbol(), nil_symbol(), ERR_REPORT_NOT_OPENED, 2);
}

// The section numbers of every open device of `kind` (for reports and dialogs only those
// of `form`) become `section` at `index`.
void set_device_sections(int kind, int form, int index, int section) {
    for (int level = 1; level <= device_level(); ++level) {
        DeviceRecord *d = device_at_level(level)->device;
        if (!d || d->kind != kind) continue;
        if (kind != DEVICE_SCREEN && d->form != form) continue;
        d->sections[index] = section;
    }
}

void change_area(bool set) {
    int kind = *vm_pc();
    int index = section_index(vm_pc()[1]);
    vm_set_pc(vm_pc() + 2);
    Symbol *section = set ? vm_pop() : nil_symbol();
    Symbol *form = nil_symbol();
    if (kind != 0 && kind != DEVICE_SCREEN) form = vm_pop();
    if (kind == 0) {
        DeviceRecord *d = current_device();
        if (!d) {
            release_value(section);
            report_fatal_error(nil_symbol(), nil_symbol(), ERR_NO_DEVICE);
        }
        kind = d->kind;
        if (kind != DEVICE_SCREEN) form = symbol_by_number(d->form);
    }
    int number = set ? static_cast<int>(section->number) : 0;
    if (kind == DEVICE_SCREEN) {
        default_sections[index] = number;
        set_device_sections(kind, 0, index, number);
        return;
    }
    set_device_sections(kind, static_cast<int>(form->number), index, number);
    if (form == nil_symbol()) return;
    remove_whole_slot(form, section_slot(index));
    if (set) add_slot(form, section_slot(index), section, nullptr, nullptr, nullptr);
    if (kind == DEVICE_REPORT && find_slot_packet(form, "name") == nil_slot_packet())
        add_slot(form, "name", new_char_value(nullptr, form->name), nullptr, nullptr, nullptr);
}

void read_screen_form(DeviceRecord &d, Symbol *form) {
    d.page.top_row = d.page.left_column = 0;
    d.page.width = d.page.length = 1;
    d.page.border = true;
    bool size_known = find_slot_packet(form, "width") != nil_slot_packet() &&
                      find_slot_packet(form, "depth") != nil_slot_packet();
    if (!is_frame(form) ||
        (!size_known && find_slot_packet(form, "superclass") == nil_slot_packet())) {
        report_fatal_error(form, form, ERR_DIALOG_FORM);
    }
    Symbol *name = first_slot_value(form, "name");
    if (name != nil_symbol()) {
        if (!is_text_value(name)) report_fatal_error(name, name, ERR_FORM_NOT_TEXT);
        d.name = stored_text_of(name);
    }
    d.page.top_row = int_setting(first_slot_value(form, "row"), 0, 0, ERR_ROW_RANGE);
    d.page.left_column = int_setting(first_slot_value(form, "col"), 0, 0, ERR_COLUMN_RANGE);
    d.page.width = int_setting(first_slot_value(form, "width"), 1, 1, ERR_WIDTH_RANGE);
    d.page.length = int_setting(first_slot_value(form, "depth"), 1, 1, ERR_DEPTH_RANGE);
    Symbol *border = first_slot_value(form, "border");
    d.page.border = !(border != nil_symbol() && is_logical_text(border, "no"));
    for (int i = 0; i < 3; ++i) {
        Symbol *s = first_slot_value(form, section_slot(i));
        d.sections[i] = s == nil_symbol() ? 0 : static_cast<int>(s->number);
    }
}

// The stack owns the record once it is pushed; until then a refused run frees it.
DeviceRecord *push_new_device(std::unique_ptr<DeviceRecord> record, int direction,
                              bool with_window_entry) {
    window_entry_closer_installed();
    push_device(record.get(), direction);
    DeviceRecord *d = record.release();
    if (with_window_entry) push_file(d->page.window, d->kind);
    return d;
}

} // namespace

bool page_finished() {
    return finished_switch;
}
void set_page_finished(bool finished) {
    finished_switch = finished;
}

DeviceRecord *current_device() {
    DeviceEntry *e = top_device();
    return e ? e->device : nullptr;
}

int build_form_layout(int form_number, Layout &layout) {
    Symbol *form = form_number ? symbol_by_number(form_number) : nil_symbol();
    if (form == nil_symbol() || !is_frame(form)) {
        report_fatal_error(form, form, ERR_SECTION_FORM);
    }
    layout = Layout{};
    layout.built = true;
    layout.name = form->name ? form->name : "";
    bool name_seen = false, width_seen = false, depth_seen = false, fgnd_seen = false,
         bgnd_seen = false;
    bool stop = false;
    walk_slot_tree(form->slots, [&](SlotPacket *p) {
        if (stop || p != find_slot_packet(form, p->name)) return;
        if (!name_seen && std::strcmp(p->name, "name") == 0) {
            name_seen = true;
            if (!is_text_value(p->value)) {
                report_error(p->value, p->value, ERR_FORM_NOT_TEXT, 2);
                stop = true;
                return;
            }
            layout.name = stored_text_of(p->value);
        } else if (!width_seen && std::strcmp(p->name, "width") == 0) {
            width_seen = true;
            layout.width = int_setting(p->value, 1, 1, ERR_WIDTH_RANGE);
        } else if (!depth_seen && std::strcmp(p->name, "depth") == 0) {
            depth_seen = true;
            layout.depth = int_setting(p->value, 1, 1, ERR_DEPTH_RANGE);
        } else if (!fgnd_seen && std::strcmp(p->name, "fgnd") == 0) {
            fgnd_seen = true;
            add_field_values(p, form_number, layout.foreground);
        } else if (!bgnd_seen && std::strcmp(p->name, "bgnd") == 0) {
            bgnd_seen = true;
            add_field_values(p, form_number, layout.background);
            for (FieldRecord &f : layout.background)
                f.background = true;
        }
    });
    return form_number;
}

bool build_device_layouts(DeviceRecord &d) {
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        if (!d.sections[i]) continue;
        build_form_layout(d.sections[i], d.layouts[i]);
        any = true;
    }
    return any;
}

void free_device_layouts(DeviceRecord &d) {
    for (Layout &l : d.layouts)
        l = Layout{};
}

FieldList collect_value_fields(int n, const DeviceRecord &d, Symbol *const *values) {
    FieldList fields;
    for (int i = 0; i < n; ++i) {
        Symbol *v = values[i];
        if (!v->name || !*v->name) {
            report_fatal_error(v, v, ERR_FORM_VALUE_NOT_FIELD);
        }
        FieldRecord f;
        f.variable = static_cast<int>(v->number);
        f.width = d.page.width;
        fields.push_back(f);
    }
    return fields;
}

FieldList select_layout_fields(int n, const FieldList &layout, Symbol *const *values) {
    FieldList selected;
    for (int i = 0; i < n; ++i) {
        bool found = false;
        for (const FieldRecord &f : layout) {
            if (f.variable != static_cast<int>(values[i]->number)) continue;
            selected.push_back(f);
            found = true;
        }
        if (!found) report_error(values[i], values[i], ERR_FORM_VALUE_NOT_FIELD, 2);
    }
    return selected;
}

FieldList fields_not_in(const FieldList &fields, const FieldList &other) {
    FieldList rest;
    for (const FieldRecord &f : fields) {
        bool held = std::any_of(other.begin(), other.end(),
                                [&](const FieldRecord &o) { return o.variable == f.variable; });
        if (!held) rest.push_back(f);
    }
    return rest;
}

FieldList fields_bound_like(const FieldList &fields, const FieldList &of) {
    FieldList bound;
    for (const FieldRecord &f : fields)
        if (std::any_of(of.begin(), of.end(),
                        [&](const FieldRecord &o) { return o.variable == f.variable; }))
            bound.push_back(f);
    return bound;
}

FieldList place_fields(const FieldList &fields, int max_bottom, int page_width, int page_length,
                       int row_offset, int column_offset) {
    FieldList placed;
    int bottom_limit = std::min(max_bottom, page_length);
    for (FieldRecord f : fields) {
        f.row += row_offset;
        f.column += column_offset;
        if (f.row + f.depth > bottom_limit || f.column + f.width > page_width) {
            Symbol *frame = symbol_by_number(f.frame);
            report_error(frame, frame, ERR_FIELD_OUTSIDE_PAGE, 2);
            continue;
        }
        placed.push_back(f);
    }
    return placed;
}

void drop_fields_outside(Layout &layout, int width, int depth) {
    for (FieldList *list : {&layout.background, &layout.foreground})
        *list = place_fields(*list, depth, width, depth, 0, 0);
}

int assign_text_rows(FieldList &fields) {
    int row = 0;
    for (FieldRecord &f : fields) {
        Symbol *v = symbol_by_number(f.variable);
        int lines = 1;
        if (v->kind == KIND_VALUE && v->type == TYPE_TEXT && v->value.string) {
            const char *s = v->value.string;
            for (const char *p = s; *p; ++p)
                if (*p == '\n' && p[1]) ++lines;
        }
        f.row = row;
        f.depth = lines;
        row += lines;
    }
    return row;
}

FieldList compose_full_page(DeviceRecord &d) {
    PageState &page = d.page;
    page.current_row = 0;
    page.rows_left = page.length;
    FieldList bg[3], fg[3];
    if (d.sections[HEADER_INDEX]) {
        place_section(d, d.layouts[HEADER_INDEX], 0, page.length, bg[0], fg[0]);
        page.current_row += d.layouts[HEADER_INDEX].depth;
        page.rows_left -= d.layouts[HEADER_INDEX].depth;
    }
    if (d.sections[FOOTER_INDEX]) {
        const Layout &footer = d.layouts[FOOTER_INDEX];
        int bottom = std::max(bottom_of(footer.background), bottom_of(footer.foreground));
        int top = bottom < page.rows_left ? page.length - bottom : page.current_row;
        place_section(d, footer, top, page.length, bg[2], fg[2]);
        page.rows_left -= footer.depth;
    }
    if (d.sections[BODY_INDEX]) place_body(d, bg[1], fg[1]);
    FieldList list;
    for (const FieldList &l : bg)
        append_fields(list, l);
    for (const FieldList &l : fg)
        append_fields(list, l);
    return list;
}

FieldList compose_page(DeviceRecord &d, bool &overflow) {
    overflow = false;
    if (d.sections[BODY_INDEX] && d.layouts[BODY_INDEX].depth <= d.page.rows_left) {
        FieldList bg, fg;
        place_body(d, bg, fg);
        append_fields(bg, fg);
        return bg;
    }
    overflow = true;
    return compose_full_page(d);
}

void read_page_grid(DeviceRecord &d) {
    TerminalWindow *w = d.page.window;
    if (!w || !d.page.file) return;
    window_clear(w);
    std::FILE *f = d.page.file;
    std::fseek(f, 0, SEEK_CUR); // a read may follow a write
    bool two_byte = false;
    for (int row = 0; row < d.page.length; ++row) {
        int column = 0;
        int c = std::fgetc(f);
        if (c == EOF) {
            mark_device_level();
            return;
        }
        for (; c != EOF && c != '\n'; c = std::fgetc(f)) {
            if (c == '\r') {
                int next = std::fgetc(f);
                if (next != '\n' && next != EOF) std::ungetc(next, f);
                break;
            }
            if (c == 0x1B) {
                int a = std::fgetc(f), b = std::fgetc(f);
                if (a == 0x24 && (b == 0x40 || b == 0x42)) two_byte = true;
                if (a == 0x28 && (b == 0x4A || b == 0x42 || b == 0x48)) two_byte = false;
                continue;
            }
            if (column < d.page.width) window_write_cell(w, row, column++, two_byte ? c | 0x80 : c);
        }
    }
}

void write_page_grid(DeviceRecord &d) {
    if (!d.page.window || (!d.page.file && !d.buffered)) return;
    std::string page;
    for (int row = 0; row < d.page.length; ++row)
        page += terminal_window_row_text(d.page.window, row) + '\n';
    if (d.buffered) {
        d.pending += page;
        return;
    }
    std::fseek(d.page.file, 0, SEEK_CUR); // a write may follow a read
    std::fwrite(page.data(), 1, page.size(), d.page.file);
}

void close_report_file(DeviceRecord &d, bool keep) {
    bool ok = true;
    if (d.page.file) {
        ok = std::fflush(d.page.file) == 0 && !std::ferror(d.page.file);
        ok = std::fclose(d.page.file) == 0 && ok;
        d.page.file = nullptr;
    } else if (d.buffered && keep) {
        ok = write_file_whole(d.file_name, d.pending);
    }
    d.pending.clear();
    if (!ok && keep) report_fatal_error(nil_symbol(), nil_symbol(), ERR_REPORT_NOT_CLOSED);
}

DeviceRecord *open_screen_device(int direction) {
    if (device_level() >= screen_device_limit)
        report_fatal_error(nil_symbol(), nil_symbol(), ERR_DEVICE_STACK_FULL);
    auto d = std::make_unique<DeviceRecord>();
    d->kind = DEVICE_SCREEN;
    d->direction = direction;
    std::copy(default_sections, default_sections + 3, d->sections);
    d->page.width = terminal_columns;
    d->page.length = d->page.rows_left = terminal_lines;
    d->page.window = terminal_window_create(0, 0, terminal_lines, terminal_columns);
    return push_new_device(std::move(d), direction, true);
}

void exec_pushscreen() {
    int direction = *vm_pc();
    vm_set_pc(vm_pc() + 1);
    open_screen_device(direction);
}

void exec_pushdialog() {
    int direction = *vm_pc();
    vm_set_pc(vm_pc() + 1);
    Symbol *form = popped_form();
    auto d = std::make_unique<DeviceRecord>();
    d->kind = DEVICE_DIALOG;
    d->form = static_cast<int>(form->number);
    d->direction = direction;
    read_screen_form(*d, form);
    int extra_rows = d->page.border ? 2 : 0, extra_columns = d->page.border ? 4 : 0;
    d->page.rows_left = d->page.length;
    d->page.window =
        terminal_window_create(d->page.top_row, d->page.left_column, d->page.length + extra_rows,
                               d->page.width + extra_columns);
    push_new_device(std::move(d), direction, true);
}

void exec_pushreport() {
    int direction = *vm_pc();
    vm_set_pc(vm_pc() + 1);
    Symbol *form = popped_form();
    if (!is_frame(form)) report_fatal_error(form, form, ERR_REPORT_FORM);
    auto d = std::make_unique<DeviceRecord>();
    d->kind = DEVICE_REPORT;
    d->form = static_cast<int>(form->number);
    d->direction = direction;
    Symbol *name = first_slot_value(form, "name");
    d->name = form->name ? form->name : "";
    if (name != nil_symbol()) {
        if (!is_text_value(name)) report_fatal_error(name, name, ERR_FORM_NOT_TEXT);
        d->name = stored_text_of(name);
    }
    d->file_name = d->name;
    d->page.width = int_setting(first_slot_value(form, "width"), 1, 1, ERR_WIDTH_RANGE);
    d->page.length = int_setting(first_slot_value(form, "depth"), 1, 1, ERR_DEPTH_RANGE);
    d->page.rows_left = d->page.length;
    for (int i = 0; i < 3; ++i) {
        Symbol *s = first_slot_value(form, section_slot(i));
        d->sections[i] = s == nil_symbol() ? 0 : static_cast<int>(s->number);
    }
    d->just_opened = true;
    d->page.window = terminal_window_create(0, 0, d->page.length, d->page.width);
    open_report_file(*push_new_device(std::move(d), direction, false));
}

void exec_setarea() {
    change_area(true);
}

void exec_cleararea() {
    change_area(false);
}

void exec_setpagesize() {
    int which = *vm_pc();
    vm_set_pc(vm_pc() + 1);
    Symbol *width = nil_symbol(), *length = nil_symbol();
    if (which == 317) width = vm_pop();
    if (which == 318) length = vm_pop();
    if (which == 319) {
        width = vm_pop();
        length = vm_pop();
    }
    Symbol *form = vm_pop();
    if (width != nil_symbol() && (!holds_int(width) || width->value.integer < 1))
        report_fatal_error(width, width, ERR_WIDTH_RANGE);
    if (length != nil_symbol() && (!holds_int(length) || length->value.integer < 1))
        report_fatal_error(length, length, ERR_DEPTH_RANGE);
    for (int level = 1; level <= device_level(); ++level) {
        DeviceRecord *d = device_at_level(level)->device;
        if (!d || d->kind != DEVICE_REPORT || d->form != static_cast<int>(form->number)) continue;
        if (width != nil_symbol()) d->page.width = width->value.integer;
        if (length != nil_symbol()) d->page.length = length->value.integer;
        TerminalWindow *old = d->page.window;
        d->page.window = terminal_window_create(0, 0, d->page.length, d->page.width);
        for (int row = 0; row < terminal_window_rows(old); ++row)
            for (int column = 0; column < terminal_window_columns(old); ++column)
                window_write_cell(d->page.window, row, column, window_read_cell(old, row, column));
        terminal_window_destroy(old);
    }
    struct Change {
        const char *slot;
        Symbol *value;
    };
    for (Change c : {Change{"width", width}, Change{"depth", length}}) {
        if (c.value == nil_symbol()) continue;
        remove_whole_slot(form, c.slot);
        add_slot(form, c.slot, new_int_value(nullptr, c.value->value.integer), nullptr, nullptr,
                 nullptr);
    }
    release_value(width);
    release_value(length);
    release_value(form);
}

void redraw_screens() {
    for (int level = 1; level <= device_level(); ++level) {
        DeviceRecord *d = device_at_level(level)->device;
        if (d && d->kind == DEVICE_SCREEN) window_show_page(d->page.window);
    }
    terminal_refresh();
}

void exec_donewithpage() {
    finished_switch = true;
}

void exec_directcode() {
    CodeWord *base = vm_pc() - 1;
    CodeWord body = vm_pc()[0], device = vm_pc()[1], next = vm_pc()[2];
    vm_run(base + device);
    if (vm_stopped()) return;
    vm_run(base + body);
    if (vm_stopped()) return;
    close_current_device();
    vm_set_pc(base + next);
}

void reset_devices(int device_count) {
    while (device_level() > device_count)
        close_current_device(true);
    window_entry_closer_installed();
    while (file_level() > device_count && top_file() && top_file()->kind == DEVICE_MENU)
        pop_file();
    terminal_refresh();
}
