/*
 * Checks the text and the result code of db_dump by capturing its output in memory. One test dumps
 * a small knowledge base after closing it; the other covers a base that does not exist and one
 * whose index header was overwritten.
 */
#include "db.h"
#include "dbdump.h"
#include "kb_temp_dir.h"
#include "unib.h"

#include <cstdio>

namespace {

class KbDump : public KbTempDir {
protected:
    std::string dump(const std::string &name, int *result) {
        char *text = nullptr;
        std::size_t size = 0;
        std::FILE *out = open_memstream(&text, &size);
        *result = db_dump(out, name.c_str());
        // Closing flushes the stream and settles text and size, so it must come before they are
        // read; the buffer is then the caller's to free.
        std::fclose(out);
        std::string s(text, size);
        free(text);
        return s;
    }
};

TEST_F(KbDump, ListsKeysInOrderWithRecordsAndFreeSpace) {
    std::string base = path("kb");
    KnowledgeBase *kb = kb_open(base.c_str());
    ASSERT_NE(kb, nullptr);
    for (const char *key : {"frame/b", "frame/a", "a b"})
        ASSERT_EQ(kb_write_record(kb, key, 0, "data", 4), 0);
    kb_close(kb);
    int result;
    std::string s = dump(base, &result);
    EXPECT_EQ(result, 0);
    auto at = [&](const char *text) { return s.find(text); };
    EXPECT_NE(at("index: root 1, height 1, next node 2"), std::string::npos) << s;
    EXPECT_NE(at("store: unit 32, 3 non-empty records, next record 4"), std::string::npos) << s;
    // A missing key gives npos, the largest value, which would let the next comparison pass.
    ASSERT_NE(at("frame/a"), std::string::npos);
    EXPECT_LT(at("a b"), at("frame/a"));
    EXPECT_LT(at("frame/a"), at("frame/b"));
    EXPECT_NE(at("record 2, sequence 0, 20 bytes"), std::string::npos) << s;
    // The first block opened the segment; the other two take units 16 and 17.
    EXPECT_NE(at("free space: 65518 units"), std::string::npos) << s;
}

TEST_F(KbDump, MissingOrDamagedKnowledgeBaseGivesItsError) {
    int result;
    dump(path("absent"), &result);
    EXPECT_EQ(result, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(path("absent.dta")));
    std::string base = path("kb");
    kb_close(kb_open(base.c_str()));
    patch(base + ".bt", 0, {0, 0});
    dump(base, &result);
    EXPECT_EQ(result, DB_BAD_MAGIC);
}

} // namespace
