/*
 * Gives a file item its thumbnail, either from the saved data file or by building a new one.
 * LoadPicture reads the pages saved at m_cacheOffset, where 0 means nothing is saved.
 * CreateThumbnail has PrepareJob describe the work, runs the build and passes the result to
 * TakeThumbnail. Both ways end in Adopt, which replaces the picture held before.
 */
#include "browser/items/thumbnail_image.h"

#include "browser/document/browser_settings.h"
#include "browser/render/imaging_kit.h"
#include "browser/tree/folder_info.h"

#include <QFile>

#include <algorithm>

namespace {

// One saved page at `position` of the open data file: its length word, checked against the
// file, then its bytes. `position` moves past it.
bool ReadSavedPage(QFile &file, std::int64_t &position, KitBitmap &page) {
    const std::int64_t size = file.size();
    unsigned char word[4];
    if (position < 0 || size - position < 4 || !file.seek(position) ||
        file.read(reinterpret_cast<char *>(word), 4) != 4)
        return false;
    // The length is stored lowest byte first: 0x10 0x02 0x00 0x00 means 528, and the page then
    // takes 532 bytes with its length word.
    const std::uint32_t length =
        word[0] | (word[1] << 8) | (word[2] << 16) | (std::uint32_t(word[3]) << 24);
    position += 4;
    // The length is compared with what is left of the file before reading, so a damaged word
    // cannot ask for up to 4 GB.
    if (length == 0 || std::int64_t(length) > size - position) return false;
    const QByteArray bytes = file.read(length);
    if (bytes.size() != qsizetype(length)) return false;
    position += length;
    return ImagingKit::LoadFromMemory(bytes.constData(), std::size_t(bytes.size()), page) >= 1;
}

} // namespace

CThumbnailImage::CThumbnailImage(std::unique_ptr<CBrowserName> name, std::uint32_t cacheOffset,
                                 int pageCount)
    : CFileItemImage(std::move(name)), m_cacheOffset(cacheOffset), m_hasThumbnail(cacheOffset != 0),
      m_pageCount(pageCount) {}

CThumbnailImage::~CThumbnailImage() {
    CDIBImage::Free();
}

bool CThumbnailImage::HasPictureFor(int width, int height) {
    // A width below 1 asks for a picture of whatever size; otherwise the size must equal the one
    // it was made for.
    if (m_bitmap && width >= 1 && QSize(width, height) != m_madeFor) return false;
    return m_bitmap != nullptr;
}

void CThumbnailImage::GetPictureInfo(int &width, int &height, int &bit_count) {
    GetSourceInfo(width, height, bit_count);
}

bool CThumbnailImage::LoadPicture(const QSize &size, int bit_count, int) {
    if (m_bitmap && m_madeFor == size) return true;
    // From here on a failure leaves the item without a picture. The source size outlives Free and
    // is copied into the new picture below, since the saved pages are not asked for it.
    CDIBImage::Free();
    if (m_cacheOffset == 0) {
        m_hasThumbnail = 0;
        return false;
    }
    m_lastRequested = size;
    QFile file(QString::fromStdString(theBrowserApp().m_thumbDataPath));
    if (!file.open(QIODevice::ReadOnly)) return false;
    ThumbnailPicture picture;
    picture.sourceWidth = m_sourceWidth;
    picture.sourceHeight = m_sourceHeight;
    picture.bitCount = bit_count;
    // A page count of 0 is read as one page.
    const int count = std::max(m_pageCount, 1);
    std::int64_t position = m_cacheOffset;
    for (int page = 0; page < count; ++page) {
        KitBitmap read;
        // One unreadable page gives up the whole load; the pages read so far go away with the
        // local picture.
        if (!ReadSavedPage(file, position, read)) return false;
        if (m_pageCount <= 1) {
            picture.bitmap = std::make_unique<KitBitmap>(std::move(read));
            break;
        }
        if (!picture.pages) picture.pages.reset(new KitBitmapList);
        picture.pages->items.push_back(std::move(read));
    }
    // A page list needs a bitmap beside it, even an empty one: CDIBImage::SelectPage fetches pages
    // into it and refuses without it.
    if (picture.pages) picture.bitmap = std::make_unique<KitBitmap>();
    if (!ThumbnailMaking::FitToDisplay(picture, size, theBrowserApp().m_zoomThumbnails, true))
        return false;
    Adopt(std::move(picture));
    return true;
}

void CThumbnailImage::Draw(DrawContext &context, const QRect *cell, QPoint offset) {
    CDIBImage::Draw(context, cell ? *cell : QRect(QPoint(0, 0), m_madeFor), offset);
}

void CThumbnailImage::SetCacheOffset(std::uint32_t offset) {
    m_cacheOffset = offset;
    m_hasThumbnail = offset != 0;
}

bool CThumbnailImage::PrepareJob(const QSize &display, int bitsPerPixel, ThumbnailJob &job) {
    // False means the picture already fits in size and depth, and the job is left untouched;
    // CreateThumbnail reports that as success.
    if (m_bitmap && m_madeFor == display && m_bitCount == bitsPerPixel) return false;
    job = ThumbnailJob();
    job.path = GetPath();
    // For a link, the job keeps the link's own path and reads the picture from the target; type
    // and crop below follow the target as well.
    job.sourcePath = HasLinkTarget() ? GetLinkTargetData(false) : job.path;
    if (const CFileType *type = theBrowserApp().m_fileTypes.FindByFileName(job.sourcePath)) {
        job.method = type->m_nThumbnailMethod;
        job.handler = type->m_nHandler;
    }
    const std::size_t slash = job.sourcePath.rfind('/');
    // "/a/b.jpg" takes the crop settings of "/a"; a file directly under the root keeps the job's
    // default crop.
    if (slash != std::string::npos && slash > 0) {
        const FolderInfo folder(job.sourcePath.substr(0, slash));
        folder.GetCrop(job.crop.left, job.crop.right, job.crop.top, job.crop.bottom);
    }
    job.displaySize = display;
    job.bitsPerPixel = bitsPerPixel;
    return true;
}

void CThumbnailImage::TakeThumbnail(ThumbnailPicture &&picture) {
    // The offset is read first because Adopt empties the picture.
    SetCacheOffset(picture.cacheOffset);
    Adopt(std::move(picture));
}

int CThumbnailImage::CreateThumbnail(const ThumbnailBuildSettings &settings, const QSize &display,
                                     int bitsPerPixel) {
    ThumbnailJob job;
    if (!PrepareJob(display, bitsPerPixel, job)) return 1;
    // The old picture is released before the build, so a failed build leaves none.
    CDIBImage::Free();
    ThumbnailPicture picture;
    if (!ThumbnailMaking::CreateThumbnail(settings, job, picture)) return 0;
    TakeThumbnail(std::move(picture));
    return 1;
}
