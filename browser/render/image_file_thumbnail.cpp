// Thumbnails of picture files through the imaging kit: the file's own small picture when it has
// one, else the chosen pages loaded straight at the cache size (a crop loads the page whole
// first), animations by their shown frames, transparency laid on the window colour.
#include "browser/render/imaging_kit.h"
#include "browser/render/kit_animation.h"
#include "browser/render/thumbnail_making.h"

#include "platform/base/system_colours.h"

#include <QPainter>

#include <algorithm>

namespace {

QRgb WindowColour() {
    const ColorRef c = GetSysColor(COLOR_WINDOW);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

bool FitsIn(const QSize &size, const QSize &box) {
    return size.width() <= box.width() && size.height() <= box.height();
}

// True at once, with the bitmap untouched, when the shown size is already within the box, so a
// small picture is not resized here. The embedded picture and the captured animation frames both
// go through this.
bool ShrinkInto(KitBitmap &bitmap, const QSize &box) {
    const QSize shown = ThumbnailMaking::EffectiveSize(bitmap);
    if (FitsIn(shown, box)) return true;
    return ThumbnailMaking::ResizeShown(bitmap, ThumbnailMaking::FitSize(shown, box, false),
                                        ImagingKit::KIT_RESIZE_SHRINK);
}

// The file's own small picture, within the cache size; false to load the file itself.
bool FromEmbeddedThumbnail(const std::string &source, const QSize &cache, KitBitmap &bitmap) {
    // A false result can leave a loaded picture in `bitmap` that was not brought down to size, so
    // the caller has to drop it.
    return ImagingKit::LoadThumbnail(source, bitmap) >= 1 && ShrinkInto(bitmap, cache);
}

// Page `page` at most the cache size, or its crop at its own size.
bool LoadPage(const std::string &source, int page, const KitFileInfo &info, const CropBox &crop,
              const QSize &cache, KitBitmap &bitmap) {
    KitLoadOptions options;
    options.page = page;
    if (!crop.IsEmpty()) {
        KitBitmap whole;
        if (ImagingKit::Load(source, whole, options) < 1) return false;
        // The right and bottom edges are held to the page's real pixels: a crop from 300 to 500 on
        // a page 400 wide copies 100 columns.
        const int right = std::min(crop.right, whole.image.width());
        const int bottom = std::min(crop.bottom, whole.image.height());
        return ImagingKit::CopyRect(
                   bitmap, whole,
                   QRect(crop.left, crop.top, right - crop.left, bottom - crop.top)) >= 1;
    }
    const QSize own(info.width, info.height);
    // Both sides must be below the cache's for a page to count as small and be asked for at its
    // own size. With a cache of 100x100, a 60x40 page is loaded as 60x40, which keeps it from
    // being enlarged, while a 60x300 page is asked for within 100x100.
    const bool small = own.width() < cache.width() && own.height() < cache.height();
    const QSize target = small ? own : cache;
    if (!target.isEmpty() &&
        ImagingKit::LoadAtSize(source, bitmap, target.width(), target.height(), options) >= 1)
        return true;
    // Reached when the load failed or was not tried because the target was empty. A small page
    // that does have pixels has nothing else to try.
    if (small) {
        if (own.width() != 0 && own.height() != 0) return false;
        // A page that says it has no pixels shows the window colour.
        return ImagingKit::CreateBitmap(bitmap, cache.width(), cache.height(), 24) >= 1 &&
               ImagingKit::Fill(bitmap, WindowColour()) >= 1;
    }
    // The second try names the fitted size instead of the whole cache box. It is skipped when it
    // equals the first target, since that would only repeat the call that failed.
    const QSize second = ThumbnailMaking::FitSize(own, cache, false);
    return second != target &&
           ImagingKit::LoadAtSize(source, bitmap, second.width(), second.height(), options) >= 1;
}

bool NeedsComposite(const KitBitmap &bitmap) {
    return bitmap.has_transparent_colour || bitmap.image.hasAlphaChannel();
}

// The chosen pages into the picture: a list for a file of more than one page.
bool LoadPages(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
               const std::string &source, const KitFileInfo &info, ThumbnailPicture &picture) {
    const int pages = std::max(info.pages, 1);
    // One bitmap is loaded over again for each chosen page and copied into the list, so after the
    // loop it holds the last page. The caller puts the first one back.
    for (int page : ThumbnailMaking::ChoosePages(pages, settings.numberThumbnailPages, 0)) {
        if (settings.StopRequested()) return false;
        if (!picture.bitmap) picture.bitmap = std::make_unique<KitBitmap>();
        KitBitmap &bitmap = *picture.bitmap;
        if (!LoadPage(source, page, info, job.crop, settings.cacheSize, bitmap)) return false;
        if (NeedsComposite(bitmap)) ThumbnailMaking::CompositeOnWindowColor(bitmap, nullptr);
        // A file of one page leaves `picture.pages` null, which the caller reads as a picture
        // without a list.
        if (pages == 1) break;
        if (!picture.pages) picture.pages.reset(new KitBitmapList);
        picture.pages->items.push_back(bitmap);
    }
    return true;
}

} // namespace

namespace ThumbnailMaking {

// Tries the embedded picture first, then played frames or loaded pages. Returns 1 with the picture
// filled, or 0 when the file can't be read, a stop is asked for or the last fitting fails.
int CreateFromImageFile(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                        const std::string &source, ThumbnailPicture &picture) {
    picture.Free();
    const QSize cache = settings.cacheSize;
    KitFileInfo info;
    if (ImagingKit::FileInfo(source, info) < 1) return 0;
    bool done = false;
    if (settings.useNativeThumbnails && info.has_thumbnail) {
        picture.bitmap = std::make_unique<KitBitmap>();
        done = FromEmbeddedThumbnail(source, cache, *picture.bitmap);
        // The rejected picture must go: if the animation capture then failed too, the null check
        // further down would take it for a result.
        if (!done) picture.bitmap.reset();
    }
    if (!done) {
        // A GIF frame may cover only part of the picture and build on the frames before it, so
        // several of them are taken by playing the file, not by loading pages singly.
        if (settings.numberThumbnailPages > 1 && info.pages > 1 &&
            info.format_code == ImagingKit::KIT_FORMAT_GIF) {
            picture.pages = CaptureAnimationFrames(settings, source, info);
            if (picture.pages) picture.bitmap = std::make_unique<KitBitmap>();
        } else if (!LoadPages(settings, job, source, info, picture)) {
            picture.Free();
            return 0;
        }
    }
    if (!picture.bitmap) return 0;
    // The single bitmap has to match the first entry of the list; after pages 0, 4 and 8 were
    // loaded it still holds page 8.
    if (picture.pages && ImagingKit::FetchItem(picture.pages.get(), 0, *picture.bitmap) < 1) {
        picture.Free();
        return 0;
    }
    picture.sourceWidth = info.full_width;
    picture.sourceHeight = info.full_height;
    picture.bitCount = info.bits;
    // Recorded before the display fitting, so the cache is handed the picture as it was made for
    // the cache size.
    RecordInCache(settings, job.path, picture);
    return FitToDisplay(picture, job.displaySize, settings.zoomThumbnails, true) ? 1 : 0;
}

// Makes the bitmap opaque. `colour`, when given, is the key in place of the bitmap's own
// transparent colour; alpha is honoured either way. Returns 0 with the bitmap unchanged when there
// are no pixels or the new image can't be made.
int CompositeOnWindowColor(KitBitmap &bitmap, const QRgb *colour) {
    if (!bitmap.IsAllocated()) return 0;
    QImage pixels = bitmap.image.convertToFormat(QImage::Format_ARGB32);
    if (colour || bitmap.has_transparent_colour) {
        const QRgb key = (colour ? *colour : bitmap.transparent_colour) & 0xFFFFFFu;
        for (int y = 0; y < pixels.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(pixels.scanLine(y));
            // Zero is a fully transparent pixel, so the window colour shows there. The key is
            // compared without its alpha byte.
            for (int x = 0; x < pixels.width(); ++x)
                if ((line[x] & 0xFFFFFFu) == key) line[x] = 0;
        }
    }
    QImage laid(pixels.size(), QImage::Format_RGB888);
    if (laid.isNull()) return 0;
    laid.fill(WindowColour());
    {
        QPainter painter(&laid);
        painter.drawImage(0, 0, pixels);
    }
    bitmap.image = laid;
    // The fields must follow the new pixels, or a later pass would key out the same colour again.
    bitmap.source_bits = 24;
    bitmap.has_transparent_colour = false;
    bitmap.paint_region = QImage();
    return 1;
}

// Plays the whole animation on a window-coloured canvas and copies out evenly spread frames, each
// shrunk to the cache size. Null on failure or a stop; a list shorter than wanted when the
// animation ends early.
KitPageList CaptureAnimationFrames(const ThumbnailBuildSettings &settings, const std::string &path,
                                   const KitFileInfo &info) {
    const int pages = info.pages;
    const int wanted = std::min(std::max(settings.numberThumbnailPages, 1), pages);
    const QSize box = settings.cacheSize;
    KitBitmapList *loaded = nullptr;
    if (ImagingKit::LoadAllPages(path, loaded) < 1) return nullptr;
    const KitPageList frames(loaded);
    if (frames->items.empty()) return nullptr;
    KitBitmap canvas;
    // Set before the canvas is prepared, because both the first fill and the frames that restore
    // the background use it.
    canvas.playback_colour = WindowColour();
    const KitBitmap &first = frames->items.front();
    if (ImagingKit::CreateBitmap(canvas, std::max(info.full_width, 1),
                                 std::max(info.full_height, 1), 24) < 1 ||
        ImagingKit::PrepareAnimationCanvas(canvas, first, info.full_width, info.full_height) < 1)
        return nullptr;
    // The player keeps plain pointers to `canvas` and `frames`, so both must outlive it. From here
    // the loop leaves by `break`, not `return`, so that the player is destroyed on every path.
    KitAnimationPlayer *player = nullptr;
    if (ImagingKit::CreatePlayer(player, canvas, frames.get()) < 1) return nullptr;
    KitPageList captured(new KitBitmapList);
    int shown = 0, next = 1, state = 0;
    bool failed = false;
    while (int(captured->items.size()) < wanted) {
        if (settings.StopRequested() || ImagingKit::PlayerStep(player, state) < 1) {
            failed = true;
            break;
        }
        if (state == KIT_PLAY_END) break;
        // Nobody is watching, so a frame's delay or wait for input is ended at once.
        if (state == KIT_PLAY_WAIT_DELAY || state == KIT_PLAY_WAIT_INPUT ||
            state == KIT_PLAY_WAIT_EITHER) {
            ImagingKit::PlayerGoOn(player);
            continue;
        }
        // `shown` rises only on a finished frame, since the first test cuts the second off for
        // other states. It counts from 1.
        if (state != KIT_PLAY_FRAME_DONE || ++shown != next) continue;
        // Works on a copy, because the canvas must stay at full size for the frames still to be
        // drawn.
        KitBitmap frame = canvas;
        frame.image = canvas.image.convertToFormat(QImage::Format_RGB888);
        frame.has_transparent_colour = false;
        frame.source_bits = 24;
        if (frame.image.isNull() || !ShrinkInto(frame, box)) {
            failed = true;
            break;
        }
        captured->items.push_back(frame);
        const int taken = int(captured->items.size());
        // Spreads what is left over the frames still wanted. For 4 out of 10 the steps are 9/3,
        // 6/2 and 3/1, which takes frames 1, 4, 7 and 10.
        if (taken < wanted) next += std::max(1, (pages - shown) / (wanted - taken));
    }
    ImagingKit::DestroyPlayer(player);
    if (failed || captured->items.empty()) return nullptr;
    return captured;
}

} // namespace ThumbnailMaking
