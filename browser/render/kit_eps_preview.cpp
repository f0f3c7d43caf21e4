/*
 * Shows an EPS file through the preview embedded in it: the binary header gives the place of a
 * TIFF and a metafile preview, and the bytes of the chosen one go to the reader for its format.
 */
#include "kit_readers.h"

#include <QFile>

#include <cstdint>

namespace {

constexpr qint64 kEpsHeader = 30;
constexpr std::uint32_t kEpsMagic = 0xC6D3D0C5;
// Where the header gives each preview's offset, then its length.
constexpr int kWmfAt = 12, kTiffAt = 20;

std::uint32_t Word(const QByteArray &b, int at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(std::uint8_t(b[at + i])) << (8 * i);
    return v;
}

} // namespace

bool ReadEpsPreview(const std::string &path, int page, KitRead &read) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestKitFile) return false;
    const QByteArray head = file.read(kEpsHeader);
    if (head.size() != kEpsHeader || Word(head, 0) != kEpsMagic) return false;
    // The TIFF preview when there is one, else the metafile preview.
    const bool tiff = Word(head, kTiffAt + 4) != 0;
    const int at = tiff ? kTiffAt : kWmfAt;
    // Held in 64 bits so that the sum below cannot wrap: offset 0xFFFFFFFF with length 2 would
    // come to 1 in 32 bits and pass the size test.
    const std::uint64_t offset = Word(head, at), length = Word(head, at + 4);
    if (length == 0 || offset < std::uint64_t(kEpsHeader) ||
        offset + length > std::uint64_t(file.size()) || !file.seek(qint64(offset)))
        return false;
    const QByteArray preview = file.read(qint64(length));
    if (preview.size() != qint64(length)) return false;
    return tiff ? ReadToolkitBytes("tiff", preview, page, read)
                : ReadMagickBytes("WMF", preview, page, read);
}
