// What the file manager of another system shows of office documents, read here from the files
// themselves: the stored thumbnail (OLE2 summary information; the thumbnail part of OOXML and
// ODF packages) and the information tip of their title, author, subject and comments.
#pragma once

#include "browser/render/kit_bitmap.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// 0 with the document's stored thumbnail in `bitmap`, shrunk into width by height; -1 when the
// file has none or cannot be read.
int ExtractShellThumbnail(const std::string &folder, const std::string &file, int width, int height,
                          QImage &bitmap);
// The picture as a 24-bit kit bitmap, through a device-independent bitmap; null on failure.
std::unique_ptr<KitBitmap> KitBitmapFromHBITMAP(const QImage &bitmap);
// The BITMAPINFOHEADER and the room for the colour table of a bitmap of that description
// (zeroed); empty for a size or depth it cannot hold.
std::vector<std::uint8_t> DIBHeaderForBitmap(int width, int height, int planes, int bitsPerPixel);

// "Title: ...", "Author: ..." lines (carriage return, line feed) in the code page, at most 1023
// bytes; none when the document says nothing.
std::optional<std::string> GetShellInfoTip(const std::string &folder, const std::string &file);
// The text after `key` up to the next line feed, a last carriage return cut; none without it.
std::optional<std::string> GetInfoTipValue(const std::string &text, const std::string &key);
