#include "fields/field_controls_setup.h"

#include "fields/attach_table.h"
#include "fields/canvas_fields.h"
#include "fields/field_control.h"
#include "fields/field_control_classes.h"
#include "fields/in_place_edit.h"
#include "fields/list_box.h"
#include "fields/menu_sel.h"
#include "fields/window_fields.h"
#include "records/cpr_field.h"

#include "app/mero_dialog.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_create.h"
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"
#include "engine/script_values.h"

#include <QWidget>

namespace {

void create_canvas_field_control(CPR_FIELD *field, int mode, int x, int y, int width) {
    field->CreateControl(0, x, y, width, mode);
}

void add_list_link(QWidget *list, const char *item, QWidget *target, const char *target_item) {
    CList_Box *source = ListBoxOfWidget(list);
    if (CList_Box *other = ListBoxOfWidget(target); source && other)
        source->AddLink(item, other, target_item);
}

// A link line deleted on the canvas takes its link along.
void drop_link_of_line(CPR_WIN *window, GpkObject *line) {
    for (CPR_FIELD *f = window ? window->firstField : nullptr; f; f = f->next)
        if (CList_Box *list = ListBoxOf(f); list && list->DeleteLinkOfItem(line)) return;
}

void attach_dialog_field(CPR_FIELD *field, QWidget *dialog) {
    FieldControlMaker maker = FieldControlClassOf(field->type);
    if (!maker || field->childId == 0) return;
    FieldControl *control = maker(field);
    if (!control->AttachDlgItem(field->childId, dialog)) {
        control->Forget();
        delete control;
        return;
    }
    field->control = control->widget();
    if (auto *menu = dynamic_cast<CMenuSel *>(control)) menu->FillItems();
    if (!is_no_value(field->initialValue)) control->HandleMessage(field->initialValue);
}
void lay_out_dialog_field(CPR_FIELD *field, int *column, int *row) {
    int x = 0, y = 0, width = 0;
    field->ComputeLayout(column, row, &x, &y, &width);
}

void delete_dialog_field(CPR_FIELD *field) {
    const AttachKey key = field->objectNumber;
    DeleteFieldRecord(field);
    RemoveAttachment(key);
}

void release_dialog_controls(CPR_FIELD *field) {
    if (FieldControl *control = FieldControl::Of(field->control)) control->Forget();
    field->control = nullptr;
    field->captionControl = nullptr;
}

void remove_dialog_input_hooks() {
    if (FieldUnderValidation.field) CPR_FIELD::RemoveInputHooks();
}

DialogLayerHooks dialog_field_hooks() {
    DialogLayerHooks hooks;
    hooks.layoutField = lay_out_dialog_field;
    hooks.updateTooltip = [](CPR_FIELD *field) { field->UpdateTooltip(); };
    hooks.deleteField = delete_dialog_field;
    hooks.detachField = DetachFieldFromAll;
    hooks.releaseControls = release_dialog_controls;
    hooks.removeInputHooks = remove_dialog_input_hooks;
    hooks.dragMouseDown = [](CPR_WIN *w, int x, int y) { return w->DragMouseDown(x, y); };
    hooks.dragMouseMove = [](CPR_WIN *w, int x, int y) { return w->DragMouseMove(x, y); };
    hooks.dragMouseUp = [](CPR_WIN *w, int x, int y) { return w->DragMouseUp(x, y); };
    return hooks;
}
} // namespace

void InstallFieldControls() {
    RegisterStandardFieldControls();
    SetFieldControlCreator(create_canvas_field_control);
    SetWindowCreationHooks({nullptr, attach_dialog_field});
    SetDialogLayerHooks(dialog_field_hooks());
    SetListLinkAdder(add_list_link);
    SetLinkLineDeletedHandler(drop_link_of_line);
    EditingHooks().pressDrawnField = EditDrawnFieldAt;
}
