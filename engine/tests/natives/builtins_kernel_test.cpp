// Kernel built-ins: the engine status, versions, allow lists, the numeric functions, and the
// interpreter's text helpers and symbol spaces.
#include "builtins_test_support.h"

#include "allow.h"
#include "builtin_kernel.h"
#include "code.h"
#include "convert.h"
#include "kelcint.h"
#include "kelmem.h"
#include "lexer.h"
#include "runscript.h"
#include "space.h"
#include "symbol.h"
#include "unib.h"
#include "value.h"

#include "testing/temp_folder.h"

#include <filesystem>

namespace {

// The engine status is global, so each test starts from the same text. The errors are cleared
// last, so that the tests see only their own.
class KernelBuiltinsTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        reset_compiler();
        call_builtin_named("set_status", {"s:100_apX14"});
        errors().clear();
    }
    std::string status() { return call_builtin_named("get_status", {}); }
};

TEST_F(KernelBuiltinsTest, StatusSetsOnlyTheFieldsGiven) {
    EXPECT_EQ(status(), "s:100_apX14");
    // Characters are applied from the left, so "2" replaces the first one and leaves the other
    // eight positions as they were.
    EXPECT_EQ(call_builtin_named("set_status", {"s:2"}), "YES");
    EXPECT_EQ(status(), "s:200_apX14");
    // A refused text changes nothing, even when it begins well: the first four characters of
    // "000_zp" are acceptable, yet the status stays at 200_apX14.
    struct {
        const char *text;
    } refused[] = {{"s:6"}, {"s:000_eXX"}, {"s:000_zp"},   {"s:1234567890"},
                   {"s:"},  {"t:1"},       {"s:100_apXab"}};
    for (auto &r : refused) {
        errors().clear();
        EXPECT_EQ(call_builtin_named("set_status", {r.text}), "NO") << r.text;
        EXPECT_EQ(errors(), std::vector<int>{-95}) << r.text;
        EXPECT_EQ(status(), "s:200_apX14") << r.text;
    }
    EXPECT_EQ(call_builtin_named("set_status", {"s:100_apX6"}), "YES");
    // The precision fills two columns, so 6 is shown with a blank in front.
    EXPECT_EQ(status(), "s:100_apX 6");
    // Seven characters stop short of the precision, which stays at 6. The accessors below read the
    // same status; float_fill, for one, returns its seventh character.
    EXPECT_EQ(call_builtin_named("set_status", {"s:012#efY"}), "YES");
    EXPECT_EQ(status(), "s:012#efY 6");
    EXPECT_EQ(date_order(), 4);
    EXPECT_TRUE(full_evaluation());
    EXPECT_EQ(float_fill(), 'Y');
    EXPECT_EQ(call_builtin_named("set_status", {"s:100_apX-9"}), "YES");
    EXPECT_FALSE(format_float(1.5).empty()) << "a negative precision formats without padding";
    call_builtin_named("set_status", {"s:100_apX14"});
}

TEST_F(KernelBuiltinsTest, VersionsAndFacts) {
    EXPECT_EQ(call_builtin_named("version", {}), "s:2.03");
    EXPECT_EQ(call_builtin_named("revision_number", {}), "t:002.003.001\n");
    EXPECT_EQ(call_builtin_named("user_id", {}), "i:0");
    EXPECT_EQ(call_builtin_named("process_id", {}), "i:" + std::to_string(getpid()));
    // Two spellings of one function. Comparing the native pointers avoids comparing results that
    // are random.
    EXPECT_EQ(lookup_symbol("random_number")->value.native,
              lookup_symbol("randomNumber")->value.native);
    EXPECT_EQ(call_builtin_named("variable_type", {"f:1.0"}), "s:float");
}

TEST_F(KernelBuiltinsTest, AllowAndDisallowKeepOneOrderedList) {
    Symbol *v = define_symbol("al_v", KIND_VALUE, TYPE_INT, 0, nullptr);
    // Joins the numbers without a separator, which stays readable as the values used here have one
    // digit. The list ends at the shared nil cell, not at a null pointer.
    auto listed = [v] {
        std::string out;
        for (ListCell *c = v->allow_list; c != nil_list_cell(); c = c->next)
            out += std::to_string(c->value->value.integer);
        return out;
    };
    // The values 3, 1, 3 give the list "13": it is kept in ascending order and the second 3 is not
    // added.
    for (int n : {3, 1, 3}) {
        Symbol *x = new_int_value(nullptr, n);
        EXPECT_EQ(bi_allow_object(x, v), v);
        release_value(x); // only a value left out of the list is still a temporary
    }
    EXPECT_EQ(listed(), "13");
    EXPECT_EQ(v->allow_mode, ALLOW_ONLY);
    // These are new cells, so removal has to match by value and not by address.
    Symbol *one = new_int_value(nullptr, 1), *three = new_int_value(nullptr, 3);
    bi_disallow_object(one, v);
    EXPECT_EQ(listed(), "3");
    bi_disallow_object(three, v);
    EXPECT_EQ(listed(), "");
    // Removing the last allowed value does not lift the restriction: the mode becomes ALLOW_NONE,
    // although the list and its flag are gone.
    EXPECT_EQ(v->allow_mode, ALLOW_NONE);
    EXPECT_FALSE(v->flags & FLAG_ALLOW_LIST);
    release_value(one);
    release_value(three);
}

TEST_F(KernelBuiltinsTest, NumericFunctionsReportDomainErrors) {
    // A function outside its domain still answers a float 0 and reports the cause through its own
    // error code. The errors are cleared between the cases so that each check sees a single code.
    EXPECT_EQ(call_builtin_named("sqrt", {"i:-1"}), "f:0");
    EXPECT_EQ(errors(), std::vector<int>{-118});
    errors().clear();
    EXPECT_EQ(call_builtin_named("sin", {"s:a"}), "f:0");
    EXPECT_EQ(errors(), std::vector<int>{-113});
    errors().clear();
    EXPECT_EQ(call_builtin_named("log", {"i:0"}), "f:0");
    EXPECT_EQ(errors(), std::vector<int>{-116});
    errors().clear();
    EXPECT_EQ(call_builtin_named("abs", {"i:-3"}), "f:3");
    // One float argument makes the answer a float, while two integers give an integer.
    EXPECT_EQ(call_builtin_named("maximum_value", {"i:2", "f:2.0"}), "f:2");
    EXPECT_EQ(call_builtin_named("minimum_value", {"i:2", "i:5"}), "i:2");
    EXPECT_EQ(call_builtin_named("maximum_value", {"i:2", "i:5"}), "i:5");
    EXPECT_TRUE(errors().empty());
}

TEST_F(KernelBuiltinsTest, PromptAndCompile) {
    EXPECT_EQ(call_builtin_named("set_prompt", {"s:>"}), "YES");
    EXPECT_STREQ(prompt_text(), ">");
    // A prompt of 33 characters is reported with -35 and not used, although the call itself still
    // answers YES.
    EXPECT_EQ(call_builtin_named("set_prompt", {"s:" + std::string(33, 'p')}), "YES");
    EXPECT_EQ(errors(), std::vector<int>{-35});
    EXPECT_STREQ(prompt_text(), ">");
    // The compiled text also runs, so kc_x has its value as soon as the call returns.
    EXPECT_EQ(call_builtin_named("compile", {"s:kc_x = 41 + 1"}), "YES");
    EXPECT_EQ(lookup_symbol("kc_x")->value.integer, 42);
    EXPECT_EQ(call_builtin_named("exists", {"s:kc_x"}), "YES");
    EXPECT_EQ(call_builtin_named("exists", {"s:kc_nowhere"}), "NO");
    EXPECT_EQ(call_builtin_named("name_valid", {"s:9x"}), "NO");
}

TEST_F(KernelBuiltinsTest, CompileRecoversFromASyntaxErrorAtTheNextLineAsTheConsoleDoes) {
    // The malformed "if" gives up the definition; what follows it is read as top-level lines.
    EXPECT_EQ(call_builtin_named("compile", {"s:function kc_f\nbegin\nif (\nkc_after = 7\nend\n"
                                             "kc_last = 8\n"}),
              "YES");
    // Both assignments take effect, which leaves the "end" line, now without its "begin", as the
    // source of the second error.
    EXPECT_EQ(errors(), (std::vector<int>{-32, -32}));
    EXPECT_EQ(lookup_symbol("kc_after")->value.integer, 7);
    EXPECT_EQ(lookup_symbol("kc_last")->value.integer, 8);
    EXPECT_NE(lookup_symbol("kc_f")->kind, KIND_FUNCTION);
}

TEST_F(KernelBuiltinsTest, TokensAndNumberText) {
    // Leading blanks are skipped, and parentheses and quotes hold a token together across blanks.
    // A parenthesis that is not closed gives an empty token.
    struct {
        const char *text, *token;
    } tokens[] = {{"  set more", "set"}, {"(a (b)) c", "(a (b))"},
                  {"+x", "+"},           {"word'q x' y", "word'q x'"},
                  {"(open", ""},         {"a,b", "a"}};
    for (auto &t : tokens)
        EXPECT_EQ(call_builtin_named("get_token", {std::string("s:") + t.text}),
                  std::string("s:") + t.token)
            << t.text;
    // The second argument is the number of decimals: the third one is dropped here, and missing
    // ones are filled with zeros below. A currency sign or minus stays in front and does not count
    // towards the groups of three.
    EXPECT_EQ(call_builtin_named("comma_str", {"f:1234567.891", "i:2"}), "s:1,234,567.89");
    EXPECT_EQ(call_builtin_named("comma_str", {"i:1234", "i:2"}), "s:1,234.00");
    EXPECT_EQ(call_builtin_named("comma_str", {"s:$1000", "i:0"}), "s:$1,000");
    EXPECT_EQ(call_builtin_named("comma_str", {"s:-1234", "i:0"}), "s:-1,234");
    // Decimals past the limit of a built-in's result are refused, not allocated.
    EXPECT_EQ(call_builtin_named("comma_str", {"s:1", "i:2000000000"}), "s:");
    // When the text begins with the given word, the rest is returned; otherwise the text comes
    // back unchanged, as in the next call.
    EXPECT_EQ(call_builtin_named("next_arg", {"s:set", "s:  set  more"}), "s:more");
    EXPECT_EQ(call_builtin_named("next_arg", {"s:get", "s:set more"}), "s:set more");
    EXPECT_EQ(call_builtin_named("strip_str", {"s:  [abc]  ", "s:[", "s:]"}), "s:abc");
    EXPECT_EQ(call_builtin_named("strip_str", {"s:abc", "s:[", "s:]"}), "s:abc");
    // An empty string passes, a sign and a decimal point are accepted, an exponent is not, and a
    // value that is not a string gives MU.
    EXPECT_EQ(call_builtin_named("test_digit", {"s:"}), "YES");
    EXPECT_EQ(call_builtin_named("test_digit", {"s:-1.5"}), "YES");
    EXPECT_EQ(call_builtin_named("test_digit", {"s:1e5"}), "NO");
    EXPECT_EQ(call_builtin_named("test_digit", {"i:1"}), "MU");
    EXPECT_EQ(call_builtin_named("upper_case", {"t:ab\n"}), "t:AB\n");
    EXPECT_EQ(call_builtin_named("get_sym", {"i:-1"}), "MU");
}

TEST_F(KernelBuiltinsTest, ClearSpaceDropsTheSymbolsOfOtherSpaces) {
    // The symbols defined below belong to space 3. While that space is current, ClearSpace refuses
    // to go back to 0.
    set_current_space(3);
    EXPECT_EQ(call_builtin_named("ClearSpace", {"i:0"}), "NO");
    Symbol *temporary = define_symbol("sp_temporary", KIND_VALUE, TYPE_INT, 1, nullptr);
    // Read before ClearSpace, which frees the cell.
    std::uint32_t number = temporary->number;
    Symbol *kept = define_symbol("sp_kept", KIND_VALUE, TYPE_INT, 2, nullptr);
    Symbol *k = new_int_value(nullptr, 1);
    // Anchoring is what saves sp_kept: it was defined in space 3 like sp_temporary, but survives
    // the clearing and ends up in space 0.
    EXPECT_EQ(bi_anchor_in_space(k, kept), kept);
    release_value(k);
    set_current_space(0);
    EXPECT_EQ(call_builtin_named("ClearSpace", {"i:0"}), "YES");
    EXPECT_EQ(lookup_symbol("sp_temporary"), nil_symbol());
    EXPECT_EQ(symbol_by_number(number), nil_symbol()) << "compiled code finds no freed cell";
    EXPECT_EQ(lookup_symbol("sp_kept"), kept);
    EXPECT_EQ(kept->space, 0);
    EXPECT_EQ(call_builtin_named("SetSpace", {"s:x"}), "i:0");
    EXPECT_EQ(call_builtin_named("SetSpace", {"i:0"}), "YES");
}

TEST_F(KernelBuiltinsTest, ReleaseObjectDropsLoadedParts) {
    RunScriptText("ro_f = 0\nremember ro_f, \"size\", 3", 0);
    Symbol *f = lookup_symbol("ro_f");
    ASSERT_TRUE(f->flags & FLAG_SLOTS);
    EXPECT_EQ(bi_release_object(f), YESSYM);
    // The slots pointer goes back to the shared nil packet, not to null. FLAG_SLOTS_NOT_LOADED
    // still tells such a symbol from one that has no slots.
    EXPECT_EQ(f->slots, nil_slot_packet());
    EXPECT_FALSE(f->flags & FLAG_SLOTS);
    EXPECT_TRUE(f->flags & FLAG_SLOTS_NOT_LOADED);
    EXPECT_EQ(call_builtin_named("release_object", {"i:1"}), "NO");
    EXPECT_EQ(errors(), std::vector<int>{-4});
    errors().clear();
    RunScriptText("function ro_p\nreturn 1\n", 0);
    EXPECT_EQ(call_builtin_named("release_procedure", {"s:ro_p"}), "YES");
    EXPECT_TRUE(lookup_symbol("ro_p")->flags & FLAG_CODE_NOT_LOADED);
    // ro_f is a variable, so it has no procedure to release.
    EXPECT_EQ(call_builtin_named("release_procedure", {"s:ro_f"}), "NO");
    EXPECT_EQ(errors(), std::vector<int>{-134});
}

TEST_F(KernelBuiltinsTest, SaveObjectWritesNamedVariablesToTheKnowledgeBase) {
    testing_support::TempFolder temp("kbsave");
    std::string folder = temp.path().string();
    // Taken before set_knowledge_base replaces the global, and put back once the test's own
    // knowledge base is closed.
    KnowledgeBase *saved = current_kb;
    EXPECT_EQ(call_builtin_named("set_knowledge_base", {"s:" + folder + "/kb"}), "YES");
    EXPECT_EQ(call_builtin_named("what_kb", {}), "s:" + folder + "/kb");
    Symbol *v = define_symbol("ks_saved", KIND_VALUE, TYPE_INT, 42, nullptr);
    EXPECT_EQ(bi_save_object(v), YESSYM);
    // Records are stored under the kind and the name. The caller owns the returned memory and
    // frees it with kel_free.
    void *record = kb_read_record(current_kb, "symbol/ks_saved");
    EXPECT_NE(record, nullptr);
    kel_free(record);
    // An integer value has no name to store it under.
    EXPECT_EQ(call_builtin_named("save_object", {"i:1"}), "NO");
    EXPECT_EQ(errors(), std::vector<int>{-131});
    RunScriptText("function ks_proc\nreturn 1\n", 0);
    EXPECT_EQ(call_builtin_named("save_procedure", {"s:ks_proc", "t:function ks_proc\nreturn 1\n"}),
              "YES");
    EXPECT_EQ(call_builtin_named("save_procedure", {"s:ks_nowhere", "s:x"}), "NO");
    EXPECT_EQ(call_builtin_named("set_knowledge_base", {"i:3"}), "NO");
    kb_close(current_kb);
    current_kb = saved;
}

TEST_F(KernelBuiltinsTest, SwitchingKnowledgeBasesClosesTheOneLeft) {
    testing_support::TempFolder temp("kbswitch");
    KnowledgeBase *saved = current_kb;
    const std::string first = "s:" + temp.path().string() + "/site0";
    // More switches than the table of open knowledge bases has places.
    for (int i = 0; i < 10; ++i) {
        // Six names over ten rounds, so site0 to site3 are opened a second time after having been
        // left. The write in each round shows that the handle just opened works.
        const std::string name = "s:" + temp.path().string() + "/site" + std::to_string(i % 6);
        ASSERT_EQ(call_builtin_named("set_knowledge_base", {name}), "YES") << i;
        EXPECT_EQ(kb_write_record(current_kb, "k", 0, "v", 2), 0) << i;
    }
    // The same one twice stays open once: closing it leaves none.
    ASSERT_EQ(call_builtin_named("set_knowledge_base", {first}), "YES");
    ASSERT_EQ(call_builtin_named("set_knowledge_base", {first}), "YES");
    // One kb_close must be enough after opening the same name twice; a second open handle would
    // show up as a current_kb that is not null.
    KnowledgeBase *now = current_kb;
    kb_close(now);
    EXPECT_EQ(current_kb, nullptr);
    current_kb = saved;
}

} // namespace
