// The three depths of the caller's buffer. They share every algorithm of GraphicDevice and
// differ only in how a colour is packed, written and blended.
#pragma once

#include "graphic_device.h"

#include <memory>

namespace swf {

// A device for 2, 3 or 4 bytes per pixel; null for any other depth.
std::unique_ptr<GraphicDevice> make_graphic_device(SnapshotTarget &target);

} // namespace swf
