/*
 * Keeps the single table of hooks through which canvas code reaches picture, shadow, texture and
 * gradient work. ImagingHooks builds it on the first call, passing an empty table and
 * CompleteObjectImagingHooks to Completed, and then returns the same object each time.
 */
#include "canvas/object_imaging_hooks.h"

#include "platform/base/hook_defaults.h"

ObjectImagingHooks &ImagingHooks() {
    // A local static is built once, on first use, even if several threads arrive together, so it
    // does not depend on the order in which other static objects start. The reference is not
    // const: a hook set through it is seen by later callers.
    static ObjectImagingHooks hooks = Completed(ObjectImagingHooks{}, CompleteObjectImagingHooks);
    return hooks;
}

void CompleteObjectImagingHooks(ObjectImagingHooks &h) {
    // The name is a template argument, and nothing here compares it with the member beside it, so
    // a renamed or added hook needs both changed by hand.
    FillMissingHook<"ObjectImagingHooks.loadPicture">(h.loadPicture);
    FillMissingHook<"ObjectImagingHooks.pictureSize">(h.pictureSize);
    FillMissingHook<"ObjectImagingHooks.setPictureCrop">(h.setPictureCrop);
    FillMissingHook<"ObjectImagingHooks.loadBitmap">(h.loadBitmap);
    FillMissingHook<"ObjectImagingHooks.bitmapSize">(h.bitmapSize);
    FillMissingHook<"ObjectImagingHooks.deletePicture">(h.deletePicture);
    FillMissingHook<"ObjectImagingHooks.releasePicture">(h.releasePicture);
    FillMissingHook<"ObjectImagingHooks.deleteShadow">(h.deleteShadow);
    FillMissingHook<"ObjectImagingHooks.rebuildShadow">(h.rebuildShadow);
    FillMissingHook<"ObjectImagingHooks.holdShadow">(h.holdShadow);
    FillMissingHook<"ObjectImagingHooks.rebuildShadowAtNewScale">(h.rebuildShadowAtNewScale);
    FillMissingHook<"ObjectImagingHooks.cloneShadow">(h.cloneShadow);
    FillMissingHook<"ObjectImagingHooks.releaseTexture">(h.releaseTexture);
    FillMissingHook<"ObjectImagingHooks.cloneTexture">(h.cloneTexture);
    FillMissingHook<"ObjectImagingHooks.tileImageName">(h.tileImageName);
    FillMissingHook<"ObjectImagingHooks.gradientOf">(h.gradientOf);
    FillMissingHook<"ObjectImagingHooks.paintTexture">(h.paintTexture);
    FillMissingHook<"ObjectImagingHooks.isPlainBitmap">(h.isPlainBitmap);
    FillMissingHook<"ObjectImagingHooks.pictureRotation">(h.pictureRotation);
    FillMissingHook<"ObjectImagingHooks.shadowBounds">(h.shadowBounds);
    FillMissingHook<"ObjectImagingHooks.rotatedPictureBounds">(h.rotatedPictureBounds);
    FillMissingHook<"ObjectImagingHooks.copyPictureToClipboard">(h.copyPictureToClipboard);
    FillMissingHook<"ObjectImagingHooks.makeGradient">(h.makeGradient);
    FillMissingHook<"ObjectImagingHooks.makeTile">(h.makeTile);
    FillMissingHook<"ObjectImagingHooks.writeFillPicture">(h.writeFillPicture);
}
