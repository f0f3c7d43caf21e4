// Pictures of canvas objects drawn into a window's context, and the painter, canvas and view
// hooks over them.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct ImgRect;
class CPV2_Image;

// Shrinks the rectangle (left, top, right, bottom, both edges inside) to the part the picture
// takes when it is fitted with its proportions kept and centred; a picture that fits keeps
// its own size.
void FitImageInRect(const CPV2_Image &image, ImgRect &r);

// Draws the picture into (x, y, x + width - 1, y + height - 1) of the window's context, fitted
// with its proportions when `scale` is set; on a printing window the rectangle takes the print
// factors and the device drawing is used. A missing picture shows a hatched box in design
// mode only. `crop` (left, top, right, bottom) may be null.
void DrawImageElement(CPR_WIN *window, CPV2_Image *image, int x, int y, int width, int height,
                      const std::int32_t *crop, bool scale);
// Fills the painter's picture hooks, the canvas's crop and rotation hooks and the view's
// rotated bounds.
void InstallImagePainting();
