// A small white memory context for pixel tests, with a text picture of its pixels for
// failure messages and a PNG copy for looking at (when TESSARY_TEST_PICTURES names a folder).
#pragma once

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <QDir>
#include <QImage>

#include <string>

// A copy of a test's picture for looking at, in the folder TESSARY_TEST_PICTURES names (none
// when it is not set).
inline void save_test_picture(const QImage &picture, const char *name) {
    const QByteArray folder = qgetenv("TESSARY_TEST_PICTURES");
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    picture.save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

struct PixelCanvas {
    DrawContext dc;
    std::shared_ptr<Bitmap> bitmap;

    PixelCanvas(int width, int height, QRgb fill = 0xFFFFFFFFu)
        : bitmap(create_color_bitmap(width, height)) {
        bitmap->image().fill(fill);
        dc.selectBitmap(bitmap);
    }
    const QImage &image() {
        dc.flush();
        return bitmap->image();
    }
    QRgb at(int x, int y) { return image().pixel(x, y) | 0xFF000000u; }
    bool ink(int x, int y) { return at(x, y) != 0xFFFFFFFFu; }
    // Rows of '#' (drawn) and '.' (white) over the given window.
    std::string picture(int x0, int y0, int x1, int y1) {
        std::string s;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                s += ink(x, y) ? '#' : '.';
            s += '\n';
        }
        return s;
    }
    void save(const char *name) { save_test_picture(image().scaled(image().size() * 8), name); }
};
