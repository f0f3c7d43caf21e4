/*
 * Makes thumbnail pictures, fits them to the display box and hands them to the thumbnail database.
 * CreateThumbnail picks a maker by the job's method and fills a ThumbnailPicture; FitToDisplay
 * scales such a picture, one bitmap or all its pages, and RecordInCache stores it and keeps the
 * offset the database answers. Sizes are reckoned as the bitmap is shown and are turned back to
 * the stored sides only at the resize itself. FitSize and ChoosePages are plain arithmetic and
 * touch no bitmap.
 */
#include "browser/render/thumbnail_making.h"

#include "browser/render/thumbnail_handlers.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "browser/views/file_types.h"

#include <sys/stat.h>

#include <algorithm>

#include <strings.h>

namespace {

// A page over the box on either side is shrunk. One that needs no change counts as success, so
// false means a failed resize.
bool FitPage(KitBitmap &page, const QSize &display, bool zoom, bool enlarge, const QSize &source) {
    const QSize shown = ThumbnailMaking::EffectiveSize(page);
    if (shown.width() > display.width() || shown.height() > display.height())
        return ThumbnailMaking::ResizeShown(page, ThumbnailMaking::FitSize(shown, display, zoom),
                                            ImagingKit::KIT_RESIZE_SHRINK);
    // The source's size decides here, not the page's. A 160 x 120 page read from a 4000 x 3000
    // source stays as it is in a 200 x 200 box, since enlarging is for pictures that are small
    // themselves.
    if (enlarge && zoom && source.width() < display.width() && source.height() < display.height())
        return ThumbnailMaking::ResizeShown(page, ThumbnailMaking::FitSize(shown, display, zoom),
                                            ImagingKit::KIT_RESIZE_PLAIN);
    return true;
}

// The types whose files the kit cannot read that their handler may: the last four characters.
bool IsJpgOrTif(const std::string &path) {
    // A path under four characters gives an empty tail, which matches neither type.
    const char *tail = path.size() >= 4 ? path.c_str() + path.size() - 4 : "";
    return ::strcasecmp(tail, ".JPG") == 0 || ::strcasecmp(tail, ".TIF") == 0;
}

bool IsFile(const std::string &path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The camera's small ".thm" picture beside the file, written in either case; else the path.
std::string CompanionOrSelf(const std::string &path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "/a.b/photo" has no extension to replace.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    if (::strcasecmp(path.c_str() + dot + 1, "thm") == 0) return path;
    const std::string stem = path.substr(0, dot + 1);
    // Where file names tell case apart both spellings must be asked for; "THM" wins when both
    // exist.
    for (const char *extension : {"THM", "thm"})
        if (IsFile(stem + extension)) return stem + extension;
    return path;
}

} // namespace

namespace ThumbnailMaking {

QSize EffectiveSize(const KitBitmap &bitmap) {
    return QSize(bitmap.ShownWidth(), bitmap.ShownHeight());
}

// `shown` is the size as seen. For a bitmap stored 400 x 300 and shown 300 x 400, asking for 150 x
// 200 resizes the stored rows to 200 x 150.
bool ResizeShown(KitBitmap &bitmap, const QSize &shown, int flags) {
    // The turned perspectives show the stored rows a quarter turned.
    const bool turned = bitmap.ShownWidth() != bitmap.image.width() ||
                        bitmap.ShownHeight() != bitmap.image.height();
    const QSize stored = turned ? shown.transposed() : shown;
    return ImagingKit::Resize(bitmap, stored.width(), stored.height(), flags) >= 1;
}

// Keeps the source's proportions whenever it scales. A source within the box, asked without zoom,
// answers the box itself, so callers that want it left alone must test for that first.
QSize FitSize(const QSize &source, const QSize &box, bool zoom) {
    const double sw = source.width(), sh = source.height();
    const double bw = box.width(), bh = box.height();
    double w = bw, h = bh;
    const auto smaller_ratio = [&] {
        const double rx = bw / sw, ry = bh / sh;
        const double scale = rx > ry ? ry : rx;
        w = sw * scale;
        h = sh * scale;
    };
    if (sw <= 0 || sh <= 0) {
        // Nothing to scale: the box.
    } else if (bw < sw && bh < sh) {
        // The smaller ratio makes both sides fit: 800 x 600 in 200 x 100 has ratios 0.25 and
        // 0.167, so the result is 133 x 100.
        smaller_ratio();
    } else if (bw < sw) {
        h = bw / sw * sh;
    } else if (bh < sh) {
        w = bh / sh * sw;
    } else if (zoom) {
        smaller_ratio();
    }
    // Rounds to the nearest whole number, but no side comes out below 2: 1000 x 2 in a 100 x 100
    // box gives a height of 0.2, answered as 2.
    const auto side = [](double v) {
        const int rounded = int(v + 0.5);
        return rounded <= 1 ? 2 : rounded;
    };
    return QSize(side(w), side(h));
}

// Spreads the choice from the first page to the last. Ten pages from 1 with a setting of 3 give 1,
// 5 and 10: the step is 9 / 2 = 4, then 5 / 1 = 5. Working the step out anew each time absorbs the
// rounding, so two or more choices end on the last page.
std::vector<int> ChoosePages(int pages, int setting, int first) {
    std::vector<int> chosen;
    if (pages < 1) return chosen;
    // At least one page, and no more than there are, so that no page is chosen twice.
    const int n = std::min(std::max(setting, 1), pages);
    const int last = first + pages - 1;
    int page = first;
    for (int k = 1;; ++k) {
        chosen.push_back(page);
        // Leaving before the division keeps n - k from reaching zero.
        if (k >= n) break;
        const int step = (last - page) / (n - k);
        if (step < 1) break;
        page += step;
    }
    return chosen;
}

// On failure the whole picture is freed, so no caller gets one with only some pages resized.
// `madeFor` is set only once everything fits.
bool FitToDisplay(ThumbnailPicture &picture, const QSize &display, bool zoom, bool enlarge) {
    if (!picture.bitmap) return false;
    const QSize source(picture.sourceWidth, picture.sourceHeight);
    bool fitted = true;
    if (picture.pages) {
        for (KitBitmap &page : picture.pages->items)
            fitted = fitted && FitPage(page, display, zoom, enlarge, source);
        // The single bitmap is taken again from the first page, or it would keep the size from
        // before the resize.
        fitted = fitted && ImagingKit::FetchItem(picture.pages.get(), 0, *picture.bitmap) >= 1;
    } else {
        fitted = FitPage(*picture.bitmap, display, zoom, enlarge, source);
    }
    if (!fitted) {
        picture.Free();
        return false;
    }
    picture.madeFor = display;
    return true;
}

void RecordInCache(const ThumbnailBuildSettings &settings, const std::string &path,
                   ThumbnailPicture &picture) {
    // Zero stays as the offset when there is no database or no bitmap.
    picture.cacheOffset = 0;
    if (!settings.database || !picture.bitmap) return;
    // The source's measures go with the record, not those of the scaled bitmap.
    const std::uint16_t width = std::uint16_t(picture.sourceWidth);
    const std::uint16_t height = std::uint16_t(picture.sourceHeight);
    const std::uint16_t bits = std::uint16_t(picture.bitCount);
    picture.cacheOffset =
        settings.database->AddThumbnail(path, nullptr, nullptr, 24, picture.bitmap.get(), &width,
                                        &height, &bits, picture.pages.get());
}

int CreateThumbnail(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                    ThumbnailPicture &picture) {
    // Freed first, so that a failed job leaves nothing of an earlier picture behind.
    picture.Free();
    switch (job.method) {
    case CFileType::METHOD_IMAGING_KIT:
        if (CreateFromImageFile(settings, job, CompanionOrSelf(job.sourcePath), picture)) return 1;
        // After a stop request the handler is not tried as a second way.
        if (settings.StopRequested()) return 0;
        if (IsJpgOrTif(job.sourcePath)) return CreateByHandler(settings, job.handler, job, picture);
        return 0;
    case CFileType::METHOD_HANDLER:
        return CreateByHandler(settings, job.handler, job, picture);
    default:
        return 0;
    }
}

} // namespace ThumbnailMaking
