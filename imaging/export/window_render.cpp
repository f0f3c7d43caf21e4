/*
 * Turns a window's page, clip area or selection into a packed bitmap for export. RenderWindowImage
 * picks one of three routes by transparency mode and by whether the area holds alpha content, then
 * resizes the result when both output sizes are given. Each route goes through
 * RenderPageAreaToDib, which paints the window onto a memory surface while PassState keeps the
 * window fields it changes and puts them back. Bitmaps travel as memory handles that the receiving
 * function frees or passes on, and 0 means failure. AllocPackedDib24 and FlipPackedDib stand apart
 * and work on raw 24-bit blocks.
 */
#include "image_export/window_export.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_attributes.h"
#include "canvas/editing/groups.h"
#include "canvas/graphic_types.h"
#include "fields/page_painting.h"
#include "image/cpv2_image.h"
#include "image/effect_calls.h"
#include "image_export/alpha_images.h"
#include "image_export/object_shadow.h"
#include "imaging/imaging_calls.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/packed_dib.h"
#include "records/gpk_records.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int EXPORT_RESAMPLE_FLAGS = 1017;

// All four edges at 0 mean that no clip was set; a single nonzero edge makes the whole clip count.
bool has_clip(const SaveWindowImageOptions &o) {
    return o.clip_left || o.clip_top || o.clip_right || o.clip_bottom;
}

// An object's logical rectangle (inclusive) widened by its shadow, or a picture's rotated one.
ImgRect export_object_bounds(const GpkObject *o) {
    // Edges are inclusive, hence the - 1: x 10 with w 5 covers 10 to 14.
    std::int32_t r[4] = {o->x, o->y, o->x + o->w - 1, o->y + o->h - 1};
    if (o->shadow) o->shadow->GetBounds(r, false);
    ImgRect rect{r[0], r[1], r[2], r[3]};
    if (shape_of(o->type) == G_IMAGE && o->image) o->image->GetRotatedBounds(&rect, 1, 1);
    return rect;
}

// An object with w 0 has its right edge one less than its left; pulling it up keeps the object one
// pixel wide, so intersects can still find it.
ImgRect at_least_one_pixel(ImgRect r) {
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// With inclusive edges, 0 to 9 and 10 to 19 do not meet, but 0 to 10 and 10 to 19 do.
bool intersects(const ImgRect &a, const ImgRect &b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

ImgRect export_area(CPR_WIN *window, const SaveWindowImageOptions &o) {
    if (has_clip(o)) return {o.clip_left, o.clip_top, o.clip_right, o.clip_bottom};
    std::int32_t r[4];
    // Without a clip the selection decides. An empty selection gives 0, 0, 0, 0, which as
    // inclusive edges is the single pixel at the origin.
    ExportSelectionBounds(window, r);
    return {r[0], r[1], r[2], r[3]};
}

// The part of the page the pass keeps, in page pixels: all of it for a whole page, else the
// export area within it.
QRect kept_part(CPR_WIN *window, const SaveWindowImageOptions &o, int width, int height) {
    const QRect whole(0, 0, width + 1, height + 1);
    if (o.page && !has_clip(o)) return whole;
    const ImgRect area = at_least_one_pixel(export_area(window, o));
    // The two-point QRect counts both corners as inside, which matches ImgRect. An area wholly off
    // the page leaves an empty rectangle, and RenderPageAreaToDib then returns 0.
    return QRect(QPoint(area.left, area.top), QPoint(area.right, area.bottom)).intersected(whole);
}

bool object_in_area(const GpkObject *o, const ImgRect &area, bool whole_page) {
    return whole_page || intersects(at_least_one_pixel(export_object_bounds(o)), area);
}

bool holds_alpha_content(CPR_WIN *window, const GpkObject *o, const ImgRect &area, bool page) {
    if (o->kind != RECORD_OBJECT) return false;
    if (o->shadow) return true;
    if (o->state != OBJECT_LIVE || o->hidden || !object_in_area(o, area, page)) return false;
    if (IsLiveImageObject(o) && (o->image->GetTransparency() & TRANSPARENCY_ALPHA)) return true;
    (void)window;
    return shape_of(o->type) == G_TEXT && o->text_kind == TEXT_KIND_HTML;
}

// Objects re-laid out (texts and shadows rebuilt) at the scale the window draws at now.
void relayout_objects(CPR_WIN *window) {
    if (!window->gpkList) return;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
        if (o->state != OBJECT_LIVE) continue;
        if (o->shadow) o->shadow->dirty = 1;
        RedrawObjectText(window, o);
    }
}

// What one pass changes on the window, given back whichever way the pass ends.
class PassState {
public:
    // Only saves; the pass sets the fields itself afterwards, so this object must be built before
    // the first of them changes.
    explicit PassState(CPR_WIN *w)
        : w_(w), origin_x_(w->pageOriginX), origin_y_(w->pageOriginY), view_(w->view),
          grid_(w->gridVisible), export_(w->unzoomedLines) {
        std::memcpy(paint_rect_, w->pageRect, sizeof paint_rect_);
    }
    ~PassState() {
        // The outside context goes back while w_->view is still the view it was bound to, so this
        // comes before view_ is restored. bound_ covers a pass that ends before bind.
        if (bound_) w_->ReturnOutsideDC(w_->view);
        w_->renderingImage = 0;
        w_->unzoomedLines = export_;
        w_->gridVisible = grid_;
        w_->view = view_;
        std::memcpy(w_->pageRect, paint_rect_, sizeof paint_rect_);
        w_->pageOriginX = origin_x_;
        w_->pageOriginY = origin_y_;
    }
    PassState(const PassState &) = delete;
    PassState &operator=(const PassState &) = delete;
    void bind(DrawContext *dc) {
        w_->UseOutsideDC(dc, w_->view);
        bound_ = true;
    }

private:
    CPR_WIN *w_;
    std::int32_t origin_x_, origin_y_;
    QWidget *view_;
    std::int32_t grid_, export_;
    std::int32_t paint_rect_[4];
    bool bound_ = false;
};

MemHandle image_to_dib(const QImage &image) {
    return image.isNull() ? 0 : export_packed_dib(image, 24);
}

// The packed bitmap of an image handle's pixels; the handle is freed.
MemHandle take_dib(ImageId image) {
    if (!image) return 0;
    const MemHandle dib = Imaging().dib(image, 1, 0);
    Imaging().free(image);
    return dib;
}

// Uses up dib and returns a new handle or 0. The depth argument is the height in pixels:
// RenderWindowImage passes o->height. The block is freed directly only when wrapping fails;
// otherwise it goes with the image.
MemHandle resample_dib(MemHandle dib, int width, int depth, int flags) {
    const ImageId image = Imaging().wrapDib(dib);
    if (!image) {
        mem_free(dib);
        return 0;
    }
    const ImageId sized = Imaging().resample(image, width, depth, nullptr, flags);
    Imaging().free(image);
    return take_dib(sized);
}

ImgRect alpha_origin(CPR_WIN *window, const SaveWindowImageOptions &o) {
    if (o.page) return {};
    return export_area(window, o);
}

// The area is drawn with the alpha images hidden and widened to 32 bits with the key colour, and
// only then are the alpha images laid over it.
MemHandle render_with_alpha(CPR_WIN *window, const char *file, const SaveWindowImageOptions &o) {
    HideAlphaImages(window);
    const MemHandle flat = RenderPageAreaToDib(window, file, &o);
    const std::uint32_t key = std::uint32_t(o.key_color);
    const MemHandle dib = flat ? Imaging().convertDib(flat, 32, &key, 0) : 0;
    if (flat) mem_free(flat);
    if (!dib) {
        // This way out never reaches CompositeAlphaImages, so the flags changed by hiding the
        // images are put back here.
        RestorePaintFlags(window);
        return 0;
    }
    const ImgRect origin = alpha_origin(window, o);
    CompositeAlphaImages(window, dib, origin.left, origin.top, o);
    return dib;
}

// Key-colour transparency over translucent content: the full picture, keyed only where the
// alpha rendering of the same area left nothing.
MemHandle render_keyed_over_alpha(CPR_WIN *window, const char *file,
                                  const SaveWindowImageOptions &o) {
    SaveWindowImageOptions copy = o;
    // In mode 0 RenderPageAreaToDib does not fill with the key colour, so this first pass shows
    // the real page background. It is taken before render_with_alpha hides anything.
    copy.transparent_mode = 0;
    const MemHandle first = RenderPageAreaToDib(window, file, &copy);
    const ImageId full = first ? Imaging().wrapDib(first) : 0;
    if (!full) {
        if (first) mem_free(first);
        return 0;
    }
    copy.transparent_mode = 2;
    // Mode 2 keys the background before any extension is looked at, so the file name given here
    // does not affect the drawing.
    const MemHandle coverage = render_with_alpha(window, "*.PNG", copy);
    const ImageId alpha = coverage ? Imaging().wrapDib(coverage) : 0;
    if (!alpha) {
        if (coverage) mem_free(coverage);
        Imaging().free(full);
        return 0;
    }
    // alpha serves only as the guide for where the key colour goes; the pixels returned are those
    // of full.
    Effects().setAlphaColor(alpha, full, std::uint32_t(o.key_color));
    const MemHandle result = Imaging().dib(full, 1, 0);
    Imaging().free(full);
    Imaging().free(alpha);
    return result;
}

} // namespace

void ExportSelectionBounds(CPR_WIN *window, std::int32_t *rect) {
    rect[0] = rect[1] = rect[2] = rect[3] = 0;
    if (!window->gpkList) return;
    // Without this flag the starting zeros would join the union: one object from 50 to 80 would
    // come out as 0 to 80.
    bool any = false;
    auto add = [&](const std::int32_t *r) {
        if (!any) {
            std::memcpy(rect, r, 4 * sizeof(std::int32_t));
            any = true;
            return;
        }
        rect[0] = std::min(rect[0], r[0]);
        rect[1] = std::min(rect[1], r[1]);
        rect[2] = std::max(rect[2], r[2]);
        rect[3] = std::max(rect[3], r[3]);
    };
    for (void *s = window->gpkList->selection; s;) {
        // The selection mixes groups and objects. kind is read through GpkObject for both, so the
        // two records must keep it in the same place, while sel_next has to be read through the
        // record's own type.
        if (static_cast<GpkObject *>(s)->kind == RECORD_GROUP) {
            auto *group = static_cast<GpkGroup *>(s);
            std::int32_t r[4];
            GetGroupRect(window, group, r, 0);
            add(r);
            s = group->sel_next;
            continue;
        }
        auto *o = static_cast<GpkObject *>(s);
        if (o->lock != LOCK_FAKE) {
            const ImgRect b = export_object_bounds(o);
            const std::int32_t r[4] = {b.left, b.top, b.right, b.bottom};
            add(r);
        }
        s = o->sel_next;
    }
}

bool AreaHoldsAlphaContent(CPR_WIN *window, const SaveWindowImageOptions &o) {
    if (!window->gpkList) return false;
    const bool page = o.page != 0;
    const ImgRect area = at_least_one_pixel(export_area(window, o));
    if (page) {
        for (GpkObject *obj = window->gpkList->first; obj; obj = obj->z_next)
            if (holds_alpha_content(window, obj, area, true)) return true;
        return false;
    }
    for (void *s = window->gpkList->selection; s;) {
        auto *obj = static_cast<GpkObject *>(s);
        if (obj->kind == RECORD_GROUP) {
            s = static_cast<GpkGroup *>(s)->sel_next;
            continue;
        }
        if (holds_alpha_content(window, obj, area, false)) return true;
        s = obj->sel_next;
    }
    return false;
}

MemHandle RenderPageAreaToDib(CPR_WIN *window, const char *file, const SaveWindowImageOptions *o) {
    const bool canvas = window->kind != WINDOW_DIALOG;
    QWidget *target = canvas ? window->activeView : window->dialog;
    if (!target || (canvas && !window->document)) return 0;
    std::int32_t page[4];
    window->GetPageRect(page, false);
    const int width = page[2] - page[0], height = page[3] - page[1];
    if (width < 0 || height < 0) return 0;
    // Only the kept part is drawn: the surface is its size, the page moved onto it, and
    // everything else is painted as for the whole page, clipped away by the surface's edges.
    const QRect kept = kept_part(window, *o, width, height);
    if (kept.isEmpty()) return 0;
    auto dc = create_memory_context();
    auto bitmap = dc ? create_compatible_bitmap(*dc, kept.width(), kept.height()) : nullptr;
    if (!bitmap || !dc->selectBitmap(bitmap)) return 0;
    // Moves the kept part's corner to the surface's corner: with a kept part starting at (100,
    // 50), page pixel (100, 50) lands on surface pixel (0, 0).
    dc->setViewportOrg(-kept.topLeft());
    {
        // The inner block ends the pass, and so gives the window its view and fields back, before
        // the surface is read. dc is declared outside it and outlives the binding.
        PassState state(window);
        window->pageOriginX = window->pageOriginY = 0;
        std::memcpy(window->pageRect, page, sizeof page);
        window->view = target;
        state.bind(dc.get());
        window->gridVisible = 0;
        window->unzoomedLines = canvas ? o->last_word : 1;
        window->renderingImage = 1;
        const EdgeRect whole{0, 0, width + 1, height + 1};
        dc->fillRect(whole, solid_brush(0xFFFFFF));
        // Mode 2 always keys. Mode 1 keys only for GIF and PNG names and only without alpha
        // content, so a mode 1 export to another format gets the painted page instead.
        const bool keyed = o->transparent_mode == 2 ||
                           (o->transparent_mode == 1 && !AreaHoldsAlphaContent(window, *o) &&
                            (HasExtension(file, ".GIF") || HasExtension(file, ".PNG")));
        if (keyed)
            dc->fillRect(whole, solid_brush(ColorRef(o->key_color) & 0xFFFFFF));
        else
            PaintPageArea(window, dc.get());
        // A canvas without page set paints selected objects only, even when a clip gives the area.
        PaintWindowObjects(o->page || !canvas ? 1 : PAINT_SELECTED_OBJECTS, window);
    }
    dc->flush();
    return image_to_dib(*dc->surface());
}

MemHandle RenderWindowImage(CPR_WIN *window, const char *file, const SaveWindowImageOptions *o) {
    if (!window || !o) return 0;
    const bool relayout =
        (window->unzoomedLines || o->last_word) && (window->zoomX != 100 || window->zoomY != 100);
    if (relayout) relayout_objects(window);
    MemHandle result = 0;
    if (o->transparent_mode == 2)
        result = render_with_alpha(window, file, *o);
    else if (o->transparent_mode == 1 && AreaHoldsAlphaContent(window, *o))
        result = render_keyed_over_alpha(window, file, *o);
    else
        result = RenderPageAreaToDib(window, file, o);
    // Resizing needs both sizes; if either is 0 the bitmap keeps the size it was drawn at.
    if (result && o->width && o->height)
        result = resample_dib(result, o->width, o->height, EXPORT_RESAMPLE_FLAGS);
    if (relayout) {
        // The screen's copies are built again at the screen's scale.
        const std::int32_t exporting = window->unzoomedLines;
        // Cleared just for this second layout, then set back to the value it had on entry.
        window->unzoomedLines = 0;
        relayout_objects(window);
        window->unzoomedLines = exporting;
    }
    return result;
}

// On success the caller owns the block in out; on failure out is 0. Only 24 bits and positive
// sizes are taken.
bool AllocPackedDib24(int width, int height, int bits, MemHandle *out) {
    *out = 0;
    if (bits != 24 || width <= 0 || height <= 0) return false;
    // Rows are padded to whole 32-bit units: width 5 needs 120 bits, which rounds up to 128, or 16
    // bytes. The sum is done in 64 bits so that a large width cannot overflow int.
    const std::size_t row = std::size_t(((std::int64_t(width) * 24 + 31) & ~31) / 8);
    const MemHandle block = mem_alloc(kMemMoveable | kMemZeroInit, 40 + std::size_t(height) * row);
    auto *p = static_cast<unsigned char *>(mem_lock(block));
    if (!p) {
        if (block) mem_free(block);
        return false;
    }
    auto put32 = [p](int at, std::uint32_t v) { std::memcpy(p + at, &v, 4); };
    // Only size, width, height, planes and bit count are written; the rest of the 40-byte header
    // stays 0 from the allocation, which means uncompressed with no colour table.
    put32(0, 40);
    put32(4, std::uint32_t(width));
    put32(8, std::uint32_t(height));
    const std::uint16_t planes = 1, count = 24;
    std::memcpy(p + 12, &planes, 2);
    std::memcpy(p + 14, &count, 2);
    mem_unlock(block);
    *out = block;
    return true;
}

// Reverses the order of the rows in place and leaves the header, including the sign of the height,
// as it was. Blocks that are not 24-bit or have a size of 0 or less stay unchanged.
void FlipPackedDib(MemHandle dib) {
    auto *p = static_cast<unsigned char *>(mem_lock(dib));
    if (!p) return;
    std::int32_t width = 0, height = 0;
    std::uint16_t bits = 0;
    std::memcpy(&width, p + 4, 4);
    std::memcpy(&height, p + 8, 4);
    std::memcpy(&bits, p + 14, 2);
    const std::size_t row = std::size_t(((std::int64_t(width) * 24 + 31) & ~31) / 8);
    // The rows are taken to start right after a 40-byte header, and must all fit in the block
    // before one is touched.
    if (bits == 24 && width > 0 && height > 0 && 40 + row * std::size_t(height) <= mem_size(dib)) {
        std::vector<unsigned char> swap(row);
        unsigned char *rows = p + 40;
        // With height 5, rows 0 and 4 and rows 1 and 3 change places, and row 2 stays.
        for (int i = 0; i < height / 2; ++i) {
            unsigned char *a = rows + row * std::size_t(i);
            unsigned char *b = rows + row * std::size_t(height - 1 - i);
            std::memcpy(swap.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, swap.data(), row);
        }
    }
    mem_unlock(dib);
}
