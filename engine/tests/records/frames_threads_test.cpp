// Thread records: the stored layout, words that need escapes, the decoder's checks, twins
// of frames and procedures, and the built-ins that read and delete records.
#include "frames_kb_fixture.h"
#include "kb_temp_dir.h"

#include "code.h"
#include "contree.h"
#include "kb_record_reader.h"
#include "kbcode.h"
#include "memalc.h"
#include "opcodes.h"
#include "runscript.h"
#include "script_asm.h"
#include "slot_lookup.h"
#include "threads.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

namespace {

using Bytes = std::vector<unsigned char>;

class ThreadRecords : public KbScriptTest {
protected:
    // Forgets a symbol so that the next lookup loads it from the knowledge base.
    static void forget(const char *name) {
        // The symbol is freed, so a pointer the caller took earlier must not be used again; the
        // tests fetch a new one by name.
        Symbol *s = lookup_symbol(name);
        ASSERT_NE(s, nil_symbol());
        remove_symbol_from_table(s);
        free_symbol(s);
    }
    // Takes code through the whole path: words to a CodeRecord, to bytes, to a decoded record and
    // back to words. The checks are EXPECT and not ASSERT because an ASSERT cannot be used in a
    // function that returns a value.
    static std::vector<CodeWord> round_trip(const std::vector<CodeWord> &code,
                                            Bytes *stored = nullptr) {
        CodeRecord record;
        EXPECT_TRUE(record_code_words(record, code.data(), code.size()));
        Bytes bytes = serialise_thread(record);
        if (stored) *stored = bytes;
        // decode_thread hangs its record on a symbol, so a throwaway integer serves as the holder.
        // The record is freed before the holder is released.
        Symbol *holder = new_int_value(nullptr, 0);
        EXPECT_TRUE(decode_thread(holder, bytes.data(), bytes.size()));
        std::size_t n = 0;
        CodeWord *words = thread_to_code(holder, &n);
        free_thread(holder);
        release_value(holder);
        // The words are copied out before kel_free. If thread_to_code gave null, the length counts
        // as 0 and the result is empty.
        std::vector<CodeWord> out(words, words + (words ? n : 0));
        kel_free(words);
        return out;
    }
};

TEST_F(ThreadRecords, TheDocumentedRecordOfTwoWordsIs23Bytes) {
    CodeRecord r;
    r.words = {5, 0xFFFF};
    r.entries.push_back({THREAD_SYMBOL, 0, "x", 0});
    // Two four-byte counts come first, low byte first: 2 words and 2 entries. The words 5 and
    // 0xFFFF follow; 0xFFFF is -1 as a signed word and refers to entry 1. Entry 0 is a placeholder
    // of four zero bytes, and entry 1 is one kind byte, two type bytes and "x" with its zero. Two
    // more zeros end the record: 8 + 4 + 4 + 5 + 2 = 23.
    EXPECT_EQ(serialise_thread(r), (Bytes{2, 0, 0, 0, 2,    0, 0, 0,    5, 0, 0xFF, 0xFF,
                                          0, 0, 0, 0, 0x0C, 0, 0, 0x78, 0, 0, 0}));
    EXPECT_TRUE(serialise_thread(CodeRecord{}).empty());
}

TEST_F(ThreadRecords, WordsThatDoNotFitSixteenBitsComeBackExactly) {
    // Negative stored words are entry references, so only 0 to 32767 can be stored plainly. 40000
    // is too large, and a plain -2 would be read as a reference to entry 2, so both need an entry;
    // 32767 is the last value that fits.
    std::vector<CodeWord> code = {OP_CLEARAREA, 40000, -2, OP_CLEARAREA, 32767, 5, OP_STOP};
    Bytes stored;
    EXPECT_EQ(round_trip(code, &stored), code);
    // Word i is stored at byte 8 + 2 * i, after the two counts. Word 1, the 40000, must be -1 or
    // -2, because the code needs just two entries besides the placeholder.
    ASSERT_GE(stored.size(), 8u + 2 * code.size());
    EXPECT_EQ(u16_at(stored, 8 + 2 * 4), 32767u) << "words that fit keep their plain form";
    EXPECT_EQ(u16_at(stored, 8 + 2 * 5), 5u);
    EXPECT_GE(static_cast<std::int16_t>(u16_at(stored, 8 + 2)), -2)
        << "40000 is an entry reference";
    EXPECT_LT(static_cast<std::int16_t>(u16_at(stored, 8 + 2)), 0);
}

TEST_F(ThreadRecords, SymbolsShareEntriesAndConstantsComeBackShared) {
    Symbol *x = frame("tr_x");
    // Constants are shared, so the loading side can find the same symbol again from its type and
    // text. That is why the final comparison of symbol numbers can hold.
    Symbol *five = find_or_make_constant(KIND_VALUE, TYPE_INT, 5, nullptr);
    Symbol *tenth = find_or_make_constant(KIND_VALUE, TYPE_FLOAT, 0.1, nullptr);
    Symbol *word = find_or_make_constant(KIND_VALUE, TYPE_CHAR, 0, "50%new");
    std::vector<CodeWord> code = {
        OP_VARPUSH, CodeWord(x->number),    OP_VARPUSH, CodeWord(x->number),
        OP_VARPUSH, CodeWord(five->number), OP_VARPUSH, CodeWord(tenth->number),
        OP_VARPUSH, CodeWord(word->number), OP_VARPUSH, 0,
        OP_STOP};
    CodeRecord record;
    ASSERT_TRUE(record_code_words(record, code.data(), code.size()));
    // The placeholder plus tr_x, 5, 0.1 and "50%new" make five. The second use of tr_x reuses its
    // entry, and the operand 0 gets none.
    ASSERT_EQ(record.entries.size(), 5u);
    EXPECT_EQ(record.entries[1].text, "tr_x");
    EXPECT_EQ(record.entries[2].type, TYPE_INT);
    EXPECT_EQ(record.entries[2].text, "5");
    EXPECT_EQ(record.words[1], record.words[3]);
    EXPECT_EQ(round_trip(code), code);
}

TEST_F(ThreadRecords, TwinKeysInsertTheBucketNumber) {
    // A twin key is the prefix, the hash of the name in decimal and then the name itself; for "a"
    // the hash is 33.
    EXPECT_EQ(make_twin_key("tfrm/", "a"), "tfrm/33a");
    EXPECT_EQ(make_twin_key("tsrc/", "area"),
              "tsrc/" + std::to_string(symbol_name_hash("area")) + "area");
}

TEST_F(ThreadRecords, DamagedRecordsAreRefusedByTheDecoder) {
    // The record from the documented layout without its last two zeros, 21 bytes, which the
    // decoder also accepts. Most of the cases below change one part of it.
    const Bytes good = {2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0x0C, 0, 0, 0x78, 0};
    // Two of the cases in numbers: a count of 9 words needs 18 bytes where only 2 follow the
    // header, and 0xFFFE is -2, a reference to entry 2 in a table that ends at entry 1.
    struct Case {
        const char *what;
        Bytes bytes;
    } cases[] = {
        {"short header", {2, 0, 0}},
        {"words beyond the end", {9, 0, 0, 0, 2, 0, 0, 0, 5, 0}},
        {"no entries", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"entry text without its zero",
         {2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0x0C, 0, 0, 0x78}},
        {"reference past the table",
         {2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0xFE, 0xFF, 0, 0, 0, 0, 0x0C, 0, 0, 0x78, 0}},
        {"unknown entry kind",
         {2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0x63, 0, 0, 0x78, 0}},
        {"entry 0 not a placeholder",
         {2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0xFF, 0xFF, 0x0C, 0, 0, 0, 0x0C, 0, 0, 0x78, 0}},
        {"unknown constant type",
         {2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0x0C, 0x99, 0x99, 0x78, 0}},
        {"huge entry count", {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 5, 0, 0xFF, 0xFF}},
    };
    Symbol *holder = new_int_value(nullptr, 0);
    EXPECT_TRUE(decode_thread(holder, good.data(), good.size()));
    for (const Case &c : cases)
        EXPECT_FALSE(decode_thread(holder, c.bytes.data(), c.bytes.size())) << c.what;
    // The good record was decoded onto this same holder first, so null here means that a refused
    // decode leaves no earlier record behind.
    EXPECT_EQ(thread_record(holder), nullptr);
    release_value(holder);
}

TEST_F(ThreadRecords, ProcedureTwinsAreValidatedBeforeTheyAreInstalled) {
    RunScriptText("function tr_sum\nargument a, b\nreturn a + b * 3", 0);
    Symbol *f = lookup_symbol("tr_sum");
    ASSERT_EQ(save_symbol_thread(f), 1);
    EXPECT_NE(record(make_twin_key("tsrc/", "tr_sum")), "<none>");
    // Only the twin is written. With no text record there is nothing to compile instead, so the
    // damaged twin must make the load fail.
    EXPECT_EQ(record("source/tr_sum"), "<none>");
    std::string good = record(make_twin_key("tsrc/", "tr_sum"));
    // Without its final procret and end marker the code is not well formed.
    Symbol *holder = new_int_value(nullptr, 0);
    ASSERT_TRUE(decode_thread(holder, good.data(), good.size()));
    // Copied by value, because free_thread takes the decoded record away from the holder.
    CodeRecord cut = *thread_record(holder);
    free_thread(holder);
    release_value(holder);
    cut.words.resize(cut.words.size() - 2);
    Bytes bytes = serialise_thread(cut);
    ASSERT_EQ(kb_write_record(current_kb, make_twin_key("tsrc/", "tr_sum").c_str(), 0, bytes.data(),
                              bytes.size()),
              0);
    // The symbol in memory still has its good code; it must go, or the changed record would never
    // be read.
    forget("tr_sum");
    Symbol *loaded = lookup_symbol("tr_sum");
    ASSERT_NE(loaded, nil_symbol());
    EXPECT_FALSE(ensure_source_loaded(loaded));
    EXPECT_EQ(errors(), std::vector<int>{ERR_KB_RECORD_INVALID});
}

TEST_F(ThreadRecords, FrameTwinsLoadWithoutTheTextRecordAndRefuseOtherCode) {
    Symbol *f = frame("tr_frame");
    add_slot(f, "color", chars("red"), nullptr, nullptr, YESSYM);
    add_slot(f, "size", new_int_value(nullptr, 7), f, nullptr, nullptr);
    add_slot(f, "size", chars("50%new `'\""), nullptr, nullptr, nullptr);
    ASSERT_EQ(save_symbol_thread(f), 1);
    EXPECT_EQ(record("frame/tr_frame"), "<none>");
    std::string twin = record(make_twin_key("tfrm/", "tr_frame"));
    forget("tr_frame");
    Symbol *g = lookup_symbol("tr_frame");
    ASSERT_TRUE(g->flags & FLAG_SLOTS_NOT_LOADED);
    // Comparing pointers is enough here, since chars() answers the shared constant for "red" and
    // the loaded slot must hold that same symbol.
    EXPECT_EQ(KelGetAttr(g, "color"), chars("red"));
    SlotPacket *size = find_slot_packet(g, "size");
    EXPECT_EQ(size->value->value.integer, 7);
    EXPECT_EQ(size->justification, g);
    // The slot was added with a null certification, which reads back as MUSYM.
    EXPECT_EQ(size->certification, MUSYM);
    EXPECT_STREQ(size->next->value->value.string, "50%new `'\"");
    EXPECT_TRUE(errors().empty());

    // The same twin with a built-in call put where a slot value is pushed.
    CodeRecord r;
    // The bytes kept in `twin` are decoded onto g for editing, and the record is copied before
    // free_thread.
    ASSERT_TRUE(decode_thread(g, twin.data(), twin.size()));
    r = *thread_record(g);
    free_thread(g);
    r.entries.push_back({THREAD_SYMBOL, 0, "system", -1});
    // The new entry is the last one, so its index is the entry count less one, and the operand is
    // that index negated: with 8 entries it is -7, stored as 65529.
    r.words.insert(r.words.begin() + 5, {std::uint16_t(OP_BLTIN),
                                         std::uint16_t(-static_cast<int>(r.entries.size() - 1))});
    Bytes bytes = serialise_thread(r);
    ASSERT_EQ(kb_write_record(current_kb, make_twin_key("tfrm/", "tr_frame").c_str(), 0,
                              bytes.data(), bytes.size()),
              0);
    forget("tr_frame");
    g = lookup_symbol("tr_frame");
    // One foreign instruction makes the whole twin invalid: even color, whose slot was good
    // before, reads as MUSYM, and a single error is reported.
    EXPECT_EQ(KelGetAttr(g, "color"), MUSYM);
    EXPECT_EQ(errors(), std::vector<int>{ERR_KB_RECORD_INVALID});
}

TEST_F(ThreadRecords, NamesTheStatementsCallForMustBeNameEntries) {
    Symbol *f = frame("tn_frame");
    add_slot(f, "color", chars("red"), nullptr, nullptr, YESSYM);
    // Gives the frame an allow part, so that saving also writes the "talw/" twin that the last two
    // cases read.
    ASSERT_TRUE(apply_record_statements(
        RecordPart::Allow, f,
        {{RecordStatement::Allow, "", {RecordValue::Text, 0, "red"}, {}, {}, {}}}));
    ASSERT_EQ(save_symbol_thread(f), 1);
    struct Case {
        const char *prefix;
        RecordPart part;
        const char *name;
    } cases[] = {
        {"tfrm/", RecordPart::Frame, "tn_frame"},
        {"tfrm/", RecordPart::Frame, "push_object"},
        {"tfrm/", RecordPart::Frame, "pop_current_object"},
        {"talw/", RecordPart::Allow, "tn_frame"},
        {"talw/", RecordPart::Allow, "allow_object"},
    };
    for (const Case &c : cases) {
        // Each case reads the stored twin afresh, so a change made for one name does not carry
        // over to the next.
        std::string twin = record(make_twin_key(c.prefix, "tn_frame"));
        ASSERT_TRUE(decode_thread(f, twin.data(), twin.size())) << c.name;
        CodeRecord r = *thread_record(f);
        free_thread(f);
        std::vector<RecordStatement> statements;
        // The untouched record must be accepted first; the refusal below can then come only from
        // the changed entry type.
        ASSERT_TRUE(thread_statements(c.part, f, r, statements)) << c.name;
        // The same letters as a text constant are no name.
        bool retyped = false;
        // Type 0 marks an entry as a name. Turning it into TYPE_CHAR keeps the letters but makes
        // it a constant. `retyped` makes sure that the name was found, so a case cannot pass
        // without a change.
        for (ThreadEntry &e : r.entries)
            if (e.kind == THREAD_SYMBOL && e.type == 0 && e.text == c.name) {
                e.type = TYPE_CHAR;
                retyped = true;
            }
        ASSERT_TRUE(retyped) << c.name;
        statements.clear();
        EXPECT_FALSE(thread_statements(c.part, f, r, statements)) << c.name;
    }
}

TEST_F(ThreadRecords, GetSourceReadsTextRecordsOnly) {
    RunScriptText("function tr_answer\nreturn 2", 0);
    Symbol *f = lookup_symbol("tr_answer");
    ASSERT_EQ(save_symbol_thread(f), 1);
    // The twin answers 2 and the text record answers 1, so the result tells which of the two was
    // used.
    put_record("source/tr_answer", "function tr_answer\nreturn 1");
    forget("tr_answer");
    Symbol *name = new_char_value(nullptr, "tr_answer");
    Symbol *source = bi_get_source(name);
    ASSERT_EQ(source->type, TYPE_TEXT);
    // rfind from position 0 is a test for a prefix; whatever follows the source text is left open.
    EXPECT_EQ(std::string(source->value.string).rfind("function tr_answer\nreturn 1", 0), 0u);
    release_value(source);
    Symbol *r = CallScriptProcedure(0, lookup_symbol("tr_answer"));
    EXPECT_EQ(integer_value(r), 1) << "compiled from the text record";
    release_value(r);
    release_value(name);
}

TEST_F(ThreadRecords, DeleteObjectRemovesAllTwelveKeys) {
    RunScriptText("function tr_gone\nreturn 1", 0);
    Symbol *f = lookup_symbol("tr_gone");
    add_slot(f, "a", chars("1"), nullptr, nullptr, nullptr);
    ASSERT_EQ(save_symbol(f, nil_symbol()), 1);
    ASSERT_EQ(save_symbol_thread(f), 1);
    // These keys are put by hand so that they exist before the delete. The contents do not matter,
    // as the test looks only at whether the keys are gone.
    for (const char *prefix : {"rule/", "allow/", "attach/"})
        put_record(std::string(prefix) + "tr_gone", "x");
    for (const char *prefix : {"trle/", "talw/", "tath/"})
        put_record(make_twin_key(prefix, "tr_gone"), "x");
    Symbol *name = new_char_value(nullptr, "tr_gone");
    EXPECT_EQ(bi_delete_object(name), YESSYM);
    for (const char *prefix : {"symbol/", "frame/", "allow/", "attach/", "source/", "rule/"})
        EXPECT_EQ(record(std::string(prefix) + "tr_gone"), "<none>") << prefix;
    for (const char *prefix : thread_prefixes)
        EXPECT_EQ(record(make_twin_key(prefix, "tr_gone")), "<none>") << prefix;
    // The delete must remove the symbol from memory as well as from the knowledge base.
    EXPECT_EQ(lookup_symbol("tr_gone"), nil_symbol());
    release_value(name);
}

TEST_F(ThreadRecords, DeletingARunningFunctionOrAHeldSymbolIsSafe) {
    // The function deletes itself and then still has an assignment and a return to run, so its
    // code must stay in place until the call is over.
    RunScriptText("function tr_self\nbegin\nx = delete_object(\"tr_self\")\ntr_after = 7\n"
                  "return 3\nend",
                  0);
    Symbol *r = CallScriptProcedure(0, lookup_symbol("tr_self"));
    EXPECT_EQ(integer_value(r), 3) << "the body ran on after its own deletion";
    release_value(r);
    EXPECT_EQ(lookup_symbol("tr_self"), nil_symbol());
    EXPECT_EQ(integer_value(lookup_symbol("tr_after")), 7);

    RunScriptText("tr_target = 5\ntr_holder = 1", 0);
    Symbol *target = lookup_symbol("tr_target"), *holder = lookup_symbol("tr_holder");
    add_slot(holder, "a", target, nullptr, nullptr, nullptr);
    Symbol *name = new_char_value(nullptr, "tr_target");
    EXPECT_EQ(bi_delete_object(name), YESSYM);
    release_value(name);
    // The slot keeps the emptied cell; no new symbol is given it.
    std::vector<Symbol *> fresh;
    // Asks for 50 cells more than are free, for example 250 when 200 are free. Had the deleted
    // target's cell gone back to the pool, one of these new symbols would have been given it.
    for (std::size_t i = symbol_pool_stats().free_cells + 50; i > 0; --i)
        fresh.push_back(new_int_value(nullptr, 1));
    EXPECT_EQ(std::find(fresh.begin(), fresh.end(), target), fresh.end());
    SlotPacket *packet = find_slot_packet(holder, "a");
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->value, target);
    // The packet still points at the same cell, which is now emptied and of no kind.
    EXPECT_EQ(target->kind, KIND_UNDEFINED);
    for (Symbol *s : fresh)
        release_value(s);
}

constexpr const char *thread_kb_variable = "FRAMES_THREAD_KB";
// The procedure needs each sort of entry a twin must restore: 40000 does not fit a plain word,
// 0.25 is a constant, and tr_hits is a global symbol.
const char *const procedure_text = "function tr_proc\nargument a, b\nlocal t\nbegin\nt = a * 40000 "
                                   "+ b\nif (t gt 100000) tr_hits = "
                                   "tr_hits + 1\nreturn t + 0.25\nend";

TEST_F(ThreadRecords, AProcedureTwinLoadsInAFreshRunWithItsSymbolsRemapped) {
    RunScriptText("tr_hits = 0", 0);
    ASSERT_GT(RunScriptText(procedure_text, 0), 0);
    ASSERT_EQ(save_symbol_thread(lookup_symbol("tr_proc")), 1);
    ASSERT_EQ(save_symbol(lookup_symbol("tr_hits"), nil_symbol()), 1);
    EXPECT_TRUE(errors().empty());
    run_in_fresh_process(thread_kb_variable, "ThreadRecords.DISABLED_ProcedureLoadSide");
}

TEST_F(ThreadRecords, DISABLED_ProcedureLoadSide) {
    const char *kb = std::getenv(thread_kb_variable);
    ASSERT_NE(kb, nullptr) << "run by AProcedureTwinLoadsInAFreshRunWithItsSymbolsRemapped";
    kb_close_all();
    // The extra symbols take up numbers before anything is loaded, so that the twin's symbols are
    // likely to get other numbers than in the saving process. The names in the entries must then
    // lead to the right ones.
    for (int i = 0; i < 40; ++i)
        frame(("tr_shift" + std::to_string(i)).c_str());
    open_kb(kb);
    Symbol *p = lookup_symbol("tr_proc");
    ASSERT_EQ(p->kind, KIND_FUNCTION);
    ASSERT_TRUE(ensure_source_loaded(p));
    EXPECT_FALSE(p->flags & FLAG_SOURCE) << "loaded from the twin, not compiled";
    std::size_t words = installed_code_length(p->value.code);
    std::vector<CodeWord> loaded(p->value.code, p->value.code + words);

    std::string copy = procedure_text;
    // Only the first occurrence is replaced, which is the name in the heading. Under a name of its
    // own the copy compiles without replacing p.
    copy.replace(copy.find("tr_proc"), 7, "tr_copy");
    ASSERT_GT(RunScriptText(copy.c_str(), 0), 0);
    Symbol *q = lookup_symbol("tr_copy");
    std::vector<CodeWord> compiled(q->value.code,
                                   q->value.code + installed_code_length(q->value.code));
    // Both procedures live in this process, so equal words mean that the symbol numbers were
    // remapped correctly too.
    EXPECT_EQ(loaded, compiled);

    // 3 * 40000 + 4 = 120004, which is above 100000, so tr_hits goes from the saved 0 to 1 and the
    // answer is 120004 + 0.25.
    Symbol *r = CallScriptProcedure(2, p, new_int_value(nullptr, 3), new_int_value(nullptr, 4));
    EXPECT_DOUBLE_EQ(numeric_value(r), 120004.25);
    release_value(r);
    EXPECT_EQ(lookup_symbol("tr_hits")->value.integer, 1);
    EXPECT_TRUE(errors().empty());
}

} // namespace
