#include "fields/field_controls_setup.h"

#include "fields/canvas_fields.h"
#include "fields/field_control.h"
#include "fields/field_control_classes.h"
#include "records/cpr_field.h"

#include "app/windows/window_create.h"
#include "engine/script_values.h"

#include <QWidget>

namespace {

void create_canvas_field_control(CPR_FIELD *field, int mode, int x, int y, int width) {
    field->CreateControl(0, x, y, width, mode);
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
    if (!is_no_value(field->initialValue)) control->HandleMessage(field->initialValue);
}
} // namespace

void InstallFieldControls() {
    RegisterStandardFieldControls();
    SetFieldControlCreator(create_canvas_field_control);
    SetWindowCreationHooks({nullptr, attach_dialog_field});
}
