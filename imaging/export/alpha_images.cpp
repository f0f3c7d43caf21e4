/*
 * Keeps pictures that need blending out of the ordinary painting and blends them into the painted
 * bitmap later. The two halves communicate through the shown flag of the objects: HideAlphaImages
 * sets it to 0, and CompositeAlphaImages blends the live pictures still at 0 and puts the flag
 * back to 1. Hiding therefore has to come before painting, and compositing after it.
 */
#include "image_export/alpha_images.h"

#include "app/windows/cpr_win.h"
#include "canvas/graphic_types.h"
#include "fields/paint_modes.h"
#include "htmlgen/host_exports.h"
#include "image/cpv2_image.h"
#include "image_export/object_shadow.h"
#include "imaging/imaging_calls.h"
#include "records/gpk_records.h"

namespace {

// The picture's rectangle as the export draws it.
ImgRect export_picture_rect(const CPR_WIN *window, const GpkObject *o,
                            const SaveWindowImageOptions &options) {
    int x = o->x, y = o->y, w = o->w, h = o->h;
    // With last_word set, the object's x, y, w and h are used unscaled; otherwise the window's
    // mode picks print scaling, device coordinates or, with unzoomedLines, the same plain values.
    if (!options.last_word) {
        if (InOutsideMode(window)) {
            x *= window->printScaleX, w *= window->printScaleX;
            y *= window->printScaleY, h *= window->printScaleY;
        } else if (!window->unzoomedLines) {
            x = o->dev_x, y = o->dev_y, w = o->dev_w, h = o->dev_h;
        }
    }
    // Right and bottom are inclusive: x 10 and w 100 give left 10 and right 109.
    return {x, y, x + w - 1, y + h - 1};
}

void composite_hidden(CPR_WIN *window, GpkObject *o, MemHandle target, int origin_x, int origin_y,
                      const SaveWindowImageOptions &options) {
    if (!o->shown && IsLiveImageObject(o))
        CompositeAlphaImageObject(window, o, target, origin_x, origin_y, options);
    // Set even when nothing was blended, so an object reached twice is drawn once and a whole-page
    // pass leaves the flags at 1.
    o->shown = 1;
}

} // namespace

bool IsLiveImageObject(const GpkObject *o) {
    return o && o->kind == RECORD_OBJECT && o->state == OBJECT_LIVE && !o->hidden &&
           shape_of(o->type) == G_IMAGE && o->image && o->image->IsLoaded();
}

std::vector<GpkObject *> HideAlphaImages(CPR_WIN *window) {
    std::vector<GpkObject *> hidden;
    if (!window->valid || !window->gpkList) return hidden;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
        if (IsLiveImageObject(o) && o->image->NeedsMask()) {
            o->shown = 0;
            hidden.push_back(o);
        }
    return hidden;
}

void RestorePaintFlags(CPR_WIN *window) {
    if (!window->gpkList) return;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
        o->shown = 1;
}

void CompositeAlphaImageObject(CPR_WIN *window, GpkObject *o, MemHandle target, int origin_x,
                               int origin_y, const SaveWindowImageOptions &options) {
    if (o->shadow) o->shadow->CompositeForExport(window, o, target, origin_x, origin_y, options);
    CPV2_Image *picture = o->image;
    const ImgRect crop = picture->GetCropRect();
    const ImgRect rect = export_picture_rect(window, o, options);
    picture->PrepareRendering(&rect, &crop);
    ImagingCalls &img = Imaging();
    const MemHandle own = img.dib(picture->GetImageHandle(), 0, 0);
    const std::uint32_t key = std::uint32_t(options.key_color);
    const MemHandle blended = own ? img.convertDib(own, 32, &key, 0) : 0;
    // The shadow, if there is one, is already in the target at this point; only the picture is
    // skipped.
    if (!blended) return;
    const ImgRect from = picture->MapCropToDisplay(crop, 0);
    ImgRect bounds = rect;
    picture->GetRotatedBounds(&bounds, 1, 1);
    // The position is relative to the bitmap: bounds.left 120 with origin_x 100 lands in column
    // 20.
    img.blendDib(target, blended, &from, bounds.left - origin_x, bounds.top - origin_y);
    // Only the converted copy is freed; own came from the picture's image handle and is left
    // alone.
    mem_free(blended);
}

void CompositeAlphaImages(CPR_WIN *window, MemHandle target, int origin_x, int origin_y,
                          const SaveWindowImageOptions &options) {
    GpkList *list = window->gpkList;
    if (!list) return;
    if (options.page) {
        for (GpkObject *o = list->first; o; o = o->z_next)
            composite_hidden(window, o, target, origin_x, origin_y, options);
        return;
    }
    for (void *s = list->selection; s;) {
        if (static_cast<GpkObject *>(s)->kind == RECORD_GROUP) {
            auto *group = static_cast<GpkGroup *>(s);
            for (GpkMember *m = group->members; m; m = m->next)
                composite_hidden(window, m->object, target, origin_x, origin_y, options);
            s = group->sel_next;
        } else {
            auto *o = static_cast<GpkObject *>(s);
            composite_hidden(window, o, target, origin_x, origin_y, options);
            s = o->sel_next;
        }
    }
    // HideAlphaImages also hid pictures outside the selection, and those are still at 0 here.
    RestorePaintFlags(window);
}
