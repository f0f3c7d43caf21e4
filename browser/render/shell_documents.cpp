/*
 * Gets a document's stored thumbnail and its descriptive texts through the office reader's module,
 * and moves pictures between QImage, device-independent bitmaps and KitBitmap. A thumbnail's bytes
 * become a QImage, by way of ImagingKit when they are a stored bitmap, and are shrunk to the asked
 * size; KitBitmapFromHBITMAP then wraps such an image for the kit with a header from
 * DIBHeaderForBitmap. The texts are joined into one tip of labelled lines, from which
 * GetInfoTipValue can pick a value again. Without the reader's module both extractions fail in
 * their ordinary way, and nothing is kept between calls.
 */
#include "browser/render/shell_documents.h"

#include "browser/render/imaging_kit.h"
#include "browser/tree/item_ids.h"

#include "outside_office_reader.h"

#include "platform/base/program_module.h"

#include <QByteArray>
#include <QString>

#include <cstring>

namespace {

constexpr int kInfoTipBytes = 1024;

const OfficeReader *office_reader() {
    return static_cast<const OfficeReader *>(
        ProgramModuleFacility(OFFICE_READER_MODULE, OFFICE_READER_ENTRY));
}

// A stored device-independent bitmap as a picture; null when its header does not fit.
QImage PictureOfDIB(const QByteArray &bytes) {
    const auto *dib = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    const std::size_t size = std::size_t(bytes.size());
    if (size < 40) return QImage();
    // The header's first field is its own length, low byte first. Reading it byte by byte works at
    // any alignment.
    const std::uint32_t header = std::uint32_t(dib[0]) | std::uint32_t(dib[1]) << 8 |
                                 std::uint32_t(dib[2]) << 16 | std::uint32_t(dib[3]) << 24;
    // Also keeps size - header below from wrapping round. With a length of 40, everything from
    // byte 40 on is passed as the bits.
    if (header < 40 || header > size) return QImage();
    KitBitmap bitmap;
    if (ImagingKit::ConvertFromDIB(bitmap, dib, header, dib + header, size - header) < 1)
        return QImage();
    return bitmap.image;
}

} // namespace

// Returns 0 with a picture or -1 with a null one. The output is cleared before the first check, so
// no earlier picture survives a failure.
int ExtractShellThumbnail(const std::string &folder, const std::string &file, int width, int height,
                          QImage &bitmap) {
    bitmap = QImage();
    const OfficeReader *reader = office_reader();
    if (width < 1 || height < 1 || !reader) return -1;
    QByteArray bytes;
    bool dib = false;
    if (!reader->read_thumbnail(folder + "/" + file, bytes, dib)) return -1;
    QImage picture = dib ? PictureOfDIB(bytes) : QImage::fromData(bytes);
    if (picture.isNull()) return -1;
    // Only shrinks, keeping the proportions: 400 by 200 asked for at 100 by 100 becomes 100 by 50,
    // while a smaller picture keeps its size.
    if (picture.width() > width || picture.height() > height)
        picture = picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    bitmap = picture;
    return bitmap.isNull() ? -1 : 0;
}

// Builds a 40-byte header followed by a zeroed colour table. An argument out of range gives an
// empty block, which callers have to check for.
std::vector<std::uint8_t> DIBHeaderForBitmap(int width, int height, int planes, int bitsPerPixel) {
    // The limit on the sides also keeps the image size within 32 bits: at 32767 by 32767 and 32
    // bits a pixel it is 4294705156, just below 2 to the 32nd.
    if (width < 1 || height < 1 || planes < 1 || bitsPerPixel < 1 || width > 0x7FFF ||
        height > 0x7FFF)
        return {};
    const int depth = planes * bitsPerPixel;
    // Rounds up to the next depth in use, so 1 plane of 5 bits counts as 8, and anything above 24
    // as 32.
    const int rounded = depth == 1    ? 1
                        : depth <= 4  ? 4
                        : depth <= 8  ? 8
                        : depth <= 16 ? 16
                        : depth <= 24 ? 24
                                      : 32;
    // Up to 16 bits there is one four-byte entry for each possible value, such as 256 * 4 = 1024
    // for 8 bits.
    const std::size_t table = rounded == 1    ? 8
                              : rounded == 4  ? 64
                              : rounded == 8  ? 1024
                              : rounded == 16 ? 262144
                              : rounded == 24 ? 0
                                              : 4;
    std::vector<std::uint8_t> block(40 + table, 0);
    // Stores the low byte first, whatever the machine's own order.
    const auto put = [&block](int at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            block[std::size_t(at + i)] = std::uint8_t(value >> (8 * i));
    };
    put(0, 40, 4);
    put(4, std::uint32_t(width), 4);
    put(8, std::uint32_t(height), 4);
    put(12, std::uint32_t(planes), 2);
    put(14, std::uint32_t(bitsPerPixel), 2);
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, rounded up to 128,
    // so 16 bytes.
    const std::uint32_t line = ((std::uint32_t(rounded) * std::uint32_t(width) + 31) & ~31u) / 8;
    put(20, line * std::uint32_t(height), 4);
    put(32, rounded < 24 ? 1u << rounded : 0u, 4);
    return block;
}

std::unique_ptr<KitBitmap> KitBitmapFromHBITMAP(const QImage &bitmap) {
    if (bitmap.isNull()) return nullptr;
    const QImage pixels = bitmap.convertToFormat(QImage::Format_RGB32);
    const std::vector<std::uint8_t> header =
        DIBHeaderForBitmap(pixels.width(), pixels.height(), 1, 32);
    // Empty when a side is longer than 32767, which makes such a picture fail here instead of at
    // the kit.
    if (header.empty()) return nullptr;
    // Bottom-up rows of blue, green, red and a spare byte: the stored form of RGB32 here.
    const std::size_t line = std::size_t(pixels.width()) * 4;
    std::vector<std::uint8_t> bits(line * std::size_t(pixels.height()));
    for (int row = 0; row < pixels.height(); ++row)
        std::memcpy(bits.data() + std::size_t(pixels.height() - 1 - row) * line,
                    pixels.constScanLine(row), line);
    auto kit = std::make_unique<KitBitmap>();
    // Only the first 40 bytes are passed as the header; the block's table after them is left out,
    // as 32-bit pixels need none.
    if (ImagingKit::ConvertFromDIB(*kit, header.data(), 40, bits.data(), bits.size()) < 1)
        return nullptr;
    return kit;
}

// Gives no value when the reader is missing, the file cannot be read or all four texts are empty,
// so a returned tip comes from at least one filled line.
std::optional<std::string> GetShellInfoTip(const std::string &folder, const std::string &file) {
    const OfficeReader *reader = office_reader();
    OfficeDocumentTexts texts;
    if (!reader || !reader->read_texts(folder + "/" + file, texts)) return std::nullopt;
    QString tip;
    const std::pair<const char *, const std::string *> lines[] = {{"Title", &texts.title},
                                                                  {"Author", &texts.author},
                                                                  {"Subject", &texts.subject},
                                                                  {"Comments", &texts.comments}};
    for (const auto &[label, value] : lines) {
        if (value->empty()) continue;
        // The break goes before each later line, so the tip neither starts nor ends with an empty
        // one.
        if (!tip.isEmpty()) tip += "\r\n";
        tip += QString::fromLatin1(label) + ": " + QString::fromStdString(*value);
    }
    if (tip.isEmpty()) return std::nullopt;
    char ansi[kInfoTipBytes] = {};
    // A tip that does not fit whole is cut at the block's end.
    while (!tip.isEmpty() &&
           WideToAnsi(ansi, reinterpret_cast<const char16_t *>(tip.utf16()), kInfoTipBytes) == 0)
        tip.chop(1);
    return std::string(ansi);
}

// The key must include its separator: "Author: " in "Title: A\r\nAuthor: B" gives "B". A key with
// nothing after it gives an empty string, which differs from no value for a missing key.
std::optional<std::string> GetInfoTipValue(const std::string &text, const std::string &key) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + key.size();
    const std::size_t end = text.find('\n', start);
    std::string value =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Tip lines end in a carriage return and a line feed. The search stops at the second, so the
    // first is still on the value.
    if (!value.empty() && value.back() == '\r') value.pop_back();
    return value;
}
