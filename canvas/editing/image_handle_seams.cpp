/*
 * Holds the one table of image-handle functions that hit testing and picture rotation call
 * through. ImageHandles builds it on first use from an empty table and CompleteImageHandleHooks,
 * then hands out a reference, so a hook changed through it is seen by later callers.
 */
#include "canvas/editing/image_handle_seams.h"

#include "platform/base/hook_defaults.h"

ImageHandleHooks &ImageHandles() {
    static ImageHandleHooks hooks = Completed(ImageHandleHooks{}, CompleteImageHandleHooks);
    return hooks;
}

// Each hook is passed with its own name as a template argument, so a hook added to the table needs
// its own line here.
void CompleteImageHandleHooks(ImageHandleHooks &h) {
    FillMissingHook<"ImageHandleHooks.pointInImage">(h.pointInImage);
    FillMissingHook<"ImageHandleHooks.hitTestHandle">(h.hitTestHandle);
    FillMissingHook<"ImageHandleHooks.rotationHandleAt">(h.rotationHandleAt);
    FillMissingHook<"ImageHandleHooks.findHandle">(h.findHandle);
    FillMissingHook<"ImageHandleHooks.drawHandles">(h.drawHandles);
    FillMissingHook<"ImageHandleHooks.visiblePixelAt">(h.visiblePixelAt);
    FillMissingHook<"ImageHandleHooks.resizeOutline">(h.resizeOutline);
    FillMissingHook<"ImageHandleHooks.moveOutline">(h.moveOutline);
    FillMissingHook<"ImageHandleHooks.isPlainBitmap">(h.isPlainBitmap);
    FillMissingHook<"ImageHandleHooks.keepAspectRatio">(h.keepAspectRatio);
    FillMissingHook<"ImageHandleHooks.rotatePoint">(h.rotatePoint);
    FillMissingHook<"ImageHandleHooks.setHandleState">(h.setHandleState);
    FillMissingHook<"ImageHandleHooks.setRotation">(h.setRotation);
    FillMissingHook<"ImageHandleHooks.snapRotationAngle">(h.snapRotationAngle);
    FillMissingHook<"ImageHandleHooks.rotationSide">(h.rotationSide);
    FillMissingHook<"ImageHandleHooks.setRotationSide">(h.setRotationSide);
}
