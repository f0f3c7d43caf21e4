// The pie's angle helpers. Angles are ints in 1/64 degree, counter-clockwise from the
// positive x axis with y upward on the screen; points are device pixels with y downward.
#pragma once

#include <QPoint>

// The parametric angle of the ellipse point seen at the angle, so that slice areas stay in
// proportion on a flattened pie.
int PieEllipseAngle(int angle, int width, int height);
// The ellipse point at the parametric angle.
void PiePointAtAngle(int angle, QPoint centre, int rx, int ry, QPoint *point);
// The leader of a slice label: from two thirds of the radius to five quarters of it, then
// outward by a fifth of rx.
void PieLabelPoints(int angle, QPoint centre, int rx, int ry, QPoint points[3]);
