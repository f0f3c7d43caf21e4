/*
 * Works out where a picture lands in an area and which part of it shows; nothing is drawn here.
 * PlaceViewPicture settles each axis on its own through place_span and joins the two results, so
 * one picture can be cropped across and centred down. PlaceScaledPicture stands apart and uses a
 * single ratio for both axes. No state is kept between calls: the scroll offset belongs to the
 * caller.
 */
#include "imaging/controls/picture_placement.h"

namespace {

// One direction: low and high edges of the destination and source.
struct Span {
    int destinationLow, destinationHigh, sourceLow, sourceHigh;
    bool margin;
};

Span place_span(bool fix, int area_low, int area_high, int picture, int span, int &offset) {
    const int area = area_high - area_low;
    Span s{area_low, area_high, 0, picture, false};
    if (area < picture) {
        // A picture of 100 in an area of 60 gets offset 20; without fix the caller's offset is
        // used as it came.
        if (fix) offset = (picture - area) / 2;
        s.sourceLow = offset;
        s.sourceHigh = offset + span;
    } else {
        s.destinationLow = (area_high - picture) / 2;
        s.destinationHigh = s.destinationLow + picture;
        s.margin = true;
    }
    return s;
}
} // namespace

ViewPlacement PlaceViewPicture(bool fix, const ImgRect &area, int picture_width, int picture_height,
                               QPoint span, QPoint &offset) {
    int x = offset.x(), y = offset.y();
    const Span h = place_span(fix, area.left, area.right, picture_width, span.x(), x);
    const Span v = place_span(fix, area.top, area.bottom, picture_height, span.y(), y);
    offset = QPoint(x, y);
    return {{h.destinationLow, v.destinationLow, h.destinationHigh, v.destinationHigh},
            {h.sourceLow, v.sourceLow, h.sourceHigh, v.sourceHigh},
            h.margin || v.margin};
}

ImgRect PlaceScaledPicture(const ImgRect &area, int source_width, int source_height,
                           bool bordered) {
    const int sw = source_width - 1, sh = source_height - 1;
    const int area_width = area.right - area.left, area_height = area.bottom - area.top;
    const double ry = sh > 0 ? double(area_height) / sh : 1.0;
    const double rx = sw > 0 ? double(area_width) / sw : 1.0;
    // A side of one pixel would make a zero divisor above, so its ratio is set to 1 and the
    // picture goes this unscaled way.
    if ((ry >= 1.0 && rx >= 1.0) || sw <= 0 || sh <= 0) {
        const int left = (area.right - sw) / 2, top = (area.bottom - sh) / 2;
        return {left, top, left + sw, top + sh};
    }
    const double hw = (sw - 2) / 2.0, hh = (sh - 2) / 2.0;
    const double cx = (area_width - 2) / 2.0, cy = (area_height - 2) / 2.0;
    const bool by_height = ry < rx;
    // The smaller ratio keeps both sides inside: 201 x 101 in 100 x 100 gives rx 0.5, ry 1.0, so r
    // is 0.5.
    const double r = by_height ? ry : rx;
    ImgRect d{int(cx - hw * r), int(cy - hh * r), int(cx + hw * r), int(cy + hh * r)};
    if (bordered) {
        const int grow = by_height ? 4 : 3;
        d = {d.left + 2, d.top + 2, d.right + grow, d.bottom + grow};
    }
    return d;
}
