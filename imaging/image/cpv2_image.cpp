// Construction, loading by name, release and the accessors of CPV2_Image. Loading never
// reports: a name that gives no source leaves the image unloaded for the caller to delete.
#include "image/cpv2_image.h"

#include "effects/pixel_block.h"
#include "image/alias_array.h"
#include "image/display_palette.h"
#include "image/image_resources.h"
#include "image/image_seams.h"
#include "image/imaging_environment.h"
#include "imaging/image/clip_frame.h"
#include "imaging/imaging_calls.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using zarn_effects::BitmapInfoHeader;

namespace {

const BitmapInfoHeader *info_of(const void *header) {
    return static_cast<const BitmapInfoHeader *>(header);
}

void trim_trailing_blanks(std::string &name) {
    // "ab  " is cut after index 1. A name of blanks alone finds no end and becomes empty.
    std::size_t end = name.find_last_not_of(' ');
    name.erase(end == std::string::npos ? 0 : end + 1);
}

ImageId bitmap_or_toolbox(const char *name) {
    ImageId image = LoadBitmapResource(name);
    return image ? image : LoadToolboxBitmap(name);
}

} // namespace

// Load trims the name in place, so the caller's string loses its trailing blanks. The const char
// version works on a copy and takes null as an empty name.
CPV2_Image::CPV2_Image(std::string &name, WindowHandle owner, int for_display) {
    Initialise(owner, 1);
    Load(name, for_display, nullptr);
}

CPV2_Image::CPV2_Image(const char *name, WindowHandle owner, int for_display) {
    Initialise(owner, 1);
    std::string copy(name ? name : "");
    Load(copy, for_display, nullptr);
}

CPV2_Image::CPV2_Image(FieldImage, std::string &name, const ImgRect &target, WindowHandle owner) {
    Initialise(owner, 0);
    Load(name, 1, &target);
}

// The image takes over the handle and frees it in the destructor, so the caller must not free it
// as well. A handle of 0 leaves the image unloaded.
CPV2_Image::CPV2_Image(ImageId handle, WindowHandle owner) {
    Initialise(owner, 1);
    source = handle;
    if (source) TakeSource(SourceMode::handle, nullptr);
}

CPV2_Image::~CPV2_Image() {
    DiscardRendering();
    FreeHandle(source);
    FreeHandle(displayCopy);
    DeletePalette(sourcePalette);
    DeletePalette(displayPalette);
    sourcePalette = displayPalette = 0;
    FreeMask();
    FreeAliasMask();
    FreeFrames();
    UnregisterImage(registrySlot);
    registrySlot = -1;
}

// Loads a new image from the name and copies nothing from this one. The caller owns the result.
CPV2_Image *CPV2_Image::Clone(const char *name) {
    return new CPV2_Image(name, 0, 1);
}

void CPV2_Image::Delete(CPV2_Image *image) {
    delete image;
}

void CPV2_Image::Initialise(WindowHandle owner, int multi_resolution) {
    // Current() follows this pointer, so a fresh image answers for itself until another frame is
    // chosen.
    currentFrame = this;
    registrySlot = RegisterImage(this);
    multiResolutionAllowed = multi_resolution;
    ownerWindow = owner ? owner : ImagingEnv().mainWindow;
}

// Takes the handle by reference and zeroes it, so a second call on the same member does nothing.
void CPV2_Image::FreeHandle(ImageId &handle) {
    if (handle) Imaging().free(handle);
    handle = 0;
}

// The kinds of name are tried in a fixed order: module resource, program bitmap, container, then
// file. Only a name that matches none of the first three reaches the disk.
void CPV2_Image::Load(std::string &name, int for_display, const ImgRect *field_target) {
    const ImagingCalls &img = Imaging();
    trim_trailing_blanks(name);
    const bool field = field_target != nullptr;
    if (IsModuleResourceName(name.c_str())) {
        const char *part = name.c_str() + BeginModuleResource(name.c_str());
        // A field ignores the extension and always takes the bitmap route; otherwise an extension
        // selects raw data of that type.
        const std::string extension = field ? "" : GetThreeLetterExtension(name.c_str());
        if (!extension.empty()) {
            source = LoadRawDataResource(part, extension.c_str());
        } else {
            source = bitmap_or_toolbox(part);
            if (source)
                img.setKeyColor(source, field ? FIELD_RESOURCE_KEY : GetSysColor(COLOR_BTNFACE));
        }
        fromResource = 1;
        EndModuleResource();
    } else if (IsProgramBitmapName(name)) {
        // The cut is made on a copy, so the caller's name keeps its mark.
        source = bitmap_or_toolbox(name.substr(0, name.size() - 4).c_str());
        fromResource = 1;
    } else if (FindImageContainerByName(name.c_str())) {
        LoadFromContainer(std::atoi(name.c_str() + CONTAINER_PREFIX_LENGTH));
    } else {
        source = img.loadFile(name.c_str(), 0);
        // The clip reader is tried only after the imaging library gave no image for the file.
        if (!source) source = LoadClipFirstFrame(name);
    }
    if (!source) return;
    // A field target wins over for_display. TakeSource needs a loaded source, which the return
    // above ensures.
    TakeSource(field         ? SourceMode::field
               : for_display ? SourceMode::display
                             : SourceMode::sizeOnly,
               field_target);
    if (fromResource && (for_display || field)) SyncButtonFace(this);
}

void CPV2_Image::LoadFromContainer(int number) {
    const ImagingCalls &img = Imaging();
    ImageContainerView container;
    if (!ImageSeams().findContainer(number, &container) || !container.image) return;
    // A duplicate is taken because this image frees its source, while the container keeps its own.
    source = img.duplicate(container.image);
    if (!source) return;
    if (container.transparent) img.setKeyColor(source, container.colour);
    const std::string &m = container.maskName;
    if (m.empty()) return;
    // Program bitmap and resource names are used as they stand; other mask names are first looked
    // up as files.
    const std::string candidate = IsProgramBitmapName(m) || IsModuleResourceName(m.c_str())
                                      ? m
                                      : ImageSeams().findImageFile(m.c_str());
    auto *loaded = new CPV2_Image(candidate.c_str(), 0, 1);
    if (loaded->IsLoaded())
        mask = loaded;
    else
        delete loaded;
}

// Prepares the source for its mode, records its header, crop, pages and transparency, then decides
// on palettes and a display copy. GetImageHandle falls back to the source when no copy is made.
void CPV2_Image::TakeSource(SourceMode mode, const ImgRect *field_target) {
    const ImagingCalls &img = Imaging();
    const ImagingEnvironment &env = ImagingEnv();
    if (mode == SourceMode::field) {
        // Inclusive edges in either order: left 100 and right 40 give a width of 61.
        const ImgRect size{0, 0, std::abs(field_target->right - field_target->left) + 1,
                           std::abs(field_target->bottom - field_target->top) + 1};
        img.setTargetSize(source, &size);
    } else if (mode == SourceMode::display) {
        img.prepareDisplay(source, 0);
    } else if (mode == SourceMode::sizeOnly && HasAlpha()) {
        std::int32_t unused = 0;
        img.alphaLoaded(source, &unused);
    }
    // Read after the preparation above, so that depth and crop below describe the source as
    // prepared.
    sourceHeader = img.header(source, &headerFlags);
    const BitmapInfoHeader *info = info_of(sourceHeader);
    const int bits = info ? info->biBitCount : 0;
    const bool alpha = HasAlpha();
    effects.colorDepth = alpha ? ALPHA_DEPTH : bits;
    // Inclusive again: 640 by 480 gives 0, 0, 639, 479. The height in a bitmap header is negative
    // for top-down rows, hence the abs.
    if (info) crop = {0, 0, info->biWidth - 1, std::abs(info->biHeight) - 1};
    std::int32_t pages = 1;
    if (mode != SourceMode::handle && img.pageCount(source, &pages) && pages > 0) pageCount = pages;
    transparency = TRANSPARENCY_START;
    img.transparency(source, &transparency);
    const bool palette_display = env.displayColours <= 256;
    // Alpha sources get no display copy; they are marked dirty instead.
    if (alpha) {
        if (palette_display) sourcePalette = img.palette(source);
        dirty = 1;
        return;
    }
    if (palette_display && (bits <= 8 || mode == SourceMode::handle))
        sourcePalette = img.palette(source);
    if (mode == SourceMode::sizeOnly || (transparency & TRANSPARENCY_ALPHA)) return;
    if (palette_display) {
        // On a palette display the copy is cut to the display's colours and brings its own
        // palette, kept apart from sourcePalette.
        displayCopy = img.reduceColors(source, env.displayColours, DISPLAY_REDUCTION_CODE);
        if (displayCopy) displayPalette = img.palette(displayCopy);
    } else if ((bits == 16 || bits == 32) && !TestDisplayBitDepth(bits)) {
        // Reached only for 16 and 32-bit sources whose depth the display test turns down; a 24-bit
        // or 8-bit source on such a display is used directly.
        displayCopy = img.convertDepth(source, 24, 0);
    }
}

// Gives up what can be made again, later frames first, but keeps the source handle and its
// palette. The image therefore still counts as loaded, unlike after destruction.
void CPV2_Image::Release() {
    if (nextFrame) nextFrame->Release();
    DiscardRendering();
    if (mask && OwnsMask()) mask->Release();
    if (source) Imaging().dropDecoded(source, 1, 1, 0);
    FreeHandle(displayCopy);
    DeletePalette(displayPalette);
    displayPalette = 0;
}

void CPV2_Image::DiscardRendering() {
    FreeHandle(rendered);
    FreeHandle(renderedDisplay);
    DeletePalette(renderedPalette);
    DeletePalette(renderedDisplayPalette);
    renderedPalette = renderedDisplayPalette = 0;
    renderedHeader = nullptr;
    // The file must be removed before swappedOut and tempFileName are cleared, as they are the
    // only record of it here.
    if (swappedOut) std::remove(tempFileName.c_str());
    swappedOut = 0;
    tempFileName.clear();
    dirty = 0;
    printUseCount = 0;
}

// Asks the library afresh instead of using headerFlags, because TakeSource calls this before
// headerFlags is filled. Without a source the answer is false.
bool CPV2_Image::HasAlpha() const {
    const CPV2_Image *c = Current();
    std::int32_t flags = 0;
    if (!c->source || !Imaging().header(c->source, &flags)) return false;
    return (std::uint32_t(flags) & HEADER_FLAG_ALPHA) != 0;
}

CPV2_Image *CPV2_Image::Current() {
    return currentFrame ? currentFrame : this;
}

const CPV2_Image *CPV2_Image::Current() const {
    return currentFrame ? currentFrame : this;
}

// Palettes are tried in the same order as the handles in GetImageHandle: rendered for display,
// rendered, display copy, source.
MemHandle CPV2_Image::GetPalette() const {
    const CPV2_Image *c = Current();
    if (c->renderedDisplayPalette) return c->renderedDisplayPalette;
    if (c->renderedPalette) return c->renderedPalette;
    return c->displayPalette ? c->displayPalette : c->sourcePalette;
}

ImageId CPV2_Image::GetImageHandle() const {
    const CPV2_Image *c = Current();
    if (c->renderedDisplay) return c->renderedDisplay;
    if (c->rendered) return c->rendered;
    return c->displayCopy ? c->displayCopy : c->source;
}

// Leaves out both display versions, so the result has not been reduced or converted for the
// screen.
ImageId CPV2_Image::GetBaseHandle() const {
    const CPV2_Image *c = Current();
    return c->rendered ? c->rendered : c->source;
}

bool CPV2_Image::HasRendering() const {
    return Current()->rendered != 0;
}

int CPV2_Image::GetWidth() const {
    const CPV2_Image *c = Current();
    // The rendering's size counts only while both its handle and its header are present; otherwise
    // the source's logical size is given.
    if (c->rendered && c->renderedHeader) return info_of(c->renderedHeader)->biWidth;
    return c->GetSourceWidth();
}

int CPV2_Image::GetHeight() const {
    const CPV2_Image *c = Current();
    if (c->rendered && c->renderedHeader) return std::abs(info_of(c->renderedHeader)->biHeight);
    return c->GetSourceHeight();
}

int CPV2_Image::GetSourceWidth() const {
    std::int32_t width = 0, height = 0;
    Imaging().logicalSize(Current()->source, &width, &height);
    return width;
}

int CPV2_Image::GetSourceHeight() const {
    std::int32_t width = 0, height = 0;
    Imaging().logicalSize(Current()->source, &width, &height);
    return height;
}

std::int32_t CPV2_Image::GetColorCount() const {
    const CPV2_Image *c = Current();
    const void *header = c->rendered ? c->renderedHeader : c->sourceHeader;
    const int bits = header ? info_of(header)->biBitCount : 0;
    if (bits == 0) return ImagingEnv().displayColours;
    // 8 bits give 256 and 16 give 65536. From 24 up the count stays at 0x1000000, which also keeps
    // a 32-bit depth from shifting past the width of the integer.
    if (bits >= 24) return 0x1000000;
    return std::int32_t(1) << bits;
}

// Without a header, or with a bit count of 0 in it, the display's own depth is the answer.
int CPV2_Image::GetBitsPerPixel() const {
    const CPV2_Image *c = Current();
    const void *header = c->rendered ? c->renderedHeader : c->sourceHeader;
    const int bits = header ? info_of(header)->biBitCount : 0;
    return bits ? bits : ImagingEnv().displayBits;
}

int CPV2_Image::GetPlanes() const {
    const CPV2_Image *c = Current();
    const void *header = c->rendered ? c->renderedHeader : c->sourceHeader;
    const int planes = header ? info_of(header)->biPlanes : 0;
    return planes ? planes : ImagingEnv().displayPlanes;
}

void CPV2_Image::SetKeyColor(std::uint32_t colour) {
    // Starts at this frame, not at Current(), and marks each following frame dirty even when it
    // has no source.
    for (CPV2_Image *frame = this; frame; frame = frame->nextFrame) {
        if (frame->source) Imaging().setKeyColor(frame->source, colour);
        frame->dirty = 1;
    }
}

CPV2_Image *LoadImageObject(std::string &name, WindowHandle owner, int for_display) {
    return new CPV2_Image(name, owner, for_display);
}

// The caller owns the returned image, and must check that it loaded, since a failed load still
// returns an object.
CPV2_Image *LoadFieldImageObject(std::string &name, const ImgRect &target, WindowHandle owner) {
    return new CPV2_Image(FieldImage{}, name, target, owner);
}
