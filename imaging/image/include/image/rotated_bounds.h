// The bounds of a rectangle turned about a centre, for every rotation of an image.
#pragma once

#include "imaging/zarn_img.h"

// The centre of an inclusive rectangle: left + width / 2 + 0.5, top + height / 2 + 0.5.
void RectCentre(const ImgRect &rect, float *x, float *y);
// Replaces the rectangle by the bounding rectangle of its four corners, taken one past its
// right and bottom, turned by the degrees about the centre; every conversion cuts to zero.
void RotatedRectBounds(float centre_x, float centre_y, ImgRect &rect, double degrees);
// The same about the rectangle's own centre.
void RotateAboutCentre(ImgRect &rect, double degrees);
