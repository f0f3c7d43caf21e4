// Which pixels of a CPV2_Image are shown: the crop and its mapping between source and
// displayed pixels, the transparency of the handles, the opaque area and hits, the mask that
// is rendered with the image, and the edge anti-alias mask.
#include "image/cpv2_image.h"

#include "bitmap_header.h"
#include "effects/pixel_block.h"
#include "image/alias_array.h"
#include "image/imaging_environment.h"
#include "imaging/colour_set.h"
#include "imaging/imaging_calls.h"
#include "platform/base/movable_memory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A source coordinate on the displayed scale; a one-pixel side maps to 0.
int crop_to_display(double full, int x, int source_size) {
    if (source_size <= 1) return 0;
    return int((full - 1.0) * x / (source_size - 1));
}

int display_to_crop(double full, int x, int source_size) {
    const double span = full - 1.0 > 0.0 ? full - 1.0 : 1.0;
    return int(x * double(source_size - 1) / span);
}

// Far-apart rows first, every eighth from the top, then the rows after those: neighbouring rows
// of a photo repeat each other's colours, so a count with a limit reaches it sooner.
constexpr std::size_t ROW_STEP = 8;

template <class Row> void rows_spread_out(std::size_t rows, Row row) {
    for (std::size_t first = 0; first < ROW_STEP; ++first)
        for (std::size_t y = first; y < rows; y += ROW_STEP)
            if (!row(y)) return;
}

// The colours of a plain 24-bit packed bitmap (a photo's), counted until `at_most` are seen;
// -1 for any other bitmap.
int plain_bitmap_colours(const unsigned char *block, std::size_t size, int at_most) {
    zarn_effects::BitmapInfoHeader h{};
    if (size < sizeof h) return -1;
    std::memcpy(&h, block, sizeof h);
    if (h.biSize != sizeof h || h.biBitCount != 24 || h.biCompression != zarn_effects::kBiRgb ||
        h.biClrUsed != 0 || h.biWidth <= 0 || h.biHeight == 0)
        return -1;
    const std::size_t width = std::size_t(h.biWidth), rows = std::size_t(std::abs(h.biHeight));
    const std::size_t stride = (width * 3 + 3) & ~std::size_t(3);
    if (rows > (size - sizeof h) / stride) return -1;
    const unsigned char *first_row = block + sizeof h;
    // Kept empty between counts: clearing 2 MB for every photo would cost more than the count.
    thread_local ColourSet seen;
    std::int64_t counted = 0;
    std::size_t visited = 0;
    rows_spread_out(rows, [&](std::size_t y) {
        if (counted >= at_most) return false;
        for_each_bgr_pixel(first_row + y * stride, width,
                           [&](std::uint32_t rgb) { counted += seen.add_counting(rgb); });
        ++visited;
        return true;
    });
    rows_spread_out(rows, [&](std::size_t y) {
        if (visited == 0) return false;
        for_each_bgr_pixel(first_row + y * stride, width,
                           [&](std::uint32_t rgb) { seen.clear_word_of(rgb); });
        --visited;
        return true;
    });
    return int(std::min<std::int64_t>(counted, at_most));
}

} // namespace

void CPV2_Image::SetCrop(int left, int top, int right, int bottom, int displayed) {
    const int sw = image_header::width(sourceHeader), sh = image_header::height(sourceHeader);
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (right == 0) right = sw;
    if (bottom == 0) bottom = sh;
    if (right < left) left = 0;
    if (bottom < top) top = 0;
    if (nextFrame) nextFrame->SetCrop(left, top, right, bottom, displayed);
    if (!displayed || !rendered) {
        crop = {left, top, right, bottom};
    } else {
        int l = display_to_crop(fullWidth, left, sw), r = display_to_crop(fullWidth, right, sw);
        int t = display_to_crop(fullHeight, top, sh), b = display_to_crop(fullHeight, bottom, sh);
        crop = {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
        if (crop.right - crop.left + 1 > sw) crop.right = crop.left - 1 + sw;
        if (crop.bottom - crop.top + 1 > sh) crop.bottom = crop.top - 1 + sh;
        // Mirrored pixel x shows source pixel size - 1 - x.
        if (effects.mirrorVertical) {
            const int t = crop.top;
            crop.top = sh - 1 - crop.bottom;
            crop.bottom = sh - 1 - t;
        }
        if (effects.mirrorHorizontal) {
            const int l = crop.left;
            crop.left = sw - 1 - crop.right;
            crop.right = sw - 1 - l;
        }
        keepFullSize = 1;
    }
    if (crop.right > sw - 1) {
        crop.right = sw - 1;
        crop.left = std::min(crop.left, crop.right);
    }
    if (crop.bottom > sh - 1) {
        crop.bottom = sh - 1;
        crop.top = std::min(crop.top, crop.bottom);
    }
    if (mask || HasEffects()) dirty = 1;
}

ImgRect CPV2_Image::MapCropToDisplay(const ImgRect &in, int whole) const {
    const CPV2_Image *c = Current();
    if (!c->rendered) return in;
    if (whole) return {0, 0, c->GetWidth() - 1, c->GetHeight() - 1};
    const int sw = image_header::width(c->sourceHeader), sh = image_header::height(c->sourceHeader);
    return {crop_to_display(c->fullWidth, in.left, sw), crop_to_display(c->fullHeight, in.top, sh),
            crop_to_display(c->fullWidth, in.right, sw),
            crop_to_display(c->fullHeight, in.bottom, sh)};
}

int CPV2_Image::IsCroppedOrScaled() const {
    const CPV2_Image *c = Current();
    return c->crop.right - c->crop.left + 1 != image_header::width(c->sourceHeader) ||
                   c->crop.bottom - c->crop.top + 1 != image_header::height(c->sourceHeader)
               ? 1
               : 0;
}

std::uint32_t CPV2_Image::GetTransparency() const {
    std::uint32_t info = 0;
    const ImageId handle = GetImageHandle();
    if (!handle || !Imaging().transparency(handle, &info)) return 0;
    return info;
}

int CPV2_Image::HasTransparency() const {
    const CPV2_Image *c = Current();
    if (HasAlpha() && !c->mask && !HasEffects()) return 0;
    return GetTransparency() != 0 || c->mask ? 1 : 0;
}

int CPV2_Image::ReplaceColor(std::uint32_t old_colour, std::uint32_t new_colour) {
    CPV2_Image *c = Current();
    for (ImageId h : {c->renderedDisplay, c->rendered, c->displayCopy, c->source})
        if (h) Imaging().replaceColor(h, old_colour, new_colour);
    return 1;
}

int CPV2_Image::ClearTransparency() {
    CPV2_Image *c = Current();
    int result = 0;
    for (ImageId h : {c->renderedDisplay, c->rendered, c->displayCopy, c->source})
        if (h) result = Imaging().clearKey(h);
    return result;
}

// The frame's offset within the logical screen, mirrored and on the displayed scale.
static void scaled_frame_offset(const CPV2_Image &frame, int *ox, int *oy) {
    std::int32_t x = 0, y = 0;
    Imaging().frameOffset(frame.source, &x, &y);
    const int w = image_header::width(frame.sourceHeader);
    const int h = image_header::height(frame.sourceHeader);
    if (frame.effects.mirrorHorizontal) x = frame.GetSourceWidth() - (x + w);
    if (frame.effects.mirrorVertical) y = frame.GetSourceHeight() - (y + h);
    double sx = 1.0, sy = 1.0;
    if (frame.rendered && frame.effects.rotation == 0 && w > 0 && h > 0) {
        sx = double(frame.GetWidth()) / w;
        sy = double(frame.GetHeight()) / h;
    }
    *ox = int(x * sx);
    *oy = int(y * sy);
}

int CPV2_Image::HitTestPoint(int x, int y, int *hit) const {
    const CPV2_Image *c = Current();
    const bool scalable = IsScalableImage();
    if (scalable) {
        int ox = 0, oy = 0;
        scaled_frame_offset(*c, &ox, &oy);
        if (x < ox || y < oy) {
            *hit = 1;
            return 1;
        }
        x -= ox;
        y -= oy;
    }
    const int w = c->rendered ? c->GetWidth() : image_header::width(c->sourceHeader);
    const int h = c->rendered ? c->GetHeight() : image_header::height(c->sourceHeader);
    if (x < 0 || y < 0 || x >= w || y >= h) {
        if (!scalable) return 0;
        *hit = 1;
        return 1;
    }
    *hit = Imaging().hitTest(c->rendered ? c->rendered : c->source, x, y);
    return 1;
}

int CPV2_Image::GetPixelColor(std::uint32_t *word, int x, int y) const {
    const CPV2_Image *c = Current();
    if (IsScalableImage()) {
        int ox = 0, oy = 0;
        scaled_frame_offset(*c, &ox, &oy);
        if (x < ox || y < oy) return 1;
        x -= ox;
        y -= oy;
    }
    const int w = c->rendered ? c->GetWidth() : image_header::width(c->sourceHeader);
    const int h = c->rendered ? c->GetHeight() : image_header::height(c->sourceHeader);
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return Imaging().pixel(GetImageHandle(), word, x, y);
}

ImgRect CPV2_Image::GetOpaqueBounds() const {
    const CPV2_Image *c = Current();
    ImgRect bounds{};
    if (Imaging().opaqueBounds(c->rendered ? c->rendered : c->source, &bounds)) return bounds;
    return c->crop;
}

int CPV2_Image::GetUsedColorCount(int at_most) const {
    const CPV2_Image *c = Current();
    const ImageId image = c->rendered ? c->rendered : c->source;
    // A photo's own bitmap is read in place; the library counts every other kind.
    const MemHandle own = Imaging().dib(image, 0, 0);
    const auto *block =
        static_cast<const unsigned char *>(own ? mem_lock_for_reading(own) : nullptr);
    const int counted = block ? plain_bitmap_colours(block, mem_size(own), at_most) : -1;
    if (block) mem_unlock(own);
    return counted >= 0 ? counted : std::min(Imaging().colorsUsed(image), at_most);
}

int CPV2_Image::NeedsMask() const {
    if (translucenceLevel > 0 || effects.rotation != 0 || AlphaTransparent()) return 1;
    return mask && mask->NeedsMask() ? 1 : 0;
}

void CPV2_Image::SetMask(CPV2_Image *mask_image) {
    if (firstFrame && firstFrame->Current() != firstFrame) {
        firstFrame->FirstFrame();
        firstFrame->SetMask(mask_image);
        return;
    }
    if (nextFrame) nextFrame->SetMask(mask_image);
    if (mask && mask != mask_image && OwnsMask()) delete mask;
    mask = mask_image;
    dirty = 1;
    if (!mask_image || !OwnsMask()) return;
    if (PaletteDisplay() && firstFrame == this && !AlphaTransparent() &&
        mask_image->GetColorCount() == 16)
        mask_image->ReduceColors(16, DISPLAY_REDUCTION_CODE);
    mask_image->SetRotation(effects.rotation);
    mask_image->ToggleMirror(effects.mirrorVertical, effects.mirrorHorizontal);
}

void CPV2_Image::FreeMask() {
    if (mask && OwnsMask()) delete mask;
    mask = nullptr;
    dirty = 1;
}

int CPV2_Image::ApplyMaskToRendering(DrawContext *, const ImgRect &rect, int keep_dirty) {
    const ImgRect whole = MapCropToDisplay(crop, 1);
    if (!keep_dirty) dirty = 0;
    if (!mask) return 1;
    mask->PrepareRendering(&rect, nullptr);
    Imaging().applyMask(rendered, mask->GetBaseHandle(), &whole);
    return 1;
}

void CPV2_Image::SetEdgeAlias() {
    FreeAliasMask();
    if (nextFrame) nextFrame->SetEdgeAlias();
    if (mask && !rendered) return;
    const ImagingCalls &img = Imaging();
    ImageId temporary = 0;
    if (ImagingEnv().displayBits == 16 && rendered) temporary = img.convertDepth(rendered, 16, 0);
    const ImageId handle = temporary ? temporary : rendered ? rendered : source;
    const MemHandle block = img.keyMask(0, handle, 0);
    aliasMask = new AliasArray(block);
    if (block) mem_free(block);
    FreeHandle(temporary);
}

void CPV2_Image::FreeAliasMask() {
    delete aliasMask;
    aliasMask = nullptr;
}
