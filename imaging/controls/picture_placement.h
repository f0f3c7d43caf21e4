// Where an image field puts its picture: the part of a larger "view" or "fix" picture that
// shows through the area (a "fix" field always shows the middle), a smaller one centred, and a
// "scale" picture shrunk to fit with its proportions kept.
#pragma once

#include "imaging/zarn_img.h"

#include <QPoint>

enum ImageFieldSubtype : int {
    IMAGE_SUBTYPE_NONE = 0,
    IMAGE_SUBTYPE_FIT = 1,
    IMAGE_SUBTYPE_VIEW = 2,
    IMAGE_SUBTYPE_FIX = 3,
    IMAGE_SUBTYPE_SCALE = 4,
};

struct ViewPlacement {
    ImgRect destination;
    ImgRect source;
    bool margin; // the picture is smaller than the area in one direction at least
};

// `area` (right and bottom exclusive), the picture's width and height as the caller measures
// them, and the span of the area that a larger picture shows. A "fix" field recentres
// `offset` in each direction where the picture is larger.
ViewPlacement PlaceViewPicture(bool fix, const ImgRect &area, int picture_width, int picture_height,
                               QPoint span, QPoint &offset);

// The rectangle a "scale" picture of the source size is drawn in; `bordered` moves a shrunk
// picture inside the field's frame. A picture of one pixel in a direction is never scaled.
ImgRect PlaceScaledPicture(const ImgRect &area, int source_width, int source_height, bool bordered);
