/*
 * Checks the symbol table: names hashed and looked up, constants shared by type and value, and
 * symbols reached by number through an index that doubles as it fills. Definitions add to the
 * table without replacing older ones, and lookups, removals and growth must all keep that order.
 * The table is state of the whole process, so the test that needs a fresh one resets it in a
 * forked child. The last tests put in many thousands of entries to check the answers and the
 * memory used after growth.
 */
#include "engine_fixture.h"
#include "kelmem.h"
#include "symbol.h"
#include "value.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using SymbolTableTest = EngineTest;

TEST_F(SymbolTableTest, NameHash) {
    EXPECT_EQ(symbol_name_hash(""), 0);
    EXPECT_EQ(symbol_name_hash(nullptr), 0);
    EXPECT_EQ(symbol_name_hash("a"), 33);
    // 97 + 98 + 168 is 363, which leaves 152 modulo 211.
    EXPECT_EQ(symbol_name_hash("ab"), (97 + 98 + 21 * 8) % 211);
    // Bytes count as unsigned: 0xff adds 255, giving 360 and so 149. Read as a signed char it
    // would add -1 and give 104.
    EXPECT_EQ(symbol_name_hash("\xff"), (255 + 21 * 5) % 211);
}

TEST_F(SymbolTableTest, LaterDefinitionWinsAndTrailingBlanksAreIgnored) {
    // Defining a name again makes a second symbol and keeps the first, which is only hidden from
    // lookup.
    Symbol *first = define_symbol("st_x", KIND_VALUE, TYPE_INT, 1, nullptr);
    Symbol *second = define_symbol("st_x", KIND_VALUE, TYPE_INT, 2, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(lookup_symbol("st_x"), second);
    const char padded[] = "st_x  \t";
    EXPECT_EQ(lookup_symbol(padded), second);
    EXPECT_STREQ(padded, "st_x  \t") << "the caller's text is never written to";
    // Defining trims trailing blanks as lookup does, so the stored name is the short one and both
    // spellings reach it.
    Symbol *defined = define_symbol("st_y \t", KIND_VALUE, TYPE_CHAR, 0, "v");
    EXPECT_STREQ(defined->name, "st_y");
    EXPECT_EQ(lookup_symbol(nullptr), nil_symbol());
    EXPECT_EQ(lookup_symbol("st_nowhere"), nil_symbol());
    EXPECT_EQ(symbol_by_number(second->number), second);
    EXPECT_STREQ(symbol_name_by_number(second->number), "st_x");
    EXPECT_EQ(symbol_name_by_number(-1), nullptr);
    // Number 0 names no symbol: the first symbol of a fresh table gets number 1.
    EXPECT_EQ(symbol_name_by_number(0), nullptr);
}

TEST_F(SymbolTableTest, ConstantsAreSharedByTypeAndValue) {
    Symbol *five = find_or_make_constant(KIND_VALUE, TYPE_INT, 5, nullptr);
    EXPECT_EQ(find_or_make_constant(KIND_VALUE, TYPE_INT, 5, nullptr), five);
    Symbol *float_five = find_or_make_constant(KIND_VALUE, TYPE_FLOAT, 5, nullptr);
    // The three fives differ in type, so they must be three constants even though they look alike
    // when printed.
    Symbol *char_five = find_or_make_constant(KIND_VALUE, TYPE_CHAR, 0, "5");
    EXPECT_NE(float_five, five);
    EXPECT_NE(char_five, five);
    EXPECT_NE(char_five, float_five);
    // A constant has no name but named storage, and release_value leaves symbols of that storage
    // alone, so shared constants outlive their users.
    EXPECT_EQ(five->storage, STORAGE_NAMED);
    EXPECT_EQ(five->name, nullptr);
    EXPECT_EQ(find_or_make_constant(KIND_VALUE, TYPE_INT, -5, nullptr)->value.integer, -5);
    // For this type the text decides: a line break makes it TYPE_TEXT, otherwise it is TYPE_CHAR.
    EXPECT_EQ(find_or_make_constant(KIND_VALUE, TYPE_CHAR_OR_TEXT, 0, "one line")->type, TYPE_CHAR);
    EXPECT_EQ(find_or_make_constant(KIND_VALUE, TYPE_CHAR_OR_TEXT, 0, "two\nlines")->type,
              TYPE_TEXT);
}

namespace {

// The index of a fresh table, in a child process so that the process's own table stays as it
// is; the child answers the number of the first check that failed.
int grow_a_fresh_index() {
    reset_symbol_tables();
    Symbol *first = define_symbol("st_first", KIND_VALUE, TYPE_INT, 1, nullptr);
    if (first->number != 1u || symbol_by_number(1) != first) return 1;
    // symbol_count() is also the number the next symbol will take. Since it rises with each new
    // constant, the value differs each time; a repeated value would be shared, and the loop would
    // not end.
    while (symbol_count() < 1023)
        find_or_make_constant(KIND_VALUE, TYPE_INT, 100000.0 + symbol_count(), nullptr);
    if (symbol_index_capacity() != 1024u) return 2;
    // 99999 lies below the values of the loop, so it is new and takes number 1023. That fills the
    // last of the 1024 entries, 0 to 1023, and the index doubles at once, not at the next symbol.
    Symbol *s = find_or_make_constant(KIND_VALUE, TYPE_INT, 99999, nullptr);
    if (s->number != 1023u || symbol_index_capacity() != 2048u) return 3;
    // An entry from before the growth and the one that caused it must both have been carried over.
    if (symbol_by_number(1023) != s || symbol_by_number(1) != first) return 4;
    while (symbol_count() < 2047)
        find_or_make_constant(KIND_VALUE, TYPE_INT, 100000.0 + symbol_count(), nullptr);
    if (symbol_index_capacity() != 2048u) return 5;
    find_or_make_constant(KIND_VALUE, TYPE_INT, 99998, nullptr);
    if (symbol_index_capacity() != 4096u || symbol_by_number(1023) != s) return 6;
    return 0;
}

} // namespace

TEST_F(SymbolTableTest, IndexDoublesWhenFull) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit ends the child without running exit handlers or flushing output buffers inherited from
    // the parent, so nothing is printed or cleaned up twice.
    if (child == 0) _exit(grow_a_fresh_index());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Separates a crashed child from a failed check: only a normal exit has a check number to
    // report.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed";
}

TEST_F(SymbolTableTest, ValidNames) {
    struct Case {
        const char *name;
        // Between two hash signs anything goes, even nothing; a single sign has no closing one and
        // fails. Without the signs a name starts with a letter, and a blank or a hyphen spoils it.
        bool valid;
    } cases[] = {{"#any thing!#", true}, {"##", true},      {"#", false},  {"", false},
                 {nullptr, false},       {"9lives", false}, {"_x", false}, {"a_1", true},
                 {"a-b", false},         {"Abc", true},     {"a b", false}};
    for (const Case &c : cases)
        EXPECT_EQ(is_valid_symbol_name(c.name), c.valid) << (c.name ? c.name : "NULL");
    // The same bytes are valid or not depending on the language, which is global state, so English
    // has to be set again before the second check.
    set_system_language(LANG_JAPANESE);
    EXPECT_TRUE(is_valid_symbol_name("\x88\x9f\xb1"));
    set_system_language(LANG_ENGLISH);
    EXPECT_FALSE(is_valid_symbol_name("\x88\x9f\xb1"));
    char *quoted = hash_quote("a b");
    EXPECT_STREQ(quoted, "#a b#");
    // The quoted text is a new buffer that belongs to the caller and is freed with kel_free.
    kel_free(quoted);
    char *empty = hash_quote(nullptr);
    EXPECT_STREQ(empty, "##");
    kel_free(empty);
}

// Enough symbols and constants that both tables grow several times while equal names and
// shared constants are in them.
TEST_F(SymbolTableTest, TablesThatGrowKeepEveryAnswer) {
    constexpr int count = 20000;
    Symbol *older = define_symbol("st_grow_twice", KIND_VALUE, TYPE_INT, 1, nullptr);
    Symbol *newer = define_symbol("st_grow_twice", KIND_VALUE, TYPE_INT, 2, nullptr);
    Symbol *gone = define_symbol("st_grow_gone", KIND_VALUE, TYPE_INT, 3, nullptr);
    // -0.0 and 0.0 compare equal but differ in their bits. They must share one constant, so the
    // search cannot go by the raw bits alone.
    Symbol *negative_zero = find_or_make_constant(KIND_VALUE, TYPE_FLOAT, -0.0, nullptr);
    Symbol *big = find_or_make_constant(KIND_VALUE, TYPE_FLOAT, 3e38, nullptr);
    std::vector<Symbol *> named, numbers, texts;
    for (int i = 0; i < count; ++i) {
        std::string name = "st_grow_" + std::to_string(i);
        named.push_back(define_symbol(name.c_str(), KIND_VALUE, TYPE_INT, i, nullptr));
        numbers.push_back(find_or_make_constant(KIND_VALUE, TYPE_INT, 700000 + i, nullptr));
        texts.push_back(find_or_make_constant(KIND_VALUE, TYPE_CHAR, 0, name.c_str()));
        // Taken out at i = 10000, between periods of growth, so a later rebuild that brought
        // removed symbols back would show.
        if (i == count / 2) remove_symbol_from_table(gone);
    }
    for (int i = 0; i < count; ++i) {
        std::string name = "st_grow_" + std::to_string(i);
        ASSERT_EQ(lookup_symbol(name.c_str()), named[i]) << name;
        ASSERT_EQ(lookup_symbol((name + " \t").c_str()), named[i]) << name;
        ASSERT_EQ(find_or_make_constant(KIND_VALUE, TYPE_INT, 700000 + i, nullptr), numbers[i]);
        ASSERT_EQ(find_or_make_constant(KIND_VALUE, TYPE_CHAR, 0, name.c_str()), texts[i]);
    }
    EXPECT_EQ(lookup_symbol("st_grow_twice"), newer);
    // Removing the newer symbol uncovers the older one, so growth must have kept the order of
    // equal names.
    remove_symbol_from_table(newer);
    EXPECT_EQ(lookup_symbol("st_grow_twice"), older);
    EXPECT_EQ(lookup_symbol("st_grow_gone"), nil_symbol());
    EXPECT_EQ(find_or_make_constant(KIND_VALUE, TYPE_FLOAT, 0.0, nullptr), negative_zero);
    EXPECT_EQ(find_or_make_constant(KIND_VALUE, TYPE_FLOAT, 3e38, nullptr), big);
    EXPECT_NE(find_or_make_constant(KIND_VALUE, TYPE_TEXT, 0, "st_grow_7"), texts[7]);
}

// Every new constant and symbol takes a number; the engine's memory must stay near what they
// use however many there are (an index grown by a fixed step left its freed arrays unusable,
// so the regions grew with the square of the count).
TEST_F(SymbolTableTest, ManySymbolsKeepTheEngineMemoryNearWhatTheyUse) {
    constexpr int count = 150000;
    KelmemStats before = kelmem_stats();
    std::size_t first = symbol_count();
    for (int i = 0; i < count; ++i) {
        std::string text = "st_many_" + std::to_string(i);
        // Odd numbers make constants and even ones symbols, 75000 of each, since both take a
        // number.
        if (i % 2)
            find_or_make_constant(KIND_VALUE, TYPE_CHAR, 0, text.c_str());
        else
            define_symbol(text.c_str(), KIND_VALUE, TYPE_INT, i, nullptr);
    }
    KelmemStats after = kelmem_stats();
    // Exact only if no text was already there as a constant, which would have been shared without
    // taking a number.
    ASSERT_EQ(symbol_count(), first + count);
    std::size_t used = after.bytes_in_use - before.bytes_in_use;
    std::size_t taken = after.region_bytes - before.region_bytes;
    // Allows half as much again plus 4 MiB: 40 MiB in use may cost up to 64 MiB of regions.
    EXPECT_LE(taken, used + used / 2 + (std::size_t(4) << 20))
        << "regions grew by " << taken << " bytes for " << used << " bytes in use";
    EXPECT_EQ(lookup_symbol("st_many_0")->number, first);
    // 149999 is odd, so the last entry is a constant; asking for it again must find it, not make
    // another.
    EXPECT_EQ(symbol_by_number(long(first + count - 1)),
              find_or_make_constant(KIND_VALUE, TYPE_CHAR, 0, "st_many_149999"));
}
