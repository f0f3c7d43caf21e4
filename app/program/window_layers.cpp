/*
 * Connects the canvas, field, chart and calc layers at one place by running their installers and
 * handing functions of one layer to the hooks and setters of another. Code that calls through
 * these hooks depends on this having run.
 */
#include "app/program/window_layers.h"

#include "builtins/chart_refresh_queue.h"
#include "calc/calc_hooks.h"
#include "calc/chart/chart_hooks.h"
#include "canvas/canvas_field_seam.h"
#include "canvas/editing_seams.h"
#include "canvas/object_commands.h"
#include "canvas/window_canvas_setup.h"
#include "fields/attach_table.h"
#include "fields/canvas_fields.h"
#include "fields/canvas_view_providers.h"
#include "fields/definition_fields.h"
#include "fields/field_commands.h"
#include "fields/field_controls_setup.h"
#include "fields/field_documents.h"
#include "fields/field_types.h"
#include "fields/painter_seams.h"
#include "fields/panel_canvas.h"
#include "image/image_object_layer.h"

void InstallWindowLayers() {
    InstallDefinitionFieldMaker();
    InstallWindowCanvasSetUp();
    SetCanvasFieldHooks({CreateFieldForCanvasObject, FieldTypeFromSlots});
    // Assigns one member and leaves the table's other hooks as they are.
    EditingHooks().lookupFieldTypeWord = LookupFieldTypeWord;
    InstallCanvasCommands();
    InstallPanelCanvas();
    InstallCanvasViewServices();
    InstallImageObjects();
    PainterHooks().drawChart = DrawChartOfField;
    SetChartRedrawer(RedrawChartOfField);
    // The functions are matched to members by position, so reordering those with equal signatures
    // would still compile but call the wrong one.
    SetFieldDocumentMakers({MakeChartOfField, FreeChartOfField, MakeCalcOfField, FreeCalcOfField,
                            MakeCalcFrameOfField});
    SetFieldDocumentHooks({SetCalcCellValue, ChartValueChangedOfField});
    InstallFieldControls();
    SetFieldCommandHooks({ChartMessageOfField, CalcMessageOfField, nullptr});
}
