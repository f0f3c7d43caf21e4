/*
 * Renders one canvas object into a DIB by letting the ordinary painting code draw into a memory
 * bitmap. RenderObjectToDib sizes the bitmap, fills it with the key colour, lends its context to
 * the window, draws the object at the origin and reads the pixels back. In outside mode a bitmap
 * that cannot be created is tried again at a smaller scale, and the result is enlarged afterwards.
 * Scope guards give the window and the object their own values back and free handles on every way
 * out, so their order and their blocks matter.
 */
#include "fields/object_dib.h"

#include "app/windows/cpr_win.h"
#include "canvas/graphic_types.h"
#include "canvas/kinds/object_kind.h"
#include "canvas/object_imaging_hooks.h"
#include "fields/field_painter.h"
#include "fields/paint_modes.h"
#include "fields/painter_seams.h"
#include "imaging/imaging_calls.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "records/gpk_records.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Allows attempts at full, half and one third of the print scale before the rendering gives up.
constexpr int MAX_PRINT_DIVISOR = 3;

// Frees what it holds when the rendering leaves, whichever way.
class OwnedDib {
public:
    explicit OwnedDib(MemHandle dib = 0) : dib_(dib) {}
    ~OwnedDib() {
        if (dib_) mem_free(dib_);
    }
    OwnedDib(const OwnedDib &) = delete;
    OwnedDib &operator=(const OwnedDib &) = delete;
    MemHandle get() const { return dib_; }
    // Hands the handle to the caller and leaves 0 behind, so the destructor frees nothing.
    MemHandle release() { return std::exchange(dib_, 0); }

private:
    MemHandle dib_;
};

// Does for imaging handles what OwnedDib does for DIBs; 0 stands for no image and is not freed.
class OwnedImage {
public:
    explicit OwnedImage(std::uint32_t image = 0) : image_(image) {}
    ~OwnedImage() {
        if (image_) Imaging().free(image_);
    }
    OwnedImage(const OwnedImage &) = delete;
    OwnedImage &operator=(const OwnedImage &) = delete;
    std::uint32_t get() const { return image_; }

private:
    std::uint32_t image_;
};

// The window draws into the memory context for the rendering and gets its own context and
// print factors back afterwards.
class SubstituteContext {
public:
    // The print context and both factors are copied before anything is changed, since the body
    // divides the factors in place.
    SubstituteContext(CPR_WIN *window, DrawContext *memory, int divisor)
        : window_(window), printer_(window->printDC), scale_x_(window->printScaleX),
          scale_y_(window->printScaleY) {
        if (InOutsideMode(window)) {
            // With smaller factors the painting code itself draws at the reduced scale and fits
            // the smaller bitmap.
            window->printScaleX /= divisor;
            window->printScaleY /= divisor;
            memory->setPrinting(true);
            window->UseOutsideDC(memory, nullptr);
        } else {
            view_ = window->view;
            window->printDC = nullptr;
            window->UseOutsideDC(memory, view_);
        }
    }
    ~SubstituteContext() {
        // Gets the same view that UseOutsideDC was given, which is null in outside mode. The saved
        // fields are written last, and the factors come from their copies because multiplying back
        // could miss what a division rounded off.
        window_->ReturnOutsideDC(view_);
        window_->printDC = printer_;
        window_->printScaleX = scale_x_;
        window_->printScaleY = scale_y_;
    }
    SubstituteContext(const SubstituteContext &) = delete;
    SubstituteContext &operator=(const SubstituteContext &) = delete;

private:
    CPR_WIN *window_;
    DrawContext *printer_;
    QWidget *view_ = nullptr;
    int scale_x_, scale_y_;
};

// The object's origins are 0 while it is drawn at the bitmap's origin.
class OriginAtZero {
public:
    // Anything that needs the real origins has to be worked out before this guard is made.
    explicit OriginAtZero(GpkObject *object)
        : object_(object), saved_{object->dev_x, object->dev_y, object->x, object->y} {
        object->dev_x = object->dev_y = object->x = object->y = 0;
    }
    ~OriginAtZero() {
        object_->dev_x = saved_[0];
        object_->dev_y = saved_[1];
        object_->x = saved_[2];
        object_->y = saved_[3];
    }
    OriginAtZero(const OriginAtZero &) = delete;
    OriginAtZero &operator=(const OriginAtZero &) = delete;

private:
    GpkObject *object_;
    int saved_[4];
};

// A canvas window needs its view; the other kinds can do with either a dialog or a view.
bool window_can_render(const CPR_WIN *window) {
    if (window->kind == WINDOW_CANVAS) return window->view != nullptr;
    return window->dialog != nullptr || window->view != nullptr;
}

QSize rotated_size(const CPV2_Image *image, int width, int height) {
    const int rotation = ImagingHooks().pictureRotation(image);
    // The box runs from the first to the last pixel, hence the - 1 here and the + 1 below. A 100
    // by 50 picture turned by 90 degrees spans 25 to 74 across and -25 to 74 down, which gives 50
    // by 100.
    const QRectF box(QPointF(0, 0), QPointF(width - 1, height - 1));
    const QRectF turned = QTransform()
                              .translate(box.center().x(), box.center().y())
                              .rotate(rotation)
                              .translate(-box.center().x(), -box.center().y())
                              .mapRect(box);
    return {int(turned.right()) - int(turned.left()) + 1,
            int(turned.bottom()) - int(turned.top()) + 1};
}

// The bitmap's size before any divisor: the object's size in the current mode.
QSize object_bitmap_size(const CPR_WIN *window, const GpkObject *object) {
    QSize device(object->dev_w, object->dev_h), logical(object->w, object->h);
    if (shape_of(object->type) == G_IMAGE && object->image &&
        ImagingHooks().pictureRotation(object->image) != 0) {
        device = rotated_size(object->image, device.width(), device.height());
        logical = rotated_size(object->image, logical.width(), logical.height());
    }
    if (InScreenMode(window)) {
        const ObjectKind *kind = FindObjectKind(object->type);
        // Kinds with this flag draw their pen outside the object's own size, so the bitmap gets a
        // line width more on each of the two sides of both axes.
        if (kind && kind->pen_margin_in_picture)
            device += QSize(window->ScaleX(2 * object->line_width),
                            window->ScaleY(2 * object->line_width));
        return device;
    }
    // This size is unscaled; RenderObjectToDib multiplies it by the print factors in outside mode.
    return logical;
}

// The points of the current mode moved to the bitmap's origin (and, printing, multiplied by
// the reduced factors).
std::vector<std::int32_t> moved_points(const CPR_WIN *window, const GpkObject *object) {
    const bool screen = InScreenMode(window);
    const std::int32_t *points = screen ? object->dev_points : object->points;
    std::vector<std::int32_t> moved;
    // An object without points gives an empty list, and the kind is then painted with a count of
    // 0.
    if (!points || object->count <= 0) return moved;
    const int ox = screen ? object->dev_x : object->x, oy = screen ? object->dev_y : object->y;
    moved.assign(points, points + 2 * std::size_t(object->count));
    const bool outside = InOutsideMode(window);
    for (std::size_t i = 0; i < moved.size(); i += 2) {
        // The origin is taken off before scaling: with the object at x 10 and a factor of 3, a
        // point at 14 moves to 4 and then to 12.
        moved[i] -= ox;
        moved[i + 1] -= oy;
        if (outside) {
            moved[i] *= window->printScaleX;
            moved[i + 1] *= window->printScaleY;
        }
    }
    return moved;
}

void draw_image_at_origin(CPR_WIN *window, GpkObject *object, QSize size) {
    // The picture is loaded on first use and stays with the object for later painting.
    if (!object->image && object->name) object->image = ImagingHooks().loadPicture(object->name);
    std::int32_t crop[4] = {};
    if (object->image) PainterHooks().cropRect(object->image, crop);
    // The lease lasts only for this statement, so the context is given back before drawImage works
    // on the window.
    if (DrawContextLease dc(*window); dc) PaintImageObjectBorder(window, dc.get(), object);
    PainterHooks().drawImage(window, object->image, 0, 0, size.width(), size.height(),
                             object->image ? crop : nullptr, object->subtype == 4);
}

void draw_object_at_origin(CPR_WIN *window, GpkObject *object) {
    // The points are moved while the object still has its origins; once OriginAtZero has cleared
    // them, the subtraction would change nothing.
    const std::vector<std::int32_t> p = moved_points(window, object);
    const int n = int(p.size() / 2);
    const QSize mode_size =
        InScreenMode(window) ? QSize(object->dev_w, object->dev_h) : QSize(object->w, object->h);
    OriginAtZero at_zero(object);
    switch (shape_of(object->type)) {
    case G_IMAGE:
        draw_image_at_origin(window, object, mode_size);
        return;
    case G_BITMAP:
        if (object->bitmap)
            PainterHooks().stretchBitmap(window, object->bitmap, 0, 0, mode_size.width(),
                                         mode_size.height());
        return;
    default:
        break;
    }
    // Every other kind draws itself at the origin; fields and shadows are not part of the picture.
    const ObjectKind *kind = FindObjectKind(object->type);
    // For an unknown kind the bitmap keeps only its key colour.
    if (!kind) return;
    const ModeRect m = ObjectModeRect(window, object);
    const KindPaintRect at_origin{0, 0, m.w, m.h};
    // A kind's own painting at the origin goes before its general painting, which is used only
    // when there is no other.
    if (kind->paint_at_origin)
        kind->paint_at_origin(window, object, p.data(), n, at_origin);
    else if (kind->paint)
        kind->paint(window, object, p.data(), n, at_origin);
}

// The DIB brought back to full print scale from one rendered at 1 / divisor.
MemHandle enlarged_dib(MemHandle dib, int divisor) {
    ImagingCalls &img = Imaging();
    // Takes the DIB over at once, so it is freed if it cannot be wrapped.
    OwnedDib first(dib);
    const OwnedImage image(img.wrapDib(first.get()));
    if (!image.get()) return 0;
    first.release(); // the image holds it now
    const auto *info = static_cast<const std::int32_t *>(img.header(image.get(), nullptr));
    if (!info) return 0;
    // Words 1 and 2 of the header give the present width and height: 400 by 300 at divisor 2 is
    // resampled to 800 by 600.
    const OwnedImage resized(
        img.resample(image.get(), info[1] * divisor, info[2] * divisor, nullptr, 1));
    if (!resized.get()) return 0;
    // The DIB is taken while the resampled image still exists; both images are freed on return.
    return img.dib(resized.get(), 1, 0);
}

} // namespace

// Returns a DIB that the caller then owns, or 0 when the object is not live, is hidden, or some
// step fails.
MemHandle RenderObjectToDib(CPR_WIN *window, GpkObject *object, ColorRef key) {
    if (!window || !object || object->state != OBJECT_LIVE || object->hidden) return 0;
    if (!window_can_render(window)) return 0;
    const std::unique_ptr<DrawContext> memory = create_memory_context();
    if (!memory) return 0;
    const QSize size = object_bitmap_size(window, object);
    const bool outside = InOutsideMode(window);
    std::shared_ptr<Bitmap> bitmap;
    int divisor = 1;
    for (; divisor <= (outside ? MAX_PRINT_DIVISOR : 1); ++divisor) {
        // Multiplying before dividing keeps the rounding small: a width of 200 at factor 8 is
        // tried as 1600, 800 and 533. On screen there is one attempt, at the plain size.
        const int width = outside ? size.width() * window->printScaleX / divisor : size.width();
        const int height = outside ? size.height() * window->printScaleY / divisor : size.height();
        bitmap = create_compatible_bitmap(*memory, width, height);
        if (bitmap) break;
    }
    if (!bitmap || !memory->selectBitmap(bitmap)) return 0;
    // The whole bitmap gets the key colour first, so whatever the object does not cover can be
    // told by that colour.
    memory->selectBrush(solid_brush(key));
    memory->patBlt(0, 0, bitmap->width(), bitmap->height(), PATCOPY);
    {
        SubstituteContext substitute(window, memory.get(), divisor);
        // An object that is not shown still yields a DIB, filled with the key colour alone.
        if (object->shown) draw_object_at_origin(window, object);
    }
    // The window already has its own context back here. The flush brings drawing that is still
    // pending into the bitmap before it is copied.
    memory->flush();
    OwnedDib dib(Imaging().dibFromContext(memory->id(), 0, 0, 24, 0));
    if (!dib.get()) return 0;
    if (divisor == 1) return dib.release();
    // Ownership passes to enlarged_dib, which also sees to the handle when it fails.
    return enlarged_dib(dib.release(), divisor);
}
