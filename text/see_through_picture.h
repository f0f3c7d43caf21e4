// The picture of a see-through text with its edges blended: the text drawn once over white and
// once over black gives each pixel's coverage (how far the two differ) and its own colour, so
// that smoothed glyph edges blend with whatever lies below instead of with a key colour.
#pragma once

#include "platform/base/movable_memory.h"

#include <QImage>

// A 32-bit packed bitmap of the two drawings (same size) whose fourth byte is the coverage;
// 0 when the sizes differ or memory runs out.
MemHandle SeeThroughDib(const QImage &over_white, const QImage &over_black);
