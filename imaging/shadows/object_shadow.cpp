/*
 * Makes and draws the drop shadow of a canvas object. Rebuild renders the object over a key
 * colour, turns the opaque part into a mask, paints it in the shadow colour and keeps the result
 * as an image with alpha, softened by the diffusion. It works only while dirty is set, and drawing
 * uses whatever image the last build left. Colour and intensity are changed on the finished image,
 * while a new diffusion waits for the next Rebuild. The shadow owns its image but not the window
 * or the object.
 */
#include "image_export/object_shadow.h"

#include "app/windows/cpr_win.h"
#include "canvas/graphic_types.h"
#include "fields/object_dib.h"
#include "fields/paint_modes.h"
#include "htmlgen/host_exports.h"
#include "image/cpv2_image.h"
#include "image/effect_calls.h"
#include "image_export/alpha_images.h"
#include "imaging/imaging_calls.h"
#include "records/gpk_records.h"

#include <algorithm>

namespace {

constexpr std::uint32_t KEY_IS_ALPHA = 0x80000000;
constexpr ColorRef WHITE = 0xFFFFFF;
constexpr ColorRef BLACK = 0;

// The top-left corner of the object as the window draws now, after a picture's rotation.
void shadow_source_origin(const CPR_WIN *window, const GpkObject *object, int *x, int *y) {
    const ModeRect m = ObjectModeRect(window, object);
    // The sides are inclusive, hence the - 1; only the top-left corner is used after the rotation.
    ImgRect r{m.x, m.y, m.x + m.w - 1, m.y + m.h - 1};
    if (shape_of(object->type) == G_IMAGE && object->image)
        object->image->GetRotatedBounds(&r, 1, 1);
    *x = r.left;
    *y = r.top;
}

bool needs_blending(const GpkObject *object) {
    return IsLiveImageObject(object) && object->image->NeedsMask();
}

} // namespace

ObjectShadow::ObjectShadow(CPR_WIN *window_, GpkObject *object, int offset_x, int offset_y,
                           int intensity_, const ColorRef *colour_, const ColorRef *key_,
                           int diffusion_)
    : key(key_ ? *key_ : SHADOW_KEY_COLOUR), colour(colour_ ? *colour_ : BLACK), offsetX(offset_x),
      offsetY(offset_y), intensity(intensity_), diffusion(diffusion_), window(window_),
      owner(object) {}

ObjectShadow::~ObjectShadow() {
    FreeImage();
}

// The settings are copied, including a key that Rebuild may have swapped, but not the image; the
// copy has to build its own.
ObjectShadow *ObjectShadow::Clone(CPR_WIN *window_, GpkObject *copy) const {
    return new ObjectShadow(window_, copy, offsetX, offsetY, intensity, &colour, &key, diffusion);
}

// Bit 0 of flags destroys the shadow itself, so it must come from new and not be touched
// afterwards. Without it only the image goes.
void ObjectShadow::Delete(int flags) {
    if (flags & 1) {
        delete this;
        return;
    }
    FreeImage();
}

void ObjectShadow::FreeImage() {
    delete image;
    image = nullptr;
}

void ObjectShadow::Rebuild(CPR_WIN *window_, GpkObject *object) {
    if (!dirty || !window_ || !object) return;
    FreeImage();
    // An object that draws in the key colour would have holes in its shadow, so another key is
    // taken. The third key serves when the shadow's own colour is the second.
    if (key == SHADOW_KEY_COLOUR && (object->fgc == key || object->bgc == key))
        key = colour == SHADOW_SECOND_KEY ? SHADOW_THIRD_KEY : SHADOW_SECOND_KEY;
    if (const MemHandle source = RenderSource(window_, object)) BuildImage(window_, source);
    // Built or not, only a new change builds again: a failing object is not rendered on
    // every paint.
    dirty = 0;
}

// Returns a 32-bit DIB that the caller owns, or 0.
MemHandle ObjectShadow::RenderSource(CPR_WIN *window_, GpkObject *object) {
    SaveWindowImageOptions options;
    options.color_depth = 24;
    options.transparent_mode = 2;
    options.palette = 3;
    options.key_color = std::int32_t(key);
    // Paint flags are changed from here on, so each way out below has to call RestorePaintFlags.
    HideAlphaImages(window_);
    const MemHandle flat = RenderObjectToDib(window_, object, key);
    if (!flat) {
        RestorePaintFlags(window_);
        return 0;
    }
    const std::uint32_t key_word = key;
    const MemHandle dib = Imaging().convertDib(flat, 32, &key_word, 0);
    mem_free(flat);
    if (!dib) {
        RestorePaintFlags(window_);
        return 0;
    }
    int x = 0, y = 0;
    shadow_source_origin(window_, object, &x, &y);
    // This comes after the conversion because the picture is blended into the 32-bit DIB.
    if (needs_blending(object)) CompositeAlphaImageObject(window_, object, dib, x, y, options);
    RestorePaintFlags(window_);
    return dib;
}

void ObjectShadow::BuildImage(CPR_WIN *window_, MemHandle dib) {
    ImagingCalls &img = Imaging();
    const ImageId source = img.wrapDib(dib);
    if (!source) {
        // wrapDib takes over the DIB only when it succeeds; otherwise it is still ours to free.
        mem_free(dib);
        return;
    }
    // The alpha flag makes keyMask judge pixels by alpha, not by the key colour.
    img.setKeyColor(source, key | KEY_IS_ALPHA);
    const MemHandle mask_dib = img.keyMask(0, source, 0);
    const ImageId mask = mask_dib ? img.wrapDib(mask_dib) : 0;
    if (!mask) {
        if (mask_dib) mem_free(mask_dib);
        img.free(source);
        return;
    }
    // The mask is white where the source is transparent and black where it is opaque. White must
    // go first: with a white shadow, the other order would turn black into white and then
    // everything into the key.
    img.replaceColor(mask, WHITE, key);
    if (colour != BLACK) img.replaceColor(mask, BLACK, colour);
    ImageId shadow = img.convertDepth(mask, 32, 0);
    if (shadow) {
        Effects().copyAlpha(shadow, source);
        // From here the shape lives in the alpha alone. The key is painted over with the shadow
        // colour so that the diffusion cannot mix it into the soft edge.
        img.replaceColor(shadow, key, colour);
    }
    if (shadow && diffusion != 0) {
        // The radius grows with the print scale: diffusion 3 at scale 4 gives 12. A negative one
        // counts as 0.
        const int radius = diffusion * (InOutsideMode(window_) ? window_->printScaleX : 1);
        const ImageId soft = Effects().diffuse(shadow, std::uint32_t(std::max(radius, 0)));
        img.free(shadow);
        shadow = soft;
    }
    img.free(source);
    img.free(mask);
    // The old image goes even when the build failed, so an outdated shadow is not drawn.
    FreeImage();
    if (!shadow) return;
    image = new CPV2_Image(shadow, 0);
    image->SetTranslucence(intensity, 0);
}

// Shifts the rectangle by the offset and widens it by the diffusion. In outside mode both are
// scaled: offset 4, diffusion 3 and scale 2 move the left side by 8 - 6 = 2 and the right by 8 + 6
// = 14. In the window only the offset follows the zoom.
void ObjectShadow::ExtendRect(const CPR_WIN *window_, std::int32_t *rect) const {
    const int d = diffusion;
    if (InOutsideMode(window_)) {
        const int sx = window_->printScaleX, sy = window_->printScaleY;
        rect[0] += offsetX * sx - d * sx;
        rect[1] += offsetY * sy - d * sy;
        rect[2] += offsetX * sx + d * sx;
        rect[3] += offsetY * sy + d * sy;
        return;
    }
    const int ox = window_->unzoomedLines ? offsetX : window_->ScaleX(offsetX);
    const int oy = window_->unzoomedLines ? offsetY : window_->ScaleY(offsetY);
    rect[0] += ox - d;
    rect[1] += oy - d;
    rect[2] += ox + d;
    rect[3] += oy + d;
}

void ObjectShadow::Draw(DrawContext *dc, const std::int32_t *rect) {
    if (!image || !dc) return;
    const ImgRect target{rect[0], rect[1], rect[2], rect[3]};
    image->Draw(dc, &target, nullptr, 0);
}

void ObjectShadow::GetBounds(std::int32_t *rect, bool use_image) const {
    const int d = diffusion;
    ImgRect opaque{};
    if (use_image && image && Imaging().opaqueBounds(image->GetImageHandle(), &opaque)) {
        // Right and bottom come first, as they need the rectangle's old left and top.
        rect[2] = rect[0] + opaque.right;
        rect[3] = rect[1] + opaque.bottom;
        rect[1] += opaque.top;
        rect[0] += opaque.left;
        // This inset cancels the widening by d + 1 below, since the image's opaque part already
        // includes the soft edge.
        rect[0] += d + 1;
        rect[1] += d + 1;
        rect[2] -= d + 1;
        rect[3] -= d + 1;
    }
    // A soft edge spreads on both sides whatever the offset's sign.
    rect[0] += std::min(offsetX, 0) - d - 1;
    rect[2] += std::max(offsetX, 0) + d + 1;
    rect[1] += std::min(offsetY, 0) - d - 1;
    rect[3] += std::max(offsetY, 0) + d + 1;
}

void ObjectShadow::CompositeForExport(CPR_WIN *window_, GpkObject *object, MemHandle target,
                                      int origin_x, int origin_y,
                                      const SaveWindowImageOptions &options) {
    if (!image || !object->image) return;
    ImagingCalls &img = Imaging();
    const MemHandle own = img.dib(image->GetImageHandle(), 0, 0);
    const std::uint32_t key_word = std::uint32_t(options.key_color);
    const MemHandle blended = own ? img.convertDib(own, 32, &key_word, 0) : 0;
    if (!blended) return;
    const ImgRect crop = image->GetCropRect();
    const int d = diffusion;
    ImgRect r;
    if (options.last_word || window_->unzoomedLines || !InOutsideMode(window_)) {
        const bool logical = options.last_word || window_->unzoomedLines;
        const int x = logical ? object->x : object->dev_x, y = logical ? object->y : object->dev_y;
        const int w = logical ? object->w : object->dev_w, h = logical ? object->h : object->dev_h;
        r = {x + offsetX - d, y + offsetY - d, x + offsetX + w - 1, y + offsetY + h - 1};
    } else {
        const int sx = window_->printScaleX, sy = window_->printScaleY;
        // For x 10, offset 4, diffusion 2 and scale 3 the left side is (10 + 4 - 2) * 3 = 36.
        r = {(object->x + offsetX - d) * sx, (object->y + offsetY - d) * sy,
             (object->x + offsetX + object->w) * sx - 1,
             (object->y + offsetY + object->h) * sy - 1};
    }
    object->image->GetRotatedBounds(&r, 1, 1);
    // The target's own corner lies at origin_x, origin_y, so the position is taken relative to it.
    // Only the converted copy is freed afterwards, not the DIB it came from.
    img.blendDib(target, blended, &crop, r.left - origin_x, r.top - origin_y);
    mem_free(blended);
}

void ObjectShadow::SetIntensity(int value) {
    intensity = value;
    if (image) image->SetTranslucence(value, 0);
}

void ObjectShadow::SetColour(ColorRef value) {
    // The image is recoloured before the member changes, because the old colour is what has to be
    // found in it.
    if (image) image->ReplaceColor(colour, value);
    colour = value;
}

void ObjectShadow::SetDiffusion(int value) {
    diffusion = value;
    // The blur is baked into the image's alpha, so it takes a new build.
    dirty = 1;
}
