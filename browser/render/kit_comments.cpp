/*
 * Turns the camera data, IPTC fields and PNG text of a picture into one table of comment values
 * indexed by type number, and answers reads from it. A KitCommentSource names a file or a block of
 * memory; the first read parses it and later reads only look up a slot. ParseComments gathers the
 * IPTC and PNG comments first and the camera entries after them, and the first value to claim a
 * type keeps it. Bytes in memory are not copied by the source, so they must stay valid until that
 * first read.
 */
#include "browser/render/kit_comments.h"

#include "browser/render/imaging_kit.h"
#include "kit_comment_sources.h"
#include "kit_readers.h"

#include "imaging/library/exif_text.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

// The values lie end to end in bytes, and a slot gives the offset and length of its type's value
// there. Length 0 stands both for a type that was not found and for one whose value is empty.
// readable tells data without any comments apart from data that merely lacks the type asked for.
struct KitCommentBlock {
    bool readable = false;
    std::vector<std::uint8_t> bytes;
    struct Slot {
        std::uint32_t offset = 0, length = 0;
    } slots[ImagingKit::KIT_COMMENT_TYPES];
};

namespace {

// How a comment's value is handed over, whatever type the file stored it in.
enum class CommentLayout : std::uint8_t { asStored, shorts, rationals };

// One row of the table below. ParseComments uses the comment number as an index without a range
// check, so it must stay below KIT_COMMENT_TYPES.
struct CommentOrigin {
    std::uint8_t comment;
    std::uint8_t directory;
    std::uint16_t tag;
    CommentLayout layout;
};

constexpr std::uint8_t FROM_MAIN = zarn_img::EXIF_MAIN_DIRECTORY;
constexpr std::uint8_t FROM_CAMERA = zarn_img::EXIF_CAMERA_DIRECTORY;
constexpr std::uint8_t FROM_GPS = zarn_img::EXIF_GPS_DIRECTORY;
constexpr CommentLayout AS_STORED = CommentLayout::asStored, AS_SHORTS = CommentLayout::shorts,
                        AS_RATIONALS = CommentLayout::rationals;

// The comment types that camera data carries; the FROM_GPS fields 41-67 follow their tags 0-26.
constexpr CommentOrigin kCommentSources[] = {
    {0, FROM_MAIN, 0x013B, AS_STORED},        {1, FROM_MAIN, 0x8298, AS_STORED},
    {2, FROM_MAIN, 0x0132, AS_STORED},        {3, FROM_MAIN, 0x010E, AS_STORED},
    {4, FROM_MAIN, 0x013C, AS_STORED},        {5, FROM_MAIN, 0x010F, AS_STORED},
    {6, FROM_MAIN, 0x0110, AS_STORED},        {7, FROM_MAIN, 0x010D, AS_STORED},
    {8, FROM_MAIN, 0x011D, AS_STORED},        {9, FROM_MAIN, 0x0131, AS_STORED},
    {21, FROM_CAMERA, 0x9000, AS_STORED},     {22, FROM_CAMERA, 0x9003, AS_STORED},
    {23, FROM_CAMERA, 0x9004, AS_STORED},     {24, FROM_CAMERA, 0x9201, AS_RATIONALS},
    {25, FROM_CAMERA, 0x9202, AS_RATIONALS},  {26, FROM_CAMERA, 0x9203, AS_RATIONALS},
    {27, FROM_CAMERA, 0x9204, AS_RATIONALS},  {28, FROM_CAMERA, 0x9205, AS_RATIONALS},
    {29, FROM_CAMERA, 0x9206, AS_RATIONALS},  {30, FROM_CAMERA, 0x9207, AS_SHORTS},
    {31, FROM_CAMERA, 0x9208, AS_SHORTS},     {32, FROM_CAMERA, 0x9209, AS_SHORTS},
    {33, FROM_CAMERA, 0x920A, AS_RATIONALS},  {34, FROM_CAMERA, 0x829A, AS_RATIONALS},
    {35, FROM_CAMERA, 0x829D, AS_RATIONALS},  {36, FROM_CAMERA, 0x927C, AS_STORED},
    {37, FROM_CAMERA, 0x9286, AS_STORED},     {38, FROM_CAMERA, 0x9290, AS_STORED},
    {39, FROM_CAMERA, 0x9291, AS_STORED},     {40, FROM_CAMERA, 0x9292, AS_STORED},
    {41, FROM_GPS, 0x00, AS_STORED},          {42, FROM_GPS, 0x01, AS_STORED},
    {43, FROM_GPS, 0x02, AS_RATIONALS},       {44, FROM_GPS, 0x03, AS_STORED},
    {45, FROM_GPS, 0x04, AS_RATIONALS},       {46, FROM_GPS, 0x05, AS_STORED},
    {47, FROM_GPS, 0x06, AS_RATIONALS},       {48, FROM_GPS, 0x07, AS_RATIONALS},
    {49, FROM_GPS, 0x08, AS_STORED},          {50, FROM_GPS, 0x09, AS_STORED},
    {51, FROM_GPS, 0x0A, AS_STORED},          {52, FROM_GPS, 0x0B, AS_RATIONALS},
    {53, FROM_GPS, 0x0C, AS_STORED},          {54, FROM_GPS, 0x0D, AS_RATIONALS},
    {55, FROM_GPS, 0x0E, AS_STORED},          {56, FROM_GPS, 0x0F, AS_RATIONALS},
    {57, FROM_GPS, 0x10, AS_STORED},          {58, FROM_GPS, 0x11, AS_RATIONALS},
    {59, FROM_GPS, 0x12, AS_STORED},          {60, FROM_GPS, 0x13, AS_STORED},
    {61, FROM_GPS, 0x14, AS_RATIONALS},       {62, FROM_GPS, 0x15, AS_STORED},
    {63, FROM_GPS, 0x16, AS_RATIONALS},       {64, FROM_GPS, 0x17, AS_STORED},
    {65, FROM_GPS, 0x18, AS_RATIONALS},       {66, FROM_GPS, 0x19, AS_STORED},
    {67, FROM_GPS, 0x1A, AS_RATIONALS},       {158, FROM_CAMERA, 0xA000, AS_STORED},
    {159, FROM_CAMERA, 0xA001, AS_SHORTS},    {160, FROM_CAMERA, 0x8822, AS_SHORTS},
    {161, FROM_CAMERA, 0x8824, AS_STORED},    {162, FROM_CAMERA, 0x8827, AS_SHORTS},
    {163, FROM_CAMERA, 0x8828, AS_STORED},    {164, FROM_CAMERA, 0xA004, AS_STORED},
    {165, FROM_CAMERA, 0xA20B, AS_RATIONALS}, {166, FROM_CAMERA, 0xA20C, AS_STORED},
    {167, FROM_CAMERA, 0xA20E, AS_RATIONALS}, {168, FROM_CAMERA, 0xA20F, AS_RATIONALS},
    {169, FROM_CAMERA, 0xA214, AS_SHORTS},    {170, FROM_CAMERA, 0xA215, AS_SHORTS},
    {171, FROM_CAMERA, 0xA217, AS_SHORTS},    {172, FROM_CAMERA, 0xA300, AS_SHORTS},
    {173, FROM_CAMERA, 0xA301, AS_SHORTS},    {174, FROM_CAMERA, 0xA302, AS_STORED},
    {227, FROM_CAMERA, 0x9214, AS_SHORTS},    {228, FROM_CAMERA, 0xA401, AS_SHORTS},
    {229, FROM_CAMERA, 0xA402, AS_SHORTS},    {230, FROM_CAMERA, 0xA403, AS_SHORTS},
    {231, FROM_CAMERA, 0xA404, AS_RATIONALS}, {232, FROM_CAMERA, 0xA405, AS_SHORTS},
    {233, FROM_CAMERA, 0xA406, AS_SHORTS},    {234, FROM_CAMERA, 0xA407, AS_SHORTS},
    {235, FROM_CAMERA, 0xA408, AS_SHORTS},    {236, FROM_CAMERA, 0xA409, AS_SHORTS},
    {237, FROM_CAMERA, 0xA40A, AS_SHORTS},    {238, FROM_CAMERA, 0xA40B, AS_STORED},
    {239, FROM_CAMERA, 0xA40C, AS_SHORTS},    {240, FROM_CAMERA, 0xA420, AS_STORED},
    {241, FROM_GPS, 0x1B, AS_STORED},         {242, FROM_GPS, 0x1C, AS_STORED},
    {243, FROM_GPS, 0x1D, AS_STORED},         {244, FROM_GPS, 0x1E, AS_SHORTS},
};

// Files larger than this are read only so far, unless they are TIFF files.
constexpr qint64 kCommentHead = qint64(1) << 20;

// Values converted to another layout: no reader looks past the first few.
constexpr std::size_t kMostConvertedValues = 64;

// Reads unit bytes as a little-endian number, the order in which entry values are held whatever
// the file's own order. unit may be 4 at most, since a larger shift would overrun the 32 bits.
// Bytes 0x34 0x12 with unit 2 give 0x1234.
std::uint32_t CommentWord(const std::uint8_t *p, std::size_t unit) {
    std::uint32_t v = 0;
    for (std::size_t b = 0; b < unit; ++b)
        v |= std::uint32_t(p[b]) << (8 * b);
    return v;
}

// The signed TIFF types: 6 is a byte, 8 a short, 9 a long and 10 a rational.
bool IsSignedComment(std::uint16_t type) {
    return type == 6 || type == 8 || type == 9 || type == 10;
}

// The stored values of an integer or rational entry as numbers; false for other types.
bool CommentNumbers(const zarn_img::ExifEntry &e, const std::uint8_t *value,
                    std::vector<double> &out) {
    // Bytes per value of each type; a rational takes 8, being two 32-bit halves. Text and
    // floating-point types get 0 and are refused.
    const std::size_t unit = e.type == 3 || e.type == 8                  ? 2
                             : e.type == 4 || e.type == 9                ? 4
                             : e.type == 5 || e.type == 10               ? 8
                             : e.type == 1 || e.type == 6 || e.type == 7 ? 1
                                                                         : 0;
    if (!unit) return false;
    // The limit is 128 bytes for shorts and 512 for rationals. A trailing piece shorter than one
    // unit is left out by the loop condition.
    const std::size_t length = std::min<std::size_t>(e.length, kMostConvertedValues * unit);
    for (std::size_t at = 0; at + unit <= length; at += unit) {
        // For a rational this is the numerator alone; the denominator follows four bytes later.
        const std::uint32_t low = CommentWord(value + at, std::min<std::size_t>(unit, 4));
        // The narrow cast takes the sign from the value's own width: a signed byte 0xFF arrives as
        // 255 and becomes -1 through int8_t, where a cast of the whole word would leave 255.
        double v = IsSignedComment(e.type) ? double(std::int32_t(unit == 1   ? std::int8_t(low)
                                                                 : unit == 2 ? std::int16_t(low)
                                                                             : std::int32_t(low)))
                                           : double(low);
        if (unit == 8) {
            const std::uint32_t den = CommentWord(value + at + 4, 4);
            const double d = IsSignedComment(e.type) ? double(std::int32_t(den)) : double(den);
            // A zero denominator gives 0 instead of an infinity or NaN, which would upset the
            // rounding and integer casts in AppendInCommentLayout.
            v = d == 0 ? 0 : v / d;
        }
        out.push_back(v);
    }
    return true;
}

// The reverse of CommentWord: appends the low unit bytes of v, lowest first, so 0x1234 with unit 2
// is stored as 0x34 0x12.
void AppendCommentWord(std::vector<std::uint8_t> &out, std::uint32_t v, std::size_t unit) {
    for (std::size_t b = 0; b < unit; ++b)
        out.push_back(std::uint8_t(v >> (8 * b)));
}

// The value in the layout of its comment type; nothing when it cannot be put in it.
void AppendInCommentLayout(const zarn_img::ExifEntry &e, const std::uint8_t *value,
                           CommentLayout layout, std::vector<std::uint8_t> &out) {
    const bool rational = e.type == 5 || e.type == 10;
    // A value already in the wanted layout is copied whole, without the limit of 64 values. Signed
    // shorts do not count as such and are converted, which brings negative ones to 0.
    if (layout == CommentLayout::asStored || (layout == CommentLayout::rationals && rational) ||
        (layout == CommentLayout::shorts && e.type == 3)) {
        out.insert(out.end(), value, value + e.length);
        return;
    }
    std::vector<double> numbers;
    // Text asked for as shorts, for example, appends nothing, and the caller then records a slot
    // of length 0.
    if (!CommentNumbers(e, value, numbers)) return;
    for (double v : numbers) {
        if (layout == CommentLayout::shorts) {
            // Rounded first, then held to the range of a short: the rational 5/2 gives 3, a signed
            // -4 gives 0 and 70000 gives 65535.
            AppendCommentWord(out, std::uint32_t(std::clamp(std::round(v), 0.0, 65535.0)), 2);
        } else {
            // A whole number over 1, kept inside the 32 bits of the numerator.
            const double whole =
                std::clamp(std::round(v), IsSignedComment(e.type) ? -2147483648.0 : 0.0,
                           IsSignedComment(e.type) ? 2147483647.0 : 4294967295.0);
            // A negative number passes through int32_t, because converting a negative double
            // straight to an unsigned type is undefined. So -3 is stored as 0xFFFFFFFD over 1,
            // while 4000000000, too large for int32_t, takes the unsigned path.
            AppendCommentWord(
                out, whole < 0 ? std::uint32_t(std::int32_t(whole)) : std::uint32_t(whole), 4);
            AppendCommentWord(out, 1, 4);
        }
    }
}

// The comment sources ordered by directory and tag, for a search per entry.
struct CommentKey {
    // Only the key takes part in the order. The origin points into kCommentSources, which lasts as
    // long as the program.
    std::uint32_t key;
    const CommentOrigin *origin;
    bool operator<(const CommentKey &other) const { return key < other.key; }
};

// The tag fills the low 16 bits and the directory the bits above, so the same tag number in two
// directories gives two keys.
std::uint32_t KeyOf(std::uint8_t directory, std::uint16_t tag) {
    return std::uint32_t(directory) << 16 | tag;
}

const std::vector<CommentKey> &CommentKeys() {
    // Built and sorted once, at the first call; the language guards this initialisation when
    // several threads arrive together. The binary search in ParseComments depends on the sorted
    // order.
    static const std::vector<CommentKey> keys = [] {
        std::vector<CommentKey> made;
        for (const CommentOrigin &origin : kCommentSources)
            made.push_back({KeyOf(origin.directory, origin.tag), &origin});
        std::sort(made.begin(), made.end());
        return made;
    }();
    return keys;
}

// The IPTC fields a TIFF file keeps in its main directory: a bare record stream, or image
// resources that hold one.
void ReadTiffIptc(const std::uint8_t *data, std::size_t size, const zarn_img::ExifEntries &found,
                  std::vector<FoundComment> &out) {
    // TIFF data starts with II when little-endian and MM when big-endian.
    const bool big_endian = size >= 2 && data[0] == 'M';
    for (const zarn_img::ExifEntry &e : found.entries) {
        if (e.directory != zarn_img::EXIF_MAIN_DIRECTORY || (e.tag != 0x83BB && e.tag != 0x8649))
            continue;
        // A copy, because the swap below alters the bytes while found stays const and is read
        // again for the camera entries.
        std::vector<std::uint8_t> value(found.bytes.begin() + e.offset,
                                        found.bytes.begin() + e.offset + e.length);
        // Written as 32-bit words, the bytes were turned little-endian: back to file order.
        if (big_endian && (e.type == 4 || e.type == 9))
            for (std::size_t at = 0; at + 4 <= value.size(); at += 4)
                std::reverse(value.begin() + std::ptrdiff_t(at),
                             value.begin() + std::ptrdiff_t(at + 4));
        // Tag 0x83BB holds the bare record stream, 0x8649 the image resources.
        if (e.tag == 0x83BB)
            ReadIptcRecords(value.data(), value.size(), out);
        else
            ReadIptcResources(value.data(), value.size(), out);
        // The first tag that yields a field ends the search, so fields kept in both tags are not
        // gathered twice. A tag that yields none lets the next be tried.
        if (!out.empty()) return;
    }
}

// The result is never null: data in which nothing is found gives a block with readable false and
// empty slots.
std::shared_ptr<const KitCommentBlock> ParseComments(const std::uint8_t *data, std::size_t size) {
    auto block = std::make_shared<KitCommentBlock>();
    zarn_img::ExifEntries found;
    const bool camera_data = zarn_img::read_exif_entries(data, size, found);
    std::vector<FoundComment> more;
    if (camera_data && size >= 4 && (data[0] == 'I' || data[0] == 'M'))
        ReadTiffIptc(data, size, found, more);
    ReadIptcComments(data, size, more);
    ReadPngTextComments(data, size, more);
    // IPTC fields or PNG text alone make the block readable, even without camera data.
    block->readable = camera_data || !more.empty();
    const std::vector<CommentKey> &keys = CommentKeys();
    bool taken[ImagingKit::KIT_COMMENT_TYPES] = {};
    for (const FoundComment &comment : more) {
        // These type numbers come from other readers, so they are checked against the slot count
        // before they serve as an index. A second comment of the same type is passed over.
        if (comment.type < 0 || comment.type >= ImagingKit::KIT_COMMENT_TYPES ||
            taken[comment.type])
            continue;
        // This also bars a camera entry of the same type in the next loop, even when the value
        // here is empty.
        taken[comment.type] = true;
        block->slots[comment.type] = {std::uint32_t(block->bytes.size()),
                                      std::uint32_t(comment.value.size())};
        block->bytes.insert(block->bytes.end(), comment.value.begin(), comment.value.end());
    }
    for (const zarn_img::ExifEntry &e : found.entries) {
        // The search gives the first key not below the entry's, which can be a larger one or the
        // end, hence the test for equality after it. The null origin is never looked at, as only
        // keys are compared.
        const auto at = std::lower_bound(keys.begin(), keys.end(),
                                         CommentKey{KeyOf(e.directory, e.tag), nullptr});
        if (at == keys.end() || at->key != KeyOf(e.directory, e.tag)) continue;
        const CommentOrigin &origin = *at->origin;
        // A tag written twice: the first one counts.
        if (taken[origin.comment]) continue;
        // Claimed before the conversion, so an entry that cannot be converted leaves an empty slot
        // and a later duplicate does not fill it.
        taken[origin.comment] = true;
        // The length is known only after the conversion, as the growth of bytes from here: a
        // single byte value asked for as a rational takes 8.
        const std::size_t start = block->bytes.size();
        AppendInCommentLayout(e, found.bytes.data() + e.offset, origin.layout, block->bytes);
        block->slots[origin.comment] = {std::uint32_t(start),
                                        std::uint32_t(block->bytes.size() - start)};
    }
    return block;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray ReadCommentHead(const std::string &path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return ReadMetadataHead(file);
}

} // namespace

// Reads on from the file's current position, so callers must hand the file over at its start,
// where the TIFF signature is looked for.
QByteArray ReadMetadataHead(QFile &file) {
    QByteArray head = file.read(kCommentHead);
    // The explicit length keeps the zero byte in each signature; without it the string would end
    // there, and MM alone would match.
    const bool tiff =
        head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4));
    // A TIFF file may keep its directories anywhere, even behind the pixels, so the first megabyte
    // need not hold them. readAll goes on where the first read stopped.
    if (tiff && file.size() > head.size() && file.size() <= kLargestKitFile) head += file.readAll();
    return head;
}

// Nothing is opened here, so a wrong path shows only when a comment is read.
KitCommentSource KitCommentSource::File(const std::string &path) {
    KitCommentSource source;
    source.m_path = path;
    return source;
}

// A null pointer forces the size to 0, so the parser is not given a length with no data behind it.
KitCommentSource KitCommentSource::Memory(const std::uint8_t *bytes, std::size_t size) {
    KitCommentSource source;
    source.m_bytes = bytes;
    source.m_size = bytes ? size : 0;
    source.m_inMemory = true;
    return source;
}

// The result of the first parse is kept even when it found nothing, so a file that changes later
// is not read again through this source.
const KitCommentBlock &KitCommentSource::Block() const {
    if (!m_block) {
        if (m_inMemory) {
            m_block = ParseComments(m_bytes, m_size);
        } else {
            // head is dropped after the parse; the block holds copies of the values and no
            // pointers into it.
            const QByteArray head = ReadCommentHead(m_path);
            m_block = ParseComments(reinterpret_cast<const std::uint8_t *>(head.constData()),
                                    std::size_t(head.size()));
        }
    }
    return *m_block;
}

namespace ImagingKit {

// With a null buffer this returns the length of the value, so a caller can ask, allocate and call
// again. Otherwise it returns the bytes copied, which are cut to size without notice. A type that
// is absent gives 0, not an error. Unreadable data is reported before the type is checked, so a
// type out of range gives KIT_NO_COMMENTS there.
int ReadComment(const KitCommentSource &source, int type, std::uint8_t *buffer, std::size_t size) {
    const KitCommentBlock &block = source.Block();
    if (!block.readable) return KIT_NO_COMMENTS;
    if (type < 0 || type >= KIT_COMMENT_TYPES) return KIT_FAILURE;
    const KitCommentBlock::Slot &slot = block.slots[type];
    if (!buffer) return int(slot.length);
    const std::size_t copied = std::min<std::size_t>(slot.length, size);
    // Skipped for 0 bytes, since an empty vector's data may be null and memcpy does not allow a
    // null pointer even then.
    if (copied) std::memcpy(buffer, block.bytes.data() + slot.offset, copied);
    return int(copied);
}

} // namespace ImagingKit
