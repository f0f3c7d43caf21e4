// A slot value is a cell that others may still hold when its slot lets it go: the script
// that read it (get_slot hands out the stored cell itself), another frame that was given it,
// and every copy of its frame (copies share their values). Removing a value or freeing a
// tree must leave such a cell readable; the sanitizer build reports any read of a freed one.
// A temporary that merges with an equal value is stored nowhere and stays its holder's.
#include "script_fixture.h"

#include "assign.h"
#include "contree.h"
#include "convert.h"
#include "kelgen.h"
#include "memalc.h"
#include "runscript.h"
#include "symbol.h"
#include "value.h"

#include <string>

namespace {

class SlotValueLifetime : public ScriptTest {
protected:
    void run(const char *script) {
        ASSERT_GT(RunScriptText(script, 0), 0) << script;
        ASSERT_TRUE(errors().empty()) << script << ": error " << errors()[0];
    }
    static std::string text_of(const char *name) { return text_of_value(lookup_symbol(name)); }
    static Symbol *record_with(const char *slot, const char *text) {
        Symbol *record = new_int_value(nullptr, 0);
        add_slot(record, slot, new_char_value(nullptr, text), nil_symbol(), nil_symbol(),
                 nil_symbol());
        return record;
    }
};

TEST_F(SlotValueLifetime, AScriptKeepsTheValueItReadAfterTheSlotForgetsIt) {
    run("function lt_drop_and_read\nargument held\nbegin\n  forget lt_o, \"s\", held\n"
        "  return held + 1\nend\n"
        "lt_o = 0\nremember lt_o, \"s\", 40 + 1\n"
        "lt_r = lt_drop_and_read (get_slot lt_o, \"s\", 1)\n"
        "lt_n = num_slots lt_o, \"s\"\n"
        "remember lt_o, \"t\", \"gone \" + 1\n"
        "lt_f = forget lt_o, \"t\", (get_slot lt_o, \"t\", 1)");
    EXPECT_EQ(text_of("lt_r"), "42");
    EXPECT_EQ(text_of("lt_n"), "0");
    EXPECT_EQ(text_of("lt_f"), "yes") << "the pattern was the removed value itself";
}

TEST_F(SlotValueLifetime, AValueGivenToTwoFramesOutlivesItsRemovalFromOne) {
    run("lt_a = 0\nlt_b = 0\nremember lt_a, \"s\", \"shared \" + 1\n"
        "remember lt_b, \"s\", (get_slot lt_a, \"s\", 1)\n"
        "forget lt_a, \"s\", \"*\"\nlt_v = get_slot lt_b, \"s\", 1");
    EXPECT_EQ(text_of("lt_v"), "shared 1");
}

TEST_F(SlotValueLifetime, CopiesOfAFrameKeepTheirValuesWhenTheOtherIsFreed) {
    Symbol *record = record_with("a", "kept");
    Symbol *copy = copy_value_with_flags(record);
    release_value(record);
    EXPECT_EQ(text_of_value(slot_value(copy, "a")), "kept");
    release_value(copy);

    Symbol *target = define_symbol("lt_target", KIND_VALUE, TYPE_INT, 0, nullptr);
    Symbol *source = record_with("b", "replaced");
    EXPECT_EQ(replace_frame_slots(target, source), source);
    release_value(source);
    EXPECT_EQ(text_of_value(slot_value(target, "b")), "replaced");
    Symbol *any = new_char_value(nullptr, "*");
    EXPECT_EQ(delete_slot_value(target, "b", any), 1);
    release_value(any);
    EXPECT_EQ(slot_value(target, "b"), nil_symbol());
}

TEST_F(SlotValueLifetime, RememberingAnEqualComputedValueAgainKeepsNoCell) {
    run("lt_m = 0\nlt_i = 0\nremember lt_m, \"n\", 40 + 2\nremember lt_m, \"t\", \"v\" + 1");
    std::size_t blocks = symbol_pool_stats().blocks;
    run("lt_i = 0\nwhile (lt_i lt 2000) begin\n  remember lt_m, \"n\", 40 + 2\n"
        "  remember lt_m, \"t\", \"v\" + 1\n  lt_i = lt_i + 1\nend\n"
        "lt_n = num_slots lt_m, \"*\"\nlt_w = get_slot lt_m, \"n\", 1");
    // Each round makes a few temporaries that go back to the pool; 2000 kept cells would need
    // 80 more blocks per slot.
    EXPECT_LE(symbol_pool_stats().blocks, blocks + 2);
    EXPECT_EQ(text_of("lt_n"), "2");
    EXPECT_EQ(text_of("lt_w"), "42");
}

TEST_F(SlotValueLifetime, AMergedTemporaryKeptInAnotherPlaceStaysStored) {
    Symbol *frame = define_symbol("lt_merge", KIND_VALUE, TYPE_INT, 0, nullptr);
    ASSERT_EQ(add_slot(frame, "a", new_char_value(nullptr, "same"), nil_symbol(), nil_symbol(),
                       nil_symbol()),
              1);
    // The new value becomes the kept value's justification.
    Symbol *justification = new_char_value(nullptr, "same");
    ASSERT_EQ(add_slot(frame, "a", justification, justification, nil_symbol(), nil_symbol()), 1);
    release_value(justification);
    EXPECT_EQ(count_slots(frame, "a"), 1);
    EXPECT_EQ(text_of_value(slot_justification(frame, "a")), "same");

    // A temporary frame given itself: its holder releases it as frame and as value.
    Symbol *self = new_char_value(nullptr, "me");
    add_slot(self, "me", new_char_value(nullptr, "me"), nil_symbol(), nil_symbol(), nil_symbol());
    ASSERT_EQ(add_slot(self, "me", self, nil_symbol(), nil_symbol(), nil_symbol()), 1);
    release_value(self);
    release_value(self);
    EXPECT_EQ(text_of_value(slot_value(self, "me")), "me");
}

} // namespace
