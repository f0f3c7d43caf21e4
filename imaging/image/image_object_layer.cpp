/*
 * Connects the canvas to CPV2_Image by filling shared tables of function pointers, so that canvas
 * code can load, measure, animate and release pictures through them. The small adapters turn a
 * null picture into a harmless answer such as zero size or false before any method is called.
 * InstallImageObjects is the full start-up: it fills the hooks, then binds the effect calls by
 * ordinal and last reads the filter lists.
 */
#include "image/image_object_layer.h"

#include "app/canvas_view_services.h"
#include "canvas/image_names.h"
#include "canvas/object_imaging_hooks.h"
#include "effects/zarn_effects.h"
#include "image/cpv2_image.h"
#include "image/effect_calls.h"
#include "image/filter_lists.h"
#include "image/image_element.h"
#include "image/image_painting.h"
#include "image/image_seams.h"
#include "imaging/bitmaps/bitmap_loading.h"
#include "imaging/fills/fill_export.h"
#include "imaging/image/image_handle_layer.h"
#include "imaging/image/object_picture_calls.h"
#include "imaging/imaging_calls.h"

namespace {

// The image is built first and asked afterwards whether it loaded; a failed one is deleted here,
// so the caller gets either a loaded picture or null.
CPV2_Image *load_object_picture(const char *name) {
    auto *picture = new CImage_Element(name, 0, 1);
    if (picture->IsLoaded()) return picture;
    delete picture;
    return nullptr;
}

void object_picture_size(const CPV2_Image *picture, int *width, int *height) {
    *width = picture ? picture->GetWidth() : 0;
    *height = picture ? picture->GetHeight() : 0;
}

void delete_object_picture(CPV2_Image *picture) {
    CPV2_Image::Delete(picture);
}

void release_object_picture(CPV2_Image *picture) {
    if (picture) picture->Release();
}

bool copy_object_picture_to_clipboard(const CPV2_Image *picture) {
    // A null picture and a picture without a base handle both end as 0, which gives false without
    // calling the clipboard.
    const ImageId base = picture ? picture->GetBaseHandle() : 0;
    return base && Imaging().toClipboard(base) != 0;
}

// On false, delay and disposal are left unwritten, so the caller must check the result before
// reading them.
bool picture_frame_info(CPV2_Image *picture, int *delay, int *disposal) {
    if (!picture || !picture->firstFrame) return false;
    picture->GetFrameInfo(nullptr, nullptr, delay, disposal, nullptr);
    return true;
}

// A missing picture counts as being on its last frame.
bool picture_is_last_frame(CPV2_Image *picture) {
    return !picture || picture->IsLastFrame();
}

void picture_next_frame(CPV2_Image *picture) {
    if (picture) picture->NextFrame();
}

void picture_first_frame(CPV2_Image *picture) {
    if (picture) picture->FirstFrame();
}

std::string image_file_of_name(const char *name) {
    return ResolveImageFileName(name);
}

} // namespace

void InstallImageObjectHooks() {
    ObjectImagingHooks &hooks = ImagingHooks();
    hooks.loadPicture = load_object_picture;
    hooks.pictureSize = object_picture_size;
    hooks.deletePicture = delete_object_picture;
    hooks.releasePicture = release_object_picture;
    hooks.copyPictureToClipboard = copy_object_picture_to_clipboard;
    hooks.isPlainBitmap = [](const CPV2_Image *p) { return p && p->IsPlainBitmap(); };
    CanvasViewServices &view = ViewServices();
    view.frameInfo = picture_frame_info;
    view.isLastFrame = picture_is_last_frame;
    view.nextFrame = picture_next_frame;
    view.firstFrame = picture_first_frame;
    ImageSeams().findImageFile = image_file_of_name;
    InstallBitmapLoading();
    InstallFillExport();
    InstallObjectPictureCalls();
    InstallImagePainting();
    InstallImageHandles();
}

void InstallImageObjects() {
    InstallImageObjectHooks();
    // The effects library is linked; its ordinal table binds it.
    std::uint32_t count = 0;
    const OrdinalExport *effects = zarnEffects_ordinal_table(&count);
    // The binder asks for one ordinal at a time; the lambda scans the table and answers null for
    // an ordinal that is not in it.
    BindEffectCalls([&](std::uint32_t ordinal) -> void * {
        for (std::uint32_t i = 0; i < count; ++i)
            if (effects[i].ordinal == ordinal) return effects[i].function;
        return nullptr;
    });
    ReadImageFilterLists();
}
