/*
 * Manages the fields of a window, which form a doubly linked list starting at firstField:
 * removing, clearing, summing, placing carets and laying out. Removal depends on the shared
 * FieldUnderValidation: UnlinkField takes a field off the list at once, but one that still holds
 * validation hooks is kept, and EndFieldValidation deletes it later. The caret functions all end
 * in place_caret, which gets its offset from EditCaretOffset. bi_w_to_bar gathers the fields of a
 * window or group and gives them to arrange_fields or scroll_fields, or sends them the text as a
 * command.
 */
#include "fields/window_fields.h"

#include "fields/attach_table.h"
#include "fields/field_record.h"
#include "fields/field_types.h"
#include "records/cpr_field.h"

#include "app/windows/cpr_win.h"
#include "app/windows/int_range.h"
#include "app/windows/window_list.h"
#include "engine/script_values.h"

#include "engine/kelgen.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRect>
#include <QString>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// The second member becomes 1 when the field is unlinked during its validation, which tells
// EndFieldValidation to delete it.
FieldValidation FieldUnderValidation = {nullptr, 0};

namespace {

// May run twice on the same field, as it does when a field is unlinked first and deleted later:
// the links are null by then and the window's first field is another one, so nothing changes.
void unlink_from_window(CPR_FIELD *field) {
    if (field->previous)
        field->previous->next = field->next;
    else if (field->window && field->window->firstField == field)
        field->window->firstField = field->next;
    if (field->next) field->next->previous = field->previous;
    field->next = field->previous = nullptr;
}

bool holds_validation_hooks(const CPR_FIELD *field) {
    bool typed_into = field->type == FIELD_TEXT || field->type == FIELD_NUMERIC;
    return typed_into && field->validationState == VALIDATION_HOLDS_HOOKS;
}

int send_text(CPR_FIELD *field, const char *text) {
    Symbol *message = make_char(text);
    int result = field->HandleCommand(message);
    free_value(message);
    return result;
}

// A boundNumber of 0 means the field is bound to no variable.
bool bound_in(const CPR_WIN *window, const Symbol *variable) {
    for (const CPR_FIELD *f = window->firstField; f; f = f->next)
        if (f->boundNumber != 0 && f->boundNumber == variable->number) return true;
    return false;
}

// Sums ints and floats; the result type is the first number's, or float once any is.
struct FieldSum {
    double total = 0;
    bool any = false;
    bool firstIsFloat = false;
    bool anyFloat = false;

    void add(Symbol *v) {
        int type = value_type(v);
        // Values of other types are left out and do not affect the result type.
        if (type != TYPE_INT && type != TYPE_FLOAT) return;
        bool is_float = type == TYPE_FLOAT;
        if (!any) firstIsFloat = is_float;
        any = true;
        anyFloat = anyFloat || is_float;
        total += is_float ? value_double(v) : value_int(v);
    }
    // For 2 and then 0.5 the result is the float 2.5 when any float decides, but the int 2 when
    // the first number decides, as the fraction is cut off. With nothing added it is the int 0.
    Symbol *result(bool float_when_any) const {
        bool as_float = float_when_any ? anyFloat : firstIsFloat;
        return as_float ? make_float(total) : make_int(static_cast<std::int32_t>(total));
    }
};

struct LineBounds {
    int start;
    int end;
};

// The line's start and end (before its carriage return or line feed); past the last line
// the last line, marked by a negative end.
LineBounds line_bounds(const QString &text, int line) {
    int start = 0;
    for (int n = 0; n < line; ++n) {
        int feed = text.indexOf(QLatin1Char('\n'), start);
        if (feed < 0) return {start, -1};
        start = feed + 1;
    }
    int end = text.indexOf(QLatin1Char('\n'), start);
    if (end < 0) end = static_cast<int>(text.size());
    // The first test keeps an empty line from looking at the character before its start.
    if (end > start && text[end - 1] == QLatin1Char('\r')) --end;
    return {start, end};
}

// The plain and rich editors are separate Qt classes, so each is tried in turn; a widget of any
// other class is left alone.
void place_caret(QWidget *edit, int line, int column) {
    if (auto *plain = qobject_cast<QPlainTextEdit *>(edit)) {
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(EditCaretOffset(plain->toPlainText(), line, column));
        plain->setTextCursor(cursor);
        plain->ensureCursorVisible();
    } else if (auto *rich = qobject_cast<QTextEdit *>(edit)) {
        QTextCursor cursor = rich->textCursor();
        cursor.setPosition(EditCaretOffset(rich->toPlainText(), line, column));
        rich->setTextCursor(cursor);
        rich->ensureCursorVisible();
    } else if (auto *single = qobject_cast<QLineEdit *>(edit)) {
        single->setCursorPosition(EditCaretOffset(single->text(), line, column));
    }
}

// Finding the field is enough for a 1, even when it has no control to place a caret in.
int caret_of_field(Symbol *object, int line, int column) {
    CPR_FIELD *field = FindFieldOfObject(object);
    if (!field) return 0;
    if (field->control) place_caret(field->control, line, column);
    return 1;
}

// The field must have a box; bi_w_to_bar gathers only such fields.
QRect rect_of(const CPR_FIELD *field) {
    const LayoutBox &box = *field->box;
    return QRect(box.x, box.y, held_to_extent(std::int64_t(box.width)),
                 held_to_extent(std::int64_t(box.height)));
}

// Lays the fields out from left to right and starts a new row at the right limit. With "arrange 0
// 0 0 0 100" and three fields of 40 by 20 and orientation 0, the first two go to x 0 and 40; for
// the third 80 + 40 passes 100, so it goes to 0, 20. A width or height of 0 keeps each field's
// own.
Symbol *arrange_fields(const std::vector<CPR_FIELD *> &fields, const char *text) {
    int x0 = 0, y0 = 0, width = 0, height = 0, right = 0;
    if (std::sscanf(text + 8, "%d %d %d %d %d", &x0, &y0, &width, &height, &right) != 5)
        return NOSYM;
    // Places are sums of these and of the fields' sizes.
    x0 = held_to_coordinate(std::int64_t(x0));
    y0 = held_to_coordinate(std::int64_t(y0));
    right = held_to_coordinate(std::int64_t(right));
    width = held_to_extent(std::int64_t(width));
    height = held_to_extent(std::int64_t(height));
    int x = x0, y = y0, tallest = 0;
    int previous_width = 0;
    bool placed = false;
    char message[64];
    for (CPR_FIELD *field : fields) {
        LayoutBox &box = *field->box;
        // The room needed is judged by the width of the field before, not of this one, and only a
        // field with orientation 0 can start a row.
        if (field->orientation == 0 && placed && std::int64_t(x) + previous_width > right) {
            x = x0;
            // The sum is made in 64 bits so that it cannot overflow before it is brought into
            // range. tallest covers all fields placed so far, not just the row being left.
            y = held_to_coordinate(std::int64_t(y) + tallest);
        }
        if (field->friendField) {
            // One unit back makes the field overlap its neighbour's edge.
            if (field->orientation == 1) x -= 1;
            if (field->orientation == 4) y -= 1;
        }
        int w = width >= 1 && field->orientation != 1 ? width : box.width;
        int h = height > 0 && field->orientation != 4 ? height : box.height;
        // Commands go only to fields that change, and the size is sent before the place.
        if (w != box.width || h != box.height) {
            std::snprintf(message, sizeof message, "resize %d %d", w, h);
            send_text(field, message);
        }
        if (x != box.x || y != box.y) {
            std::snprintf(message, sizeof message, "move %d %d", x, y);
            send_text(field, message);
        }
        x = held_to_coordinate(std::int64_t(x) + w);
        previous_width = w;
        tallest = std::max(tallest, h);
        placed = true;
    }
    return YESSYM;
}

// Scrolls the fields along one axis; those that leave the band between low and high hide.
Symbol *scroll_fields(CPR_WIN *window, std::vector<CPR_FIELD *> fields, const char *text,
                      bool horizontal) {
    int to = 0, low = 0, high = 0;
    if (std::sscanf(text + 5, "%d %d %d", &to, &low, &high) != 3) return NOSYM;
    auto position = [horizontal](CPR_FIELD *f) -> std::int32_t & {
        return horizontal ? f->box->x : f->box->y;
    };
    auto extent = [horizontal](CPR_FIELD *f) {
        return horizontal ? f->box->width : f->box->height;
    };
    // The front field is to land on "to" and the others keep their distance from it. The offset
    // must be taken before the list is reversed, which puts another field in front.
    const std::int64_t offset = std::int64_t(to) - position(fields.front());
    if (offset < 0) std::reverse(fields.begin(), fields.end());
    for (CPR_FIELD *field : fields) {
        const std::int32_t moved_to = held_to_coordinate(position(field) + offset);
        // A field has to fit wholly: with a band of 0 to 25, one moved to 10 with an extent of 20
        // ends at 30 and is hidden.
        bool inside = moved_to >= low && std::int64_t(moved_to) + extent(field) <= high;
        // True when a hidden field comes inside or a shown one falls outside, so both sides being
        // equal means a change.
        bool visibility_changes = inside == (field->hidden != 0);
        if (offset == 0 && !visibility_changes) continue;
        // The old place is repainted here and the new one after the move; rect_of reads the box,
        // so the order matters.
        window->dialog->update(rect_of(field));
        position(field) = moved_to;
        field->hidden = inside ? 0 : 1;
        if (field->control) {
            field->control->move(field->box->x, field->box->y);
            field->control->setVisible(inside);
        }
        window->dialog->update(rect_of(field));
    }
    window->dialog->update();
    return YESSYM;
}

} // namespace

void EndFieldValidation(CPR_FIELD *field) {
    field->validationState = 0;
    if (FieldUnderValidation.field != field) return;
    // The flag is saved before the reset, which would lose it. After a deletion the caller must
    // not use the field again.
    bool unlinked = FieldUnderValidation.unlinked != 0;
    FieldUnderValidation = {nullptr, 0};
    if (unlinked) DeleteFieldRecord(field);
}

// The field leaves the list and FieldUnderValidation before it is freed, so neither keeps a
// dangling pointer, and its control is destroyed while the record still exists.
void DeleteFieldRecord(CPR_FIELD *field) {
    unlink_from_window(field);
    field->validationState = 0;
    if (FieldUnderValidation.field == field) FieldUnderValidation = {nullptr, 0};
    field->DestroyControl();
    DeleteField(field);
    delete field;
}

// The record may be gone when this returns, so callers must not use the pointer afterwards.
int UnlinkField(CPR_FIELD *field) {
    if (!field) return 0;
    unlink_from_window(field);
    if (holds_validation_hooks(field)) {
        // The hooks still name the field: it goes when its validation ends.
        if (field->control) field->control->hide();
        if (FieldUnderValidation.field == field) FieldUnderValidation.unlinked = 1;
        return 1;
    }
    DeleteFieldRecord(field);
    return 1;
}

int ClearTextFields(CPR_WIN *window) {
    Symbol *empty = make_constant(TYPE_CHAR, 0, 0, "");
    for (CPR_FIELD *field = window->firstField; field; field = field->next)
        if (field->type == FIELD_TEXT || field->type == FIELD_NUMERIC || field->type == FIELD_LABEL)
            field->HandleCommand(empty);
    return 1;
}

// A name with ? or * is matched against the variables bound to the window's fields, and a variable
// bound to two fields counts twice. Any other name is a stem for numbered variables, each counted
// once.
Symbol *SumFieldValues(CPR_WIN *window, Symbol *name) {
    const char *text = char_or_text_of(name);
    if (!text) return MUSYM;
    FieldSum sum;
    if (std::strpbrk(text, "?*")) {
        for (CPR_FIELD *field = window ? window->firstField : nullptr; field; field = field->next) {
            if (field->boundNumber == 0) continue;
            Symbol *variable = symbol_of_number(field->boundNumber);
            if (variable != nil_symbol() && variable->name &&
                match_wildcard(text, variable->name) == 0)
                sum.add(variable);
        }
        return sum.result(true);
    }
    // Numbering may start at 0 or 1, and the first gap after that ends it: with n1, n2 and n4 only
    // n1 and n2 are added. A variable not bound in the window is skipped without ending the run.
    for (int n = 0;; ++n) {
        Symbol *variable = find_variable((std::string(text) + std::to_string(n)).c_str());
        if (variable == nil_symbol()) {
            if (n == 0) continue;
            break;
        }
        // Without a window every value counts.
        if (!window || bound_in(window, variable)) sum.add(variable);
    }
    return sum.result(false);
}

int EditCaretOffset(const QString &text, int line, int column) {
    LineBounds bounds = line_bounds(text, line < 0 ? 0 : line);
    if (bounds.end < 0 || column < 0) return bounds.start;
    return std::min(bounds.start + column, bounds.end);
}

void SetEditCaretLine(QWidget *edit, int line) {
    place_caret(edit, line, -1);
}

void SetEditCaretPosition(QWidget *edit, int line, int column) {
    place_caret(edit, line, column);
}

int SetFieldCaretLine(Symbol *object, int line) {
    return caret_of_field(object, line, -1);
}

int SetFieldCaretPosition(Symbol *object, int line, int column) {
    return caret_of_field(object, line, column);
}

Symbol *bi_w_to_bar(Symbol *command, Symbol *group, Symbol *window_value) {
    CPR_WIN *window = FindWindowRecord(window_value);
    if (!window || !window->dialog) return MUSYM;
    if (!window->firstField) return NOSYM;
    const char *text =
        !is_no_value(command) && value_type(command) == TYPE_CHAR ? value_text(command) : nullptr;
    if (!text || !*text) return NOSYM;
    // A logical value as group counts as no group, so all fields take part.
    bool has_group = !is_no_value(group) && !(group->flags & FLAG_LOGICAL);
    std::vector<CPR_FIELD *> fields;
    for (CPR_FIELD *field = window->firstField; field; field = field->next)
        if (!has_group || (field->tabPage && field->tabPage->number == group->number))
            if (field->box) fields.push_back(field);
    // scroll_fields reads the front field, so an empty list must stop here.
    if (fields.empty()) return NOSYM;
    if (std::strncmp(text, "arrange ", 8) == 0) return arrange_fields(fields, text);
    if (std::strncmp(text, "hmove", 5) == 0) return scroll_fields(window, fields, text, true);
    if (std::strncmp(text, "vmove", 5) == 0) return scroll_fields(window, fields, text, false);
    bool any = false;
    // The field is sent the text before any is tested; the other way round, the first success
    // would keep the remaining fields from getting it.
    for (CPR_FIELD *field : fields)
        any = send_text(field, text) != 0 || any;
    return any ? YESSYM : NOSYM;
}
