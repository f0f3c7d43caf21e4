// What printing asks of images: the process-wide print mode, in which drawing an image draws
// nothing and counts one more use of its print rendering, and the rendering of an image at a
// size (the printer's). The painter's picture hook draws images on printer contexts through
// the device drawing, which spends those uses and frees the print rendering with its last.
#pragma once

class CPV2_Image;

// 1 around laying out a printed page, 0 afterwards.
void SetImagePrintMode(int flag);
int ImagePrintMode();
// Drops the image's rendering and its counted uses; the next drawing rebuilds it.
void DiscardImageRendering(CPV2_Image *image);
// Rebuilds the image's rendering at width x height (the whole source, no crop).
void RenderImageAtSize(CPV2_Image *image, int width, int height);
// The size of the image as loaded (0 x 0 for none).
void ImageSourceSize(const CPV2_Image *image, int *width, int *height);
