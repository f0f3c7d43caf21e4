// One row per kind of canvas object: how the canvas reads, writes, hits, marks and paints
// objects of that kind. A new kind is its own file in canvas/kinds/ and one row in the kind
// table; its type code is in the records' table.
#pragma once

#include <QPoint>

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
struct SlotPacket;
struct Symbol;
class DrawContext;

// A point tested against an object: (x, y) in view pixels, (lx, ly) in page units, the
// tolerance added on every side, tolerant for a selected object.
struct KindHitPoint {
    int x = 0, y = 0, lx = 0, ly = 0, tolerance = 0;
    bool tolerant = false;
};

// The rectangle a shape is painted in, in the window's current mode.
struct KindPaintRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A missing reader, writer, hit test, handles, message or painter: the kind has none of its
// own (no definition reader; a bare definition; the object's rectangle; no handles; no
// messages; painted by the layer that owns it).
struct ObjectKind {
    std::uint32_t code = 0; // its row in the records' GRAPHIC_KINDS says whether it fills
    // Outlined, its pen's width adds to its extent.
    bool pen_widens = false;
    // On screen its picture is grown by the pen's width on every side.
    bool pen_margin_in_picture = false;
    void (*read)(std::uint32_t type, CPR_WIN *window, Symbol *definition,
                 SlotPacket *slot) = nullptr;
    void (*write)(CPR_WIN *window, GpkObject *object) = nullptr;
    // -1 for a miss, any other value for a hit.
    int (*hit)(CPR_WIN *window, GpkObject *object, const KindHitPoint &point) = nullptr;
    int (*hit_filled)(CPR_WIN *window, GpkObject *object, const KindHitPoint &point) = nullptr;
    // a and b: the first two device points (the first twice for a one-point object).
    void (*handles)(CPR_WIN *window, DrawContext *dc, GpkObject *object, QPoint a,
                    QPoint b) = nullptr;
    int (*message)(CPR_WIN *window, GpkObject *object, const char *text, int write_back) = nullptr;
    // points: count pairs in the current mode, null when the object has none.
    void (*paint)(CPR_WIN *window, GpkObject *object, const std::int32_t *points, int count,
                  const KindPaintRect &rect) = nullptr;
    // Into a picture of the object alone, the points and rectangle moved to its origin; null:
    // as paint does.
    void (*paint_at_origin)(CPR_WIN *window, GpkObject *object, const std::int32_t *points,
                            int count, const KindPaintRect &rect) = nullptr;
};

// The row of an object type, null for a type that is no object kind (and for the filled
// form of a kind that has none).
const ObjectKind *FindObjectKind(std::uint32_t type);
