#include "canvas/window_canvas_setup.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_create.h"
#include "canvas/definition_attributes.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"

namespace {

void init_window_objects(CPR_WIN *window) {
    InitGpkList(window);
    if (!window->currentStyle) NewCurrentStyle(window);
}

void apply_window_definition(CPR_WIN *window, Symbol *definition) {
    ApplyDefinitionAttributes(window, definition, nullptr);
}

} // namespace

void InstallWindowCanvasSetUp() {
    SetWindowCanvasHooks({init_window_objects, apply_window_definition});
}
