// Draws the logo artwork at build time and writes it as the two logo bitmap files: a 24-bit
// "zarnLOGH.SYS" and a 256-colour "zarnLOGL.SYS" for displays of 8 bits per pixel or fewer.
// Usage: make_logo_bitmaps FOLDER
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstdio>

namespace {

constexpr int WIDTH = 400, HEIGHT = 300, TILE = 25;

// Rows of triangles tiling the picture, their shades running from teal to deep blue.
void draw_tiles(QPainter &painter) {
    for (int row = 0; row * TILE < HEIGHT; ++row)
        for (int column = -1; column * TILE / 2 < WIDTH + TILE; ++column) {
            const double x = column * TILE / 2.0, y = row * TILE;
            const bool up = (row + column) % 2 == 0;
            QPolygonF triangle;
            if (up)
                triangle << QPointF(x, y + TILE) << QPointF(x + TILE / 2.0, y)
                         << QPointF(x + TILE, y + TILE);
            else
                triangle << QPointF(x, y) << QPointF(x + TILE, y)
                         << QPointF(x + TILE / 2.0, y + TILE);
            const int shade = (column * 7 + row * 11 + 400) % 40;
            painter.setBrush(QColor(20 + shade, 90 + row * 4 + shade, 150 + shade));
            painter.drawPolygon(triangle);
        }
}

// The mark: a white hexagon with a tile-shaped cut through it, over a dark band.
void draw_mark(QPainter &painter) {
    painter.setBrush(QColor(10, 30, 60, 200));
    painter.drawRect(QRectF(0, HEIGHT * 0.62, WIDTH, HEIGHT * 0.2));
    const QPointF centre(WIDTH / 2.0, HEIGHT * 0.4);
    const double radius = 70;
    QPolygonF hexagon;
    for (int i = 0; i < 6; ++i) {
        const double angle = 3.14159265358979 / 3 * i + 3.14159265358979 / 6;
        hexagon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(hexagon);
    QPolygonF cut;
    cut << centre + QPointF(-30, -28) << centre + QPointF(30, -28) << centre + QPointF(0, 34);
    QPainterPath hole;
    hole.addPolygon(cut);
    painter.setBrush(QColor(245, 245, 235));
    painter.drawPath(path.subtracted(hole));
    for (int i = 0; i < 7; ++i) {
        painter.setBrush(QColor(250, 200 - i * 15, 60 + i * 10));
        painter.drawRect(QRectF(WIDTH / 2.0 - 105 + i * 30, HEIGHT * 0.68, 24, 24));
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_logo_bitmaps FOLDER\n");
        return 2;
    }
    QImage picture(WIDTH, HEIGHT, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        draw_tiles(painter);
        draw_mark(painter);
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool written =
        picture.convertToFormat(QImage::Format_RGB888).save(folder + "/zarnLOGH.SYS", "BMP") &&
        picture.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither)
            .save(folder + "/zarnLOGL.SYS", "BMP");
    if (!written) std::fprintf(stderr, "make_logo_bitmaps: cannot write into %s\n", argv[1]);
    return written ? 0 : 1;
}
