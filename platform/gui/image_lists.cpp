#include "platform/gui/image_lists.h"

namespace {

bool holds_colour(const QImage &picture, QRgb key) {
    const int width = picture.width(), height = picture.height();
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if ((row[x] & 0xFFFFFF) == key) return true;
    }
    return false;
}

} // namespace

int ImageList::AddMasked(const QImage &picture, QRgb mask) {
    if (picture.isNull()) return -1;
    QImage scaled = picture.size() == size_ ? picture : picture.scaled(size_);
    const QRgb key = mask & 0xFFFFFF;
    // An opaque picture without the mask colour clears nothing: it becomes the pixmap as it is,
    // the same pixmap its all-opaque copy with alpha would give.
    if (scaled.format() == QImage::Format_RGB32 && !holds_colour(scaled, key)) {
        pictures_.push_back(QPixmap::fromImage(scaled));
        return count() - 1;
    }
    scaled = scaled.convertToFormat(QImage::Format_ARGB32);
    const int width = scaled.width(), height = scaled.height();
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(scaled.scanLine(y));
        for (int x = 0; x < width; ++x)
            if ((row[x] & 0xFFFFFF) == key) row[x] = 0;
    }
    pictures_.push_back(QPixmap::fromImage(scaled));
    return count() - 1;
}

bool ImageList::Replace(int index, const QImage &picture) {
    if (picture.isNull() || index < 0 || index >= count()) return false;
    pictures_[std::size_t(index)] =
        QPixmap::fromImage(picture.size() == size_ ? picture : picture.scaled(size_));
    return true;
}

QPixmap ImageList::At(int index) const {
    return index >= 0 && index < count() ? pictures_[std::size_t(index)] : QPixmap();
}
