/*
 * Tests the B-tree index both by what the open handle answers and by reading the raw bytes of its
 * file. The fixture makes a new index for a test; its add, find and remove helpers turn an integer
 * into a fixed-size key, and value_of turns it back. check_tree parses the file without the bt_
 * calls, so the tree on disk can be compared with what the test put in. Cursor calls need a lock
 * around them, and some tests patch the file behind an open handle to provoke errors.
 */
#include "btfile.h"
#include "db.h"
#include "kb_temp_dir.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <random>
#include <set>

namespace {

using Key = std::array<unsigned char, bt_key_size>;

int compare_bytes(const void *entry, const void *key, int, int) {
    return std::memcmp(entry, key, bt_key_size);
}

// Puts v in the first four bytes, high byte first, so that memcmp orders keys as numbers: 255 is
// 00 00 00 FF and sorts before 256, 00 00 01 00. With the low byte first they would swap. The
// other bytes also depend on v, but value_of ignores them.
Key key_of(std::uint32_t v) {
    Key k{};
    for (int i = 0; i < 4; ++i)
        k[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    for (int i = 4; i < bt_key_size; ++i)
        k[i] = static_cast<unsigned char>(v * 7 + i);
    return k;
}

std::uint32_t value_of(const Key &k) {
    return static_cast<std::uint32_t>(k[0]) << 24 | k[1] << 16 | k[2] << 8 | k[3];
}

// Reads a whole index file on its own terms and checks every structural rule: key order,
// 8 to 16 keys outside the root, leaves all at the header's height, and every node number
// below the next one either in the tree or on the free list, exactly once.
struct TreeCheck {
    std::vector<std::uint32_t> keys;
    std::string fault;
};

// Recurses in key order (child 0, key 0, child 1, key 1 and so on), so out.keys comes out
// ascending if the tree is sound. A node starts with its key count and child 0, two bytes each;
// 28-byte slots follow, each a key and then the child to its right.
void walk(const std::vector<unsigned char> &f, unsigned node, unsigned depth, unsigned height,
          bool root, std::set<unsigned> &seen, TreeCheck &out) {
    if (!out.fault.empty()) return;
    // A node takes 4 + 16 * 28 = 452 bytes and the last one may end the file there, 60 short of
    // 512, hence the allowance. The insert fails on a node met before, which also stops a cycle.
    if (node == 0 || (node + 1) * 512 > f.size() + 60 || !seen.insert(node).second) {
        out.fault = "bad node number " + std::to_string(node);
        return;
    }
    std::size_t at = node * 512u;
    unsigned count = u16_at(f, at);
    unsigned child0 = u16_at(f, at + 2);
    if (count > 16 || (!root && count < 8))
        out.fault = "node " + std::to_string(node) + " holds " + std::to_string(count);
    bool leaf = child0 == 0;
    if (leaf != (depth == height - 1)) out.fault = "leaf at the wrong depth";
    if (!out.fault.empty()) return;
    for (unsigned i = 0; i <= count; ++i) {
        unsigned child = i == 0 ? child0 : u16_at(f, at + 30 + 28 * (i - 1));
        if (!leaf) walk(f, child, depth + 1, height, false, seen, out);
        if (i < count) {
            Key k;
            std::memcpy(k.data(), &f[at + 4 + 28 * i], bt_key_size);
            out.keys.push_back(value_of(k));
        }
    }
}

TreeCheck check_tree(const std::string &file) {
    TreeCheck out;
    auto f = bytes_of(file);
    unsigned root = u16_at(f, 2), height = u16_at(f, 4);
    unsigned next = u16_at(f, 6), free_head = u16_at(f, 8);
    std::set<unsigned> seen;
    walk(f, root, 0, height, true, seen, out);
    // A free node keeps the number of the next free one in its first two bytes, and 0 ends the
    // list. Sharing seen with the walk catches a free node still in the tree as well as a list
    // that loops.
    for (unsigned n = free_head; n != 0 && out.fault.empty(); n = u16_at(f, n * 512))
        if (!seen.insert(n).second) out.fault = "free node " + std::to_string(n) + " in use";
    // Number 0 is the header's block, so the numbers handed out run from 1 to next - 1.
    if (out.fault.empty() && seen.size() != next - 1) out.fault = "node numbers leaked";
    if (out.fault.empty() && !std::is_sorted(out.keys.begin(), out.keys.end()))
        out.fault = "keys out of order";
    return out;
}

class BtreeFile : public KbTempDir {
protected:
    BtFile *bt = nullptr;
    std::string base, file;

    void SetUp() override {
        KbTempDir::SetUp();
        base = path("index");
        file = base + ".bt";
        bt = bt_create(base.c_str(), compare_bytes);
        ASSERT_NE(bt, nullptr);
    }
    void TearDown() override {
        if (bt) bt_close(bt);
        KbTempDir::TearDown();
    }
    void reopen() {
        ASSERT_EQ(bt_close(bt), 1);
        bt = bt_open(base.c_str(), compare_bytes);
        ASSERT_NE(bt, nullptr);
    }
    void add(std::uint32_t v) {
        Key k = key_of(v);
        ASSERT_EQ(bt_add(bt, k.data(), bt_key_size), 1) << "key " << v << " error " << db_error;
    }
    bool find(std::uint32_t v) {
        Key k = key_of(v);
        bt_lock(bt);
        int found = bt_find(bt, k.data(), bt_key_size);
        bt_unlock(bt);
        return found == 1;
    }
    // One lock spans both calls because bt_delete takes no key: it removes the one bt_find made
    // current, and the last unlock drops that cursor.
    void remove(std::uint32_t v) {
        Key k = key_of(v);
        ASSERT_EQ(bt_lock(bt), 1);
        ASSERT_EQ(bt_find(bt, k.data(), bt_key_size), 1) << "key " << v;
        ASSERT_EQ(bt_delete(bt), 1) << "key " << v << " error " << db_error;
        bt_unlock(bt);
    }
    // Every key in order, walked forward or backward from no current key.
    std::vector<std::uint32_t> walk_all(bool forward) {
        std::vector<std::uint32_t> out;
        bt_lock(bt);
        Key k;
        // Stepping past an end still returns 1, so the loop stops on bt_this, which then gives 0
        // instead of the key size.
        while ((forward ? bt_next(bt) : bt_prev(bt)) == 1 && bt_this(bt, k.data()) == bt_key_size)
            out.push_back(value_of(k));
        bt_unlock(bt);
        if (!forward) std::reverse(out.begin(), out.end());
        return out;
    }
    // Two-byte fields by position: 1 is the root, 2 the height, 3 the next node number, 4 the free
    // list head.
    unsigned header_field(int index) { return u16_at(bytes_of(file), 2 * index); }
};

TEST_F(BtreeFile, NewFileIsHeaderGapAndEmptyRootLeaf) {
    auto f = bytes_of(file);
    // 512 bytes up to node 1, then its 452.
    ASSERT_EQ(f.size(), 964u);
    std::vector<unsigned char> header(f.begin(), f.begin() + 10);
    EXPECT_EQ(header, (std::vector<unsigned char>{0x5E, 0x5E, 1, 0, 1, 0, 2, 0, 0, 0}));
    EXPECT_EQ(u16_at(f, 512), 0u);
    EXPECT_EQ(u16_at(f, 514), 0u);
    EXPECT_FALSE(find(5));
    bt_lock(bt);
    Key k;
    EXPECT_EQ(bt_this(bt, k.data()), 0);
    bt_unlock(bt);
}

TEST_F(BtreeFile, SeventeenthKeySplitsRootIntoHalvesOfEight) {
    for (std::uint32_t v = 1; v <= 16; ++v)
        add(v * 10);
    EXPECT_EQ(header_field(1), 1u);
    add(85); // lands in the middle: slots 0-7 stay, 85 at slot 8 moves up
    // Node n starts at n * 512. Keys 10 to 80 stay in node 1, 90 to 160 go to node 2, and 85 is
    // the one key of the new root, node 3.
    auto f = bytes_of(file);
    EXPECT_EQ(u16_at(f, 2), 3u); // root
    EXPECT_EQ(u16_at(f, 4), 2u); // height
    EXPECT_EQ(u16_at(f, 6), 4u); // next node
    EXPECT_EQ(u16_at(f, 512), 8u);
    EXPECT_EQ(u16_at(f, 1024), 8u);
    EXPECT_EQ(u16_at(f, 1536), 1u);
    EXPECT_EQ(u16_at(f, 1536 + 2), 1u);  // child 0: the old root
    EXPECT_EQ(u16_at(f, 1536 + 30), 2u); // right of the middle key: the new half
    Key middle;
    std::memcpy(middle.data(), &f[1536 + 4], bt_key_size);
    EXPECT_EQ(value_of(middle), 85u);
    EXPECT_EQ(check_tree(file).fault, "");
}

TEST_F(BtreeFile, DeletingBackDownMergesAndCollapsesRoot) {
    for (std::uint32_t v = 1; v <= 17; ++v)
        add(v);
    remove(1); // left leaf falls to 7, its right sibling holds 8: merge, root empties
    // Node 1 now holds 2 to 8, the old separator 9 and 10 to 17: 7 + 1 + 8 = 16 keys, exactly
    // full.
    auto f = bytes_of(file);
    EXPECT_EQ(u16_at(f, 2), 1u);
    EXPECT_EQ(u16_at(f, 4), 1u);
    EXPECT_EQ(u16_at(f, 8), 3u);       // old root heads the free list
    EXPECT_EQ(u16_at(f, 3 * 512), 2u); // then the merged-away sibling
    EXPECT_EQ(u16_at(f, 512), 16u);
    EXPECT_EQ(check_tree(file).fault, "");
    for (std::uint32_t v = 2; v <= 17; ++v)
        remove(v);
    EXPECT_EQ(u16_at(bytes_of(file), 512), 0u);
    EXPECT_TRUE(walk_all(true).empty());
}

TEST_F(BtreeFile, UnderfullNodeBorrowsFromRicherSibling) {
    for (std::uint32_t v = 1; v <= 18; ++v)
        add(v); // right leaf holds 9
    // The leaves hold 1 to 8 and 10 to 18, with 9 in the root. The left one falls to 7, so 9 comes
    // down into it and 10 moves up, leaving 8 on each side.
    remove(2);
    auto check = check_tree(file);
    EXPECT_EQ(check.fault, "");
    EXPECT_EQ(header_field(2), 2u); // no merge: the root stays
    EXPECT_EQ(check.keys.size(), 17u);
    EXPECT_EQ(u16_at(bytes_of(file), 512), 8u);
}

TEST_F(BtreeFile, WalksFromNoCursorAndPastTheEnds) {
    for (std::uint32_t v : {50, 10, 40, 20, 30})
        add(v);
    bt_lock(bt);
    Key k;
    ASSERT_EQ(bt_next(bt), 1);
    ASSERT_EQ(bt_this(bt, k.data()), bt_key_size);
    EXPECT_EQ(value_of(k), 10u);
    bt_unlock(bt); // the cursor does not survive the last unlock
    bt_lock(bt);
    ASSERT_EQ(bt_prev(bt), 1);
    ASSERT_EQ(bt_this(bt, k.data()), bt_key_size);
    EXPECT_EQ(value_of(k), 50u);
    EXPECT_EQ(bt_next(bt), 1);
    EXPECT_EQ(bt_this(bt, k.data()), 0);
    bt_unlock(bt);
    EXPECT_EQ(bt_this(bt, k.data()), 0);
    EXPECT_EQ(db_error, DB_NOT_LOCKED);
    EXPECT_EQ(bt_find(bt, k.data(), bt_key_size), 0);
    EXPECT_EQ(db_error, DB_NOT_LOCKED);
    EXPECT_EQ(bt_unlock(bt), 0);
    EXPECT_EQ(db_error, DB_NOT_LOCKED);
}

TEST_F(BtreeFile, WalksBothWaysThroughThreeLevels) {
    std::vector<std::uint32_t> expected;
    for (std::uint32_t v = 0; v < 2000; ++v) {
        // 3 and 2000 share no factor, so each number below 2000 comes up once, in three rising
        // runs starting at 0, 1 and 2.
        add(v * 3 % 2000);
        expected.push_back(v);
    }
    // Two levels hold at most 16 + 17 * 16 = 288 keys.
    ASSERT_EQ(header_field(2), 3u);
    EXPECT_EQ(walk_all(true), expected);
    EXPECT_EQ(walk_all(false), expected);
}

TEST_F(BtreeFile, FreedNodeReusedIsNotReadFromStaleBuffer) {
    for (std::uint32_t v = 1; v <= 17; ++v)
        add(v);
    remove(1);
    // The merge freed nodes 2 and 3 and left node 1 full, so this add has to split again.
    add(1);
    for (std::uint32_t v = 1; v <= 17; ++v)
        EXPECT_TRUE(find(v)) << v;
    EXPECT_EQ(check_tree(file).fault, "");
    for (std::uint32_t v = 18; v <= 60; ++v)
        add(v);
    reopen();
    for (std::uint32_t v = 1; v <= 60; ++v)
        EXPECT_TRUE(find(v)) << v;
}

TEST_F(BtreeFile, NoNodeNumberLeftFailsWith774AndLeavesTreeAlone) {
    for (std::uint32_t v = 1; v <= 16; ++v)
        add(v);
    reopen();
    // Splitting a full root leaf needs two more nodes, a sibling and a new root. Comparing the
    // whole file afterwards would expose a split abandoned halfway.
    patch(file, 6, {0xFE, 0xFF}); // next node 65534, free list empty
    auto before = bytes_of(file);
    Key k = key_of(17);
    EXPECT_EQ(bt_add(bt, k.data(), bt_key_size), 0);
    EXPECT_EQ(db_error, DB_INDEX_FULL);
    EXPECT_EQ(bytes_of(file), before);
    for (std::uint32_t v = 1; v <= 16; ++v)
        EXPECT_TRUE(find(v));
}

TEST_F(BtreeFile, DamagedFilesGive773) {
    for (std::uint32_t v = 1; v <= 17; ++v)
        add(v);
    reopen();
    auto original = bytes_of(file);
    // Node 3 is the root holding 9, node 1 has 1 to 8 and node 2 has 10 to 17. The search for 17
    // goes through the right child at 1536 + 30 into node 2, so it meets the damage. Child 4
    // equals the next node number, one not handed out yet.
    struct Case {
        const char *what;
        std::uint64_t offset;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"count 17", 1024, {17, 0}},
        {"height below the tree", 4, {1, 0}},
        {"child is its own parent", 1536 + 30, {3, 0}},
        {"child 0 in an inner node", 1536 + 30, {0, 0}},
        {"right child is the free list head", 1536 + 30, {4, 0}},
        {"root 0", 2, {0, 0}},
        {"root beyond next node", 2, {9, 0}},
    };
    for (const auto &c : cases) {
        reopen();
        patch(file, c.offset, c.bytes);
        Key k = key_of(17);
        // Either call may report the damage: the lock, or the search once it gets there.
        if (bt_lock(bt) == 1) {
            EXPECT_EQ(bt_find(bt, k.data(), bt_key_size), 0) << c.what;
            EXPECT_EQ(db_error, DB_DAMAGED) << c.what;
            bt_unlock(bt);
        } else {
            EXPECT_EQ(db_error, DB_DAMAGED) << c.what;
        }
        patch(file, 0, original);
    }
}

TEST_F(BtreeFile, BadMagicAndForeignHandle) {
    // The handle was opened on a good file, so bt_lock must read the header again to notice this.
    patch(file, 0, {0x12, 0x34});
    EXPECT_EQ(bt_lock(bt), 0);
    EXPECT_EQ(db_error, DB_BAD_MAGIC);
    BtFile fake{};
    EXPECT_EQ(bt_check(&fake), 0);
    EXPECT_EQ(db_error, DB_NOT_INDEX);
    EXPECT_EQ(bt_close(nullptr), 0);
}

TEST_F(BtreeFile, DifferentialAgainstStdMap) {
    // The standard fixes this generator's sequence, so the seed repeats the same operations on
    // each run. Adding only absent keys and removing only present ones lets the helpers insist on
    // success.
    std::mt19937 rng(1234);
    std::set<std::uint32_t> model;
    const int operations = 100000;
    for (int op = 1; op <= operations; ++op) {
        std::uint32_t v = rng() % 30000;
        bool present = model.count(v) == 1;
        switch (rng() % 3) {
        case 0:
            if (!present) {
                add(v);
                model.insert(v);
            }
            break;
        case 1:
            if (present) {
                remove(v);
                model.erase(v);
            }
            break;
        default:
            ASSERT_EQ(find(v), present) << "op " << op << " key " << v;
        }
        if (op % 4000 == 0) {
            auto check = check_tree(file);
            ASSERT_EQ(check.fault, "") << "op " << op;
            // The four-iterator form also fails when the lengths differ.
            ASSERT_TRUE(
                std::equal(check.keys.begin(), check.keys.end(), model.begin(), model.end()))
                << "op " << op;
            auto before = bytes_of(file);
            reopen();
            ASSERT_EQ(bytes_of(file), before);
        }
        if (op % 25000 == 0) {
            std::vector<std::uint32_t> expected(model.begin(), model.end());
            ASSERT_EQ(walk_all(true), expected);
            ASSERT_EQ(walk_all(false), expected);
        }
    }
}

} // namespace
