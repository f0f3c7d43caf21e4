// The drop shadow of a graphic object: a one-colour, translucent and optionally soft-edged copy
// of the object's silhouette, built once from a rendering of the object and drawn behind it at
// an offset.
#pragma once

#include "platform/base/movable_memory.h"
#include "platform/gui/system_tables.h"

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
struct SaveWindowImageOptions;
class CPV2_Image;
class DrawContext;

constexpr ColorRef SHADOW_KEY_COLOUR = 0x08FF08;
constexpr ColorRef SHADOW_SECOND_KEY = 0xFF0808;
constexpr ColorRef SHADOW_THIRD_KEY = 0x0808FF;

class ObjectShadow {
public:
    // Null colours give black and the usual key colour. The record remembers its window and
    // object, which the canvas's hooks do not pass.
    ObjectShadow(CPR_WIN *window, GpkObject *object, int offset_x, int offset_y, int intensity,
                 const ColorRef *colour, const ColorRef *key, int diffusion);
    ~ObjectShadow();
    ObjectShadow(const ObjectShadow &) = delete;
    ObjectShadow &operator=(const ObjectShadow &) = delete;

    // The same settings for another object, without an image and not dirty.
    ObjectShadow *Clone(CPR_WIN *window, GpkObject *copy) const;
    // Frees the image; bit 0 of the flags deletes the record too.
    void Delete(int flags);
    void FreeImage();
    // Builds the image again when dirty, and clears the flag.
    void Rebuild(CPR_WIN *window, GpkObject *object);
    // The object's rectangle (left, top, right, bottom) turned into where the image is drawn.
    void ExtendRect(const CPR_WIN *window, std::int32_t *rect) const;
    void Draw(DrawContext *dc, const std::int32_t *rect);
    // Widens an object's rectangle to cover the shadow; with `use_image` from the image's
    // opaque bounds when they are known.
    void GetBounds(std::int32_t *rect, bool use_image) const;
    // A 32-bit packed bitmap of the object's silhouette (alpha 0 where nothing was drawn).
    MemHandle RenderSource(CPR_WIN *window, GpkObject *object);
    // Takes over the bitmap.
    void BuildImage(CPR_WIN *window, MemHandle dib);
    // Blends the shadow into a 32-bit export bitmap whose top-left is (origin_x, origin_y).
    void CompositeForExport(CPR_WIN *window, GpkObject *object, MemHandle target, int origin_x,
                            int origin_y, const SaveWindowImageOptions &options);

    // Set to new values; the intensity goes to the image as well, a colour recolours it, a
    // diffusion makes the record dirty.
    void SetIntensity(int intensity);
    void SetColour(ColorRef colour);
    void SetDiffusion(int diffusion);

    std::int32_t suppressed = 0; // while the first selected object is dragged
    CPV2_Image *image = nullptr; // owned
    ColorRef key = SHADOW_KEY_COLOUR;
    std::int32_t dirty = 0;
    ColorRef colour = 0;
    std::int32_t offsetX = 0, offsetY = 0;
    std::int32_t intensity = 0;
    std::int32_t diffusion = 0;
    CPR_WIN *window = nullptr;
    GpkObject *owner = nullptr;
};

// Installs the shadow entries of the object painter's, the canvas's and the object messages'
// hook tables.
void InstallDropShadows();
