// Forms, screens, reports and dialogs: the form compiler that turns a picture into frames,
// the device records that screens, dialogs and reports are opened as, the layouts built
// from section forms, page composition, and the transfer of report pages to their files.
//
// A form is a frame: a section form holds its field frames in the multi-valued slots
// "fgnd" (fields bound to variables) and "bgnd" (background text); screen, dialog and
// report forms name their sections in "header", "body" and "footer".
#pragma once

#include "symbol_types.h"

#include <cstdio>
#include <string>
#include <vector>

struct TerminalWindow;

enum DeviceKind : int {
    DEVICE_SCREEN = 304,
    DEVICE_REPORT = 305,
    DEVICE_MENU = 306,
    DEVICE_DIALOG = 307,
};

enum SectionToken : int { SECTION_HEADER = 313, SECTION_FOOTER = 314, SECTION_BODY = 315 };

enum Direction : int { DIRECTION_TO = 257, DIRECTION_FROM = 258, DIRECTION_NEW = 259 };

constexpr int screen_device_limit = 100;
constexpr std::size_t picture_background_limit = 1920; // bytes with the terminating NUL

struct FieldRecord {
    int form = 0;     // the section form's symbol number
    int frame = 0;    // the field frame's symbol number
    int variable = 0; // the bound variable's symbol number
    int row = 0;
    int column = 0;
    int width = 1;
    int depth = 1;
    char justification = 'l';
    bool fixed = true;
    bool background = false; // a form's background text, not bound to an input
    std::string initial;
};

using FieldList = std::vector<FieldRecord>;

struct Layout {
    bool built = false;
    std::string name;
    int width = 1;
    int depth = 1;
    FieldList background;
    FieldList foreground;
};

struct PageState {
    int top_row = 0;
    int left_column = 0;
    int width = 1;
    int length = 1;
    TerminalWindow *window = nullptr;
    int current_row = 0;
    int rows_left = 0;
    std::FILE *file = nullptr;
    bool border = false;
};

struct DeviceRecord {
    int kind = DEVICE_SCREEN;
    int form = 0;
    std::string name;
    int direction = DIRECTION_TO;
    PageState page;
    int sections[3] = {0, 0, 0}; // header, body, footer section form numbers
    Layout layouts[3];
    // The report file's name. Truncating directions keep their pages here and write the
    // file whole when the report closes, so that an abandoned report leaves the old file.
    std::string file_name;
    bool buffered = false;
    std::string pending;
    bool just_opened = false;
    // The level's fields as last laid out, and the fields that get reads.
    FieldList shown;
    FieldList input;
};

enum SectionIndex : int { HEADER_INDEX = 0, BODY_INDEX = 1, FOOTER_INDEX = 2 };

// Form compiler: reads the picture after "form f" up to "end" and builds f's frames.
Symbol *compile_screen_form(Symbol *form);
void set_field_slots(Symbol *field_frame, Symbol *variable, int row, int column, int width,
                     char justification, int depth);

// Layout services.
int build_form_layout(int form_number, Layout &layout);
bool build_device_layouts(DeviceRecord &device);
void free_device_layouts(DeviceRecord &device);
FieldList collect_value_fields(int n, const DeviceRecord &device, Symbol *const *values);
FieldList select_layout_fields(int n, const FieldList &layout, Symbol *const *values);
FieldList fields_not_in(const FieldList &fields, const FieldList &other);
// Fields of `fields` bound to a variable of a field in `of`.
FieldList fields_bound_like(const FieldList &fields, const FieldList &of);
FieldList compose_page(DeviceRecord &device, bool &overflow);
FieldList compose_full_page(DeviceRecord &device);
FieldList place_fields(const FieldList &fields, int max_bottom, int page_width, int page_length,
                       int row_offset, int column_offset);
void drop_fields_outside(Layout &layout, int width, int depth);
int assign_text_rows(FieldList &fields);
void read_page_grid(DeviceRecord &device);
void write_page_grid(DeviceRecord &device);

// Devices.
DeviceRecord *current_device();
DeviceRecord *open_screen_device(int direction);
// Closes the current device as popdev does. An abandoned device writes nothing more: a
// report's last page is dropped and a truncating report leaves its old file.
void close_current_device(bool abandoned = false);
// Closes every device above `device_count` as abandoned, and the menu windows left above
// them.
void reset_devices(int device_count);
// Shows the page of every open screen on the console, bottom device first.
void redraw_screens();
// Switches shared by the form statements.
bool page_finished();
void set_page_finished(bool finished);
// Closes the report's file; with keep, buffered pages are written whole, and a failure is
// error -149.
void close_report_file(DeviceRecord &device, bool keep);
