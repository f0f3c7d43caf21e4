// The kit's readers, one per kind of source. Each reads one page (or every page) of a file
// into kit bitmaps with the file's page count and colour depth; false when the file is not
// what its reader reads or is cut short.
#pragma once

#include "browser/render/kit_bitmap.h"

#include <QByteArray>
#include <QFile>
#include <QSize>

#include <functional>

#include <string>
#include <vector>

struct KitRead {
    std::vector<KitBitmap> pages;
    int page_count = 0;
    int bits = 0;
};

// What a file's header tells without its pixels.
struct KitHeader {
    int width = 0, height = 0, bits = 0, pages = 0;
    int full_width = 0, full_height = 0; // an animation's canvas
    bool has_thumbnail = false;
};

// Reads page `page`, or every page when `page` is negative.
using KitReader = bool (*)(const std::string &path, int page, KitRead &read);

// `go_on`, when given, is asked between bands of rows; false stops the read.
bool ReadWithFilterPlugin(const char *plugin, const std::string &path, int page, KitRead &read,
                          const std::function<bool()> &go_on = {});
// The picture that starts `offset` bytes into the file, through the plug-in.
bool ReadFilterPluginAt(const char *plugin, const std::string &path, std::int64_t offset,
                        KitBitmap &bitmap);
// The header of the file through the plug-in: size, depth, frames and whether an embedded
// thumbnail is there.
bool ReadFilterPluginHeader(const char *plugin, const std::string &path, KitHeader &header);
// Page `page` fitted into `box`, decoded at a smaller scale where the plug-in can.
bool ReadFilterPluginAtSize(const char *plugin, const std::string &path, int page, const QSize &box,
                            KitBitmap &bitmap);
// The thumbnail the file carries; false when it has none.
bool ReadFilterPluginThumbnail(const char *plugin, const std::string &path, KitBitmap &bitmap);
bool ReadBmp(const std::string &path, int page, KitRead &read);
bool ReadWithToolkit(const char *format, const std::string &path, int page, KitRead &read);
bool ReadToolkitBytes(const char *format, const QByteArray &bytes, int page, KitRead &read);
// MagickCore's reader of `coder`: that coder only, within memory and area limits.
bool ReadWithMagick(const char *coder, const std::string &path, int page, KitRead &read);
bool ReadMagickBytes(const char *coder, const QByteArray &bytes, int page, KitRead &read);
// The first frame of a video, as the only page.
bool ReadVideoFirstFrame(const std::string &path, int page, KitRead &read);
// The preview picture of a PostScript file with a DOS EPS header; no PostScript is run.
bool ReadEpsPreview(const std::string &path, int page, KitRead &read);

// The number of pages of a TIFF whose directories and strips all lie inside the file; 0 when
// any of them does not, or the bytes are no TIFF.
int CountWholeTiffPages(const QByteArray &bytes);

// `size` scaled to fit `box` with its shape kept, at least one pixel each way.
QSize FitInto(const QSize &size, const QSize &box);

// A 1-bit mask of the size, all 0; 1 stands for white, 0 for black.
QImage NewKitMask(const QSize &size);

// Files larger than this are not read whole into memory.
constexpr qint64 kLargestKitFile = qint64(1) << 31;

// The part of an open file that its metadata lies in: the first megabyte, or a whole TIFF
// (up to kLargestKitFile), whose directories may lie anywhere.
QByteArray ReadMetadataHead(QFile &file);

struct KitFileInfo;
// Resolution, compression, alpha and layers, as far as the file's header says them.
void ReadFileFacts(const std::string &path, KitFileInfo &info);
