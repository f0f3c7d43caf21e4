/*
 * Replaces a rectangle with the upright box that encloses it after a turn about a point. The right
 * and bottom edges are inclusive on entry, so one is added to them before measuring.
 * RotateAboutCentre takes the centre first and then hands it over by value, because the bounds
 * step overwrites the rectangle in place.
 */
#include "image/rotated_bounds.h"

#include <algorithm>
#include <cmath>

// Left 0 and right 9 give 0 + 10 / 2.0 + 0.5 = 5.5.
void RectCentre(const ImgRect &rect, float *x, float *y) {
    *x = float(rect.left + (rect.right - rect.left + 1) / 2.0 + 0.5);
    *y = float(rect.top + (rect.bottom - rect.top + 1) / 2.0 + 0.5);
}

void RotatedRectBounds(float centre_x, float centre_y, ImgRect &rect, double degrees) {
    const float xs[4] = {float(rect.left), float(rect.right + 1), float(rect.left),
                         float(rect.right + 1)};
    const float ys[4] = {float(rect.top), float(rect.top), float(rect.bottom + 1),
                         float(rect.bottom + 1)};
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    const float c = float(std::cos(radians)), s = float(std::sin(radians));
    float min_x = 4e9f, max_x = -4e9f, min_y = 4e9f, max_y = -4e9f;
    for (int i = 0; i < 4; ++i) {
        const float dx = xs[i] - centre_x, dy = ys[i] - centre_y;
        // Counter-clockwise on the screen, as the picture and its handles turn.
        const float x = dx * c + dy * s + centre_x;
        // Screen y grows downwards, hence the minus: at 90 degrees a corner 10 right of the centre
        // lands 10 above it.
        const float y = dy * c - dx * s + centre_y;
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
    }
    // The size comes from the unrounded extent, not from two truncated edges: 2.7 to 12.9 gives
    // left 2 and right 2 + 10 = 12.
    rect.left = int(min_x);
    rect.right = rect.left + int(max_x - min_x);
    rect.top = int(min_y);
    rect.bottom = rect.top + int(max_y - min_y);
}

void RotateAboutCentre(ImgRect &rect, double degrees) {
    float x = 0, y = 0;
    RectCentre(rect, &x, &y);
    RotatedRectBounds(x, y, rect, degrees);
}
