/*
 * Collects what a picture file states about itself besides its pixels: resolution, compression,
 * alpha and layers. ReadFileFacts picks a function by the file's signature. The walks through
 * JPEG, PNG and layered pictures go by the stated lengths and stop quietly where the data ends
 * early, leaving in info what was found so far. TIFF files and the Exif data of a JPEG share one
 * directory reader.
 */
#include "kit_readers.h"

#include "browser/render/imaging_kit.h"

#include "imaging/library/exif_text.h"

#include <QFile>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The bytes of a file as read, every read checked against their end.
class Bytes {
public:
    // Keeps a pointer into the array without copying it, so the array must outlive this object.
    explicit Bytes(const QByteArray &bytes)
        : m_data(reinterpret_cast<const std::uint8_t *>(bytes.constData())),
          m_size(std::size_t(bytes.size())) {}
    // Compares length with what is left after at, because at + length could wrap. With 10 bytes, 2
    // at position 8 fit and 3 do not; position 11 fails before the subtraction.
    bool Fits(std::size_t at, std::size_t length) const {
        return at <= m_size && length <= m_size - at;
    }
    // Neither this nor Little checks the range: the caller must first have used Fits or tested the
    // size of what it read. Bytes 0x01 0x2C give 300 here and 0x2C01 from Little.
    std::uint32_t Big(std::size_t at, std::size_t length) const {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < length; ++i)
            v = v << 8 | m_data[at + i];
        return v;
    }
    std::uint32_t Little(std::size_t at, std::size_t length) const {
        std::uint32_t v = 0;
        for (std::size_t i = length; i-- > 0;)
            v = v << 8 | m_data[at + i];
        return v;
    }
    const std::uint8_t *At(std::size_t at) const { return m_data + at; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
};

constexpr double kCentimetresPerInch = 2.54;
constexpr qint64 kBmpHeaders = 14 + 40; // the file header and the bitmap header

// Rounds to whole dots per inch: 118.11 per centimetre times 2.54 gives 300. Values below 1, above
// a million or not a number give 0, which JpegFacts takes as no resolution.
int Dpi(double per_unit, bool centimetres) {
    const double dpi = centimetres ? per_unit * kCentimetresPerInch : per_unit;
    return dpi >= 1 && dpi <= 1e6 ? int(std::lround(dpi)) : 0;
}

// Resolution from the main directory of TIFF or Exif data: tags 282, 283 with their unit 296
// (2 inches, the default; 3 centimetres; 1 none).
void TiffDirectoryFacts(const QByteArray &bytes, bool whole_tiff, KitFileInfo &info) {
    zarn_img::ExifEntries found;
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    if (!zarn_img::read_exif_entries(data, std::size_t(bytes.size()), found)) return;
    double x = 0, y = 0;
    // What TIFF prescribes for absent tags: inches and no compression.
    std::uint32_t unit = 2, compression = 1, extra = 0;
    for (const zarn_img::ExifEntry &e : found.entries) {
        if (e.directory != zarn_img::EXIF_MAIN_DIRECTORY) continue;
        // The entry's offset counts within found.bytes, not within the file.
        const std::uint8_t *v = found.bytes.data() + e.offset;
        // Values are little-endian whatever the file's order.
        const auto little = [v](std::size_t at, std::size_t length) {
            std::uint32_t n = 0;
            for (std::size_t i = length; i-- > 0;)
                n = n << 8 | v[at + i];
            return n;
        };
        const auto word = [&](std::uint32_t &out) {
            // A short or a long is accepted; another type, or a value that is too short, leaves
            // the default in place.
            if (e.type == 3 && e.length >= 2) out = little(0, 2);
            if (e.type == 4 && e.length >= 4) out = little(0, 4);
        };
        const auto rational = [&](double &out) {
            if (e.type != 5 || e.length < 8) return;
            const std::uint32_t den = little(4, 4);
            out = den ? double(little(0, 4)) / den : 0;
        };
        if (e.tag == 282) rational(x);
        if (e.tag == 283) rational(y);
        if (e.tag == 296) word(unit);
        if (e.tag == 259) word(compression);
        if (e.tag == 338) word(extra);
    }
    // With unit 1 the two numbers express only a ratio, so info keeps the resolution it had.
    if (unit == 2 || unit == 3) {
        info.x_resolution = Dpi(x, unit == 3);
        info.y_resolution = Dpi(y, unit == 3);
    }
    // Exif data from a JPEG stops here. Its directory may lack a compression tag, and the default
    // of 1 would then replace the JPEG's own compression with None.
    if (!whole_tiff) return;
    // Extra samples 1 and 2: associated and unassociated alpha.
    info.has_alpha = extra == 1 || extra == 2;
    switch (compression) {
    case 1:
        info.compression = "None";
        break;
    case 2:
        info.compression = "CCITT RLE";
        break;
    case 3:
        info.compression = "CCITT Group 3";
        break;
    case 4:
        info.compression = "CCITT Group 4";
        break;
    case 5:
        info.compression = "LZW";
        break;
    case 6:
    case 7:
        info.compression = "JPEG";
        break;
    case 8:
    case 32946:
        info.compression = "Deflate";
        break;
    case 32773:
        info.compression = "PackBits";
        break;
    default:
        break;
    }
}

// The segments before the scan, each found by its length; only the JFIF and Exif ones are
// read.
void JpegFacts(QFile &file, KitFileInfo &info) {
    QByteArray camera_data;
    // Starts behind the two-byte start marker. Seeking past the end may succeed, in which case the
    // short read below ends the walk.
    for (qint64 at = 2; file.seek(at);) {
        const QByteArray head = file.read(4);
        if (head.size() < 2 || std::uint8_t(head[0]) != 0xFF) break;
        const std::uint32_t marker = std::uint8_t(head[1]);
        // Any number of 0xFF bytes may precede a marker; moving on by one lets the last of them
        // serve as the marker's own first byte.
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        // 0xD9 ends the picture and 0xDA starts the scan, whose coded data cannot be walked by
        // segment lengths.
        if (marker == 0xD9 || marker == 0xDA || head.size() < 4) break;
        const qint64 segment = Bytes(head).Big(2, 2);
        // The length includes its own two bytes, so a smaller one is invalid and would make the
        // body size negative.
        if (segment < 2) break;
        if (marker == 0xE0 || (marker == 0xE1 && camera_data.isEmpty())) {
            const QByteArray body = file.read(segment - 2);
            if (body.size() != segment - 2) break;
            const Bytes b(body);
            // JFIF: "JFIF\0", version, units (1 inch, 2 centimetre), x and y density.
            if (marker == 0xE0 && b.Fits(0, 12) && std::memcmp(b.At(0), "JFIF\0", 5) == 0) {
                const std::uint32_t units = b.Big(7, 1);
                if (units == 1 || units == 2) {
                    info.x_resolution = Dpi(b.Big(8, 2), units == 2);
                    info.y_resolution = Dpi(b.Big(10, 2), units == 2);
                }
            }
            // The six signature bytes are cut off because directory offsets count from the TIFF
            // header behind them.
            if (marker == 0xE1 && body.startsWith(QByteArray("Exif\0\0", 6)))
                camera_data = body.mid(6);
        }
        // The frame markers name the coding method. 0xC4, 0xC8 and 0xCC lie in their range but are
        // Huffman tables, a reserved code and arithmetic coding settings.
        if (info.compression.empty() && marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
            marker != 0xC8 && marker != 0xCC)
            info.compression = marker == 0xC0   ? "Baseline JPEG"
                               : marker == 0xC2 ? "Progressive JPEG"
                               : marker == 0xC3 ? "Lossless JPEG"
                                                : "JPEG";
        // The length leaves out the two marker bytes: a segment of length 16 at position 2 puts
        // the next marker at 20.
        at += 2 + segment;
    }
    // A JFIF density wins over the Exif one. This waits until the walk is over because the two
    // segments may come in either order.
    if (info.x_resolution == 0 && info.y_resolution == 0 && !camera_data.isEmpty())
        TiffDirectoryFacts(camera_data, false, info);
}

// The chunks before the pixels, each found by its length; only the header and the physical
// size are read.
void PngFacts(QFile &file, KitFileInfo &info) {
    constexpr qint64 kHeaderLength = 13, kPhysicalLength = 9;
    info.compression = "Deflate";
    for (qint64 at = 8; file.seek(at);) {
        const QByteArray head = file.read(8);
        if (head.size() != 8) return;
        const qint64 length = Bytes(head).Big(0, 4);
        const QByteArray type = head.mid(4);
        if (type == "IDAT" || type == "IEND") return;
        // Insisting on the exact lengths keeps the fixed positions read below inside data.
        if ((type == "IHDR" && length == kHeaderLength) ||
            (type == "pHYs" && length == kPhysicalLength)) {
            const QByteArray data = file.read(length);
            if (data.size() != length) return;
            const Bytes b(data);
            if (type == "IHDR") {
                const std::uint32_t colour_type = b.Big(9, 1);
                // Colour types 4 and 6 are grey and RGB with an alpha channel; transparency from a
                // tRNS chunk is not counted.
                info.has_alpha = colour_type == 4 || colour_type == 6;
            } else if (b.Big(8, 1) == 1) {
                // Pixels per metre.
                info.x_resolution = Dpi(b.Big(0, 4) / 100.0, true);
                // 2835 pixels per metre are 28.35 per centimetre, which gives 72.
                info.y_resolution = Dpi(b.Big(4, 4) / 100.0, true);
            }
        }
        // Length, type and checksum add 12 bytes to the data: the header chunk at 8 with its 13
        // bytes puts the next chunk at 33.
        at += 12 + length;
    }
}

void BmpFacts(const QByteArray &head, KitFileInfo &info) {
    const Bytes b(head);
    // Position 14 holds the bitmap header's own size. The shorter, 12-byte kind has no compression
    // or resolution fields, so nothing is taken from it.
    if (!b.Fits(14, 40) || b.Little(14, 4) < 40) return;
    switch (b.Little(30, 4)) {
    case 0:
        info.compression = "None";
        break;
    case 1:
        info.compression = "RLE8";
        break;
    case 2:
        info.compression = "RLE4";
        break;
    case 3:
        info.compression = "Bitfields";
        break;
    default:
        break;
    }
    // The fields are signed pixels per metre; zero and negative values fall below the range of Dpi
    // and give 0.
    info.x_resolution = Dpi(std::int32_t(b.Little(38, 4)) / 100.0, true);
    info.y_resolution = Dpi(std::int32_t(b.Little(42, 4)) / 100.0, true);
}

// A layered picture: its sections in order, each read by its length. The layer count is negative
// when the first alpha channel holds the merged picture's transparency.
void PsdFacts(QFile &file, KitFileInfo &info) {
    constexpr qint64 kHeader = 26;
    // Reads a section's length and leaves the file just behind it, where the reads of the
    // resources and of the layer count begin.
    const auto length_at = [&file](qint64 at, qint64 &out) {
        if (!file.seek(at)) return false;
        const QByteArray word = file.read(4);
        if (word.size() != 4) return false;
        out = Bytes(word).Big(0, 4);
        return true;
    };
    const QByteArray header = file.read(kHeader);
    // Version 2, the large-document form, has wider length fields in places, so this walk would
    // lose its way in it.
    if (header.size() != kHeader || Bytes(header).Big(4, 2) != 1) return;
    qint64 colour_modes = 0, resources = 0, layers = 0;
    if (!length_at(kHeader, colour_modes)) return;
    // A section is a four-byte length and that many bytes, so with no colour mode data the next
    // length stands at 30.
    const qint64 resources_at = kHeader + 4 + colour_modes;
    if (!length_at(resources_at, resources) || resources > kLargestKitFile) return;
    const QByteArray block = file.read(resources);
    if (block.size() != resources) return;
    const Bytes r(block);
    // Resources: "8BIM", id, a name padded to even, a length, data padded to even.
    for (std::size_t at = 0; r.Fits(at, 7) && std::memcmp(r.At(at), "8BIM", 4) == 0;) {
        const std::uint32_t id = r.Big(at + 4, 2);
        // The length byte and the characters, rounded up to even: an empty name takes 2 bytes, a
        // name of three characters 4.
        const std::size_t name = (1 + r.Big(at + 6, 1) + 1) & ~std::size_t(1);
        if (!r.Fits(at + 6 + name, 4)) break;
        const std::size_t size = r.Big(at + 6 + name, 4);
        const std::size_t data = at + 6 + name + 4;
        if (!r.Fits(data, size)) break;
        // Resolution: fixed-point pixels per inch, horizontal at 0, vertical at 8.
        if (id == 0x03ED && size >= 16) {
            // The upper 16 bits are the whole part: 0x00480000 divided by 65536 is 72.
            info.x_resolution = Dpi(r.Big(data, 4) / 65536.0, false);
            info.y_resolution = Dpi(r.Big(data + 8, 4) / 65536.0, false);
        }
        // The padding byte is not part of size: 5 bytes of data move on by 6.
        at = data + size + (size & 1);
    }
    const qint64 layers_at = resources_at + 4 + resources;
    if (!length_at(layers_at, layers)) return;
    qint64 layer_info = 0;
    // Six bytes are the least that can hold the inner length and the two-byte count.
    if (layers >= 6 && length_at(layers_at + 4, layer_info) && layer_info >= 2) {
        const QByteArray count = file.read(2);
        if (count.size() == 2) {
            // The cast restores the sign: 0xFFFD becomes -3, so three layers and alpha are
            // reported.
            const int signed_count = std::int16_t(Bytes(count).Big(0, 2));
            info.layers = signed_count < 0 ? -signed_count : signed_count;
            info.has_alpha = signed_count < 0;
        }
    }
    // Found from the section's length, wherever the layer reads above stopped. The merged picture
    // begins with its compression code.
    if (!file.seek(layers_at + 4 + layers)) return;
    const QByteArray method = file.read(2);
    if (method.size() != 2) return;
    switch (Bytes(method).Big(0, 2)) {
    case 0:
        info.compression = "None";
        break;
    case 1:
        info.compression = "RLE";
        break;
    case 2:
        info.compression = "ZIP";
        break;
    case 3:
        info.compression = "ZIP with prediction";
        break;
    default:
        break;
    }
}

} // namespace

void ReadFileFacts(const std::string &path, KitFileInfo &info) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return;
    // Peeking leaves the position at the start, which PsdFacts, the read of the BMP headers and
    // ReadMetadataHead count on.
    const QByteArray head = file.peek(8);
    if (head.startsWith("8BPS")) return PsdFacts(file, info);
    if (head.startsWith("GIF8")) {
        info.compression = "LZW";
        return;
    }
    if (head.startsWith("\xFF\xD8")) return JpegFacts(file, info);
    if (head.startsWith("\x89PNG\r\n\x1A\n")) return PngFacts(file, info);
    if (head.startsWith("BM")) return BmpFacts(file.read(kBmpHeaders), info);
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4)))
        TiffDirectoryFacts(ReadMetadataHead(file), true, info);
}
