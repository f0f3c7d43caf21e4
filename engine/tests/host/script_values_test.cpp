// The hosts' value helpers: which values count as objects with slots, ints and texts.
#include "engine_fixture.h"

#include "kelgen.h"
#include "script_values.h"
#include "symbol.h"

#include <optional>
#include <string>

namespace {

class ScriptValuesTest : public EngineTest {
protected:
    // Adds slots s0, s1 and so on, with the ints 0, 1 and so on as values. A count of 0 gives an
    // object without slots.
    static Symbol *object_with(const char *name, int slots) {
        Symbol *object = define_symbol(name, KIND_VALUE, TYPE_INT, 0, nullptr);
        for (int n = 0; n < slots; ++n)
            def_slot(object, ("s" + std::to_string(n)).c_str(),
                     make_constant(TYPE_INT, n, 0, nullptr), YESSYM, nil_symbol());
        return object;
    }
};

TEST_F(ScriptValuesTest, OnlyLoadedObjectsWithASlotValueHaveSlots) {
    Symbol *logical_with_slot = object_with("sv_logical", 1);
    // Without this flag the object would be like sv_one below, which does have slots; the flag
    // alone turns the answer to false.
    logical_with_slot->flags |= FLAG_LOGICAL;
    const struct {
        const char *what;
        Symbol *value;
        bool has;
    } cases[] = {
        {"null", nullptr, false},
        {"the nil symbol", nil_symbol(), false},
        {"unknown", MUSYM, false},
        {"yes", YESSYM, false},
        {"no", NOSYM, false},
        {"a value marked logical, even with a slot", logical_with_slot, false},
        {"a char value", make_constant(TYPE_CHAR, 0, 0, "text"), false},
        {"an object without slots", object_with("sv_empty", 0), false},
        {"an object with one slot", object_with("sv_one", 1), true},
        {"an object with several slots", object_with("sv_three", 3), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(has_slots(c.value), c.has) << c.what;
}

TEST_F(ScriptValuesTest, IntsAndTextsAreReadOnlyFromTheirOwnTypes) {
    Symbol *four = make_constant(TYPE_INT, 4, 0, nullptr);
    Symbol *yes_text = make_constant(TYPE_CHAR, 0, 0, "yes");
    Symbol *number_text = make_constant(TYPE_CHAR, 0, 0, "4");
    EXPECT_EQ(int_of(four), std::optional<std::int32_t>(4));
    // Nothing is converted: the text "4" is not an int, and further down the int 4 is not the text
    // "4". Unknown and a null pointer give no value either.
    EXPECT_EQ(int_of(number_text), std::nullopt);
    EXPECT_EQ(int_of(MUSYM), std::nullopt);
    EXPECT_EQ(int_of(nullptr), std::nullopt);
    EXPECT_TRUE(text_is(yes_text, "yes"));
    // The whole text must match; a beginning such as "ye" is not enough.
    EXPECT_FALSE(text_is(yes_text, "ye"));
    EXPECT_FALSE(text_is(four, "4"));
    EXPECT_FALSE(text_is(nil_symbol(), ""));
}

} // namespace
