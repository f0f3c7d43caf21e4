/*
 * Works out zoom steps, picture placement and quarter turns for the viewer as plain arithmetic
 * with no state. FitPicture ties the parts together: it fits the image into a box, derives the
 * zoom from the fitted width, caps it and centres the result in the client area.
 */
#include "browser/viewer/viewer_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<double, 34> kZoomSteps{
    0.057, 0.1, 0.2,  0.3, 0.4,  0.5, 0.6, 0.7, 1,   1.5, 2,   3,   4,   5,    6.25, 8.33, 12.5,
    16.7,  25,  33.3, 50,  66.7, 100, 200, 300, 400, 500, 600, 700, 800, 1200, 1600, 2000, 3000};

// Rounded to the nearest like the system's scaling of one length by a ratio.
int mul_div_rounded(int number, int numerator, int denominator) {
    // Multiplying as double keeps large lengths from overflowing int.
    return int(std::llround(double(number) * numerator / denominator));
}

} // namespace

double StepZoom(double zoom, int direction) {
    // The first step strictly above the zoom: 100 goes to 200, 90 goes to 100, and 3000 or more
    // stays.
    const auto above = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom);
    if (direction == ZOOM_UP) return above == kZoomSteps.end() ? zoom : *above;
    // The step before the first one not below the zoom: 100 and 90 both go to 66.7. Above 3000 the
    // answer is 3000, and at or below 0.057 it is 0.057.
    const auto at_least = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom);
    if (at_least == kZoomSteps.end()) return kZoomSteps.back();
    return at_least == kZoomSteps.begin() ? *at_least : *(at_least - 1);
}

QRect FitRectInside(int box_width, int box_height, int width, int height) {
    if (width < 1 || height < 1) return {};
    const int h = mul_div_rounded(box_width, height, width);
    // In an 800x600 box a 400x200 image gets full width, height 400 and top 100. A 300x300 image
    // would need height 800, so it takes full height, width 600 and left 100.
    if (h < box_height) return {0, (box_height - h) / 2, box_width, h};
    const int w = mul_div_rounded(box_height, width, height);
    return {(box_width - w) / 2, 0, w, box_height};
}

QSize ZoomedSize(QSize image, double zoom) {
    return {int(image.width() * zoom / 100.0), int(image.height() * zoom / 100.0)};
}

QRect CentreDisplay(QSize display, QSize client) {
    const int left = client.width() > display.width() ? (client.width() - display.width()) / 2 : 0;
    const int top =
        client.height() > display.height() ? (client.height() - display.height()) / 2 : 0;
    return {QPoint(left, top), display};
}

FitResult FitPicture(QSize image, QSize client, bool zoom_small) {
    FitResult fit;
    if (image.width() < 1 || image.height() < 1) return fit;
    QSize box = client;
    // An image smaller than the client both ways is boxed in its own size, which gives zoom 100.
    if (!zoom_small && image.width() < client.width() && image.height() < client.height())
        box = image;
    fit.display = FitRectInside(box.width(), box.height(), image.width(), image.height());
    fit.zoom = double(fit.display.width()) / image.width() * 100.0;
    if (fit.zoom > kViewerZoomLimit) {
        fit.zoom = kViewerZoomLimit;
        fit.display = CentreDisplay(ZoomedSize(image, fit.zoom), client);
    } else if (!zoom_small) {
        // The box may have been the image itself, so the position has to be worked out again for
        // the client.
        fit.display = CentreDisplay(fit.display.size(), client);
    }
    return fit;
}

int TurnRotation(int rotation, bool right) {
    // Angles are hundredths of a degree, kept below 36000: 27000 turned right wraps to 0, and 0
    // turned left becomes 27000.
    rotation += right ? 9000 : -9000;
    if (rotation >= 36000) rotation -= 36000;
    if (rotation < 0) rotation += 36000;
    return rotation;
}
