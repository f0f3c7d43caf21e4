/*
 * Pins the byte form of an ItemIdList and the ways it is built, joined, split and read back. A
 * level is a two-byte count, low byte first, that covers itself, then a kind byte, then the name;
 * a zero count ends the list. FromBytes gets a table of well-formed and malformed buffers, and a
 * counting memory resource shows where a list takes its storage.
 */
#include "platform/shell/item_id_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// size() covers the closing zero count too, so comparisons made through this also check the two
// terminator bytes.
std::vector<std::uint8_t> bytes_of(const ItemIdList &list) {
    return std::vector<std::uint8_t>(list.data(), list.data() + list.size());
}

// Counts what is taken from it.
class CountingResource : public std::pmr::memory_resource {
public:
    int allocations = 0;

private:
    void *do_allocate(std::size_t bytes, std::size_t align) override {
        ++allocations;
        return std::pmr::new_delete_resource()->allocate(bytes, align);
    }
    void do_deallocate(void *p, std::size_t bytes, std::size_t align) override {
        std::pmr::new_delete_resource()->deallocate(p, bytes, align);
    }
    // Equality by identity tells pmr users that memory taken from one counter may not be freed
    // through another.
    bool do_is_equal(const memory_resource &other) const noexcept override {
        return this == &other;
    }
};

} // namespace

TEST(ItemIdList, SingleIdLayout) {
    const ItemIdList id = ItemIdList::Single(ItemKind::File, "a.jpg");
    // The count 8 is 2 for itself, 1 for the kind and 5 for "a.jpg"; the terminator is not in it.
    EXPECT_EQ(bytes_of(id), (std::vector<std::uint8_t>{8, 0, 1, 'a', '.', 'j', 'p', 'g', 0, 0}));
    EXPECT_EQ(id.depth(), 1u);
    EXPECT_FALSE(id.nested());
    EXPECT_EQ(id.kind(), ItemKind::File);
    EXPECT_EQ(id.name(), "a.jpg");
    const ItemIdList empty;
    EXPECT_TRUE(empty.empty());
    // An empty list still carries its terminator, so size() is 2 and empty() cannot be read as "no
    // bytes".
    EXPECT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty.depth(), 0u);
    EXPECT_FALSE(empty.nested());
    EXPECT_EQ(empty.name(), "");
}

TEST(ItemIdList, LevelsAreTakenApartAndJoined) {
    ItemIdList path = ItemIdList::Single(ItemKind::Drive, "/media/u");
    path.append(ItemIdList::Single(ItemKind::Folder, "pics"));
    path.append(ItemIdList::Single(ItemKind::File, "a.jpg"));
    EXPECT_EQ(path.depth(), 3u);
    EXPECT_TRUE(path.nested());
    EXPECT_TRUE(path.parent().nested());
    EXPECT_FALSE(path.last().nested());
    EXPECT_EQ(path.first(), ItemIdList::Single(ItemKind::Drive, "/media/u"));
    EXPECT_EQ(path.last(), ItemIdList::Single(ItemKind::File, "a.jpg"));
    EXPECT_EQ(path.rest().depth(), 2u);
    EXPECT_EQ(path.rest().name(), "pics");
    EXPECT_EQ(path.parent().depth(), 2u);
    EXPECT_EQ(path.parent().last().name(), "pics");
    // Each level costs three bytes beside its name and the terminator is stored once: 11 + 7 + 8 +
    // 2 = 28.
    EXPECT_EQ(path.size(), (3 + 8) + (3 + 4) + (3 + 5) + 2u);
    const auto read = ItemIdList::FromBytes({path.data(), path.size()});
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, path);
}

TEST(ItemIdList, FromBytesChecksEveryCount) {
    struct Case {
        const char *what;
        std::vector<std::uint8_t> bytes;
        bool taken;
    };
    // A count below 3 cannot hold a kind, and a File with exactly 3 is refused because its name is
    // empty.
    const Case cases[] = {
        {"terminator alone", {0, 0}, true},
        {"bytes after the terminator", {4, 0, 1, 'a', 0, 0, 9, 9}, true},
        {"nothing", {}, false},
        {"one byte", {0}, false},
        {"count 1", {1, 0, 0, 0}, false},
        {"count 2, no kind", {2, 0, 0, 0}, false},
        {"count past the end", {9, 0, 1, 'a', 0, 0}, false},
        {"no terminator", {4, 0, 1, 'a'}, false},
        {"half a terminator", {4, 0, 1, 'a', 0}, false},
        {"second id past the end", {4, 0, 1, 'a', 200, 0, 1, 'b', 0, 0}, false},
        {"unknown kind", {4, 0, 9, 'a', 0, 0}, false},
        {"kind 0", {4, 0, 0, 'a', 0, 0}, false},
        {"name with a slash", {6, 0, 1, 'a', '/', 'b', 0, 0}, false},
        {"name ..", {5, 0, 2, '.', '.', 0, 0}, false},
        {"empty file name", {3, 0, 1, 0, 0}, false},
        {"name with NUL", {5, 0, 1, 'a', 0, 0, 0}, false},
        {"relative drive", {5, 0, 5, 'm', 'n', 0, 0}, false},
        {"absolute drive", {4, 0, 5, '/', 0, 0}, true},
        {"virtual without ::{", {5, 0, 4, 'a', 'b', 0, 0}, false},
        {"virtual", {6, 0, 4, ':', ':', '{', 0, 0}, true},
    };
    for (const Case &c : cases) {
        const auto list = ItemIdList::FromBytes(c.bytes);
        EXPECT_EQ(bool(list), c.taken) << c.what;
    }
    const auto trailing = ItemIdList::FromBytes(cases[1].bytes);
    ASSERT_TRUE(trailing);
    // Eight bytes went in; the list keeps the level of 4 and the terminator of 2 and drops the two
    // 9s.
    EXPECT_EQ(trailing->size(), 6u);
}

TEST(ItemIdList, BytesComeFromTheResourceGiven) {
    CountingResource counting;
    const ItemIdList id = ItemIdList::Single(ItemKind::File, "a", &counting);
    // Only a lower bound is checked, so building an id may take memory more than once.
    EXPECT_GE(counting.allocations, 1);
    const int before = counting.allocations;
    const ItemIdList copy = id; // a copy takes the default resource
    EXPECT_EQ(counting.allocations, before);
    EXPECT_EQ(copy, id);
}
