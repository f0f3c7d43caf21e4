/*
 * Checks the option block, a memory block holding a tag, two 32-bit numbers and a text of named
 * values, by building blocks and asking for values by name. The tests carry the handle returned by
 * option_block_set into the next call, since setting a value may need a larger block, and free it
 * at the end. The last test fills a block by hand to show which contents a lookup must turn down.
 */
#include "filters/common/locked_block.h"
#include "filters/common/option_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace filters;

namespace {

// The buffer starts as "untouched", so a lookup that reports success without writing shows up in
// the comparison. size may be at most 64, the length of buffer.
std::string lookup(MemHandle block, const char *name, std::size_t size = 64) {
    char buffer[64] = "untouched";
    if (!option_lookup(block, name, buffer, size)) return "<absent>";
    return buffer;
}

} // namespace

TEST(OptionBlock, LayoutOfNewBlocks) {
    MemHandle empty = option_block_new();
    EXPECT_EQ(mem_size(empty), 20015u);
    {
        LockedBlock<unsigned char> p(empty, 12);
        // Four bytes are compared, so the zero after THK belongs to the tag.
        EXPECT_EQ(std::memcmp(p.get(), "THK", 4), 0);
        std::uint32_t capacity, used;
        std::memcpy(&capacity, p.get() + 4, 4);
        std::memcpy(&used, p.get() + 8, 4);
        EXPECT_EQ(capacity, 19999u);
        EXPECT_EQ(used, 1u);
    }
    mem_free(empty);
    MemHandle text = option_block_new("\rINTERLACE = 1");
    EXPECT_EQ(mem_size(text), 14u + 15u);
    EXPECT_EQ(lookup(text, "interlace"), "1");
    mem_free(text);
}

TEST(OptionBlock, LookupMatchesOnlyAtAnEntryStart) {
    MemHandle b = option_block_new();
    b = option_block_set(b, "COMMENT_TEXT", "a comment = 5");
    b = option_block_set(b, "interlace", "1");
    b = option_block_set(b, "transparentOn", "1");
    b = option_block_set(b, "alphaOn", "1");
    b = option_block_set(b, "LOSSY_QUALITY", "75");
    ASSERT_NE(b, 0u);
    EXPECT_EQ(lookup(b, "interlace"), "1");
    EXPECT_EQ(lookup(b, "INTERLACE"), "1");
    EXPECT_EQ(lookup(b, "transparentOn"), "1");
    EXPECT_EQ(lookup(b, "alphaOn"), "1");
    EXPECT_EQ(lookup(b, "LOSSY_QUALITY"), "75");
    EXPECT_EQ(lookup(b, "COMMENT_TEXT"), "A COMMENT = 5"); // held in upper case
    EXPECT_EQ(lookup(b, "COMMENT"), "<absent>");           // a prefix of another name
    EXPECT_EQ(lookup(b, "A COMMENT"), "<absent>");         // inside a value
    EXPECT_EQ(lookup(b, "ON"), "<absent>");
    EXPECT_EQ(lookup(b, "LOSSY_QUALITY", 2), "7"); // bounded by the caller's buffer
    mem_free(b);
}

TEST(OptionBlock, SettingReplacesAndGrows) {
    MemHandle b = option_block_new("");
    b = option_block_set(b, "LOOP_COUNT", "3");
    b = option_block_set(b, "DELAY_TIME", "10");
    b = option_block_set(b, "LOOP_COUNT", "0");
    ASSERT_NE(b, 0u);
    EXPECT_EQ(lookup(b, "LOOP_COUNT"), "0");
    EXPECT_EQ(lookup(b, "DELAY_TIME"), "10");
    const std::string long_value(30000, 'x');
    // 30000 characters exceed the capacity of 19999 seen in a block made without text, so the
    // block has to grow and still keep the earlier entries.
    b = option_block_set(b, "COMMENT_TEXT", long_value.c_str());
    ASSERT_NE(b, 0u);
    EXPECT_GT(mem_size(b), 30000u);
    EXPECT_EQ(lookup(b, "DELAY_TIME"), "10");
    mem_free(b);
}

TEST(OptionBlock, OtherBlocksHoldNoOption) {
    EXPECT_EQ(lookup(0, "interlace"), "<absent>");
    MemHandle other = mem_alloc(kMemMoveable | kMemZeroInit, 64);
    {
        LockedBlock<char> p(other);
        std::memcpy(p.get(), "XYZ\0", 4);
        // A well-formed entry, 14 characters and a zero at offset 12 where the text begins, must
        // stay unfound under another tag.
        std::memcpy(p.get() + 12, "\rINTERLACE = 1", 15);
    }
    EXPECT_EQ(lookup(other, "interlace"), "<absent>");
    {
        LockedBlock<char> p(other);
        std::memcpy(p.get(), "THK\0", 4);
        // These 52 bytes reach the end of the block, so a search that waits for a zero would run
        // past it.
        std::memset(p.get() + 12, 'A', 64 - 12); // text without its end inside the block
    }
    EXPECT_EQ(lookup(other, "interlace"), "<absent>");
    mem_free(other);
}
