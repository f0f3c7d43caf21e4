// Image lists: pictures of one size for the items of list and tree views, each added with a
// mask colour whose pixels become transparent.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include <vector>

class ImageList {
public:
    explicit ImageList(QSize size) : size_(size) {}
    QSize size() const { return size_; }
    int count() const { return int(pictures_.size()); }
    // The picture scaled to the list's size, pixels of the mask colour transparent; its index,
    // or -1 for a null picture.
    int AddMasked(const QImage &picture, QRgb mask);
    // The picture scaled to the list's size in place of the one at the index; false outside the
    // list or for a null picture.
    bool Replace(int index, const QImage &picture);
    // The picture at the index; a null pixmap outside the list.
    QPixmap At(int index) const;
    void Clear() { pictures_.clear(); }

private:
    QSize size_;
    std::vector<QPixmap> pictures_;
};
