// A cell keeps a copy of a temporary value and a named value by reference; a reference text
// links the cell to a variable, entered in the attachment table under the calc field.
#include "calc/sheet/table_cell.h"

#include "calc/sheet/calc_view_seam.h"
#include "calc/sheet/cell_references.h"
#include "calc/sheet/table_doc.h"

#include "engine/float_text.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "fields/attach_table.h"
#include "records/cpr_field.h"

#include <cstdio>
#include <cstring>

namespace {
// A reference to a variable whose value is itself a reference is followed this far only.
constexpr int max_reference_depth = 8;

std::string float_text(Symbol *v) {
    std::string s = float_char_text(value_double(v));
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

std::string printed(const char *format, double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, x);
    return buffer;
}

bool is_temporary(const Symbol *v) {
    return v && v->storage == STORAGE_TEMPORARY;
}
} // namespace

CTableCell::CTableCell(CPR_FIELD *owner_field, CTableDoc *document)
    : owner(owner_field), document_(document) {
    if (owner && owner->box) font = owner->box->font;
}

CTableCell::~CTableCell() {
    DropLink();
    ReleaseValue();
    DeleteEmbeddedField();
}

void CTableCell::ReleaseValue() {
    if (is_temporary(value)) free_value(value);
    value = nullptr;
}

void CTableCell::DropLink() {
    if (!linked) return;
    if (owner) DetachField(owner, AttachKeyOf(linked));
    linked = nullptr;
}

int CTableCell::Store(Symbol *v, bool owned) {
    flags &= ~CELL_STORED_AS_TEXT;
    if (is_no_value(v) && v != MUSYM) return 0;
    DeleteEmbeddedField();
    if (v->flags & (FLAG_SLOTS | FLAG_SLOTS_NOT_LOADED)) {
        const int placed = EmbedField(v);
        if (owned) free_value(v);
        return placed;
    }
    const int type = value_type(v);
    if (type == TYPE_CHAR && !value_text(v) && !(v->flags & FLAG_LOGICAL)) {
        DropLink();
        displayText.reset();
        ReleaseValue();
        if (owned) free_value(v);
        return 1;
    }
    if (v->flags & FLAG_LOGICAL)
        flags |= CELL_LOGICAL;
    else
        flags &= ~CELL_LOGICAL;
    ReleaseValue();
    DropLink();
    value = is_temporary(v) && !owned ? copy_if_temporary(v) : v;
    const bool textual = (type == TYPE_CHAR || type == TYPE_TEXT) && !(v->flags & FLAG_LOGICAL);
    if (!(flags & CELL_LITERAL) && textual) {
        flags |= CELL_STORED_AS_TEXT;
        if (const char *name = ReferenceName(value_text(value))) {
            if (Symbol *variable = ReferencedVariable(name, true)) {
                linked = variable;
                attach_demon(variable, "UpdateAttach", "rhs");
                if (owner) AttachCellToObject(owner, AttachKeyOf(variable), column, row);
            }
        }
    }
    flags &= ~CELL_OVERFLOWED_INTO;
    FormatText(linked ? linked : value);
    return 1;
}

void CTableCell::ReplaceStoredValue(Symbol *v) {
    ReleaseValue();
    value = copy_if_temporary(v);
}

Symbol *CTableCell::GetValue() const {
    if (linked) return linked;
    if (!value) return make_char("");
    return is_temporary(value) ? copy_if_temporary(value) : value;
}

int CTableCell::Clear() {
    if (document_) {
        background = document_->DefaultBackground();
        textColor = document_->DefaultTextColor();
    }
    flags = 0;
    DeleteEmbeddedField();
    DropLink();
    displayText.reset();
    const int had_value = value ? 1 : 0;
    ReleaseValue();
    return had_value;
}

int CTableCell::FormatText(Symbol *v) {
    displayText.reset();
    const bool title = IsTitle();
    const int fixed_or = (flags & CELL_ALIGN_SET) ? alignment : ALIGN_RIGHT;
    auto right_unless_fixed = [&] { alignment = title ? ALIGN_CENTER : fixed_or; };
    auto left_unless_fixed = [&] {
        alignment = title ? ALIGN_CENTER : (flags & CELL_ALIGN_SET) ? alignment : ALIGN_LEFT;
    };
    for (int depth = 0; v && v != nil_symbol(); ++depth) {
        const int type = value_type(v);
        if (v->flags & FLAG_LOGICAL) return 0;
        switch (type) {
        case TYPE_CHAR:
        case TYPE_TEXT: {
            const char *text = value_text(v);
            if (!text && type == TYPE_CHAR) return 0;
            const char *name = (flags & CELL_LITERAL) ? nullptr : ReferenceName(text);
            if (name && depth < max_reference_depth) {
                if (Symbol *variable = ReferencedVariable(name, false)) {
                    v = variable;
                    continue;
                }
                if (name_is_free(name)) return 0;
            }
            displayText = text ? text : "";
            left_unless_fixed();
            return 1;
        }
        case TYPE_INT:
            displayText = std::to_string(value_int(v));
            right_unless_fixed();
            return 1;
        case TYPE_FLOAT:
            displayText = float_text(v);
            right_unless_fixed();
            return 1;
        case TYPE_DOLLAR:
            displayText = printed("$%g", value_double(v));
            right_unless_fixed();
            return 1;
        case TYPE_YEN:
            displayText = printed("\\%g", value_double(v));
            right_unless_fixed();
            return 1;
        case TYPE_DATE: {
            Symbol *text = value_to_char_value(v);
            displayText = value_text(text) ? value_text(text) : "";
            free_value(text);
            left_unless_fixed();
            return 1;
        }
        default:
            return 0;
        }
    }
    return 0;
}

void CTableCell::Invalidate() {
    if (CalcViewSeam *view = document_ ? document_->GetTableView() : nullptr)
        view->InvalidateCell(column, row);
}
