// The drag picture: the packed bitmap read back with the pixel offset its header gives.
#include "browser/thumbview/drag_image.h"

#include "platform/gui/packed_dib.h"

#include <QImage>

#include <cstdint>

namespace {

constexpr std::size_t kHeaderSize = 40;
constexpr std::uint32_t kBitfields = 3;

std::uint32_t get32(const unsigned char *p) {
    // Puts the little-endian value together byte by byte, so the pointer needs no alignment.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

} // namespace

// Header, then three colour masks if present, then the colour table. With 8 bits and no used
// count: 40 + 4 * 256 = 1064; with 32 bits and masks: 40 + 12 = 52. The caller has to supply the
// full 40 header bytes.
std::size_t PackedDibPixelOffset(const unsigned char *header) {
    const unsigned bits = unsigned(header[14]) | unsigned(header[15]) << 8;
    const std::uint32_t compression = get32(header + 16);
    const std::uint32_t used = get32(header + 32);
    std::size_t offset = kHeaderSize;
    if ((bits == 16 || bits == 32) && compression == kBitfields) offset += 12;
    // Past 31 bits there is no table; 16 and 24 bits come out as none.
    const std::size_t entries = used ? used : bits < 32 ? (std::size_t(1) << bits) & 0x1FF : 0;
    return offset + 4 * entries;
}

// Takes over the block: it is freed on every path, and a block that cannot be read gives an empty
// pixmap.
QPixmap DragPictureOfDib(MemHandle dib) {
    QPixmap picture;
    const std::size_t size = mem_size(dib);
    const auto *bytes = static_cast<const unsigned char *>(mem_lock_for_reading(dib));
    if (bytes && size >= kHeaderSize) {
        const std::size_t offset = PackedDibPixelOffset(bytes);
        // The offset comes from counts in the header, so it can point past the block; the check
        // also keeps size - offset from wrapping around.
        if (offset <= size) {
            const QImage image = import_packed_dib(bytes, offset, bytes + offset, size - offset);
            if (!image.isNull()) picture = QPixmap::fromImage(image);
        }
    }
    if (bytes) mem_unlock(dib);
    mem_free(dib);
    return picture;
}
