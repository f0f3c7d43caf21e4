/*
 * Saves a plain image through Qt's ICO writer, then patches it into a cursor; an empty array means
 * the save failed.
 */
#include "testing/cursor_file.h"

#include <QBuffer>
#include <QImage>

namespace testing_support {

QByteArray cursor_file_bytes(const QColor &colour) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "ICO")) return QByteArray();
    bytes[2] = 2; // a cursor, not an icon
    // Cursors keep the hot spot's x and y here.
    bytes[10] = 3;
    bytes[12] = 5;
    return bytes;
}

} // namespace testing_support
