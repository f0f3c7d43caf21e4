#include "app/program/window_layers.h"

#include "canvas/window_canvas_setup.h"
#include "fields/canvas_view_providers.h"
#include "fields/definition_fields.h"
#include "fields/panel_canvas.h"

void InstallWindowLayers() {
    InstallDefinitionFieldMaker();
    InstallWindowCanvasSetUp();
    InstallPanelCanvas();
    InstallCanvasViewServices();
}
