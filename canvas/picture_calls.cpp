/*
 * Holds the one table of picture functions that the canvas code calls through. Pictures() builds
 * it at the first call and passes it through CompletePictureCalls, and from then on hands out the
 * same table by reference. A caller that replaces an entry therefore replaces it for all later
 * callers.
 */
#include "canvas/picture_calls.h"

#include "platform/base/hook_defaults.h"

PictureCalls &Pictures() {
    // A local static is initialised once, at the first call, so the table does not depend on the
    // order in which globals are constructed.
    static PictureCalls calls = Completed(PictureCalls{}, CompletePictureCalls);
    return calls;
}

// Each line names its field twice, in the text and as the argument, and both must stay in step. A
// field added to PictureCalls needs a line here.
void CompletePictureCalls(PictureCalls &c) {
    FillMissingHook<"PictureCalls.loadPlain">(c.loadPlain);
    FillMissingHook<"PictureCalls.renderThumbnail">(c.renderThumbnail);
    FillMissingHook<"PictureCalls.isMediaClip">(c.isMediaClip);
    FillMissingHook<"PictureCalls.isMultiFrame">(c.isMultiFrame);
    FillMissingHook<"PictureCalls.loadAllPages">(c.loadAllPages);
    FillMissingHook<"PictureCalls.rotation">(c.rotation);
    FillMissingHook<"PictureCalls.setRotation">(c.setRotation);
    FillMissingHook<"PictureCalls.toggleMirror">(c.toggleMirror);
    FillMissingHook<"PictureCalls.setSwitch">(c.setSwitch);
    FillMissingHook<"PictureCalls.setLevel">(c.setLevel);
    FillMissingHook<"PictureCalls.setNumber">(c.setNumber);
    FillMissingHook<"PictureCalls.setAdjustRgb">(c.setAdjustRgb);
    FillMissingHook<"PictureCalls.setAdjustHsi">(c.setAdjustHsi);
    FillMissingHook<"PictureCalls.setColorDepth">(c.setColorDepth);
    FillMissingHook<"PictureCalls.setTuning">(c.setTuning);
    FillMissingHook<"PictureCalls.setAntialias">(c.setAntialias);
    FillMissingHook<"PictureCalls.setEdgeAlias">(c.setEdgeAlias);
    FillMissingHook<"PictureCalls.setTranslucence">(c.setTranslucence);
    FillMissingHook<"PictureCalls.replaceMask">(c.replaceMask);
    FillMissingHook<"PictureCalls.cropRect">(c.cropRect);
    FillMissingHook<"PictureCalls.setCrop">(c.setCrop);
    FillMissingHook<"PictureCalls.mapCropToDisplay">(c.mapCropToDisplay);
    FillMissingHook<"PictureCalls.scaledWidth">(c.scaledWidth);
    FillMissingHook<"PictureCalls.scaledHeight">(c.scaledHeight);
    FillMissingHook<"PictureCalls.sourceWidth">(c.sourceWidth);
    FillMissingHook<"PictureCalls.sourceHeight">(c.sourceHeight);
    FillMissingHook<"PictureCalls.frameCount">(c.frameCount);
    FillMissingHook<"PictureCalls.currentFrame">(c.currentFrame);
    FillMissingHook<"PictureCalls.moveFrame">(c.moveFrame);
}
