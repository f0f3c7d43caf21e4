/*
 * Builds a small TrueType font in memory, table by table, then joins the tables behind a
 * directory. Numbers go out through Put16 and Put32 because the format is big-endian. The
 * directory's offsets are computed before the table bytes are appended, so both passes must keep
 * the same table order and padding. Metrics and outlines are fixed; only the name records and the
 * version come from the caller.
 */
#include "box_font.h"

#include <utility>

namespace box_font {

namespace {

// Only the low 16 bits are kept, high byte first: -200 cast to std::uint16_t goes out as FF 38.
void Put16(ByteList &out, std::uint32_t v) {
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}
void Put32(ByteList &out, std::uint32_t v) {
    Put16(out, v >> 16);
    Put16(out, v & 0xFFFF);
}

} // namespace

std::string Utf16(const std::string &latin) {
    std::string out;
    // A Latin-1 byte equals its code point, so a zero byte in front makes the UTF-16 unit: "Ab"
    // becomes 00 41 00 62.
    for (char c : latin)
        out += std::string(1, '\0') + c;
    return out;
}

namespace {

ByteList NameTable(const std::vector<NameRecord> &records) {
    ByteList table, storage;
    Put16(table, 0);
    Put16(table, std::uint32_t(records.size()));
    // The texts start behind a 6-byte header and 12 bytes per record, at 30 for two records.
    Put16(table, std::uint32_t(6 + 12 * records.size()));
    for (const NameRecord &r : records) {
        Put16(table, std::uint32_t(r.platform));
        Put16(table, r.platform == 3 ? 1 : 0);
        Put16(table, r.platform == 3 ? 0x409 : 0);
        Put16(table, std::uint32_t(r.nameId));
        Put16(table, std::uint32_t(r.text.size()));
        // The storage size before the append is where this text starts. A record with its own
        // offset still has its text stored, and later records count past it.
        Put16(table, r.offset != 0xFFFFFFFF ? r.offset : std::uint32_t(storage.size()));
        storage.insert(storage.end(), r.text.begin(), r.text.end());
    }
    table.insert(table.end(), storage.begin(), storage.end());
    return table;
}

} // namespace

// A TrueType font whose every printable character is one box 600 units wide, 700 high, on an em
// of 1000 with ascent 800 and descent 200: a cell of exactly the em.
ByteList BoxFont(const std::vector<NameRecord> &names, std::uint32_t version) {
    constexpr int glyphs = 128;
    ByteList head, hhea, maxp, hmtx, cmap, loca, glyf;
    Put32(head, 0x00010000);
    Put32(head, 0x00010000);
    Put32(head, 0);
    Put32(head, 0x5F0F3CF5);
    Put16(head, 0);
    Put16(head, 1000);
    for (int i = 0; i < 4; ++i)
        Put32(head, 0);
    Put16(head, 0), Put16(head, 0), Put16(head, 600), Put16(head, 700);
    // The 1 here selects 32-bit loca offsets, matching the Put32 calls that fill loca.
    Put16(head, 0), Put16(head, 8), Put16(head, 2), Put16(head, 1), Put16(head, 0);
    Put32(hhea, 0x00010000);
    Put16(hhea, 800), Put16(hhea, std::uint16_t(-200)), Put16(hhea, 0), Put16(hhea, 600);
    Put16(hhea, 0), Put16(hhea, 0), Put16(hhea, 600), Put16(hhea, 1), Put16(hhea, 0);
    for (int i = 0; i < 5; ++i)
        Put16(hhea, 0);
    Put16(hhea, 0), Put16(hhea, 1);
    Put32(maxp, 0x00010000);
    Put16(maxp, glyphs), Put16(maxp, 4), Put16(maxp, 1);
    for (int i = 0; i < 3; ++i)
        Put16(maxp, 0);
    Put16(maxp, 2);
    for (int i = 0; i < 7; ++i)
        Put16(maxp, 0);
    Put16(hmtx, 600), Put16(hmtx, 0);
    for (int i = 1; i < glyphs; ++i)
        Put16(hmtx, 0);
    // cmap format 4: 0x20..0x7E to the glyph of the same number.
    Put16(cmap, 0), Put16(cmap, 1), Put16(cmap, 3), Put16(cmap, 1), Put32(cmap, 12);
    Put16(cmap, 4), Put16(cmap, 32), Put16(cmap, 0), Put16(cmap, 4), Put16(cmap, 4);
    Put16(cmap, 1), Put16(cmap, 0);
    Put16(cmap, 0x7E), Put16(cmap, 0xFFFF), Put16(cmap, 0);
    Put16(cmap, 0x20), Put16(cmap, 0xFFFF);
    // Delta 0 keeps code and glyph equal; the closing segment's 0xFFFF plus 1 wraps to glyph 0.
    Put16(cmap, 0), Put16(cmap, 1);
    Put16(cmap, 0), Put16(cmap, 0);
    for (int g = 0; g < glyphs; ++g) {
        Put32(loca, std::uint32_t(glyf.size()));
        // Equal neighbouring offsets mean an empty glyph. Each box takes 34 bytes, so glyph 32
        // starts at 0 and glyph 33 at 34.
        if (g < 0x20) continue;
        Put16(glyf, 1), Put16(glyf, 0), Put16(glyf, 0), Put16(glyf, 600), Put16(glyf, 700);
        Put16(glyf, 3), Put16(glyf, 0);
        for (int i = 0; i < 4; ++i)
            glyf.push_back(1);
        // Coordinates are steps from the previous point, all x before all y: (0,0), (0,700),
        // (600,700), (600,0).
        Put16(glyf, 0), Put16(glyf, 0), Put16(glyf, 600), Put16(glyf, 0);
        Put16(glyf, 0), Put16(glyf, 700), Put16(glyf, 0), Put16(glyf, std::uint16_t(-700));
    }
    Put32(loca, std::uint32_t(glyf.size()));
    const ByteList name = NameTable(names);
    const std::vector<std::pair<const char *, const ByteList *>> tables = {
        {"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
        {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}, {"name", &name}};
    ByteList font;
    Put32(font, version);
    Put16(font, std::uint32_t(tables.size())), Put16(font, 128), Put16(font, 3), Put16(font, 0);
    std::uint32_t at = 12 + 16 * std::uint32_t(tables.size());
    for (const auto &[tag, bytes] : tables) {
        font.insert(font.end(), tag, tag + 4);
        Put32(font, 0), Put32(font, at), Put32(font, std::uint32_t(bytes->size()));
        // Offsets advance by the padded size: the 54 bytes of head move the next table by 56.
        at += (std::uint32_t(bytes->size()) + 3) & ~3u;
    }
    for (const auto &table : tables) {
        font.insert(font.end(), table.second->begin(), table.second->end());
        while (font.size() % 4)
            font.push_back(0);
    }
    return font;
}

} // namespace box_font
