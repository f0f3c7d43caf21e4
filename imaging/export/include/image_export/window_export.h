// A page of a canvas window, or a part of it, rendered into a packed bitmap and written as an
// image file in the format of the file name's extension.
#pragma once

#include "htmlgen/host_exports.h"
#include "platform/base/movable_memory.h"

#include <cstdint>
#include <string>

struct CPR_WIN;

// The filter option text of the export (entries "name = value\r"); a quality above 100 is
// stored back as 100.
std::string ExportOptionText(const char *file, SaveWindowImageOptions &options);
// The bit count the file is written with, before the rendered bitmap's own is known.
int ExportTargetDepth(const char *file, const SaveWindowImageOptions &options);
// True when the name's last four characters are the extension (".GIF"), in any case.
bool HasExtension(const char *file, const char *extension);

// The area rendered (one or two passes, alpha pictures blended in, resampled to width × depth
// when both are given) as a new packed bitmap, 24 bits or 32 with alpha; 0 on failure. Only
// the file name's extension matters.
MemHandle RenderWindowImage(CPR_WIN *window, const char *file,
                            const SaveWindowImageOptions *options);
// One rendering pass: a new packed 24-bit bitmap, or 0.
MemHandle RenderPageAreaToDib(CPR_WIN *window, const char *file,
                              const SaveWindowImageOptions *options);
// Whether the area holds translucent pictures, drop shadows or HTML text.
bool AreaHoldsAlphaContent(CPR_WIN *window, const SaveWindowImageOptions &options);
// The union of the selected objects' rectangles (with their shadows), left, top, right,
// bottom; all 0 without a selection.
void ExportSelectionBounds(CPR_WIN *window, std::int32_t *rect);

// A zeroed bottom-up 24-bit packed bitmap; false for another bit count or no memory.
bool AllocPackedDib24(int width, int height, int bits, MemHandle *out);
// Reverses the row order of a 24-bit packed bitmap.
void FlipPackedDib(MemHandle dib);
