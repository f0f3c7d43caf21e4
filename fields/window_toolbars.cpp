/*
 * Turns the "tabar*" slots of a definition into fields of a window. The bar's settings are read
 * once, then the builder walks the slots: each is parsed into a template field, the header,
 * buttons and task labels are made as copies of it, and the template is deleted. Two positions
 * advance on the way: the bar's own x and y from header to header, and a cursor from button to
 * button inside one tab. The image measure is shared by all builds, so it has to be set before a
 * build that should use it.
 */
#include "fields/window_toolbars.h"

#include "app/windows/cpr_win.h"
#include "app/windows/int_range.h"
#include "engine/script_values.h"
#include "fields/attach_table.h"
#include "fields/canvas_fields.h"
#include "fields/field_attributes.h"
#include "fields/field_types.h"
#include "fields/window_fields.h"
#include "records/cpr_field.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "platform/gui/system_tables.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

ToolbarImageMeasure image_measure = nullptr;

constexpr int HORIZONTAL = 1;
constexpr int VERTICAL = 4;
constexpr std::int32_t ALIGN_CENTRE = 1;
constexpr std::int32_t IMAGE_BUTTON_SUBTYPE = 3;

// These defaults stand for whatever the definition leaves out.
struct BarSettings {
    int orientation = HORIZONTAL;
    bool task = false;
    int x = 2, y = 2, width = 100, height = 16;
    int gap = 0;
};

// Logical values also carry the char type, so the flag has to be tested to keep yes and no from
// being read as text.
bool is_char_value(Symbol *v) {
    return !is_no_value(v) && value_type(v) == TYPE_CHAR && !(v->flags & FLAG_LOGICAL);
}

std::string text_of_char(Symbol *v) {
    const char *text = value_text(v);
    return text ? text : "";
}

// The text before the first "|", and the text after it (empty without one).
std::string before_bar(const std::string &text) {
    return text.substr(0, text.find('|'));
}
std::string after_bar(const std::string &text) {
    std::size_t bar = text.find('|');
    return bar == std::string::npos ? std::string() : text.substr(bar + 1);
}

// A "task" bar is a vertical bar with separate label fields. The place is text of up to four
// numbers, and those missing keep their defaults: "10 5 80" gives x 10, y 5, width 80 and height
// 16.
BarSettings read_bar_settings(Symbol *definition) {
    BarSettings bar;
    Symbol *kind = slot_value(definition, "toolbar");
    if (const char *text = char_or_text_of(kind)) {
        if (std::strcmp(text, "vertical") == 0) bar.orientation = VERTICAL;
        if (std::strcmp(text, "task") == 0) {
            bar.orientation = VERTICAL;
            bar.task = true;
        }
    }
    Symbol *place = slot_certification(definition, "toolbar");
    if (is_char_value(place) && value_text(place))
        std::sscanf(value_text(place), "%d %d %d %d", &bar.x, &bar.y, &bar.width, &bar.height);
    // A gap that is not an integer counts as 0. The gap takes effect only below the labels of a
    // task bar.
    Symbol *gap = slot_value(definition, "toolgap");
    if (!is_no_value(gap) && value_type(gap) == TYPE_INT) bar.gap = value_int(gap);
    // The buttons are placed by sums of these.
    bar.x = held_to_coordinate(std::int64_t(bar.x));
    bar.y = held_to_coordinate(std::int64_t(bar.y));
    bar.width = held_to_extent(std::int64_t(bar.width));
    bar.height = held_to_extent(std::int64_t(bar.height));
    bar.gap = held_to_extent(std::int64_t(bar.gap));
    return bar;
}

// The existing symbol of the name, or a new char variable holding its own name; null for a
// name that is no valid symbol name.
Symbol *named_object(const std::string &name) {
    if (!is_valid_symbol_name(name.c_str())) return nullptr;
    Symbol *existing = find_variable(name.c_str());
    if (existing && existing != nil_symbol()) return existing;
    return set_variable(name.c_str(), TYPE_CHAR, 0, 0, name.c_str());
}

void replace_text_slot(Symbol *object, const char *slot, const std::string &text) {
    ReplaceSlotValue(object, slot, make_constant(TYPE_CHAR, 0, 0, text.c_str()));
}

// The field gets a copy of its own, so the string passed in may be a temporary.
void set_text(OwnedText &field, const std::string &text) {
    field.reset(engine_text_copy(text.c_str()));
}

// A listed field of the object made as a copy of the template and bound to the object.
CPR_FIELD *copy_for(CPR_WIN *window, Symbol *object, const CPR_FIELD *source) {
    CPR_FIELD *field = NewFieldRecord(window, object, FIELD_MODE_CANVAS);
    CopyFieldTemplate(field, source);
    // Bound after the copy, because CopyFieldTemplate clears both the object and its number.
    field->object = object;
    field->objectNumber = AttachKeyOf(object);
    return field;
}

void place_box(CPR_FIELD *field, int x, int y, int width, int height) {
    field->box->x = x;
    field->box->y = y;
    field->box->width = width;
    field->box->height = height;
}

// Where the next button's top left corner goes. It is handed on by reference, and button and
// task_label each move it past what they placed.
struct Cursor {
    int x, y;
};

// Builds one toolbar. The bar's x and y are changed while building, so a second build with the
// same object would start where the first one ended.
class BarBuilder {
public:
    BarBuilder(CPR_WIN *window, Symbol *definition)
        : window(window), stem(get_symbol_name(definition)), bar(read_bar_settings(definition)) {}

    // The bar moves on after each slot, even when the slot gave no header. With the default
    // settings horizontal headers start at x 2, 102, 202, and vertical ones at y 2, 18, 34.
    void build(Symbol *definition) {
        long count = count_slots(definition, "tabar*");
        for (long n = 1; n <= count; ++n) {
            const char *slot = get_nth_slot_name(definition, "tabar*", n);
            Symbol *tabar = get_nth_slot_value(definition, "tabar*", n);
            // The prefix "tabar" has five letters, so the slot "tabar12" passes on the suffix
            // "12".
            tab(tabar, slot ? slot + 5 : "", get_nth_slot_certification(definition, "tabar*", n),
                get_nth_slot_justification(definition, "tabar*", n));
            if (bar.orientation == HORIZONTAL)
                bar.x += bar.width;
            else
                bar.y += bar.height;
        }
    }

private:
    // A tabar whose template is not a box gives no fields at all. The header also needs a text in
    // the slot's certification, but the buttons are made without it. They start at the template's
    // own position, not at the bar's.
    void tab(Symbol *tabar, const std::string &suffix, Symbol *place, Symbol *function) {
        CPR_FIELD *source = NewFieldRecord(window, tabar, FIELD_MODE_UNLISTED);
        ParseFieldAttributes(tabar, source, window->layoutBox.get());
        if (source->type == FIELD_BOX) {
            if (is_char_value(place)) header(tabar, suffix, source, place, function);
            Cursor cursor{source->box->x, source->box->y};
            CPR_FIELD *previous = nullptr;
            long count = count_slots(tabar, "fdbar*");
            for (long m = 1; m <= count; ++m) {
                const char *slot = get_nth_slot_name(tabar, "fdbar*", m);
                CPR_FIELD *made =
                    button(tabar, suffix, slot ? slot + 5 : "", source, m, cursor, previous);
                // A button that could not be named leaves the previous one in place, so a
                // companion after it joins the last button really made.
                if (made) previous = made;
            }
        }
        // The copies have boxes of their own and share no texts with the template, so it can go
        // now.
        DeleteFieldRecord(source);
    }

    // The script object is named after the definition: "main" and the suffix "1" give "mainT1". A
    // name that is not valid means no header.
    void header(Symbol *tabar, const std::string &suffix, const CPR_FIELD *source, Symbol *place,
                Symbol *function) {
        Symbol *object = named_object(stem + "T" + suffix);
        if (!object) return;
        CPR_FIELD *field = copy_for(window, object, source);
        field->orientation = bar.orientation;
        if (bar.task) field->tabPage = tabar;
        field->type = FIELD_BOX;
        field->subtype = IMAGE_BUTTON_SUBTYPE;
        field->hidden = 0;
        set_text(field->caption, before_bar(text_of_char(place)));
        if (is_char_value(function)) set_text(field->function, text_of_char(function));
        field->box->background = GetSysColor(COLOR_BTNFACE);
        place_box(field, bar.x, bar.y, bar.width, bar.height);
        AttachFieldToObject(field, field->objectNumber);
    }

    // The slot's value picks the kind of button: logical yes is a companion of the button before
    // it, logical no is a separator image, and anything else is an ordinary button whose text
    // holds label and tooltip. Returns null, with the cursor unmoved, when no object can be named.
    CPR_FIELD *button(Symbol *tabar, const std::string &tab_suffix, const std::string &suffix,
                      const CPR_FIELD *source, long n, Cursor &cursor, CPR_FIELD *previous) {
        Symbol *object = named_object(stem + "B" + tab_suffix + suffix);
        if (!object) return nullptr;
        Symbol *value = get_nth_slot_value(tabar, "fdbar*", n);
        Symbol *place = get_nth_slot_certification(tabar, "fdbar*", n);
        Symbol *function = get_nth_slot_justification(tabar, "fdbar*", n);
        CPR_FIELD *field = copy_for(window, object, source);
        field->orientation = 0;
        field->tabPage = tabar;
        int icon_width = 16, icon_height = 16;
        // References into the field's box, so the size changes below take effect in the field
        // itself.
        int &width = field->box->width;
        int &height = field->box->height;
        bool horizontal = bar.orientation == HORIZONTAL;
        std::string label;

        if (is_char_value(place)) {
            std::string text = text_of_char(place);
            std::string image = before_bar(text);
            set_text(field->caption, image);
            replace_text_slot(object, "dim", after_bar(text));
            // Companions and separators take their length from the icon, so their image is
            // measured even when the template gives a usable size. Other buttons are measured only
            // when a side is below 4, which counts as not given: a 24 by 24 image then makes the
            // button 28 by 28.
            bool logical = !is_no_value(value) && (value->flags & FLAG_LOGICAL);
            if (!image.empty() && (logical || width < 4 || height < 4) && image_measure &&
                image_measure(image.c_str(), &icon_width, &icon_height)) {
                if (width < 4) width = icon_width + 4;
                if (height < 4) height = icon_height + 4;
            }
        }
        if (is_char_value(function)) set_text(field->function, text_of_char(function));

        // The companion shares the tooltip text of its partner, and the two point at each other.
        // It starts one pixel back, over the partner's edge: when the cursor stands at 30, it is
        // placed at 29. Without a previous button it stays unlinked.
        if (is_logical_word(value, "yes")) {
            if (previous) {
                if (previous->tooltip) set_text(field->tooltip, previous->tooltip.get());
                previous->friendField = field;
                field->friendField = previous;
            }
            (horizontal ? width : height) = (horizontal ? icon_width : icon_height) + 4;
            ReplaceSlotValue(object, "superclass", tabar);
            field->alignment = ALIGN_CENTRE;
            field->orientation = bar.orientation;
            (horizontal ? cursor.x : cursor.y) -= 1;
        } else if (is_logical_word(value, "no")) {
            // Only the length along the bar is fitted to the icon; the other side keeps its size.
            field->type = FIELD_IMAGE;
            field->subtype = IMAGE_BUTTON_SUBTYPE;
            field->paddingX = field->paddingY = 0;
            (horizontal ? width : height) = (horizontal ? icon_width : icon_height) + 4;
            field->orientation = bar.orientation;
        } else {
            if (is_char_value(value) && value_text(value)) {
                // "Open|Open a file" gives the label "Open" and the tooltip "Open a file". With a
                // 16 pixel icon the label slot becomes "2 20 Open". A task bar leaves the slot
                // alone, as its label becomes a field of its own.
                std::string text = text_of_char(value);
                label = before_bar(text);
                if (!bar.task)
                    replace_text_slot(object, "label",
                                      std::to_string(2) + " " + std::to_string(icon_height + 4) +
                                          " " + label);
                set_text(field->tooltip, after_bar(text));
            }
            ReplaceSlotValue(object, "superclass", tabar);
        }

        // Sides that neither the template nor an image has settled get the smallest size, so that
        // the cursor still moves on.
        if (width < 4) width = 4;
        if (height < 4) height = 4;
        field->box->x = cursor.x;
        field->box->y = cursor.y;
        AttachFieldToObject(field, field->objectNumber);
        (horizontal ? cursor.x : cursor.y) += horizontal ? width : height;
        // The cursor is already past the button, and a task bar is vertical, so the label lands
        // below it.
        if (bar.task && !label.empty())
            task_label(tabar, tab_suffix, suffix, source, label, width, cursor);
        return field;
    }

    // Centres the label under its button. With the cursor at x 10, a button 28 wide and a bar 40
    // wide, x becomes 10 + 14 - 20 + 1 = 5. The cursor then moves down by the label's height and
    // the gap; if the object cannot be named, it stays where it is.
    void task_label(Symbol *tabar, const std::string &tab_suffix, const std::string &suffix,
                    const CPR_FIELD *source, const std::string &label, int button_width,
                    Cursor &cursor) {
        Symbol *object = named_object(stem + "L" + tab_suffix + suffix);
        if (!object) return;
        CPR_FIELD *field = copy_for(window, object, source);
        field->orientation = bar.orientation;
        field->tabPage = tabar;
        field->type = FIELD_LABEL;
        field->subtype = 0;
        field->alignment = ALIGN_CENTRE;
        set_text(field->caption, label);
        place_box(field, cursor.x + button_width / 2 - bar.width / 2 + 1, cursor.y - 1, bar.width,
                  bar.height - 4);
        AttachFieldToObject(field, field->objectNumber);
        cursor.y += field->box->height + bar.gap;
    }

    CPR_WIN *window;
    std::string stem;
    BarSettings bar;
};
} // namespace

// Replaces the measure for later builds; null turns measuring off.
void SetToolbarImageMeasure(ToolbarImageMeasure measure) {
    image_measure = measure;
}

// Both records need a box already, since the contents are copied and not the pointer.
void CopyFieldTemplate(CPR_FIELD *t, const CPR_FIELD *s) {
    t->window = s->window;
    t->type = s->type;
    *t->box = *s->box;
    t->canvasSide = s->canvasSide;
    t->style = s->style;
    t->subtype = s->subtype;
    t->option = s->option;
    // Running state starts afresh and is not taken from the template.
    t->messageDepth = 0;
    t->validationState = 0;
    t->status = s->status;
    t->hidden = s->hidden;
    std::memcpy(t->rect, s->rect, sizeof t->rect);
    t->verticalScrollBar = s->verticalScrollBar;
    t->horizontalScrollBar = s->horizontalScrollBar;
    t->borderStyle = s->borderStyle;
    t->orientation = s->orientation;
    t->minimum = s->minimum;
    t->maximum = s->maximum;
    t->showValue = s->showValue;
    t->step = s->step;
    t->alignment = s->alignment;
    t->mode = s->mode;
    t->paddingX = s->paddingX;
    t->paddingY = s->paddingY;
    t->multiLine = s->multiLine;
    t->horizontalScrolling = s->horizontalScrolling;
    t->readOnly = s->readOnly;
    t->editable = s->editable;
    t->password = s->password;
    t->transparent = s->transparent;
    t->enabled = s->enabled;
    t->listStyle = s->listStyle;
    t->created = s->created;
    t->panelSide = s->panelSide;
    // What belongs to one field only.
    t->object = nullptr;
    t->objectNumber = t->boundNumber = 0;
    t->control = nullptr;
    t->childId = t->captionId = 0;
    t->tabPage = nullptr;
    t->calcDocument = nullptr;
    t->canvasObject = nullptr;
    t->value.reset();
    t->initialValue = nullptr;
    // The target's old texts are released, and the template's are not taken over. A caller sets
    // caption, function and tooltip after this call, or they are lost.
    for (OwnedText *text : {&t->caption, &t->function, &t->preFunction, &t->preEditFunction,
                            &t->messageFunction, &t->tooltip})
        text->reset();
    t->friendField = nullptr;
    t->menu = nullptr;
}

void BuildWindowToolbars(CPR_WIN *window, Symbol *definition) {
    BarBuilder(window, definition).build(definition);
}
