/*
 * Shows a bitmap from the program's resources as an item that has no file, which is why it carries
 * an empty name. CreateThumbnail loads the picture, lays it on the window colour and stores it in
 * the fields that the Draw methods paint from.
 */
#include "browser/items/resource_image.h"

#include "browser/items/browser_names.h"
#include "browser/render/thumbnail_making.h"
#include "platform/gui/resource_packs.h"

CResourceImage::CResourceImage(std::uint32_t resource)
    : CVTImage(std::make_unique<CBrowserEmptyName>()), m_resource(resource) {}

CResourceImage::~CResourceImage() {
    CDIBImage::Free();
}

void CResourceImage::Draw(DrawContext &context, const QRect *cell, QPoint offset) {
    // Without a cell, the size the picture was made for is used, placed at the origin.
    Draw(context, cell ? *cell : QRect(QPoint(0, 0), m_madeFor), offset);
}

void CResourceImage::Draw(DrawContext &context, const QRect &cell, QPoint offset) {
    CDIBImage::Draw(context, cell, offset);
}

std::unique_ptr<KitBitmap> CResourceImage::LoadPicture() {
    // Only the low 16 bits choose the resource: 0x12345 loads 0x2345.
    const QImage image =
        load_resource_image(PROGRAM_MODULE, ResourceKind::bitmap, m_resource & 0xFFFFu);
    if (image.isNull()) return nullptr;
    auto bitmap = std::make_unique<KitBitmap>();
    bitmap->image = image;
    bitmap->source_bits = image.format() == QImage::Format_Indexed8 ? 8 : image.depth();
    return bitmap;
}

bool CResourceImage::CreateThumbnail(QWidget *, int width, int height, int bitCount, int,
                                     QRgb transparent) {
    std::unique_ptr<KitBitmap> picture = LoadPicture();
    if (!picture) return false;
    ThumbnailMaking::CompositeOnWindowColor(*picture, &transparent);
    // The old picture goes only once the new one is ready, so a failed load keeps it.
    CDIBImage::Free();
    m_sourceWidth = picture->ShownWidth();
    m_sourceHeight = picture->ShownHeight();
    m_bitmap = std::move(picture);
    m_madeFor = QSize(width, height);
    m_bitCount = bitCount;
    return true;
}
