/*
 * Makes thumbnails by handler code: CreateByHandler empties the picture and runs the route that
 * the table holds for the code. A typical route draws the file at or below the cache size, hands
 * the result to RecordInCache and only then shrinks it to the display size, so the order of these
 * steps decides which picture gets recorded. Single pictures mostly end in RecordAndShrink, while
 * Flash movies and documents of several pages end in RecordPages. The routes share no state of
 * their own; everything travels in the settings, the job and the picture being filled. They return
 * 1 for a finished picture and 0 for none.
 */
#include "browser/render/thumbnail_handlers.h"

#include "browser/document/browser_settings.h"
#include "browser/render/font_file_info.h"
#include "browser/render/gs_wrapper.h"
#include "browser/render/html_thumb_creator.h"
#include "browser/render/postscript_image.h"
#include "browser/render/raw_decoder.h"
#include "browser/render/shell_documents.h"
#include "browser/render/video_frame_grabber.h"

#include "spelwyn.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Recorded for pictures that have no pixel size of their own.
constexpr QSize kWebRecord{800, 600};
constexpr QSize kFontRecord{600, 800};
// Recorded as the depth of web pages, videos and fonts.
constexpr int kNoBits = 0;
constexpr int kTrueColour = 24;

int no_picture(const ThumbnailBuildSettings &, const ThumbnailJob &, ThumbnailPicture &) {
    return 0;
}

// One side too long is enough: 100 by 50 exceeds 80 by 80.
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
    // Has to come before the shrink, while the bitmap is still at cache size and the picture
    // carries the recorded size.
    ThumbnailMaking::RecordInCache(settings, job.path, picture);
    // A failure here drops the picture but not the record made just above.
    if (!ShrinkFrom(*picture.bitmap, compared, job.displaySize)) {
        picture.Free();
        return 0;
    }
    // The recorded size has served its purpose by now. From here on the picture describes itself
    // by the display size, even if its bitmap is smaller.
    picture.sourceWidth = job.displaySize.width();
    picture.sourceHeight = job.displaySize.height();
    picture.madeFor = job.displaySize;
    return 1;
}

int web_route(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
              ThumbnailPicture &picture) {
    // The creator has to exist before a page can be rendered, so without it the route ends with no
    // picture.
    if (!theBrowserApp().EnsureHtmlThumbCreator()) return 0;
    picture.bitmap =
        RenderHtmlThumbnail(job.sourcePath, settings.cacheSize.width(), settings.cacheSize.height(),
                            0, [&settings] { return settings.StopRequested(); });
    if (!picture.bitmap) return 0;
    // The page is recorded as 800 by 600, but whether it is shrunk depends on the size of the
    // bitmap really made.
    return RecordAndShrink(settings, job, picture, kWebRecord, kNoBits,
                           ThumbnailMaking::EffectiveSize(*picture.bitmap));
}

int video_route(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                ThumbnailPicture &picture) {
    int width = 0, height = 0;
    // The frame comes back fitted for the cache, while width and height receive the numbers that
    // are recorded as the source's size.
    picture.bitmap = GrabVideoFrame(job.sourcePath, settings.cacheSize, width, height);
    if (!picture.bitmap) return 0;
    return RecordAndShrink(settings, job, picture,
                           QSize(std::uint16_t(width), std::uint16_t(height)), kNoBits,
                           ThumbnailMaking::EffectiveSize(*picture.bitmap));
}

int font_route(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
               ThumbnailPicture &picture) {
    const FontFileInfo font(job.sourcePath);
    // Drawn at cache size straight away, so no shrink is needed before the record.
    picture.bitmap = font.RenderSample(settings.cacheSize.width(), settings.cacheSize.height());
    if (!picture.bitmap) return 0;
    return RecordAndShrink(settings, job, picture, kFontRecord, kNoBits,
                           ThumbnailMaking::EffectiveSize(*picture.bitmap));
}

int raw_route(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
              ThumbnailPicture &picture) {
    RawDecoder decoder;
    QSize full;
    // The decoder asks with a progress number, which is ignored here; only the stop request
    // matters.
    picture.bitmap = decoder.Decode(
        job.sourcePath, RawDecoder::THUMBNAIL, settings.useNativeThumbnails != 0,
        [&settings](int) { return !settings.StopRequested(); }, full);
    // The decoder knows nothing of the cache size and may return a whole camera picture, so it is
    // first shrunk into the cache size. The null test has to come first, as the shrink reads the
    // bitmap.
    if (!picture.bitmap ||
        !ShrinkFrom(*picture.bitmap, ThumbnailMaking::EffectiveSize(*picture.bitmap),
                    settings.cacheSize)) {
        picture.Free();
        return 0;
    }
    // The size is read after the shrink, so the record carries that of the cached picture and not
    // that of the raw file.
    return RecordAndShrink(settings, job, picture, picture.bitmap->image.size(), kTrueColour,
                           ThumbnailMaking::EffectiveSize(*picture.bitmap));
}

int shell_route(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                ThumbnailPicture &picture) {
    // Splits at the last slash, as the extraction wants folder and file apart. For "/a.doc" the
    // folder is empty, and joining them again with a slash still gives "/a.doc".
    const std::size_t slash = job.sourcePath.rfind('/');
    if (slash == std::string::npos) return 0;
    QImage extracted;
    if (ExtractShellThumbnail(job.sourcePath.substr(0, slash), job.sourcePath.substr(slash + 1),
                              settings.cacheSize.width(), settings.cacheSize.height(),
                              extracted) != 0)
        return 0;
    picture.bitmap = KitBitmapFromHBITMAP(extracted);
    if (!picture.bitmap) return 0;
    // Taken before the shrink, so the record holds the size of the extracted picture.
    const QSize own = picture.bitmap->image.size();
    if (!ShrinkFrom(*picture.bitmap, own, settings.cacheSize)) {
        picture.Free();
        return 0;
    }
    picture.sourceWidth = own.width();
    picture.sourceHeight = own.height();
    picture.bitCount = kTrueColour;
    ThumbnailMaking::RecordInCache(settings, job.path, picture);
    // Repeats the end of RecordAndShrink but leaves sourceWidth and sourceHeight alone, so the
    // finished picture keeps the extracted size instead of the display size.
    if (!ShrinkFrom(*picture.bitmap, ThumbnailMaking::EffectiveSize(*picture.bitmap),
                    job.displaySize)) {
        picture.Free();
        return 0;
    }
    picture.madeFor = job.displaySize;
    return 1;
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

// The end of the page routes: recorded with the first page's size, then fitted to the display
// size, enlarged by the picture's own size.
bool RecordPages(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                 ThumbnailPicture &picture, const QSize &first) {
    picture.sourceWidth = first.width();
    picture.sourceHeight = first.height();
    picture.bitCount = kTrueColour;
    ThumbnailMaking::RecordInCache(settings, job.path, picture);
    const QSize own = ThumbnailMaking::EffectiveSize(*picture.bitmap);
    // FitToDisplay is given the picture with these fields, so they have to describe the bitmap as
    // it is now rather than the page it came from.
    picture.sourceWidth = own.width();
    picture.sourceHeight = own.height();
    if (!ThumbnailMaking::FitToDisplay(picture, job.displaySize, settings.zoomThumbnails != 0,
                                       true))
        return false;
    picture.sourceWidth = first.width();
    picture.sourceHeight = first.height();
    // Replaces the depth of 24 that was used for the record by the one the job asks for.
    picture.bitCount = job.bitsPerPixel;
    return true;
}

// Lets a unique_ptr close the movie on every way out of flash_route. It is not called for a movie
// that failed to open.
struct MovieCloser {
    void operator()(SnapshotHandle *movie) const { SkivFlashClose(movie); }
};

// The chosen frames, each as the snapshot library draws it on white; the first frame (or the
// only one) in `picture.bitmap`, more than one also in the page list.
bool SnapMovieFrames(SnapshotHandle *movie, const QSize &render, const std::vector<int> &frames,
                     ThumbnailPicture &picture) {
    const int width = render.width(), height = render.height();
    // Rows are padded to a multiple of four bytes, as the bitmap format demands: 5 pixels take 15
    // bytes and are given 16.
    const std::size_t line = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    const std::size_t size = line * std::size_t(height);
    std::vector<std::uint8_t> drawn(size), bottom_up(size);
    const std::vector<std::uint8_t> header = DibHeader(width, height, std::uint32_t(size));
    picture.bitmap = std::make_unique<KitBitmap>();
    KitBitmapList *pages = nullptr;
    if (frames.size() > 1) {
        if (ImagingKit::CreateList(pages) < 1) return false;
        // The picture owns the list from here on. The plain pointer is kept for the calls below
        // and doubles as the sign that there are several frames.
        picture.pages.reset(pages);
    }
    for (const int frame : frames) {
        // The buffers are used again for each frame, so without this the previous frame would show
        // through wherever the next one does not draw.
        std::memset(drawn.data(), 0xFF, size);
        std::memset(bottom_up.data(), 0xFF, size);
        if (SkivFlashSnapshot(movie, frame, drawn.data(), width, height, 3, int32_t(line)) != 0)
            return false;
        // The library draws the top row first, while the header announces the bottom row first.
        for (int row = 0; row < height; ++row)
            std::memcpy(bottom_up.data() + std::size_t(height - 1 - row) * line,
                        drawn.data() + std::size_t(row) * line, line);
        if (ImagingKit::ConvertFromDIB(*picture.bitmap, header.data(), header.size(),
                                       bottom_up.data(), size) < 1)
            return false;
        // A single frame needs no list, so the bitmap just converted is already the result.
        if (!pages) return true;
        int count = 0;
        // The current count is the position after the last item, so the frames stay in their
        // chosen order.
        if (ImagingKit::CountList(pages, count) < 1 ||
            ImagingKit::InsertCopy(pages, *picture.bitmap, count) < 1)
            return false;
    }
    // The one bitmap served for every frame and now holds the last, so the first is fetched back
    // from the list.
    return ImagingKit::FetchItem(pages, 0, *picture.bitmap) >= 1;
}

int flash_route(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                ThumbnailPicture &picture) {
    // The handle is closed when the route ends, so the frames have to be drawn before that.
    const std::unique_ptr<SnapshotHandle, MovieCloser> movie(SkivFlashOpen(job.sourcePath.c_str()));
    SkivFlashInfo info{};
    if (!movie || SkivFlashGetInfo(movie.get(), &info) == -1) return 0;
    const QSize size(info.width, info.height);
    const QSize cache = settings.cacheSize;
    // A movie larger than the cache size is fitted into it; a smaller one is drawn at the full
    // cache size, so 100 by 50 with a cache of 200 by 200 is rendered at 200 by 200.
    const QSize render =
        Exceeds(size, cache) ? ThumbnailMaking::FitSize(size, cache, false) : cache;
    const std::vector<int> frames =
        ThumbnailMaking::ChoosePages(info.frame_count, settings.numberThumbnailPages, 0);
    if (frames.empty() || !SnapMovieFrames(movie.get(), render, frames, picture)) {
        picture.Free();
        return 0;
    }
    // Recorded with the size the movie states, not the size it was rendered at.
    return RecordPages(settings, job, picture, QSize(info.width, info.height)) ? 1 : 0;
}

// One place for the settings that both document routes share. They differ in the page and in the
// natural flag, false for a single page and true for several.
PostscriptRequest DocumentPage(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                               int page, bool natural) {
    PostscriptRequest request(job.sourcePath, page, natural);
    request.largeSize = settings.cacheSize;
    request.zoom = settings.zoomThumbnails != 0;
    request.shrunkInto = settings.cacheSize;
    return request;
}

int single_page_document(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                         ThumbnailPicture &picture) {
    picture.bitmap = std::make_unique<KitBitmap>();
    QSize rendered;
    // The order matters: the bitmap has a size to shrink from only after the load has succeeded.
    if (!LoadPostscriptImage(*picture.bitmap, DocumentPage(settings, job, 0, false), rendered) ||
        !ShrinkFrom(*picture.bitmap, ThumbnailMaking::EffectiveSize(*picture.bitmap),
                    settings.cacheSize)) {
        picture.Free();
        return 0;
    }
    // The rendered size reported by the loader, not the size after the shrink, is what gets
    // recorded and what the finished picture keeps.
    picture.sourceWidth = rendered.width();
    picture.sourceHeight = rendered.height();
    picture.bitCount = kTrueColour;
    ThumbnailMaking::RecordInCache(settings, job.path, picture);
    if (!ShrinkFrom(*picture.bitmap, ThumbnailMaking::EffectiveSize(*picture.bitmap),
                    job.displaySize)) {
        picture.Free();
        return 0;
    }
    picture.madeFor = job.displaySize;
    return 1;
}

// The chosen pages at the renderer's own size, each shrunk into the cache size; a stop keeps the
// pages made so far.
int multi_page_document(const ThumbnailBuildSettings &settings, const ThumbnailJob &job, int pages,
                        ThumbnailPicture &picture) {
    const std::vector<int> chosen =
        ThumbnailMaking::ChoosePages(pages, settings.numberThumbnailPages, 0);
    KitBitmapList *list = nullptr;
    // The list exists only for two or more chosen pages; with one, picture.bitmap alone carries
    // the result.
    if (chosen.size() > 1) {
        if (ImagingKit::CreateList(list) < 1) return 0;
        picture.pages.reset(list);
    }
    QSize first;
    for (const int page : chosen) {
        // Asked before each page, as rendering one is the slow part. What has been made so far
        // goes on to RecordPages.
        if (settings.StopRequested()) break;
        KitBitmap drawn;
        QSize rendered;
        // Unlike a stop, one page that fails throws away the pages before it as well.
        if (!LoadPostscriptImage(drawn, DocumentPage(settings, job, page, true), rendered) ||
            !ShrinkFrom(drawn, ThumbnailMaking::EffectiveSize(drawn), settings.cacheSize)) {
            picture.Free();
            return 0;
        }
        // True for the first page only, which becomes the shown bitmap and gives the size for the
        // record. It is copied because the same drawing also goes into the list.
        if (!picture.bitmap) {
            picture.bitmap = std::make_unique<KitBitmap>();
            first = QSize(std::uint16_t(rendered.width()), std::uint16_t(rendered.height()));
            if (ImagingKit::CopyBitmap(*picture.bitmap, drawn) < 1) {
                picture.Free();
                return 0;
            }
        }
        int count = 0;
        // Without a list the test ends at once and the page is not inserted anywhere else.
        if (list && (ImagingKit::CountList(list, count) < 1 ||
                     ImagingKit::InsertCopy(list, drawn, count) < 1)) {
            picture.Free();
            return 0;
        }
    }
    // Stopped before the first page.
    if (!picture.bitmap) {
        picture.Free();
        return 0;
    }
    return RecordPages(settings, job, picture, first) ? 1 : 0;
}

int document_route(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                   ThumbnailPicture &picture) {
    // Checked before counting the pages, so neither document route starts without the filter.
    if (!LoadGhostscriptFilter()) return 0;
    const int pages = GSWrapper::GetPageCount(job.sourcePath);
    // A count of 0 also goes to the single-page route, which then tries page 0 and gives no
    // picture if that fails.
    return pages < 2 ? single_page_document(settings, job, picture)
                     : multi_page_document(settings, job, pages, picture);
}

} // namespace

// One table for the whole process, made at the first call. It is returned as a changeable
// reference, so a replaced entry holds for later calls too. A route's place is its code; codes 0,
// 5 and 9 start with no picture.
ThumbnailHandlerTable &ThumbnailHandlers() {
    // By code: web pages, video, fonts, Flash, -, camera raw, PostScript and PDF, office
    // documents, MP3.
    static ThumbnailHandlerTable table{{no_picture, web_route, video_route, font_route, flash_route,
                                        no_picture, raw_route, document_route, shell_route,
                                        no_picture}};
    return table;
}

namespace ThumbnailMaking {

int CreateByHandler(const ThumbnailBuildSettings &settings, int code, const ThumbnailJob &job,
                    ThumbnailPicture &picture) {
    // Guards the table's index below against a code from outside its range.
    if (code < 0 || code >= HANDLER_CODES) return 0;
    // The routes fill the picture without clearing it first, so leftovers of an earlier one have
    // to go here.
    picture.Free();
    // The route gets a copy that carries the code, and the caller's job stays unchanged.
    ThumbnailJob asked = job;
    asked.handler = code;
    // Whatever a table entry returns is brought down to 1 or 0.
    return ThumbnailHandlers().byCode[code](settings, asked, picture) >= 1 ? 1 : 0;
}

} // namespace ThumbnailMaking
