// The picture a browser item shows: one kit bitmap, or a list of them when a document has
// pages, with the size it was made for and the size and depth of its source; drawn centred in
// the item's cell.
#pragma once

#include "browser/render/kit_bitmap.h"
#include "browser/render/thumbnail_picture.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>

class DrawContext;

class CDIBImage {
public:
    CDIBImage() = default;
    CDIBImage(const CDIBImage &) = delete;
    CDIBImage &operator=(const CDIBImage &) = delete;

    virtual ~CDIBImage();
    virtual void SetSourceInfo(int width, int height, int bit_count);
    virtual void GetSourceInfo(int &width, int &height, int &bit_count) const;
    // Fills the cell shifted by `offset` with the window colour, then paints the picture
    // centred by the cell's size alone (not moved by the cell's corner or the offset).
    virtual void Draw(DrawContext &context, const QRect &cell, QPoint offset);
    virtual KitBitmap *GetBitmap() const { return m_bitmap.get(); }
    // The shown size; (0, 0) without a bitmap.
    virtual QSize GetSize() const;
    virtual int CreatePalette(DrawContext &context) const;
    virtual int KitOperation111() const;
    virtual void Free();
    virtual bool SelectPage(int page);
    virtual int GetPageCount() const;
    // Inserts a copy of `bitmap` after the last page, making the list when there is none.
    virtual bool AppendPage(const KitBitmap &bitmap);
    virtual KitBitmapList *GetPageList() const { return m_pageList; }
    // Frees the picture held and takes over one made elsewhere, its source values with it.
    void Adopt(ThumbnailPicture &&picture);

protected:
    std::unique_ptr<KitBitmap> m_bitmap;
    KitBitmapList *m_pageList = nullptr;
    QSize m_madeFor{0, 0};
    int m_sourceWidth = 0, m_sourceHeight = 0, m_sourceBits = 0;
    int m_bitCount = 0;
};
