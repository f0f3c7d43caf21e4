// The imaging kit: the browser's one picture reader. A reader per format, chosen by the file's
// extension: the program's filter plug-ins (png, gif, jpg, sfw), its own packed-bitmap reader
// (bmp), the toolkit's image plug-ins (tif), MagickCore's coders by name (pcx, dcx, psd, pcd,
// pct, wpg, wmf, emf, and tga, whose files without a version 2 footer the toolkit refuses) and
// the TIFF preview of an EPS file (eps, ai).
// Results of 1 or more are success.
#pragma once

#include "browser/render/kit_bitmap.h"

#include <string>

struct KitFileInfo {
    int width = 0, height = 0;
    int bits = 0;  // colour bits per pixel of the file
    int pages = 0; // pages or frames
    std::string format;
    bool has_thumbnail = false;
};

struct KitLoadOptions {
    int page = 0; // the page or frame to load
};

namespace ImagingKit {

// Failure results.
enum : int {
    KIT_FAILURE = -1,
    KIT_NOT_READABLE = -9, // no reader for the extension
};

int FileInfo(const std::string &path, KitFileInfo &info);
int Load(const std::string &path, KitBitmap &bitmap, const KitLoadOptions &options);
// Every page into a new list in `list`; null on failure.
int LoadAllPages(const std::string &path, KitBitmapList *&list);

} // namespace ImagingKit
