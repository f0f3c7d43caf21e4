// Saving in one process and loading lazily in a fresh one: the test saves a knowledge base,
// then runs its own executable again with only the load side selected.
#include "frames_kb_fixture.h"

#include "contree.h"
#include "kb_record_reader.h"
#include "kbcode.h"
#include "runscript.h"
#include "slot_lookup.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// Carries the path of the knowledge base from the saving test to the load side: the parent puts it
// into the child's environment and DISABLED_LoadSide reads it back with getenv.
constexpr const char *round_trip_kb_variable = "FRAMES_ROUND_TRIP_KB";

// Quotes of three kinds, CR LF pairs and percent sequences that look like escapes must all come
// back byte for byte. note_text has line breaks and is expected back as TYPE_TEXT; odd_chars is a
// single line.
const char *const note_text = "first line\r\nsecond `line' with \"all\" quotes\r\n50%new %n";
const char *const odd_chars = "50%new `'\" all three";

// What the saving side builds; the loading side checks the same facts.
void build_knowledge() {
    ASSERT_GT(RunScriptText("rt_count = -42\nrt_ratio = 0.1\nrt_price = $12.50", 0), 0);
    define_symbol("rt_note", KIND_VALUE, TYPE_TEXT, 0, note_text);
    define_symbol("rt_odd", KIND_VALUE, TYPE_CHAR, 0, odd_chars);
    RunScriptText("function rt_area\nargument name, frame, value\nreturn 6 * 7", 0);
    RunScriptText("function rt_double\nargument v, o\nreturn v * 2", 0);
    RunScriptText("command rt_touch\nrt_touched = rt_touched + 1", 0);
    RunScriptText("rt_touched = 0\nrt_watched = 1", 0);
    RunScriptText("rule rt_rule\nif (rt_count lt 0)\nthen rt_touched = 5", 0);

    // rt_base becomes the superclass of rt_window, so the load side can read bgc, note and area
    // through rt_window and check inheritance as well.
    Symbol *base = KbScriptTest::frame("rt_base");
    add_slot(base, "bgc", KbScriptTest::chars("#ffffff"), nullptr, nullptr, nullptr);
    add_slot(base, "note", KbScriptTest::chars(note_text), nullptr, nullptr, nullptr);
    // This slot holds MUSYM and a procedure instead of a value; reading it runs rt_area, which
    // answers 6 * 7 = 42.
    add_slot(base, "area", MUSYM, nullptr, lookup_symbol("rt_area"), nullptr);
    Symbol *w = KbScriptTest::frame("rt_window");
    add_slot(w, "superclass", base, nullptr, nullptr, nullptr);
    add_slot(w, "color", KbScriptTest::chars("red"), nullptr, nullptr, YESSYM);
    // Two slots with one name form a chain in the order they are added: 3 comes first, with
    // rt_base as its justification and NOSYM as its certification, and 4 is its next.
    add_slot(w, "size", new_int_value(nullptr, 3), base, nullptr, NOSYM);
    add_slot(w, "size", new_int_value(nullptr, 4), nullptr, nullptr, nullptr);
    add_slot(w, "when", new_date_value(nullptr, 150000), nullptr, nullptr, nullptr);
    add_slot(w, "ratio", new_float_value(nullptr, 0.1), nullptr, nullptr, nullptr);
    add_slot(w, "odd", KbScriptTest::chars(odd_chars), nullptr, nullptr, nullptr);
    // A slot that points at its own frame must come back as the very same symbol, not as a second
    // one.
    add_slot(w, "self", w, nullptr, nullptr, nullptr);

    Symbol *limited = define_symbol("rt_limited", KIND_VALUE, TYPE_INT, 1, nullptr);
    // Only 1 and 3 are listed as allowed. The load side assigns 2 and then 3, and expects to find
    // 3.
    std::vector<RecordStatement> allow = {
        {RecordStatement::Allow, "", {RecordValue::Number, 0, "1"}, {}, {}, {}},
        {RecordStatement::Allow, "", {RecordValue::Number, 0, "3"}, {}, {}, {}}};
    ASSERT_TRUE(apply_record_statements(RecordPart::Allow, limited, allow));
    // The demon passes an assigned value through rt_double, so 5 assigned after loading must end
    // up stored as 10.
    ASSERT_EQ(attach_demon(lookup_symbol("rt_watched"), "rt_double", "rhs"), 1);
}

const char *const saved_names[] = {"rt_count", "rt_ratio",  "rt_price",  "rt_note",    "rt_odd",
                                   "rt_area",  "rt_double", "rt_touch",  "rt_touched", "rt_watched",
                                   "rt_rule",  "rt_base",   "rt_window", "rt_limited"};

class FramesRoundTrip : public KbScriptTest {};

TEST_F(FramesRoundTrip, SavesAndAFreshProcessLoadsTheSame) {
    build_knowledge();
    for (const char *name : saved_names)
        EXPECT_EQ(save_symbol(lookup_symbol(name), nil_symbol()), 1) << name;
    EXPECT_TRUE(errors().empty()) << testing::PrintToString(errors());
    run_in_fresh_process(round_trip_kb_variable, "FramesRoundTrip.DISABLED_LoadSide");
}

TEST_F(FramesRoundTrip, DISABLED_LoadSide) {
    const char *kb = std::getenv(round_trip_kb_variable);
    ASSERT_NE(kb, nullptr) << "run by SavesAndAFreshProcessLoadsTheSame";
    // SetUp has already opened an empty knowledge base in this process's own folder; it gives way
    // to the one that the saving process wrote.
    kb_close_all();
    open_kb(kb);

    Symbol *count = lookup_symbol("rt_count");
    ASSERT_NE(count, nil_symbol());
    // Looking a symbol up brings in its type and value but leaves the other parts for later. The
    // check compares with the whole mask, since a plain bit test would pass with just one of the
    // five flags set.
    constexpr std::uint32_t not_loaded = FLAG_ATTACH_NOT_LOADED | FLAG_SLOTS_NOT_LOADED |
                                         FLAG_ALLOW_NOT_LOADED | FLAG_RULE_NOT_LOADED |
                                         FLAG_CODE_NOT_LOADED;
    EXPECT_EQ(count->flags & not_loaded, not_loaded);
    EXPECT_EQ(count->type, TYPE_INT);
    EXPECT_EQ(count->value.integer, -42);
    EXPECT_EQ(lookup_symbol("rt_ratio")->value.real, 0.1);
    EXPECT_EQ(lookup_symbol("rt_price")->type, TYPE_DOLLAR);
    EXPECT_EQ(value_string(lookup_symbol("rt_price")), "$12.50");
    EXPECT_EQ(lookup_symbol("rt_note")->type, TYPE_TEXT);
    EXPECT_STREQ(lookup_symbol("rt_note")->value.string, note_text);
    EXPECT_STREQ(lookup_symbol("rt_odd")->value.string, odd_chars);

    Symbol *w = lookup_symbol("rt_window");
    ASSERT_NE(w, nil_symbol());
    // The order matters: the first KelGetAttr loads the slots and clears the flag, so the flag is
    // checked on both sides of it and the packets are inspected only afterwards.
    EXPECT_TRUE(w->flags & FLAG_SLOTS_NOT_LOADED);
    EXPECT_EQ(value_string(KelGetAttr(w, "color")), "red");
    EXPECT_FALSE(w->flags & FLAG_SLOTS_NOT_LOADED);
    EXPECT_EQ(find_slot_packet(w, "color")->certification, YESSYM);
    SlotPacket *size = find_slot_packet(w, "size");
    ASSERT_NE(size, nil_slot_packet());
    EXPECT_EQ(size->value->type, TYPE_INT);
    EXPECT_EQ(size->value->value.integer, 3);
    EXPECT_EQ(size->certification, NOSYM);
    EXPECT_EQ(size->justification, lookup_symbol("rt_base"));
    ASSERT_NE(size->next, nil_slot_packet());
    EXPECT_EQ(size->next->value->value.integer, 4);
    EXPECT_EQ(KelGetAttr(w, "when")->type, TYPE_DATE);
    EXPECT_EQ(KelGetAttr(w, "when")->value.integer, 150000);
    EXPECT_EQ(KelGetAttr(w, "ratio")->value.real, 0.1);
    EXPECT_STREQ(KelGetAttr(w, "odd")->value.string, odd_chars);
    EXPECT_EQ(KelGetAttr(w, "self"), w);
    EXPECT_EQ(value_string(KelGetAttr(w, "bgc")), "#ffffff");
    EXPECT_STREQ(KelGetAttr(w, "note")->value.string, note_text);
    EXPECT_EQ(KelGetAttr(w, "note")->type, TYPE_TEXT);

    Symbol *area = lookup_symbol("rt_area");
    // The code stays unloaded until the slot is read and the procedure has to run. FLAG_SOURCE
    // afterwards marks code that was compiled from its source text.
    EXPECT_TRUE(area->flags & FLAG_CODE_NOT_LOADED);
    Symbol *computed = KelGetAttr(w, "area");
    EXPECT_EQ(computed->value.integer, 42);
    release_value(computed);
    EXPECT_FALSE(area->flags & FLAG_CODE_NOT_LOADED);
    EXPECT_TRUE(area->flags & FLAG_SOURCE);

    // rt_watched goes through its demon, 5 * 2 = 10. rt_touch adds 1 to the saved 0; had rt_rule
    // fired as well, rt_touched would be 5 or 6.
    ASSERT_GT(RunScriptText("rt_watched = 5\nrt_limited = 2\nrt_touch\nrt_limited = 3", 0), 0);
    EXPECT_EQ(lookup_symbol("rt_watched")->value.integer, 10);
    EXPECT_EQ(lookup_symbol("rt_limited")->value.integer, 3);
    EXPECT_EQ(lookup_symbol("rt_touched")->value.integer, 1);

    Symbol *rule = lookup_symbol("rt_rule");
    ASSERT_NE(rule, nil_symbol());
    EXPECT_TRUE(ensure_rule_loaded(rule));
    EXPECT_NE(rule->rule_condition, no_code());
    // A null source becomes an empty string, so the search fails as a normal test failure instead
    // of building a std::string from a null pointer.
    EXPECT_NE(std::string(rule->source ? rule->source : "").find("rt_count lt 0"),
              std::string::npos);
    EXPECT_TRUE(errors().empty());
}

} // namespace
