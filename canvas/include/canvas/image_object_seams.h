// What object messages need of the drop shadows, which install these entries when they land:
// making and tuning a drop shadow. Until then each entry reports and declines.
#pragma once

#include "platform/gui/system_tables.h"

struct CPR_WIN;
struct GpkObject;
class ObjectShadow;

enum class ShadowParameter { intensity, offset_x, offset_y, colour, diffusion };

struct ImageObjectHooks {
    // colour null for the shadow's default colour.
    ObjectShadow *(*makeShadow)(CPR_WIN *, GpkObject *, int offset_x, int offset_y, int intensity,
                                const ColorRef *colour, int diffusion) = nullptr;
    void (*setShadowParameter)(ObjectShadow *, ShadowParameter, int value) = nullptr;
};
ImageObjectHooks &ImageHooks();
void CompleteImageObjectHooks(ImageObjectHooks &hooks);
