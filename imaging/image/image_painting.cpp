// The pictures of canvas objects as the object painter, the canvas view and the object
// creators ask for them: drawing into a window's context (fitted when asked, scaled again for
// the printer), the crop, the rotated bounds and the rotation.
#include "image/image_painting.h"

#include "app/canvas_view_services.h"
#include "app/windows/cpr_win.h"
#include "canvas/object_imaging_hooks.h"
#include "fields/painter_seams.h"
#include "image/cpv2_image.h"
#include "platform/gui/draw_context.h"
#include "records/layout_box.h"

#include <algorithm>
#include <limits>

namespace {

constexpr ColorRef PLACEHOLDER_BLUE = 0xFF0000, PLACEHOLDER_RED = 0x0000FF;

void draw_missing_picture(CPR_WIN *window, DrawContext *dc, int x, int y, int w, int h) {
    if (window->mode != MODE_DESIGN) return;
    const bool blue_page = window->layoutBox && window->layoutBox->background == PLACEHOLDER_BLUE;
    const Pen old_pen = dc->selectPen(null_pen());
    const Brush old_brush =
        dc->selectBrush(hatch_brush(HS_BDIAGONAL, blue_page ? PLACEHOLDER_RED : PLACEHOLDER_BLUE));
    const int old_mode = dc->setBkMode(TRANSPARENT);
    dc->rectangle(x, y, x + w, y + h);
    dc->setBkMode(old_mode);
    dc->selectBrush(old_brush);
    dc->selectPen(old_pen);
}

ImgRect rect_of(const std::int32_t *r) {
    return {r[0], r[1], r[2], r[3]};
}

// How many times the picture's span goes into the rectangle's; a picture one pixel across has
// no span and fits any rectangle.
double span_ratio(int rectangle, int picture) {
    return picture > 0 ? double(rectangle) / picture : std::numeric_limits<double>::infinity();
}

} // namespace

void FitImageInRect(const CPV2_Image &image, ImgRect &r) {
    const int W = r.right - r.left - 1, H = r.bottom - r.top - 1;
    const int w = image.GetSourceWidth() - 1, h = image.GetSourceHeight() - 1;
    const double ry = span_ratio(H, h), rx = span_ratio(W, w);
    int x0, y0, x1, y1;
    if (ry >= 1.0 && rx >= 1.0) {
        x0 = (W - w) / 2;
        y0 = (H - h) / 2;
        x1 = x0 + w;
        y1 = y0 + h;
    } else {
        const double s = ry >= rx ? rx : ry;
        // Pictures of one or two pixels across would turn the half spans round.
        const double hw = std::max(0, (w - 2) / 2) * s, hh = std::max(0, (h - 2) / 2) * s;
        x0 = int((W - 2) / 2 - hw);
        x1 = int((W - 2) / 2 + hw);
        y0 = int((H - 2) / 2 - hh);
        y1 = int((H - 2) / 2 + hh);
    }
    r.left += x0;
    r.top += y0;
    r.right += x1 - W;
    r.bottom += y1 - H;
}

void DrawImageElement(CPR_WIN *window, CPV2_Image *image, int x, int y, int width, int height,
                      const std::int32_t *crop, bool scale) {
    DrawContextLease dc(*window);
    if (!dc) return;
    const ColorRef old_text = dc->setTextColor(0x000000);
    if (!image || !image->IsLoaded()) {
        draw_missing_picture(window, dc.get(), x, y, width, height);
    } else {
        ImgRect r{x, y, x + width - 1, y + height - 1};
        if (scale) FitImageInRect(*image, r);
        const ImgRect source = crop ? rect_of(crop) : ImgRect{};
        if (!window->printing) {
            image->Draw(dc.get(), &r, crop ? &source : nullptr, 0);
        } else {
            r = {r.left * window->printScaleX, r.top * window->printScaleY,
                 r.right * window->printScaleX, r.bottom * window->printScaleY};
            image->DrawToDevice(dc.get(), &r, crop ? &source : nullptr, 1);
        }
    }
    dc->setTextColor(old_text);
}

namespace {

void picture_turned_bounds(CPV2_Image *image, std::int32_t *rect, int with_handle) {
    if (!image) return;
    ImgRect r = rect_of(rect);
    image->GetRotatedBounds(&r, 1, with_handle);
    rect[0] = r.left, rect[1] = r.top, rect[2] = r.right, rect[3] = r.bottom;
}

void picture_rotated_bounds(CPV2_Image *image, std::int32_t *rect) {
    picture_turned_bounds(image, rect, 1);
}

void picture_crop_rect(CPV2_Image *image, std::int32_t *rect) {
    const ImgRect r = image ? image->GetCropRect() : ImgRect{};
    rect[0] = r.left, rect[1] = r.top, rect[2] = r.right, rect[3] = r.bottom;
}

// A size from the definition crops the picture to it; an alpha picture is rebuilt at once.
void set_picture_crop(CPV2_Image *image, int width, int height) {
    if (!image) return;
    image->SetCrop(0, 0, width - 1, height - 1, 0);
    if (!image->HasAlpha()) return;
    const ImgRect crop = image->GetCropRect();
    const ImgRect target{0, 0, crop.right - crop.left, crop.bottom - crop.top};
    image->PrepareRendering(&target, &crop);
}

int picture_rotation(const CPV2_Image *image) {
    return image ? image->GetRotation() : 0;
}

} // namespace

void InstallImagePainting() {
    ObjectPainterHooks &painter = PainterHooks();
    painter.drawImage = DrawImageElement;
    painter.cropRect = picture_crop_rect;
    painter.rotatedBounds = picture_rotated_bounds;
    ObjectImagingHooks &imaging = ImagingHooks();
    imaging.setPictureCrop = set_picture_crop;
    imaging.pictureRotation = picture_rotation;
    imaging.rotatedPictureBounds = picture_turned_bounds;
    ViewServices().rotatedBounds = picture_rotated_bounds;
}
