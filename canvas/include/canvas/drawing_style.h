// The current drawing style of a canvas window: the colours, line and font that the next new
// object takes. It starts as the window's layout defaults, is changed by drawing-attribute
// entries and window commands, and follows each object appended to the window.
#pragma once

#include "platform/gui/system_tables.h"

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
struct SlotPacket;
struct Font;

struct DrawingStyle {
    std::int32_t reserved[5] = {};
    ColorRef fgc = 0;
    ColorRef bgc = 0;
    ColorRef bdc = 0;
    std::int32_t line_width = 0;
    std::int32_t line_style = 0;
    std::int32_t reserved_word = 0;
    const Font *font = nullptr;
    char *font_spec = nullptr; // owned, engine-allocated
};

constexpr int COLOR_TEXT_BUFFER = 1024;

void NewCurrentStyle(CPR_WIN *window);
void FreeCurrentStyle(CPR_WIN *window);
void ResetCurrentStyle(CPR_WIN *window);
// A shape the user has just drawn with a tool takes the page's text colour (or black or white,
// whichever shows) when the style would draw it in the page's own background colour.
void GiveDrawnShapeVisiblePen(CPR_WIN *window, GpkObject *object);
// SetCurrentStyle on the window and down its chain of redirect windows.
void SetCurrentStyleAll(CPR_WIN *window, std::uint32_t type_bits, const char *text,
                        std::int32_t number, SlotPacket *slot);
void SetCurrentStyle(CPR_WIN *window, std::uint32_t type_bits, const char *text,
                     std::int32_t number);
void ApplyCurrentStyle(CPR_WIN *window, GpkObject *object);
void TrackObjectStyle(CPR_WIN *window, GpkObject *object, int flag);
void TakeObjectStyle(CPR_WIN *window, GpkObject *object, DrawingStyle *style);
void SetStyleFont(CPR_WIN *window, DrawingStyle *style, const char *text);
// A colour text of a drawing list: after "#", blanks stand for the digit 0. Texts beyond the
// buffer are read up to its length.
ColorRef StyleColorFromText(const char *text);
