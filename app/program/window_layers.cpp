#include "app/program/window_layers.h"

#include "builtins/chart_refresh_queue.h"
#include "calc/chart/chart_hooks.h"
#include "canvas/editing_seams.h"
#include "canvas/object_commands.h"
#include "canvas/window_canvas_setup.h"
#include "fields/canvas_view_providers.h"
#include "fields/definition_fields.h"
#include "fields/field_commands.h"
#include "fields/field_controls_setup.h"
#include "fields/field_types.h"
#include "fields/painter_seams.h"
#include "fields/panel_canvas.h"
#include "image/image_object_layer.h"
#include "text/text_layer.h"

void InstallWindowLayers() {
    InstallDefinitionFieldMaker();
    InstallWindowCanvasSetUp();
    EditingHooks().lookupFieldTypeWord = LookupFieldTypeWord;
    InstallCanvasCommands();
    InstallPanelCanvas();
    InstallCanvasViewServices();
    InstallImageObjects();
    InstallTextElements();
    PainterHooks().drawChart = DrawChartOfField;
    SetChartRedrawer(RedrawChartOfField);
    InstallFieldControls();
    SetFieldCommandHooks({ChartMessageOfField, nullptr, nullptr});
}
