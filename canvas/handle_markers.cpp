/*
 * Draws small marker bitmaps centred on a point, for handles, rotation, vertices and line ends.
 * Each public function only picks a resource id; draw_marker then gets the cached image and copies
 * its pixels, skipping the key colour. The cache is static and filled on first use.
 */
#include "canvas/handle_markers.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/resource_packs.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

constexpr std::uint32_t HANDLE_MARKER = 276, HANDLE_MARKER_SELECTED = 286;
constexpr std::uint32_t LARGE_MARKER = 277, LARGE_MARKER_SELECTED = 285;
constexpr std::uint32_t ROTATION_MARKER = 278, START_MARKER = 282, END_MARKER = 283,
                        VERTEX_MARKER = 284;
// A marker's position here is also its cache slot, so a new marker id must be added to this list
// before it is drawn.
constexpr std::uint32_t MARKER_IDS[] = {
    HANDLE_MARKER,   HANDLE_MARKER_SELECTED, LARGE_MARKER, LARGE_MARKER_SELECTED,
    ROTATION_MARKER, START_MARKER,           END_MARKER,   VERTEX_MARKER};
constexpr int MARKER_COUNT = int(std::size(MARKER_IDS));
constexpr QRgb TRANSPARENT_GREEN = 0x00FF00;

// Loaded once and kept for the life of the program; a marker that did not load draws nothing.
const QImage &marker_image(std::uint32_t id) {
    static QImage images[MARKER_COUNT];
    static bool loaded[MARKER_COUNT] = {};
    const int slot =
        int(std::find(std::begin(MARKER_IDS), std::end(MARKER_IDS), id) - std::begin(MARKER_IDS));
    // The flag is set even when loading fails, so a missing resource is tried only once. RGB32
    // gives all markers one pixel layout.
    if (!loaded[slot]) {
        images[slot] = load_resource_image(LANGUAGE_MODULE, ResourceKind::bitmap, id)
                           .convertToFormat(QImage::Format_RGB32);
        loaded[slot] = true;
    }
    return images[slot];
}

// Pixels of the marker copied over the context, the key colour left out.
void draw_marker(DrawContext *dc, QPoint centre, std::uint32_t id) {
    const QImage &marker = marker_image(id);
    if (!dc || marker.isNull()) return;
    // Integer halving puts the middle pixel of an odd-sized marker on the centre: 9 / 2 is 4, so a
    // centre at x 20 covers 16 to 24.
    const QPoint top_left = centre - QPoint(marker.width() / 2, marker.height() / 2);
    for (int y = 0; y < marker.height(); ++y) {
        int x = 0;
        while (x < marker.width()) {
            // The mask drops the alpha byte, which RGB32 pixels carry as 0xFF and the key colour
            // does not.
            while (x < marker.width() && (marker.pixel(x, y) & 0xFFFFFF) == TRANSPARENT_GREEN)
                ++x;
            const int start = x;
            while (x < marker.width() && (marker.pixel(x, y) & 0xFFFFFF) != TRANSPARENT_GREEN)
                ++x;
            // Each run of visible pixels is one copy of height 1. A row with two key pixels, three
            // visible ones and a key pixel gives start 2 and width 3; a row ending in key pixels
            // leaves an empty run, which is skipped.
            if (x > start)
                dc->stretchImage(top_left.x() + start, top_left.y() + y, x - start, 1, marker,
                                 QRect(start, y, x - start, 1), SRCCOPY);
        }
    }
}

} // namespace

void DrawHandleMarker(DrawContext *dc, QPoint centre, bool selected) {
    draw_marker(dc, centre, selected ? HANDLE_MARKER_SELECTED : HANDLE_MARKER);
}

void DrawLargeHandleMarker(DrawContext *dc, QPoint centre, bool selected) {
    draw_marker(dc, centre, selected ? LARGE_MARKER_SELECTED : LARGE_MARKER);
}

void DrawRotationMarker(DrawContext *dc, QPoint centre) {
    draw_marker(dc, centre, ROTATION_MARKER);
}

void DrawVertexMarker(DrawContext *dc, QPoint centre) {
    draw_marker(dc, centre, VERTEX_MARKER);
}

// 1 draws the start marker and 0 the end marker; other values draw nothing.
void DrawEndpointMarker(DrawContext *dc, QPoint centre, int which) {
    if (which == 1) draw_marker(dc, centre, START_MARKER);
    if (which == 0) draw_marker(dc, centre, END_MARKER);
}
