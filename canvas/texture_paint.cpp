/*
 * Clips the context to a shape, has the installed hook paint the texture over the rectangle, then
 * puts the earlier clip back.
 */
#include "canvas/texture_paint.h"

#include "app/windows/cpr_win.h"
#include "canvas/object_imaging_hooks.h"
#include "platform/gui/draw_context.h"

void PaintTextureInShape(CPR_WIN *window, DrawContext *context, CTextureObject *texture,
                         const QRegion &shape, const EdgeRect &rect) {
    if (!texture || shape.isEmpty()) return;
    QRegion clip = shape;
    if (!window->unzoomedLines) clip.translate(context->viewportOrg());
    const std::optional<QRegion> before = context->clipRegion();
    context->selectClipRegion(&clip);
    // Printing brings its own factors; on screen a zoom of 150 gives 1.5.
    const double sx = window->printing ? window->printScaleX : window->zoomX / 100.0;
    const double sy = window->printing ? window->printScaleY : window->zoomY / 100.0;
    ImagingHooks().paintTexture(texture, context, rect, sx, sy);
    // A null region stands for no clip.
    context->selectClipRegion(before ? &*before : nullptr);
}
