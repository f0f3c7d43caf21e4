// An animated GIF written frame by frame from pictures: the first fixes the logical screen,
// each one becomes a frame with its delay, position, disposal and palette choice.
#pragma once

#include "platform/base/movable_memory.h"
#include "platform/gui/system_tables.h"

#include <cstdint>
#include <string>

class CPV2_Image;
struct Symbol;

// Palette codes: 0 optimised, else a fixed palette the frames are reduced to.
constexpr int GIF_PALETTE_FIXED = 0x10, GIF_PALETTE_NETSCAPE = 0x20, GIF_PALETTE_WINDOWS = 0x40;

class AnimatedGifWriter {
public:
    void Start(CPV2_Image *first, int width, int height, int palette_code, int loops,
               const ColorRef *transparent, int global_palette, const ColorRef *background);
    // False, with nothing to write, for a picture shown at another size than its own.
    bool Frame(CPV2_Image *picture, int append, int delay, int disposal, int left, int top,
               int interlaced, int local_palette, const ColorRef *transparent, int user_input);
    bool WriteHeader(const char *file);
    bool Append(const char *file);
    const std::string &OptionText() const { return optionText; }

    CPV2_Image *image = nullptr;
    std::string fileName;
    std::string optionText;
    std::int32_t transparent = 0;
    ColorRef transparentColour = 0;
    MemHandle frameDib = 0; // the picture's own block, not the writer's
    std::int32_t screen[4] = {};
    std::int32_t paletteCode = 0;

private:
    bool Write(const char *file, int mode);
};

// "save_animate_gif"(file, options), arguments last first.
Symbol *bi_save_animate_gif(Symbol *options, Symbol *file);
