// get_slot answers a repeated read of a named slot from the packet it found last. Whatever
// happened to the frame in between, the read answers what the frame holds now: each script
// reads once so that the packet is remembered, changes the frames, then reads again.
#include "script_fixture.h"

#include "contree.h"
#include "convert.h"
#include "kelcint.h"
#include "kelgen.h"
#include "memalc.h"
#include "runscript.h"
#include "space.h"
#include "symbol.h"
#include "value.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

class RememberedSlotLookup : public ScriptTest {};

struct Case {
    const char *what;
    const char *script;
    const char *expected; // the text of rl_r
};

// The script with its names made its own: frames keep their slots from one script to the next.
std::string own_names(const char *script, int number) {
    std::string text = script, prefix = "rl" + std::to_string(number) + "_";
    for (std::size_t at = text.find("rl_"); at != std::string::npos; at = text.find("rl_", at))
        text.replace(at, 3, prefix), at += prefix.size();
    return text;
}

const Case cases[] = {
    // The packets given back are among the next ones taken: one of the other frames' slots
    // gets the forgotten slot's packet, under the same name.
    {"a slot forgotten, its packet then given to another frame's slot of that name",
     "rl_f = 0\nrl_g = 0\nrl_h = 0\nrl_k = 0\nremember rl_f, \"m\", 1\n"
     "remember rl_f, \"a\", 2\nremember rl_f, \"n\", 3\nrl_0 = get_slot rl_f, \"n\", 1\n"
     "forget rl_f, \"n\", \"*\"\nforget rl_f, \"a\", \"*\"\nremember rl_g, \"n\", 5\n"
     "remember rl_h, \"n\", 6\nremember rl_k, \"n\", 7\nrl_r = get_slot rl_f, \"n\", 1\n",
     "unknown"},
    {"the first of two values forgotten",
     "rl_f = 0\nremember rl_f, \"s\", 1\nremember rl_f, \"s\", 2\nrl_0 = get_slot rl_f, \"s\", 1\n"
     "forget rl_f, \"s\", 1\nrl_r = get_slot rl_f, \"s\", 1\n",
     "2"},
    {"a second value added to the slot",
     "rl_f = 0\nremember rl_f, \"s\", 1\nrl_0 = get_slot rl_f, \"s\", 1\nremember rl_f, \"s\", 9\n"
     "rl_r = (get_slot rl_f, \"s\", 1) + \"/\" + (get_slot rl_f, \"s\", 2)\n",
     "1/9"},
    {"another slot added",
     "rl_f = 0\nremember rl_f, \"s\", 1\nrl_0 = get_slot rl_f, \"s\", 1\nremember rl_f, \"t\", 7\n"
     "rl_r = get_slot rl_f, \"t\", 1\n",
     "7"},
    {"the tree position taken over by another slot when the slot above it goes",
     "rl_f = 0\nremember rl_f, \"b\", 1\nremember rl_f, \"a\", 2\nremember rl_f, \"c\", 3\n"
     "rl_0 = get_slot rl_f, \"b\", 1\nforget rl_f, \"b\", \"*\"\n"
     "rl_r = (get_slot rl_f, \"b\", 1) + \"/\" + (get_slot rl_f, \"a\", 1)\n",
     "unknown/2"},
    {"the frame given another frame's slots",
     "rl_f = 0\nrl_h = 0\nremember rl_f, \"s\", 1\nremember rl_h, \"s\", 4\n"
     "rl_0 = get_slot rl_f, \"s\", 1\nrl_f == rl_h\nrl_r = get_slot rl_f, \"s\", 1\n",
     "4"},
    {"two frames read in turn by the same name, no packet coming or going between",
     "rl_f = 0\nrl_h = 0\nremember rl_f, \"s\", 1\nremember rl_h, \"s\", 4\n"
     "rl_r = (get_slot rl_f, \"s\", 1) + \"/\" + (get_slot rl_h, \"s\", 1) + \"/\" + "
     "(get_slot rl_f, \"s\", 1)\n",
     "1/4/1"},
    {"a pattern with a wildcard after the literal read of the same slot",
     "rl_f = 0\nremember rl_f, \"s1\", 1\nremember rl_f, \"s2\", 2\nrl_0 = get_slot rl_f, \"s2\", "
     "1\n"
     "rl_r = get_slot rl_f, \"s?\", 2\n",
     "2"},
};

TEST_F(RememberedSlotLookup, AReadAgainAnswersWhatTheFrameHoldsNow) {
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ++number;
        ASSERT_GT(RunScriptText(own_names(c.script, number).c_str(), 0), 0);
        EXPECT_TRUE(errors().empty());
        EXPECT_EQ(text_of_value(lookup_symbol(own_names("rl_r", number).c_str())), c.expected);
    }
}

Symbol *frame_with(std::initializer_list<const char *> names, int value) {
    Symbol *frame = new_int_value(nullptr, 0);
    for (const char *name : names)
        add_slot(frame, name, new_int_value(nullptr, value), nil_symbol(), nil_symbol(),
                 nil_symbol());
    return frame;
}

TEST_F(RememberedSlotLookup, FramesMadeAfterAFreedOneAnswerForTheirOwnSlots) {
    Symbol *freed = frame_with({"m", "a", "n"}, 1);
    ASSERT_EQ(get_nth_slot_value(freed, "n", 1)->value.integer, 1);
    release_value(freed);
    // The packets just given back are the next ones taken: the new frames' slots may sit in
    // the freed frame's packets, under the same names.
    Symbol *first = frame_with({"m"}, 2);
    Symbol *second = frame_with({"n"}, 3);
    EXPECT_EQ(get_nth_slot_value(first, "n", 1), nil_symbol());
    EXPECT_EQ(get_nth_slot_value(second, "n", 1)->value.integer, 3);
    release_value(first);
    release_value(second);
}

TEST_F(RememberedSlotLookup, ANameRewrittenInPlaceFindsItsNewSlot) {
    Symbol *frame = frame_with({"ab", "cd"}, 0);
    add_slot(frame, "ab", new_int_value(nullptr, 5), nil_symbol(), nil_symbol(), nil_symbol());
    char name[] = "cd";
    ASSERT_EQ(get_nth_slot_value(frame, name, 1)->value.integer, 0);
    // The same address asked again now holds another name: its remembered packet is not it.
    std::strcpy(name, "ab");
    EXPECT_EQ(get_nth_slot_value(frame, name, 2)->value.integer, 5);
    std::strcpy(name, "zz");
    EXPECT_EQ(get_nth_slot_value(frame, name, 1), nil_symbol());
    release_value(frame);
}

// A literal name is remembered by its shared constant. Cleared with its space, the constant's
// cell is taken again, here by another constant: that one's text is its own.
TEST_F(RememberedSlotLookup, AConstantMadeInAFreedConstantsCellFindsItsOwnSlot) {
    Symbol *frame = frame_with({"rk_ab"}, 1);
    add_slot(frame, "rk_cd", new_int_value(nullptr, 2), nil_symbol(), nil_symbol(), nil_symbol());
    Symbol *one = new_int_value(nullptr, 1);
    set_current_space(2);
    Symbol *freed = make_constant(TYPE_CHAR, 0, 0, "rk_ab");
    set_current_space(0);
    ASSERT_EQ(bi_get_slot(one, freed, frame)->value.integer, 1);
    ASSERT_EQ(bi_get_slot(one, freed, frame)->value.integer, 1);
    ASSERT_EQ(bi_clear_space(nil_symbol()), YESSYM);
    // Free cells are taken oldest first: the cleared constant's comes after all the others.
    std::vector<Symbol *> held;
    for (std::size_t n = symbol_pool_stats().free_cells; n > 1; --n)
        held.push_back(new_int_value(nullptr, 0));
    Symbol *taken = make_constant(TYPE_CHAR, 0, 0, "rk_cd");
    ASSERT_EQ(taken, freed); // the case this test is about
    EXPECT_EQ(bi_get_slot(one, taken, frame)->value.integer, 2);
    for (Symbol *s : held)
        release_value(s);
    release_value(one);
    release_value(frame);
}

// A text value that is no constant is compared each time it is read, by get_slot as well.
TEST_F(RememberedSlotLookup, AValuesTextRewrittenInPlaceFindsItsNewSlot) {
    Symbol *frame = frame_with({"ab"}, 1);
    add_slot(frame, "cd", new_int_value(nullptr, 2), nil_symbol(), nil_symbol(), nil_symbol());
    Symbol *one = new_int_value(nullptr, 1);
    Symbol *name = new_char_value(nullptr, "ab");
    ASSERT_EQ(bi_get_slot(one, name, frame)->value.integer, 1);
    ASSERT_EQ(bi_get_slot(one, name, frame)->value.integer, 1);
    std::strcpy(name->value.string, "cd");
    EXPECT_EQ(bi_get_slot(one, name, frame)->value.integer, 2);
    release_value(name);
    release_value(one);
    release_value(frame);
}

} // namespace
