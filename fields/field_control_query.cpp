#include "fields/field_control_query.h"

#include "fields/field_control.h"
#include "records/cpr_field.h"

FieldControlQuery *ControlQueryOf(const CPR_FIELD *field) {
    if (!field || !field->control) return nullptr;
    return dynamic_cast<FieldControlQuery *>(FieldControl::Of(field->control));
}
