// A page set up as the paint handler sets it up for a transition effect: the screen shows the
// old page in one colour, the new page's pixels each carry their own device coordinates, and
// both contexts map page coordinates onto the client area behind the margins.
#pragma once

#include "app/canvas_view.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <QImage>

#include <memory>

constexpr QRgb kOldPage = 0xFF00FF00u;

// The new page's pixel at a device position: red and green hold x and y, blue is 0x80.
constexpr QRgb new_page_pixel(int x, int y) {
    return 0xFF000000u | QRgb(x & 0xFF) << 16 | QRgb(y & 0xFF) << 8 | 0x80u;
}

struct EffectBench {
    int width, height;              // the page
    int marginX = 20, marginY = 12; // 20 is no multiple of the dissolve's tile of 8
    std::unique_ptr<DrawContext> screen = create_memory_context();
    std::unique_ptr<DrawContext> page = create_memory_context();

    EffectBench(int w, int h) : width(w), height(h) {
        const int cw = w + 2 * marginX, ch = h + 2 * marginY;
        screen->selectBitmap(create_color_bitmap(cw, ch));
        page->selectBitmap(create_color_bitmap(cw, ch));
        screen->surface()->fill(kOldPage);
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x)
                page->surface()->setPixel(x, y, new_page_pixel(x, y));
        screen->setViewportOrg(QPoint(marginX, marginY));
        page->setViewportOrg(QPoint(marginX, marginY));
    }
    // Draws the view's effect step from the new page onto the screen; gives the step after.
    int draw(CMeroCanvasView &view, int step) {
        view.DrawEffectStep(*screen, *page, rect(), step);
        return step;
    }
    // The page part of the client area, client coordinates.
    EdgeRect rect() const { return {marginX, marginY, marginX + width, marginY + height}; }
    // The screen at a page position.
    QRgb at(int x, int y) {
        screen->flush();
        return screen->surface()->pixel(x + marginX, y + marginY);
    }
    // The screen shows the new page's own pixel there.
    bool shows_new(int x, int y) { return at(x, y) == new_page_pixel(x + marginX, y + marginY); }
    // The screen shows some pixel of the new page there.
    bool shows_any_new(int x, int y) { return (at(x, y) & 0xFFu) == 0x80u; }
    QImage picture() {
        screen->flush();
        return screen->surface()->copy();
    }
};
