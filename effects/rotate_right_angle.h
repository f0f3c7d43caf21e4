// Exact turns by 0, 90, 180 and 270 degrees at every depth.
#pragma once

#include "effects/locked_image.h"

namespace zarn_effects {

// A new handle holding the turned copy of a locked image, or 0. angle is 0, 90, 180 or 270.
MemHandle RotateRightAngle(const LockedImage &source, int angle);

} // namespace zarn_effects
