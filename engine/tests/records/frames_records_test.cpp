// Record texts byte for byte, the quoting rule, the restricted reader and its refusals.
#include "frames_kb_fixture.h"

#include "contree.h"
#include "kb_record_reader.h"
#include "kb_record_text.h"
#include "kbcode.h"
#include "slot_lookup.h"

#include <cstdlib>
#include <cstring>

#include <random>
#include <vector>

namespace {

using namespace std::string_literals;

class KbRecords : public KbScriptTest {};

TEST_F(KbRecords, IntVariableRecordIsTheDocumentedLine) {
    Symbol *x = define_symbol("x", KIND_VALUE, TYPE_INT, 42, nullptr);
    ASSERT_EQ(save_symbol(x, nil_symbol()), 1);
    // The first line holds kind 261, type 267, a further field, storage 358 and the logical value
    // 0. The value follows with its line end, then a zero byte. The s suffix makes the literal a
    // std::string that keeps this last byte in the comparison.
    EXPECT_EQ(record("symbol/x"), "261 267 0 358 0\n42\r\n\0"s);
    // A variable without slots, allowed values or demons leaves these three records unwritten.
    EXPECT_EQ(record("frame/x"), "<none>");
    EXPECT_EQ(record("allow/x"), "<none>");
    EXPECT_EQ(record("attach/x"), "<none>");
    EXPECT_TRUE(errors().empty());
}

TEST_F(KbRecords, SlotLinesCarryValueCertaintyJustificationAndDemon) {
    Symbol *f = frame("f");
    // The written order differs from the argument order. add_slot takes justification, demon and
    // certainty, while the line has certainty, justification and demon. MUSYM as justification is
    // written as an empty field, the same as null.
    add_slot(f, "color", chars("red"), MUSYM, nullptr, YESSYM);
    EXPECT_EQ(
        std::string(frame_record_text(f)),
        "begin\r\npush_object f\r\ndef ,`color`,`red`,yes,,\r\npop_current_object\r\nend\r\n");
    Symbol *g = frame("g");
    Symbol *demon = define_symbol("compute", KIND_FUNCTION, TYPE_CHAR, 0, nullptr);
    // As a certainty MUSYM reads unknown, just as null does on the next slot.
    add_slot(g, "size", new_int_value(nullptr, 3), f, demon, MUSYM);
    // Day 1 is written as 01/01/1601, so date values count from the start of that year.
    add_slot(g, "when", new_date_value(nullptr, 1), nullptr, nullptr, nullptr);
    EXPECT_EQ(std::string(frame_record_text(g)),
              "begin\r\npush_object g\r\ndef ,`size`,3,unknown,f,compute\r\n"
              "def ,`when`,date \"01/01/1601\",unknown,,\r\npop_current_object\r\nend\r\n");
}

// The writer takes the first quote mark that the text does not contain, trying backquote, single
// and double in that order. When all three occur it uses the double quote and puts a percent sign
// before each double quote inside. Since percent is the escape sign, a percent in the text is
// doubled: 50%new becomes 50%%new.
TEST_F(KbRecords, QuotesFollowTheTextAndEscapeWhatWouldBreakThem) {
    struct Case {
        const char *text, *written;
    } cases[] = {
        {"plain", "`plain`"},     {"back`quote", "'back`quote'"},
        {"both`'", "\"both`'\""}, {"all`'\"three", "\"all`'%\"three\""},
        {"50%new", "`50%%new`"},  {"", "``"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(quoted_record_text(c.text), c.written) << c.text;
}

TEST_F(KbRecords, EveryByteStringReadsBackExactly) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(3);
    Symbol *f = frame("bytes");
    std::vector<std::string> texts = {"50%new", "%", "%%`'\"", "a\r\nb\nc\r", "`'\"%`"};
    for (int i = 0; i < 200; ++i) {
        std::string t(1 + random() % 12, ' ');
        // Bytes run from 1 to 255. Zero is left out because the texts are passed on as C strings,
        // which would end there.
        for (char &c : t)
            c = static_cast<char>(1 + random() % 255);
        texts.push_back(t);
    }
    // Each slot name is its own value with an s in front. The names go through the same quoting,
    // and the check below can pair name and value whatever order the slots are written in.
    for (const std::string &t : texts)
        add_slot(f, ("s" + t).c_str(), chars(t.c_str()), nullptr, nullptr, nullptr);
    std::string text = frame_record_text(f);
    std::vector<RecordStatement> statements;
    ASSERT_TRUE(
        parse_record_text(RecordPart::Frame, "bytes", text.data(), text.size(), statements));
    ASSERT_EQ(statements.size(), texts.size());
    for (const RecordStatement &s : statements)
        EXPECT_EQ("s" + s.value.text, s.slot);
}

TEST_F(KbRecords, NumbersDatesAndTimesReadBackAsTheSameValues) {
    Symbol *f = frame("numbers");
    std::vector<Symbol *> values = {new_int_value(nullptr, -5),
                                    new_float_value(nullptr, 0.1),
                                    new_float_value(nullptr, -1e300),
                                    new_dollar_value(nullptr, -12.5),
                                    new_dollar_value(nullptr, 1234567.25),
                                    new_date_value(nullptr, 150000),
                                    new_time_value(nullptr, 3723)};
    // The names n0 to n6 sort the same way as the indexes, so the statements line up with the
    // values even if slots are kept by name. With more than ten values n10 would sort before n2
    // and break that.
    for (std::size_t i = 0; i < values.size(); ++i)
        add_slot(f, ("n" + std::to_string(i)).c_str(), values[i], nullptr, nullptr, nullptr);
    std::string text = frame_record_text(f);
    std::vector<RecordStatement> statements;
    ASSERT_TRUE(
        parse_record_text(RecordPart::Frame, "numbers", text.data(), text.size(), statements))
        << text;
    ASSERT_EQ(statements.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Null means the text could not be turned into a value, so this has to stop the test
        // before the pointer is used.
        Symbol *back = resolve_record_value(statements[i].value);
        ASSERT_NE(back, nullptr) << statements[i].value.text;
        EXPECT_EQ(back->type, values[i]->type) << statements[i].value.text;
        // The comparison is exact, so 0.1 and -1e300 must be written with enough digits to give
        // the same double.
        EXPECT_EQ(numeric_value(back), numeric_value(values[i])) << statements[i].value.text;
    }
}

TEST_F(KbRecords, FramesWriteTheirRecordOnlyWhenTheyHadSlots) {
    Symbol *never = define_symbol("never", KIND_VALUE, TYPE_INT, 1, nullptr);
    ASSERT_EQ(save_symbol(never, nil_symbol()), 1);
    EXPECT_EQ(record("frame/never"), "<none>");

    Symbol *lost = frame("lost");
    add_slot(lost, "a", chars("1"), nullptr, nullptr, nullptr);
    ASSERT_EQ(save_symbol(lost, nil_symbol()), 1);
    EXPECT_EQ(
        record("frame/lost"),
        "begin\r\npush_object lost\r\ndef ,`a`,`1`,unknown,,\r\npop_current_object\r\nend\r\n\0"s);
    // The first save has already stored a record with slot a. The second must replace it with an
    // empty block, or the removed slot would return on the next load.
    remove_slot_value(lost, "a", chars("1"));
    ASSERT_EQ(save_symbol(lost, nil_symbol()), 1);
    EXPECT_EQ(record("frame/lost"),
              "begin\r\npush_object lost\r\npop_current_object\r\nend\r\n\0"s);
}

TEST_F(KbRecords, AllowAndAttachRecords) {
    Symbol *v = define_symbol("limited", KIND_VALUE, TYPE_INT, 1, nullptr);
    // A value is given as its form, its type and its text, and type 0 leaves the type open. The
    // number is written bare and the text in quotes, which is how the two stay distinct when read
    // back.
    std::vector<RecordStatement> allow = {
        {RecordStatement::Allow, "", {RecordValue::Number, 0, "1"}, {}, {}, {}},
        {RecordStatement::Allow, "", {RecordValue::Text, 0, "two"}, {}, {}, {}}};
    ASSERT_TRUE(apply_record_statements(RecordPart::Allow, v, allow));
    EXPECT_EQ(std::string(allow_record_text(v)),
              "begin\r\nallow_object limited,1\r\nallow_object limited,`two`\r\nend\r\n");
    Symbol *watch = define_symbol("watch", KIND_FUNCTION, TYPE_CHAR, 0, nullptr);
    // Each demon needs both its pointer and its flag. The same function serves twice, so the two
    // lines differ just in the words rhs and input.
    v->rhs_demon = watch;
    v->input_demon = watch;
    v->flags |= FLAG_RHS_DEMON | FLAG_INPUT_DEMON;
    EXPECT_EQ(std::string(attach_record_text(v)),
              "begin\r\nattach watch rhs limited\r\nattach watch input limited\r\nend\r\n");
}

TEST_F(KbRecords, TextVariablesKeepInnerLineEndsAndEveryByte) {
    // The value itself ends with a line end. The reader must strip the record's own closing line
    // end and no more, or this one would be lost as well.
    const char *value = "line one\r\nline two\n\xFF still text\r\n";
    Symbol *t = define_symbol("notes", KIND_VALUE, TYPE_TEXT, 0, value);
    ASSERT_EQ(save_symbol(t, nil_symbol()), 1);
    SymbolRecord r;
    std::string data = record("symbol/notes");
    // The size covers the whole stored record with its closing zero byte, while the tables below
    // pass a length without one. The reader takes both.
    ASSERT_TRUE(parse_symbol_record(data.data(), data.size(), r));
    EXPECT_EQ(r.kind, KIND_VALUE);
    EXPECT_EQ(r.type, TYPE_TEXT);
    EXPECT_EQ(r.value, value);
}

// A record is refused for a kind outside the accepted ones, for an unknown type such as 999, for
// four or six header fields instead of five, and for a header without a line end. An empty value
// is no reason to refuse.
TEST_F(KbRecords, SymbolRecordsOfKindsNoWriterProducesAreDamaged) {
    struct Case {
        const char *text;
        bool accepted;
    } cases[] = {
        {"261 264 0 358 0\nred\r\n", true},  {"286 269 0 358 0\n\r\n", true},
        {"262 264 0 358 0\n\r\n", true},     {"274 269 0 358 0\n\r\n", false},
        {"279 269 0 358 0\n\r\n", false},    {"288 269 0 358 0\n\r\n", false},
        {"261 999 0 358 0\n5\r\n", false},   {"261 267 0 358\n5\r\n", false},
        {"261 267 0 358 0 7\n5\r\n", false}, {"261 267 0 358 0", false},
    };
    for (const Case &c : cases) {
        SymbolRecord r;
        EXPECT_EQ(parse_symbol_record(c.text, std::strlen(c.text), r), c.accepted) << c.text;
    }
    put_record("symbol/fake_builtin", "275 269 0 358 0\n\r\n");
    // Looking the name up is what reads the record. A refused one yields no symbol and exactly one
    // error.
    EXPECT_EQ(lookup_symbol("fake_builtin"), nil_symbol());
    EXPECT_EQ(errors(), std::vector<int>{ERR_KB_RECORD_INVALID});
    // Whole numbers no variable of the type can hold.
    for (const char *value : {"1e300", "-3e9", "2147483648", "nan"}) {
        // Cleared on each round, because the list is compared with exactly one error.
        errors().clear();
        // The minus sign cannot be part of a plain name, so -3e9 becomes huge_neg. The other
        // values are appended as they are, which gives each record a name of its own.
        std::string name = std::string("huge_") + (value[0] == '-'   ? "neg"
                                                   : value[0] == 'n' ? "nan"
                                                                     : value);
        put_record("symbol/" + name, std::string("261 267 0 358 0\n") + value + "\r\n");
        EXPECT_EQ(lookup_symbol(name.c_str()), nil_symbol()) << value;
        EXPECT_EQ(errors(), std::vector<int>{ERR_KB_RECORD_INVALID}) << value;
    }
}

// Blanks before and between fields are skipped, and 0261 is decimal 261, not octal. The third
// field must be there but its value is dropped: 99 leaves the result unchanged. Storage and
// logical may be negative. After the last digit the line must end at once, so one trailing blank
// or an x refuses the record.
TEST_F(KbRecords, SymbolRecordFieldsReadInEveryFormTheScanReads) {
    struct Case {
        const char *text;
        bool accepted;
        int kind, type, storage, logical;
    } cases[] = {
        {"261 267 0 358 0\n42\r\n", true, 261, 267, 358, 0},
        {"261  267 0 358 1\n42\r\n", true, 261, 267, 358, 1},
        {" 261 267 0 358 0\n\r\n", true, 261, 267, 358, 0},
        {"0261 267 99 358 0\n\r\n", true, 261, 267, 358, 0},
        {"261 267 0 358 1234567890\n\r\n", true, 261, 267, 358, 1234567890},
        {"261 267 0 -358 -1\n\r\n", true, 261, 267, -358, -1},
        {"261 267 0 358 0 \n\r\n", false, 0, 0, 0, 0},
        {"261 267 0 358 0x\n\r\n", false, 0, 0, 0, 0},
        {"261 267 0 358 \n\r\n", false, 0, 0, 0, 0},
        {"261 267 0  \n\r\n", false, 0, 0, 0, 0},
        {"\n\r\n", false, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SymbolRecord r;
        ASSERT_EQ(parse_symbol_record(c.text, std::strlen(c.text), r), c.accepted) << c.text;
        // For a refused text the fields mean nothing, and the zeros in the table are mere fillers.
        if (!c.accepted) continue;
        EXPECT_EQ(r.kind, c.kind) << c.text;
        EXPECT_EQ(r.type, c.type) << c.text;
        EXPECT_EQ(r.storage, c.storage) << c.text;
        EXPECT_EQ(r.logical, c.logical) << c.text;
    }
}

// Bit for bit, so that a zero's sign counts too.
bool same_double(double a, double b) {
    // With == the values 0.0 and -0.0 would count as equal, although their sign bits differ.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The plain form is an optional minus, digits, and optionally a point with digits on both sides,
// with at most 15 digits in all. Leading zeros count: 0.00000000000001 has 15 digits and is taken,
// one more zero makes 16 and is refused. Up to 15 digits, both the digits as a whole number and
// the power of ten are exact doubles, so one division rounds correctly.
TEST_F(KbRecords, PlainDecimalsReadAsTheGeneralNumberReaderReadsThem) {
    const char *plain[] = {"0",
                           "-0",
                           "0.0",
                           "-0.0",
                           "7",
                           "0.1",
                           "-2.25",
                           "625.375",
                           "1234567.125",
                           "999999999999999",
                           "-99999999999999.9",
                           "0.00000000000001",
                           "0.33333333333333"};
    for (const char *t : plain) {
        // None of the plain texts equals 1, so a reader that reports success without storing its
        // result would be noticed.
        double value = 1;
        ASSERT_TRUE(plain_decimal_value(t, std::strlen(t), value)) << t;
        EXPECT_TRUE(same_double(value, std::strtod(t, nullptr))) << t;
        EXPECT_TRUE(same_double(symbol_record_number(t), std::strtod(t, nullptr))) << t;
        // Without a point an untyped number reads as an integer, so the float checks below do not
        // apply.
        if (!std::strchr(t, '.')) continue;
        // Type 0 lets the reader infer the type from the text, while TYPE_FLOAT states it. Both
        // ways must give the same float.
        Symbol *untyped = resolve_record_value({RecordValue::Number, 0, t});
        Symbol *typed = resolve_record_value({RecordValue::Number, TYPE_FLOAT, t});
        for (Symbol *read : {untyped, typed}) {
            ASSERT_NE(read, nullptr) << t;
            EXPECT_EQ(read->type, TYPE_FLOAT) << t;
            EXPECT_EQ(read->value.real, std::strtod(t, nullptr)) << t;
        }
    }
    const char *other[] = {"",
                           "-",
                           "1.",
                           ".5",
                           "1e5",
                           "+1.5",
                           " 1",
                           "1 ",
                           "1..5",
                           "1.2.3",
                           "0x10",
                           "--1",
                           "1-",
                           "-.5",
                           "1,5",
                           "1234567890123456",
                           "0.000000000000001"};
    for (const char *t : other) {
        double value = 1;
        EXPECT_FALSE(plain_decimal_value(t, std::strlen(t), value)) << t;
        // A refusal must leave the caller's variable untouched, so it still holds the 1 from
        // above.
        EXPECT_EQ(value, 1) << t;
    }
    // Texts of other forms still read through the general readers.
    EXPECT_EQ(symbol_record_number("  7"), 7);
    // The general reader takes the leading number and ignores the rest, so 12abc gives 12 and abc,
    // with no number in front, gives 0.
    EXPECT_EQ(symbol_record_number("12abc"), 12);
    EXPECT_EQ(symbol_record_number("1e3"), 1000);
    EXPECT_EQ(symbol_record_number("abc"), 0);
    EXPECT_EQ(symbol_record_number(""), 0);
    EXPECT_TRUE(same_double(symbol_record_number("1234567890123456.5"), 1234567890123456.5));
    // This value is next to 0.3 among the doubles, and needs all 17 digits to be told apart from
    // it.
    Symbol *long_float = resolve_record_value({RecordValue::Number, 0, "0.30000000000000004"});
    ASSERT_NE(long_float, nullptr);
    EXPECT_TRUE(same_double(long_float->value.real, 0.30000000000000004));
    // The plain reader refuses this text, but strtod reads it as 1, so it must still resolve
    // through the general path.
    EXPECT_EQ(resolve_record_value({RecordValue::Number, 0, "1."}) != nullptr,
              std::strtod("1.", nullptr) == 1.0);
}

// A name is cut at its first zero byte, and what is left must be a plain word or be enclosed in
// two # signs. In the fifth case #a remains, which has no closing sign, so it fails. The sixth
// leaves ##, which is complete and resolves. The seventh leaves a single #, which cannot be both
// signs.
TEST_F(KbRecords, NamesInRecordsResolveOnlyWhenValidUpToTheirFirstZeroByte) {
    struct Case {
        // A std::string and not a C string, because some names contain zero bytes that must reach
        // the parser.
        std::string name;
        bool resolves;
    } cases[] = {
        {"a", true},        {"Z9_", true},    {"#a b#", true},  {"##", true},
        {"#a\0b#"s, false}, {"##\0#"s, true}, {"#\0#"s, false}, {"#x\0y\0#"s, false},
    };
    for (const Case &c : cases) {
        std::string text = "begin\r\npush_object edges\r\ndef ,`s`," + c.name +
                           ",,,\r\npop_current_object\r\nend\r\n";
        std::vector<RecordStatement> st;
        ASSERT_TRUE(parse_record_text(RecordPart::Frame, "edges", text.data(), text.size(), st))
            << c.name;
        ASSERT_EQ(st.size(), 1u);
        // Parsing keeps the name whole, zero byte included. Judging whether it is valid is left to
        // the resolving step.
        EXPECT_EQ(st[0].value.text, c.name);
        Symbol *s = resolve_record_value(st[0].value);
        EXPECT_EQ(s != nullptr, c.resolves) << c.name;
        if (s) {
            // The symbol found carries the shortened name, the part before the zero byte.
            EXPECT_STREQ(s->name, c.name.c_str());
        }
    }
}

TEST_F(KbRecords, RecordsThatAreNotTheWritersShapesAreRefusedWhole) {
    // The texts vary a valid frame record: an extra call among the slots, another object's name, a
    // statement after the end, an unclosed quote, a missing value, one field too many, a malformed
    // name or number, an impossible date, and a missing end line.
    const char *refused[] = {
        "begin\r\npush_object victim\r\ndef ,`a`,`1`,yes,,\r\nsystem(`rm -rf "
        "/`)\r\npop_current_object\r\nend\r\n",
        "begin\r\npush_object other\r\ndef ,`a`,`1`,yes,,\r\npop_current_object\r\nend\r\n",
        "begin\r\npush_object victim\r\ndef ,`a`,`1`,yes,,\r\npop_current_object\r\nend\r\nx = "
        "1\r\n",
        "begin\r\npush_object victim\r\ndef ,`a`,`unclosed,yes,,\r\npop_current_object\r\nend\r\n",
        "begin\r\npush_object victim\r\ndef ,`a`,,yes,,\r\npop_current_object\r\nend\r\n",
        "begin\r\npush_object victim\r\ndef ,`a`,1,yes,,,\r\npop_current_object\r\nend\r\n",
        "begin\r\npush_object victim\r\ndef ,`a`,@bad,yes,,\r\npop_current_object\r\nend\r\n",
        "begin\r\npush_object victim\r\ndef ,`a`,12abc,yes,,\r\npop_current_object\r\nend\r\n",
        "begin\r\npush_object victim\r\ndef ,`a`,date "
        "\"99/99/9999\",yes,,\r\npop_current_object\r\nend\r\n",
        "begin\r\npush_object victim\r\npop_current_object\r\n",
    };
    Symbol *victim = frame("victim");
    for (const char *text : refused) {
        std::vector<RecordStatement> st;
        bool parsed = parse_record_text(RecordPart::Frame, "victim", text, std::strlen(text), st);
        // Either step may be the one that refuses. Applying is tried just when parsing succeeded,
        // as the statements mean nothing otherwise.
        EXPECT_FALSE(parsed && apply_record_statements(RecordPart::Frame, victim, st)) << text;
        // Refusal covers the record as a whole: in the first text a valid slot line precedes the
        // bad one, and even that slot must not appear.
        EXPECT_FALSE(victim->flags & FLAG_SLOTS) << text;
    }
    // For these two parts the parser alone must refuse. It checks the statement word, the position
    // word in attach lines, and that the object named is the one the record belongs to.
    const struct {
        RecordPart part;
        const char *text;
    } part_refused[] = {
        {RecordPart::Allow,
         "begin\r\nallow_object victim,1\r\ndisallow_object victim,2\r\nend\r\n"},
        {RecordPart::Allow, "begin\r\nallow_object someone,1\r\nend\r\n"},
        {RecordPart::Allow, "begin\r\nallow_object victim,1\r\nto_file(`x`, `y`)\r\nend\r\n"},
        {RecordPart::Attach, "begin\r\nattach watch sideways victim\r\nend\r\n"},
        {RecordPart::Attach, "begin\r\nattach watch rhs someone\r\nend\r\n"},
        {RecordPart::Attach, "begin\r\nattach rhs victim\r\nend\r\n"},
    };
    for (const auto &c : part_refused) {
        std::vector<RecordStatement> st;
        EXPECT_FALSE(parse_record_text(c.part, "victim", c.text, std::strlen(c.text), st))
            << c.text;
    }
}

TEST_F(KbRecords, ADamagedFrameRecordIsReportedAndLeavesTheFrameEmpty) {
    put_record("symbol/broken", "261 267 0 358 0\n1\r\n");
    put_record("frame/broken",
               "begin\r\npush_object broken\r\nxpipe(`ls`)\r\npop_current_object\r\nend\r\n");
    Symbol *b = lookup_symbol("broken");
    ASSERT_NE(b, nil_symbol());
    // The frame record is read here, on the first access to a slot. The damaged record then
    // behaves like a frame without that slot.
    EXPECT_EQ(KelGetAttr(b, "anything"), MUSYM);
    EXPECT_EQ(errors(), std::vector<int>{ERR_KB_RECORD_INVALID});
    // The mark is cleared even though loading failed, so the frame no longer counts as waiting for
    // its slots.
    EXPECT_FALSE(b->flags & FLAG_SLOTS_NOT_LOADED);
}

// The text must open with a definition of the given name. The keyword has to fit the kind, func
// being accepted for function, and the name is compared whole, so areas does not pass for area.
// With the rule argument set, a rule definition is required and a function is refused.
TEST_F(KbRecords, SourceRecordsMustDefineTheirOwnNameOnly) {
    struct Case {
        const char *text;
        bool rule;
        std::uint16_t kind;
        bool defines;
    } cases[] = {
        {"function area()\r\nreturn 1\r\n", false, KIND_FUNCTION, true},
        {"command  area\r\n", false, KIND_COMMAND, true},
        {"func area", false, KIND_FUNCTION, true},
        {"function areas()", false, KIND_FUNCTION, false},
        {"function other()", false, KIND_FUNCTION, false},
        {"system(`ls`)\r\nfunction area()", false, KIND_FUNCTION, false},
        {"rule area, yes", true, KIND_VALUE, true},
        {"function area()", true, KIND_VALUE, false},
        // the definition's kind must be the symbol's
        {"command area", false, KIND_FUNCTION, false},
        {"function area()", false, KIND_COMMAND, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(source_text_defines(c.text, "area", c.rule, c.kind), c.defines) << c.text;
}

TEST_F(KbRecords, ASourceRecordWithMoreThanItsDefinitionIsRefusedAndRunsNothing) {
    put_record("symbol/rec_proc", "286 264 0 358 0\n\r\n");
    // The text opens with a correct definition, so a check of its first line would pass it. The
    // assignment after the return is what must get it refused.
    put_record("source/rec_proc", "function rec_proc\nreturn 1\nrec_ran = 1");
    Symbol *p = lookup_symbol("rec_proc");
    // The symbol record alone makes this a function. Its source is not needed until
    // ensure_source_loaded asks for it.
    ASSERT_EQ(p->kind, KIND_FUNCTION);
    EXPECT_FALSE(ensure_source_loaded(p));
    // After the refusal the symbol must not remain a function without a body, so it becomes
    // undefined.
    EXPECT_EQ(p->kind, KIND_UNDEFINED);
    EXPECT_FALSE(p->flags & FLAG_SOURCE);
    EXPECT_EQ(errors(), std::vector<int>{ERR_KB_RECORD_INVALID});
    Symbol *ran = lookup_symbol("rec_ran");
    // Reading the text may or may not have entered the name in the table. What matters is that the
    // assignment never made it a variable.
    EXPECT_TRUE(ran == nil_symbol() || ran->kind != KIND_VALUE);
}

TEST_F(KbRecords, UnloadedSymbolsLoadAgainFromTheKnowledgeBase) {
    Symbol *f = frame("rec_unload");
    add_slot(f, "a", chars("1"), nullptr, nullptr, nullptr);
    ASSERT_EQ(save_symbol(f, nil_symbol()), 1);
    // Added after the save, so this slot exists in memory alone and is lost when the symbol is
    // unloaded.
    add_slot(f, "b", chars("2"), nullptr, nullptr, nullptr);
    unload_symbol(f);
    // Unloading drops the slots and marks them as still to be read. The first KelGetAttr below
    // then brings back the stored record.
    EXPECT_TRUE(f->flags & FLAG_SLOTS_NOT_LOADED);
    EXPECT_FALSE(f->flags & FLAG_SLOTS);
    // This compares pointers, so it relies on equal texts from chars being the same symbol.
    EXPECT_EQ(KelGetAttr(f, "a"), chars("1"));
    EXPECT_EQ(KelGetAttr(f, "b"), MUSYM) << "only what was saved comes back";
}

TEST_F(KbRecords, DeleteObjectOfAnUnknownNameReports130) {
    Symbol *name = new_char_value(nullptr, "nobody_here");
    // The argument is a text that no symbol answers to. The call returns NOSYM and records one
    // error.
    EXPECT_EQ(bi_delete_object(name), NOSYM);
    EXPECT_EQ(errors(), std::vector<int>{ERR_OBJECT_NOT_LOADED});
    release_value(name);
}

} // namespace
