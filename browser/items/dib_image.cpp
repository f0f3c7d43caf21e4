/*
 * Holds one decoded picture, with a page list behind it when there are several pages, and paints
 * it over the window colour. Adopt fills the object from a finished ThumbnailPicture, SelectPage
 * fetches another page into the same bitmap, and Free empties it again.
 */
#include "browser/items/dib_image.h"

#include "platform/base/system_colours.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_types.h"

CDIBImage::~CDIBImage() {
    Free();
}

void CDIBImage::SetSourceInfo(int width, int height, int bit_count) {
    m_sourceWidth = width;
    m_sourceHeight = height;
    m_sourceBits = bit_count;
}

void CDIBImage::GetSourceInfo(int &width, int &height, int &bit_count) const {
    width = m_sourceWidth;
    height = m_sourceHeight;
    bit_count = m_sourceBits;
}

void CDIBImage::Draw(DrawContext &context, const QRect &cell, QPoint offset) {
    if (!m_bitmap) return;
    const QSize size = GetSize();
    const int w = size.width(), h = size.height();
    // The spare space is halved, rounded up: a picture 7 wide in a cell 10 wide starts at (11 - 7)
    // / 2 = 2. The cell's corner is not added, so the caller moves the viewport origin there
    // first, as DrawThumbnailCell does.
    const int x = w < cell.width() ? (cell.width() + 1 - w) / 2 : 0;
    const int y = h < cell.height() ? (cell.height() + 1 - h) / 2 : 0;
    const Brush previous = context.selectBrush(solid_brush(GetSysColor(COLOR_WINDOW)));
    context.patBlt(cell.left() + offset.x(), cell.top() + offset.y(), cell.width() + offset.x() + 1,
                   cell.height() + offset.y() + 1, PATCOPY);
    context.selectBrush(previous);
    context.selectClipRegion(nullptr);
    ImagingKit::Paint(context, *m_bitmap, QRect(x, y, w, h));
}

QSize CDIBImage::GetSize() const {
    if (!m_bitmap) return QSize(0, 0);
    return QSize(m_bitmap->ShownWidth(), m_bitmap->ShownHeight());
}

int CDIBImage::CreatePalette(DrawContext &context) const {
    return m_bitmap ? ImagingKit::PaletteFor(context, *m_bitmap) : 0;
}

int CDIBImage::KitOperation111() const {
    return m_bitmap ? ImagingKit::QueryBitmap(*m_bitmap) : 0;
}

// The source size and depth survive this call; CThumbnailImage::LoadPicture still reads the size
// afterwards.
void CDIBImage::Free() {
    if (m_pageList) {
        ImagingKit::DestroyList(m_pageList);
        m_pageList = nullptr;
        m_bitmap.reset();
    } else if (m_bitmap) {
        ImagingKit::FreeBitmap(*m_bitmap);
        m_bitmap.reset();
    }
    m_madeFor = QSize(0, 0);
    m_bitCount = 0;
}

bool CDIBImage::SelectPage(int page) {
    if (!m_pageList || !m_bitmap || page < 0 || page >= GetPageCount()) return false;
    return ImagingKit::FetchItem(m_pageList, page, *m_bitmap) >= 1;
}

int CDIBImage::GetPageCount() const {
    int count = 0;
    if (!m_pageList || ImagingKit::CountList(m_pageList, count) < 1) return 0;
    return count;
}

bool CDIBImage::AppendPage(const KitBitmap &bitmap) {
    if (!m_pageList && ImagingKit::CreateList(m_pageList) < 1) return false;
    // The current page count is the insert position, so the copy lands at the end.
    return ImagingKit::InsertCopy(m_pageList, bitmap, GetPageCount()) >= 1;
}

void CDIBImage::Adopt(ThumbnailPicture &&picture) {
    // The old picture must go before the new pointers are stored, or Free would destroy the new
    // ones.
    Free();
    m_bitmap = std::move(picture.bitmap);
    // release() hands the list over to this object, whose Free destroys it later.
    m_pageList = picture.pages.release();
    m_madeFor = m_bitmap ? picture.madeFor : QSize(0, 0);
    m_sourceWidth = picture.sourceWidth;
    m_sourceHeight = picture.sourceHeight;
    m_bitCount = picture.bitCount;
    picture.Free();
}
