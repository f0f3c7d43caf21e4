// Canvas pages. A page of shapes and plain texts is drawn straight onto the printer with the
// canvas painters. A page holding objects that only paint well as pictures (images, HTML
// texts, fill textures, drop shadows) is drawn in square bands: each band is painted into a
// 24-bit image at a multiple of the screen resolution and stretched onto the paper. Plain
// texts that no image covers are left out of the bands and printed afterwards as vector text.
#include "app/printing/mero_print.h"

#include "app/canvas_view_services.h"
#include "app/printing/print_imaging_seams.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"

#include "engine/symbol_types.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <QImage>

#include <algorithm>

namespace {

constexpr std::uint32_t FILLED_FORM_BIT = 0x80000000;
constexpr std::uint32_t PLAIN_TEXT_TYPE = 0x8;
constexpr std::uint32_t PICTURE_TYPE = 0x200;
constexpr int SCREEN_DPI = 96;
constexpr int MAX_RENDER_FACTOR = 5;
constexpr int CORNER_ARM = 3;

// The top bit is dropped so that a filled form compares equal to its plain type: 0x80000200 is
// matched as 0x200.
std::uint32_t object_shape(const GpkObject *o) {
    return o->type & ~FILLED_FORM_BIT;
}

bool is_live_shown(const GpkObject *o) {
    return o->state == OBJECT_LIVE && !o->hidden;
}

// Also rejects an object whose attached control is hidden; an object without a control passes.
bool is_printable(const GpkObject *o) {
    return is_live_shown(o) && !(o->control && o->control->hidden);
}

bool is_plain_text(const GpkObject *o) {
    return object_shape(o) == PLAIN_TEXT_TYPE && o->text_kind == TEXT_KIND_PLAIN;
}

// Both rectangles end at x + w - 1, so neighbours that only touch do not meet: x 0 with w 10 ends
// at 9 and misses an object starting at 10.
bool rects_meet(const GpkObject *a, const GpkObject *b) {
    return a->x <= b->x + b->w - 1 && b->x <= a->x + a->w - 1 && a->y <= b->y + b->h - 1 &&
           b->y <= a->y + a->h - 1;
}

GpkObject *first_object(CPR_WIN *window) {
    return window->gpkList ? window->gpkList->first : nullptr;
}

// Objects whose print flag is 0 are skipped, so the result depends on the flags at the time of the
// call; PrintCanvasPage calls it again after each change of them.
void refresh_object_textures(CPR_WIN *window) {
    for (GpkObject *o = first_object(window); o; o = o->z_next)
        if (is_live_shown(o) && o->shadow && o->shown) PrintImaging().redrawObjectText(window, o);
}

void discard_picture_renderings(CPR_WIN *window) {
    for (GpkObject *o = first_object(window); o; o = o->z_next)
        if (is_printable(o) && object_shape(o) == PICTURE_TYPE && o->image)
            PrintImaging().discardRendering(o->image);
}

// Only the texts kept for vector printing (print flag 0) become printable, and the rest not.
void toggle_object_print_flags(CPR_WIN *window) {
    for (GpkObject *o = first_object(window); o; o = o->z_next)
        o->shown = o->shown ? 0 : 1;
}

// Sets 1 throughout instead of putting back saved values.
void reset_object_print_flags(CPR_WIN *window) {
    for (GpkObject *o = first_object(window); o; o = o->z_next)
        o->shown = 1;
}

void set_page_rect(CPR_WIN *window, int left, int top, int right, int bottom) {
    window->pageRect[0] = left;
    window->pageRect[1] = top;
    window->pageRect[2] = right;
    window->pageRect[3] = bottom;
}

} // namespace

// The side, in page units, shrinks as the factor grows, which keeps the band image between 900 and
// 1200 pixels wide for factors 1 to 10: factor 3 gives 300 * 3 = 900, factor 5 gives 200 * 5 =
// 1000.
int PrintBandSide(int factor) {
    if (factor <= 1) return 900;
    if (factor == 2) return 450;
    if (factor == 3) return 300;
    if (factor == 4) return 250;
    if (factor <= 6) return 200;
    if (factor <= 8) return 150;
    if (factor <= 10) return 100;
    return 10;
}

namespace {

// The page geometry the painters read while a page prints, put back afterwards.
class PrintedPageGeometry {
public:
    // The rectangle and extent must be saved before the extent is overwritten with the page.
    explicit PrintedPageGeometry(CPR_WIN *window) : window_(window) {
        std::copy(window->pageRect, window->pageRect + 4, rect_);
        std::copy(window->pageExtent, window->pageExtent + 4, extent_);
        window->GetPageRect(page_, false);
        // The sheet is the whole page; no margin area is painted around it.
        std::copy(page_, page_ + 4, window->pageExtent);
        window->printing = 1;
    }
    // Runs on both return paths of PrintCanvasPage and also undoes the scales that
    // ChooseRenderFactor wrote into the window.
    ~PrintedPageGeometry() {
        window_->printing = 0;
        window_->printScaleX = window_->printScaleY = 1;
        std::copy(rect_, rect_ + 4, window_->pageRect);
        std::copy(extent_, extent_ + 4, window_->pageExtent);
    }
    // The page rectangle holds last coordinates, not sizes: a right edge of 799 means a width of
    // 800.
    int width() const { return page_[2] + 1; }
    int height() const { return page_[3] + 1; }
    void wholePage() const { set_page_rect(window_, 0, 0, width(), height()); }
    // The sheet in the painters' units at the render factor.
    void scaleSheet(int fx, int fy) const {
        window_->pageExtent[2] = page_[2] * fx;
        window_->pageExtent[3] = page_[3] * fy;
    }

private:
    CPR_WIN *window_;
    std::int32_t rect_[4], extent_[4], page_[4];
};

// Lends the context to the window for one paint and takes it back, so the two DC calls must stay
// paired. Vector texts pass false for the page area, which keeps it from being painted again over
// the bands already on the paper.
void paint_through(CPR_WIN *window, DrawContext &dc, bool with_page_area) {
    window->UseOutsideDC(&dc, nullptr);
    if (with_page_area) ViewServices().paintPageArea(window, &dc);
    ViewServices().paintWindowObjects(PAINT_ALL_OBJECTS, window);
    window->ReturnOutsideDC(nullptr);
}

// Alpha is forced to opaque before the comparison, so only the colour bits decide. Rows are read
// as QRgb, so the image must store four bytes per pixel.
bool is_blank_band(const QImage &band) {
    const QRgb white = 0xFFFFFFFF;
    for (int y = 0; y < band.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(band.constScanLine(y));
        for (int x = 0; x < band.width(); ++x)
            if ((row[x] | 0xFF000000) != white) return false;
    }
    return true;
}

struct WaitCursor {
    WaitCursor() { SetWaitCursor(1); }
    ~WaitCursor() { SetWaitCursor(0); }
};

} // namespace

// Each mark is an L drawn through three points with its bend on the corner: for a rectangle
// starting at 0, 0 the first runs 0, 3 to 0, 0 to 3, 0. The right and bottom values are drawn on,
// so callers pass the last coordinate.
void DrawCornerMarks(DrawContext &dc, const EdgeRect &r) {
    const Pen old = dc.selectPen(Pen{PS_SOLID, 0, 0x000000, false, PS_ENDCAP_ROUND, PS_JOIN_ROUND});
    const int a = CORNER_ARM;
    const QPoint marks[4][3] = {
        {{r.left, r.top + a}, {r.left, r.top}, {r.left + a, r.top}},
        {{r.left, r.bottom - a}, {r.left, r.bottom}, {r.left + a, r.bottom}},
        {{r.right - a, r.top}, {r.right, r.top}, {r.right, r.top + a}},
        {{r.right - a, r.bottom}, {r.right, r.bottom}, {r.right, r.bottom - a}},
    };
    for (const auto &mark : marks)
        dc.polyline(mark, 3);
    dc.selectPen(old);
}

// A single such object sends the whole page through the bands.
bool CMeroPrint::NeedsBitmapRendering(CPR_WIN *window) const {
    for (GpkObject *o = first_object(window); o; o = o->z_next) {
        if (!is_live_shown(o)) continue;
        if (object_shape(o) == PICTURE_TYPE || o->texture || o->shadow) return true;
        if (object_shape(o) == PLAIN_TEXT_TYPE && o->text_kind == TEXT_KIND_HTML) return true;
    }
    return false;
}

// The factor is the whole number of screen resolutions in the printer's: 300 dpi gives 300 / 96 =
// 3, while 600 dpi gives 6 and is cut to 5 for both axes. A printer below 96 dpi would give 0,
// which would make the band image empty, so 1 is the least. Preview and quality 1 stay at 1.
void CMeroPrint::ChooseRenderFactor(CPR_WIN *window) const {
    int fx = 1, fy = 1;
    if (!window->printPreview && m_quality != 1) {
        fx = m_caps.dpiX / SCREEN_DPI;
        fy = m_caps.dpiY / SCREEN_DPI;
        if (fx > MAX_RENDER_FACTOR) fx = fy = MAX_RENDER_FACTOR;
        fx = std::max(fx, 1);
        fy = std::max(fy, 1);
    }
    window->printScaleX = fx;
    window->printScaleY = fy;
}

// Marks a text for vector printing by setting its print flag to 0. A picture later in the z order
// that overlaps the text sets the flag back to 1, since text printed after the bands would land on
// top of that picture. Returns whether some text stayed marked, so the vector pass can be skipped.
bool CMeroPrint::MarkVectorTexts(CPR_WIN *window) const {
    bool any = false;
    for (GpkObject *o = first_object(window); o; o = o->z_next) {
        if (!is_printable(o) || !is_plain_text(o) || o->texture || o->shadow) continue;
        o->shown = 0;
        for (GpkObject *above = o->z_next; above; above = above->z_next) {
            if (is_live_shown(above) && object_shape(above) == PICTURE_TYPE &&
                rects_meet(o, above)) {
                o->shown = 1;
                break;
            }
        }
        if (!o->shown) any = true;
    }
    return any;
}

// Repeats a drawing over the rest of the sheet by moving the viewport origin, so the callback
// keeps using page coordinates. The first copy must already be drawn by the caller. Only copies
// that fit whole are made: with an origin of 0, a step of 901 and a printable width of 2000, one
// starts at 901 and ends by 1802, and the next would need 2703.
template <class Draw> void CMeroPrint::TileCopies(CPR_WIN *window, DrawContext &dc, Draw draw) {
    if (!m_autoTile || m_autoCenter || m_sizeToFit) return;
    std::int32_t page[4];
    window->GetPageRect(page, false);
    const QPoint origin = dc.viewportOrg();
    // Subtracting the mapped zero point removes the viewport origin and leaves the page size in
    // device units.
    const QPoint zero = dc.lpToDp(QPoint(0, 0));
    const QPoint far = dc.lpToDp(QPoint(page[2] + 1, page[3] + 1));
    const int step_x = far.x() - zero.x() + 1, step_y = far.y() - zero.y() + 1;
    const EdgeRect sheet{0, 0, page[2] + 1, page[3] + 1};
    bool first_row = true;
    for (int y = origin.y(); y + step_y <= m_caps.vertRes && !PrintAbortFlag; y += step_y) {
        // The first row starts one step to the right, because the caller's own copy occupies the
        // origin.
        for (int x = first_row ? origin.x() + step_x : origin.x(); x + step_x <= m_caps.horzRes;
             x += step_x) {
            // The old clip must go first: intersecting with the previous copy's rectangle would
            // leave nothing to draw on. The new one is set after the origin, as the sheet is given
            // in page coordinates.
            dc.selectClipRegion(nullptr);
            dc.setViewportOrg(QPoint(x, y));
            dc.intersectClipRect(sheet);
            draw();
        }
        first_row = false;
    }
    dc.setViewportOrg(origin);
    dc.selectClipRegion(nullptr);
    dc.intersectClipRect(sheet);
}

// Chooses between direct painting and bands. The banded path marks vector texts, picks the scale,
// paints and stretches the bands, then prints the marked texts and corner marks over them. Print
// flags, scales and page rectangles are shared state in the window that the painters read, so the
// order of these steps matters.
Symbol *CMeroPrint::PrintCanvasPage(CPR_WIN *window, DrawContext &dc, PrintInfo &info) {
    PrintedPageGeometry geometry(window);
    auto corner_marks = [&] {
        if (!m_corners) return;
        // The marks are drawn unclipped, and the clip is then put back because TileCopies may have
        // set it for the current copy.
        const std::optional<QRegion> clip = dc.clipRegion();
        dc.selectClipRegion(nullptr);
        DrawCornerMarks(dc, EdgeRect{0, 0, geometry.width() - 1, geometry.height() - 1});
        if (clip) dc.selectClipRegion(&*clip);
    };

    if (!NeedsBitmapRendering(window) || info.preview) {
        refresh_object_textures(window);
        geometry.wholePage();
        auto draw = [&] {
            paint_through(window, dc, true);
            corner_marks();
        };
        draw();
        TileCopies(window, dc, draw);
        refresh_object_textures(window);
        return YESSYM;
    }

    // Must come before any band is painted, since a flag of 0 is what keeps a text out of the
    // bands.
    const bool vector_texts = MarkVectorTexts(window);
    WaitCursor wait;
    ChooseRenderFactor(window);
    const int fx = window->printScaleX, fy = window->printScaleY;
    // Bands are square on paper, but the image may not be: the side follows the horizontal factor
    // alone, and each axis is then scaled by its own.
    const int side = PrintBandSide(fx);
    const int width = side * fx, height = side * fy;
    std::unique_ptr<DrawContext> band = create_memory_context();
    std::shared_ptr<Bitmap> pixels =
        band ? create_compatible_bitmap(*band, width, height) : nullptr;
    const bool has_band = band && pixels && band->selectBitmap(pixels);
    refresh_object_textures(window);
    // Rounded up so that a partial band covers the remainder: height 1100 with side 300 gives 1399
    // / 300 = 4 rows.
    const int rows = (geometry.height() + side - 1) / side;
    const int columns = (geometry.width() + side - 1) / side;
    if (window->pageBackgroundImage) PrintImaging().renderBackground(window, fx, fy);
    // Cleared here so that the pass below builds renderings for print, and again after the bands
    // so that those do not remain.
    discard_picture_renderings(window);

    if (has_band) {
        // Every picture builds its print rendering once, before the bands are drawn.
        PrintImaging().setImagePrintMode(1);
        // The painters draw at the render factor: bands are in bitmap pixels.
        geometry.scaleSheet(fx, fy);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                // Band rectangles are in image pixels, not page units: with side 200 and factor 5,
                // column 1 spans 1000 to 1999 here and is stretched to start at 200 on the page.
                set_page_rect(window, column * width, row * height, (column + 1) * width - 1,
                              (row + 1) * height - 1);
                paint_through(window, *band, true);
            }
        PrintImaging().setImagePrintMode(0);

        for (int row = 0; row < rows && !PrintAbortFlag; ++row) {
            for (int column = 0; column < columns; ++column) {
                const int left = column * side, top = row * side;
                const int bitmap_left = column * width, bitmap_top = row * height;
                // Shifts the drawing so that this band's first pixel lands at 0, 0 of the image.
                band->setViewportOrg(QPoint(-bitmap_left, -bitmap_top));
                // The one image serves all bands, so the previous band is wiped; the blank test
                // also relies on a white start.
                band->patBlt(bitmap_left, bitmap_top, width, height, WHITENESS);
                set_page_rect(window, bitmap_left, bitmap_top, bitmap_left + width - 1,
                              bitmap_top + height - 1);
                paint_through(window, *band, true);
                band->flush();
                // A blank band leaves the paper as it is.
                if (is_blank_band(*band->surface())) continue;
                const QImage &picture = *band->surface();
                auto blit = [&] {
                    dc.stretchImage(left, top, side, side, picture, picture.rect(), SRCCOPY);
                };
                blit();
                // Each band goes to all its copies at once, so it is painted only once however
                // many copies fit.
                TileCopies(window, dc, blit);
            }
        }
    }
    discard_picture_renderings(window);
    // The vector texts below are drawn in page units, so the sheet returns to its unscaled size
    // first.
    geometry.scaleSheet(1, 1);

    if (vector_texts) {
        window->printScaleX = window->printScaleY = 1;
        toggle_object_print_flags(window);
        refresh_object_textures(window);
        geometry.wholePage();
        auto draw = [&] { paint_through(window, dc, false); };
        draw();
        TileCopies(window, dc, draw);
    }
    // Drawn after the bands, whose opaque copies would otherwise cover the marks.
    corner_marks();
    TileCopies(window, dc, corner_marks);
    // Comes before the last refresh, which would skip shadowed objects still flagged 0 by the
    // toggle.
    reset_object_print_flags(window);
    if (window->pageBackgroundImage) PrintImaging().discardBackground(window);
    refresh_object_textures(window);
    return YESSYM;
}

Symbol *CMeroPrint::PrintTablePage(CPR_WIN *, DrawContext &, PrintInfo &, int) {
    // Tables print no content yet: no further pages.
    return NOSYM;
}
