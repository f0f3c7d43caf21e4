// The export that gives other code (the site generator) the rectangle of a text object.
#pragma once

#include <cstdint>

struct GpkObject;

extern "C" {
// {left, top, right, bottom} of the object's logical rectangle, right and bottom inside it, as
// the element adjusts it; nonzero. The object must be a text object with its element.
int GetGpkTextRect(GpkObject *object, std::int32_t *rect);
}
