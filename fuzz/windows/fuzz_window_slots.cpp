// The input is a list of slot values for two objects, a window definition and a second object
// it can name: each record is a key byte (its top bit picks the second object, the rest one
// of the slots the window, layout, field and menu readers read), a kind byte and its payload:
// an int, a float, a text of up to 255 bytes, a word the readers know, yes or no, or one of
// the two objects (so menus, panels, fields, pages and superclasses can hold themselves).
// The definition is read into a new window record with its fields, toolbars and panel, and
// the second object is parsed as a field of it; then the window is closed. Nothing may
// crash, read freed memory or loop.
#include "app/windows/cpr_win.h"
#include "app/windows/window_definition.h"
#include "app/windows/window_list.h"
#include "fields/definition_fields.h"
#include "fields/field_attributes.h"
#include "fuzz/gui_fuzzing.h"
#include "records/cpr_field.h"

#include "engine/abort.h"

#include <cstdint>

namespace {

const char *const keys[] = {
    "type",
    "subtype",
    "subsubtype",
    "mode",
    "parent",
    "main_window_app",
    "action_redirect",
    "name",
    "label",
    "default_button",
    "default_focus",
    "scalex",
    "scaley",
    "func_open",
    "func_close",
    "func_map",
    "func_unmap",
    "func_mess",
    "func_post_event",
    "post_func_mess",
    "func_edit",
    "func_activate",
    "print_func",
    "mouse_func",
    "position",
    "antialias",
    "tooltip",
    "toolbar",
    "drag",
    "drag_cursor",
    "drop_cursor",
    "grid",
    "grid_option",
    "grid_color",
    "grid_x",
    "grid_y",
    "exclusive",
    "mouse1",
    "mouse2",
    "mouse3",
    "x_scrollbar",
    "y_scrollbar",
    "border",
    "clutter level",
    "clutter",
    "menubar",
    "panel",
    "panel_depth",
    "panel_position",
    "panel_hide",
    "icon",
    "page_width",
    "page_depth",
    "orientation",
    "line_distance",
    "char_distance",
    "focus",
    "superclass",
    "field1",
    "field2",
    "page1",
    "page2",
    "bdc",
    "bgc",
    "col",
    "depth",
    "fgc",
    "font",
    "hlc",
    "scale",
    "title_bar_font",
    "txc",
    "unit",
    "width",
    "row",
    "func",
    "pre_func",
    "pre_edit_func",
    "status",
    "var",
    "transparent",
    "max",
    "min",
    "dec",
    "value",
    "show_value",
    "select",
    "floating",
    "auto_fit",
    "order",
    "menu",
    "format",
    "align",
    "style",
    "length",
    "multiline",
    "password",
    "buttons",
    "default_page",
    "padding_x",
    "padding_y",
    "hotspot",
    "size",
    "item1",
    "item2",
};
constexpr std::size_t key_count = sizeof keys / sizeof keys[0];

const char *const words[] = {
    "text",
    "dialog",
    "modal",
    "dock",
    "canvas",
    "frame",
    "netedit",
    "edit",
    "rule",
    "output",
    "network",
    "free",
    "list",
    "instance",
    "builder",
    "tree",
    "formatted",
    "center",
    "upper",
    "right",
    "left",
    "bottom",
    "vertical",
    "horizontal",
    "landscape",
    "on",
    "pixel",
    "unit",
    "default",
    "hide",
    "select",
    "none",
    "tabs",
    "button",
    "check_box",
    "combo_box",
    "radio_box",
    "slider",
    "trackbar",
    "numeric",
    "image",
    "bitmap",
    "label",
    "box",
    "group_box",
    "menu",
    "chart",
    "calc",
    "listview",
    "movie",
    "video",
    "hot_area",
    "separator",
    "container",
    "lock",
    "unlock",
    "off",
    "dropdownlist",
    "simple",
    "multi",
    "raised",
    "sunk",
    "groove",
    "shadow",
    "fixed",
    "financial",
    "math",
    "word",
    "char",
    "line",
    "rectangle",
    "toggle",
    "card",
    "arrow",
    "#ff8000",
    "light blue",
    "Arial#10#Bold#1#0#0",
    "ctrl+F2",
    "-",
    "*",
};
constexpr std::size_t word_count = sizeof words / sizeof words[0];

// Fills the objects up to the first record the input ends inside.
void fill(Symbol *definition, Symbol *second, const std::uint8_t *data, std::size_t size) {
    std::size_t i = 0;
    while (i + 2 <= size) {
        Symbol *object = data[i] & 0x80 ? second : definition;
        const char *key = keys[(data[i] & 0x7F) % key_count];
        int kind = data[i + 1] % 8;
        i += 2;
        Symbol *value = nullptr;
        if (kind <= 3) {
            if (!(value = read_plain_value(kind, data, size, i))) return;
        } else if (kind == 4) {
            if (i >= size) return;
            value = make_char(words[data[i++] % word_count]);
        } else if (kind == 5) {
            value = data[i - 1] & 0x80 ? YESSYM : NOSYM;
        } else {
            value = kind == 6 ? definition : second;
        }
        def_slot(object, key, value, YESSYM, MUSYM);
        if (value->storage == STORAGE_TEMPORARY) free_value(value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const bool started = [] {
        start_gui_fuzzing_once("fuzz_window_slots");
        InstallDefinitionFieldMaker();
        return true;
    }();
    if (!started) return 0;
    static Symbol *definition = set_variable("fuzz_window", TYPE_CHAR, 0, 0, "fuzz_window");
    static Symbol *second = set_variable("fuzz_object", TYPE_CHAR, 0, 0, "fuzz_object");
    clear_slots(definition);
    clear_slots(second);
    fill(definition, second, data, size);
    CPR_WIN *window = CreateWindowRecord(definition);
    if (!window) return 0;
    // A definition the engine refuses (a menu whose name is no text, say) ends the script
    // that asked for the window, as it does here.
    try {
        ReadWindowDefinition(definition, window);
        MakeDefinitionField(window, second);
    } catch (const ScriptAbort &) {
    }
    window->closed = 1;
    CloseMarkedWindows();
    return 0;
}
