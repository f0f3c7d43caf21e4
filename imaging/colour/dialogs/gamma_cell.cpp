#include "gamma_cell.h"

#include "colour/colour_tune.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

QImage dither_pattern_image(int pattern) {
    QImage image(8, 8, QImage::Format_RGB32);
    const std::array<std::uint8_t, 8> &rows = DitherPattern(pattern);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool white = rows[std::size_t(y)] & (0x80 >> x);
            image.setPixel(x, y, white ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    return image;
}

} // namespace

GammaCell::GammaCell(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GammaCell::ShowGrayLevel(int level) {
    pattern_shown_ = false;
    value_ = level;
    update();
}

void GammaCell::ShowPattern(int pattern) {
    pattern_shown_ = true;
    value_ = pattern;
    update();
}

void GammaCell::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    if (pattern_shown_)
        painter.fillRect(rect(), QBrush(dither_pattern_image(value_)));
    else
        painter.fillRect(rect(), QColor(value_, value_, value_));
}
