#include "canvas/canvas_field_seam.h"

#include "app/hook_defaults.h"

namespace {
CanvasFieldHooks canvas_field_hooks = Completed(CanvasFieldHooks{});
} // namespace

void CompleteHooks(CanvasFieldHooks &hooks) {
    FillMissingHook<"CanvasFieldHooks.createField">(hooks.createField);
    FillMissingHook<"CanvasFieldHooks.fieldTypeOf">(hooks.fieldTypeOf);
    FillMissingHook<"CanvasFieldHooks.fieldValue">(hooks.fieldValue);
}

void SetCanvasFieldHooks(CanvasFieldHooks hooks) {
    canvas_field_hooks = Completed(hooks);
}

const CanvasFieldHooks &CanvasFields() {
    return canvas_field_hooks;
}
