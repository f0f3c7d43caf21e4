// The window definition reader. Slots are read through the superclass chain; a slot of the
// wrong value type is ignored and the default stays.
#include "app/windows/window_definition.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/cursor_names.h"
#include "app/windows/int_range.h"
#include "app/windows/window_list.h"
#include "app/windows/window_menu.h"
#include "engine/script_values.h"
#include "platform/base/hook_defaults.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"
#include "platform/gui/resource_packs.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Completed fills the hooks left null, so the readers below call make, make_panel_fields and
// build_toolbars without a null test.
DefinitionFieldHooks field_hooks = Completed(DefinitionFieldHooks{}, CompleteDefinitionFieldHooks);

constexpr std::uint32_t FLAG_BORDER = 0x10000;
constexpr std::uint32_t FLAG_X_SCROLLBAR = 1;
constexpr std::uint32_t FLAG_Y_SCROLLBAR = 2;
constexpr std::uint32_t FLAG_MENU_BAR = 1u << 23;
constexpr std::int32_t FRAME_RELATION_MDI = 1;
constexpr std::int32_t FRAME_RELATION_CHILD = 2;
constexpr std::int32_t FRAME_RELATION_APP = 0x400;
// One past the four side indexes that read_panel finds, so it can't be mistaken for a side;
// PanelSizeForFields gives it size 0.
constexpr std::int32_t PANEL_NONE = 4;
// The program's own window icon, and the system's standard application icon behind it.
constexpr unsigned PROGRAM_ICON = 31233;
constexpr unsigned STANDARD_APPLICATION_ICON = 32512;

struct IconName {
    const char *name;
    unsigned id;
};
constexpr IconName icon_names[] = {
    {"card", 501}, {"album", 31235}, {"templ", 31236}, {"chart", 502},   {"table", 504},
    {"view", 503}, {"query", 505},   {"report", 506},  {"project", 127}, {"script", 133},
};

Symbol *attr(Symbol *definition, const char *name) {
    return KelGetAttr(definition, name);
}

bool equals(const char *a, const char *b) {
    return a && std::strcmp(a, b) == 0;
}

const char *text_of(Symbol *definition, const char *name) {
    return char_or_text_of(attr(definition, name));
}

// Yes and no words are turned away before the type test. out is written only on success, so a
// caller can reuse one variable for several slots as long as it reads it after a true result.
bool definition_int(Symbol *v, std::int32_t &out) {
    if (is_no_value(v) || v == YESSYM || v == NOSYM || value_type(v) != TYPE_INT) return false;
    out = value_int(v);
    return true;
}

bool int_attr(Symbol *definition, const char *name, std::int32_t &out) {
    return definition_int(attr(definition, name), out);
}

// The old text is freed before the new one is copied, so text must not point into field. On entry
// the field must hold null or text from the engine's allocator, never a literal.
void replace_text(char *&field, const char *text) {
    engine_free(field);
    field = engine_text_copy(text);
}

// The first of the keywords that equals the text, as its index; -1 when none does.
template <std::size_t N> int keyword_index(const char *text, const char *const (&words)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (equals(text, words[i])) return int(i);
    return -1;
}

// A missing or unknown type leaves the kind and subtype of set_defaults, a text window with
// subtype -1. In a dialog, no subtype or an unknown word gives SUBTYPE_DIALOG, while a value that
// isn't text leaves -1.
void read_type(Symbol *definition, CPR_WIN &w) {
    const char *type = text_of(definition, "type");
    if (equals(type, "text")) {
        w.kind = WINDOW_TEXT;
        w.subtype = SUBTYPE_EDIT;
    } else if (equals(type, "dialog")) {
        w.kind = WINDOW_DIALOG;
        w.dialogClass = SUBTYPE_DIALOG;
        Symbol *sub = attr(definition, "subtype");
        const char *sub_text = char_or_text_of(sub);
        if (is_no_value(sub))
            w.subtype = SUBTYPE_DIALOG;
        else if (sub_text)
            w.subtype = equals(sub_text, "modal")  ? SUBTYPE_MODAL_DIALOG
                        : equals(sub_text, "dock") ? SUBTYPE_DOCKED_PANEL
                                                   : SUBTYPE_DIALOG;
    } else if (equals(type, "canvas")) {
        w.kind = WINDOW_CANVAS;
        w.subtype = SUBTYPE_EDIT;
    } else if (equals(type, "frame")) {
        w.kind = WINDOW_FRAME;
        w.frameRelation = FRAME_RELATION_MDI;
    } else if (equals(type, "netedit")) {
        w.kind = WINDOW_CANVAS;
        w.subtype = SUBTYPE_NETWORK;
        w.mode = 1;
    }
}

// Must run before the readers, since readers such as read_type write only when their slot is
// present. It frees the name, procedure texts and menu the record already holds, so the record
// must have been initialized before its first reading.
void set_defaults(Symbol *definition, CPR_WIN &w) {
    w.scriptObject = definition;
    // The record owns its name text, so even the default is a copy.
    replace_text(w.name, get_symbol_name(definition));
    w.kind = WINDOW_TEXT;
    w.subtype = -1;
    w.dialogClass = w.frameRelation = w.exclusive = w.graphWindow = 0;
    w.parentWindow = w.redirectWindow = nullptr;
    WindowMenu::Delete(w.menuBar);
    w.menuBar = nullptr;
    w.windowFlags = (w.windowFlags | FLAG_BORDER) &
                    ~(FLAG_X_SCROLLBAR | FLAG_Y_SCROLLBAR | 0x400u | 0x800u | FLAG_MENU_BAR);
    w.zoomX = w.zoomY = 100;
    w.clutterLevel = 0;
    w.treeLevel = 6;
    w.panelSide = w.panelSize = 0;
    // Negative sizes mean no page was given. With both device sizes negative GetPageRect falls
    // back to the client area.
    w.pageWidth = w.pageHeight = w.pageUnitWidth = w.pageUnitHeight = -1;
    w.portrait = 1;
    for (char **proc : {&w.openProc, &w.closeProc, &w.mapProc, &w.unmapProc, &w.messageProc,
                        &w.postMessageProc, &w.postEventProc, &w.editProc})
        replace_text(*proc, nullptr);
    w.gridOn = w.gridVisible = 0;
    w.gridOptions = 0;
    w.charDistance = w.lineDistance = 0;
    w.centre = 0;
}

void read_procedures(Symbol *definition, CPR_WIN &w) {
    const std::pair<const char *, char **> procedures[] = {
        {"func_open", &w.openProc},
        {"func_close", &w.closeProc},
        {"func_map", &w.mapProc},
        {"func_unmap", &w.unmapProc},
        {"func_mess", &w.messageProc},
        {"func_post_event", &w.postEventProc},
        {"post_func_mess", &w.postMessageProc},
        {"func_edit", &w.editProc},
        {"func_activate", &w.activateProc},
        {"print_func", &w.printProc},
        {"mouse_func", &w.mouseProc},
    };
    for (const auto &[slot, field] : procedures)
        if (const char *name = text_of(definition, slot)) replace_text(*field, name);
}

// The label may be an object with a name slot or plain text; the name slot is tried first. With
// neither, the label chosen before this call stays.
void read_label(Symbol *definition, CPR_WIN &w) {
    Symbol *label = attr(definition, "label");
    if (is_no_value(label)) return;
    if (const char *name = char_or_text_of(KelGetAttr(label, "name")))
        replace_text(w.label, name);
    else if (const char *text = char_or_text_of(label))
        replace_text(w.label, text);
}

// Without a position only a modal dialog is centred, which needs read_type to have run. With one,
// the text center decides for every kind, so a modal dialog with other text is not centred.
void read_position(Symbol *definition, CPR_WIN &w) {
    Symbol *position = attr(definition, "position");
    if (is_no_value(position)) {
        w.centre = w.kind == WINDOW_DIALOG && w.subtype == SUBTYPE_MODAL_DIALOG;
        return;
    }
    w.centre = equals(char_or_text_of(position), "center");
}

// The object of the chain whose fields the window shows: the definition or one of up to
// treeLevel superclasses, the first with a "field*" slot; null when none has one.
Symbol *field_holder(Symbol *definition, const CPR_WIN &w) {
    Symbol *holder = definition;
    for (int step = 0; step < w.treeLevel && count_slots(holder, "field*") == 0; ++step) {
        Symbol *up = slot_value(holder, "superclass");
        if (is_no_value(up)) break;
        holder = up;
    }
    // The walk can also end at the step limit or at the top of the chain, so the last object is
    // tested again. With treeLevel 6, an object six superclasses up is still accepted.
    return count_slots(holder, "field*") > 0 ? holder : nullptr;
}

// The values of the matching slots, taken in one walk before fields are made from them.
std::vector<Symbol *> slot_values(Symbol *frame, const char *pattern) {
    std::vector<Symbol *> values;
    for (SlotPacket *packet : matching_slot_packets(frame, pattern))
        values.push_back(packet->value);
    return values;
}

// The fields of every page of a tabs field; only those of its current page are shown.
void make_page_fields(CPR_WIN &w, CPR_FIELD *tabs) {
    const std::vector<Symbol *> pages = slot_values(tabs->object, "page*");
    // n also counts pages that are skipped for having no slots, and it is compared with status:
    // with status 1 and three pages, the fields of the second page show and the others are made
    // hidden.
    for (std::size_t n = 0; n < pages.size(); ++n) {
        Symbol *page = pages[n];
        if (!has_slots(page)) continue;
        for (Symbol *object : slot_values(page, "field*")) {
            if (!has_slots(object)) continue;
            if (CPR_FIELD *field = field_hooks.make(&w, object)) {
                field->tabPage = page;
                field->hidden = long(n) != tabs->status;
            }
        }
    }
}

void make_fields(Symbol *definition, CPR_WIN &w) {
    Symbol *holder = field_holder(definition, w);
    if (!holder) return;
    for (Symbol *object : slot_values(holder, "field*")) {
        if (!has_slots(object)) continue;
        CPR_FIELD *field = field_hooks.make(&w, object);
        // The tabs field must exist first, since its object lists the pages and its status picks
        // the visible one. Tabs inside a page are not expanded here, as make_page_fields doesn't
        // call itself.
        if (field && field->type == FIELD_TABS) make_page_fields(w, field);
    }
}

void read_subtype_words(Symbol *definition, CPR_WIN &w) {
    static constexpr const char *subtypes[] = {"frame",   "edit", "rule", "output",
                                               "network", "free", "list"};
    // Parallel to the words above: entry i is the code of word i, so both arrays must change
    // together. The word free at index 5 shares the edit code.
    static constexpr std::int32_t subtype_codes[] = {SUBTYPE_FRAME,  SUBTYPE_EDIT,    SUBTYPE_RULE,
                                                     SUBTYPE_OUTPUT, SUBTYPE_NETWORK, SUBTYPE_EDIT,
                                                     SUBTYPE_LIST};
    int i = keyword_index(text_of(definition, "subtype"), subtypes);
    if (i >= 0) {
        w.subtype = subtype_codes[i];
        if (w.subtype == SUBTYPE_NETWORK) w.mode = w.graphWindow = 1;
    }
    if (w.kind == WINDOW_CANVAS) {
        static constexpr const char *subsubtypes[] = {"frame", "instance", "rule", "builder"};
        int j = keyword_index(text_of(definition, "subsubtype"), subsubtypes);
        if (j >= 0) w.subSubtype = j + 1;
    }
    // Read after the subtype, so it wins: subtype network sets mode 1, and mode network then
    // raises it to 2. A tree or network mode also forces the network subtype, whatever the subtype
    // slot said.
    const char *mode = text_of(definition, "mode");
    if (equals(mode, "tree") || equals(mode, "network")) {
        w.subtype = SUBTYPE_NETWORK;
        w.mode = equals(mode, "tree") ? 1 : 2;
    } else if (equals(mode, "formatted")) {
        w.mode = 3;
    }
}

// A binding without its slot: a canvas resets on every button, a text window edits on the
// first.
void default_mouse_binding(CPR_WIN &w, int i) {
    MouseBinding &binding = w.mouseBindings[i];
    std::uint32_t action = w.kind == WINDOW_CANVAS           ? MOUSE_ACTION_RESET
                           : w.kind == WINDOW_TEXT && i == 0 ? MOUSE_ACTION_EDIT
                                                             : 0;
    // Other cases, such as buttons two and three of a text window, keep the binding they had.
    if (!action) return;
    binding.action = action;
    binding.button = i + 1;
    binding.scope = 3;
    replace_text(binding.function, nullptr);
    replace_text(binding.preFunction, nullptr);
    binding.owner = &w;
}

void read_mouse_bindings(Symbol *definition, CPR_WIN &w) {
    static constexpr const char *slots[] = {"mouse1", "mouse2", "mouse3"};
    for (int i = 0; i < 3; ++i) {
        Symbol *value = attr(definition, slots[i]);
        if (is_no_value(value))
            default_mouse_binding(w, i);
        else
            w.mouseBindings[i].Read(value, i + 1, 3);
    }
}

void read_menu_bar(Symbol *definition, CPR_WIN &w) {
    Symbol *value = attr(definition, "menubar");
    if (is_no_value(value)) return;
    // The new menu is owned locally until its definition is accepted, so a refused one is
    // destroyed on return while the record's menu and flag stay as they were.
    auto menu = std::make_unique<WindowMenu>();
    menu->ownerWindow = &w;
    menu->definitionNumber = value->number;
    if (!menu->SetDefinition(value)) return;
    WindowMenu::Delete(w.menuBar);
    w.menuBar = menu.release();
    w.windowFlags |= FLAG_MENU_BAR;
}

void read_panel(Symbol *definition, CPR_WIN &w) {
    std::int32_t depth = 0;
    if (int_attr(definition, "panel_depth", depth) && depth > 0)
        w.panelSize = held_to_extent(std::int64_t(depth));
    // The index is the stored side, and PanelSizeForFields switches on the same numbers: upper 0,
    // right 1, left 2, bottom 3. The order can't change here alone.
    static constexpr const char *sides[] = {"upper", "right", "left", "bottom"};
    int side = keyword_index(text_of(definition, "panel_position"), sides);
    if (side >= 0) w.panelSide = side;
    if (is_logical_word(attr(definition, "panel_hide"), "yes")) w.panelHidden = 1;
    Symbol *panel = attr(definition, "panel");
    // Checked after position and depth because a panel of no overrides both. An object as panel
    // instead becomes the source of the panel's fields.
    if (is_logical_word(panel, "no")) {
        w.panelSide = PANEL_NONE;
        w.panelSize = 0;
    } else if (has_slots(panel)) {
        w.panelDefinition = panel;
        field_hooks.make_panel_fields(&w, panel);
    }
}

// Icons come only from the packs the program ships.
bool icon_loads(std::string_view module, unsigned id) {
    return !load_resource_image(module, ResourceKind::icon, id).isNull();
}

void read_icon(Symbol *definition, CPR_WIN &w) {
    // An unknown name gives id 0 and skips the load test. The fallbacks are the program's icon if
    // it loads, then the standard id, for which WindowIcon returns an empty icon.
    unsigned id = WindowIconId(text_of(definition, "icon"));
    if (!id || !icon_loads(LANGUAGE_MODULE, id))
        id = icon_loads(PROGRAM_MODULE, PROGRAM_ICON) ? PROGRAM_ICON : STANDARD_APPLICATION_ICON;
    w.largeIcon = w.smallIcon = id;
}

// Needs the layout box read first, since a scale other than pixels counts width in characters and
// depth in lines. With charWidth 8, a page_width of 80 gives 640.
void read_page_size(Symbol *definition, CPR_WIN &w) {
    const LayoutBox &box = *w.layoutBox;
    bool pixels = box.scale == SCALE_PIXEL;
    std::int32_t v = 0;
    if (int_attr(definition, "page_width", v)) {
        w.pageUnitWidth = held_to_coordinate(pixels ? v : std::int64_t(v) * box.charWidth);
        w.pageWidth = pixels ? w.ScaleX(v) : w.pageUnitWidth;
    }
    // A line of page depth takes one and a half line heights: with lineHeight 16, 60 lines give 60
    // * (16 + 8) = 1440. The half is an integer division, so lineHeight 15 adds 7.
    if (int_attr(definition, "page_depth", v)) {
        w.pageUnitHeight = held_to_coordinate(
            pixels ? v : std::int64_t(v) * (box.lineHeight + box.lineHeight / 2));
        w.pageHeight = pixels ? w.ScaleY(v) : w.pageUnitHeight;
    }
    if (equals(text_of(definition, "orientation"), "landscape")) {
        // A landscape page is the portrait page turned: its unit sides change places and
        // the device sizes follow them through the zoom.
        w.portrait = 0;
        std::swap(w.pageUnitWidth, w.pageUnitHeight);
        // A side not given is still -1 after the swap and is copied as it is, so scaling can't
        // change its meaning as unset.
        w.pageWidth = w.pageUnitWidth < 0 ? w.pageUnitWidth
                      : pixels            ? w.ScaleX(w.pageUnitWidth)
                                          : w.pageUnitWidth;
        w.pageHeight = w.pageUnitHeight < 0 ? w.pageUnitHeight
                       : pixels             ? w.ScaleY(w.pageUnitHeight)
                                            : w.pageUnitHeight;
    }
}

void read_tooltip(Symbol *definition, CPR_WIN &w) {
    if (is_logical_word(attr(definition, "tooltip"), "no")) w.EnableToolTips(0);
}
} // namespace

void CompleteDefinitionFieldHooks(DefinitionFieldHooks &hooks) {
    FillMissingHook<"DefinitionFieldHooks.make">(hooks.make);
    FillMissingHook<"DefinitionFieldHooks.build_toolbars">(hooks.build_toolbars);
    FillMissingHook<"DefinitionFieldHooks.make_panel_fields">(hooks.make_panel_fields);
}

void SetDefinitionFieldHooks(DefinitionFieldHooks hooks) {
    field_hooks = Completed(hooks, CompleteDefinitionFieldHooks);
}

QIcon WindowIcon(unsigned id) {
    if (id == STANDARD_APPLICATION_ICON || id == 0) return {};
    return load_resource_icon(id == PROGRAM_ICON ? PROGRAM_MODULE : LANGUAGE_MODULE, id);
}

unsigned WindowIconId(const char *name) {
    for (const IconName &icon : icon_names)
        if (equals(name, icon.name)) return icon.id;
    return 0;
}

// Cuts in place, so the text must be writable. The search starts at the second character, so a
// leading blank is kept and a name never becomes empty: " main view" becomes " main".
void CutNameAtBlank(char *text) {
    if (!text || !*text) return;
    if (char *cut = std::strpbrk(text + 1, " \n")) *cut = '\0';
}

// Works on scriptObject, so set_defaults must have stored it. The drag state is cleared first,
// even when dragging is off; cursors are read only when drag is yes, and a slot that gives no
// cursor falls back to the program's own.
void CPR_WIN::ReadDragAttributes() {
    dragEnabled = dragging = 0;
    dragItem = nullptr;
    dropTarget = nullptr;
    savedCursor = 0;
    if (!is_logical_word(attr(scriptObject, "drag"), "yes")) return;
    dragEnabled = 1;
    dragCursor = CursorFromName(attr(scriptObject, "drag_cursor"));
    if (!dragCursor) dragCursor = ProgramCursor(DRAG_CURSOR_RESOURCE);
    dropCursor = CursorFromName(attr(scriptObject, "drop_cursor"));
    if (!dropCursor) dropCursor = ProgramCursor(DROP_CURSOR_RESOURCE);
}

// Steps left out or out of range come from the layout box: with charWidth 8 and lineHeight 16 the
// grid is 8 by 8. grid_x accepts 0 but grid_y must be positive.
void ReadGridOptions(CPR_WIN *window, Symbol *definition) {
    if (!definition || definition == nil_symbol()) return;
    CPR_WIN &w = *window;
    Symbol *option = attr(definition, "grid_option");
    // No option gives 3, while a present but unknown one gives 0, so a misspelled word differs
    // from a missing slot.
    if (is_no_value(option)) {
        w.gridOptions = 3;
    } else {
        const char *text = char_or_text_of(option);
        w.gridOptions = equals(text, "vertical") ? 1 : equals(text, "horizontal") ? 2 : 0;
    }
    w.gridColor = w.layoutBox->foreground;
    if (const char *color = text_of(definition, "grid_color")) w.gridColor = ColorFromText(color);
    std::int32_t v = 0;
    w.gridStepX = w.layoutBox->charWidth;
    if (int_attr(definition, "grid_x", v) && v >= 0) w.gridStepX = v;
    w.gridStepY = w.layoutBox->lineHeight / 2;
    if (int_attr(definition, "grid_y", v) && v > 0) w.gridStepY = v;
}

// ReadWindowDefinition calls this for every kind but dialogs. It relies on the kind, the layout
// box and the defaults being set already.
void ReadWindowAttributes(Symbol *definition, CPR_WIN *window) {
    CPR_WIN &w = *window;
    if (w.subtype < 1) w.subtype = SUBTYPE_EDIT;
    read_subtype_words(definition, w);
    if (is_logical_word(attr(definition, "exclusive"), "yes")) w.exclusive = 1;
    read_mouse_bindings(definition, w);
    if (is_logical_word(attr(definition, "x_scrollbar"), "yes")) w.windowFlags |= FLAG_X_SCROLLBAR;
    if (is_logical_word(attr(definition, "y_scrollbar"), "yes")) w.windowFlags |= FLAG_Y_SCROLLBAR;
    if (is_logical_word(attr(definition, "border"), "no")) w.windowFlags &= ~FLAG_BORDER;
    std::int32_t v = 0;
    if (int_attr(definition, "clutter level", v) && v > 0) w.clutterLevel = v;
    Symbol *clutter = attr(definition, "clutter");
    const char *mask =
        !is_no_value(clutter) && value_type(clutter) == TYPE_CHAR ? value_text(clutter) : nullptr;
    w.clutterMask = make_constant(TYPE_CHAR, 0, 0, mask ? mask : "*");
    read_menu_bar(definition, w);
    read_panel(definition, w);
    read_icon(definition, w);
    read_page_size(definition, w);
    if (int_attr(definition, "line_distance", v)) w.lineDistance = v;
    if (int_attr(definition, "char_distance", v)) w.charDistance = v;
    w.noFocus = is_logical_word(attr(definition, "focus"), "yes") ? 0 : 1;
    read_tooltip(definition, w);
}

// Fills the record in a fixed order: defaults, kind, relations, layout, names, zoom, then fields,
// toolbars and drag, and last the attributes for kinds that aren't dialogs. Returns 1 in every
// case, since bad slots are skipped rather than reported.
int ReadWindowDefinition(Symbol *definition, CPR_WIN *window) {
    CPR_WIN &w = *window;
    set_defaults(definition, w);
    read_type(definition, w);

    Symbol *parent = attr(definition, "parent");
    w.parentWindow = is_no_value(parent) ? nullptr : FindWindowRecord(parent);
    if (w.kind != WINDOW_FRAME && w.kind != WINDOW_DIALOG && w.parentWindow &&
        w.parentWindow->kind == WINDOW_FRAME)
        w.frameRelation = FRAME_RELATION_CHILD;
    // Added on top of the relation chosen above: an MDI frame becomes 0x401 and a child 0x402.
    if (is_logical_word(attr(definition, "main_window_app"), "yes"))
        w.frameRelation += FRAME_RELATION_APP;

    // Later steps derive sizes from the layout box, so it is read before them. With lineHeight 16
    // and charWidth 8 the graph steps are 8 and 56.
    w.layoutBox->ReadAttributes(definition, true, true);
    w.graphStepX = w.layoutBox->lineHeight / 2;
    w.graphStepY = 7 * w.layoutBox->charWidth;

    Symbol *redirect = attr(definition, "action_redirect");
    w.redirectWindow = is_no_value(redirect) ? nullptr : FindWindowRecord(redirect);

    if (const char *name = text_of(definition, "name")) {
        replace_text(w.name, name);
        CutNameAtBlank(w.name);
    }
    // Runs after the name slot so the label copies the final, cut name, and before read_label so
    // an explicit label replaces it. A dialog gets no label from its name, and CalcFrameSize
    // leaves out the caption when there is none.
    if (w.dialogClass != SUBTYPE_DIALOG && !w.label) w.label = engine_text_copy(w.name);
    Symbol *button = attr(definition, "default_button");
    if (char_or_text_of(button)) w.defaultButton = button;
    Symbol *focus = attr(definition, "default_focus");
    if (char_or_text_of(focus)) w.defaultFocus = focus;
    read_label(definition, w);

    std::int32_t v = 0;
    if (int_attr(definition, "scalex", v) && v > 0) w.zoomX = v;
    if (int_attr(definition, "scaley", v) && v > 0) w.zoomY = v;
    read_procedures(definition, w);
    read_position(definition, w);
    if (int_attr(definition, "antialias", v) && v >= 0 && v <= 100) w.antialias = v;
    read_tooltip(definition, w);

    make_fields(definition, w);
    if (!is_no_value(slot_value(definition, "toolbar"))) field_hooks.build_toolbars(&w, definition);
    w.ReadDragAttributes();

    // Dialogs take neither branch, so slots such as menubar, panel, icon, mouse1 and page_width
    // have no effect on them here.
    if (w.kind == WINDOW_CANVAS) {
        ReadWindowAttributes(definition, &w);
        Symbol *grid = attr(definition, "grid");
        if (is_logical_word(grid, "yes") || equals(char_or_text_of(grid), "on")) w.gridVisible = 1;
        if (w.gridVisible) w.gridOptions = 3;
        ReadGridOptions(&w, definition);
    } else if (w.kind != WINDOW_DIALOG) {
        ReadWindowAttributes(definition, &w);
    }
    return 1;
}
