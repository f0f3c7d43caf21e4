// Building the rendered image of a CPV2_Image (the crop resampled to the size on screen, the
// effects applied, converted to the image's colour depth and, where the display needs it, to
// a display copy), the decision when to rebuild it, and drawing on screens and devices.
#include "image/cpv2_image.h"

#include "bitmap_header.h"
#include "image/alias_array.h"
#include "image/display_palette.h"
#include "image/effect_calls.h"
#include "image/image_printing.h"
#include "image/imaging_environment.h"
#include "image/rotated_bounds.h"
#include "imaging/imaging_calls.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>

namespace {

// Shared switch for all images: while it is nonzero, Draw and DrawToDevice draw nothing and only
// count how often each picture is asked for.
int image_print_mode = 0;
constexpr std::uint32_t PATTERN_COPY = 0x00F00021;

// Rectangles here include their right and bottom edges, so left 0 and right 99 make 100 pixels,
// and an all-zero rectangle is one pixel wide, not empty.
int width_of(const ImgRect &r) {
    return r.right - r.left + 1;
}

int height_of(const ImgRect &r) {
    return r.bottom - r.top + 1;
}

// These two turns keep width and height, so the target rectangle can be used as it is; other
// angles need its turned bounds.
bool is_upright(int rotation) {
    return rotation == 0 || rotation == 180;
}

} // namespace

void SetImagePrintMode(int flag) {
    image_print_mode = flag;
}

int ImagePrintMode() {
    return image_print_mode;
}

void DiscardImageRendering(CPV2_Image *image) {
    if (image) image->DiscardRendering();
}

void RenderImageAtSize(CPV2_Image *image, int width, int height) {
    if (image) image->RenderBitmap(width, height, RESAMPLE_FLAGS, nullptr);
}

void ImageSourceSize(const CPV2_Image *image, int *width, int *height) {
    *width = image ? image->GetSourceWidth() : 0;
    *height = image ? image->GetSourceHeight() : 0;
}

bool CPV2_Image::PaletteDisplay() const {
    return ImagingEnv().displayColours <= 256;
}

bool CPV2_Image::AlphaTransparent() const {
    return (GetTransparency() & TRANSPARENCY_ALPHA) != 0;
}

void CPV2_Image::FreeRenderedDisplayCopy() {
    FreeHandle(renderedDisplay);
    DeletePalette(renderedDisplayPalette);
    renderedDisplayPalette = 0;
}

// The header belongs to the current handle, so this must run again whenever rendered is replaced;
// with no rendering the pointer becomes null.
void CPV2_Image::TakeRenderedHeader() {
    renderedHeader = rendered ? Imaging().header(rendered, &headerFlags) : nullptr;
}

// If the conversion fails the old handle stays. The palette is dropped in both cases and the
// header is read again.
void CPV2_Image::ConvertRenderedTo24() {
    if (ImageId converted = Imaging().convertDepth(rendered, 24, 0)) {
        FreeHandle(rendered);
        rendered = converted;
    }
    DeletePalette(renderedPalette);
    renderedPalette = 0;
    TakeRenderedHeader();
}

// Makes a second image only where the screen can't show the rendering directly: a reduced one with
// its palette on palette displays, or a 24-bit one for a 16- or 32-bit depth the display doesn't
// take. Otherwise renderedDisplay stays empty and Draw uses the rendering itself. The bit depth
// comes from renderedHeader, so the header must be current before the call.
void CPV2_Image::BuildRenderedDisplayCopy() {
    const ImagingCalls &img = Imaging();
    FreeRenderedDisplayCopy();
    const int bits = image_header::bits(renderedHeader);
    const bool alpha = AlphaTransparent();
    if (PaletteDisplay() && !alpha && bits >= 8) {
        renderedDisplay =
            img.reduceColors(rendered, ImagingEnv().displayColours, DISPLAY_REDUCTION_CODE);
        renderedDisplayPalette = renderedDisplay ? img.palette(renderedDisplay) : 0;
    } else if ((bits == 16 || bits == 32) && !TestDisplayBitDepth(bits) && !alpha) {
        renderedDisplay = img.convertDepth(rendered, 24, 0);
    }
}

// Records the size the whole source would have at the present scale, then renders only the crop.
// With a source 400 wide, a crop of 0 to 199 and a width of 100, fullWidth becomes 100 * 400 / 200
// = 200. A partial crop shown at its own size leaves the recorded value alone.
void CPV2_Image::RenderBitmap(int width, int height, int flags, const ImgRect *crop_rect) {
    CPV2_Image *frame = Current();
    if (frame != this) return frame->RenderBitmap(width, height, flags, crop_rect);
    const ImgRect &c = crop_rect ? *crop_rect : crop;
    const int source_width = image_header::width(sourceHeader);
    const int source_height = image_header::height(sourceHeader);
    if (!keepFullSize) {
        const int cw = width_of(c), ch = height_of(c);
        if (cw > 0 && (cw == source_width || cw != width))
            fullWidth = float(width) * float(source_width) / float(cw);
        if (ch > 0 && (ch == source_height || ch != height))
            fullHeight = float(height) * float(source_height) / float(ch);
    }
    // The flag holds for one call only; it is cleared even when the size below is refused.
    keepFullSize = 0;
    if (width < 1 || height < 1) return;
    if (HasAlpha())
        RenderComposedAlpha(width, height, crop_rect);
    else
        RenderWithoutAlpha(width, height, flags, crop_rect);
}

// Resamples first, then applies effects, then reduces the colour depth, because the effects work
// on 32 bits while the depth asked for describes the final result. Each replacement of the handle
// is followed by a fresh header and palette where later steps read them.
void CPV2_Image::RenderWithoutAlpha(int width, int height, int flags, const ImgRect *crop_rect) {
    const ImagingCalls &img = Imaging();
    FreeHandle(rendered);
    DeletePalette(renderedPalette);
    renderedPalette = 0;
    renderedHeader = nullptr;
    flags |= renderOptions;
    if (multiResolutionAllowed) flags |= ImagingEnv().multiResolutionFlags;
    rendered = img.resample(source, width, height, crop_rect, flags);
    dirty = 0;
    // Leaving here keeps displayCopy, which is freed only once a new rendering exists.
    if (!rendered) return;
    if (HasEffects()) {
        TakeRenderedHeader();
        if (image_header::bits(renderedHeader) != 32) {
            if (ImageId wide = img.convertDepth(rendered, 32, 0)) {
                FreeHandle(rendered);
                rendered = wide;
            }
        }
    }
    FreeHandle(displayCopy);
    DeletePalette(displayPalette);
    displayPalette = 0;
    FreeRenderedDisplayCopy();
    ApplyEffects();
    TakeRenderedHeader();
    const bool alpha = AlphaTransparent();
    if (PaletteDisplay() && !alpha) renderedPalette = img.palette(rendered);
    const int depth = effects.colorDepth;
    if (depth > 0 && image_header::bits(renderedHeader) != depth) {
        // With alpha the result stays at 32 bits, as a lower depth has no room for it. Without
        // alpha, a source already at the wanted depth converts with code 0: an 8-bit source with
        // depth 8 does so, while a 24-bit source with depth 8 uses the reduction code.
        const int target_bits = alpha ? 32 : depth;
        const int code = image_header::bits(sourceHeader) == depth ? 0 : DISPLAY_REDUCTION_CODE;
        if (!alpha || image_header::bits(renderedHeader) != 32) {
            if (ImageId converted = img.convertDepth(rendered, target_bits, alpha ? 0 : code)) {
                FreeHandle(rendered);
                rendered = converted;
            }
        }
        DeletePalette(renderedPalette);
        renderedPalette = !alpha && PaletteDisplay() ? img.palette(rendered) : 0;
        TakeRenderedHeader();
    }
    BuildRenderedDisplayCopy();
}

// An alpha picture is composed on the key colour in a memory context and captured: the key
// then stands for the transparent parts.
void CPV2_Image::RenderComposedAlpha(int width, int height, const ImgRect *crop_rect) {
    const ImagingCalls &img = Imaging();
    std::uint32_t info = 0;
    ColorRef key = ALPHA_COMPOSE_KEY;
    if (img.transparency(source, &info) && !(info & TRANSPARENCY_ALPHA)) key = info & 0xFFFFFF;
    std::unique_ptr<DrawContext> memory = create_memory_context();
    // Failing here or at the bitmap returns before anything is freed, so the previous rendering
    // and the dirty flag stay as they were.
    if (!memory) return;
    std::shared_ptr<Bitmap> bitmap = create_compatible_bitmap(*memory, width, height);
    if (!bitmap || !memory->selectBitmap(bitmap)) return;
    const Brush old_brush = memory->selectBrush(solid_brush(ALPHA_COMPOSE_KEY));
    // The whole bitmap is painted with the key colour before the picture is drawn, so pixels the
    // picture doesn't cover carry the key in the capture.
    memory->patBlt(0, 0, width, height, PATTERN_COPY);
    memory->selectBrush(old_brush);
    const ImgRect area{0, 0, width - 1, height - 1};
    img.draw(source, memory->id(), &area, crop_rect);
    FreeHandle(rendered);
    DeletePalette(renderedPalette);
    renderedPalette = 0;
    renderedHeader = nullptr;
    const std::uint32_t dib = img.dibFromContext(memory->id(), 0, 0, 24, 0);
    rendered = dib ? img.wrapDib(dib) : 0;
    // The wrapped image takes over the captured block; only when wrapping fails does the block
    // still belong to this method and have to be freed.
    if (dib && !rendered) mem_free(dib);
    if (!rendered) return;
    img.setKeyColor(rendered, key);
    if (HasEffects()) {
        if (ImageId wide = img.convertDepth(rendered, 32, 0)) {
            FreeHandle(rendered);
            rendered = wide;
        }
    }
    dirty = 0;
    FreeRenderedDisplayCopy();
    ApplyEffects();
    const bool alpha = AlphaTransparent();
    if (PaletteDisplay() && !alpha) renderedPalette = img.palette(rendered);
    TakeRenderedHeader();
    const int bits = image_header::bits(renderedHeader);
    // ALPHA_DEPTH is a marker, not a depth to convert to: it is replaced by the depth the
    // rendering really has, so later renderings compare against a real number.
    if (effects.colorDepth == ALPHA_DEPTH) {
        effects.colorDepth = bits;
    } else if (effects.colorDepth > 0 && bits != effects.colorDepth) {
        ImageId converted = img.convertDepth(rendered, effects.colorDepth, DISPLAY_REDUCTION_CODE);
        if (converted && !alpha) {
            FreeHandle(rendered);
            rendered = converted;
            DeletePalette(renderedPalette);
            renderedPalette = PaletteDisplay() ? img.palette(rendered) : 0;
        } else if (converted) {
            // Reducing the colours loses the alpha, so the reduced image is widened to 32 bits
            // again and gets the alpha of the old rendering. That is why the old handle is freed
            // only after copyAlpha. If widening fails, the unreduced rendering stays.
            ImageId wide = img.convertDepth(converted, 32, 0);
            FreeHandle(converted);
            if (wide) {
                Effects().copyAlpha(wide, rendered);
                FreeHandle(rendered);
                rendered = wide;
            }
            DeletePalette(renderedPalette);
            renderedPalette = 0;
        }
        TakeRenderedHeader();
    }
    const int shown = image_header::bits(renderedHeader);
    if ((shown == 16 || shown == 32) && !TestDisplayBitDepth(shown) && !AlphaTransparent())
        renderedDisplay = img.convertDepth(rendered, 24, 0);
}

// Decides whether the present rendering still fits the target and rebuilds it if not. Returns 1
// when a rebuild was tried, even if it gave no image, and 0 when nothing had to be done. The
// target is the rectangle before rotation.
int CPV2_Image::PrepareRendering(const ImgRect *target, const ImgRect *crop_rect) {
    CPV2_Image *frame = Current();
    if (frame != this) return frame->PrepareRendering(target, crop_rect);
    if (!target) return 0;
    if (!crop_rect) {
        // Without a crop rectangle the crop goes back to the whole source, except that a crop of
        // one pixel by one, such as an all-zero one, is left alone.
        if (width_of(crop) > 1 || height_of(crop) > 1)
            crop = {0, 0, image_header::width(sourceHeader) - 1,
                    image_header::height(sourceHeader) - 1};
    } else if (std::tie(crop_rect->left, crop_rect->top, crop_rect->right, crop_rect->bottom) !=
               std::tie(crop.left, crop.top, crop.right, crop.bottom)) {
        crop = *crop_rect;
    }
    // A mask or an effect can't be shown from the source alone, so the image counts as dirty and
    // is rendered even at its natural size.
    if (!rendered && (mask || HasEffects())) dirty = 1;
    const int tw = width_of(*target), th = height_of(*target);
    bool rebuild = false;
    if (!rendered) {
        // With no rendering and a target the size of the crop, nothing is built and Draw falls
        // back to displayCopy or the source. A crop of 0 to 99 in a target 100 wide and equally
        // matched in height is such a case.
        rebuild = tw != width_of(crop) || th != height_of(crop) || dirty;
    } else if (is_upright(effects.rotation)) {
        rebuild = dirty || image_header::width(renderedHeader) != tw ||
                  image_header::height(renderedHeader) != th;
    } else {
        // The bounds take the corners one past the rectangle while the turned rendering does
        // not: a pixel of difference is the same size.
        ImgRect expected = *target;
        RotateAboutCentre(expected, effects.rotation);
        rebuild = dirty || std::abs(image_header::width(renderedHeader) - width_of(expected)) > 1 ||
                  std::abs(image_header::height(renderedHeader) - height_of(expected)) > 1;
    }
    if (!rebuild) return 0;
    RenderBitmap(tw, th, RESAMPLE_FLAGS, crop_rect);
    // A rebuild replaces the pixels, so the mask and then the edge alias have to be applied again
    // on top of the new ones.
    if (rendered) {
        if (mask) ApplyMaskAfterRendering(tw, th);
        if (aliasMask) SetEdgeAlias();
    }
    return 1;
}

// The mask works on 24-bit or alpha renderings, so others are converted first. The display copy
// still shows the unmasked pixels: it is dropped before masking and built again afterwards, once
// the header has been read anew.
void CPV2_Image::ApplyMaskAfterRendering(int width, int height) {
    if (image_header::bits(renderedHeader) != 24 && !AlphaTransparent()) ConvertRenderedTo24();
    FreeRenderedDisplayCopy();
    ApplyMaskToRendering(nullptr, ImgRect{0, 0, width - 1, height - 1}, 0);
    TakeRenderedHeader();
    BuildRenderedDisplayCopy();
}

int CPV2_Image::Draw(DrawContext *dc, const ImgRect *target, const ImgRect *crop_rect,
                     int skip_prepare) {
    // The counting pass tells DrawToDevice how long to keep a rendering. Starting from zero, a
    // picture counted three times goes 3, 2, 1, 0 while printing and is discarded after the third
    // print.
    if (image_print_mode) {
        ++Current()->printUseCount;
        return 0;
    }
    if (!target) return 0;
    CPV2_Image *frame = Current();
    if (frame != this) return frame->Draw(dc, target, crop_rect, skip_prepare);
    ImgRect rect = *target;
    // The offset comes before preparing, because the rendering must have the size of this frame's
    // share of the target; the rotation comes after, because PrepareRendering expects the unturned
    // rectangle.
    if (IsScalableImage()) AdjustForFrameOffset(&rect);
    if (!skip_prepare) PrepareRendering(&rect, crop_rect);
    ImageId handle = renderedDisplay ? renderedDisplay : rendered;
    // A rendering already holds just the crop, so it is drawn whole; the crop is passed on only
    // when the uncropped source or its display copy is drawn.
    const ImgRect *drawn_crop = nullptr;
    if (handle) {
        if (!is_upright(effects.rotation)) RotateAboutCentre(rect, effects.rotation);
    } else {
        handle = displayCopy ? displayCopy : source;
        drawn_crop = crop_rect;
    }
    const int result = Imaging().draw(handle, dc ? dc->id() : 0, &rect, drawn_crop);
    if (aliasMask && dc) aliasMask->Draw(dc, rect.left, rect.top, rect.right, rect.bottom);
    return result;
}

// Picks the image to print when no rendering could be made. A 24-bit conversion is handed back
// through temporary, which must be 0 on entry and which the caller frees after printing. If the
// conversion fails, the source itself is returned.
ImageId CPV2_Image::SourceForDevice(bool allow_display_copy, ImageId &temporary) {
    if (allow_display_copy && displayCopy) return displayCopy;
    if (image_header::bits(sourceHeader) != 24 && !AlphaTransparent())
        temporary = Imaging().convertDepth(source, 24, 0);
    return temporary ? temporary : source;
}

int CPV2_Image::DrawToDevice(DrawContext *dc, const ImgRect *target, const ImgRect *crop_rect,
                             int allow_display_copy) {
    if (image_print_mode) {
        ++Current()->printUseCount;
        return 0;
    }
    if (!target) return 0;
    CPV2_Image *frame = Current();
    if (frame != this) return frame->DrawToDevice(dc, target, crop_rect, allow_display_copy);
    const ImagingCalls &img = Imaging();
    ImgRect rect = *target;
    if (IsScalableImage()) AdjustForFrameOffset(&rect);
    const int width = width_of(rect), height = height_of(rect);
    ImageId handle = rendered, temporary = 0;
    const ImgRect *drawn_crop = nullptr;
    if (!handle) {
        // A dirty image renders too, so that pending effects reach the device.
        RenderBitmap(width, height, RESAMPLE_FLAGS, crop_rect);
        // The rendering now has the device's size and no display copy, so it is marked dirty to
        // make the next PrepareRendering build one for the screen.
        dirty = 1;
        FreeRenderedDisplayCopy();
        if (rendered && mask) {
            if (image_header::bits(renderedHeader) != 24 && !AlphaTransparent())
                ConvertRenderedTo24();
            ApplyMaskToRendering(dc, ImgRect{0, 0, width - 1, height - 1}, 1);
        }
        if (!rendered) {
            handle = SourceForDevice(allow_display_copy != 0, temporary);
            drawn_crop = crop_rect;
        } else {
            if (image_header::bits(renderedHeader) != 24 && !AlphaTransparent())
                ConvertRenderedTo24();
            handle = rendered;
            if (!HasAlpha()) img.dropDecoded(source, 1, 1, 0);
        }
    }
    if (!is_upright(effects.rotation)) RotateAboutCentre(rect, effects.rotation);
    const int result = img.print(ownerWindow, handle, dc ? dc->id() : 0, &rect, drawn_crop);
    // Freed only after the print call, since handle may be this same image.
    FreeHandle(temporary);
    // One use is taken off for each print; an image that was never counted drops below 1 at once
    // and gives up its rendering after a single print.
    if (--printUseCount < 1) DiscardRendering();
    return result;
}

void CPV2_Image::GetRotatedBounds(ImgRect *rect, int a, int b) {
    CPV2_Image *frame = Current();
    if (frame != this) return frame->GetRotatedBounds(rect, a, 1);
    (void)b;
    // Offset first, rotation second, the same order as in Draw, so the bounds match the area that
    // is drawn.
    if (IsScalableImage()) AdjustForFrameOffset(rect);
    if (effects.rotation != 0) RotateAboutCentre(*rect, effects.rotation);
}

// Narrows a rectangle meant for the whole picture to the part this frame covers. With a picture
// 200 wide, a target of 0 to 399 and a frame 50 wide at x 20, the scale is 2 and the result runs
// from 40 to 139. A picture size below 1 leaves the rectangle unchanged.
void CPV2_Image::AdjustForFrameOffset(ImgRect *rect) const {
    const int w = image_header::width(sourceHeader), h = image_header::height(sourceHeader);
    const int screen_width = GetSourceWidth(), screen_height = GetSourceHeight();
    if (screen_width < 1 || screen_height < 1) return;
    std::int32_t x = 0, y = 0;
    Imaging().frameOffset(source, &x, &y);
    const double sx = double(width_of(*rect)) / screen_width;
    const double sy = double(height_of(*rect)) / screen_height;
    // Mirroring moves the frame to the other side: in a picture 200 wide, a frame 50 wide at x 20
    // goes to 200 - (20 + 50) = 130.
    if (effects.mirrorHorizontal) x = screen_width - (x + w);
    if (effects.mirrorVertical) y = screen_height - (y + h);
    rect->left += int(x * sx);
    rect->top += int(y * sy);
    rect->right = rect->left + int(w * sx) - 1;
    rect->bottom = rect->top + int(h * sy) - 1;
}

// With a rendering this is the width of the whole source at the present scale, not of the visible
// crop; without one it is the source's own width.
int CPV2_Image::GetScaledWidth() const {
    const CPV2_Image *c = Current();
    return c->rendered ? int(c->fullWidth) : image_header::width(c->sourceHeader);
}

int CPV2_Image::GetScaledHeight() const {
    const CPV2_Image *c = Current();
    return c->rendered ? int(c->fullHeight) : image_header::height(c->sourceHeader);
}

// Replaces handle by its reduced copy. The old image is freed either way, so a failed reduction
// leaves handle and palette at 0, the header null and the result 0. A palette is taken on palette
// displays, or always when palette_always is set.
int CPV2_Image::ReduceHandle(ImageId &handle, MemHandle &palette, const void **header, int colours,
                             int flags, bool palette_always) {
    const ImagingCalls &img = Imaging();
    const ImageId reduced = img.reduceColors(handle, colours, flags);
    FreeHandle(handle);
    handle = reduced;
    DeletePalette(palette);
    palette = reduced && (palette_always || PaletteDisplay()) ? img.palette(reduced) : 0;
    if (header) *header = reduced ? img.header(reduced, &headerFlags) : nullptr;
    return reduced != 0;
}

void CPV2_Image::ReduceColors(int colours, int flags) {
    // The following frames are reduced first, by recursion along the chain, each choosing its own
    // handle below.
    if (nextFrame) nextFrame->ReduceColors(colours, flags);
    const int count = std::min(colours, 256);
    // Only one handle is reduced: the one Draw would show, chosen in the same order of display
    // copy of the rendering, rendering, displayCopy and source.
    if (renderedDisplay)
        ReduceHandle(renderedDisplay, renderedDisplayPalette, nullptr, count, flags, true);
    else if (rendered)
        ReduceHandle(rendered, renderedPalette, &renderedHeader, count, flags, false);
    else if (displayCopy)
        ReduceHandle(displayCopy, displayPalette, nullptr, count, flags, true);
    else if (source)
        ReduceHandle(source, sourcePalette, &sourceHeader, count, flags, false);
}

bool CPV2_Image::IsScalableImage() const {
    return Imaging().drawnFitted(Current()->source) != 0;
}

bool CPV2_Image::IsMediaClip() const {
    return Imaging().mediaClip(Current()->source) != 0;
}
