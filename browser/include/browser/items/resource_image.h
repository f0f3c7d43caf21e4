// A browser item that shows one of the program's own bitmaps instead of a file: no name, no file
// facts, its picture kept at its own size, laid on the window colour, and drawn centred in its
// cell like a thumbnail.
#pragma once

#include "browser/items/dib_image.h"
#include "browser/items/vt_image.h"

#include <QRgb>

#include <cstdint>
#include <memory>
#include <string>

class CResourceImage : public CVTImage, public CDIBImage {
public:
    // The low 16 bits of the identifier name the bitmap in the program's pack.
    explicit CResourceImage(std::uint32_t resource);
    ~CResourceImage() override;

    const std::string &GetShortName() override { return m_strEmpty; }
    const std::string &GetExtraText() override { return m_strEmpty; }
    FileTime GetCreationTime() override { return 0; }
    FileTime GetLastAccessTime() override { return 0; }
    FileTime GetLastWriteTime() override { return 0; }
    std::uint64_t GetFileSize() override { return 0; }
    bool HasPictureFor(int, int) override { return m_bitmap != nullptr; }
    void GetPictureInfo(int &, int &, int &) override {}
    void GetSourceInfo(int &, int &, int &) const override {}
    bool LoadPicture(const QSize &, int, int = 0) override { return false; }
    void Draw(DrawContext &context, const QRect *cell, QPoint offset) override;
    void Draw(DrawContext &context, const QRect &cell, QPoint offset) override;

    // The bitmap as a kit picture; null when the pack does not hold it.
    std::unique_ptr<KitBitmap> LoadPicture();
    // Loads the picture and lays its pixels of `transparent` on the window colour; the size
    // and the fifth argument are kept but the picture is not resized. False without a picture.
    bool CreateThumbnail(QWidget *window, int width, int height, int bitCount, int,
                         QRgb transparent);

private:
    std::uint32_t m_resource;
    std::string m_strEmpty;
};
