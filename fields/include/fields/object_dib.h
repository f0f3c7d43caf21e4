// One object drawn alone on a key-coloured bitmap and handed over as a 24-bit packed bitmap,
// the picture its drop shadow is computed from.
#pragma once

#include "platform/base/movable_memory.h"
#include "platform/gui/draw_types.h"

struct CPR_WIN;
struct GpkObject;

// A new movable block (the caller frees it) holding the object at the origin of a bitmap of
// its size in the window's current mode, every other pixel the key colour; 0 when the object
// is not live or hidden, the window has no view, or a step fails. While printing, a bitmap too
// large to make is rendered at a half or a third of the print scale and enlarged.
MemHandle RenderObjectToDib(CPR_WIN *window, GpkObject *object, ColorRef key);
