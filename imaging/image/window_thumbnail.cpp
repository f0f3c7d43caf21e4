/*
 * Paints a window's page into an off-screen bitmap and turns the result into an image element. The
 * picture passes from the memory context to a QImage, is scaled if asked, then becomes a packed
 * bitmap and an imaging handle. While painting, the window's own page rectangle and extent are
 * swapped for the full page and put back afterwards. Each stage that fails ends the work with
 * null.
 */
#include "imaging/image/window_thumbnail.h"

#include "app/canvas_view_services.h"
#include "app/windows/cpr_win.h"
#include "fields/page_painting.h"
#include "image/image_element.h"
#include "imaging/imaging_calls.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/packed_dib.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace {

// The page rectangle and extent cover the whole page while it is drawn.
class WholePage {
public:
    // Saves both fields before overwriting them; each must have room for four 32-bit values. The
    // window has to outlive this object, since the destructor writes the saved values back.
    WholePage(CPR_WIN *window, int width, int height) : window_(window) {
        std::memcpy(rect_, window->pageRect, sizeof rect_);
        std::memcpy(extent_, window->pageExtent, sizeof extent_);
        const std::int32_t page[4] = {0, 0, width, height};
        std::memcpy(window->pageRect, page, sizeof page);
        std::memcpy(window->pageExtent, page, sizeof page);
    }
    ~WholePage() {
        std::memcpy(window_->pageRect, rect_, sizeof rect_);
        std::memcpy(window_->pageExtent, extent_, sizeof extent_);
    }
    // A copy would write the saved values back a second time, at a moment nobody expects.
    WholePage(const WholePage &) = delete;
    WholePage &operator=(const WholePage &) = delete;

private:
    CPR_WIN *window_;
    std::int32_t rect_[4], extent_[4];
};

QImage page_picture(CPR_WIN *window, int width, int height) {
    auto dc = create_memory_context();
    auto bitmap = dc ? create_compatible_bitmap(*dc, width, height) : nullptr;
    if (!bitmap || !dc->selectBitmap(bitmap)) return {};
    {
        // The inner block bounds the swap: the window has its context back before the rectangles
        // are restored.
        WholePage page(window, width, height);
        window->UseOutsideDC(dc.get(), window->view);
        window->renderingImage = 1;
        // The background goes first, or it would cover the objects.
        PaintPageArea(window, dc.get());
        PaintWindowObjects(PAINT_ALL_OBJECTS, window);
        window->renderingImage = 0;
        window->ReturnOutsideDC(window->view);
    }
    // Pending drawing must reach the bitmap before its pixels are read.
    dc->flush();
    return bitmap->image().convertToFormat(QImage::Format_RGB32);
}

} // namespace

CPV2_Image *RenderWindowThumbnail(CPR_WIN *window, int width, int depth) {
    if (!window || window->closed) return nullptr;
    // A page size that is not positive falls back to the view's size, and to 0 without a view,
    // which the check below refuses.
    const int page_width = window->pageWidth > 0 ? window->pageWidth
                           : window->view        ? window->view->width()
                                                 : 0;
    const int page_height = window->pageHeight > 0 ? window->pageHeight
                            : window->view         ? window->view->height()
                                                   : 0;
    if (page_width <= 0 || page_height <= 0) return nullptr;
    QImage picture = page_picture(window, page_width, page_height);
    if (picture.isNull()) return nullptr;
    // Both sizes must be positive: 200 by 0 keeps the page's size. Proportions are not kept, so an
    // 800 by 600 page asked at 100 by 100 is squeezed.
    if (width > 0 && depth > 0)
        picture = picture.scaled(width, depth, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const MemHandle dib = export_packed_dib(picture, 24);
    if (!dib) return nullptr;
    const ImageId handle = Imaging().wrapDib(dib);
    // Without a handle the packed bitmap still belongs to this function and has to be freed here.
    if (!handle) {
        mem_free(dib);
        return nullptr;
    }
    auto *thumbnail = new CImage_Element(handle, 0);
    if (thumbnail->IsLoaded()) return thumbnail;
    delete thumbnail;
    return nullptr;
}
