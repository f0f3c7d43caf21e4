/*
 * Reads Exif data from a block of bytes in two forms: a few named fields as text, and all entries
 * of the main, Exif and GPS directories as raw values in little-endian order. Both first locate
 * the TIFF block, let TiffBlock::start settle the byte order, and then walk the main directory,
 * which gives the offsets of the others. The text form takes only a JPEG stream, while the raw
 * form also accepts a bare TIFF block. Offsets count from the start of the TIFF block, and
 * value_place checks each value's range before it is read.
 */
#include "imaging/library/exif_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace zarn_img {
namespace {

struct NamedTag {
    std::uint16_t tag;
    const char *name;
};
constexpr NamedTag main_tags[] = {
    {0x010F, "Make"},     {0x0110, "Model"},    {0x0112, "Orientation"},
    {0x0131, "Software"}, {0x0132, "DateTime"},
};
constexpr NamedTag exif_tags[] = {
    {0x829A, "ExposureTime"},     {0x829D, "FNumber"},         {0x8827, "ISOSpeedRatings"},
    {0x9003, "DateTimeOriginal"}, {0x920A, "FocalLength"},     {0x9209, "Flash"},
    {0xA002, "PixelXDimension"},  {0xA003, "PixelYDimension"},
};
constexpr std::uint16_t EXIF_DIRECTORY_TAG = 0x8769;
constexpr std::uint16_t GPS_DIRECTORY_TAG = 0x8825;
// Bounds the length before it is multiplied: 16777216 values of 8 bytes make 134217728, which fits
// a 32-bit size too.
constexpr std::uint32_t MAX_VALUE_COUNT = 1u << 24;
constexpr std::size_t MAX_TEXT_FIELD = 256;

// The TIFF block, its byte order, and reads that fail past its end.
class TiffBlock {
public:
    TiffBlock(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    // Must succeed before anything else is read, since it sets the byte order that word and dword
    // use. The number 42 is read in that order, so it also confirms it. The directory offset is
    // only fetched here; its range is checked when the directory is read.
    bool start(std::uint32_t &first_directory) {
        if (size_ < 8) return false;
        if (data_[0] == 'I' && data_[1] == 'I')
            little_ = true;
        else if (data_[0] == 'M' && data_[1] == 'M')
            little_ = false;
        else
            return false;
        std::uint16_t magic = 0;
        return word(2, magic) && magic == 42 && dword(4, first_directory);
    }
    // Written as a subtraction so that a huge offset or length cannot wrap around. In a block of
    // 100 bytes, 4 bytes at 96 fit, while at 98 only 2 remain and the test fails.
    bool fits(std::size_t at, std::size_t length) const {
        return at <= size_ && length <= size_ - at;
    }
    // The bytes 01 12 give 0x0112 in an "MM" block and 0x1201 in an "II" block. On failure out is
    // left as it was.
    bool word(std::size_t at, std::uint16_t &out) const {
        if (!fits(at, 2)) return false;
        out = little_ ? std::uint16_t(data_[at] | data_[at + 1] << 8)
                      : std::uint16_t(data_[at] << 8 | data_[at + 1]);
        return true;
    }
    bool dword(std::size_t at, std::uint32_t &out) const {
        std::uint16_t a = 0, b = 0;
        if (!word(at, a) || !word(at + 2, b)) return false;
        out = little_ ? std::uint32_t(a) | std::uint32_t(b) << 16
                      : std::uint32_t(a) << 16 | std::uint32_t(b);
        return true;
    }
    // Does no check of its own; callers must have passed the range through fits, as value_place
    // does.
    const std::uint8_t *at(std::size_t offset) const { return data_ + offset; }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    bool little_ = true;
};

// Bytes per value of a type. A type not listed gives 0, which value_place takes as a reason to
// refuse the entry.
std::size_t type_size(std::uint16_t type) {
    switch (type) {
    case 1:
    case 2:
    case 6:
    case 7:
        return 1;
    case 3:
    case 8:
        return 2;
    case 4:
    case 9:
        return 4;
    case 5:
    case 10:
        return 8;
    default:
        return 0;
    }
}

const char *name_of(std::uint16_t tag, const NamedTag *begin, const NamedTag *end) {
    for (const NamedTag *t = begin; t != end; ++t)
        if (t->tag == tag) return t->name;
    return nullptr;
}

// Formats by tag: exposure 10/2500 is 0.004 and becomes "1/250", an aperture of 28/10 becomes
// "f/2.8", and a focal length of 50/1 becomes "50.0 mm". An exposure of one second or more falls
// through to the plain number. A zero denominator gives an empty text, and the field is then left
// out.
std::string rational_text(std::uint16_t tag, std::uint32_t num, std::uint32_t den, bool sign) {
    if (den == 0) return {};
    char buffer[64];
    const double value =
        sign ? double(std::int32_t(num)) / double(std::int32_t(den)) : double(num) / double(den);
    if (tag == 0x829A && value > 0 && value < 1)
        std::snprintf(buffer, sizeof buffer, "1/%.0f", 1 / value);
    else if (tag == 0x829D)
        std::snprintf(buffer, sizeof buffer, "f/%.1f", value);
    else if (tag == 0x920A)
        std::snprintf(buffer, sizeof buffer, "%.1f mm", value);
    else
        std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// Where an entry's value lies; false for an unknown type, no value, or a value that reaches
// past the block.
bool value_place(const TiffBlock &tiff, std::size_t entry, std::uint16_t &type,
                 std::uint32_t &count, std::size_t &at, std::size_t &length) {
    if (!tiff.word(entry + 2, type) || !tiff.dword(entry + 4, count) || count == 0) return false;
    const std::size_t unit = type_size(type);
    if (unit == 0 || count > MAX_VALUE_COUNT) return false;
    length = unit * count;
    at = entry + 8;
    // An entry has 12 bytes: tag, type, count and a last group of four. Values of up to 4 bytes
    // sit in that group, so one 16-bit number is read at entry + 8. A rational takes 8 bytes, so
    // there the group holds the offset of the value instead.
    if (length > 4) {
        std::uint32_t offset = 0;
        if (!tiff.dword(entry + 8, offset)) return false;
        at = offset;
    }
    return tiff.fits(at, length);
}

// The first value of an entry as text; empty for a type or place that does not check out.
std::string value_text(const TiffBlock &tiff, std::size_t entry, std::uint16_t tag) {
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::size_t at = 0, length = 0;
    // Once this has passed, the whole value lies inside the block, which is why the reads below do
    // not test their results.
    if (!value_place(tiff, entry, type, count, at, length)) return {};
    if (type == 2) {
        std::string_view raw(reinterpret_cast<const char *>(tiff.at(at)),
                             std::min(length, MAX_TEXT_FIELD));
        // The text ends at the first zero byte, or at the length limit when there is none.
        raw = raw.substr(0, raw.find('\0'));
        while (!raw.empty() && raw.back() == ' ')
            raw.remove_suffix(1);
        std::string out(raw);
        // Control characters become spaces, so a line break inside a value cannot split a line of
        // exif_camera_text.
        for (char &c : out)
            if (static_cast<unsigned char>(c) < 0x20) c = ' ';
        return out;
    }
    if (type == 3 || type == 8) {
        std::uint16_t v = 0;
        tiff.word(at, v);
        // The same 16 bits read differently by type: 0xFFFF is 65535 as type 3 and -1 as type 8.
        return std::to_string(type == 8 ? int(std::int16_t(v)) : int(v));
    }
    if (type == 4 || type == 9) {
        std::uint32_t v = 0;
        tiff.dword(at, v);
        return type == 9 ? std::to_string(std::int32_t(v)) : std::to_string(v);
    }
    if (type == 5 || type == 10) {
        std::uint32_t num = 0, den = 0;
        tiff.dword(at, num);
        tiff.dword(at + 4, den);
        return rational_text(tag, num, den, type == 10);
    }
    if (type == 1 || type == 6 || type == 7) return std::to_string(int(*tiff.at(at)));
    return {};
}

// The named fields of one directory; the Exif directory's offset when it names one.
bool read_directory(const TiffBlock &tiff, std::uint32_t offset, const NamedTag *begin,
                    const NamedTag *end, std::vector<ExifField> &out, std::uint32_t *exif) {
    std::uint16_t count = 0;
    // The directory is taken only if all its entries fit: a count of 3 needs 36 bytes after the
    // two of the count. The reads of tags and entry offsets inside the loop can then not fail.
    if (!tiff.word(offset, count) || !tiff.fits(offset + 2, std::size_t(count) * 12)) return false;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t entry = offset + 2 + std::size_t(i) * 12;
        std::uint16_t tag = 0;
        tiff.word(entry, tag);
        // The entry that points to the Exif directory is noted for the caller and never listed as
        // a field. The caller passes null for the second directory, so the walk goes no deeper.
        if (exif && tag == EXIF_DIRECTORY_TAG) {
            tiff.dword(entry + 8, *exif);
            continue;
        }
        if (!name_of(tag, begin, end)) continue;
        std::string value = value_text(tiff, entry, tag);
        // An unreadable or empty value drops just this field, and the walk goes on with the next
        // entry.
        if (!value.empty()) out.push_back({tag, std::move(value)});
    }
    return true;
}

// The TIFF block of the first Exif segment before the picture data.
bool find_tiff_block(const std::uint8_t *data, std::size_t size, const std::uint8_t *&block,
                     std::size_t &length) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    // Starts behind the two bytes that open a JPEG stream and steps from marker to marker.
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return false;
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        // The end of the image or the start of the scan data ends the search, as what follows is
        // no longer a chain of segments with lengths.
        if (marker == 0xD9 || marker == 0xDA) return false;
        const std::size_t segment = std::size_t(data[at + 2]) << 8 | data[at + 3];
        // The length counts its own two bytes, so less than 2 is invalid. The loop condition
        // guarantees four bytes from here, so the subtraction cannot go below zero.
        if (segment < 2 || segment > size - at - 2) return false;
        // The segment must hold its length and the six identifying bytes, 8 in all. Other segments
        // with the same marker are stepped over.
        if (marker == 0xE1 && segment >= 8 && std::memcmp(data + at + 4, "Exif\0\0", 6) == 0) {
            // The marker, the length and the identifier take 2 + 2 + 6 bytes. The block points
            // into the caller's data, which must outlive each use of it.
            block = data + at + 10;
            length = segment - 8;
            return true;
        }
        // The length leaves out the two marker bytes, hence the extra 2: a segment at 2 with
        // length 16 is followed by the next marker at 20.
        at += 2 + segment;
    }
    return false;
}

// The value's bytes with every 16- and 32-bit unit turned little-endian.
void append_little_endian(const TiffBlock &tiff, std::size_t at, std::size_t length,
                          std::uint16_t type, std::vector<std::uint8_t> &out) {
    // A rational is turned as two separate 32-bit numbers, not as one unit of 8 bytes. The length
    // is a whole number of units, because value_place made it from the type's size times the
    // count.
    const std::size_t unit = type == 3 || type == 8 ? 2 : type_size(type) == 1 ? 1 : 4;
    if (unit == 1) {
        out.insert(out.end(), tiff.at(at), tiff.at(at) + length);
        return;
    }
    for (std::size_t i = 0; i < length; i += unit) {
        std::uint32_t v = 0;
        if (unit == 2) {
            std::uint16_t w = 0;
            tiff.word(at + i, w);
            v = w;
        } else {
            tiff.dword(at + i, v);
        }
        // Writes the lowest byte first whatever the source order was: an orientation of 6 stored
        // as 00 06 comes out as 06 00.
        for (std::size_t b = 0; b < unit; ++b)
            out.push_back(std::uint8_t(v >> (8 * b)));
    }
}

// Every entry of one directory with a whole value; the offsets of the Exif and GPS
// directories when it names them and they are asked for.
void collect_directory(const TiffBlock &tiff, std::uint32_t offset, std::uint8_t directory,
                       ExifEntries &out, std::uint32_t *exif, std::uint32_t *gps) {
    std::uint16_t count = 0;
    if (!tiff.word(offset, count) || !tiff.fits(offset + 2, std::size_t(count) * 12)) return;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t entry = offset + 2 + std::size_t(i) * 12;
        std::uint16_t tag = 0;
        tiff.word(entry, tag);
        // With null pointers, as for the second and third directories, these tags are treated like
        // any other entry.
        if (exif && tag == EXIF_DIRECTORY_TAG) {
            tiff.dword(entry + 8, *exif);
            continue;
        }
        if (gps && tag == GPS_DIRECTORY_TAG) {
            tiff.dword(entry + 8, *gps);
            continue;
        }
        ExifEntry e;
        std::size_t at = 0, length = 0;
        // An entry with an unknown type or a value out of range is skipped; the entries around it
        // are still collected.
        if (!value_place(tiff, entry, e.type, e.count, at, length)) continue;
        e.directory = directory;
        e.tag = tag;
        // Has to be taken before the value is appended, as it is the position where the value will
        // begin. Values follow each other without gaps: after a first value of 6 bytes, the second
        // starts at 6.
        e.offset = std::uint32_t(out.bytes.size());
        e.length = std::uint32_t(length);
        append_little_endian(tiff, at, length, e.type, out.bytes);
        out.entries.push_back(e);
    }
}

// Tells a bare TIFF block from a JPEG stream by the order mark and the 42 in matching order. It
// asks for 4 bytes only; start still requires 8.
bool is_tiff_head(const std::uint8_t *data, std::size_t size) {
    return size >= 4 && ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
                         (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42));
}

} // namespace

std::vector<ExifField> read_exif_fields(const std::uint8_t *data, std::size_t size) {
    std::vector<ExifField> fields;
    const std::uint8_t *block = nullptr;
    std::size_t length = 0;
    if (!data || !find_tiff_block(data, size, block, length)) return fields;
    TiffBlock tiff(block, length);
    std::uint32_t first = 0, exif = 0;
    if (!tiff.start(first)) return fields;
    // The result is not tested: a main directory that does not fit adds no fields and leaves exif
    // at 0, so the list comes back empty.
    read_directory(tiff, first, std::begin(main_tags), std::end(main_tags), fields, &exif);
    // Zero means that no Exif directory was named. An offset equal to the main directory's is
    // refused, so the same entries are not read twice.
    if (exif && exif != first)
        read_directory(tiff, exif, std::begin(exif_tags), std::end(exif_tags), fields, nullptr);
    return fields;
}

bool read_exif_entries(const std::uint8_t *data, std::size_t size, ExifEntries &out) {
    // Emptied before any check, so a false result never leaves entries of an earlier call behind.
    out.entries.clear();
    out.bytes.clear();
    const std::uint8_t *block = data;
    std::size_t length = size;
    // For a bare TIFF block the search is skipped, and block and length keep covering the whole
    // input.
    if (!data || (!is_tiff_head(data, size) && !find_tiff_block(data, size, block, length)))
        return false;
    TiffBlock tiff(block, length);
    std::uint32_t first = 0, exif = 0, gps = 0;
    if (!tiff.start(first)) return false;
    collect_directory(tiff, first, EXIF_MAIN_DIRECTORY, out, &exif, &gps);
    if (exif && exif != first)
        collect_directory(tiff, exif, EXIF_CAMERA_DIRECTORY, out, nullptr, nullptr);
    // Each directory is collected once at most, even if both pointers name the same place. True is
    // returned also when no entry could be collected; it says that a TIFF header was found.
    if (gps && gps != first && gps != exif)
        collect_directory(tiff, gps, EXIF_GPS_DIRECTORY, out, nullptr, nullptr);
    return true;
}

std::string exif_camera_text(const std::uint8_t *data, std::size_t size) {
    std::string text;
    for (const ExifField &field : read_exif_fields(data, size)) {
        // Each field was admitted by a name from one of the two tables, so one of these lookups
        // finds it and name is not null below. An orientation of 6 gives the line "Orientation:
        // 6".
        const char *name = name_of(field.tag, std::begin(main_tags), std::end(main_tags));
        if (!name) name = name_of(field.tag, std::begin(exif_tags), std::end(exif_tags));
        text += std::string(name) + ": " + field.value + "\r\n";
    }
    return text;
}

} // namespace zarn_img
