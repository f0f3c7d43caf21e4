/*
 * Keeps the one table of imaging hooks that page printing calls, with missing entries filled in
 * when it is built.
 */
#include "app/printing/print_imaging_seams.h"

#include "platform/base/hook_defaults.h"

PrintImagingHooks &PrintImaging() {
    // Built on the first call and returned by reference, so later callers see changes made to it.
    static PrintImagingHooks hooks = Completed(PrintImagingHooks{}, CompletePrintImagingHooks);
    return hooks;
}

void CompletePrintImagingHooks(PrintImagingHooks &h) {
    FillMissingHook<"PrintImagingHooks.discardRendering">(h.discardRendering);
    FillMissingHook<"PrintImagingHooks.renderBackground">(h.renderBackground);
    FillMissingHook<"PrintImagingHooks.discardBackground">(h.discardBackground);
    FillMissingHook<"PrintImagingHooks.setImagePrintMode">(h.setImagePrintMode);
    FillMissingHook<"PrintImagingHooks.redrawObjectText">(h.redrawObjectText);
}
