/*
 * Drives the record store through its vl_ calls and then checks the bytes it leaves in its two
 * files. The .dta file is a 20-byte header followed by whole segments, and the .ink file is an
 * array of 8-byte entries indexed by record number, each with an offset into .dta and a length. A
 * record takes a power-of-two number of 32-byte units, which the segment's bitmap marks as used.
 * The fixture makes a new store for each test and reads the files while the store is still open,
 * so the checks also depend on writes having reached the files by the time a call returns.
 */
#include "db.h"
#include "kb_temp_dir.h"
#include "vlfile.h"

#include <map>
#include <random>

namespace {

// A bitmap page of 8192 bytes followed by 65536 units of 32 bytes, 2105344 bytes together. The
// page has one bit for each unit, but its first 16-bit word holds the magic number.
constexpr std::uint64_t segment_size = 32ull * 65536 + 8192;

class RecordStore : public KbTempDir {
protected:
    VlFile *vl = nullptr;
    std::string base;

    void SetUp() override {
        KbTempDir::SetUp();
        base = path("store");
        vl = vl_create(base.c_str(), vl_kb_unit);
        ASSERT_NE(vl, nullptr);
    }
    // Runs even when a fatal assertion ended SetUp, so vl may still be null here.
    void TearDown() override {
        if (vl) vl_close(vl);
        KbTempDir::TearDown();
    }
    // Drops whatever the open handle keeps in memory, so later reads depend on the files alone. A
    // failed assertion leaves only this helper, not the test that called it.
    void reopen() {
        ASSERT_EQ(vl_close(vl), 0);
        vl = vl_open(base.c_str());
        ASSERT_NE(vl, nullptr);
    }
    std::vector<unsigned char> dta() { return bytes_of(base + ".dta"); }
    std::vector<unsigned char> ink() { return bytes_of(base + ".ink"); }
    // Entry r starts at byte 8 * r, with the 32-bit offset first and the 16-bit length at byte 4.
    // For record 1 that puts the offset at byte 8 and the length at byte 12.
    std::uint32_t offset_of(std::uint32_t r) { return u32_at(ink(), 8 * r); }
    // The 20 skips the file header. Word w covers units 16 * w to 16 * w + 15 of the segment, and
    // word 0 is the magic number.
    unsigned bitmap_word(std::uint64_t segment, unsigned w) {
        return u16_at(dta(), 20 + segment * segment_size + 2 * w);
    }
    std::uint32_t add(std::size_t n, unsigned char fill) {
        std::vector<unsigned char> data(n, fill);
        return vl_add_record(vl, data.data(), n);
    }
    // The first call, with no buffer, only asks for the length. A result of 0 stands for an empty
    // record as well as a refused one; db_error tells the two apart.
    std::vector<unsigned char> read(std::uint32_t r) {
        long n = vl_read(vl, r, nullptr, 0);
        std::vector<unsigned char> out(static_cast<std::size_t>(n));
        if (n > 0) vl_read(vl, r, out.data(), out.size());
        return out;
    }
};

TEST_F(RecordStore, NewStoreIsHeaderAndEmptyEntry) {
    // Little-endian fields: magic 0xE501, no non-empty records at byte 4, unit size 32 at byte 8,
    // end 20 at byte 12 and next record number 1 at byte 16.
    EXPECT_EQ(dta(), (std::vector<unsigned char>{0x01, 0xE5, 0,  0, 0, 0, 0, 0, 32, 0,
                                                 0,    0,    20, 0, 0, 0, 1, 0, 0,  0}));
    EXPECT_EQ(ink(), std::vector<unsigned char>(8, 0));
}

TEST_F(RecordStore, FirstRecordOpensSegment) {
    ASSERT_EQ(add(100, 0xAB), 1u);
    auto d = dta();
    EXPECT_EQ(u32_at(d, 4), 1u);                 // one non-empty record
    EXPECT_EQ(u32_at(d, 12), 20 + segment_size); // end
    EXPECT_EQ(u32_at(d, 16), 2u);                // next record
    EXPECT_EQ(u16_at(d, 20), 0xE501u);           // bitmap page magic
    // 20 bytes of header plus the 8192-byte bitmap page, which is unit 0 of the first segment.
    EXPECT_EQ(offset_of(1), 8212u);
    EXPECT_EQ(u16_at(ink(), 12), 100u);
    EXPECT_EQ(d[8212], 0xAB);
    EXPECT_EQ(d[8212 + 99], 0xAB);
    EXPECT_EQ(bitmap_word(0, 1), 0u); // units 0 to 15 have no bits
    EXPECT_EQ(read(1), std::vector<unsigned char>(100, 0xAB));
}

TEST_F(RecordStore, RewriteStaysInClassMovesAcrossIt) {
    add(100, 1);
    std::uint32_t r = add(100, 2);
    // The first record sits at unit 0, outside the bitmap's reach, so the second starts at unit
    // 16, the first one with a bit. Its 100 bytes take 4 units, hence the mask 0x000F.
    EXPECT_EQ(offset_of(r), 8212u + 16 * 32);
    EXPECT_EQ(bitmap_word(0, 1), 0x000Fu);
    // 120 bytes still fit the 4 units (128 bytes) already held, while 129 need the next size, 8
    // units. Units 16 to 19 are still taken at that moment, so the aligned block at 24 is used,
    // which is bits 8 to 15 of the word.
    std::vector<unsigned char> d120(120, 3), d129(129, 4);
    ASSERT_EQ(vl_write(vl, r, d120.data(), d120.size()), 0);
    EXPECT_EQ(offset_of(r), 8212u + 16 * 32);
    ASSERT_EQ(vl_write(vl, r, d129.data(), d129.size()), 0);
    EXPECT_EQ(offset_of(r), 8212u + 24 * 32); // the new block is taken before the old is freed
    EXPECT_EQ(bitmap_word(0, 1), 0xFF00u);
    EXPECT_EQ(read(r), d129);
    EXPECT_EQ(read(1), std::vector<unsigned char>(100, 1));
}

TEST_F(RecordStore, EmptyRecordsAndRecordNumbers) {
    EXPECT_EQ(add(0, 0), 1u);
    EXPECT_EQ(add(10, 5), 2u);
    // An empty record takes a number but no units, and offset 0 marks it.
    EXPECT_EQ(offset_of(1), 0u);
    unsigned char buffer[4] = {9, 9, 9, 9};
    EXPECT_EQ(vl_read(vl, 1, buffer, sizeof buffer), 0);
    EXPECT_EQ(db_error, 0);
    EXPECT_EQ(buffer[0], 9);
    ASSERT_EQ(vl_truncate(vl, 2), 0);
    EXPECT_EQ(vl_read(vl, 2, nullptr, 0), 0);
    EXPECT_EQ(db_error, 0);
    EXPECT_EQ(u32_at(dta(), 4), 0u);
    // Truncating record 2 to nothing does not give its number back, so the next record is 3.
    EXPECT_EQ(add(1, 1), 3u);
}

TEST_F(RecordStore, OutOfRangeAndTooLong) {
    add(10, 1);
    for (std::uint32_t r : {0u, 2u, 1000u}) {
        EXPECT_EQ(vl_read(vl, r, nullptr, 0), 0);
        EXPECT_EQ(db_error, DB_RECORD_RANGE) << r;
        EXPECT_EQ(vl_write(vl, r, "x", 1), -1);
        EXPECT_EQ(db_error, DB_RECORD_RANGE) << r;
    }
    // Lengths are kept in 16 bits, so 65536 is the first one refused and 65535 the longest that
    // fits; 3000000 is more than a whole segment.
    for (std::size_t n : {65536u, 70000u, 3000000u}) {
        EXPECT_EQ(add(n, 1), 0u);
        EXPECT_EQ(db_error, DB_RECORD_TOO_LONG) << n;
    }
    EXPECT_EQ(u32_at(dta(), 16), 2u); // refused records take no number
    std::uint32_t r = add(65535, 7);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(read(r), std::vector<unsigned char>(65535, 7));
}

TEST_F(RecordStore, FullSegmentAppendsSecond) {
    // Blocks of 2048 units: the opening one at unit 0, then 30 more from unit 2064 on.
    for (int i = 0; i < 31; ++i)
        ASSERT_NE(add(65535, static_cast<unsigned char>(i)), 0u);
    // The 31 blocks end at unit 16 + 31 * 2048 = 63504. Only 2032 units remain, too few for
    // another 2048, so the next record has to open a segment.
    EXPECT_EQ(offset_of(31), 20 + 8192 + (16 + 30 * 2048) * 32);
    EXPECT_EQ(u32_at(dta(), 12), 20 + segment_size);
    std::uint32_t r = add(65535, 0xEE);
    EXPECT_EQ(offset_of(r), 20 + segment_size + 8192);
    EXPECT_EQ(u32_at(dta(), 12), 20 + 2 * segment_size);
    EXPECT_EQ(bitmap_word(1, 0), 0xE501u);
    reopen();
    for (std::uint32_t i = 1; i <= 31; ++i)
        ASSERT_EQ(read(i), std::vector<unsigned char>(65535, static_cast<unsigned char>(i - 1)));
    EXPECT_EQ(read(r), std::vector<unsigned char>(65535, 0xEE));
}

TEST_F(RecordStore, DamagedStoresFailWithCodes) {
    add(100, 1);
    add(100, 2);
    reopen();
    auto dta_bytes = dta(), ink_bytes = ink();
    struct Case {
        const char *what, *file;
        std::uint64_t offset;
        std::vector<unsigned char> bytes;
        int code;
    } cases[] = {
        {"bad magic", ".dta", 0, {0, 0}, DB_BAD_MAGIC},
        {"unit 0", ".dta", 8, {0, 0}, DB_DAMAGED},
        {"end off the grid", ".dta", 12, {21, 0, 0, 0}, DB_DAMAGED},
        {"entry offset inside the bitmap", ".ink", 16, {30, 0, 0, 0}, DB_DAMAGED},
        {"entry offset past the end", ".ink", 16, {0, 0, 0, 0x7F}, DB_DAMAGED},
        {"bitmap page magic", ".dta", 20, {0, 0}, DB_DAMAGED},
    };
    // The files are patched underneath the open handle. Growing record 2 from 100 to 300 bytes
    // needs a larger block, which takes the write through the header, the index entry and the
    // bitmap page, so each kind of damage is met.
    for (const auto &c : cases) {
        patch(base + c.file, c.offset, c.bytes);
        std::vector<unsigned char> grown(300, 9);
        EXPECT_EQ(vl_write(vl, 2, grown.data(), grown.size()), -1) << c.what;
        EXPECT_EQ(db_error, c.code) << c.what;
        patch(base + ".dta", 0, dta_bytes);
        patch(base + ".ink", 0, ink_bytes);
        reopen();
    }
    // Entry 1 covers bytes 8 to 15, so 12 bytes cut it in half.
    std::filesystem::resize_file(base + ".ink", 12);
    EXPECT_EQ(vl_read(vl, 1, nullptr, 0), 0);
    EXPECT_EQ(db_error, DB_DAMAGED);
}

// Random writes, rewrites and truncations against a map, with reopening; afterwards every
// record reads back and the bitmaps mark exactly the blocks in use.
// Allocation is first fit: a hole left early in a well-filled page is the next block of its
// size, and a larger block goes to the first free place after the used words.
TEST_F(RecordStore, FreedHolesAreFoundFirst) {
    std::vector<std::uint32_t> records, offsets;
    for (int i = 0; i < 300; ++i) {
        records.push_back(add(100, static_cast<unsigned char>(i)));
        offsets.push_back(offset_of(records.back()));
    }
    ASSERT_EQ(vl_write(vl, records[7], nullptr, 0), 0);
    // 90 bytes need 3 units, rounded up to 4, the same block size as the 100-byte record that was
    // emptied.
    std::uint32_t again = add(90, 0xAB);
    EXPECT_EQ(offset_of(again), offsets[7]);
    std::uint32_t large = add(1000, 0xCD); // 32 units
    EXPECT_GT(offset_of(large), offsets.back());
    // The remainder is 512 bytes, or 16 units: large blocks are aligned from unit 16, not from
    // unit 0.
    EXPECT_EQ((offset_of(large) - 20 - 8192) % (32 * 32), 16u * 32 % (32 * 32));
    ASSERT_EQ(vl_write(vl, records[40], nullptr, 0), 0);
    ASSERT_EQ(vl_write(vl, records[41], nullptr, 0), 0);
    EXPECT_EQ(offset_of(add(100, 1)), offsets[40]);
    EXPECT_EQ(offset_of(add(100, 2)), offsets[41]);
    EXPECT_EQ(read(again), std::vector<unsigned char>(90, 0xAB));
}

TEST_F(RecordStore, RandomChurnKeepsRecordsAndBitmapsExact) {
    // A fixed seed makes a failing sequence repeat exactly.
    std::mt19937 rng(77);
    std::map<std::uint32_t, std::vector<unsigned char>> model;
    for (int op = 1; op <= 3000; ++op) {
        std::size_t n = rng() % 3 == 0 ? rng() % 40 : rng() % 6000;
        std::vector<unsigned char> data(n);
        for (auto &b : data)
            b = static_cast<unsigned char>(rng());
        if (model.empty() || rng() % 3 == 0) {
            std::uint32_t r = vl_add_record(vl, data.data(), n);
            ASSERT_NE(r, 0u);
            model[r] = data;
        } else {
            // Records are numbered from 1 without gaps and emptied ones stay in the model, so this
            // picks an existing record.
            std::uint32_t r = 1 + rng() % static_cast<std::uint32_t>(model.size());
            if (rng() % 5 == 0) data.clear();
            ASSERT_EQ(vl_write(vl, r, data.data(), data.size()), 0);
            model[r] = data;
        }
        if (op % 700 == 0) reopen();
    }
    std::vector<unsigned> bits_expected((u32_at(dta(), 12) - 20) / segment_size * 4096);
    for (const auto &[r, data] : model) {
        ASSERT_EQ(read(r), data) << r;
        if (data.empty()) continue;
        // Repeats the store's rounding: 100 bytes give 4 units, 129 give 8.
        std::uint64_t units = 1;
        while (units * 32 < data.size())
            units *= 2;
        std::uint64_t in = (offset_of(r) - 20) % segment_size - 8192;
        std::uint64_t segment = (offset_of(r) - 20) / segment_size;
        for (std::uint64_t u = in / 32; u < in / 32 + units; ++u)
            if (u >= 16) ++bits_expected[segment * 4096 + u / 16];
    }
    auto d = dta();
    for (std::size_t w = 0; w < bits_expected.size(); ++w) {
        if (w % 4096 == 0) continue;
        std::uint64_t at = 20 + (w / 4096) * segment_size + 2 * (w % 4096);
        // A word beyond the bytes present in the file counts as having no bits set.
        unsigned word = at + 1 < d.size() ? u16_at(d, at) : 0;
        ASSERT_EQ(static_cast<unsigned>(__builtin_popcount(word)), bits_expected[w]) << w;
    }
}

} // namespace
