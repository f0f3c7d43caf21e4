#include "browser/render/thumbnail_handlers.h"

#include "browser/render/font_file_info.h"
#include "browser/render/video_frame_grabber.h"

#include "spelwyn.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Recorded for pictures that have no pixel size of their own.
constexpr QSize kFontRecord{600, 800};
constexpr int kNoBits = 0;
constexpr int kTrueColour = 24;

// Said once per handler code: the item then shows its icon.
int not_built_yet(const ThumbnailBuildSettings &, const ThumbnailJob &job, ThumbnailPicture &) {
    static std::atomic<unsigned> said{0};
    const unsigned bit = 1u << (job.handler >= 0 && job.handler < HANDLER_CODES ? job.handler : 0);
    if (!(said.fetch_or(bit) & bit))
        std::fprintf(stderr, "tessary: thumbnails by handler %d are not part of this build\n",
                     job.handler);
    return 0;
}

int no_picture(const ThumbnailBuildSettings &, const ThumbnailJob &, ThumbnailPicture &) {
    return 0;
}

bool Exceeds(const QSize &size, const QSize &box) {
    return size.width() > box.width() || size.height() > box.height();
}

// Shrinks the picture into `box` when `size` (its own or what stands for it) exceeds the box.
bool ShrinkFrom(KitBitmap &bitmap, const QSize &size, const QSize &box) {
    return !Exceeds(size, box) ||
           ThumbnailMaking::ResizeShown(bitmap, ThumbnailMaking::FitSize(size, box, false),
                                        ImagingKit::KIT_RESIZE_SHRINK);
}

// The end of the single-picture routes: recorded with the given size and depth, then shrunk
// when `compared` exceeds the display size; every size then is the display size.
int RecordAndShrink(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                    ThumbnailPicture &picture, const QSize &recorded, int bits,
                    const QSize &compared) {
    picture.sourceWidth = recorded.width();
    picture.sourceHeight = recorded.height();
    picture.bitCount = bits;
    ThumbnailMaking::RecordInCache(settings, job.path, picture);
    if (!ShrinkFrom(*picture.bitmap, compared, job.displaySize)) {
        picture.Free();
        return 0;
    }
    picture.sourceWidth = job.displaySize.width();
    picture.sourceHeight = job.displaySize.height();
    picture.madeFor = job.displaySize;
    return 1;
}

int video_route(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                ThumbnailPicture &picture) {
    int width = 0, height = 0;
    picture.bitmap = GrabVideoFrame(job.sourcePath, settings.cacheSize, width, height);
    if (!picture.bitmap) return 0;
    return RecordAndShrink(settings, job, picture,
                           QSize(std::uint16_t(width), std::uint16_t(height)), kNoBits,
                           ThumbnailMaking::EffectiveSize(*picture.bitmap));
}

int font_route(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
               ThumbnailPicture &picture) {
    const FontFileInfo font(job.sourcePath);
    picture.bitmap = font.RenderSample(settings.cacheSize.width(), settings.cacheSize.height());
    if (!picture.bitmap) return 0;
    return RecordAndShrink(settings, job, picture, kFontRecord, kNoBits,
                           ThumbnailMaking::EffectiveSize(*picture.bitmap));
}

// A bottom-up 24-bit packed bitmap's header.
std::vector<std::uint8_t> DibHeader(int width, int height, std::uint32_t image_size) {
    std::vector<std::uint8_t> header(40, 0);
    const auto put = [&](int at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header[at + i] = std::uint8_t(value >> (8 * i));
    };
    put(0, 40, 4);
    put(4, std::uint32_t(width), 4);
    put(8, std::uint32_t(height), 4);
    put(12, 1, 2);
    put(14, 24, 2);
    put(20, image_size, 4);
    return header;
}

struct MovieCloser {
    void operator()(SnapshotHandle *movie) const { SkivFlashClose(movie); }
};

// The chosen frames, each as the snapshot library draws it on white; the first frame (or the
// only one) in `picture.bitmap`, more than one also in the page list.
bool SnapMovieFrames(SnapshotHandle *movie, const QSize &render, const std::vector<int> &frames,
                     ThumbnailPicture &picture) {
    const int width = render.width(), height = render.height();
    const std::size_t line = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    const std::size_t size = line * std::size_t(height);
    std::vector<std::uint8_t> drawn(size), bottom_up(size);
    const std::vector<std::uint8_t> header = DibHeader(width, height, std::uint32_t(size));
    picture.bitmap = std::make_unique<KitBitmap>();
    KitBitmapList *pages = nullptr;
    if (frames.size() > 1) {
        if (ImagingKit::CreateList(pages) < 1) return false;
        picture.pages.reset(pages);
    }
    for (const int frame : frames) {
        std::memset(drawn.data(), 0xFF, size);
        std::memset(bottom_up.data(), 0xFF, size);
        if (SkivFlashSnapshot(movie, frame, drawn.data(), width, height, 3, int32_t(line)) != 0)
            return false;
        for (int row = 0; row < height; ++row)
            std::memcpy(bottom_up.data() + std::size_t(height - 1 - row) * line,
                        drawn.data() + std::size_t(row) * line, line);
        if (ImagingKit::ConvertFromDIB(*picture.bitmap, header.data(), header.size(),
                                       bottom_up.data(), size) < 1)
            return false;
        if (!pages) return true;
        int count = 0;
        if (ImagingKit::CountList(pages, count) < 1 ||
            ImagingKit::InsertCopy(pages, *picture.bitmap, count) < 1)
            return false;
    }
    return ImagingKit::FetchItem(pages, 0, *picture.bitmap) >= 1;
}

int flash_route(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                ThumbnailPicture &picture) {
    const std::unique_ptr<SnapshotHandle, MovieCloser> movie(SkivFlashOpen(job.sourcePath.c_str()));
    SkivFlashInfo info{};
    if (!movie || SkivFlashGetInfo(movie.get(), &info) == -1) return 0;
    const QSize size(info.width, info.height);
    const QSize cache = settings.cacheSize;
    const QSize render =
        Exceeds(size, cache) ? ThumbnailMaking::FitSize(size, cache, false) : cache;
    const std::vector<int> frames =
        ThumbnailMaking::ChoosePages(info.frame_count, settings.numberThumbnailPages, 0);
    if (frames.empty() || !SnapMovieFrames(movie.get(), render, frames, picture)) {
        picture.Free();
        return 0;
    }
    picture.sourceWidth = info.width;
    picture.sourceHeight = info.height;
    picture.bitCount = kTrueColour;
    ThumbnailMaking::RecordInCache(settings, job.path, picture);
    // Enlarged by the picture's own size, not the movie's.
    const QSize own = ThumbnailMaking::EffectiveSize(*picture.bitmap);
    picture.sourceWidth = own.width();
    picture.sourceHeight = own.height();
    if (!ThumbnailMaking::FitToDisplay(picture, job.displaySize, settings.zoomThumbnails != 0,
                                       true))
        return 0;
    picture.sourceWidth = info.width;
    picture.sourceHeight = info.height;
    picture.bitCount = job.bitsPerPixel;
    return 1;
}

} // namespace

ThumbnailHandlerTable &ThumbnailHandlers() {
    // By code: web pages, video, fonts, Flash, -, camera raw, PostScript and PDF, office
    // documents, MP3.
    static ThumbnailHandlerTable table{{no_picture, not_built_yet, video_route, font_route,
                                        flash_route, no_picture, not_built_yet, not_built_yet,
                                        not_built_yet, no_picture}};
    return table;
}

namespace ThumbnailMaking {

int CreateByHandler(const ThumbnailBuildSettings &settings, int code, const ThumbnailJob &job,
                    ThumbnailPicture &picture) {
    if (code < 0 || code >= HANDLER_CODES) return 0;
    picture.Free();
    ThumbnailJob asked = job;
    asked.handler = code;
    return ThumbnailHandlers().byCode[code](settings, asked, picture) >= 1 ? 1 : 0;
}

} // namespace ThumbnailMaking
