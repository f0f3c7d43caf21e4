#include "canvas/canvas_field_seam.h"

#include "app/hook_defaults.h"

namespace {
CanvasFieldHooks canvas_field_hooks = Completed(CanvasFieldHooks{});
} // namespace

void CompleteHooks(CanvasFieldHooks &hooks) {
    FillMissingHook<"CanvasFieldHooks.createField">(hooks.createField);
    FillMissingHook<"CanvasFieldHooks.fieldTypeOf">(hooks.fieldTypeOf);
    FillMissingHook<"CanvasFieldHooks.fieldValue">(hooks.fieldValue);
    FillMissingHook<"CanvasFieldHooks.unlinkField">(hooks.unlinkField);
    FillMissingHook<"CanvasFieldHooks.readFieldObjectAttributes">(hooks.readFieldObjectAttributes);
    FillMissingHook<"CanvasFieldHooks.loadListLinks">(hooks.loadListLinks);
}

void SetCanvasFieldHooks(CanvasFieldHooks hooks) {
    canvas_field_hooks = Completed(hooks);
}

const CanvasFieldHooks &CanvasFields() {
    return canvas_field_hooks;
}
