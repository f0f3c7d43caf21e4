#include "canvas/window_canvas_setup.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_create.h"
#include "canvas/definition_attributes.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/texture_fills.h"

namespace {

// A new object list starts at zoom 100; a window being made keeps the zoom its definition
// gave ("scalex", "scaley"), read just before.
void init_window_objects(CPR_WIN *window) {
    const int zoom_x = window->zoomX, zoom_y = window->zoomY;
    InitGpkList(window);
    window->zoomX = zoom_x;
    window->zoomY = zoom_y;
    if (!window->currentStyle) NewCurrentStyle(window);
}

void apply_window_definition(CPR_WIN *window, Symbol *definition) {
    ApplyDefinitionAttributes(window, definition, nullptr);
}

} // namespace

void InstallWindowCanvasSetUp() {
    SetWindowCanvasHooks({init_window_objects, apply_window_definition});
    InstallTextureFillHooks(ImagingHooks());
}
