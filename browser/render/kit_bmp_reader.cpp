/*
 * Reads a BMP file whole, checks its header fields and hands the packed bitmap behind the file
 * header to import_packed_dib, then reports it as a picture of one page.
 */
#include "kit_readers.h"

#include "platform/gui/packed_dib.h"

#include <QFile>

#include <cstring>

namespace {
constexpr qint64 kFileHeader = 14;
} // namespace

bool ReadBmp(const std::string &path, int page, KitRead &read) {
    if (page > 0) return false;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestKitFile) return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < kFileHeader + 40 || !bytes.startsWith("BM")) return false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    std::uint32_t offset = 0;
    std::uint16_t bits = 0;
    std::memcpy(&offset, p + 10, 4);
    std::memcpy(&bits, p + kFileHeader + 14, 2);
    // The pixel offset counts from the start of the file. It must lie past both headers, 54 bytes
    // at least, and not beyond the end, or the two lengths passed below would wrap.
    if (offset < kFileHeader + 40 || offset > std::uint64_t(bytes.size())) return false;
    KitBitmap bitmap;
    bitmap.image = import_packed_dib(p + kFileHeader, offset - kFileHeader, p + offset,
                                     std::size_t(bytes.size()) - offset);
    if (bitmap.image.isNull()) return false;
    bitmap.source_bits = bits;
    read.bits = bits;
    read.page_count = 1;
    read.pages.push_back(bitmap);
    return true;
}
