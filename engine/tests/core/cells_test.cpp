/*
 * Drives the pools of symbol, list and slot cells, then the value functions built on them. One
 * call works both ways: given the nil cell it hands out a cell, and given another cell it puts
 * that one back on the free list. Tests that depend on block counts or on list order first drain
 * the free list, so cells left there cannot change the result. Reports are read from the captured
 * console, and fatal misuse shows as a ScriptAbort exception.
 */
#include "engine_fixture.h"
#include "errcodes.h"
#include "memalc.h"
#include "poison.h"
#include "value.h"

#include <cstdio>
#include <gtest/gtest.h>

using CellsTest = EngineTest;

TEST_F(CellsTest, SymbolBlocksOfTwentyFiveAreCarvedWhenTheFreeListIsEmpty) {
    std::vector<Symbol *> taken;
    // Emptying the list first makes the next take carve a block, whatever the list held before.
    // The cells are kept in taken so that they can go back at the end.
    while (symbol_pool_stats().free_cells > 0)
        taken.push_back(symbol_cell_alloc_or_free(nil_symbol()));
    std::size_t blocks = symbol_pool_stats().blocks;
    for (int i = 0; i < symbol_block_cells; ++i)
        taken.push_back(symbol_cell_alloc_or_free(nil_symbol()));
    EXPECT_EQ(symbol_pool_stats().blocks, blocks + 1) << "25 cells come from one block";
    taken.push_back(symbol_cell_alloc_or_free(nil_symbol()));
    EXPECT_EQ(symbol_pool_stats().blocks, blocks + 2) << "the 26th carves the next block";
    // The 26th take carved a block of 25 and used one cell of it, so 24 stay free.
    EXPECT_EQ(symbol_pool_stats().free_cells, std::size_t(symbol_block_cells - 1));
    for (Symbol *s : taken) {
        s->kind = KIND_VALUE; // a taken cell is kind 0 until it is used
        symbol_cell_alloc_or_free(s);
    }
}

TEST_F(CellsTest, FreeListIsFirstInFirstOut) {
    while (symbol_pool_stats().free_cells > 0)
        symbol_cell_alloc_or_free(nil_symbol());
    // The list is empty here, so a comes from a new block of 25 and b from the same block, which
    // leaves 23 cells free.
    Symbol *a = symbol_cell_alloc_or_free(nil_symbol());
    Symbol *b = symbol_cell_alloc_or_free(nil_symbol());
    // Those 23 cells must go too. Left on the list they would stand ahead of a and b, and the
    // takes below would return them instead.
    while (symbol_pool_stats().free_cells > 0)
        symbol_cell_alloc_or_free(nil_symbol());
    a->kind = b->kind = KIND_VALUE;
    symbol_cell_alloc_or_free(a);
    symbol_cell_alloc_or_free(b);
    EXPECT_EQ(a->kind, KIND_FREE);
    // The cell freed first comes back first; a last-in, first-out list would give b here.
    EXPECT_EQ(symbol_cell_alloc_or_free(nil_symbol()), a);
    EXPECT_EQ(symbol_cell_alloc_or_free(nil_symbol()), b);
}

TEST_F(CellsTest, FreeingAFreedCellStopsTheRun) {
    Symbol *s = new_int_value(nullptr, 1);
    release_value(s);
    // The first free went through release_value; the second calls the pool directly, and the pool
    // itself must notice it.
    EXPECT_THROW(symbol_cell_alloc_or_free(s), ScriptAbort);
    EXPECT_NE(console_capture().find("Symbol cell freed twice"), std::string::npos);
}

TEST_F(CellsTest, ReleaseLeavesNilNamedAndLocalSymbolsAlone) {
    EXPECT_EQ(release_value(nil_symbol()), nil_symbol());
    EXPECT_EQ(release_value(YESSYM), YESSYM);
    EXPECT_EQ(YESSYM->kind, KIND_VALUE);
    Symbol *local = new_int_value(nullptr, 3);
    // The same cell is released twice with only its storage changed, which shows that storage
    // decides: a local one keeps its kind, a temporary one goes back to the pool.
    local->storage = STORAGE_LOCAL;
    release_value(local);
    EXPECT_EQ(local->kind, KIND_VALUE);
    local->storage = STORAGE_TEMPORARY;
    release_value(local);
    EXPECT_EQ(local->kind, KIND_FREE);
}

TEST_F(CellsTest, ConstructorsCopiesAndStores) {
    Symbol *empty = new_char_value("n", "");
    // An empty string is held as a null pointer, so code that reads value.string must allow for
    // null.
    EXPECT_EQ(empty->value.string, nullptr);
    EXPECT_STREQ(empty->name, "n");
    // A named symbol is shared, not copied: the very same pointer comes back.
    EXPECT_EQ(copy_temporary_value(YESSYM), YESSYM);

    Symbol *text = new_text_value(nullptr, "two\nlines");
    text->flags |= FLAG_LOGICAL | FLAG_CERTIFICATION;
    text->certification = YESSYM;
    Symbol *plain = copy_temporary_value(text);
    Symbol *flagged = copy_value_with_flags(text);
    EXPECT_STREQ(plain->value.string, "two\nlines");
    // Each copy has its own text buffer, so releasing one value leaves the text of the other
    // intact.
    EXPECT_NE(plain->value.string, text->value.string);
    EXPECT_EQ(plain->flags, 0u);
    EXPECT_EQ(flagged->flags, FLAG_LOGICAL | FLAG_CERTIFICATION);
    EXPECT_EQ(flagged->certification, YESSYM);

    // The copies of plain numbers keep the same rules: marks only with flags, no name lost.
    Symbol *count = new_int_value(nullptr, 7);
    // Three marks go in, but the copy with flags carries two: FLAG_RULE stays behind with the
    // original.
    count->flags |= FLAG_LOGICAL | FLAG_JUSTIFICATION | FLAG_RULE;
    count->justification = NOSYM;
    Symbol *bare = copy_temporary_value(count);
    Symbol *marked = copy_value_with_flags(count);
    EXPECT_NE(marked, count);
    EXPECT_EQ(bare->flags, 0u);
    // Without its flag the justification is not carried over either; the field reads nil.
    EXPECT_EQ(bare->justification, nil_symbol());
    EXPECT_EQ(marked->flags, FLAG_LOGICAL | FLAG_JUSTIFICATION);
    EXPECT_EQ(marked->justification, NOSYM);
    EXPECT_EQ(marked->value.integer, 7);
    Symbol *named = new_float_value("x", -0.25);
    Symbol *named_copy = copy_value_with_flags(named);
    EXPECT_STREQ(named_copy->name, "x");
    EXPECT_NE(named_copy->name, named->name);
    EXPECT_DOUBLE_EQ(named_copy->value.real, -0.25);
    for (Symbol *s : {count, bare, marked, named, named_copy})
        release_value(s);

    Symbol *target = new_char_value(nullptr, "old");
    Symbol *number = new_float_value(nullptr, 2.5);
    store_value(target, number);
    EXPECT_EQ(target->type, TYPE_FLOAT);
    EXPECT_DOUBLE_EQ(target->value.real, 2.5);
    // Storing a value into itself must change nothing. A store that cleared the target before
    // reading the source would lose the 2.5.
    store_value(target, target);
    EXPECT_DOUBLE_EQ(target->value.real, 2.5);
    for (Symbol *s : {empty, text, plain, flagged, target, number})
        release_value(s);
}

TEST_F(CellsTest, ValueCategories) {
    // Yen, dates and times count as integers, while dollars count as reals like floats.
    struct Case {
        Symbol *value;
        int category;
    } cases[] = {{new_char_value(nullptr, "a"), CATEGORY_STRING},
                 {new_text_value(nullptr, "a"), CATEGORY_STRING},
                 {new_int_value(nullptr, 1), CATEGORY_INTEGER},
                 {new_yen_value(nullptr, 1), CATEGORY_INTEGER},
                 {new_date_value(nullptr, 1), CATEGORY_INTEGER},
                 {new_time_value(nullptr, 1), CATEGORY_INTEGER},
                 {new_float_value(nullptr, 1), CATEGORY_REAL},
                 {new_dollar_value(nullptr, 1), CATEGORY_REAL}};
    for (auto &c : cases) {
        EXPECT_EQ(value_category(c.value), c.category);
        release_value(c.value);
    }
    Symbol *odd = new_temporary_value();
    // 300 is no known type. Such a value is reported and then treated as a real, so the run goes
    // on; the nil symbol below ends it instead.
    odd->type = 300;
    EXPECT_EQ(value_category(odd), CATEGORY_REAL);
    EXPECT_NE(console_capture().find("Unknown value type"), std::string::npos);
    release_value(odd);
    EXPECT_THROW(value_category(nil_symbol()), ScriptAbort);
}

TEST_F(CellsTest, ResultTypeTable) {
    // Index order matters: the left operand's type picks the row and the right operand's type the
    // column, both in this order.
    const std::uint16_t types[8] = {TYPE_CHAR, TYPE_TEXT,   TYPE_INT,  TYPE_FLOAT,
                                    TYPE_YEN,  TYPE_DOLLAR, TYPE_DATE, TYPE_TIME};
    // For example, row 2 is an integer on the left: with a float (column 3) it gives F, with a
    // date (column 6) A. A date with a date gives I, a plain integer. In the lower-case cells the
    // right operand's type wins: yen with a date gives a date, a date with yen gives yen.
    const char *rows[8] = {"CTCCCCCC", "TTTCCCCC", "CTIFYDAM", "CCFFYDAM",
                           "CCYYYYam", "CCDDYDam", "CCAAydIm", "CCMMydaI"};
    // Lower case marks a cell that also reports its mixed-type error.
    auto type_of = [](char c) -> std::uint16_t {
        switch (c) {
        case 'C':
            return TYPE_CHAR;
        case 'T':
            return TYPE_TEXT;
        case 'I':
            return TYPE_INT;
        case 'F':
            return TYPE_FLOAT;
        case 'Y':
        case 'y':
            return TYPE_YEN;
        case 'D':
        case 'd':
            return TYPE_DOLLAR;
        case 'A':
        case 'a':
            return TYPE_DATE;
        default:
            return TYPE_TIME;
        }
    };
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            Symbol *left = new_temporary_value(), *right = new_temporary_value();
            left->type = types[r];
            right->type = types[c];
            // Cleared for each pair, or the message of an earlier pair would be counted against
            // this one.
            console_capture().clear();
            EXPECT_EQ(result_type(left, right), type_of(rows[r][c])) << r << "," << c;
            // Checks both directions: a lower-case cell must print something and an upper-case
            // cell must print nothing. The comparison with 0 is needed because islower may return
            // any nonzero value for true.
            EXPECT_EQ(!console_capture().empty(), std::islower(rows[r][c]) != 0) << r << "," << c;
            release_value(left);
            release_value(right);
        }
    Symbol *yen = new_yen_value(nullptr, 1), *time = new_time_value(nullptr, 1);
    console_capture().clear();
    EXPECT_EQ(result_type(yen, time), TYPE_TIME);
    EXPECT_NE(console_capture().find("Money amount combined with a time"), std::string::npos);
    release_value(yen);
    release_value(time);
}

#ifdef ENGINE_POISONING
TEST_F(CellsTest, FreeCellsArePoisonedBesideTheirLinks) {
    Symbol *s = new_int_value(nullptr, 1);
    release_value(s);
    EXPECT_TRUE(memory_is_poisoned(&s->value));
    EXPECT_TRUE(memory_is_poisoned(&s->slots));
    // The kind stays readable in a free cell; the tests above read it after a release to see
    // KIND_FREE.
    EXPECT_FALSE(memory_is_poisoned(&s->kind));
    // The volatile read keeps the compiler from dropping the access. The death test makes it in a
    // child process, so this one survives.
    EXPECT_DEATH(std::printf("%d", static_cast<volatile Symbol *>(s)->value.integer),
                 "use-after-poison");
    ListCell *l = list_cell_alloc_or_free(nil_list_cell());
    list_cell_alloc_or_free(l);
    EXPECT_TRUE(memory_is_poisoned(&l->value));
    EXPECT_TRUE(memory_is_poisoned(&l->next)); // held back, wholly poisoned
    SlotPacket *p = slot_packet_alloc_or_free(nil_slot_packet());
    slot_packet_alloc_or_free(p);
    EXPECT_TRUE(memory_is_poisoned(&p->value));
    Symbol *t = symbol_cell_alloc_or_free(nil_symbol());
    // Taking a cell must lift the poison again, or its first use would be reported.
    EXPECT_FALSE(memory_is_poisoned(&t->value));
    t->kind = KIND_VALUE;
    symbol_cell_alloc_or_free(t);
}
#endif
