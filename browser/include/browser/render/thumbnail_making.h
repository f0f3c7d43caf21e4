// Making an item's thumbnail off the GUI thread. The GUI thread copies what the builder needs out
// of the item and the settings (ThumbnailJob, ThumbnailBuildSettings); the builder makes the
// picture into a ThumbnailPicture of its own, records it in the folder's cache and fits it to the
// display size. Every picture is made no larger than the cache size (the view's Large size).
#pragma once

#include "browser/render/thumbnail_picture.h"

#include <QRgb>
#include <QSize>

#include <functional>
#include <string>
#include <vector>

class CThumbnailDB;
struct KitFileInfo;

// The builder's copy of the settings; the database is written only by the builder while it runs.
struct ThumbnailBuildSettings {
    QSize cacheSize{144, 108};
    int useNativeThumbnails = 1;
    int zoomThumbnails = 1;
    int numberThumbnailPages = 10;
    CThumbnailDB *database = nullptr;
    // Asked between pages and frames; true ends the making with no picture.
    std::function<bool()> stopRequested;

    bool StopRequested() const { return stopRequested && stopRequested(); }
};

// A folder description's crop, as left, top, right and bottom; empty when it cuts nothing.
struct CropBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

struct ThumbnailJob {
    std::string path;       // the item's own path: the key of its cache record
    std::string sourcePath; // the file to read: the shortcut's target, else the path
    int method = 0;         // of the path's file type (CFileType); 0 when it has none
    int handler = 0;
    CropBox crop;
    QSize displaySize;
    int bitsPerPixel = 24;
};

namespace ThumbnailMaking {

// The stored size, or turned a quarter for the perspectives 4, 5, 7 and 8.
QSize EffectiveSize(const KitBitmap &bitmap);
// Resizes the stored pixels so that the picture is shown at `shown`.
bool ResizeShown(KitBitmap &bitmap, const QSize &shown, int flags);
// `source` fitted into `box`; with `zoom` a smaller source is enlarged to touch the box, without
// it the box itself is answered. Sides of 1 or less become 2.
QSize FitSize(const QSize &source, const QSize &box, bool zoom);
// The page numbers taken of `pages` counted from `first`: at most `setting` (at least 1), spread
// over the source, the first and the last among them.
std::vector<int> ChoosePages(int pages, int setting, int first);
// Shrinks every page larger than `display`; with `enlarge` and zoom on, enlarges pages whose
// source is smaller than `display` both ways. False (the picture freed) on a kit failure.
bool FitToDisplay(ThumbnailPicture &picture, const QSize &display, bool zoom, bool enlarge);
// Records the picture under `path` in the settings' database; its offset, 0 when it could not.
void RecordInCache(const ThumbnailBuildSettings &settings, const std::string &path,
                   ThumbnailPicture &picture);

// The item's picture by its type's method: the imaging kit, then for ".JPG" and ".TIF" files it
// cannot read the type's handler; 1 made, 0 not (the item then shows its icon).
int CreateThumbnail(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                    ThumbnailPicture &picture);
// Through the imaging kit from `source` (the file or its ".thm" companion).
int CreateFromImageFile(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                        const std::string &source, ThumbnailPicture &picture);
// Lays the picture on the window colour, pixels of `colour` (else of its own transparent colour)
// and transparent ones taking it; the bitmap becomes a 24-bit picture. 1 on success.
int CompositeOnWindowColor(KitBitmap &bitmap, const QRgb *colour);
// The frames an animation shows, spread as pages are, each shrunk into the cache size; null on
// failure or when a stop is asked for between frames.
KitPageList CaptureAnimationFrames(const ThumbnailBuildSettings &settings, const std::string &path,
                                   const KitFileInfo &info);

} // namespace ThumbnailMaking
