// A canvas window drawing into a white memory bitmap lent as its drawing context, with pixel
// helpers for the drawing tests.
#pragma once

#include "canvas/tests/canvas_fixture.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/system_tables.h"

#include <QImage>
#include <QString>

#include <cstdlib>
#include <memory>

class PixelCanvasTest : public CanvasTest {
protected:
    PixelCanvasTest() : dc(create_memory_context()) {
        bitmap = create_color_bitmap(120, 90);
        dc->selectBitmap(bitmap);
        dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
        window.UseOutsideDC(dc.get(), nullptr);
    }
    ~PixelCanvasTest() override { window.ReturnOutsideDC(nullptr); }

    ColorRef at(int x, int y) {
        dc->flush();
        return rgb_to_color(bitmap->image().pixel(x, y));
    }
    // Whether each channel of two colours is within `tolerance`: anti-aliased text reaches its
    // colour only where a pixel is wholly covered, and how many are depends on the font.
    static bool near(ColorRef a, ColorRef b, int tolerance) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
               std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
               std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
    }
    // The bounds of the pixels that are not white; empty when none.
    QRect inked() {
        dc->flush();
        QRect bounds;
        for (int y = 0; y < bitmap->height(); ++y)
            for (int x = 0; x < bitmap->width(); ++x)
                if (rgb_to_color(bitmap->image().pixel(x, y)) != WHITE) bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
    // Saved for looking at by hand when TESSARY_TEST_PICTURES names a folder.
    void save(const char *name) {
        dc->flush();
        if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
            bitmap->image()
                .scaled(bitmap->width() * 4, bitmap->height() * 4)
                .save(QString("%1/%2.png").arg(dir, name));
    }

    static constexpr ColorRef WHITE = 0xFFFFFF;
    static constexpr ColorRef RED = 0x0000FF;
    static constexpr ColorRef BLUE = 0xFF0000;
    std::unique_ptr<DrawContext> dc;
    std::shared_ptr<Bitmap> bitmap;
};
