// Font specs ("name#size#weight#italic#underline#strikeout") and the process-wide font cache:
// one font per distinct spec text and angle, made on first use and kept for the life of the
// program. "system" in any case stands for the default font spec.
#pragma once

#include "platform/gui/fonts.h"

#include <cstdint>

struct CPR_WIN;

struct FontCacheEntry {
    char *spec; // the engine's copy
    Font font;
    // As realised: the height is the cell height and the width the average character width.
    LogFont logfont;
    std::int32_t angle;
    FontCacheEntry *next;
};

// The font of (spec, angle), or null for a null spec. The window only lends its device,
// which at the layer's fixed resolution changes nothing.
const Font *GetCachedFont(CPR_WIN *window, const char *spec, int angle);
// The first entry of the font spec at the angle, or at any angle for -1; made when missing (at
// angle 0 for any angle).
FontCacheEntry *FindFontEntry(CPR_WIN *window, const char *spec, int angle);
FontCacheEntry *NewFontEntry(CPR_WIN *window, const char *spec, int angle);
void MakeCachedFont(CPR_WIN *window, const char *spec, FontCacheEntry &entry);
int GetFontWidth(CPR_WIN *window, const char *spec);
int GetFontHeight(CPR_WIN *window, const char *spec);
void GetSystemFontSize(CPR_WIN *window, int *width, int *height);
const char *FontSpecOfHandle(const Font *font);
const char *GetDefaultFontSpec();
const char *GetDialogFontSpec();
const char *GetStatusFontSpec();
// 1 when the font spec was read; the height is the size as written.
int ParseFontSpec(const char *spec, LogFont *logfont);
// Frees every entry (the application's end, and tests).
void ClearFontCache();
// The entries, oldest first.
FontCacheEntry *FontCacheHead();

extern "C" {
// Measures the text in the font spec's font: a single line for a width of 0, else wrapped in that
// width (a height below 3 is then the alignment: 0 left, 1 centre, 2 right) giving the laid-out
// size + 1. A null text gives 0, 0; a null spec changes nothing.
void KelGetTextSize(const char *text, const char *spec, int *width, int *height);
}
