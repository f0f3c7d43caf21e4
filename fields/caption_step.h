// The caption before the box of menu, text and numeric fields: drawn at the left and the box
// moved past it (a drawn field), or the field record's caption with the box at the field's
// rectangle. The extent rectangle records where the box went.
#pragma once

#include "platform/gui/draw_types.h"

struct GpkObject;
class DrawContext;

// Draws the caption in the context's font and colour and moves `box`; true when the box lies
// further right than it did, so that the object must be painted again over its wider area.
bool DrawFieldCaptionStep(DrawContext *dc, GpkObject *object, EdgeRect &box);
