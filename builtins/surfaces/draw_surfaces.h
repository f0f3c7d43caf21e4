// Off-screen drawing surfaces: 24- or 32-bit pixel areas of any size with an ordinary drawing
// context, independent of the screen's depth. One surface factory serves the program; one
// surface with its context is kept at a time for the callers that render pages and strips.
// User-interface thread only.
#pragma once

#include "platform/gui/window_handles.h"

#include <memory>

class DrawContext;
struct DrawSurface;

// Made once and kept; released only through ReleaseComObject.
class DrawSurfaceFactory {
public:
    DrawSurfaceFactory() = default;
    DrawSurfaceFactory(const DrawSurfaceFactory &) = delete;
    DrawSurfaceFactory &operator=(const DrawSurfaceFactory &) = delete;
};

// Bytes per row: width times bits rounded up to whole 32-bit words.
int SurfacePitch(int width, int bits);

// The kept factory, made on first use.
DrawSurfaceFactory **CreateDirectDraw(WindowHandle window);
// A surface of 24 or 32 bits (red in the high byte, blue in the low); over the caller's
// memory when given, which must hold height rows of SurfacePitch bytes. Null for another bit
// count or a size that cannot be had.
DrawSurface *CreateDrawSurface(DrawSurfaceFactory *factory, int width, int height, int bits,
                               void *memory);
// The surface's drawing context, made once per surface; null without a surface.
DrawContext *GetSurfaceDC(DrawSurface *surface);
void ReleaseSurfaceDC(DrawSurface *surface, DrawContext *context);
void ReleaseSurface(DrawSurface *surface);
// Releases the factory when there is one and clears the pointer.
void ReleaseComObject(DrawSurfaceFactory **factory);

// Makes and keeps a surface and its context; an earlier kept pair is freed first. Null when
// the surface cannot be made.
DrawContext *CreateSurfaceDC(DrawSurfaceFactory *factory, int width, int height, int bits,
                             void *memory);
// Frees the kept pair when the context is the kept one; false and nothing freed otherwise.
bool FreeSurfaceDC(DrawContext *context);
