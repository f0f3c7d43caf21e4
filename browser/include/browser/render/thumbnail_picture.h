// The picture the thumbnail builder makes for one item, kept apart from every item the view may
// draw until the GUI thread takes it over: the displayed page, all pages of a multi-page source,
// the size it was fitted to, its source's size and depth and where the cache recorded it.
#pragma once

#include "browser/render/kit_bitmap.h"

#include <QSize>

#include <cstdint>
#include <memory>

struct KitPageListDeleter {
    void operator()(KitBitmapList *list) const { delete list; }
};
using KitPageList = std::unique_ptr<KitBitmapList, KitPageListDeleter>;

struct ThumbnailPicture {
    std::unique_ptr<KitBitmap> bitmap; // with pages, a copy of page 0
    KitPageList pages;                 // only for more than one page
    QSize madeFor{0, 0};
    int sourceWidth = 0, sourceHeight = 0;
    int bitCount = 0;
    std::uint32_t cacheOffset = 0; // 0: the cache could not record it

    void Free() {
        bitmap.reset();
        pages.reset();
        madeFor = QSize(0, 0);
    }
};
