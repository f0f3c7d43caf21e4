// The synchronous HTML renderer of HTML text objects on the screen, in print and in exports:
// lays out a document made of a style sheet, a body style and the body's HTML at a width and
// draws it into a drawing context. Fonts come from the platform's font layer; pictures only
// from local files; nothing is fetched.
#pragma once

#include <string>

class DrawContext;

struct HtmlRenderRequest {
    std::string styleSheet; // CSS rules, UTF-8
    std::string bodyStyle;  // declarations of the body's style attribute
    std::string bodyHtml;   // the inner HTML of the body, UTF-8
    int width = 0, height = 0;
    bool printing = false;
    // Laid out at width x height, drawn that many times larger (print resolution).
    int scale = 1;
};

// Draws the document at the context's logical origin, clipped to its drawn size; answers the
// height of the laid-out content (0 when the request is empty or cannot be laid out).
int RenderHtml(DrawContext &dc, const HtmlRenderRequest &request);
// The content height at the request's width without drawing.
int MeasureHtmlHeight(const HtmlRenderRequest &request);
