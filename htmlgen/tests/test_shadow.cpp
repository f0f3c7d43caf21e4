// The drop shadow record as the program keeps it, for the generator's tests: the settings the
// generator reads, without the image that the program's painter builds and frees.
#include "image_export/object_shadow.h"

ObjectShadow::ObjectShadow(CPR_WIN *window_, GpkObject *object, int offset_x, int offset_y,
                           int intensity_, const ColorRef *colour_, const ColorRef *key_,
                           int diffusion_)
    : key(key_ ? *key_ : SHADOW_KEY_COLOUR), colour(colour_ ? *colour_ : 0), offsetX(offset_x),
      offsetY(offset_y), intensity(intensity_), diffusion(diffusion_), window(window_),
      owner(object) {}

ObjectShadow::~ObjectShadow() = default;
