/*
 * Checks keyed records kept in three files that share one base name: an index (.bt), the record
 * data (.dta) and the place and length of each record (.ink). Tests go through the kb_ calls, and
 * look at raw bytes or the vl_ store below them where layout or record numbers matter. The larger
 * ones keep a standard set or map beside the knowledge base, apply the same changes to both and
 * compare. Walks start with kb_first_key and go on with kb_next_key, and the caller must free each
 * key they return.
 */
#include "db.h"
#include "kb_records.h"
#include "kb_temp_dir.h"
#include "kelmem.h"
#include "unib.h"
#include "vlio.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class KbAccess : public KbTempDir {
protected:
    KnowledgeBase *kb = nullptr;
    std::string base;

    void SetUp() override {
        KbTempDir::SetUp();
        base = path("kb");
        kb = kb_open(base.c_str());
        ASSERT_NE(kb, nullptr) << db_error;
    }
    // Closes whatever is still open, also what a test opened itself or left behind at a failed
    // check, before the base class clears up the folder.
    void TearDown() override {
        kb_close_all();
        KbTempDir::TearDown();
    }
    // Reading after this shows that the data is in the files and not just in memory. Pointers to
    // the old knowledge base must not be used afterwards. A failed ASSERT here leaves the helper
    // only, not the test that called it.
    void reopen() {
        kb_close(kb);
        kb = kb_open(base.c_str());
        ASSERT_NE(kb, nullptr);
    }
    // Answers 0 on success and otherwise a DB_ code. The length is passed along, so the data need
    // not end in a zero.
    int write(const std::string &key, const std::string &data) {
        return kb_write_record(kb, key.c_str(), 0, data.data(), data.size());
    }
    std::string read(const std::string &key) { return record_data(kb, key); }
    // Copies the key and frees the original, so use the pointer no further. Null, the end of a
    // walk, becomes "<end>".
    std::string take(char *text) {
        if (!text) return "<end>";
        std::string s(text);
        kel_free(text);
        return s;
    }
    // The number at byte 16 of the data file is the next one to give out, so one less is how many
    // were ever used. Deleting a record does not lower it.
    std::uint32_t records_handed_out() { return u32_at(bytes_of(base + ".dta"), 16) - 1; }
};

TEST_F(KbAccess, OpeningCreatesTheTriple) {
    for (const char *ext : {".bt", ".dta", ".ink"})
        EXPECT_TRUE(std::filesystem::exists(base + ext)) << ext;
    EXPECT_EQ(bytes_of(base + ".bt").size(), 964u);
    // An empty data file is just its header, which ends with the four-byte record counter at 16:
    // 16 + 4 = 20.
    EXPECT_EQ(bytes_of(base + ".dta").size(), 20u);
}

TEST_F(KbAccess, RecordLayoutIsDataKeyPaddingLengths) {
    ASSERT_EQ(write("frame/box", "abc"), 0);
    auto d = bytes_of(base + ".dta");
    // The first record's entry has its data offset at byte 8 and its length, in two bytes, at 12.
    std::uint32_t offset = u32_at(bytes_of(base + ".ink"), 8);
    unsigned length = u16_at(bytes_of(base + ".ink"), 12);
    ASSERT_EQ(length, 24u); // 3 + 9 + 1 + 8 rounded up to 4
    std::string body(d.begin() + offset, d.begin() + offset + 13);
    // The explicit length 13 keeps the zero after the key: 3 bytes of data, 9 of key and 1 zero.
    EXPECT_EQ(body, std::string("abcframe/box\0", 13));
    // The two lengths fill the last 8 of the 24 bytes, the key's at 16 and the data's at 20. The
    // padding lies before them.
    EXPECT_EQ(u32_at(d, offset + 16), 9u);
    EXPECT_EQ(u32_at(d, offset + 20), 3u);
}

TEST_F(KbAccess, KeysShortLongAndWithBlanks) {
    struct Case {
        const char *key, *data;
    } cases[] = {
        {"frame/abcdefghijklm", "19 characters"},
        {"frame/abcdefghijklmn-one", "long one"},
        {"frame/abcdefghijklmn-two", "long two"},
        {"frame/abcdefghijklmn", "exactly 20"},
        {"a b", "with a blank"},
        {"ab", "without"},
        {" ab ", "blanks around"},
    };
    for (const auto &c : cases)
        ASSERT_EQ(write(c.key, c.data), 0) << c.key;
    // The reads below then come from the files and not from anything held since the writes.
    reopen();
    for (const auto &c : cases)
        EXPECT_EQ(read(c.key), c.data) << c.key;
    // The three longest keys begin with the same 20 characters, so the full key must decide. This
    // fourth one with that beginning is not found, and a missing key leaves db_error at 0.
    EXPECT_EQ(read("frame/abcdefghijklmn-three"), "<none>");
    EXPECT_EQ(read("a  b"), "<none>");
    EXPECT_EQ(db_error, 0);
    // Rewriting "a b" must not touch "ab", whose letters are the same apart from the blank.
    ASSERT_EQ(write("a b", "rewritten"), 0);
    EXPECT_EQ(read("ab"), "without");
    EXPECT_EQ(read("a b"), "rewritten");
}

// The walk's check of a stored key against its index name answers as making the key would.
TEST(KbKeyNames, TextHasNameAgreesWithMakingTheKey) {
    const char *texts[] = {"",
                           "ab",
                           "a b",
                           " ab ",
                           "ab  ",
                           "abc",
                           "frame/abcdefghijklmn",
                           "frame/abcdefghijklmn-x",
                           "frame/abcdefghijklm",
                           "frame/ab cdefghijklmn"};
    std::vector<KbKey> names;
    for (const char *t : texts) {
        names.emplace_back();
        kb_make_key(&names.back(), t, 0, 0);
    }
    KbKey damaged; // bytes after the name's end, and a blank, as a damaged file may hold
    kb_make_key(&damaged, "ab", 0, 0);
    // The name "ab" ends at index 2, so this byte lies behind its end, where a plain text
    // comparison would miss it.
    damaged.name[5] = 'x';
    names.push_back(damaged);
    kb_make_key(&damaged, "ab", 0, 0);
    damaged.name[1] = ' ';
    names.push_back(damaged);
    for (const char *t : texts)
        for (const KbKey &name : names) {
            KbKey made;
            kb_make_key(&made, t, 0, 0);
            // Compares all bytes of the name, also those after its end, so the damaged names count
            // as different from a properly made "ab".
            bool same = std::memcmp(made.name, name.name, kb_name_size) == 0;
            EXPECT_EQ(kb_text_has_name(t, name.name), same)
                << '"' << t << "\" against \"" << std::string(name.name, kb_name_size) << '"';
        }
}

TEST_F(KbAccess, RewriteInPlaceDeleteAndWriteAgain) {
    ASSERT_EQ(write("k", "first"), 0);
    ASSERT_EQ(write("k", "second"), 0);
    // The second write kept the first one's record number.
    EXPECT_EQ(records_handed_out(), 1u);
    EXPECT_EQ(read("k"), "second");
    EXPECT_EQ(kb_delete_record(kb, "k"), 1);
    // The second delete finds nothing and answers 0, where the first answered 1.
    EXPECT_EQ(kb_delete_record(kb, "k"), 0);
    EXPECT_EQ(read("k"), "<none>");
    EXPECT_EQ(vl_read(kb->store, 1, nullptr, 0), 0);
    ASSERT_EQ(write("k", "third"), 0);
    // Number 1 is not used again: writing the same key after the delete takes number 2.
    EXPECT_EQ(records_handed_out(), 2u);
    EXPECT_EQ(read("k"), "third");
}

// Every read sees the bytes written just before it, also while the record store grows past
// its first segment and when a record is rewritten in place after it was read.
TEST_F(KbAccess, ReadsFollowEveryWriteAsTheStoreGrows) {
    for (int i = 0; i < 600; ++i) {
        std::string key = "frame/" + std::to_string(i);
        std::string data(3500, static_cast<char>('a' + i % 26));
        ASSERT_EQ(write(key, data), 0);
        ASSERT_EQ(read(key), data) << key;
        // Four bytes are replaced by four, so the length stays 3500 and the rewrite fits the old
        // place.
        data.replace(0, 4, "edit");
        ASSERT_EQ(write(key, data), 0);
        ASSERT_EQ(read(key), data) << key;
    }
    // 1200 writes gave 600 numbers, so each rewrite reused its record. The data comes to 2,100,000
    // bytes, more than one segment.
    EXPECT_EQ(records_handed_out(), 600u);
    EXPECT_GT(bytes_of(base + ".dta").size(), vl_segment_size(kb->store));
    std::size_t walked = 0;
    for (char *k = kb_first_key(kb, "frame/"); k; k = kb_next_key(kb, 1), ++walked)
        kel_free(k);
    EXPECT_EQ(walked, 600u);
}

TEST_F(KbAccess, EmptyRecordReadsAsNothingWithoutError) {
    ASSERT_EQ(write("gone", "x"), 0);
    // Empties the stored record but leaves its key in the index, so the read finds an entry with
    // nothing behind it.
    ASSERT_EQ(vl_truncate(kb->store, 1), 0);
    EXPECT_EQ(read("gone"), "<none>");
    EXPECT_EQ(db_error, 0);
}

TEST_F(KbAccess, RecordsOf64KiBOrMoreAreRefused) {
    // 65523 bytes of data and 12 more make 65535, which rounds up to 65536 and no longer fits the
    // two-byte length. The write is refused before a record number is used. With 65520 bytes the
    // total is 65532, already a multiple of 4.
    std::string big(65535 - 12, 'x'); // with "big", its zero and 8 bytes: 65535 and more
    EXPECT_EQ(write("big", big), DB_RECORD_TOO_LONG);
    EXPECT_EQ(records_handed_out(), 0u);
    big.resize(65520);
    ASSERT_EQ(write("big", big), 0);
    EXPECT_EQ(read("big"), big);
}

TEST_F(KbAccess, TableLimitsSharingAndNoKnowledgeBase) {
    // Another spelling of the same path gives the same pointer. Each open counts, so one close
    // does not end it.
    KnowledgeBase *again = kb_open((dir / "." / "kb").c_str());
    EXPECT_EQ(again, kb);
    kb_close(again); // still open once
    EXPECT_EQ(write("still", "open"), 0);
    std::vector<KnowledgeBase *> others;
    // Three more fill the table of four. The fifth is refused before its data file is created.
    for (int i = 0; i < 3; ++i) {
        others.push_back(kb_open(path("other" + std::to_string(i)).c_str()));
        ASSERT_NE(others.back(), nullptr);
    }
    EXPECT_EQ(kb_open(path("fifth").c_str()), nullptr);
    EXPECT_EQ(db_error, DB_NO_FREE_ENTRY);
    EXPECT_FALSE(std::filesystem::exists(path("fifth.dta")));

    // Without a knowledge base, write answers the code itself, while delete and flush answer 0 and
    // put it into db_error.
    EXPECT_EQ(kb_write_record(nullptr, "k", 0, "x", 1), DB_NO_KB);
    EXPECT_EQ(kb_delete_record(nullptr, "k"), 0);
    EXPECT_EQ(db_error, DB_NO_KB);
    EXPECT_EQ(kb_read_record(nullptr, "k"), nullptr);
    EXPECT_EQ(kb_first_key(nullptr, ""), nullptr);
    EXPECT_EQ(kb_flush(nullptr), 0);
    EXPECT_EQ(db_error, DB_NO_KB);
    EXPECT_EQ(kb_flush(kb), 1);
    EXPECT_EQ(read("still"), "open");
}

TEST_F(KbAccess, PrefixWalkInOrderThenEndAndResumes) {
    for (const char *key : {"frame/c", "frame/a", "other/x", "frames", "fram", "frame/b",
                            "frame/a long key past twenty", "frame/d e"})
        ASSERT_EQ(write(key, "v"), 0);
    EXPECT_EQ(take(kb_first_key(kb, "frame")), "frame/a");
    EXPECT_EQ(take(kb_next_key(kb, 1)), "frame/a long key past twenty");
    // Work in between that unlocks and moves the index cursor.
    EXPECT_EQ(read("other/x"), "v");
    // The new key sorts after frame/b, the next one due, so the walk must still meet it: a walk
    // goes on from its last key, not from a remembered position in the index.
    ASSERT_EQ(write("frame/bb", "new"), 0);
    EXPECT_EQ(take(kb_next_key(kb, 1)), "frame/b");
    EXPECT_EQ(take(kb_next_key(kb, 1)), "frame/bb");
    EXPECT_EQ(take(kb_next_key(kb, 1)), "frame/c");
    EXPECT_EQ(take(kb_next_key(kb, 1)), "frame/d e");
    // "frames" also begins with "frame" and comes last because '/' sorts before 's'. "fram" and
    // "other/x" are outside the prefix.
    EXPECT_EQ(take(kb_next_key(kb, 1)), "frames");
    EXPECT_EQ(take(kb_next_key(kb, 1)), "<end>");
    EXPECT_EQ(take(kb_next_key(kb, 1)), "<end>");
    EXPECT_EQ(take(kb_next_key(kb, 0)), "frame/d e"); // the place stayed on the last key
    EXPECT_EQ(take(kb_first_key(kb, "zzz")), "<end>");
    // A start that finds nothing leaves no walk to go on with.
    EXPECT_EQ(take(kb_next_key(kb, 1)), "<end>");
}

// A walk under the caller's lock steps along many index leaves, forward to its end and back;
// writes and deletes between its steps move the index cursor and split or merge leaves, and
// the walk goes on from its last key. The prefixes start and end anywhere in a leaf.
TEST_F(KbAccess, WalksAcrossLeavesWhileRecordsChange) {
    auto key_of = [](unsigned n) {
        char text[16];
        std::snprintf(text, sizeof text, "k/%04u", n);
        return std::string(text);
    };
    // One key before and one after all the "k/" keys, so walks over that prefix have neighbours on
    // both sides at which to stop.
    std::set<std::string> model = {"a/before", "z/after"};
    for (const std::string &key : model)
        ASSERT_EQ(write(key, "v"), 0);
    // Only even numbers are written, which leaves the odd ones free to be inserted during the
    // walks.
    for (unsigned n = 0; n < 1200; n += 2) {
        ASSERT_EQ(write(key_of(n), std::string(n % 300, 'x')), 0);
        model.insert(key_of(n));
    }
    auto in_prefix = [](const std::string &key, const std::string &prefix) {
        return key.rfind(prefix, 0) == 0;
    };
    // A fixed seed, so a failure comes back in the next run.
    std::mt19937 rng(7);
    // Now and then a key is written or deleted anywhere, the walk's last key too.
    auto change_something = [&] {
        unsigned n = rng() % 1200;
        if (rng() % 2 == 0) {
            ASSERT_EQ(write(key_of(n), "new"), 0);
            model.insert(key_of(n));
        } else {
            // Erasing from the set answers 1 or 0 just as the delete does, so both must agree on
            // whether the key was there.
            EXPECT_EQ(kb_delete_record(kb, key_of(n).c_str()), model.erase(key_of(n)) ? 1 : 0);
        }
    };
    ASSERT_EQ(kb_lock(kb), 1);
    // Numbers stay below 1200, so "k/1" covers k/1000 and up and "k/119" at most ten keys, while
    // "k/2" and "m" match nothing.
    for (const std::string prefix : {"", "k/", "k/03", "k/05", "k/1", "k/119", "k/2", "m"}) {
        std::vector<std::string> expected, walked;
        auto first = model.lower_bound(prefix);
        std::string last;
        char *k = kb_first_key(kb, prefix.c_str());
        if (k && !in_prefix(k, prefix)) k = (kel_free(k), nullptr);
        if (first != model.end() && in_prefix(*first, prefix)) expected.push_back(*first);
        for (; k; k = kb_next_key(kb, 1)) {
            walked.push_back(last = take(k));
            if (rng() % 3 == 0) change_something();
            // Looked up after the change, so a key just written or deleted counts. upper_bound
            // also works when the last key itself is gone from the set.
            auto next = model.upper_bound(last);
            if (next != model.end() && in_prefix(*next, prefix)) expected.push_back(*next);
        }
        EXPECT_EQ(walked, expected) << "forward, prefix " << prefix;
        // No key was walked, so there is no place from which to go back.
        if (last.empty()) continue;
        walked.clear();
        expected.clear();
        for (;;) {
            // The walk ended forward with its place on the last key, so the first step back gives
            // the key before it. The expected key is taken before the call, as there is no change
            // between the two.
            auto before = model.lower_bound(last);
            if (before != model.begin() && in_prefix(*std::prev(before), prefix))
                expected.push_back(*std::prev(before));
            k = kb_next_key(kb, 0);
            if (!k) break;
            walked.push_back(last = take(k));
            if (rng() % 3 == 0) change_something();
        }
        EXPECT_EQ(walked, expected) << "backward, prefix " << prefix;
    }
    kb_unlock(kb);
}

TEST_F(KbAccess, WalksReachNamesWithHighBytes) {
    const std::set<std::string> keys = {"abc", "\xE9t\xE9", "zeta", "ab\xE9", "ab", "\x80"};
    for (const std::string &key : keys)
        ASSERT_EQ(write(key, "v"), 0);
    struct Case {
        const char *prefix;
        std::set<std::string> expected;
    } cases[] = {{"", keys}, {"ab", {"ab", "abc", "ab\xE9"}}, {"\xE9", {"\xE9t\xE9"}}};
    for (const Case &c : cases) {
        // Collected in a set, so this checks which keys are reached and not the order of the high
        // bytes.
        std::set<std::string> walked;
        char *k = kb_first_key(kb, c.prefix);
        for (; k && std::string(k).rfind(c.prefix, 0) == 0; k = kb_next_key(kb, 1))
            walked.insert(take(k));
        // The key that ended the loop by not matching the prefix still has to be freed.
        if (k) take(k);
        EXPECT_EQ(walked, c.expected) << c.prefix;
    }
}

TEST_F(KbAccess, RandomChurnAgainstMap) {
    std::mt19937 rng(99);
    std::map<std::string, std::string> model;
    for (int op = 1; op <= 4000; ++op) {
        // A sixth of the keys share their first 20 characters, some differ only by a blank.
        unsigned n = rng() % 600;
        // For n = 36 the key is "frame/shared-twenty-6", whose first 20 characters are the same
        // for this whole group. With n % 30 just five such keys arise, ten with the " x" ending,
        // so they are rewritten often.
        std::string key = (n % 6 == 0 ? "frame/shared-twenty-" + std::to_string(n % 30)
                                      : "frame/" + std::to_string(n)) +
                          (rng() % 4 == 0 ? " x" : "");
        if (rng() % 4 == 0) {
            EXPECT_EQ(kb_delete_record(kb, key.c_str()), model.erase(key) ? 1 : 0) << key;
        } else {
            std::string data(rng() % 3000, static_cast<char>('a' + rng() % 26));
            ASSERT_EQ(write(key, data), 0) << key;
            model[key] = data;
        }
        // Reopens four times during the run, so later operations work on files and not just on
        // what one session holds.
        if (op % 1000 == 0) reopen();
    }
    for (const auto &[key, data] : model)
        ASSERT_EQ(read(key), data) << key;
    std::size_t walked = 0;
    for (char *k = kb_first_key(kb, "frame/"); k; k = kb_next_key(kb, 1)) {
        EXPECT_EQ(model.count(take(k)), 1u);
        ++walked;
    }
    // Every walked key was found in the map, and the equal count shows that no record was left out
    // or met twice.
    EXPECT_EQ(walked, model.size());
    // Reading and walking change nothing: the triple stays byte for byte the same.
    kb_close(kb);
    // Taken while the knowledge base is closed, and compared after it is closed again, so no
    // pending write can blur the comparison.
    std::vector<std::vector<unsigned char>> before;
    for (const char *ext : {".bt", ".dta", ".ink"})
        before.push_back(bytes_of(base + ext));
    kb = kb_open(base.c_str());
    for (const auto &[key, data] : model)
        ASSERT_EQ(read(key), data);
    take(kb_first_key(kb, ""));
    take(kb_next_key(kb, 1));
    kb_close(kb);
    int i = 0;
    for (const char *ext : {".bt", ".dta", ".ink"})
        EXPECT_EQ(bytes_of(base + ext), before[i++]) << ext;
}

// A process killed between two operations, even inside an outer lock, leaves every completed
// record readable.
TEST_F(KbAccess, KilledProcessLeavesCompletedRecords) {
    // Closed before the fork, so the child does not inherit an open knowledge base and opens its
    // own.
    kb_close_all();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KnowledgeBase *k = kb_open(base.c_str());
        // Never unlocked: the process dies while it holds this lock.
        kb_lock(k);
        for (int i = 0; i < 300; ++i) {
            std::string key = "rec/" + std::to_string(i), data(100 + i * 7, 'r');
            // The child leaves with _exit and a status of its own, since a failed test check in it
            // would not reach the parent, and the parent's test clean-up must not run here.
            if (kb_write_record(k, key.c_str(), 0, data.data(), data.size()) != 0) _exit(2);
        }
        char done = 1;
        // The byte tells the parent that all 300 writes have returned.
        if (::write(ready[1], &done, 1) != 1) _exit(3);
        // This signal cannot be caught, so no destructor or exit handler gets to close or flush
        // anything.
        raise(SIGKILL);
    }
    // With the parent's write end closed, the read below ends with 0 if the child dies early,
    // instead of waiting for ever.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    int status;
    // Waits until the child is gone before the files are opened again. The status then tells the
    // kill from an early _exit.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    kb = kb_open(base.c_str());
    ASSERT_NE(kb, nullptr);
    // Sizes run from 100 to 2193 bytes, so a record read with another one's length would show.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(read("rec/" + std::to_string(i)), std::string(100 + i * 7, 'r')) << i;
}

} // namespace
