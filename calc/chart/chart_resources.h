// The drawing resources the chart drawers share: the checker pattern of bitmap 108 of the
// interface pack, made into a pattern brush.
#pragma once

#include "platform/gui/draw_types.h"

#include <optional>

// A brush of the 8 x 8 checkerboard, loaded on first use; none when the bitmap is missing.
std::optional<Brush> CheckerBrush();
