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

using ImageId = std::uint32_t; // an imaging library handle, 0 for none

constexpr std::uint32_t HEADER_FLAG_ALPHA = 8;
constexpr std::uint32_t TRANSPARENCY_START = 0x30201;
constexpr std::uint32_t TRANSPARENCY_ALPHA = 0x80000000;
constexpr ColorRef CLASSIC_BUTTON_FACE = 0xC0C0C0;
constexpr ColorRef FIELD_RESOURCE_KEY = 0x00FF00;
constexpr std::int32_t ALPHA_DEPTH = -24;
// The colour reduction code of display copies on palette displays.
constexpr std::int32_t DISPLAY_REDUCTION_CODE = 0x12;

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
    // Frees the mask when this image is the one that owns it.
    void FreeMask();
    bool OwnsMask() const { return !firstFrame || firstFrame == this; }
    static void FreeHandle(ImageId &handle);
};

// The constructors as the callers name them; the result is always an image (IsLoaded tells).
CPV2_Image *LoadImageObject(std::string &name, WindowHandle owner, int for_display);
CPV2_Image *LoadFieldImageObject(std::string &name, const ImgRect &target, WindowHandle owner);
// The number the next temporary swap file's name takes ("IX%05d.TMP").
int NextSwapFileNumber();
