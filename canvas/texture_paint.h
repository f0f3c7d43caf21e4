// Painting an object's texture inside a shape: the shape becomes the context's clip for the
// time of the painting, at the scale the window draws at.
#pragma once

#include <QRegion>

struct CPR_WIN;
struct EdgeRect;
class DrawContext;
class CTextureObject;

// `shape` is in the context's logical units; it is moved to device pixels by the viewport
// origin unless the window draws unzoomed lines. The clip selected before is restored.
void PaintTextureInShape(CPR_WIN *window, DrawContext *context, CTextureObject *texture,
                         const QRegion &shape, const EdgeRect &rect);
