#include "builtins/surfaces/draw_surfaces.h"

#include "platform/gui/backing_image.h"
#include "platform/gui/draw_context.h"

#include <QImage>

#include <climits>

struct DrawSurface final : BackingImageOwner {
    QImage image;
    std::unique_ptr<DrawContext> context;

    QImage &backingImage() override { return image; }
    void backingImageChanged() override {}
};

namespace {

DrawSurfaceFactory *kept_factory = nullptr;
DrawSurface *kept_surface = nullptr;
DrawContext *kept_context = nullptr;

} // namespace

int SurfacePitch(int width, int bits) {
    return int(((long long)width * bits + 31) / 32 * 4);
}

DrawSurfaceFactory **CreateDirectDraw(WindowHandle) {
    if (!kept_factory) kept_factory = new DrawSurfaceFactory;
    return &kept_factory;
}

DrawSurface *CreateDrawSurface(DrawSurfaceFactory *factory, int width, int height, int bits,
                               void *memory) {
    if (!factory || width <= 0 || height <= 0 || (bits != 24 && bits != 32)) return nullptr;
    if ((long long)SurfacePitch(width, bits) * height > INT_MAX) return nullptr;
    // Blue in the lowest byte of each pixel, red in the highest colour byte.
    const QImage::Format format = bits == 24 ? QImage::Format_BGR888 : QImage::Format_RGB32;
    auto surface = std::make_unique<DrawSurface>();
    if (memory)
        surface->image =
            QImage(static_cast<uchar *>(memory), width, height, SurfacePitch(width, bits), format);
    else
        surface->image = QImage(width, height, format);
    if (surface->image.isNull() || surface->image.bytesPerLine() != SurfacePitch(width, bits))
        return nullptr;
    return surface.release();
}

DrawContext *GetSurfaceDC(DrawSurface *surface) {
    if (!surface) return nullptr;
    if (!surface->context) surface->context = std::make_unique<DrawContext>(*surface);
    return surface->context.get();
}

void ReleaseSurfaceDC(DrawSurface *surface, DrawContext *context) {
    if (surface && surface->context.get() == context) surface->context.reset();
}

void ReleaseSurface(DrawSurface *surface) {
    delete surface;
}

void ReleaseComObject(DrawSurfaceFactory **factory) {
    if (!factory || !*factory) return;
    delete *factory;
    *factory = nullptr;
}

DrawContext *CreateSurfaceDC(DrawSurfaceFactory *factory, int width, int height, int bits,
                             void *memory) {
    // One pair is kept: an earlier one would otherwise be lost with its memory.
    if (kept_context) FreeSurfaceDC(kept_context);
    DrawSurface *surface = CreateDrawSurface(factory, width, height, bits, memory);
    if (!surface) return nullptr;
    kept_surface = surface;
    kept_context = GetSurfaceDC(surface);
    return kept_context;
}

bool FreeSurfaceDC(DrawContext *context) {
    if (!context || context != kept_context) return false;
    ReleaseSurfaceDC(kept_surface, kept_context);
    ReleaseSurface(kept_surface);
    kept_surface = nullptr;
    kept_context = nullptr;
    return true;
}
