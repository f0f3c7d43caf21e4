// Pictures a script loads once by name ("w_load_image") for image buttons to take by the same
// name, and the shades of a face colour with which image buttons draw their frames.
#pragma once

#include "platform/gui/system_tables.h"

class CPV2_Image;

constexpr int PRELOADED_IMAGE_LIMIT = 256;

// 1 when the picture loaded and was added to the table, else 0.
int LoadWindowImageFile(const char *name);
// The picture of the first entry of exactly that name, or null.
CPV2_Image *FindPreloadedImage(const char *name);
int IsImagePreloaded(const char *name);
int PreloadedImageCount();

// The face (COLOR_BTNFACE), shadow (COLOR_BTNSHADOW) or highlight (COLOR_BTNHIGHLIGHT) shade
// of a face colour; the system colour itself for the system's face colour.
ColorRef ShadeColor(int index, ColorRef colour);
