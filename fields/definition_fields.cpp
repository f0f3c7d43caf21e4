#include "fields/definition_fields.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_definition.h"
#include "fields/canvas_fields.h"
#include "fields/field_attributes.h"
#include "fields/panel_fields.h"
#include "fields/window_toolbars.h"

CPR_FIELD *MakeDefinitionField(CPR_WIN *window, Symbol *object) {
    CPR_FIELD *field = NewFieldRecord(window, object, FIELD_MODE_CANVAS);
    ParseFieldAttributes(object, field, window->layoutBox);
    return field;
}

void InstallDefinitionFieldMaker() {
    SetDefinitionFieldHooks(
        {MakeDefinitionField, BuildWindowToolbars,
         [](CPR_WIN *window, Symbol *panel) { CreateWindowFields(window, panel); }});
}
