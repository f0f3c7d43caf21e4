// DrawContext: a drawing context over QPainter that keeps the selected pen, brush, font and
// bitmap, the text and background colours, the mix mode, the logical-to-device mapping and the
// clipping region, and draws by the pixel rules callers rely on: antialiasing off, lines
// without their last pixel, rectangles and ellipses without their right and bottom edge.
// Three kinds exist: a memory context drawing into its selected bitmap, a view context
// drawing into a view's backing image, and a printer context drawing on a paged device. Raster
// operations that QPainter lacks are done on the surface's pixels; on a printer they are
// composed over white paper. User-interface thread only.
#pragma once

#include "platform/gui/draw_types.h"

#include <QList>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRegion>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class Bitmap;
class BackingImageOwner;
class QGlyphRun;
class QPagedPaintDevice;

class DrawContext {
public:
    // A memory context: it holds a 1 x 1 bitmap until one is selected.
    DrawContext();
    // Draws into the owner's backing image; the owner hears of the change when the context
    // is destroyed.
    explicit DrawContext(BackingImageOwner &owner);
    // Draws on a printer or PDF writer; printing is set.
    explicit DrawContext(QPagedPaintDevice &printer);
    ~DrawContext();
    DrawContext(const DrawContext &) = delete;
    DrawContext &operator=(const DrawContext &) = delete;

    // Id of the context for libraries that name contexts by number; 0 is never issued.
    std::uint32_t id() const { return id_; }
    // The live context of an id, or null.
    static DrawContext *fromId(std::uint32_t id);

    bool isPrinting() const { return printing_; }
    void setPrinting(bool printing) { printing_ = printing; }
    // Sizes and resolution of the device. Screens and bitmaps count 96 pixels to the inch and
    // have no physical page (0).
    int deviceCaps(int index) const;
    // Printer contexts: ends the page and starts the next; false elsewhere.
    bool newPage();
    // Printer contexts: begins the document now; false when the device refuses it.
    bool beginDocument();
    // The pixels drawn on, or null on a printer.
    QImage *surface() const;
    // The pixels for a caller that writes them itself: pending drawing is done first, and the
    // owner of a backing image hears of the change as of any drawing. Null on a printer.
    QImage *surfaceForWriting();

    // Selections give back what was selected before.
    Pen selectPen(const Pen &pen) { return std::exchange(pen_, pen); }
    Brush selectBrush(const Brush &brush) { return std::exchange(brush_, brush); }
    SelectedFont selectFont(const SelectedFont &font) { return std::exchange(font_, font); }
    // Memory contexts only: a colour bitmap becomes the surface. Null when the bitmap cannot
    // be selected (none given, monochrome, or not a memory context); nothing changes then.
    std::shared_ptr<Bitmap> selectBitmap(std::shared_ptr<Bitmap> bitmap);
    const Pen &pen() const { return pen_; }
    const Brush &brush() const { return brush_; }
    const SelectedFont &font() const { return font_; }

    ColorRef setTextColor(ColorRef color) { return std::exchange(text_color_, color); }
    ColorRef setBkColor(ColorRef color) { return std::exchange(bk_color_, color); }
    int setBkMode(int mode) { return std::exchange(bk_mode_, mode); }
    int setTextAlign(int align) { return std::exchange(text_align_, align); }
    int setRop2(int rop2) { return std::exchange(rop2_, rop2); }
    int setPolyFillMode(int mode) { return std::exchange(poly_fill_, mode); }
    // What the painter draws later lets this much show (1 opaque); pixel operations ignore it.
    qreal setOpacity(qreal opacity);
    qreal opacity() const { return opacity_; }
    // In device pixels; patterns and hatches repeat from here.
    QPoint setBrushOrg(QPoint origin) { return std::exchange(brush_org_, origin); }
    ColorRef textColor() const { return text_color_; }
    ColorRef bkColor() const { return bk_color_; }
    int bkMode() const { return bk_mode_; }
    int textAlign() const { return text_align_; }
    int rop2() const { return rop2_; }
    QPoint brushOrg() const { return brush_org_; }

    // Mapping: device = (logical - window origin) * viewport extent / window extent + viewport
    // origin; in MM_TEXT the extents are 1. Extents of 0 are refused (false).
    int setMapMode(int mode);
    QPoint setWindowOrg(QPoint origin) { return std::exchange(window_org_, origin); }
    QPoint setViewportOrg(QPoint origin) { return std::exchange(viewport_org_, origin); }
    bool setWindowExt(QSize extent);
    bool setViewportExt(QSize extent);
    QPoint windowOrg() const { return window_org_; }
    QPoint viewportOrg() const { return viewport_org_; }
    QPoint lpToDp(QPoint logical) const;
    QPoint dpToLp(QPoint device) const;

    // Clipping. Regions are in device pixels; the offset is in logical units. Selecting null
    // removes the clip; offsetting no clip fails.
    void selectClipRegion(const QRegion *region);
    bool offsetClipRegion(int dx, int dy);
    void intersectClipRect(const EdgeRect &logical);
    std::optional<QRegion> clipRegion() const { return clip_; }

    QPoint moveTo(int x, int y);
    void lineTo(int x, int y);
    QPoint currentPosition() const { return current_; }
    void polyline(const QPoint *points, int count);
    void polygon(const QPoint *points, int count);
    void rectangle(int left, int top, int right, int bottom);
    void ellipse(int left, int top, int right, int bottom);
    void roundRect(int left, int top, int right, int bottom, int corner_width, int corner_height);
    // Counter-clockwise from the ray through the start point to the ray through the end point;
    // coinciding rays give the whole ellipse.
    void arc(const EdgeRect &box, QPoint start, QPoint end);
    void pie(const EdgeRect &box, QPoint start, QPoint end);
    void chord(const EdgeRect &box, QPoint start, QPoint end);

    // The rectangle with the brush, no pen, whatever the mix mode.
    void fillRect(const EdgeRect &rect, const Brush &brush);
    // The one-pixel border inside the rectangle with the brush.
    void frameRect(const EdgeRect &rect, const Brush &brush);
    // Block transfers; false when an operand the operation needs is missing.
    bool patBlt(int x, int y, int width, int height, std::uint32_t rop);
    bool bitBlt(int x, int y, int width, int height, const DrawContext *source, int source_x,
                int source_y, std::uint32_t rop);
    bool stretchBlt(int x, int y, int width, int height, const DrawContext *source, int source_x,
                    int source_y, int source_width, int source_height, std::uint32_t rop);
    // Device pixels of `image` stretched into the logical rectangle x, y, width, height.
    bool stretchImage(int x, int y, int width, int height, const QImage &image, const QRect &source,
                      std::uint32_t rop);

    // Text at the reference point by the text alignment, in the text colour, on the background
    // colour when the background mode is opaque, turned by the font's escapement.
    void textOut(int x, int y, const QString &text);
    // With ETO_OPAQUE the rectangle is filled with the background colour first; with
    // ETO_CLIPPED the text is clipped to it. `advances` (one per character, logical units)
    // places the characters when given.
    void extTextOut(int x, int y, unsigned options, const EdgeRect *rect, const QString &text,
                    const int *advances);
    // As extTextOut, for glyphs shaped elsewhere: the runs' positions are relative to the
    // line's left end on its base line, and `width` (device pixels) is the line's advance.
    void extGlyphRunsOut(int x, int y, unsigned options, const EdgeRect *rect,
                         const QList<QGlyphRun> &runs, int width);
    // Width and height of a single line of text, logical units.
    QSize textExtent(const QString &text);

    // Ends painting so that the surface may be read or written directly.
    void flush();
    // View contexts: shows what was drawn so far on the screen at once (a view that is being
    // painted by the toolkit shows it when that paint ends); for drawing that must reach the
    // screen step by step while the context lives.
    void showOnScreen();

private:
    void beginAt(QPaintDevice *device);
    QPainter &painter();
    bool preparePen(QPen &qpen, bool &styled) const;
    bool applyMix();
    void applyBrush(QPainter &p);
    template <class Draw> void drawShape(bool filled, Draw draw);
    void drawRectangleInsideFrame(const QRect &box, int width);
    bool drawSolidFrameInCopyMode(const QRect &box, const QRect &path);
    // A line of a thin pen from a to b (apart) without its end pixel, in the painter's state.
    void drawThinLine(QPainter &p, QPoint a, QPoint b);
    bool drawThinFigure(const QRect &box);
    // The area in the pen's colour, through the mix mode.
    void fillInPenColor(const QRegion &area);
    void drawArcShape(int kind, const EdgeRect &box, QPoint start, QPoint end);
    QRect deviceRect(int left, int top, int right, int bottom) const;
    int deviceWidth(int logical) const;
    // How much larger text is on the device than in logical units: a font's size is logical.
    QPointF textScale() const;
    bool transfer(const QRect &target, const QImage *source, const QRect &source_rect,
                  std::uint32_t rop);
    // Sets up text output and fills the box when asked; gives the box when it is to clip.
    std::optional<QRect> beginTextOut(unsigned options, const EdgeRect *rect);
    // `clip`, when given, is a device box not yet set on the painter, to clip the text to.
    void drawTextRun(QPoint device, const QString &text, const int *advances,
                     const std::optional<QRect> &clip);
    // Places a line `width` device pixels wide at the reference point by the text alignment
    // and the escapement, fills its background when opaque and lets `draw_glyphs` draw it at
    // its origin in the text colour.
    template <class DrawGlyphs>
    void placeTextLine(QPoint device, int width, DrawGlyphs draw_glyphs);
    void markDrawn() { drawn_ = true; }

    std::uint32_t id_ = 0;
    BackingImageOwner *owner_ = nullptr;
    QPagedPaintDevice *printer_ = nullptr;
    std::shared_ptr<Bitmap> bitmap_;
    QPainter painter_;
    bool printing_ = false;
    bool drawn_ = false;

    Pen pen_;
    Brush brush_;
    SelectedFont font_;
    ColorRef text_color_ = 0x000000;
    ColorRef bk_color_ = 0xFFFFFF;
    int bk_mode_ = OPAQUE;
    int text_align_ = TA_LEFT | TA_TOP;
    int rop2_ = R2_COPYPEN;
    int poly_fill_ = ALTERNATE;
    qreal opacity_ = 1.0;
    QPoint brush_org_;
    QPoint current_;

    int map_mode_ = MM_TEXT;
    QPoint window_org_, viewport_org_;
    QSize window_ext_{1, 1}, viewport_ext_{1, 1};
    std::optional<QRegion> clip_;
};

// A memory context, or null when the count of live memory contexts is at the limit.
std::unique_ptr<DrawContext> create_memory_context();
void set_memory_context_limit(int count);
// A colour bitmap of the size for drawing with `context`, or null (see create_color_bitmap).
std::shared_ptr<Bitmap> create_compatible_bitmap(const DrawContext &context, int width, int height);
// Radius of the circle through `point` around `centre`, the squares in 64 bits.
int radial_distance(QPoint centre, QPoint point);
