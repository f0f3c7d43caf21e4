// The frame source writer and the C-initialiser writer.
#include "contree.h"
#include "convert.h"
#include "frame_source.h"
#include "kelmem.h"
#include "lexer.h"
#include "runscript.h"
#include "script_fixture.h"
#include "symbol.h"
#include "value.h"

#include "testing/temp_folder.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A symbol already in the table comes back as it is, slots included. A new one is a char variable
// whose value is its own name.
Symbol *frame(const char *name) {
    Symbol *f = lookup_symbol(name);
    if (f == nil_symbol()) f = define_symbol(name, KIND_VALUE, TYPE_CHAR, 0, name);
    return f;
}

// The pointer and the flag are reset along with the free. Leaving either would let a later walk or
// slot test reach a tree that is gone.
void clear_frame(Symbol *f) {
    if (f->slots != nil_slot_packet()) free_slot_tree(f->slots);
    f->slots = nil_slot_packet();
    f->flags &= ~FLAG_SLOTS;
}

// A std::string must not be built from a null pointer, so a frame that yields no source is shown
// as a marker text.
std::string source_of(Symbol *f) {
    const char *text = frame_to_source(f);
    return text ? text : "<null>";
}

// What a slot value is: its type and bytes, or the symbol it names.
struct Held {
    std::string slot;
    std::uint16_t type;
    std::string bytes;
    // Null for an unnamed value, which is then compared by type and bytes alone.
    Symbol *named;
};

// Copies what the slots hold, in walk order, so that the list outlives clear_frame. Named symbols
// are kept as pointers, because a link must come back to the very same symbol and not to one that
// looks alike.
std::vector<Held> held_values(Symbol *f) {
    std::vector<Held> held;
    walk_slot_tree(f->slots, [&](SlotPacket *p) {
        Symbol *v = p->value;
        // An empty name counts as no name, just like a null one.
        bool named = v->name && *v->name;
        std::string bytes =
            is_string_type(v->type) ? (v->value.string ? v->value.string : "") : value_string(v);
        held.push_back({p->name, v->type, bytes, named ? v : nullptr});
    });
    return held;
}

class FrameSourceTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        reset_compiler(); // as the console and the runners start
    }
};

TEST_F(FrameSourceTest, ReferencedFramesAreWrittenFirstAndOnce) {
    Symbol *a = frame("fs_a"), *c = frame("fs_c");
    add_slot(a, "b", c, nullptr, nullptr, nullptr);
    add_slot(c, "back", a, nullptr, nullptr, YESSYM);
    add_slot(c, "n", new_int_value(nullptr, 3), nullptr, nullptr, nullptr);
    // The frames refer to each other, so the writer must not follow links for ever. Slot b of fs_a
    // leads to fs_c, whose whole block comes before the def line that uses it. Its slot back then
    // names fs_a without opening it a second time. A null certainty is written as unknown, YESSYM
    // as yes.
    EXPECT_EQ(source_of(a), "begin\r\n"
                            "\tfs_a == 0\r\n\tpush_object fs_a\r\n"
                            "\tfs_c == 0\r\n\tpush_object fs_c\r\n"
                            "\tdef ,`back`,fs_a,yes,\r\n"
                            "\tdef ,`n`,3,unknown,\r\n"
                            "\tpop_current_object\r\n"
                            "\tdef ,`b`,fs_c,unknown,\r\n"
                            "\tpop_current_object\r\n"
                            "end\r\n");
    // A frame without slots gives a null text, which the built-in passes on as a char value with a
    // null string, not as an error.
    EXPECT_EQ(source_of(frame("fs_none")), "<null>");
    Symbol *empty = bi_to_source(frame("fs_none"));
    EXPECT_EQ(empty->type, TYPE_CHAR);
    EXPECT_EQ(empty->value.string, nullptr);
    release_value(empty);
}

TEST_F(FrameSourceTest, ALogicalFrameWithSlotsIsAnEmptyBlock) {
    Symbol *f = frame("fs_logical");
    add_slot(f, "n", new_int_value(nullptr, 3), nullptr, nullptr, nullptr);
    // With this flag set the slot is still in the tree, yet both writers leave it out and write
    // just their opening and closing lines.
    f->flags |= FLAG_LOGICAL;
    EXPECT_EQ(source_of(f), "begin\r\nend\r\n");
    Symbol *none = new_char_value(nullptr, "");
    Symbol *c = bi_to_cpp(none, f);
    EXPECT_EQ(std::string(c->value.string ? c->value.string : ""),
              "\r\nstatic void init_fs_logical()\r\n{\r\n\tSymbol *obj=NULL;\r\n\r\n\r\n}\r\n");
    release_value(c);
    release_value(none);
    f->flags &= ~FLAG_LOGICAL;
    clear_frame(f);
}

TEST_F(FrameSourceTest, TheSuperclassIsNotWrittenButItsCInitialiserIs) {
    Symbol *base = frame("fs_base"), *w = frame("fs_window");
    add_slot(base, "colour", new_char_value(nullptr, "red"), nullptr, nullptr, nullptr);
    add_slot(w, "superclass", base, nullptr, nullptr, nullptr);
    std::string source = source_of(w);
    // The source writer mentions the superclass by name in a def line but does not open a block
    // for it.
    EXPECT_EQ(source.find("push_object fs_base"), std::string::npos);
    EXPECT_NE(source.find("\tdef ,`superclass`,fs_base,unknown,\r\n"), std::string::npos);
    Symbol *none = new_char_value(nullptr, "");
    Symbol *c = bi_to_cpp(none, w);
    std::string cpp = c->value.string;
    release_value(c);
    release_value(none);
    // The C writer does descend into the superclass: it saves the current object, builds fs_base,
    // restores the object with popcntx and then defines the slot. LOOKUP("fs_base") thus comes
    // after the symbol's own SYM_INIT.
    EXPECT_EQ(cpp, "\r\nstatic void init_fs_window()\r\n{\r\n\tSymbol *obj=NULL;\r\n\r\n"
                   "\tpushcntx(obj);\r\n\tobj = SYM_INIT(\"fs_window\"); \r\n"
                   "\tpushcntx(obj);\r\n\tobj = SYM_INIT(\"fs_base\"); \r\n"
                   "\tDEF(obj,\"colour\",\r\n\t\tSYM_TXT(\"red\"),MUSYM,MUSYM);\r\n"
                   "\tobj = popcntx();\r\n"
                   "\tDEF(obj,\"superclass\",LOOKUP(\"fs_base\"),MUSYM,MUSYM);\r\n"
                   "\tobj = popcntx();\r\n\r\n}\r\n");
}

TEST_F(FrameSourceTest, LongFramesAreSplitIntoBlocksOfAThousandAndOneLines) {
    Symbol *big = frame("fs_big");
    // The same slot name is used throughout, and each add gives a further value, so the frame ends
    // up with 2500 def lines.
    for (int i = 0; i < 2500; ++i)
        add_slot(big, "v", new_int_value(nullptr, i), nullptr, nullptr, nullptr);
    std::istringstream lines(source_of(big));
    std::vector<int> blocks;
    for (std::string line; std::getline(lines, line);) {
        // getline removes the line feed but leaves the carriage return, which is why the compared
        // line ends in one.
        if (line == "begin\r") blocks.push_back(0);
        // Counting in the last entry requires that a begin line came before the first def line.
        if (line.rfind("\tdef ", 0) == 0) ++blocks.back();
    }
    EXPECT_EQ(blocks, (std::vector<int>{1001, 1001, 498}));
}

TEST_F(FrameSourceTest, TheCFileEscapesHighBytesAndTheTextKeepsThem) {
    testing_support::TempFolder dir("fs_cpp");
    std::string path = dir.file("init.cpp");
    Symbol *f = frame("fs_caf\xe9");
    // The name literal is split here as well: written in one piece, the compiler would take the a
    // as a further digit of the hexadecimal escape.
    add_slot(f,
             "name\xe9"
             "a",
             new_char_value(nullptr, "say \"hi\"\\"), nullptr, nullptr, MUSYM);
    add_slot(f, "n", new_int_value(nullptr, 7), MUSYM, nullptr, nullptr);
    Symbol *file = new_char_value(nullptr, path.c_str());
    // Given a path as text, the built-in writes the file and answers YESSYM. The integer argument
    // further down makes it return the C code as a text value instead.
    EXPECT_EQ(bi_to_cpp(file, f), YESSYM);
    release_value(file);
    // Binary mode keeps the carriage returns, which the searched text with its line end depends
    // on.
    std::ifstream in(path, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("SYM_INIT(\"fs_caf\\xe9\")"), std::string::npos);
    // A hexadecimal digit after an escape starts a new literal piece.
    EXPECT_NE(written.find("DEF(obj,\"name\\xe9\"\"a\",\r\n\t\tSYM_TXT(\"say \\\"hi\\\"\\\\\")"
                           ",MUSYM,MUSYM);"),
              std::string::npos);
    EXPECT_NE(written.find("DEF(obj,\"n\",SYM_INT(7),MUSYM,MUSYM);"), std::string::npos);
    // No raw high byte may be left in the file, whereas the returned text below still has the byte
    // itself in the frame name.
    EXPECT_EQ(written.find('\xe9'), std::string::npos);
    Symbol *number = new_int_value(nullptr, 1);
    Symbol *text = bi_to_cpp(number, f);
    EXPECT_EQ(text->type, TYPE_TEXT);
    EXPECT_NE(std::string(text->value.string).find("fs_caf\xe9"), std::string::npos);
    release_value(text);
    release_value(number);
}

TEST_F(FrameSourceTest, WhatIsWrittenReadsBackAsTheSameValues) {
    // The two frames point at each other, so the text must restore a cycle and not just a list of
    // plain values.
    Symbol *f = frame("fs_round"), *g = frame("fs_other");
    add_slot(g, "back", f, nullptr, nullptr, nullptr);
    struct Text {
        const char *slot;
        std::uint16_t type;
        const char *text;
    };
    // These texts hold characters that could be mistaken for syntax when read back: the three
    // quote marks, percent sequences, an ampersand before a line end, and bare or paired line
    // ends. The last entry puts such characters in the slot name as well.
    const Text texts[] = {
        {"quotes", TYPE_CHAR, "`back' and \"double\""},
        {"percent", TYPE_CHAR, "50%new 100%"},
        {"doubled", TYPE_CHAR, "%%n %t %"},
        {"continued", TYPE_TEXT, "a&\r\nb &\rc"},
        {"lone", TYPE_CHAR, "one\ntwo\n"},
        {"crlf", TYPE_TEXT, "one\r\ntwo"},
        {"plain text", TYPE_TEXT, "no line end"},
        {"char lines", TYPE_CHAR, "x\r\ny"},
        {"empty", TYPE_CHAR, ""},
        {"`'\"all%n", TYPE_CHAR, "name with quotes"},
    };
    for (const Text &t : texts) {
        Symbol *v =
            t.type == TYPE_TEXT ? new_text_value(nullptr, t.text) : new_char_value(nullptr, t.text);
        add_slot(f, t.slot, v, nullptr, nullptr, nullptr);
    }
    add_slot(f, "int", new_int_value(nullptr, -42), nullptr, nullptr, nullptr);
    // 0.1 has no exact binary form, 1e20 is beyond integer range, and 3.0 would come back as an
    // integer if it were written without a sign of being a float. All four share one slot name, so
    // their order is checked too.
    for (double d : {0.1, 1e20, 3.0, -2.5})
        add_slot(f, "float", new_float_value(nullptr, d), nullptr, nullptr, nullptr);
    add_slot(f, "dollar", new_dollar_value(nullptr, 12.5), nullptr, nullptr, nullptr);
    add_slot(f, "dollar", new_dollar_value(nullptr, -3.25), nullptr, nullptr, nullptr);
    add_slot(f, "yen", new_yen_value(nullptr, -100), nullptr, nullptr, nullptr);
    add_slot(f, "date", new_date_value(nullptr, 150000), nullptr, nullptr, nullptr);
    add_slot(f, "time", new_time_value(nullptr, 3723), nullptr, nullptr, nullptr);
    add_slot(f, "link", g, new_char_value(nullptr, "why"), nullptr, NOSYM);
    add_slot(f, "flag", MUSYM, nullptr, nullptr, nullptr);
    // The snapshot and the source must both be taken before the frames are cleared.
    std::vector<Held> before = held_values(f);
    std::string source = source_of(f);
    // Both frames are emptied, so that whatever the comparison finds afterwards was put there by
    // running the source.
    clear_frame(f);
    clear_frame(g);
    RunScriptText(source.c_str(), 0);
    for (int code : errors())
        EXPECT_EQ(code, -74) << source; // only the notes on names the source introduces
    std::vector<Held> after = held_values(f);
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(after.size(), before.size()) << source;
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].slot);
        EXPECT_EQ(after[i].slot, before[i].slot);
        EXPECT_EQ(after[i].type, before[i].type);
        EXPECT_EQ(after[i].bytes, before[i].bytes);
        EXPECT_EQ(after[i].named, before[i].named);
    }
    // Held carries neither justification nor certainty, so these are checked on the slot itself.
    SlotPacket *link = find_slot_packet(f, "link");
    EXPECT_EQ(value_string(link->justification), "why");
    EXPECT_EQ(link->certification, NOSYM);
    EXPECT_EQ(find_slot_packet(g, "back")->value, f);
    // Writing the restored frame again must give the same text, so saving repeatedly does not
    // change it.
    EXPECT_EQ(source_of(f), source);
}

} // namespace
