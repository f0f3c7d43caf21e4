/*
 * Builds the logo bitmaps the tests put on disk. Pictures are generated from formulas, so a test
 * can work out any pixel, and are encoded in memory, so header bytes can be patched before the
 * file is written. Encoding and writing throw on failure.
 */
#include "logo_fixture.h"

#include <QBuffer>
#include <QFile>

#include <stdexcept>

QByteArray bmp_file(const QImage &picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP")) throw std::runtime_error("cannot write a BMP");
    return bytes;
}

QImage test_picture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, (x ^ y) & 0xFF));
    return picture;
}

// Entry 77 is the colour (178, 27, 77), since 77 * 7 = 539 keeps only its low byte, 27. Columns
// past 255 start again at index 0.
QImage indexed_test_picture(int width, int height) {
    QImage picture(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(255 - i, (i * 7) & 0xFF, i));
    picture.setColorTable(table);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, uint(x % 256));
    return picture;
}

// Low byte first, as BMP headers store numbers: 0x01020304 becomes 04 03 02 01.
void put_u32(QByteArray &file, int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        file[at + i] = char(value >> (8 * i) & 0xFF);
}

void put_u16(QByteArray &file, int at, std::uint16_t value) {
    file[at] = char(value & 0xFF);
    file[at + 1] = char(value >> 8);
}

// A short write counts as a failure too.
void write_file(const std::string &path, const QByteArray &bytes) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path);
}
