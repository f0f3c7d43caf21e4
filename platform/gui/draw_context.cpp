// Lifetime, selections, mapping and clipping of the drawing contexts. The painter is begun on
// first use and ended by flush(), before the surface's pixels are touched directly, and when
// the context goes away; a printer's painter stays active until then, since ending it ends
// the document.
#include "platform/gui/draw_context.h"

#include "platform/gui/backing_image.h"
#include "platform/gui/bitmap.h"

#include <QPagedPaintDevice>
#include <QWidget>

#include <cmath>
#include <unordered_map>

namespace {

// Maps ids to live contexts without owning them. Nothing is locked, so contexts must be created,
// looked up and destroyed on one thread.
struct ContextRegistry {
    std::unordered_map<std::uint32_t, DrawContext *> live;
    std::uint32_t next_id = 1;
    int memory_contexts = 0;
    int memory_limit = 1 << 16;
};

ContextRegistry &context_registry() {
    // Built on first use, so a context created during static initialisation already finds it.
    static ContextRegistry registry;
    return registry;
}

std::uint32_t register_context(DrawContext *context) {
    ContextRegistry &r = context_registry();
    // Id 0 is never handed out. After the counter wraps around, ids still in use are skipped.
    while (r.next_id == 0 || r.live.count(r.next_id))
        ++r.next_id;
    const std::uint32_t id = r.next_id++;
    r.live[id] = context;
    return id;
}

// value * numerator / denominator, rounded to nearest, without 32-bit overflow.
int scale_rounded(std::int64_t value, int numerator, int denominator) {
    // Halves round away from zero: 7 * 3 / 2 gives 11 and -7 * 3 / 2 gives -11.
    return int(std::llround(double(value) * numerator / denominator));
}

} // namespace

// Starts on a bitmap of one pixel, so there is a surface before selectBitmap() supplies a larger
// one. Only this constructor counts towards the memory limit.
DrawContext::DrawContext() : id_(register_context(this)), bitmap_(create_color_bitmap(1, 1)) {
    ++context_registry().memory_contexts;
}

// The owner must outlive the context, because the destructor may still notify it.
DrawContext::DrawContext(BackingImageOwner &owner) : id_(register_context(this)), owner_(&owner) {}

DrawContext::DrawContext(QPagedPaintDevice &printer)
    : id_(register_context(this)), printer_(&printer), printing_(true) {}

DrawContext::~DrawContext() {
    // The painter ends first, while its surface still exists and before the owner is told that the
    // picture changed. The counter goes down only for contexts that the default constructor
    // counted.
    if (painter_.isActive()) painter_.end();
    if (owner_ && drawn_) owner_->backingImageChanged();
    if (!owner_ && !printer_) --context_registry().memory_contexts;
    context_registry().live.erase(id_);
}

DrawContext *DrawContext::fromId(std::uint32_t id) {
    auto &live = context_registry().live;
    auto it = live.find(id);
    // An id whose context is gone gives null, since the destructor removes it from the map.
    return it == live.end() ? nullptr : it->second;
}

std::unique_ptr<DrawContext> create_memory_context() {
    // The limit is tested only here. Lowering it below the current count destroys nothing but
    // refuses new contexts until enough have gone.
    if (context_registry().memory_contexts >= context_registry().memory_limit) return nullptr;
    return std::make_unique<DrawContext>();
}

void set_memory_context_limit(int count) {
    context_registry().memory_limit = count;
}

std::shared_ptr<Bitmap> create_compatible_bitmap(const DrawContext &, int width, int height) {
    return create_color_bitmap(width, height);
}

int radial_distance(QPoint centre, QPoint point) {
    const std::int64_t dx = std::int64_t(point.x()) - centre.x();
    const std::int64_t dy = std::int64_t(point.y()) - centre.y();
    // Differences are taken in 64 bits and the root is cut off, not rounded: a step of (3,4) gives
    // 5, and (1,1) gives 1.
    return int(std::sqrt(double(dx * dx + dy * dy)));
}

// Null for a printer, which has neither owner nor bitmap; callers use that to tell printing apart.
QImage *DrawContext::surface() const {
    if (owner_) return &owner_->backingImage();
    return bitmap_ ? &bitmap_->image() : nullptr;
}

QImage *DrawContext::surfaceForWriting() {
    QImage *pixels = surface();
    if (!pixels) return nullptr;
    // Ends the painter and records the change in advance, since the caller writes the pixels after
    // this returns.
    flush();
    markDrawn();
    return pixels;
}

QPainter &DrawContext::painter() {
    if (!painter_.isActive()) {
        QPaintDevice *device = printer_ ? static_cast<QPaintDevice *>(printer_) : surface();
        painter_.begin(device);
        // Each newly begun painter has lost its settings, so opacity and clip are kept in the
        // context and applied again here.
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setOpacity(opacity_);
        if (clip_) painter_.setClipRegion(*clip_);
    }
    return painter_;
}

qreal DrawContext::setOpacity(qreal opacity) {
    if (painter_.isActive()) painter_.setOpacity(opacity);
    // Returns the previous opacity so that a caller can restore it. Without an active painter the
    // new value takes effect at the next begin.
    return std::exchange(opacity_, opacity);
}

int DrawContext::deviceCaps(int index) const {
    constexpr int kScreenDpi = 96;
    const QImage *pixels = surface();
    const QSize size = printer_ ? QSize(printer_->width(), printer_->height())
                       : pixels ? pixels->size()
                                : QSize();
    const int dpi_x = printer_ ? printer_->logicalDpiX() : kScreenDpi;
    const int dpi_y = printer_ ? printer_->logicalDpiY() : kScreenDpi;
    QRect paper, printable;
    if (printer_) {
        paper = printer_->pageLayout().fullRectPixels(dpi_x);
        printable = printer_->pageLayout().paintRectPixels(dpi_x);
    }
    switch (index) {
    case HORZRES:
        return size.width();
    case VERTRES:
        return size.height();
    case HORZSIZE:
        // Converts pixels to millimetres at 25.4 per inch: 960 pixels at 96 dpi are 254. Without a
        // printer the size is that of the surface, not of the monitor.
        return int(std::lround(size.width() * 25.4 / dpi_x));
    case VERTSIZE:
        return int(std::lround(size.height() * 25.4 / dpi_y));
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case LOGPIXELSX:
        return dpi_x;
    case LOGPIXELSY:
        return dpi_y;
    case PHYSICALWIDTH:
        return paper.width();
    case PHYSICALHEIGHT:
        return paper.height();
    case PHYSICALOFFSETX:
        return printable.left() - paper.left();
    case PHYSICALOFFSETY:
        return printable.top() - paper.top();
    default:
        return 0;
    }
}

bool DrawContext::newPage() {
    if (!printer_) return false;
    // The painter has to be active before a page can be added, so it is begun even if nothing was
    // drawn yet.
    painter();
    return printer_->newPage();
}

bool DrawContext::beginDocument() {
    if (!printer_) return false;
    return painter().isActive();
}

void DrawContext::flush() {
    if (painter_.isActive() && !printer_) painter_.end();
}

void DrawContext::showOnScreen() {
    flush();
    if (!owner_ || !drawn_) return;
    // Inside the toolkit's paint event of the view the picture is shown when the event ends.
    auto *view = dynamic_cast<QWidget *>(owner_);
    // repaint() draws at once, and calling it inside the view's own paint event would recurse.
    // Hidden views and owners that are no widgets are only notified.
    if (view && view->isVisible() && !view->testAttribute(Qt::WA_WState_InPaintEvent))
        view->repaint();
    else
        owner_->backingImageChanged();
}

std::shared_ptr<Bitmap> DrawContext::selectBitmap(std::shared_ptr<Bitmap> bitmap) {
    // Returns the previously selected bitmap, or null when the change is refused, as for
    // monochrome bitmaps and contexts not drawing in memory.
    if (owner_ || printer_ || !bitmap || bitmap->monochrome()) return nullptr;
    // An active painter still draws on the old image, so it must end before the bitmap changes.
    flush();
    return std::exchange(bitmap_, std::move(bitmap));
}

int DrawContext::setMapMode(int mode) {
    if (mode != MM_TEXT && mode != MM_ANISOTROPIC) return 0;
    // MM_TEXT goes back to one unit per pixel but keeps both origins. The result is the previous
    // mode, with 0 meaning refused.
    if (mode == MM_TEXT) window_ext_ = viewport_ext_ = QSize(1, 1);
    return std::exchange(map_mode_, mode);
}

bool DrawContext::setWindowExt(QSize extent) {
    // Zero extents are refused because each extent is a divisor in one direction of the mapping.
    if (map_mode_ != MM_ANISOTROPIC || extent.width() == 0 || extent.height() == 0) return false;
    window_ext_ = extent;
    return true;
}

bool DrawContext::setViewportExt(QSize extent) {
    if (map_mode_ != MM_ANISOTROPIC || extent.width() == 0 || extent.height() == 0) return false;
    viewport_ext_ = extent;
    return true;
}

// Subtracts the window origin, scales, then adds the viewport origin. With window extent 100 and
// origin 10, viewport extent 200 and origin 5, x = 30 becomes 20 * 200 / 100 + 5 = 45.
QPoint DrawContext::lpToDp(QPoint p) const {
    return QPoint(scale_rounded(std::int64_t(p.x()) - window_org_.x(), viewport_ext_.width(),
                                window_ext_.width()) +
                      viewport_org_.x(),
                  scale_rounded(std::int64_t(p.y()) - window_org_.y(), viewport_ext_.height(),
                                window_ext_.height()) +
                      viewport_org_.y());
}

// The inverse of lpToDp(), except that rounding can lose units when the viewport is the coarser
// side.
QPoint DrawContext::dpToLp(QPoint p) const {
    return QPoint(scale_rounded(std::int64_t(p.x()) - viewport_org_.x(), window_ext_.width(),
                                viewport_ext_.width()) +
                      window_org_.x(),
                  scale_rounded(std::int64_t(p.y()) - viewport_org_.y(), window_ext_.height(),
                                viewport_ext_.height()) +
                      window_org_.y());
}

int DrawContext::deviceWidth(int logical) const {
    // A length ignores the origins, and its sign is dropped so that a mirrored axis still gives a
    // positive width.
    return std::abs(scale_rounded(logical, viewport_ext_.width(), window_ext_.width()));
}

QPointF DrawContext::textScale() const {
    return QPointF(std::abs(double(viewport_ext_.width()) / window_ext_.width()),
                   std::abs(double(viewport_ext_.height()) / window_ext_.height()));
}

QRect DrawContext::deviceRect(int left, int top, int right, int bottom) const {
    const QPoint a = lpToDp(QPoint(left, top)), b = lpToDp(QPoint(right, bottom));
    // Corners are ordered for mirrored axes, and 1 comes off because QRect includes its last
    // pixel: 0 to 10 ends at pixel 9 with width 10. Equal edges give an empty rectangle.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

// The region is in device pixels and is copied; null removes the clip. With no painter active it
// is only stored, and painter() applies it later.
void DrawContext::selectClipRegion(const QRegion *region) {
    if (region)
        clip_ = *region;
    else
        clip_.reset();
    if (!painter_.isActive()) return;
    if (clip_) {
        // After clipping was switched off, the raster engine ignores a region that is not a
        // plain rectangle unless clipping is switched on again first.
        painter_.setClipping(true);
        painter_.setClipRegion(*clip_);
    } else {
        painter_.setClipping(false);
    }
}

bool DrawContext::offsetClipRegion(int dx, int dy) {
    if (!clip_) return false;
    // Mapping both the offset and the zero point and subtracting cancels the origins, leaving only
    // the scale.
    const QRegion moved = clip_->translated(lpToDp(QPoint(dx, dy)) - lpToDp(QPoint(0, 0)));
    selectClipRegion(&moved);
    return true;
}

void DrawContext::intersectClipRect(const EdgeRect &logical) {
    const QRect box = deviceRect(logical.left, logical.top, logical.right, logical.bottom);
    // Without a clip the whole surface or page is the starting area. An empty result is still set
    // as a clip and hides all drawing, unlike having none.
    QRegion whole;
    if (clip_)
        whole = *clip_;
    else if (const QImage *s = surface())
        whole = QRegion(s->rect());
    else
        whole = QRegion(QRect(0, 0, printer_->width(), printer_->height()));
    const QRegion clipped = whole.intersected(box);
    selectClipRegion(&clipped);
}
