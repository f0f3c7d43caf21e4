// CPV2_Image: the image behind image objects, image fields, image buttons, image container
// entries, tile fills and drop shadows. It owns the imaging library's handles of one image (the
// source as loaded, its copy for the display, the rendered image and the rendered image's
// display copy), their palettes, the crop, the effect parameters, an optional mask and the
// chain of frames of multi-page and animated sources. Operations that read image data act on
// the current frame; a head's current-frame link is the only one that moves.
#pragma once

#include "imaging/zarn_img.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/system_tables.h"
#include "platform/gui/window_handles.h"

#include <cstdint>
#include <string>

class AliasArray;
class DrawContext;

using ImageId = std::uint32_t; // an imaging library handle, 0 for none

constexpr std::uint32_t HEADER_FLAG_ALPHA = 8;
constexpr std::uint32_t TRANSPARENCY_START = 0x30201;
constexpr std::uint32_t TRANSPARENCY_ALPHA = 0x80000000;
constexpr ColorRef CLASSIC_BUTTON_FACE = 0xC0C0C0;
constexpr ColorRef FIELD_RESOURCE_KEY = 0x00FF00;
constexpr std::int32_t ALPHA_DEPTH = -24;
// The colour reduction code of display copies on palette displays.
constexpr std::int32_t DISPLAY_REDUCTION_CODE = 0x12;
// The key an alpha image is composed on, and the flag every caller gives the resampling.
constexpr ColorRef ALPHA_COMPOSE_KEY = 0x00FF00;
constexpr std::int32_t RESAMPLE_FLAGS = 1;

struct ImageEffectParameters {
    std::int32_t brightness = 0, contrast = 0, gamma = 10, rotation = 0, colorDepth = 0;
    std::int32_t gammaCorrection = 0, colorCorrection = 0, compensationStrength = 0;
    std::int32_t compensationKind = 0;
    double blur = 0, edge = 0, sharpen = 0;
    std::int32_t equalise = 0, normalise = 0, enhance = 0, autoContrast = 0, despeckle = 0;
    std::int32_t emboss = 0, mirrorHorizontal = 0, mirrorVertical = 0, invert = 0, grayscale = 0;
};

// Marks the image constructors of image fields.
struct FieldImage {};

class CPV2_Image {
public:
    // LoadImageObject: the name's trailing blanks are cut off in the caller's string.
    CPV2_Image(std::string &name, WindowHandle owner, int for_display);
    // The same for a text the caller keeps unchanged.
    CPV2_Image(const char *name, WindowHandle owner, int for_display);
    // LoadFieldImageObject: scalable sources are told the target rectangle's size.
    CPV2_Image(FieldImage, std::string &name, const ImgRect &target, WindowHandle owner);
    // Takes over an image handle (0 allowed).
    CPV2_Image(ImageId handle, WindowHandle owner);
    virtual ~CPV2_Image();
    CPV2_Image(const CPV2_Image &) = delete;
    CPV2_Image &operator=(const CPV2_Image &) = delete;

    // Rendering and drawing. The rendered image is the crop resampled to the size on screen
    // with the effects applied; it is rebuilt only when dirty or the size changes.
    // 1 when the rendered image was rebuilt.
    virtual int PrepareRendering(const ImgRect *target, const ImgRect *crop);
    // The imaging library's drawing result; 0 in print mode, which counts a use instead.
    virtual int Draw(DrawContext *dc, const ImgRect *target, const ImgRect *crop, int skip_prepare);
    // Printing and device drawing: renders at the device's size when needed.
    virtual int DrawToDevice(DrawContext *dc, const ImgRect *target, const ImgRect *crop,
                             int allow_display_copy);
    // The rectangle the drawn image covers (rotated bounds about its centre).
    virtual void GetRotatedBounds(ImgRect *rect, int a, int b);
    void RenderBitmap(int width, int height, int flags, const ImgRect *crop);
    // A rectangle for the whole logical screen of a scalable image becomes the frame's.
    void AdjustForFrameOffset(ImgRect *rect) const;
    int GetScaledWidth() const;
    int GetScaledHeight() const;
    void ReduceColors(int colours, int flags);
    bool IsScalableImage() const;
    bool IsMediaClip() const;
    bool IsPlainBitmap() const { return !IsScalableImage() && !IsMediaClip(); }

    // Effect parameters: setters clamp (writing the clamp back through pointers), store and
    // mark dirty, on this image and every later frame.
    int SetRotation(int angle);
    int GetRotation() const { return effects.rotation; }
    int ToggleMirror(int vertical, int horizontal);
    int SetBrightness(int *value);
    int SetContrast(int *value);
    int SetGamma(int *value);
    void SetBlur(double *value);
    void SetEdge(double *value);
    void SetSharpen(double *value);
    int SetInvert(int flag);
    int SetGrayscale(int flag);
    void SetEmboss(int flag);
    void SetDespeckle(int flag);
    void SetAutoContrast(int flag);
    void SetEnhance(int flag);
    void SetEqualise(int flag);
    void SetNormalise(int flag);
    void SetAdjustRGB(std::int16_t *red, std::int16_t *green, std::int16_t *blue);
    void SetAdjustHSI(std::int16_t *hue, std::int16_t *saturation, std::int16_t *intensity);
    int SetGammaCorrection(int menu_index, int strength_index);
    int SetColorCorrection(int menu_index, int kind_index);
    int SetCompensation(int code, int strength_index, int kind_index);
    void SetColorDepth(int bits);
    int SetTranslucence(int level, std::int32_t colour);
    void SetPackedLevel(int level);
    // 2 while the rotation handle is dragged (only mirror and quick turn then).
    void SetHandleState(int state);
    virtual int HasEffects() const;
    // With every other effect neutral, the red, green and blue adjustments' low bytes (red
    // lowest); 0 when another effect is set.
    std::uint32_t OnlyColorAdjusted() const;
    virtual void ApplyEffects();

    // Crop, transparency and masks.
    // The crop in source pixels, or (displayed 1) in displayed pixels mapped back.
    void SetCrop(int left, int top, int right, int bottom, int displayed);
    ImgRect GetCropRect() const { return Current()->crop; }
    ImgRect MapCropToDisplay(const ImgRect &in, int whole) const;
    int IsCroppedOrScaled() const;
    // 0 when the image has an alpha channel and neither mask nor effects.
    int HasTransparency() const;
    int ReplaceColor(std::uint32_t old_colour, std::uint32_t new_colour);
    int ClearTransparency();
    int GetPixelColor(std::uint32_t *word, int x, int y) const;
    int HitTestPoint(int x, int y, int *hit) const;
    ImgRect GetOpaqueBounds() const;
    // The colours the picture's pixels use, counted no further than `at_most`.
    int GetUsedColorCount(int at_most) const;
    // Drawing needs more than a plain opaque copy.
    virtual int NeedsMask() const;
    void SetMask(CPV2_Image *mask_image);
    // Frees the mask when this image is the one that owns it; dirty in every case.
    void FreeMask();
    int ApplyMaskToRendering(DrawContext *dc, const ImgRect &rect, int keep_dirty);
    void SetEdgeAlias();
    void FreeAliasMask();
    bool HasAliasMask() const { return Current()->aliasMask != nullptr; }

    // A new image of the same class loaded from the name (each further page).
    virtual CPV2_Image *Clone(const char *name);
    static void Delete(CPV2_Image *image);

    // Frees what can be rebuilt; the image stays usable.
    void Release();
    void DiscardRendering();
    bool IsLoaded() const { return source != 0; }
    bool HasAlpha() const;
    bool IsFromResource() const { return fromResource != 0; }
    void MarkDirty() { dirty = 1; }

    // Accessors, of the current frame.
    MemHandle GetPalette() const;
    ImageId GetImageHandle() const;
    ImageId GetBaseHandle() const;
    bool HasRendering() const;
    int GetWidth() const;
    int GetHeight() const;
    int GetSourceWidth() const;
    int GetSourceHeight() const;
    std::int32_t GetColorCount() const;
    int GetBitsPerPixel() const;
    int GetPlanes() const;
    std::uint32_t GetTransparency() const;
    // The colour key of the source; bit 31 for per-pixel alpha.
    void SetKeyColor(std::uint32_t colour);

    // Pages and frames.
    void LoadAllPages(const char *name);
    void FreeFrames();
    void FirstFrame();
    void NextFrame();
    void PreviousFrame();
    void LastFrame();
    void SelectPage(int index);
    void SelectLastPage();
    void SelectFirstPage();
    void SelectNextPage();
    void SelectPreviousPage();
    int GetCurrentPage() const;
    void GetFrameInfo(int *x, int *y, int *delay, int *info2, int *info3) const;
    bool IsLastFrame() const;
    int GetLoopCount() const;
    // The frame every operation acts on (the image itself without a chain).
    CPV2_Image *Current();
    const CPV2_Image *Current() const;

    // The rendered image into the temporary file and back.
    bool SwapOut();
    bool SwapIn();
    // Writes the current image through the output filter of the name's extension.
    bool SaveImage(const char *file_name);

    // The record.
    std::int32_t handleState = 0;
    WindowHandle ownerWindow = 0;
    ImageId source = 0;
    ImageId displayCopy = 0;
    MemHandle sourcePalette = 0;
    MemHandle displayPalette = 0;
    const void *sourceHeader = nullptr;
    std::int32_t headerFlags = 0;
    std::int32_t pageCount = 1;
    ImageId rendered = 0;
    ImageId renderedDisplay = 0;
    MemHandle renderedPalette = 0;
    MemHandle renderedDisplayPalette = 0;
    const void *renderedHeader = nullptr;
    CPV2_Image *mask = nullptr;
    std::uint32_t transparency = 0;
    ColorRef buttonFace = CLASSIC_BUTTON_FACE;
    ImgRect crop{0, 0, -1, -1};
    ImageEffectParameters effects;
    std::int32_t dirty = 0;
    double hue = 0, saturation = 0, intensity = 0;
    std::int16_t adjustRed = 0, adjustGreen = 0, adjustBlue = 0;
    std::int32_t renderOptions = 0;
    AliasArray *aliasMask = nullptr;
    CPV2_Image *firstFrame = nullptr;
    CPV2_Image *nextFrame = nullptr;
    CPV2_Image *previousFrame = nullptr;
    CPV2_Image *currentFrame = nullptr;
    std::int32_t translucenceLevel = 0, translucenceMode = 0;
    float fullWidth = 1.0f, fullHeight = 1.0f;
    std::int32_t keepFullSize = 0;
    std::int32_t swappedOut = 0;
    std::string tempFileName;
    std::int32_t printUseCount = 0;
    std::int32_t registrySlot = -1;
    std::int32_t multiResolutionAllowed = 1;
    std::int32_t fromResource = 0;

protected:
    void Initialise(WindowHandle owner, int multi_resolution);
    void Load(std::string &name, int for_display, const ImgRect *field_target);
    // A copy of the container's picture, with its key colour and mask.
    void LoadFromContainer(int number);
    // How a source came: loaded for display, loaded for its size only, for an image field,
    // or handed over as a handle.
    enum class SourceMode { display, sizeOnly, field, handle };
    // Header, depth, crop, pages, transparency, palettes and display copy of a new source.
    void TakeSource(SourceMode mode, const ImgRect *field_target);
    // Transparency information with bit 31 set (per-pixel alpha).
    bool AlphaTransparent() const;
    bool PaletteDisplay() const;
    void FreeRenderedDisplayCopy();
    void TakeRenderedHeader();
    void BuildRenderedDisplayCopy();
    void RenderWithoutAlpha(int width, int height, int flags, const ImgRect *crop);
    void RenderComposedAlpha(int width, int height, const ImgRect *crop);
    void ConvertRenderedTo24();
    void ApplyMaskAfterRendering(int width, int height);
    // The handle the device drawing draws when rendering failed; a temporary conversion goes
    // into `temporary`.
    ImageId SourceForDevice(bool allow_display_copy, ImageId &temporary);
    int ReduceHandle(ImageId &handle, MemHandle &palette, const void **header, int colours,
                     int flags, bool palette_always);
    bool OwnsMask() const { return !firstFrame || firstFrame == this; }
    static void FreeHandle(ImageId &handle);
};

// The constructors as the callers name them; the result is always an image (IsLoaded tells).
CPV2_Image *LoadImageObject(std::string &name, WindowHandle owner, int for_display);
CPV2_Image *LoadFieldImageObject(std::string &name, const ImgRect &target, WindowHandle owner);
// The number the next temporary swap file's name takes ("IX%05d.TMP").
int NextSwapFileNumber();
