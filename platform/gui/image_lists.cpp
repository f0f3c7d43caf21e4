#include "platform/gui/image_lists.h"

int ImageList::AddMasked(const QImage &picture, QRgb mask) {
    if (picture.isNull()) return -1;
    QImage scaled = picture.size() == size_ ? picture : picture.scaled(size_);
    scaled = scaled.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = mask & 0xFFFFFF;
    const int width = scaled.width(), height = scaled.height();
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(scaled.scanLine(y));
        for (int x = 0; x < width; ++x)
            if ((row[x] & 0xFFFFFF) == key) row[x] = 0;
    }
    pictures_.push_back(QPixmap::fromImage(scaled));
    return count() - 1;
}

QPixmap ImageList::At(int index) const {
    return index >= 0 && index < count() ? pictures_[std::size_t(index)] : QPixmap();
}
