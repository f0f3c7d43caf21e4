// How Draw lays out one text object: the route (vertical columns, wrapped lines at zoom, one
// turned line, or DrawText), the rectangles of the window's mode (screen, image rendering or
// printing) and the font, all worked out before anything is drawn.
#pragma once

#include "platform/gui/draw_types.h"

#include <string>
#include <string_view>

struct CPR_WIN;
struct Font;
class CI_String;

enum class TextRoute { frame_only, vertical, wrapped, text_out, draw_text };

struct TextDrawPlan {
    TextRoute route = TextRoute::frame_only;
    // The scale of the vertical and wrapped routes, and the fill's scale pair.
    double scale_x = 1.0, scale_y = 1.0;
    EdgeRect object, text;
    EdgeRect drawing;      // the text rectangle after the vertical alignment
    int padding = 0;       // of the mode
    std::string font_spec; // empty for the owner's own font
    const Font *font = nullptr;
    std::uint32_t format = 0; // of DrawText
};

// `output` is the element's text as it is drawn (after the output conversion).
TextDrawPlan PlanTextDraw(CPR_WIN *window, const CI_String &element, std::string_view output);
