/*
 * Keeps the process-wide state of the imaging layer: the library's block and text, the display's
 * depth and the registry of images. The first ImagingEnv() call starts the library, and the first
 * one after a shutdown starts it again. Images are registered under slot numbers, through which
 * changes of display depth or resolution mode reach them all as a dirty mark. The display palette
 * is built from fixed colours, chosen by the colour count read at start or at the last depth
 * update.
 */
#include "image/imaging_environment.h"

#include "image/cpv2_image.h"
#include "image/display_palette.h"
#include "image/image_resources.h"
#include "imaging/imaging_calls.h"

#include <cstring>

namespace {

// 8 bits on 1 plane give 256 and 24 give 16777216. From 32 on the shift would exceed the type, so
// the count stops at 2 to the 24th.
std::int32_t colours_of(int bits, int planes) {
    const int product = bits * planes;
    return product < 32 ? std::int32_t(1) << product : 0x1000000;
}

void read_screen_metrics(ImagingEnvironment &env) {
    env.displayBits = DisplayEnv().bitsPerPixel;
    env.displayPlanes = DisplayEnv().planes;
    env.displayColours = colours_of(env.displayBits, env.displayPlanes);
}

// The initialised flag is set last, so nothing called from here may go through ImagingEnv(), which
// would start the initialisation over.
void initialise(ImagingEnvironment &env) {
    const ImagingCalls &img = Imaging();
    img.initialise();
    env.libraryBlock = img.libraryBlock();
    // The call with null asks for the length only; the second call fills the block, which has one
    // byte more for the terminator.
    const std::int32_t length = img.libraryText(nullptr);
    if (length >= 0) {
        env.libraryText = mem_alloc(kMemMoveable | kMemZeroInit, std::size_t(length) + 1);
        // The lock is kept on purpose beyond this function; ShutDownImagingEnvironment releases it
        // before freeing the block.
        if (auto *text = static_cast<char *>(mem_lock(env.libraryText))) img.libraryText(text);
    }
    read_screen_metrics(env);
    env.registry.reserve(IMAGE_REGISTRY_START);
    env.initialised = true;
}

// The sixteen VGA colours; the last, white, stays out of a 16-colour palette.
constexpr ColorRef vga_colours[16] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};

// The program's 256 colours: its fixed first entries, the dark system colours, a 6 x 6 x 6
// cube of tints, a grey ramp, and white last (which stays out of the palette).
std::vector<ColorRef> program_colours() {
    std::vector<ColorRef> table = {0x000000, 0x0000C0, 0x00C000, 0x00C0C0, 0xC00000,
                                   0xC000C0, 0xC0C000, 0xC0C0C0, 0xC0DCC0, 0xF0C8A4};
    // Black and light grey are in the table already and white is added last, so 13 colours join
    // the first 10.
    for (ColorRef c : vga_colours)
        if (c != 0 && c != 0xFFFFFF && c != 0xC0C0C0) table.push_back(c);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                table.push_back(RGB(r * 51, g * 51, b * 51));
    // The cube's 216 tints bring the table to 239, which leaves room for 16 greys, from 11 to 176.
    for (int i = 1; table.size() < 255; ++i)
        table.push_back(RGB(i * 11, i * 11, i * 11));
    // The size is 255 already; this keeps white at index 255 should the lists above grow.
    table.resize(255);
    table.push_back(0xFFFFFF);
    return table;
}

} // namespace

DisplayEnvironment &DisplayEnv() {
    static DisplayEnvironment display;
    return display;
}

int TestDisplayBitDepth(int bits) {
    switch (bits) {
    case 1:
        return 1;
    case 4:
    case 8:
    case 15:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return 0; // no display shows other depths
    }
    const int shown = DisplayEnv().bitsPerPixel * DisplayEnv().planes;
    // From 24 bits on every listed depth passes, so 32 is accepted on a 24-bit display, while 16
    // is refused on an 8-bit one.
    return bits <= shown || shown >= 24 ? 1 : 0;
}

ImagingEnvironment &ImagingEnv() {
    static ImagingEnvironment env;
    if (!env.initialised) initialise(env);
    return env;
}

void ShutDownImagingEnvironment() {
    ImagingEnvironment &env = ImagingEnv();
    Imaging().shutDown();
    if (env.libraryText) {
        mem_unlock(env.libraryText);
        mem_free(env.libraryText);
    }
    env.libraryText = 0;
    env.libraryBlock = nullptr;
    env.initialised = false;
}

// The lowest empty slot is reused: with slots 0 and 2 taken, the next image gets 1. Others never
// move, so a slot number stays good until it is unregistered.
int RegisterImage(CPV2_Image *image) {
    std::vector<CPV2_Image *> &registry = ImagingEnv().registry;
    for (std::size_t i = 0; i < registry.size(); ++i)
        if (!registry[i]) {
            registry[i] = image;
            return int(i);
        }
    if (registry.size() == registry.capacity())
        registry.reserve(registry.capacity() + IMAGE_REGISTRY_STEP);
    registry.push_back(image);
    return int(registry.size() - 1);
}

// The slot is emptied, not erased, which would shift later images. Numbers out of range, such as
// the -1 an image starts with, are ignored.
void UnregisterImage(int slot) {
    std::vector<CPV2_Image *> &registry = ImagingEnv().registry;
    if (slot >= 0 && std::size_t(slot) < registry.size()) registry[std::size_t(slot)] = nullptr;
}

bool IsImageSlotUsed(int slot) {
    const std::vector<CPV2_Image *> &registry = ImagingEnv().registry;
    return slot >= 0 && std::size_t(slot) < registry.size() && registry[std::size_t(slot)];
}

void MarkAllImagesDirty() {
    for (CPV2_Image *image : ImagingEnv().registry)
        if (image) image->MarkDirty();
}

void SyncAllResourceImages() {
    // Nothing called in this loop may register an image, since growing the vector would invalidate
    // the iteration.
    for (CPV2_Image *image : ImagingEnv().registry)
        if (image && image->IsFromResource()) SyncButtonFace(image);
}

MemHandle CreateDisplayPalette() {
    if (ImagingEnv().displayColours <= 16)
        return CreatePaletteOf(std::vector<ColorRef>(vga_colours, vga_colours + 15));
    std::vector<ColorRef> table = program_colours();
    table.pop_back();
    return CreatePaletteOf(table);
}

void SetMultiResolution(bool on) {
    ImagingEnv().multiResolutionFlags = on ? MULTI_RESOLUTION_FLAG : 0;
    if (on) MarkAllImagesDirty();
}

int UpdateDisplayColorDepth() {
    ImagingEnvironment &env = ImagingEnv();
    // Colour counts are compared, not bits: going from 24 to 32 bits on one plane gives the same
    // count, so no image is marked.
    if (colours_of(DisplayEnv().bitsPerPixel, DisplayEnv().planes) == env.displayColours) return 0;
    MarkAllImagesDirty();
    read_screen_metrics(env);
    return 1;
}
