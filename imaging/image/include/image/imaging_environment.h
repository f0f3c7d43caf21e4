// The process-wide imaging environment that every image shares: the display's depth and
// colours, the multi-resolution switch, the imaging library's blocks and the registry of
// living images. The display's depth comes from one DisplayEnvironment, which the program
// takes from the screen and tests set to 8, 16 or 24 bits.
#pragma once

#include "platform/base/movable_memory.h"
#include "platform/gui/window_handles.h"

#include <cstdint>
#include <vector>

class CPV2_Image;

struct DisplayEnvironment {
    int bitsPerPixel = 32;
    int planes = 1;
};
DisplayEnvironment &DisplayEnv();
// Nonzero when the display shows images of that depth without a converted copy.
int TestDisplayBitDepth(int bits);

constexpr std::int32_t MULTI_RESOLUTION_FLAG = 0x400;
constexpr std::size_t IMAGE_REGISTRY_START = 200;
constexpr std::size_t IMAGE_REGISTRY_STEP = 100;

struct ImagingEnvironment {
    std::int32_t displayColours = 0;
    std::int32_t displayBits = 0;
    std::int32_t displayPlanes = 0;
    std::int32_t multiResolutionFlags = 0;
    void *libraryBlock = nullptr;
    MemHandle libraryText = 0;
    std::vector<CPV2_Image *> registry; // null for an empty slot
    bool initialised = false;
    WindowHandle mainWindow = 0; // the owner of images made without one
};
// The environment, initialised on first use.
ImagingEnvironment &ImagingEnv();
// Shuts the library down and frees its blocks (exit); the next use initialises again.
void ShutDownImagingEnvironment();

// The first empty slot, else a new one at the end.
int RegisterImage(CPV2_Image *image);
void UnregisterImage(int slot);
bool IsImageSlotUsed(int slot);
void MarkAllImagesDirty();
// Button-face colours of every image from a resource follow the system's.
void SyncAllResourceImages();

// A logical palette for the display (at most 16 colours: 15 VGA colours; else 255 of the
// program's table); 0 without memory.
MemHandle CreateDisplayPalette();
void SetMultiResolution(bool on);
// 1 when the display's colours changed (every image is then dirty), else 0.
int UpdateDisplayColorDepth();
