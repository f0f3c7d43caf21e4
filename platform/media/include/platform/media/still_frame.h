// One frame of a video file decoded on its own, for the picture of a paused seek: the player
// may drop the frame it decodes for that seek as late on a loaded machine.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>

// The frame at `frame` (counted from 0 at `frame_rate`) as an RGB32 picture; null when the
// file has no picture stream or the frame cannot be decoded.
QImage DecodeStillFrame(const std::string &path, std::int64_t frame, double frame_rate);
