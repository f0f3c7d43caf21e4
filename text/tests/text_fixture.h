// A canvas window drawing into a white memory bitmap lent as its drawing context, with a text
// object whose plain element the tests draw. Fonts are the Liberation faces the platform's
// font configuration resolves "Arial" to.
#pragma once

#include "canvas/tests/canvas_fixture.h"

#include "app/windows/font_cache.h"
#include "canvas/graphic_types.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "text/plain_text_element.h"

#include <QImage>
#include <QString>

#include <cstdlib>
#include <memory>

class TextCanvasTest : public CanvasTest {
protected:
    static constexpr int WIDTH = 480, HEIGHT = 320;
    static constexpr ColorRef WHITE = 0xFFFFFF, BLACK = 0x000000;
    static constexpr const char *FONT = "Arial#10#Normal#0#0#0";

    TextCanvasTest() : dc(create_memory_context()) {
        bitmap = create_color_bitmap(WIDTH, HEIGHT);
        dc->selectBitmap(bitmap);
        clear();
        window.UseOutsideDC(dc.get(), nullptr);
    }
    ~TextCanvasTest() override { window.ReturnOutsideDC(nullptr); }

    void clear() { dc->fillRect({0, 0, WIDTH, HEIGHT}, solid_brush(WHITE)); }

    // A text object at logical (x, y), w x h, at the window's zoom, with its plain element.
    GpkObject *text_object(const char *text, int x, int y, int w, int h) {
        GpkObject *o = append(G_TEXT, x, y, w, h);
        o->dev_x = window.ScaleX(x);
        o->dev_y = window.ScaleY(y);
        o->dev_w = window.ScaleX(w);
        o->dev_h = window.ScaleY(h);
        o->font_spec = engine_text_copy(FONT);
        o->font = GetCachedFont(&window, o->font_spec, 0);
        o->fgc = BLACK;
        o->bgc = WHITE;
        o->transparent = 1;
        o->text = new CI_String(o, engine_text_copy(text));
        return o;
    }
    static CI_String &element(GpkObject *o) { return *static_cast<CI_String *>(o->text); }

    ColorRef at(int x, int y) {
        dc->flush();
        return rgb_to_color(bitmap->image().pixel(x, y));
    }
    // Bounds of the pixels that are not white in the area (all of the bitmap by default).
    QRect inked(QRect area = QRect(0, 0, WIDTH, HEIGHT)) {
        dc->flush();
        QRect bounds;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (rgb_to_color(bitmap->image().pixel(x, y)) != WHITE) bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
    // For looking at by hand when TESSARY_TEST_PICTURES names a folder.
    void save(const char *name) {
        dc->flush();
        if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
            bitmap->image().save(QString("%1/%2.png").arg(folder, name));
    }

    std::unique_ptr<DrawContext> dc;
    std::shared_ptr<Bitmap> bitmap;
};
