// The attribute parser: the common attributes, then one table of per-type rows read in order.
// A row without a slot name sets a default (or checks what the rows before it read).
#include "fields/field_attributes.h"

#include "fields/attach_table.h"
#include "fields/field_documents.h"
#include "fields/field_types.h"
#include "platform/base/hook_defaults.h"
#include "records/cpr_field.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "engine/script_values.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace {
FieldMenuHooks menu_hooks = Completed(FieldMenuHooks{}, CompleteFieldMenuHooks);

// An int value replaces the setting; any other value leaves it.
void take_int(Symbol *v, std::int32_t &setting) {
    setting = int_of(v).value_or(setting);
}

// 1-based position of the value's text among the words, 0 when none.
int word_index(Symbol *v, std::initializer_list<const char *> words) {
    const char *text = char_or_text_of(v);
    if (!text) return 0;
    int n = 1;
    for (const char *word : words) {
        if (std::strcmp(text, word) == 0) return n;
        ++n;
    }
    return 0;
}

void copy_text_into(OwnedText &target, Symbol *v) {
    if (const char *text = char_or_text_of(v)) target.reset(engine_text_copy(text));
}

void copy_empty_aware(OwnedText &target, Symbol *v) {
    int type = is_no_value(v) ? 0 : value_type(v);
    if (type == TYPE_CHAR || type == TYPE_TEXT) {
        const char *text = value_text(v);
        target.reset(engine_text_copy(text ? text : ""));
    }
}

constexpr std::uint32_t type_bit(int type) {
    return 1u << type;
}
constexpr std::uint32_t list_types = type_bit(FIELD_LIST) | type_bit(FIELD_COMBO_BOX);
constexpr std::uint32_t range_types = type_bit(FIELD_SLIDER) | type_bit(FIELD_TRACKBAR);
constexpr std::uint32_t picture_types = type_bit(FIELD_IMAGE) | type_bit(FIELD_BITMAP);

struct ParseState {
    CPR_FIELD *field;
    Symbol *object;
    LayoutBox *windowBox;
    int result;
};

using ApplyRow = void (*)(ParseState &state, Symbol *value);

struct AttributeRow {
    std::uint32_t types;
    const char *slot; // null: applied unconditionally with a null value
    bool ownSlot;
    ApplyRow apply;
};

void read_select_option(CPR_FIELD &f, Symbol *v) {
    static const std::int32_t options[] = {0, 6, 5, 7, 8};
    f.option = options[word_index(v, {"line", "word", "char", "none"})];
    if (f.option == 0) f.option = 6;
}

void set_style_bit_if_yes(CPR_FIELD &f, Symbol *v, std::uint32_t bit) {
    if (is_logical_word(v, "yes")) f.style |= bit;
}

void read_subtype_word(CPR_FIELD &f, Symbol *v) {
    if (int n = word_index(v, {"fit", "view", "fix", "scale"})) f.subtype = n;
}

void read_output_subtype(CPR_FIELD &f, Symbol *v) {
    if (text_is(v, "output")) {
        f.subtype = 1;
        f.editable = 0;
    }
}

// The first object along the superclass chain with an own slot of the name.
Symbol *first_owner_of_slot(Symbol *object, const char *name) {
    VisitedFrames visited;
    for (Symbol *frame = object; !is_no_value(frame) && visited.add(frame);) {
        if (!is_no_value(slot_value(frame, name))) return frame;
        Symbol *super = slot_value(frame, "superclass");
        if (is_no_value(super) || visited.contains(super)) return nullptr;
        frame = super;
    }
    return nullptr;
}

void read_numeric_format(ParseState &s, Symbol *) {
    CPR_FIELD &f = *s.field;
    f.mode = 0;
    Symbol *owner = first_owner_of_slot(s.object, "format");
    if (!owner) return;
    Symbol *format = slot_value(owner, "format");
    if (value_type(format) == TYPE_CHAR) {
        static const std::int32_t modes[] = {0, 2, 1, 4};
        f.mode = modes[word_index(format, {"financial", "financial_usa", "math"})];
    }
    Symbol *certainty = slot_certification(owner, "format");
    if (!is_no_value(certainty) && value_type(certainty) == TYPE_CHAR) {
        const char *mark = value_text(certainty);
        std::int32_t add = !mark                          ? 0
                           : std::strcmp(mark, "$") == 0  ? 8
                           : std::strcmp(mark, "\\") == 0 ? 32
                           : std::strcmp(mark, "#") == 0  ? 16
                                                          : 0;
        f.mode = (f.mode & ~0xFF) | ((f.mode + add) & 0xFF);
    }
}

void read_range_orientation(ParseState &s, Symbol *) {
    const LayoutBox &box = *s.field->box;
    std::int32_t width = box.width < 2 ? box.charWidth : box.width;
    std::int32_t height = box.height < 2 ? box.lineHeight : box.height;
    s.field->orientation = width <= height ? 1 : 0;
}

void read_menu(ParseState &s, Symbol *v) {
    WindowMenu *menu = is_no_value(v) ? nullptr : menu_hooks.make(s.field, v);
    if (!menu) s.result = 0;
    s.field->menu = menu;
}

CPR_FIELD &f_of(ParseState &s) {
    return *s.field;
}

// Rows in the order they are read; the common list part serves lists and combo boxes.
const AttributeRow attribute_rows[] = {
    {type_bit(FIELD_BUTTON), "subtype", false,
     [](ParseState &s, Symbol *v) {
         if (text_is(v, "default")) f_of(s).subtype = 1;
     }},
    {type_bit(FIELD_BUTTON), "default_button", true,
     [](ParseState &s, Symbol *v) {
         if (is_logical_word(v, "yes")) f_of(s).subtype = 1;
     }},

    {type_bit(FIELD_TEXT), "y_scrollbar", false,
     [](ParseState &s, Symbol *v) {
         if (is_logical_word(v, "yes")) f_of(s).verticalScrollBar = 1;
     }},
    {type_bit(FIELD_TEXT), "x_scrollbar", false,
     [](ParseState &s, Symbol *v) {
         if (is_logical_word(v, "yes")) f_of(s).horizontalScrollBar = 1;
     }},
    {type_bit(FIELD_TEXT), "subtype", false,
     [](ParseState &s, Symbol *v) { read_output_subtype(f_of(s), v); }},
    {type_bit(FIELD_TEXT), "length", false,
     [](ParseState &s, Symbol *v) { take_int(v, f_of(s).maximum); }},
    {type_bit(FIELD_TEXT), "lenstops", false,
     [](ParseState &s, Symbol *v) {
         if (v == YESSYM) f_of(s).minimum = 1;
     }},
    {type_bit(FIELD_TEXT), "password", false,
     [](ParseState &s, Symbol *v) {
         if (is_logical_word(v, "yes")) f_of(s).password = 1;
     }},
    {type_bit(FIELD_TEXT), "ime", false,
     [](ParseState &s, Symbol *v) {
         if (is_logical_word(v, "yes")) f_of(s).mode = 2;
         if (is_logical_word(v, "no")) f_of(s).mode = 1;
     }},

    {picture_types, "subtype", false,
     [](ParseState &s, Symbol *v) { read_subtype_word(f_of(s), v); }},

    {range_types, nullptr, false,
     [](ParseState &s, Symbol *) {
         f_of(s).maximum = 100;
         f_of(s).step = 1;
     }},
    {range_types, nullptr, false, read_range_orientation},
    {range_types, "orientation", false,
     [](ParseState &s, Symbol *v) {
         if (text_is(v, "vertical")) f_of(s).orientation = 1;
     }},
    {range_types, "max", false, [](ParseState &s, Symbol *v) { take_int(v, f_of(s).maximum); }},
    {range_types, "min", false, [](ParseState &s, Symbol *v) { take_int(v, f_of(s).minimum); }},
    {range_types, nullptr, false,
     [](ParseState &s, Symbol *) {
         if (f_of(s).maximum < f_of(s).minimum) {
             f_of(s).maximum = 100;
             f_of(s).minimum = 0;
         }
     }},
    {range_types, "dec", false, [](ParseState &s, Symbol *v) { take_int(v, f_of(s).step); }},
    {range_types, "value", false,
     [](ParseState &s, Symbol *v) {
         if (!is_no_value(v)) f_of(s).initialValue = v;
     }},
    {range_types, "show_value", false,
     [](ParseState &s, Symbol *v) {
         if (is_logical_word(v, "yes")) f_of(s).showValue = 1;
     }},

    {type_bit(FIELD_CHECK_BOX), "subtype", false,
     [](ParseState &s, Symbol *v) { f_of(s).subtype = text_is(v, "3_state") ? 3 : 2; }},

    {type_bit(FIELD_BOX), nullptr, false,
     [](ParseState &s, Symbol *) {
         f_of(s).subtype = 3;
         f_of(s).alignment = 1;
     }},
    {type_bit(FIELD_BOX), "select", false,
     [](ParseState &s, Symbol *v) {
         if (text_is(v, "toggle")) f_of(s).mode = 1;
     }},
    {type_bit(FIELD_BOX), "subtype", false,
     [](ParseState &s, Symbol *v) { read_subtype_word(f_of(s), v); }},
    {type_bit(FIELD_BOX), "default_button", false,
     [](ParseState &s, Symbol *v) {
         if (is_logical_word(v, "yes")) f_of(s).option = 1;
     }},
    {type_bit(FIELD_BOX), "align", false,
     [](ParseState &s, Symbol *v) {
         static const std::int32_t alignments[] = {1, 4, 0, 2};
         if (int n = word_index(v, {"top", "left", "right"})) f_of(s).alignment = alignments[n];
     }},
    {type_bit(FIELD_BOX), "friend", false,
     [](ParseState &s, Symbol *v) {
         CPR_WIN *window = f_of(s).window;
         if (!window || is_no_value(v) || value_type(v) != TYPE_CHAR) return;
         if (CPR_FIELD *other = FindFieldInList(window->firstField, v))
             f_of(s).friendField = other;
     }},

    {type_bit(FIELD_LABEL), "bgc", false,
     [](ParseState &s, Symbol *v) {
         if (!is_no_value(v)) f_of(s).mode = 1;
     }},
    {type_bit(FIELD_LABEL), "align", false,
     [](ParseState &s, Symbol *v) {
         static const std::int32_t alignments[] = {0, 2, 1, 0};
         if (int n = word_index(v, {"right", "center", "left"}))
             f_of(s).alignment = alignments[n];
     }},
    {type_bit(FIELD_LABEL), "hotspot", false,
     [](ParseState &s, Symbol *v) {
         if (v == YESSYM) f_of(s).subtype = 0xFFF1;
     }},
    {type_bit(FIELD_LABEL), "padding_x", false,
     [](ParseState &s, Symbol *v) { take_int(v, f_of(s).paddingX); }},
    {type_bit(FIELD_LABEL), "padding_y", false,
     [](ParseState &s, Symbol *v) { take_int(v, f_of(s).paddingY); }},

    {type_bit(FIELD_MENU), "menu", false, read_menu},

    {type_bit(FIELD_NUMERIC), nullptr, false, read_numeric_format},
    {type_bit(FIELD_NUMERIC), nullptr, false, [](ParseState &s, Symbol *) { f_of(s).step = -1; }},
    {type_bit(FIELD_NUMERIC), "dec", false,
     [](ParseState &s, Symbol *v) { take_int(v, f_of(s).step); }},
    {type_bit(FIELD_NUMERIC), "length", false,
     [](ParseState &s, Symbol *v) { take_int(v, f_of(s).maximum); }},
    {type_bit(FIELD_NUMERIC), "value", false,
     [](ParseState &s, Symbol *v) {
         if (!is_no_value(v)) f_of(s).initialValue = v;
     }},
    {type_bit(FIELD_NUMERIC), "subtype", false,
     [](ParseState &s, Symbol *v) { read_output_subtype(f_of(s), v); }},

    {type_bit(FIELD_CALC), "floating", false,
     [](ParseState &s, Symbol *v) { set_style_bit_if_yes(f_of(s), v, FIELD_STYLE_FLOATING); }},
    {type_bit(FIELD_CALC), "auto_fit", false,
     [](ParseState &s, Symbol *v) { set_style_bit_if_yes(f_of(s), v, FIELD_STYLE_AUTO_FIT); }},

    {type_bit(FIELD_COMBO_BOX), "subtype", false,
     [](ParseState &s, Symbol *v) {
         static const std::uint32_t styles[] = {2, 1, 3};
         f_of(s).style = (f_of(s).style & ~FIELD_STYLE_COMBO_MASK) |
                         styles[word_index(v, {"simple", "dropdownlist"})];
     }},
    {type_bit(FIELD_COMBO_BOX), "select", false,
     [](ParseState &s, Symbol *v) { read_select_option(f_of(s), v); }},
    {type_bit(FIELD_COMBO_BOX), "scroll_edit", false,
     [](ParseState &s, Symbol *v) { set_style_bit_if_yes(f_of(s), v, FIELD_STYLE_SCROLL_EDIT); }},

    // The common list part.
    {list_types, "select", false, [](ParseState &s, Symbol *v) { read_select_option(f_of(s), v); }},
    {list_types, "name", false,
     [](ParseState &s, Symbol *v) {
         if (!f_of(s).initialValue && !is_no_value(v)) f_of(s).initialValue = v;
     }},
    {list_types, "subtype", false,
     [](ParseState &s, Symbol *v) {
         const char *text = char_or_text_of(v);
         auto begins = [&](const char *word) {
             return text && std::strncmp(text, word, std::strlen(word)) == 0;
         };
         f_of(s).subtype = begins("multi") ? 1 : begins("link") ? 2 : begins("drag") ? 3 : 0;
     }},
    {list_types, "floating", false,
     [](ParseState &s, Symbol *v) { set_style_bit_if_yes(f_of(s), v, FIELD_STYLE_FLOATING); }},
    {list_types, "auto_fit", false,
     [](ParseState &s, Symbol *v) { set_style_bit_if_yes(f_of(s), v, FIELD_STYLE_AUTO_FIT); }},
    {list_types, "order", false,
     [](ParseState &s, Symbol *v) {
         if (v == YESSYM) f_of(s).orientation = 2;
     }},
    {list_types, nullptr, false, [](ParseState &s, Symbol *) { f_of(s).verticalScrollBar = 1; }},
    {list_types, "x_scrollbar", false,
     [](ParseState &s, Symbol *v) {
         if (is_logical_word(v, "yes")) f_of(s).horizontalScrollBar = 1;
     }},

    {type_bit(FIELD_RADIO_BOX), nullptr, false, [](ParseState &s, Symbol *) { f_of(s).subtype = 3; }},

    {type_bit(FIELD_TABS), "subtype", false,
     [](ParseState &s, Symbol *v) {
         if (text_is(v, "buttons")) f_of(s).style |= 0x11 << 8;
     }},
    {type_bit(FIELD_TABS), "style", false,
     [](ParseState &s, Symbol *v) {
         if (text_is(v, "multiline")) f_of(s).style |= 0x02 << 8;
     }},
    {type_bit(FIELD_TABS), "size", false,
     [](ParseState &s, Symbol *v) {
         if (text_is(v, "fixed")) f_of(s).style |= 0x04 << 8;
     }},
    {type_bit(FIELD_TABS), "fill", false,
     [](ParseState &s, Symbol *v) { set_style_bit_if_yes(f_of(s), v, 0x08 << 8); }},
    {type_bit(FIELD_TABS), "default_page", false,
     [](ParseState &s, Symbol *v) {
         const std::int32_t page = int_of(v).value_or(0);
         f_of(s).status = page >= 1 ? page - 1 : 0;
     }},
};

void reset_settings(CPR_FIELD &f) {
    f.objectNumber = 0;
    f.boundNumber = 0;
    f.initialValue = nullptr;
    f.function.reset();
    f.preFunction.reset();
    f.preEditFunction.reset();
    f.messageFunction.reset();
    f.tooltip.reset();
    f.caption.reset(engine_text_copy(""));
    f.status = f.hidden = 0;
    f.borderStyle = 0;
    f.transparent = 0;
    f.style = 0;
    f.subtype = f.option = f.orientation = 0;
    f.minimum = f.maximum = f.showValue = f.step = f.alignment = f.mode = 0;
    f.verticalScrollBar = f.horizontalScrollBar = f.password = 0;
    f.paddingX = f.paddingY = 0;
    f.friendField = nullptr;
    f.menu = nullptr;
}

void read_status(CPR_FIELD &f, Symbol *v) {
    if (text_is(v, "hide"))
        f.hidden = 1;
    else if (text_is(v, "select"))
        f.status = 1;
    else
        take_int(v, f.status);
}

void read_border(CPR_FIELD &f, Symbol *v) {
    static const std::uint32_t bits[] = {0, 1, 0x20, 4, 0x40, 0x10, 2, 8, 0x100, 0x200};
    f.borderStyle = bits[word_index(v, {"none", "sunk", "rectangle", "raised", "shadow",
                                        "underline", "half", "groove", "double"})];
}

void read_var(CPR_FIELD &f, Symbol *v) {
    if (is_no_value(v)) return;
    BindFieldVariable(&f, v);
    if (f.type == FIELD_CHART) return;
    f.boundNumber = AttachKeyOf(v);
    AttachFieldToObject(&f, f.boundNumber);
    f.initialValue = v;
}

bool is_unset_variable(Symbol *variable) {
    const char *text = value_text(variable);
    int type = value_type(variable);
    if (type != TYPE_CHAR && type != TYPE_TEXT) return false;
    return !text || std::strcmp(text, variable->name) == 0;
}

// An unset variable takes the object's "value", or for fields that are not typed into its
// "name"; a plain char variable without either is emptied.
void initialise_variable(CPR_FIELD *field, Symbol *variable) {
    Symbol *initial = KelGetAttr(field->object, "value");
    bool typed_into = field->type == FIELD_TEXT || field->type == FIELD_NUMERIC;
    if (is_no_value(initial) && !typed_into) initial = KelGetAttr(field->object, "name");
    if (!is_no_value(initial)) {
        if (const char *text = char_or_text_of(initial))
            // An undefined name becomes a variable by assignment, as a script's would.
            set_variable(variable->name, value_type(variable) == TYPE_TEXT ? TYPE_TEXT : TYPE_CHAR,
                         0, 0, text);
        else if (value_type(initial) == TYPE_INT)
            set_int_value(variable, value_int(initial));
        else if (value_type(initial) == TYPE_FLOAT)
            set_float_value(variable, value_double(initial));
        field->initialValue = variable;
    } else if (variable->kind == KIND_VALUE && value_type(variable) == TYPE_CHAR) {
        set_char_value(variable, "");
        field->initialValue = variable;
    }
}

void attach_update_demon(Symbol *variable) {
    Symbol *demon = find_variable("UpdateAttach");
    if (demon != nil_symbol() && demon->kind == KIND_FUNCTION)
        attach_demon(variable, "UpdateAttach", "rhs");
}

// The folder of the open knowledge base; empty when none is open.
std::filesystem::path knowledge_base_folder() {
    Symbol *name = bi_what_kb();
    const char *text = value_text(name);
    std::filesystem::path folder;
    std::error_code error;
    if (text && *text) folder = std::filesystem::absolute(text, error).parent_path();
    free_value(name);
    return folder;
}

// A chart's settings file is script code: it is taken only from the knowledge base's own
// folder, never from the current folder or a search path.
void load_chart_settings(Symbol *variable) {
    if (!variable->name || !is_valid_symbol_name(variable->name)) return;
    std::filesystem::path folder = knowledge_base_folder();
    if (folder.empty()) return;
    std::filesystem::path file = folder / (std::string(variable->name) + ".cht");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return;
    Symbol *path = make_char(file.string().c_str());
    if (Symbol *answer = bi_load_file(path); answer != path) free_value(answer);
    free_value(path);
}

// A chart's "=name" slots name the variables it shows; each gets the update demon.
void bind_chart_variables(Symbol *variable) {
    load_chart_settings(variable);
    for (long n = 1;; ++n) {
        SlotPacket *packet = get_nth_slot_packet(variable, "*", n);
        if (!packet || packet == nil_slot_packet()) break;
        const char *text = char_or_text_of(packet->value);
        if (!text || text[0] != '=' || !is_valid_symbol_name(text + 1)) continue;
        Symbol *named = find_variable(text + 1);
        if (named == nil_symbol()) named = set_variable(text + 1, TYPE_CHAR, 0, 0, text + 1);
        attach_update_demon(named);
    }
}
} // namespace

void CopyBoxStyle(LayoutBox &box, const LayoutBox &from) {
    box.foreground = from.foreground;
    box.background = from.background;
    box.border = from.border;
    box.text = from.text;
    box.font = from.font;
    box.fontSpec = from.fontSpec;
}

void CompleteFieldMenuHooks(FieldMenuHooks &hooks) {
    FillMissingHook<"FieldMenuHooks.make">(hooks.make);
    FillMissingHook<"FieldMenuHooks.destroy">(hooks.destroy);
}

void DeleteFieldMenu(CPR_FIELD *field) {
    if (field->menu) menu_hooks.destroy(field->menu);
    field->menu = nullptr;
}

void SetFieldMenuHooks(FieldMenuHooks hooks) {
    menu_hooks = Completed(hooks, CompleteFieldMenuHooks);
}

Symbol *GetSlotOrAttribute(Symbol *object, const char *name, int inherited) {
    if (inherited) return KelGetAttr(object, name);
    Symbol *v = slot_value(object, name);
    return is_no_value(v) ? MUSYM : v;
}

int ParseFieldAttributes(Symbol *object, CPR_FIELD *field, LayoutBox *window_box) {
    CPR_FIELD &f = *field;
    // A field read again may change its type; its chart goes and a chart field gets a new one.
    if (f.type == FIELD_CHART) FreeFieldChart(field);
    if (f.type == FIELD_CALC) FreeFieldCalc(field);
    reset_settings(f);
    f.object = object;
    f.objectNumber = AttachKeyOf(object);
    if (!f.box) f.box = std::make_unique<LayoutBox>(f.window);
    f.box->owner = f.window;
    if (window_box) CopyBoxStyle(*f.box, *window_box);
    AttachFieldToObject(field, f.objectNumber);
    f.box->ReadAttributes(object, true, false);

    auto attribute = [&](const char *name) { return GetSlotOrAttribute(object, name, 1); };
    copy_empty_aware(f.caption, attribute("name"));
    f.type = FieldTypeFromSlots(object);
    if (f.type == FIELD_NONE) f.type = FIELD_TEXT;
    copy_text_into(f.function, attribute("func"));
    copy_text_into(f.preFunction, attribute("pre_func"));
    copy_text_into(f.preEditFunction, attribute("pre_edit_func"));
    copy_text_into(f.messageFunction, attribute("func_mess"));
    read_status(f, attribute("status"));
    read_var(f, attribute("var"));
    read_border(f, attribute("border"));
    Symbol *transparent = attribute("transparent");
    if (is_logical_word(transparent, "yes")) f.transparent = 1;
    if (is_logical_word(transparent, "no")) f.transparent = 0;
    if (const char *tip = char_or_text_of(attribute("tooltip")))
        f.tooltip.reset(engine_text_copy(KelOUT(tip)));

    if (f.type == FIELD_CALC) MakeFieldCalc(field, object);
    ParseState state{field, object, window_box, 1};
    for (const AttributeRow &row : attribute_rows) {
        if (f.type < 0 || f.type > 25 || !(row.types & type_bit(f.type))) continue;
        Symbol *v = row.slot ? GetSlotOrAttribute(object, row.slot, row.ownSlot ? 0 : 1) : nullptr;
        row.apply(state, v);
    }
    if (f.type == FIELD_CHART) MakeFieldChart(field, attribute("var"), f.box.get());
    return state.result;
}

int BindFieldVariable(CPR_FIELD *field, Symbol *variable) {
    if (field->type == FIELD_CHART) {
        bind_chart_variables(variable);
        return 0;
    }
    // The database read answers "not available" in this system, so an unset variable is
    // always initialised.
    if (variable->name && is_unset_variable(variable)) initialise_variable(field, variable);
    attach_update_demon(variable);
    return 1;
}

int SetFieldEventFunction(Symbol *object, Symbol *name, Symbol *value) {
    const char *event = char_or_text_of(name);
    if (!event) return 0;
    const char *text = char_or_text_of(value);
    if (CPR_WIN *window = FindWindowRecord(object)) {
        struct WindowEvent {
            const char *name;
            char *WindowRecordFields::*procedure;
        };
        static const WindowEvent events[] = {
            {"func_open", &WindowRecordFields::openProc},
            {"func_close", &WindowRecordFields::closeProc},
            {"func_map", &WindowRecordFields::mapProc},
            {"func_unmap", &WindowRecordFields::unmapProc},
            {"func_mess", &WindowRecordFields::messageProc},
        };
        for (const WindowEvent &e : events) {
            if (std::strcmp(event, e.name) != 0) continue;
            if (!text) return 0;
            char *&procedure = window->*e.procedure;
            engine_free(procedure);
            procedure = engine_text_copy(text);
            return 1;
        }
        return 0;
    }
    CPR_FIELD *field = FindFieldOfObject(object);
    if (!field) return 0;
    if (std::strcmp(event, "var") == 0) {
        DetachField(field, field->boundNumber);
        field->boundNumber = AttachKeyOf(value);
        ReplaceSlotValue(object, "var", value);
        AttachFieldToObject(field, field->boundNumber);
        UpdateAttachedFields(AttachKeyOf(object), value);
        return 1;
    }
    struct FieldEvent {
        const char *name;
        OwnedText CPR_FIELD::*procedure;
    };
    static const FieldEvent events[] = {
        {"func", &CPR_FIELD::function},
        {"pre_func", &CPR_FIELD::preFunction},
        {"pre_edit_func", &CPR_FIELD::preEditFunction},
        {"func_mess", &CPR_FIELD::messageFunction},
    };
    for (const FieldEvent &e : events) {
        if (std::strcmp(event, e.name) != 0) continue;
        if (!text) return 0;
        (field->*e.procedure).reset(engine_text_copy(text));
        return 1;
    }
    ReplaceSlotValue(object, event, value);
    return 1;
}

Symbol *bi_w_modify(Symbol *value, Symbol *name, Symbol *target) {
    return SetFieldEventFunction(target, name, value) ? YESSYM : NOSYM;
}

// Names a slot's first value as the conventions ask: the old value goes, the new one comes
// with certainty "yes".
void ReplaceSlotValue(Symbol *object, const char *name, Symbol *value) {
    Symbol *any = make_char("*");
    if (!is_no_value(slot_value(object, name))) delete_slot_value(object, name, any);
    free_value(any);
    def_slot(object, name, value, YESSYM, MUSYM);
}
