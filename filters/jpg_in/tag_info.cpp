/*
 * Turns raw IPTC and TIFF/EXIF blocks into labelled text lines, and locates the thumbnail that
 * EXIF data can carry. iptc_text walks the datasets from front to back and picks a formatter by
 * the table that holds the dataset number. exif_text lists IFD0 and then the Exif and GPS
 * directories at the offsets found there; entry_value formats each labelled entry by its TIFF
 * type. The tables map tags, datasets and values to string ids. Nothing is kept between calls.
 */
#include "filters/jpg_in/tag_info.h"

#include "filters/common/byte_order.h"
#include "filters/common/string_table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>

namespace jpg_in {

namespace {

// An id without a string gives an empty label, since a std::string must not be built from a null
// pointer.
std::string label(std::uint32_t id) {
    const char *t = filters::find_string(id);
    return t ? t : "";
}

struct LabelPair {
    std::uint32_t key, id;
};

// Zero means not found, so no table may use 0 as an id.
std::uint32_t find_label(const LabelPair *table, std::size_t n, std::uint32_t key) {
    for (std::size_t i = 0; i < n; ++i)
        if (table[i].key == key) return table[i].id;
    return 0;
}

// IPTC record 2 datasets with text values.
const LabelPair kIptcText[] = {
    {7, 13},   {8, 14},   {10, 15},  {15, 17},  {20, 18},  {22, 19},  {25, 20},  {26, 21},
    {27, 22},  {40, 27},  {42, 28},  {65, 36},  {70, 37},  {75, 38},  {80, 39},  {85, 40},
    {90, 41},  {92, 42},  {95, 43},  {100, 44}, {101, 45}, {103, 46}, {105, 47}, {110, 48},
    {115, 49}, {116, 50}, {118, 51}, {120, 52}, {122, 53}, {131, 54}, {135, 55}};
// The three IPTC tables share no dataset number, so the order in which iptc_text tries them does
// not matter.
const LabelPair kIptcDate[] = {{30, 23}, {37, 25}, {47, 30}, {55, 32}, {62, 34}};
const LabelPair kIptcTime[] = {{35, 24}, {38, 26}, {60, 33}, {63, 35}};

// Splits by position without checking for digits: "19990512" gives "1999/05/12". After a leading 0
// only two year digits are taken, so "0990512" gives "0099/05/12". Empty text gives "//".
std::string iptc_date(const std::string &v) {
    std::string year, rest;
    if (!v.empty() && v[0] == '0') {
        year = "00" + v.substr(1, 2);
        rest = v.size() > 3 ? v.substr(3) : "";
    } else {
        year = v.substr(0, 4);
        rest = v.size() > 4 ? v.substr(4) : "";
    }
    std::string month = rest.substr(0, 2), day = rest.size() > 2 ? rest.substr(2, 2) : "";
    // No month starts with 2 to 9, so such a digit is taken as the whole month: "5" becomes "05".
    if (!month.empty() && month[0] != '0' && month[0] != '1') month = "0" + month.substr(0, 1);
    if (!day.empty() && (day[0] < '0' || day[0] > '3')) day = "0" + day.substr(0, 1);
    return year + "/" + month + "/" + day;
}

// Expects 11 characters: "143005+0100" gives "14:30:05+01:00". Shorter text is returned unchanged,
// as substr throws when it starts past the end.
std::string iptc_time(const std::string &v) {
    if (v.size() < 11) return v;
    return v.substr(0, 2) + ":" + v.substr(2, 2) + ":" + v.substr(4, 2) + v.substr(6, 1) +
           v.substr(7, 2) + ":" + v.substr(9, 2);
}

// --- TIFF -------------------------------------------------------------------------------

struct Tiff {
    const std::uint8_t *data;
    std::size_t size;
    bool big;
    // A read past the end gives 0 instead of failing. exif_thumbnail relies on this: a next-IFD
    // offset outside the block reads as no IFD.
    std::uint16_t u16(std::size_t at) const {
        return at + 2 <= size ? (big ? filters::be16(data + at) : filters::le16(data + at)) : 0;
    }
    std::uint32_t u32(std::size_t at) const {
        return at + 4 <= size ? (big ? filters::be32(data + at) : filters::le32(data + at)) : 0;
    }
};

// Bytes per value, indexed by TIFF type. entry_value rejects type 0 and types past the end before
// it looks here.
constexpr std::size_t kTypeSize[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};

const LabelPair kIfd0[] = {{256, 142}, {257, 143}, {258, 144}, {270, 147}, {271, 148},
                           {272, 149}, {274, 151}, {277, 152}, {282, 155}, {283, 156},
                           {296, 158}, {305, 160}, {306, 161}, {315, 162}, {33432, 141}};
const LabelPair kExifIfd[] = {
    {33434, 63},  {33437, 64},  {34850, 65},  {34852, 66},  {34855, 67},  {34856, 129},
    {36864, 68},  {36867, 69},  {36868, 70},  {37121, 71},  {37122, 72},  {37377, 73},
    {37378, 74},  {37379, 75},  {37380, 76},  {37381, 77},  {37382, 78},  {37383, 79},
    {37384, 80},  {37385, 81},  {37386, 82},  {37510, 131}, {37520, 83},  {37521, 84},
    {37522, 85},  {40960, 86},  {40961, 87},  {40962, 88},  {40963, 89},  {40964, 128},
    {41483, 90},  {41484, 91},  {41486, 92},  {41487, 93},  {41488, 94},  {41492, 95},
    {41493, 96},  {41495, 97},  {41728, 98},  {41729, 99},  {41730, 132}, {41985, 210},
    {41986, 211}, {41987, 212}, {41988, 213}, {41989, 214}, {41990, 215}, {41991, 216},
    {41992, 217}, {41993, 218}, {41994, 219}, {41995, 220}, {41996, 221}, {42016, 222}};

const LabelPair kFlash[] = {{0, 192}, {1, 193}, {5, 194}, {7, 195}};
const LabelPair kSensing[] = {{1, 174}, {2, 204}, {3, 205}, {4, 206}, {5, 207}, {7, 208}, {8, 209}};
const LabelPair kLight[] = {{0, 175},  {1, 183},  {2, 184},  {3, 185},  {17, 186},
                            {18, 187}, {19, 188}, {20, 189}, {21, 190}, {22, 191}};

std::string short_value(std::uint16_t tag, std::uint32_t v) {
    auto named = [&](const LabelPair *t, std::size_t n) {
        const std::uint32_t id = find_label(t, n, v);
        // String 176 is the fallback for a value its table lacks.
        return label(id ? id : 176);
    };
    switch (tag) {
    case 37385:
        return named(kFlash, std::size(kFlash));
    case 40961:
        return v == 1 ? "sRGB" : "Uncalibrated";
    case 41495:
        return named(kSensing, std::size(kSensing));
    case 37384:
        return named(kLight, std::size(kLight));
    case 296:
        return v == 2 ? "inch" : v == 3 ? "cm" : "";
    case 34850:
        // The ids are consecutive, so the strings must stay in value order: 1 gives 196 and 8
        // gives 203. Tag 37383 below works alike, with 1 to 6 giving 177 to 182.
        return v == 0 ? label(174) : v <= 8 ? label(195 + v) : label(176);
    case 37383:
        return v == 0 ? label(175) : v <= 6 ? label(176 + v) : label(176);
    default:
        return std::to_string(v);
    }
}

// Prints the parts without dividing, so a zero denominator needs no check. For tag 33434, 1 and
// 125 give "1/125 " followed by string 172.
std::string rational_value(std::uint16_t tag, std::int64_t num, std::int64_t den) {
    const std::string n = std::to_string(num), d = std::to_string(den);
    switch (tag) {
    case 33434:
        return n + "/" + d + " " + label(172);
    case 282:
    case 283:
        return n + " (Units)";
    case 37377:
    case 37378:
    case 37379:
    case 37380:
    case 37381:
        return n + " " + label(173);
    case 37122:
        return n + " (bit/pixel)";
    case 37382:
        return n + " (m)";
    case 37386:
        return n + " (mm)";
    default:
        return n + "/" + d;
    }
}

// p[0] must be readable even when n is 0, as some short forms test it. entry_value ensures this:
// values of up to 4 bytes lie inside an entry that list_ifd has bounds-checked.
std::string bytes_value(std::uint16_t tag, const std::uint8_t *p, std::size_t n) {
    std::string out;
    if (n > 4) {
        if (tag == 37510) {
            // The first 8 bytes are a NUL-padded character code: "ASCII", three NULs and "Hello"
            // give "ASCII Hello ". With n from 5 to 8 the second part is empty.
            const std::size_t head = std::min<std::size_t>(8, n);
            out.append(reinterpret_cast<const char *>(p),
                       strnlen(reinterpret_cast<const char *>(p), head));
            out += " ";
            out.append(reinterpret_cast<const char *>(p + head), n - head);
            return out + " ";
        }
        for (std::size_t i = 0; i < n; ++i)
            out += std::to_string(p[i]) + " ";
        return out;
    }
    const std::string as_text(reinterpret_cast<const char *>(p),
                              strnlen(reinterpret_cast<const char *>(p), n));
    if (tag == 36864 || tag == 40960) {
        char b[32];
        // The digits count hundredths: "0220" is read as 220 and printed as "2.20".
        std::snprintf(b, sizeof b, "%2.2f", std::atof(as_text.c_str()) / 100.0);
        return b;
    }
    if (tag == 41728 && p[0] == 3) return "DSC";
    if (tag == 41729 && p[0] == 1) return "1";
    if (tag == 37121) return p[0] == 1 ? "Y,Cb,Cr" : p[0] == 4 ? "R,G,B" : as_text;
    if (tag == 0) return " 2.0.0.0";
    return as_text;
}

// The value of one entry, or false when its data lies outside the TIFF block.
bool entry_value(const Tiff &t, std::size_t entry, std::string &out) {
    const std::uint16_t tag = t.u16(entry), type = t.u16(entry + 2);
    const std::uint32_t count = t.u32(entry + 4);
    if (type == 0 || type >= std::size(kTypeSize)) return false;
    // Computed in 64 bits, as a large count times 8 could wrap in 32 bits and then pass the bounds
    // test.
    const std::uint64_t bytes = std::uint64_t(count) * kTypeSize[type];
    std::size_t at = entry + 8;
    // Up to 4 bytes sit in the entry itself; for more, the field holds an offset from the start of
    // the TIFF data. One rational takes 8 bytes, so it is always reached by offset.
    if (bytes > 4) at = t.u32(entry + 8);
    // Testing bytes first keeps the subtraction from wrapping.
    if (bytes > t.size || at > t.size - bytes) return false;
    const std::uint8_t *p = t.data + at;
    switch (type) {
    case 1:
    case 7:
        out = bytes_value(tag, p, std::size_t(bytes));
        break;
    case 2:
        out.clear();
        // An inner NUL separates strings and becomes a slash, while a final one is dropped: Bob,
        // NUL, Ann, NUL gives "Bob/Ann".
        for (std::size_t i = 0; i < bytes; ++i)
            if (p[i] || i + 1 < bytes) out += p[i] ? char(p[i]) : '/';
        break;
    case 3:
    case 8:
        out.clear();
        for (std::uint32_t i = 0; i < count; ++i)
            out += short_value(tag, t.u16(at + 2 * i));
        break;
    case 4:
    case 9:
        out.clear();
        // u32 returns raw bits; the cast gives type 9 its sign, so 0xFFFFFFFF prints as -1 there
        // and as 4294967295 for type 4.
        for (std::uint32_t i = 0; i < count; ++i)
            out += std::to_string(type == 9 ? std::int64_t(std::int32_t(t.u32(at + 4 * i)))
                                            : std::int64_t(t.u32(at + 4 * i))) +
                   " ";
        break;
    case 5:
    case 10:
        out.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            std::int64_t n = t.u32(at + 8 * i), d = t.u32(at + 8 * i + 4);
            if (type == 10) n = std::int32_t(n), d = std::int32_t(d);
            out += rational_value(tag, n, d);
        }
        break;
    default:
        return false;
    }
    return true;
}

enum class Ifd { Zero, Exif, Gps };

// Appends the lines of one directory. The calls for one picture share seen, so an offset leading
// back to a listed directory adds nothing. The two result pointers are written only while IFD0 is
// listed.
void list_ifd(const Tiff &t, std::size_t at, Ifd kind, std::string &out,
              std::set<std::size_t> &seen, std::size_t *exif_ifd, std::size_t *gps_ifd) {
    if (!seen.insert(at).second || at + 2 > t.size) return;
    const std::uint16_t n = t.u16(at);
    for (std::uint16_t i = 0; i < n; ++i) {
        const std::size_t e = at + 2 + std::size_t(i) * 12;
        // The entry count comes from the data; the first entry that does not fit ends the listing,
        // and lines already added stay.
        if (e + 12 > t.size) return;
        const std::uint16_t tag = t.u16(e);
        if (kind == Ifd::Zero && tag == 34665) *exif_ifd = t.u32(e + 8);
        if (kind == Ifd::Zero && tag == 34853) *gps_ifd = t.u32(e + 8);
        std::uint32_t id = 0;
        if (kind == Ifd::Zero) id = find_label(kIfd0, std::size(kIfd0), tag);
        if (kind == Ifd::Exif) id = find_label(kExifIfd, std::size(kExifIfd), tag);
        // GPS tags 0 to 26 have ids 100 to 126; higher tags share 127.
        if (kind == Ifd::Gps) id = tag <= 26 ? 100 + tag : 127;
        std::string value;
        if (!id || !entry_value(t, e, value)) continue;
        out += label(id) + value + "\r\n";
    }
}

bool tiff_of(const std::uint8_t *data, std::size_t size, Tiff &t) {
    if (size < 8) return false;
    // Any mark other than MM is taken as little-endian; the test for 42 then fails if the byte
    // order is wrong.
    t = Tiff{data, size, data[0] == 'M' && data[1] == 'M'};
    return t.u16(2) == 42;
}

} // namespace

std::string iptc_text(const std::uint8_t *d, std::size_t size) {
    std::string out;
    for (std::size_t at = 0; at + 5 <= size;) {
        if (d[at] != 0x1C) {
            ++at;
            continue;
        }
        const std::uint8_t record = d[at + 1], dataset = d[at + 2];
        const std::uint16_t length = filters::be16(d + at + 3);
        if (length & 0x8000) break; // extended lengths carry no text datasets
        at += 5;
        // The loop condition covered the 5 header bytes, so at is at most size and the subtraction
        // cannot wrap. A dataset cut short ends the walk.
        if (length > size - at) break;
        const std::uint8_t *v = d + at;
        at += length;
        if (record != 2) continue;
        std::string text;
        // Line ends are dropped with the other bytes below 0x20, tab excepted, so a value cannot
        // break its line in two.
        for (std::uint16_t i = 0; i < length; ++i)
            if (v[i] >= 0x20 || v[i] == '\t') text += char(v[i]);
        std::uint32_t id;
        if (dataset == 0) {
            // This dataset is a binary number, so it is read from v; the filter above removes low
            // bytes from text. The bytes 00 02 give 2.
            const std::uint32_t n = length == 4   ? filters::be32(v)
                                    : length >= 2 ? filters::be16(v)
                                                  : 0;
            out += label(9) + std::to_string(n) + "\r\n";
        } else if ((id = find_label(kIptcText, std::size(kIptcText), dataset))) {
            out += label(id) + text + "\r\n";
        } else if ((id = find_label(kIptcDate, std::size(kIptcDate), dataset))) {
            out += label(id) + iptc_date(text) + "\r\n";
        } else if ((id = find_label(kIptcTime, std::size(kIptcTime), dataset))) {
            out += label(id) + iptc_time(text) + "\r\n";
        }
    }
    return out;
}

// Appends to out without clearing it. IFD0 must come first, as it supplies the other two offsets,
// where 0 means not found. A valid header returns true even if no line was added.
bool exif_text(const std::uint8_t *data, std::size_t size, std::string &out) {
    Tiff t;
    if (!tiff_of(data, size, t)) return false;
    std::set<std::size_t> seen;
    std::size_t exif_ifd = 0, gps_ifd = 0;
    list_ifd(t, t.u32(4), Ifd::Zero, out, seen, &exif_ifd, &gps_ifd);
    if (exif_ifd) list_ifd(t, exif_ifd, Ifd::Exif, out, seen, &exif_ifd, &gps_ifd);
    if (gps_ifd) list_ifd(t, gps_ifd, Ifd::Gps, out, seen, &exif_ifd, &gps_ifd);
    return true;
}

bool exif_thumbnail(const std::uint8_t *data, std::size_t size, std::size_t *offset,
                    std::size_t *length) {
    Tiff t;
    if (!tiff_of(data, size, t)) return false;
    const std::size_t ifd0 = t.u32(4);
    if (ifd0 + 2 > size) return false;
    // The offset of IFD1 follows the last 12-byte entry of IFD0: with IFD0 at 8 and 10 entries it
    // is at 8 + 2 + 120 = 130.
    const std::size_t next_at = ifd0 + 2 + std::size_t(t.u16(ifd0)) * 12;
    const std::size_t ifd1 = t.u32(next_at);
    if (!ifd1 || ifd1 == ifd0 || ifd1 + 2 > size) return false;
    std::size_t start = 0, bytes = 0;
    for (std::uint16_t i = 0, n = t.u16(ifd1); i < n; ++i) {
        const std::size_t e = ifd1 + 2 + std::size_t(i) * 12;
        if (e + 12 > size) break;
        if (t.u16(e) == 0x201) start = t.u32(e + 8);
        if (t.u16(e) == 0x202) bytes = t.u32(e + 8);
    }
    // Both tags must be present and non-zero. The results are written only after this test, so a
    // failure leaves them unchanged.
    if (!start || !bytes || start > size || bytes > size - start) return false;
    *offset = start;
    *length = bytes;
    return true;
}

} // namespace jpg_in
