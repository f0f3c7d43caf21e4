// Tokens of the scanner: numbers, dollar constants, strings, comments, quoted names, line
// continuation and the console's history line.
#include "abort.h"
#include "compile_state.h"
#include "lexer.h"
#include "script_fixture.h"
#include "symbol.h"
#include "xtmain.h"

#include <deque>

namespace {

// Feeds text to the scanner alone, with no parsing. Tests compare the token codes and then look at
// the symbols in values, which has one element per token of the last tokens() call.
class LexerTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        reset_compiler();
    }
    void TearDown() override {
        clear_source();
        ScriptTest::TearDown();
    }
    // The tokens of text, each with its symbol when it has one.
    std::vector<int> tokens(const char *text) {
        set_text_source(text);
        std::vector<int> out;
        values.clear();
        for (int t = next_token(); t != TOKEN_END; t = next_token()) {
            out.push_back(t);
            // Line feeds and single characters carry no symbol, so they get nil to keep both lists
            // aligned. The symbol is fetched at once, because the next token replaces token_value.
            values.push_back(t == TOKEN_NEWLINE || t < 256 ? nil_symbol()
                                                           : symbol_by_number(token_value));
        }
        return out;
    }
    std::vector<Symbol *> values;
};

TEST_F(LexerTest, NumbersAreIntOrFloatConstants) {
    EXPECT_EQ(tokens("12 12.5 .5"), (std::vector<int>{263, 263, 263}));
    EXPECT_EQ(values[0]->type, TYPE_INT);
    EXPECT_EQ(values[0]->value.integer, 12);
    EXPECT_EQ(values[1]->type, TYPE_FLOAT);
    EXPECT_DOUBLE_EQ(values[1]->value.real, 12.5);
    EXPECT_EQ(values[2]->type, TYPE_FLOAT);
    EXPECT_DOUBLE_EQ(values[2]->value.real, 0.5);
    // The largest 32-bit integer is still accepted. The long number after it has a fraction, so it
    // becomes a float and escapes the integer limit.
    EXPECT_EQ(tokens("2147483647"), std::vector<int>{263});
    EXPECT_EQ(tokens("1000000000000000000000000000000.5"), std::vector<int>{263});
    EXPECT_DOUBLE_EQ(values[0]->value.real, 1e30);
}

TEST_F(LexerTest, AnIntegerAboveTheLimitIsFatal) {
    // Scanning is abandoned by an exception, so the words after the number are not reached.
    EXPECT_THROW(tokens("2147483648 rest\nnext"), ScriptAbort);
    EXPECT_EQ(errors(), std::vector<int>{-7});
}

TEST_F(LexerTest, DollarConstantsAreCutToCents) {
    // The third decimal is dropped: 1.005 becomes 1.00.
    EXPECT_EQ(tokens("$1.005 $2.5"), (std::vector<int>{263, 263}));
    EXPECT_EQ(values[0]->type, TYPE_DOLLAR);
    EXPECT_DOUBLE_EQ(values[0]->value.real, 1.00);
    EXPECT_DOUBLE_EQ(values[1]->value.real, 2.50);
}

TEST_F(LexerTest, AmpersandBeforeALineFeedContinuesTheLine) {
    // The continued line gives no line feed token. With anything else after it, the ampersand is a
    // token of its own.
    EXPECT_EQ(tokens("a &\r\nb"), (std::vector<int>{261, 261}));
    EXPECT_EQ(tokens("a & b"), (std::vector<int>{261, '&', 261}));
    EXPECT_EQ(tokens("a\nb"), (std::vector<int>{261, 10, 261}));
}

TEST_F(LexerTest, CommentsNestAndALoneClosingBraceIsReported) {
    // The inner brace closes only the inner comment. A semicolon comment runs to the end of its
    // line but leaves the line feed, seen here as 10.
    EXPECT_EQ(tokens("{ outer { inner } still } x ; to the end\ny"),
              (std::vector<int>{261, 10, 261}));
    EXPECT_TRUE(errors().empty());
    // The stray brace is reported and skipped, and scanning goes on. A comment left open gives the
    // same error and swallows the rest of the text.
    EXPECT_EQ(tokens("} y"), std::vector<int>{261});
    EXPECT_EQ(errors(), std::vector<int>{-137});
    errors().clear();
    EXPECT_EQ(tokens("x { never closed"), std::vector<int>{261});
    EXPECT_EQ(errors(), std::vector<int>{-137});
}

TEST_F(LexerTest, AQuotedNameKeepsItsNumberSigns) {
    // The space belongs to the first name, so only two tokens come back.
    EXPECT_EQ(tokens("#a b# c"), (std::vector<int>{261, 261}));
    EXPECT_STREQ(values[0]->name, "#a b#");
    tokens("#open");
    EXPECT_EQ(errors(), std::vector<int>{-138});
}

TEST_F(LexerTest, StringsWithLineFeedsAreTextWithCrLf) {
    // Read beforehand, because the line check below is relative to wherever the counter stands.
    int line = compile_state().compiler_line;
    EXPECT_EQ(tokens("'a\nb' \"plain\" `%n` '100%'"), (std::vector<int>{263, 263, 263, 263}));
    EXPECT_EQ(values[0]->type, TYPE_TEXT);
    EXPECT_STREQ(values[0]->value.string, "a\r\nb");
    EXPECT_EQ(compile_state().compiler_line, line + 1); // only the source's line feed counts
    EXPECT_EQ(values[1]->type, TYPE_CHAR);
    EXPECT_STREQ(values[1]->value.string, "plain");
    // %n becomes a carriage return and line feed and makes the constant TYPE_TEXT, but it does not
    // advance the line counter. A percent sign at the end of a string stays as it is.
    EXPECT_EQ(values[2]->type, TYPE_TEXT);
    EXPECT_STREQ(values[2]->value.string, "\r\n");
    EXPECT_STREQ(values[3]->value.string, "100%");
}

TEST_F(LexerTest, AnUnclosedStringIsFatal) {
    EXPECT_THROW(tokens("'never closed"), ScriptAbort);
    EXPECT_EQ(errors(), std::vector<int>{-135});
}

TEST_F(LexerTest, KeywordsComeBackAsTheirCodes) {
    // func gives the same code as function, and def the same as remember.
    EXPECT_EQ(tokens("while if function func remember def and"),
              (std::vector<int>{280, 281, 288, 288, 340, 340, 348}));
}

TEST_F(LexerTest, DeclaredArgumentsAndLocalsAreNumbered) {
    // Arguments and locals are numbered separately from 1: a and b are arguments 1 and 2, and c is
    // local 1. The undeclared d stays an ordinary name.
    set_procedure_names_mode(true);
    set_declaring_args(true);
    EXPECT_EQ(tokens("a b"), (std::vector<int>{345, 345}));
    set_declaring_args(false);
    set_declaring_locals(true);
    EXPECT_EQ(tokens("c"), std::vector<int>{346});
    set_declaring_locals(false);
    set_text_source("b c d");
    EXPECT_EQ(next_token(), 345);
    EXPECT_EQ(token_value, 2);
    EXPECT_EQ(next_token(), 346);
    EXPECT_EQ(token_value, 1);
    EXPECT_EQ(next_token(), 261);
    set_declaring_locals(true);
    // The name is already an argument, so declaring it again as a local is fatal.
    EXPECT_THROW(tokens("a"), ScriptAbort);
    EXPECT_EQ(errors(), std::vector<int>{-140});
    // The mode and the name tables outlive the scan, so they are cleared for the tests that
    // follow.
    set_procedure_names_mode(false);
    clear_name_tables();
}

// Shared through a function because the console pump takes no argument that could carry the lines.
std::deque<std::string> &typed_lines() {
    static std::deque<std::string> lines;
    return lines;
}

bool type_next_line() {
    // False tells the scanner that the console has ended. Otherwise the line is delivered before
    // it is popped, since the pointer belongs to the string at the front.
    if (typed_lines().empty()) return false;
    deliver_console_line(typed_lines().front().c_str());
    typed_lines().pop_front();
    return true;
}

TEST_F(LexerTest, AnExclamationMarkReplaysTheHistoryLine) {
    typed_lines() = {"history_word", "!"};
    set_console_pump(type_next_line);
    set_console_source();
    EXPECT_EQ(next_token(), 261);
    int first = token_value;
    EXPECT_EQ(next_token(), 10);
    // Emptied here so that the search below can only find the text echoed by the replay.
    console_capture().clear();
    EXPECT_EQ(next_token(), 261);
    EXPECT_EQ(token_value, first);
    EXPECT_NE(console_capture().find("history_word"), std::string::npos);
    EXPECT_EQ(next_token(), 10);
    EXPECT_EQ(next_token(), TOKEN_END); // the console has ended
    // Removed so that no later test is fed from this queue.
    set_console_pump(nullptr);
}

} // namespace
