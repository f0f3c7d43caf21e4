// The imaging kit: the browser's one picture reader. A reader per format, chosen by the file's
// extension: the program's filter plug-ins (png, gif, jpg, sfw), its own packed-bitmap reader
// (bmp), the toolkit's image plug-ins (tif), MagickCore's coders by name (pcx, dcx, psd, pcd,
// pct, wpg, wmf, and tga, whose files without a version 2 footer the toolkit refuses), the TIFF
// or WMF preview of an EPS file (eps, ai) and a video's first frame (avi). Enhanced metafiles
// have no reader here: MagickCore reads them on Windows only. JPEG photographs shown small are
// decoded at 1/2, 1/4 or 1/8 of their size, or taken from the thumbnail they carry. Results of 1 or
// more are success.
#pragma once

#include "browser/render/kit_bitmap.h"
#include "platform/base/movable_memory.h"

#include <cstddef>
#include <cstdint>
#include <functional>

#include <string>

struct KitFileInfo {
    int width = 0, height = 0;
    int bits = 0;                        // colour bits per pixel of the file
    int pages = 0;                       // pages or frames
    int full_width = 0, full_height = 0; // an animation's canvas; else the page's size
    std::string format;
    int format_code = 0;                    // the kit's number of the format (KIT_FORMAT_...)
    bool has_thumbnail = false;             // the file carries a small picture of itself
    int x_resolution = 0, y_resolution = 0; // dots per inch; 0 when the file does not say
    std::string compression;                // empty when the kit does not know it
    bool has_alpha = false;
    int layers = 0; // a layered picture's layers
};

struct KitLoadOptions {
    int page = 0; // the page or frame to load
};

namespace ImagingKit {

// Failure results besides KIT_FAILURE.
enum : int {
    KIT_NOT_READABLE = -9, // no reader for the extension
};

// Format codes. The browser saves its thumbnails as 24-bit JPEG at quality 85.
enum : int {
    KIT_FORMAT_GIF = 2,
    KIT_FORMAT_JPEG = 5,
    KIT_FORMAT_VIDEO = 59, // a frame count at 30 frames a second gives its duration
    // Drawings and photo discs, which carry no metadata the kit reads.
    KIT_FORMAT_WMF = 80,
    KIT_FORMAT_WPG = 81,
    KIT_FORMAT_PICT = 82,
    KIT_FORMAT_PCD = 83,
    KIT_QUALITY_DEFAULT = -2,
};

// The facts of the file's first page. Formats read through the plug-ins read the header only,
// so a file cut after its header answers here and fails to load.

int FileInfo(const std::string &path, KitFileInfo &info);
int Load(const std::string &path, KitBitmap &bitmap, const KitLoadOptions &options);
// Asked while a picture loads: 1 to go on, -1 to stop the load, which then fails.
using KitLoadCallback = std::function<int()>;
// As Load, asking `callback` between bands of rows where the reader reads in bands, else once
// the picture is read; the bitmap is left alone when the load stops.
int LoadWithCallback(const std::string &path, KitBitmap &bitmap, const KitLoadOptions &options,
                     const KitLoadCallback &callback);
// Every page into a new list in `list`; null on failure.
int LoadAllPages(const std::string &path, KitBitmapList *&list);
// The first page of a picture of the kind `extension` names (png, jpg, tif, pcx...) stored as
// `length` bytes at `offset` inside another file. The length must lie in the file; the
// plug-in formats read to their own end from the offset, the others no further than it.
int LoadFilePart(const std::string &path, std::int64_t offset, std::int64_t length,
                 const std::string &extension, KitBitmap &bitmap);
// The small picture the file carries of itself (a JPEG's EXIF thumbnail); failure without one.
int LoadThumbnail(const std::string &path, KitBitmap &bitmap);
// The page fitted into width x height with its shape kept; a JPEG is decoded at the smallest
// scale that still gives that size.
int LoadAtSize(const std::string &path, KitBitmap &bitmap, int width, int height,
               const KitLoadOptions &options);
// The bitmap as a new movable block of `format` (KIT_FORMAT_JPEG) at `bits` (24) and
// `quality` (1 to 100, or KIT_QUALITY_DEFAULT for 85).
int SaveToMemory(const KitBitmap &bitmap, int format, int bits, int quality, MemHandle &block);
// A bitmap from a JPEG in memory, as SaveToMemory writes it.
int LoadFromMemory(const void *data, std::size_t size, KitBitmap &bitmap);
// How many pictures the loads above decoded from their files' pixels since the process began;
// a file's own small picture and a part of another file do not count.
std::uint64_t FileDecodeCount();

} // namespace ImagingKit
