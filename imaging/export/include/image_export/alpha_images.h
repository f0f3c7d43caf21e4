// Pictures that need blending (translucent, with per-pixel alpha or a blending mask) cannot be
// painted into an export's bitmap by the object painter: the render passes leave them out and
// they are blended into the result afterwards.
#pragma once

#include "platform/base/movable_memory.h"

#include <vector>

struct CPR_WIN;
struct GpkObject;
struct SaveWindowImageOptions;

// Every visible, live image object (group members too) whose picture needs blending gets paint
// flag 0; the objects hidden, in z-order from the bottom.
std::vector<GpkObject *> HideAlphaImages(CPR_WIN *window);
// Every object of the window gets paint flag 1 again.
void RestorePaintFlags(CPR_WIN *window);
// The picture's drop shadow, then the picture itself, blended into the 32-bit bitmap whose
// top-left corner is (origin_x, origin_y) of the page.
void CompositeAlphaImageObject(CPR_WIN *window, GpkObject *object, MemHandle target, int origin_x,
                               int origin_y, const SaveWindowImageOptions &options);
// Blends the hidden pictures into the bitmap (all of them for a whole page, else those of the
// selection) and restores every paint flag.
void CompositeAlphaImages(CPR_WIN *window, MemHandle target, int origin_x, int origin_y,
                          const SaveWindowImageOptions &options);
// True for a live, visible image object with a loaded picture.
bool IsLiveImageObject(const GpkObject *object);
