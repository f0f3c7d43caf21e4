#include "canvas/handle_markers.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/resource_packs.h"

#include <QImage>

#include <cstdint>

namespace {

constexpr std::uint32_t HANDLE_MARKER = 276, HANDLE_MARKER_SELECTED = 286;
constexpr std::uint32_t LARGE_MARKER = 277, LARGE_MARKER_SELECTED = 285;
constexpr QRgb TRANSPARENT_GREEN = 0x00FF00;

// Loaded once and kept for the life of the program; a marker that did not load draws nothing.
const QImage &marker_image(std::uint32_t id) {
    static QImage images[4];
    static bool loaded[4] = {};
    const int slot = id == HANDLE_MARKER            ? 0
                     : id == HANDLE_MARKER_SELECTED ? 1
                     : id == LARGE_MARKER           ? 2
                                                    : 3;
    if (!loaded[slot]) {
        images[slot] = load_resource_image(PROGRAM_MODULE, ResourceKind::bitmap, id)
                           .convertToFormat(QImage::Format_RGB32);
        loaded[slot] = true;
    }
    return images[slot];
}

// Pixels of the marker copied over the context, the key colour left out.
void draw_marker(DrawContext *dc, QPoint centre, std::uint32_t id) {
    const QImage &marker = marker_image(id);
    if (!dc || marker.isNull()) return;
    const QPoint top_left = centre - QPoint(marker.width() / 2, marker.height() / 2);
    for (int y = 0; y < marker.height(); ++y) {
        int x = 0;
        while (x < marker.width()) {
            while (x < marker.width() && (marker.pixel(x, y) & 0xFFFFFF) == TRANSPARENT_GREEN)
                ++x;
            const int start = x;
            while (x < marker.width() && (marker.pixel(x, y) & 0xFFFFFF) != TRANSPARENT_GREEN)
                ++x;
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
