// The browser item of a file whose type gets a thumbnail. Its picture comes from the folder's
// cache at the display size, or is made by the thumbnail builder: the GUI thread prepares a job
// from the item (PrepareJob), the builder makes the picture apart from the item, and the GUI
// thread puts it in (TakeThumbnail). The item is touched by the GUI thread only.
#pragma once

#include "browser/items/dib_image.h"
#include "browser/items/file_item_image.h"
#include "browser/render/thumbnail_making.h"

#include <cstdint>
#include <memory>
#include <string>

class CThumbnailImage : public CFileItemImage, public CDIBImage {
public:
    CThumbnailImage(std::unique_ptr<CBrowserName> name, std::uint32_t cacheOffset, int pageCount);
    ~CThumbnailImage() override;

    // False for a held picture made for another size (a width of 0 asks for any size).
    bool HasPictureFor(int width, int height) override;
    void GetPictureInfo(int &width, int &height, int &bit_count) override;
    // The cached pages read back and fitted to `size`; true when a picture is held after.
    bool LoadPicture(const QSize &size, int bit_count, int unused = 0) override;
    // Centred in the cell (the size made for when there is none).
    void Draw(DrawContext &context, const QRect *cell, QPoint offset) override;
    using CDIBImage::Draw;
    bool HasPicture() override { return HasPictureFor(0, 0); }

    int HasCachedThumbnail() const { return m_hasThumbnail; }
    void SetCacheOffset(std::uint32_t offset);
    std::uint32_t GetCacheOffset() const { return m_cacheOffset; }
    int GetCachedPageCount() const { return m_pageCount; }
    QSize GetLastRequestedSize() const { return m_lastRequested; }
    // What the builder needs to make the picture for the display size: the file's type and
    // its folder's crop, read here. False when the item holds that picture already.
    bool PrepareJob(const QSize &display, int bitsPerPixel, ThumbnailJob &job);
    // A picture the builder made for this item; its cache offset with it.
    void TakeThumbnail(ThumbnailPicture &&picture);
    // The whole making on the calling thread: 1 made, 0 not.
    int CreateThumbnail(const ThumbnailBuildSettings &settings, const QSize &display,
                        int bitsPerPixel);

private:
    std::uint32_t m_cacheOffset;
    int m_hasThumbnail;
    int m_pageCount;
    QSize m_lastRequested{0, 0};
};
