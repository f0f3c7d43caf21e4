/*
 * Holds the one table of field hooks that canvas code calls through, completed before anyone
 * installs their own.
 */
#include "canvas/canvas_field_seam.h"

#include "platform/base/hook_defaults.h"

namespace {
CanvasFieldHooks canvas_field_hooks = Completed(CanvasFieldHooks{}, CompleteCanvasFieldHooks);
} // namespace

void CompleteCanvasFieldHooks(CanvasFieldHooks &hooks) {
    FillMissingHook<"CanvasFieldHooks.createField">(hooks.createField);
    FillMissingHook<"CanvasFieldHooks.fieldTypeOf">(hooks.fieldTypeOf);
    FillMissingHook<"CanvasFieldHooks.fieldValue">(hooks.fieldValue);
    FillMissingHook<"CanvasFieldHooks.unlinkField">(hooks.unlinkField);
    FillMissingHook<"CanvasFieldHooks.readFieldObjectAttributes">(hooks.readFieldObjectAttributes);
    FillMissingHook<"CanvasFieldHooks.loadListLinks">(hooks.loadListLinks);
}

// Replaces the whole table: hooks from an earlier call are not merged in. References from
// CanvasFields see the new entries, since they refer to this same variable.
void SetCanvasFieldHooks(CanvasFieldHooks hooks) {
    canvas_field_hooks = Completed(hooks, CompleteCanvasFieldHooks);
}

const CanvasFieldHooks &CanvasFields() {
    return canvas_field_hooks;
}
