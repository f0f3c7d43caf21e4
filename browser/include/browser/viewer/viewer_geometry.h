// The image viewer's geometry rules, free of any window: the zoom steps, fitting a picture
// into a box, centring, and the quarter-turn angle.
#pragma once

#include <QRect>
#include <QSize>

// Zoom is a percentage; the view never shows a picture larger than this.
constexpr double kViewerZoomLimit = 3000.0;

enum ZoomDirection : int { ZOOM_UP = 1, ZOOM_DOWN = 2 };

// The next zoom step up or down from `zoom`; `zoom` itself when there is none.
double StepZoom(double zoom, int direction);

// `width` x `height` fitted inside the box with its shape kept: the place and size it takes.
QRect FitRectInside(int box_width, int box_height, int width, int height);

struct FitResult {
    QRect display;
    double zoom = 100.0;
};
// The picture fitted into the client area; a picture smaller than the client area both ways
// keeps its size unless `zoom_small`. The zoom never passes the limit.
FitResult FitPicture(QSize image, QSize client, bool zoom_small);

// The display rectangle of `display`'s size, centred on each axis where the client is larger.
QRect CentreDisplay(QSize display, QSize client);

// The display size at `zoom` percent of the image, truncated.
QSize ZoomedSize(QSize image, double zoom);

// The rotation after a quarter turn right or left, kept in 0..35999 hundredths of a degree.
int TurnRotation(int rotation, bool right);
