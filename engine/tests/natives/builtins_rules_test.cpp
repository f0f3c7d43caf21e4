// Rules, relations and inference, and the slot functions of the application interface.
#include "builtins_test_support.h"

#include "abort.h"
#include "contree.h"
#include "convert.h"
#include "kelgen.h"
#include "kelmem.h"
#include "ktree.h"
#include "lexer.h"
#include "runscript.h"
#include "slot_lookup.h"
#include "symbol.h"
#include "value.h"
#include "wellknown.h"

#include <vector>

namespace {

// Scripts build the rules and facts, infer starts the search, and int_of reads back what the fired
// conclusions left in the variables.
class RulesTest : public ScriptTest {
protected:
    void SetUp() override {
        // The base set-up comes first; the compiler is then reset so that each test defines its
        // rules from a fresh start.
        ScriptTest::SetUp();
        reset_compiler();
    }
    Symbol *sym(const char *name) { return lookup_symbol(name); }
    // The name must already belong to a symbol holding an int: the result of the lookup is
    // dereferenced and its integer member read with no check on either.
    int int_of(const char *name) { return sym(name)->value.integer; }
    // expand over a pattern of condition names; the result's slots hold the matches.
    Symbol *infer(const char *pattern, bool all, Symbol *trace = nullptr) {
        // The search starts from ex_obj, so a test defines that variable before it calls infer.
        // The caller releases the result, whose integer is the number of recorded conditions.
        return expand(trace ? trace : nil_symbol(), sym("ex_obj"), new_char_value(nullptr, pattern),
                      nil_symbol(), RULE_SYM, nil_symbol(), all ? ALL_SYM : nil_symbol());
    }
    void run(const char *script) {
        // A failed ASSERT here leaves only this helper, so the calling test carries on with its
        // next line. The same holds for the one below, where errors()[0] is evaluated only once
        // the list is known not to be empty.
        ASSERT_GT(RunScriptText(script, 0), 0) << script;
        ASSERT_TRUE(errors().empty()) << script << ": error " << errors()[0];
    }
};

TEST_F(RulesTest, InferenceStopsAfterTheFirstRuleThatFiresUnlessAll) {
    run("ex_obj = 0\nex_v1 = 1\nex_v2 = 1\nex_f1 = 0\nex_f2 = 0");
    // The conclusions add 1 instead of setting a constant, so a rule that fires twice, or fires
    // when it should not, shows in the counter.
    run("rule ex_r1\nif (ex_v1 gt 0)\nthen ex_f1 = ex_f1 + 1");
    run("rule ex_r2\nif (ex_v2 gt 0)\nthen ex_f2 = ex_f2 + 1");
    Symbol *r = infer("ex_v*", false);
    EXPECT_EQ(r->value.integer, 1);
    EXPECT_EQ(int_of("ex_f1"), 1);
    EXPECT_EQ(int_of("ex_f2"), 0);
    // The result is itself a frame: a slot is named after the condition that was recorded, and its
    // value is the rule that condition belongs to.
    EXPECT_EQ(count_slots(r, "*"), 1);
    EXPECT_EQ(get_nth_slot_value(r, "ex_v1", 1), sym("ex_r1"));
    release_value(r);
    // The counters carry on from the first search: ex_f1 goes from 1 to 2, while ex_f2 goes from 0
    // to 1 because ex_r2 was not reached before.
    r = infer("ex_v*", true);
    EXPECT_EQ(r->value.integer, 2);
    EXPECT_EQ(int_of("ex_f1"), 2);
    EXPECT_EQ(int_of("ex_f2"), 1);
    release_value(r);
    run("ex_v1 = 0");
    r = infer("ex_v1", true);
    EXPECT_EQ(r->value.integer, 0) << "a condition answering no neither records nor fires";
    release_value(r);
    // In the script the count arrives as a plain number in ex_n. Only ex_r2 tests ex_v2, so ex_f2
    // rises from 1 to 2.
    run("ex_n = expand all rule , \"ex_v2\", ex_obj");
    EXPECT_EQ(int_of("ex_n"), 1) << "the statement form";
    EXPECT_EQ(int_of("ex_f2"), 2);
}

TEST_F(RulesTest, UnknownConditionsAreRecordedButDoNotFireOrStop) {
    // ex_mu answers unknown whatever its argument; it takes ex_w only so that the rule ex_rm is
    // found under that name.
    run("ex_obj = 0\nex_w = 1\nex_fm = 0\nex_ff = 0\nfunction ex_mu\nargument a\nreturn unknown\n");
    run("rule ex_rm\nif (ex_mu(ex_w))\nthen ex_fm = 1");
    run("rule ex_rf\nif (ex_w gt 0)\nthen ex_ff = 1");
    // Although the search is not for all, both rules are recorded. Had the unknown answer counted
    // as firing, the search would have ended at ex_rm with a count of 1 and ex_ff still 0.
    Symbol *r = infer("ex_w", false);
    EXPECT_EQ(r->value.integer, 2);
    EXPECT_EQ(int_of("ex_fm"), 0);
    EXPECT_EQ(int_of("ex_ff"), 1);
    release_value(r);
}

TEST_F(RulesTest, AffirmFromTheTraceFunctionFiresWithoutRecording) {
    // ex_t is 0, so the condition of ex_rt is false by itself and only the answer of the trace
    // function can make ex_ft become 1.
    run("ex_obj = 0\nex_t = 0\nex_ft = 0\nfunction ex_tracer\nreturn affirm\n");
    run("rule ex_rt\nif (ex_t gt 0)\nthen ex_ft = 1");
    Symbol *r = infer("ex_t", true, sym("ex_tracer"));
    EXPECT_EQ(r->value.integer, 0);
    EXPECT_EQ(int_of("ex_ft"), 1);
    release_value(r);
}

TEST_F(RulesTest, DefaultCertaintyAndJustification) {
    run("ex_obj = 0\nex_c = 1\nex_fact = 0");
    // The rule and its remember statement name neither certainty nor justification, so both are
    // filled in: YESSYM for the certainty, and the rule itself as the justification.
    run("rule ex_rj\nif (ex_c gt 0)\nthen remember ex_fact, \"colour\", \"red\"");
    Symbol *rule = sym("ex_rj");
    EXPECT_EQ(rule->certification, YESSYM);
    EXPECT_EQ(rule->justification, rule);
    // Between searches no rule is current, and MUSYM is the answer. The fact remembered during the
    // search below still gets ex_rj as its justification.
    EXPECT_EQ(bi_current_rule(), MUSYM);
    release_value(infer("ex_c", false));
    EXPECT_EQ(slot_justification(sym("ex_fact"), "colour"), rule);
    EXPECT_EQ(slot_certification(sym("ex_fact"), "colour"), YESSYM);
    EXPECT_EQ(justify(rule), rule);
}

// LHS_FRAME is an index from names used in conditions to rules, and RHS_FRAME the same for
// conclusions. A stale entry would let a search on ex_p1 reach a rule that no longer tests it.
TEST_F(RulesTest, RedefiningARuleDropsItsOldIndexEntries) {
    run("ex_p1 = 1\nex_p2 = 1\nex_pf = 0");
    run("rule ex_rd\nif (ex_p1 gt 0)\nthen ex_pf = 1");
    EXPECT_EQ(count_slots(LHS_FRAME, "ex_p1"), 1);
    run("rule ex_rd\nif (ex_p2 gt 0)\nthen ex_pf = 2");
    EXPECT_EQ(count_slots(LHS_FRAME, "ex_p1"), 0);
    EXPECT_EQ(count_slots(LHS_FRAME, "ex_p2"), 1);
    // Both versions of the rule assign ex_pf, so a count of 1 shows that the old entry was taken
    // out before the new one was added.
    EXPECT_EQ(count_slots(RHS_FRAME, "ex_pf"), 1);
}

TEST_F(RulesTest, RelationSearchFollowsFramesOnceAndKillexpAborts) {
    run("ex_obj = 0\nrl_a = 0\nrl_b = 0\nremember rl_a, \"link\", rl_b\nremember rl_b, \"link\", "
        "rl_a");
    // RHS_SYM makes the search go on from a value to the frame it names: rl_a leads to rl_b, which
    // leads back to rl_a. One link from each frame gives 2; without a record of visited frames the
    // walk would not end.
    Symbol *r = expand(nil_symbol(), sym("rl_a"), new_char_value(nullptr, "*"), nil_symbol(),
                       RELATION_SYM, RHS_SYM, ALL_SYM);
    EXPECT_EQ(r->value.integer, 2) << "a cycle of frames is walked once";
    release_value(r);
    run("function rl_kill\nreturn killexp\n");
    r = expand(sym("rl_kill"), sym("rl_a"), new_char_value(nullptr, "*"), nil_symbol(),
               RELATION_SYM, RHS_SYM, ALL_SYM);
    EXPECT_EQ(r->value.integer, 0);
    release_value(r);
    // With nil in place of RHS_SYM the count is 1 for the same two linked frames, where the search
    // above found 2.
    r = expand(nil_symbol(), sym("rl_a"), new_char_value(nullptr, "li*"), nil_symbol(),
               RELATION_SYM, nil_symbol(), ALL_SYM);
    EXPECT_EQ(r->value.integer, 1) << "lhs search by slot name prefix";
    release_value(r);
}

TEST_F(RulesTest, ForgetRemovesFacts) {
    // The order of the two forgets matters: the first finds the fact and answers yes, the second
    // finds it gone and answers no.
    run("fg_o = 0\nremember fg_o, \"size\", 3\nfg_r = forget fg_o, \"size\", 3\nfg_s = forget "
        "fg_o, \"size\", 3");
    // A null string becomes "" first, because building a std::string from a null pointer is
    // undefined; the comparison then simply fails.
    EXPECT_EQ(sym("fg_r")->value.string ? std::string(sym("fg_r")->value.string) : "", "yes");
    EXPECT_EQ(std::string(sym("fg_s")->value.string ? sym("fg_s")->value.string : ""), "no");
}

TEST_F(RulesTest, SlotEnumerationOfTheApplicationInterface) {
    Symbol *f = define_symbol("ai_frame", KIND_VALUE, TYPE_INT, 0, nullptr);
    Symbol *red = make_constant(TYPE_CHAR, 0, 0, "red"),
           *blue = make_constant(TYPE_CHAR, 0, 0, "blue");
    ASSERT_EQ(def_slot(f, "colour", red, YESSYM, nil_symbol()), 1);
    ASSERT_EQ(def_slot(f, "colour", blue, YESSYM, nil_symbol()), 1);
    ASSERT_EQ(def_slot(f, "size", make_constant(TYPE_INT, 4, 0, nullptr), YESSYM, nil_symbol()), 1);
    // The count is of values, not of slot names: two under colour and one under size.
    EXPECT_EQ(count_slots(f, "*"), 3);
    EXPECT_EQ(get_nth_slot_value(f, "*", 1), red);
    EXPECT_EQ(get_nth_slot_value(f, "*", 2), blue);
    EXPECT_STREQ(get_nth_slot_name(f, "*", 3), "size");
    // Numbering starts at 1, so with three values both 0 and 4 are out of range. Reading by value
    // answers nil, reading by packet answers a null pointer.
    EXPECT_EQ(get_nth_slot_value(f, "*", 0), nil_symbol());
    EXPECT_EQ(get_nth_slot_value(f, "*", 4), nil_symbol());
    EXPECT_EQ(KelGetSlotPkt(f, "*", 4), nullptr);
    EXPECT_NE(KelGetSlotPkt(f, "c*", 2), nullptr);
    EXPECT_EQ(KelGetSlotNum(f, "x*", 1), nil_symbol());
    EXPECT_EQ(slot_value(f, "colour"), red);
    EXPECT_EQ(call_builtin_named("num_slots", {"nil", "s:*"}), "i:0");
    // The one-walk list holds what reading by number gives, in the same order.
    ASSERT_EQ(def_slot(f, "cap", blue, YESSYM, nil_symbol()), 1);
    for (const char *pattern : {"*", "c*", "colour", "size", "x*", "nosuch"}) {
        std::vector<SlotPacket *> by_number;
        for (long n = 1; n <= count_slots(f, pattern); ++n)
            by_number.push_back(get_nth_slot_packet(f, pattern, n));
        EXPECT_EQ(matching_slot_packets(f, pattern), by_number) << pattern;
    }
    EXPECT_TRUE(matching_slot_packets(nil_symbol(), "*").empty());
}

// A pattern without wildcards is found by name; it must answer what a matching walk answers.
TEST_F(RulesTest, LiteralAndWildcardPatternsEnumerateTheSameValues) {
    Symbol *f = define_symbol("lw_frame", KIND_VALUE, TYPE_INT, 0, nullptr);
    // The names are out of alphabetical order, and col, colour and colours share a beginning, so a
    // lookup that took a prefix for a full match would be noticed.
    const char *slots[] = {"b", "colour", "colours", "a", "size", "col"};
    for (const char *name : slots)
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(
                def_slot(f, name, make_constant(TYPE_INT, i, 0, nullptr), YESSYM, nil_symbol()), 1);
    // Each wildcard is chosen to match just the slot of its literal: "colou?" needs six letters
    // and so leaves out colours, and "co?" matches col alone.
    const struct {
        const char *literal, *wildcard;
    } cases[] = {{"colour", "colou?"},
                 {"col", "co?"},
                 {"a", "a*"},
                 {"missing", "missin?"},
                 {"colours", "colours*"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.literal);
        EXPECT_EQ(count_slots(f, c.literal), count_slots(f, c.wildcard));
        // Three values are held per slot, so 0 and 4 step outside the range at each end; for the
        // missing slot every number is outside it.
        for (long n = 0; n <= 4; ++n) {
            EXPECT_EQ(get_nth_slot_value(f, c.literal, n), get_nth_slot_value(f, c.wildcard, n));
            EXPECT_EQ(KelGetSlotPkt(f, c.literal, n), KelGetSlotPkt(f, c.wildcard, n));
        }
    }
    EXPECT_EQ(count_slots(f, "colour"), 3);
    EXPECT_EQ(get_nth_slot_value(f, "colour", 3)->value.integer, 2);
    EXPECT_EQ(count_slots(f, "*"), 18);
    // Six slots of three values make 18. The last is size, though col was defined after it, so the
    // walk does not follow the order of definition.
    EXPECT_STREQ(get_nth_slot_name(f, "*", 18), "size");
}

int demon_calls = 0;
Symbol *count_rhs_demon() {
    ++demon_calls;
    // The copy of the first argument is the demon's answer, which lets the value being assigned
    // pass through: the test still finds 6 in the variable.
    return copy_value_with_flags(current_call_argument(1));
}

TEST_F(RulesTest, SetVariableAndTypedSetters) {
    Symbol *v = set_variable("ai_v", TYPE_INT, 5, 0.0, nullptr);
    EXPECT_EQ(v, sym("ai_v"));
    EXPECT_EQ(v->value.integer, 5);
    define_native_function("ai_demon", count_rhs_demon);
    ASSERT_EQ(attach_demon(v, "ai_demon", "rhs"), 1);
    demon_calls = 0;
    // The first call created ai_v before the demon was attached. This one finds the variable
    // existing, so the assignment runs the demon once.
    set_variable("ai_v", TYPE_INT, 6, 0.0, nullptr);
    EXPECT_EQ(v->value.integer, 6);
    EXPECT_EQ(demon_calls, 1) << "the second call assigns through the demons";
    Symbol *c = set_variable("ai_c", TYPE_CHAR, 0, 0.0, "text");
    EXPECT_EQ(set_int_value(c, 9), 1);
    EXPECT_EQ(c->type, TYPE_INT);
    EXPECT_EQ(c->value.integer, 9);
    EXPECT_EQ(set_text_value(c, "a"), 1);
    EXPECT_EQ(c->type, TYPE_TEXT);
    // The setters treat the old type differently: set_int_value turned a char variable into an
    // int, but set_char_value leaves a text variable as text.
    EXPECT_EQ(set_char_value(c, "b"), 1);
    EXPECT_EQ(c->type, TYPE_TEXT) << "a text variable stays text";
    // A nil target is refused with a plain 0 and no error number; the list checked below holds
    // only the -5 from the constant.
    EXPECT_EQ(set_int_value(nil_symbol(), 1), 0);
    Symbol *anonymous = make_constant(TYPE_INT, 77, 0, nullptr);
    EXPECT_THROW(set_int_value(anonymous, 1), ScriptAbort);
    EXPECT_EQ(errors(), std::vector<int>{-5});
    EXPECT_EQ(anonymous->value.integer, 77);
    EXPECT_EQ(value_type(sym("ai_demon")), KIND_FUNCTION);
}

TEST_F(RulesTest, DateOrderExports) {
    set_Datord();
    // The date below reads the same with day or month first, so this check is what tells those two
    // orders apart.
    EXPECT_EQ(date_order(), 1);
    Symbol *d = make_date(1);
    EXPECT_EQ(call_builtin_named("variable_type", {"i:1"}), "s:int");
    char *text = value_to_string(d);
    EXPECT_STREQ(text, "01/01/1601");
    kel_free(text);
    release_value(d);
}

} // namespace
