// Fields shown inside calc cells: a named definition frame stored into a cell makes a field
// record of the calc field's window, owned by the cell and kept out of the window's field
// list (the cell alone deletes it), with its control a child of the grid view over the cell.
#include "calc/sheet/calc_view_seam.h"
#include "calc/sheet/table_cell.h"
#include "calc/sheet/table_doc.h"

#include "app/windows/cpr_win.h"
#include "engine/kelgen.h"
#include "engine/symbol_types.h"
#include "fields/canvas_fields.h"
#include "fields/field_attributes.h"
#include "fields/window_fields.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/layout_box.h"

#include <QWidget>

namespace {
// Fields whose cells hold fields are made at most this deep, so that a definition that
// shows itself cannot recurse without end.
constexpr int max_embedding_depth = 4;
int embedding_depth = 0;

constexpr int CELL_HOSTED_CREATION = 2;

bool is_drop_down(int type) {
    return type == FIELD_MENU || type == FIELD_COMBO_BOX;
}

CPR_FIELD *new_embedded_record(CPR_FIELD *owner, Symbol *frame) {
    CPR_WIN *window = owner->window;
    CPR_FIELD *field = NewFieldRecord(window, frame, FIELD_MODE_UNLISTED);
    // A window without fields lists its first record whatever the mode.
    if (window->firstField == field) window->firstField = nullptr;
    LayoutBox style(window);
    if (owner->box) CopyBoxStyle(style, *owner->box);
    ++embedding_depth;
    ParseFieldAttributes(frame, field, &style);
    --embedding_depth;
    return field;
}
} // namespace

int CTableCell::EmbedField(Symbol *frame) {
    // The record refers to its definition, which must outlive the call that stored it.
    if (!owner || !owner->window || frame->storage == STORAGE_TEMPORARY ||
        embedding_depth >= max_embedding_depth)
        return 0;
    embedded = new_embedded_record(owner, frame);
    CalcViewSeam *view = document_ ? document_->GetTableView() : nullptr;
    QWidget *parent = view ? view->ViewWidget() : nullptr;
    if (!parent || !embedded->box) return 0;
    CalcCellRect r;
    view->GetCellRect(column, row, &r);
    LayoutBox &box = *embedded->box;
    const bool drop_down = is_drop_down(embedded->type);
    if (drop_down)
        r.top -= 1;
    else
        box.height = r.bottom - r.top;
    box.y = r.top;
    box.x = r.left;
    box.width = r.right - r.left;
    box.scale = 0;
    embedded->CreateControlOfType(parent, r.left, r.top, r.right - r.left, CELL_HOSTED_CREATION);
    QWidget *control = embedded->control;
    if (!control) return 1;
    if (drop_down)
        SendMessage(handle_for_widget(control), CB_SETITEMHEIGHT, WParam(-1),
                    LParam(r.bottom - r.top - 4));
    if (embedded->type == FIELD_TEXT) control->setFocus();
    return 1;
}

void CTableCell::DeleteEmbeddedField() {
    CPR_FIELD *field = embedded;
    if (!field) return;
    embedded = nullptr;
    DeleteFieldRecord(field);
}

void CTableCell::ForgetEmbeddedControl() {
    if (embedded) embedded->DestroyControl();
}
