// The grammar's grouping and the exact code it compiles to, error recovery, and running
// compiled text through the script runner.
#include "code.h"
#include "lexer.h"
#include "opcodes.h"
#include "parser.h"
#include "runscript.h"
#include "script_fixture.h"
#include "stack.h"
#include "symbol.h"
#include "value.h"

namespace {

// Offers two ways in: compile() looks at the words of one statement without running them, while
// run() executes a script and answers what it printed. Each test starts with a reset compiler and
// an empty console.
class GrammarTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        reset_compiler();
        console_capture().clear();
    }
    void TearDown() override {
        clear_source();
        ScriptTest::TearDown();
    }
    // Compiles one line and answers its code words without running them.
    std::vector<CodeWord> compile(const char *text) {
        // Code is written from position 0, copied out, and the position is put back to 0, so the
        // next compile starts clean. For a procedure the copy is empty, because its code has moved
        // to the symbol.
        set_text_source(text);
        set_code_start(0);
        set_code_write_position(0);
        EXPECT_EQ(parse_statement(), 1);
        std::vector<CodeWord> code(code_at(0), code_at(code_write_position()));
        set_code_write_position(0);
        return code;
    }
    static CodeWord sym(const char *name) { return lookup_symbol(name)->number; }
    static CodeWord constant(int v) {
        // Finds the constant symbol the compiler already made for this value, so both sides of a
        // comparison carry the same number.
        return find_or_make_constant(KIND_VALUE, TYPE_INT, v, nullptr)->number;
    }
    std::string run(const char *text) {
        console_capture().clear();
        RunScriptText(text, 0);
        return console_capture();
    }
    std::int32_t int_of(const char *name) { return lookup_symbol(name)->value.integer; }
};

TEST_F(GrammarTest, TopLevelAssignmentCompilesToAssignAndPrint) {
    auto code = compile("gx = 1\n");
    // The value goes before the target. At top level the result is printed; inside a loop body, as
    // in the while test below, OP_POPFREE drops it instead.
    EXPECT_EQ(code, (std::vector<CodeWord>{OP_VARREF, constant(1), OP_VARPUSH, sym("gx"), OP_ASSIGN,
                                           OP_PRINT, OP_STOP}));
}

TEST_F(GrammarTest, AndOrSkipCountsPointPastTheirOwnOperator) {
    auto code = compile("ga and gb or gc\n");
    // Each 3 counts the words after the count itself: OP_VARREF, the symbol and the operator. A
    // skipped right side therefore lands on OP_ORTEST in the first case and on OP_PRINT in the
    // second.
    EXPECT_EQ(code, (std::vector<CodeWord>{OP_VARREF, sym("ga"), OP_ANDTEST, 3, OP_VARREF,
                                           sym("gb"), OP_AND, OP_ORTEST, 3, OP_VARREF, sym("gc"),
                                           OP_OR, OP_PRINT, OP_STOP}));
}

TEST_F(GrammarTest, WhileOffsetsCountFromTheWhileWord) {
    auto code = compile("while (gc) gs = 1\n");
    // With the while word at 0, the condition starts at 3 and ends in its OP_STOP at 5. The body
    // starts at 6 and ends at 12, and 13 is where execution goes on after the loop.
    EXPECT_EQ(code, (std::vector<CodeWord>{OP_WHILECODE, 6, 13, OP_VARREF, sym("gc"), OP_STOP,
                                           OP_VARREF, constant(1), OP_VARPUSH, sym("gs"), OP_ASSIGN,
                                           OP_POPFREE, OP_STOP, OP_STOP}));
}

TEST_F(GrammarTest, AProcedureBodyStartsWithItsLocalsAndEndsInProcret) {
    compile("function gf\nlocal la, lb\nargument aa\nreturn lb\n");
    Symbol *f = lookup_symbol("gf");
    ASSERT_EQ(f->kind, KIND_FUNCTION);
    const CodeWord *c = f->value.code;
    EXPECT_EQ((std::vector<CodeWord>(c, c + 6)),
              (std::vector<CodeWord>{OP_CREATELOC, 2, OP_LOCPUSH, 2, OP_FUNCRET, OP_PROCRET}));
    EXPECT_EQ(c[6], code_end_marker);
    EXPECT_EQ(code_write_position(), 0); // nothing left to run at the top level
    EXPECT_NE(f->source, nullptr);
}

TEST_F(GrammarTest, ReturnInsideDirectStatementsPopsTheirDevices) {
    compile("command gdirect\nbegin\ndirect direct return\nto screen\nto screen\nend\n");
    const CodeWord *c = lookup_symbol("gdirect")->value.code;
    // createloc 0, directcode S Y Z, directcode S Y Z, popdev popdev procret
    EXPECT_EQ(c[2], OP_DIRECTCODE);
    EXPECT_EQ(c[6], OP_DIRECTCODE);
    // Two directs are open at the return, so two OP_POPDEV come before OP_PROCRET.
    EXPECT_EQ((std::vector<CodeWord>(c + 10, c + 13)),
              (std::vector<CodeWord>{OP_POPDEV, OP_POPDEV, OP_PROCRET}));
}

TEST_F(GrammarTest, PowerGroupsToTheRight) {
    // The power part is 256, times 3 is 768, plus 2 is 770.
    EXPECT_NE(run("gp = 2 + 3 * 4 ^ 2 ^ 2").find("770"), std::string::npos);
    EXPECT_EQ(numeric_value(lookup_symbol("gp")), 770);
}

TEST_F(GrammarTest, CallsTakeArgumentsWithoutParentheses) {
    run("function gsub\nargument a, b\nreturn a - b * b");
    // 10 - 3 * 3 is 1. The bracketed form below is a syntax error, because brackets hold one
    // expression and not an argument list.
    EXPECT_EQ(run("gsub 10, 3"), "\t1\r\n");
    EXPECT_TRUE(errors().empty());
    run("gsub(10, 3)");
    EXPECT_EQ(errors(), std::vector<int>{-32});
    errors().clear();
    // a f b + c is f(a, b + c); a + b f c is a + f(b, c)
    EXPECT_EQ(run("1 gsub 2 + 3"), "\t-24\r\n");
    EXPECT_EQ(run("1 + 5 gsub 2"), "\t2\r\n");
}

// Counts up to the first whole number whose square reaches x, so it is exact for perfect squares
// such as 16 and 25 and would give 4 for 10.
Symbol *test_sqrt(Symbol *v) {
    double x = numeric_value(v);
    double r = 0;
    while (r * r < x)
        r += 1;
    return new_float_value(nullptr, r);
}

TEST_F(GrammarTest, APrefixBuiltinTakesTheWholeExpression) {
    Symbol *b = lookup_symbol("gsqrt");
    // Defined only when the name is not known yet; the native pointer is set in both cases.
    if (b == nil_symbol()) b = define_symbol("gsqrt", KIND_BUILTIN1, TYPE_FLOAT, 0, nullptr);
    b->value.native = reinterpret_cast<void *>(test_sqrt);
    // The first line takes the root of 25. The brackets in the second end the argument early,
    // giving 4 + 9.
    run("gq1 = gsqrt 16 + 9\ngq2 = (gsqrt 16) + 9");
    EXPECT_EQ(numeric_value(lookup_symbol("gq1")), 5);
    EXPECT_EQ(numeric_value(lookup_symbol("gq2")), 13);
}

TEST_F(GrammarTest, AnIfWithoutElseTakesTheFollowingLineFeed) {
    run("gi1 = 0\ngi2 = 0");
    // The line feed after the statement is consumed while looking for an else, so gi2 follows with
    // no separator and is refused. The blank line in the next run supplies the missing one.
    run("if (yes) gi1 = 1\ngi2 = 2");
    EXPECT_EQ(errors(), std::vector<int>{-32});
    errors().clear();
    run("if (yes) gi1 = 1\n\ngi2 = 2");
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(int_of("gi1"), 1);
    EXPECT_EQ(int_of("gi2"), 2);
    run("if (no) gi1 = 5\nelse gi1 = 6\n");
    EXPECT_EQ(int_of("gi1"), 6);
}

TEST_F(GrammarTest, AMissingFinalLineFeedIsASyntaxError) {
    // Goes straight to the scanner with no final line feed. Texts given to run() do not need one.
    set_text_source("gm = 1");
    EXPECT_EQ(parse_statement(), 1);
    EXPECT_EQ(errors(), std::vector<int>{-32});
    // The words of the failed statement are dropped, so nothing of it can run.
    EXPECT_EQ(code_write_position(), code_start());
    set_text_source("gm = 1\n");
    EXPECT_EQ(parse_statement(), 1);
    // Discards the compiled statement, so the following call shows that the end of the text
    // answers 0.
    set_code_write_position(code_start());
    EXPECT_EQ(parse_statement(), 0);
}

TEST_F(GrammarTest, ASyntaxErrorSkipsTheLineAndReportsWhereItWas) {
    run("gr = 1\ngr = ( 2 +\ngr = 3");
    EXPECT_EQ(errors(), std::vector<int>{-32});
    EXPECT_EQ(int_of("gr"), 3);
    EXPECT_EQ(last_report().value_text, "line feed");
    EXPECT_EQ(last_report().line_text, "gr = ( 2 +");
    EXPECT_EQ(last_report().line, 2);
    errors().clear();
    run("gr = 4 )\ngr = 5");
    EXPECT_EQ(errors(), std::vector<int>{-32});
    EXPECT_EQ(last_report().value_text, ")");
    EXPECT_EQ(last_report().column, 6);
    EXPECT_EQ(int_of("gr"), 5);
}

TEST_F(GrammarTest, ReturnOutsideAProcedureIsASyntaxError) {
    run("return 1\ngrt = 1");
    EXPECT_EQ(errors(), std::vector<int>{-32});
    EXPECT_EQ(int_of("grt"), 1);
}

TEST_F(GrammarTest, LocalsAndRecursionRun) {
    // The call takes n - 1 as its whole argument, so the product is n * gfact(n - 1). The blank
    // line ends the if, which has no else.
    run("function gfact\nargument n\nlocal r\nbegin\nr = 1\nif (n gt 1) r = n * gfact n - 1\n\n"
        "return r\nend");
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(run("gfact 10"), "\t3628800\r\n");
    // Nothing may be left on the value stack after ten nested calls.
    EXPECT_EQ(vm_depth(), 0);
}

TEST_F(GrammarTest, IndirectCallsNameTheirCallee) {
    run("function gtwice\nargument a\nreturn a * 2\ngname = 'gtwice'");
    // The string held by gname picks the function, which gets 21. When the string names a
    // variable, as below, its value is used: 7 + 1.
    EXPECT_EQ(run("@ gname 21"), "\t42\r\n");
    run("gvalue = 7\ngn2 = 'gvalue'");
    EXPECT_EQ(run("@ gn2 + 1"), "\t8\r\n");
}

TEST_F(GrammarTest, EventBracketsAndAttachCompile) {
    auto code = compile("[ga + gb]\n");
    EXPECT_EQ(code.front(), OP_DISEVENT);
    EXPECT_EQ(code[code.size() - 3], OP_ENEVENT);
    // The rhs demon runs on assignment and its return value is what gets stored: 1 + 100. After
    // the detach the plain 1 is stored.
    run("function gdemon\nargument v, o\nreturn v + 100\nattach gdemon rhs gdv\ngdv = 1");
    EXPECT_EQ(int_of("gdv"), 101);
    run("detach rhs gdv\ngdv = 1");
    EXPECT_EQ(int_of("gdv"), 1);
}

} // namespace
