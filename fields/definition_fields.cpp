#include "fields/definition_fields.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_create.h"
#include "app/windows/window_definition.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "fields/canvas_fields.h"
#include "fields/field_attributes.h"
#include "fields/panel_fields.h"
#include "fields/window_fields.h"
#include "fields/window_toolbars.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

CPR_FIELD *MakeDefinitionField(CPR_WIN *window, Symbol *object) {
    CPR_FIELD *field = NewFieldRecord(window, object, FIELD_MODE_CANVAS);
    ParseFieldAttributes(object, field, window->layoutBox.get());
    return field;
}

namespace {
// Fields first, then the objects that showed them, then the drawing style.
void tear_down_contents(CPR_WIN *window) {
    if (window->gpkList)
        for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
            o->control = nullptr;
    for (CPR_FIELD *field = window->firstField, *next; field; field = next) {
        next = field->next;
        DeleteFieldRecord(field);
    }
    window->firstField = nullptr;
    FreeGpkList(window);
    FreeCurrentStyle(window);
}
} // namespace

void InstallDefinitionFieldMaker() {
    SetWindowContentsTeardown(tear_down_contents);
    SetDefinitionFieldHooks(
        {MakeDefinitionField, BuildWindowToolbars,
         [](CPR_WIN *window, Symbol *panel) { CreateWindowFields(window, panel); }});
}
