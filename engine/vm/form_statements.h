// The field statements put, append and get share one dispatcher, the per-level field lists
// of the device and the painting of fields.
#pragma once

#include "forms.h"

enum FieldStatement : int { STATEMENT_APPEND = 326, STATEMENT_GET = 327, STATEMENT_PUT = 328 };

constexpr int operand_form = 291;

// The values a field statement was given: a form, or n variables.
struct StatementValues {
    Symbol *form = nullptr;
    std::vector<Symbol *> values;
};

// Paints one field in output (328) or input (327) mode; continuation 1 skips `scroll`
// field widths of each line, continuation 2 skips `scroll` field depths of lines.
void paint_field(const FieldRecord &field, DeviceRecord &device, char fill, int mode,
                 int continuation, int scroll);
// Paints every field whose variable's output demon allows it.
void paint_fields(const FieldList &fields, DeviceRecord &device, char fill, int mode);
// Asks the script's PAGEEVENT or FIELDEVENT procedure with the device's form name and
// `value`, which the call takes over; its yes or no, or nil when it is not defined or gave
// neither.
Symbol *ask_field_hook(Symbol *event, const DeviceRecord &device, Symbol *value);
const char *device_form_name(const DeviceRecord &device);
// Shifts fields by 2 columns and 1 row on a dialog with a border.
void shift_for_border(const DeviceRecord &device, FieldList &fields);
// Starts a new page: a screen or dialog is cleared, a report writes its page (unless just
// opened) and, with read_next, reads the next one when it is read from.
void start_new_page(DeviceRecord &device, bool read_next);

Layout form_layout(Symbol *form);
// The level already shows or expects fields and its page is not finished.
bool level_continues(const DeviceRecord &device);

// The page's fields bound to the form's foreground fields or to the given variables.
FieldList statement_fields(const FieldList &page, StatementValues &values);
// Without sections: the form's fields (or one row per variable) go below what the page
// shows, or start it afresh; answers whether a new page starts (always when continuing
// does not fit, or when finished_page).
bool place_without_sections(DeviceRecord &device, StatementValues &values, bool continuing,
                            bool finished_page, FieldList &fields, FieldList &background);

// The body of get (form_input.cpp).
void run_get(DeviceRecord &device, StatementValues &values);
