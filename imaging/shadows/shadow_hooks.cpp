// The shadow entries of the hook tables: the object painter draws shadows, the canvas deletes,
// rebuilds and copies them with their objects, and object messages make and tune them.
#include "image_export/object_shadow.h"

#include "canvas/image_object_seams.h"
#include "canvas/object_imaging_hooks.h"
#include "fields/painter_seams.h"
#include "image/cpv2_image.h"

namespace {

// A null pointer counts as no shadow in force, so this is the one entry here that may be handed an
// object's shadow unchecked; the other entries that take a shadow use it without a test.
bool shadow_in_force(const ObjectShadow *shadow) {
    return shadow && !shadow->suppressed;
}

// The diffusion widens the image on its near side, so it adds to the offset together with one more
// pixel: offset 4 with diffusion 2 gives 7, and offset 4 without diffusion gives 5.
void shadow_offsets(const ObjectShadow *shadow, int *dx, int *dy) {
    *dx = shadow->offsetX + shadow->diffusion + 1;
    *dy = shadow->offsetY + shadow->diffusion + 1;
}

void extend_by_shadow(ObjectShadow *shadow, CPR_WIN *window, std::int32_t *rect) {
    shadow->ExtendRect(window, rect);
}

void shadow_bounds(const ObjectShadow *shadow, std::int32_t *rect) {
    shadow->GetBounds(rect, false);
}

// A shadow that has no image yet reports 0 by 0.
void shadow_image_size(const ObjectShadow *shadow, int *width, int *height) {
    *width = shadow->image ? shadow->image->GetWidth() : 0;
    *height = shadow->image ? shadow->image->GetHeight() : 0;
}

void draw_shadow(ObjectShadow *shadow, DrawContext *dc, const std::int32_t *rect) {
    shadow->Draw(dc, rect);
}

void delete_shadow(ObjectShadow *shadow) {
    shadow->Delete(1);
}

void rebuild_shadow(ObjectShadow *shadow) {
    shadow->Rebuild(shadow->window, shadow->owner);
}

void hold_shadow(ObjectShadow *shadow, bool held) {
    // Asking for the state already in force does nothing, so releasing a shadow that is not held
    // causes no rebuild.
    if (shadow->suppressed == (held ? 1 : 0)) return;
    shadow->suppressed = held ? 1 : 0;
    if (held) return;
    // Suppression is lifted and dirty set before Rebuild runs, so it meets the shadow in its
    // released state. The plain rebuild_shadow above leaves dirty as it stands.
    shadow->dirty = 1;
    shadow->Rebuild(shadow->window, shadow->owner);
}

void rebuild_shadow_at_new_scale(ObjectShadow *shadow) {
    shadow->dirty = 1;
    shadow->Rebuild(shadow->window, shadow->owner);
}

ObjectShadow *clone_shadow(const ObjectShadow *shadow, CPR_WIN *window, GpkObject *copy) {
    return shadow->Clone(window, copy);
}

// The result is a raw pointer from new, later given up through delete_shadow. It is marked dirty
// but not rebuilt here.
ObjectShadow *make_shadow(CPR_WIN *window, GpkObject *object, int offset_x, int offset_y,
                          int intensity, const ColorRef *colour, int diffusion) {
    auto *shadow =
        new ObjectShadow(window, object, offset_x, offset_y, intensity, colour, nullptr, diffusion);
    shadow->dirty = 1;
    return shadow;
}

// The offsets are plain fields, while intensity, colour and diffusion go through setters. No case
// calls Rebuild itself, and a value outside the enumeration changes nothing.
void set_shadow_parameter(ObjectShadow *shadow, ShadowParameter which, int value) {
    switch (which) {
    case ShadowParameter::intensity:
        shadow->SetIntensity(value);
        break;
    case ShadowParameter::offset_x:
        shadow->offsetX = value;
        break;
    case ShadowParameter::offset_y:
        shadow->offsetY = value;
        break;
    case ShadowParameter::colour:
        shadow->SetColour(ColorRef(value));
        break;
    case ShadowParameter::diffusion:
        shadow->SetDiffusion(value);
        break;
    }
}

} // namespace

// Fills entries in three separate tables, so it has to run before the painter, the canvas or the
// object messages call a shadow entry through them.
void InstallDropShadows() {
    ObjectPainterHooks &painter = PainterHooks();
    painter.shadowInForce = shadow_in_force;
    painter.shadowOffsets = shadow_offsets;
    painter.extendByShadow = extend_by_shadow;
    painter.shadowImageSize = shadow_image_size;
    painter.drawShadow = draw_shadow;
    ObjectImagingHooks &imaging = ImagingHooks();
    imaging.deleteShadow = delete_shadow;
    imaging.shadowBounds = shadow_bounds;
    imaging.rebuildShadow = rebuild_shadow;
    imaging.holdShadow = hold_shadow;
    imaging.rebuildShadowAtNewScale = rebuild_shadow_at_new_scale;
    imaging.cloneShadow = clone_shadow;
    ImageObjectHooks &messages = ImageHooks();
    messages.makeShadow = make_shadow;
    messages.setShadowParameter = set_shadow_parameter;
}
