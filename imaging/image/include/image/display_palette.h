// Palette handles: movable blocks holding a logical palette as the imaging library makes them
// (version 0x300, an entry count, then red, green, blue and flags per entry), so palettes that
// the library gives and those made here are kept, searched and freed alike.
#pragma once

#include "platform/base/movable_memory.h"
#include "platform/gui/system_tables.h"

#include <cstdint>
#include <vector>

constexpr int MAX_PALETTE_ENTRIES = 256;

// A new palette of the colours, or 0 when memory runs out or there are more than 256.
MemHandle CreatePaletteOf(const std::vector<ColorRef> &colours);
// Frees a palette; 0 is ignored.
void DeletePalette(MemHandle palette);
int PaletteSize(MemHandle palette);
// The entry whose colour is nearest (squared distance) to the colour; -1 for a bad palette.
int NearestPaletteIndex(MemHandle palette, ColorRef colour);
// The colour of an entry; false for a bad palette or index.
bool PaletteEntry(MemHandle palette, int index, ColorRef *colour);
bool SetPaletteEntry(MemHandle palette, int index, ColorRef colour);
