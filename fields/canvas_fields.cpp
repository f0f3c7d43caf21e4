/*
 * Turns a definition with slots into a field record in the window's list and, through a registered
 * creator, into a live control. The record's box is filled from the definition, then from the
 * canvas object where the definition is silent, and on request from the frame the field is bound
 * to; position and size are settled before the control is made. Links between lists are loaded in
 * a separate pass, because both lists must already have their controls. The two callbacks start as
 * null, and until they are set the controls or the links are left out.
 */
#include "fields/canvas_fields.h"

#include "fields/attach_table.h"
#include "fields/field_attributes.h"
#include "fields/field_types.h"
#include "fields/window_fields.h"
#include "records/cpr_field.h"

#include "app/windows/cpr_win.h"
#include "engine/script_values.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
FieldControlCreator control_creator = nullptr;
ListLinkAdder link_adder = nullptr;

// The box's foreground takes the object's bgc, as its background does, and the object's fgc goes
// to the text. fill_absent_style uses the same mapping, so a change here belongs there too.
void take_object_style(LayoutBox &box, const GpkObject &object) {
    box.foreground = object.bgc;
    box.background = object.bgc;
    box.border = object.bdc;
    box.text = object.fgc;
    box.font = object.font;
    box.fontSpec = object.font_spec;
}

// Colours and fonts the definition does not give come from the canvas object.
void fill_absent_style(CPR_FIELD *field, Symbol *definition, const GpkObject &object) {
    LayoutBox &box = *field->box;
    // Asks the definition and not the box, since a parsed box no longer tells a given value from a
    // default.
    auto absent = [definition](const char *name) {
        return is_no_value(KelGetAttr(definition, name));
    };
    if (absent("fgc")) box.foreground = object.bgc;
    if (absent("txc")) box.text = object.fgc;
    if (absent("bgc")) box.background = object.bgc;
    if (absent("bdc")) box.border = object.bdc;
    if (absent("font")) box.font = object.font;
    if (absent("font_name")) box.fontSpec = object.font_spec;
}

// The frame that a bound variable stands for: itself when it has slots, or the frame its char
// or text value names. The value is only read, never converted in place.
Symbol *frame_of_variable(Symbol *variable) {
    if (has_slots(variable)) return variable;
    const char *name = char_or_text_of(variable);
    // A text with a line break is content and cannot be a variable's name.
    if (!name || std::strchr(name, '\n')) return nullptr;
    Symbol *frame = find_variable(name);
    // One step is followed and no more: a named variable without slots gives null, even if its own
    // text names a frame.
    return has_slots(frame) ? frame : nullptr;
}

void read_bound_frame_box(CPR_FIELD *field) {
    // Containers, hot areas and charts keep the box they have, whatever they are bound to.
    bool takes_frame = field->type != FIELD_CONTAINER && field->type != FIELD_HOT_AREA &&
                       field->type != FIELD_CHART;
    if (!takes_frame || field->boundNumber == 0) return;
    Symbol *frame = frame_of_variable(symbol_of_number(field->boundNumber));
    if (!frame) return;
    LayoutBox &box = *field->box;
    // The frame's attributes may leave a negative position, and then the earlier one comes back.
    // With x at 40, a frame that yields -1 leaves 40, while one that yields 0 moves the field to
    // 0.
    std::int32_t x = box.x, y = box.y;
    box.ReadAttributes(frame, true, false);
    if (box.x < 0) box.x = x;
    if (box.y < 0) box.y = y;
}

// A box width of 2 or more is used unchanged. Below that the caption decides, with two characters
// to spare: "OK" on a plain button makes 4, raised to 10, so 80 at a charWidth of 8. Other fields,
// and buttons of subtype 2 or 3, have no such minimum.
int field_width(const CPR_FIELD *field) {
    const LayoutBox &box = *field->box;
    if (box.width >= 2) return box.width;
    int characters = static_cast<int>(std::strlen(field->caption ? field->caption.get() : "")) + 2;
    bool plain_button = field->type == FIELD_BUTTON && field->subtype != 2 && field->subtype != 3;
    if (plain_button) characters = std::max(characters, 10);
    return characters * box.charWidth;
}

// A field without an initial value leaves the object's display text alone. The object owns its
// text, so the old one is freed and a copy stored; the converted value is released last because
// the copy is made from it.
void set_display_text(GpkObject *object, const CPR_FIELD *field) {
    Symbol *value = field->initialValue;
    if (is_no_value(value)) return;
    Symbol *text = value_to_char_value(value);
    const char *own = value_text(text);
    if (object->display_text) engine_free(object->display_text);
    object->display_text = engine_text_copy(own ? own : "");
    free_value(text);
}

// The page of a tabs field whose "field*" slots list the definition.
void find_tab_page(CPR_FIELD *field, Symbol *definition) {
    for (CPR_FIELD *tabs = field->window->firstField; tabs; tabs = tabs->next) {
        if (tabs->type != FIELD_TABS || is_no_value(tabs->object)) continue;
        for (long p = 1;; ++p) {
            SlotPacket *page = get_nth_slot_packet(tabs->object, "page*", p);
            // Null and the nil packet both end the scan, whereas a slot that exists without a
            // value is passed over and the count goes on.
            if (!page || page == nil_slot_packet()) break;
            if (is_no_value(page->value)) continue;
            for (long f = 1;; ++f) {
                SlotPacket *member = get_nth_slot_packet(page->value, "field*", f);
                if (!member || member == nil_slot_packet()) break;
                // Symbols are matched by number, not by address. The search does not stop at a
                // match, so if several pages list the definition the last one found is kept.
                if (!is_no_value(member->value) && member->value->number == definition->number)
                    field->tabPage = page->value;
            }
        }
    }
}
} // namespace

void SetFieldControlCreator(FieldControlCreator creator) {
    control_creator = creator;
}

// Makes a record and links it at the end of the window's list, so the list keeps the order of
// creation. The first record becomes the head whatever its mode; after that, a negative mode
// leaves the record out of the list.
CPR_FIELD *NewFieldRecord(CPR_WIN *window, Symbol *object, int mode) {
    auto *field = new CPR_FIELD;
    field->window = window;
    field->object = object;
    field->objectNumber = AttachKeyOf(object);
    field->boundNumber = field->objectNumber;
    field->box = std::make_unique<LayoutBox>(window);
    field->canvasSide = mode == FIELD_MODE_PANEL ? 2 : 1;
    field->listHead = &window->firstField;
    if (!window->firstField) {
        window->firstField = field;
    } else if (mode >= 0) {
        CPR_FIELD *last = window->firstField;
        while (last->next)
            last = last->next;
        last->next = field;
        field->previous = last;
    }
    return field;
}

CPR_FIELD *CreateFieldForCanvasObject(CPR_WIN *window, Symbol *definition, GpkObject *object,
                                      int flag) {
    // Checked before the record exists, so this failure has nothing to undo.
    if (!has_slots(definition)) return nullptr;
    LayoutBox style_box(window);
    int mode = object && object->side == 2 ? FIELD_MODE_PANEL : FIELD_MODE_CANVAS;
    CPR_FIELD *field = NewFieldRecord(window, definition, mode);
    // The window's style is the base and the canvas object's style is laid over it, before the
    // parser gets the result as its defaults.
    if (window->layoutBox) CopyBoxStyle(style_box, *window->layoutBox);
    if (object) {
        take_object_style(style_box, *object);
        field->canvasObject = object;
    }
    // The order sets the precedence. Values from the definition stand against the object's style,
    // and the bound frame is read last, so what it supplies replaces both.
    ParseFieldAttributes(definition, field, &style_box);
    if (object) fill_absent_style(field, definition, *object);
    if (flag) read_bound_frame_box(field);

    LayoutBox &box = *field->box;
    int width = field_width(field);
    std::int32_t rect[4];
    box.GetRect(rect);
    // Only corner points put a negative position back to 0 before the page origin is added.
    int x = (box.fromCornerPoints ? rect[0] : box.x) + window->pageOriginX;
    int y = (box.fromCornerPoints ? rect[1] : box.y) + window->pageOriginY;
    // The box keeps its position without the page origin, while x and y include it: with box.x at
    // 20 and an origin of 10, x is 30 and the box stays at 20. A negative sum, such as -30 with
    // the same origin, sets both to 0.
    if (x < 0) box.x = x = 0;
    if (y < 0) box.y = y = 0;
    // The record is in place by now, so giving up has to go through DeleteFieldRecord and not just
    // return.
    if (width < 1 || box.height <= 0) {
        DeleteFieldRecord(field);
        return nullptr;
    }
    if (control_creator) control_creator(field, mode, x, y, width);
    if (object) set_display_text(object, field);
    find_tab_page(field, definition);
    return field;
}

void SetListLinkAdder(ListLinkAdder adder) {
    link_adder = adder;
}

// Reads the "link*" slots of each live list that has a control. A link's value is the item, its
// justification the item in the other list, and its certification names that list.
void LoadListLinks(CPR_WIN *window) {
    if (!window->gpkList || !link_adder) return;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
        CPR_FIELD *list = o->control;
        if (o->state != OBJECT_LIVE || !list || list->type != FIELD_LIST || !list->control ||
            is_no_value(list->object))
            continue;
        for (long n = 1;; ++n) {
            SlotPacket *link = get_nth_slot_packet(list->object, "link*", n);
            if (!link || link == nil_slot_packet()) break;
            const char *item = char_or_text_of(link->value);
            const char *target_item = char_or_text_of(link->justification);
            Symbol *target_value = link->certification;
            // An incomplete link is skipped and the ones after it are still read.
            if (!item || !target_item || is_no_value(target_value) || !target_value->name) continue;
            // The target is looked up among this window's fields, so a link to a list elsewhere
            // has no effect.
            CPR_FIELD *target = FindFieldInList(window->firstField, target_value);
            if (target && target->type == FIELD_LIST && target->control)
                link_adder(list->control, item, target->control, target_item);
        }
    }
}
