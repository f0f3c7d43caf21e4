/*
 * Checks the path of a message from its resource file to a text, and on into an error report. The
 * file tests write small message files into a temporary folder, point the environment at them,
 * call message_file_open and look records up with message_text. The environment is followed when
 * the file is opened, so a change of a variable needs a new open before it shows. The report tests
 * let report_error and report_fatal_error run with and without a procedure in ERROREVENT, which
 * records its arguments in variables of this file and answers what the test has set.
 */
#include "db.h"
#include "engine_fixture.h"
#include "errcodes.h"
#include "history.h"
#include "kbcode.h"
#include "message_file_writer.h"
#include "resource.h"
#include "stack.h"
#include "symbol.h"
#include "testing/temp_folder.h"
#include "value.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// One folder for the whole run, removed when the test program ends.
const std::filesystem::path &fixture_dir() {
    static const testing_support::TempFolder folder("tessary-msg");
    return folder.path();
}

// Writing to a name used before replaces what that path stands for, so the tests use different
// names. The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
// value.
std::string write_fixture(const std::string &name, std::vector<unsigned char> bytes) {
    std::string path = (fixture_dir() / name).string();
    EXPECT_TRUE(write_message_file(path, bytes));
    return path;
}

class MessageFileTest : public EngineTest {
protected:
    // The open message file and the environment belong to the whole process. Both variables must
    // go before the open, or it would find the test's file again; this runs even when a test
    // stopped at an ASSERT.
    void TearDown() override {
        unsetenv("ZARN_RES.");
        unsetenv("MERO_ENV");
        message_file_open(); // back to the file beside the program
        EngineTest::TearDown();
    }
};

} // namespace

TEST_F(MessageFileTest, RecordsAreFoundByBinarySearch) {
    // The records are given out of order, 9 before 1 and toke before src, while a search by
    // halving relies on sorted entries.
    std::vector<MessageRecord> records = {
        {"err", 9, "nine"}, {"err", 1, "one"}, {"toke", 300, "name"}, {"src", 7, " in %s"}};
    setenv("ZARN_RES.", write_fixture("ok", build_message_file(records)).c_str(), 1);
    ASSERT_EQ(message_file_open(), 0);
    EXPECT_STREQ(message_text("err", 9), "nine");
    EXPECT_STREQ(message_text("err", 1), "one");
    EXPECT_STREQ(message_text("toke", 300), "name");
    // A missing record gives a placeholder instead of null. It shows the type padded to four
    // characters, so "err" appears as "err " before the closing quote.
    EXPECT_STREQ(message_text("err", 2), "Resource (\"err \", 2) unavailable");
}

TEST_F(MessageFileTest, BadHeadersAreRefused) {
    std::vector<unsigned char> bytes = build_message_file({{"err", 1, "x"}});
    std::vector<unsigned char> bad_magic = bytes;
    // Flipping all bits of the byte makes it differ from the right one, whatever that is.
    bad_magic[0] ^= 0xFF;
    std::string path = write_fixture("magic", bad_magic);
    setenv("ZARN_RES.", path.c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(message_file_open(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Resource file (" + path + ") invalid format\n");

    std::vector<unsigned char> bad_version = bytes;
    // A wrong byte here also refuses the file, but nothing is written to standard error, unlike
    // the bad first byte above.
    bad_version[15] = 2;
    setenv("ZARN_RES.", write_fixture("version", bad_version).c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(message_file_open(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // The file ends after two bytes, before the byte at 15 changed above, so no whole header can
    // be read.
    setenv("ZARN_RES.", write_fixture("short", {0x3b, 0x84}).c_str(), 1);
    EXPECT_EQ(message_file_open(), -1);

    setenv("ZARN_RES.", "/nonexistent/zarn", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(message_file_open(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't open /nonexistent/zarn\n");
    // After a failed open no earlier file stays in use: the lookup gives the placeholder and the
    // console says that no file is open.
    EXPECT_STREQ(message_text("err", 9), "Resource (\"err \", 9) unavailable");
    EXPECT_NE(console_capture().find("No resource file open"), std::string::npos);
}

TEST_F(MessageFileTest, IndexOrDataOutsideTheFileIsAReadError) {
    std::vector<unsigned char> bytes = build_message_file({{"err", 1, "one"}});
    bytes[40 + 8] = 0x7F; // data offset far past the end
    setenv("ZARN_RES.", write_fixture("data", bytes).c_str(), 1);
    // The open succeeds although the offset is bad, because the data is reached at lookup. The
    // failure therefore shows up in message_text, as the placeholder and a console line.
    ASSERT_EQ(message_file_open(), 0);
    EXPECT_STREQ(message_text("err", 1), "Resource (\"err \", 1) unavailable");
    EXPECT_NE(console_capture().find("Error in reading resource file"), std::string::npos);
}

TEST_F(MessageFileTest, SearchOrderOfTheEnvironment) {
    auto dir = fixture_dir() / "env";
    std::filesystem::create_directories(dir / "etc");
    // MERO_ENV names a folder, and the file is expected at etc/zarn_res below it; ZARN_RES. names
    // the file itself.
    write_message_file((dir / "etc" / "zarn_res").string(),
                       build_message_file({{"err", 1, "from MERO_ENV"}}));
    setenv("MERO_ENV", dir.c_str(), 1);
    ASSERT_EQ(message_file_open(), 0);
    EXPECT_STREQ(message_text("err", 1), "from MERO_ENV");
    setenv("ZARN_RES.",
           write_fixture("full", build_message_file({{"err", 1, "from ZARN_RES."}})).c_str(), 1);
    // Both variables are set now, and the file named by ZARN_RES. wins.
    ASSERT_EQ(message_file_open(), 0);
    EXPECT_STREQ(message_text("err", 1), "from ZARN_RES.");
    unsetenv("ZARN_RES.");
    unsetenv("MERO_ENV");
    ASSERT_EQ(message_file_open(), 0) << "the default name is found beside the program";
    EXPECT_STREQ(message_text("err", 125), "Division by zero");
}

TEST_F(MessageFileTest, AFileInTheCurrentFolderIsNotTaken) {
    auto dir = fixture_dir() / "planted";
    std::filesystem::create_directories(dir);
    write_message_file((dir / "ZARN_RES.").string(), build_message_file({{"err", 125, "planted"}}));
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const char *path = std::getenv("PATH");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string old_path = path ? path : "";
    // The planted folder is now both the current folder and, through ".", the first entry of PATH,
    // so a search along either would meet the planted file.
    setenv("PATH", (".:" + old_path).c_str(), 1);
    // Results are kept and checked only after PATH and the current folder are back. A fatal check
    // before that would leave the test early and pass the changed state on to later tests.
    const int opened = message_file_open();
    const std::string text = message_text("err", 125);
    setenv("PATH", old_path.c_str(), 1);
    std::filesystem::current_path(before);
    ASSERT_EQ(opened, 0);
    EXPECT_EQ(text, "Division by zero") << "the file beside the program";
}

TEST_F(MessageFileTest, FormatsFromTheFileAreAppliedByTheEngine) {
    setenv("ZARN_RES.",
           write_fixture("formats", build_message_file({{"src", 12, "%d %s %s%n %x %% %ld\r\n"}}))
               .c_str(),
           1);
    ASSERT_EQ(message_file_open(), 0);
    // The arguments are texts, even for %d. "1" and "name" fill the first two places; the second
    // %s and %ld have no argument left and become empty. %n and %x stay as written, and %% gives
    // one percent sign.
    EXPECT_EQ(message_format("src", 12, {"1", "name"}), "1 name %n %x % \r\n");
    EXPECT_EQ(message_format("src", 12, {}), "  %n %x % \r\n");
}

// The knowledge base's own codes have separate numbers, while the two system errors share -780. A
// report finds its text under the number without the sign, as -125 gives record 125 below; the
// next test checks that records 773 and 779 to 781 exist.
TEST(KbErrorCodes, EveryFailureOfTheFilesHasACodeWithAText) {
    EXPECT_EQ(kb_error_code(DB_DAMAGED), -773);
    EXPECT_EQ(kb_error_code(DB_KEY_MISMATCH), -779);
    EXPECT_EQ(kb_error_code(DB_NO_FREE_ENTRY), -781);
    EXPECT_EQ(kb_error_code(ENOENT), -780);
    EXPECT_EQ(kb_error_code(EACCES), -780);
}

TEST_F(MessageFileTest, TheDeliveredFileHoldsEveryRecordTheEngineReads) {
    // A missing record is recognised by the word "unavailable" in the placeholder, so a real text
    // in these lists must not contain that word.
    for (int code :
         {1,   2,   3,   6,   7,   9,   16,  22,  32,  37,  38,  56,  76,  77,  79,  84,  89,  91,
          124, 125, 177, 769, 770, 771, 772, 773, 774, 775, 777, 778, 779, 780, 781, 782, 783, 784})
        EXPECT_EQ(std::string(message_text("err", code)).find("unavailable"), std::string::npos)
            << code;
    for (int n : {1, 2, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16})
        EXPECT_EQ(std::string(message_text("src", n)).find("unavailable"), std::string::npos) << n;
    for (int n : {1, 2, 3, 4})
        EXPECT_EQ(std::string(message_text("jap", n)).find("unavailable"), std::string::npos) << n;
}

using ErrorReportTest = EngineTest;

namespace {
// A native function takes no C parameters, so the answer to give and the arguments seen pass
// through these variables. Set the answer before each report that may call the procedure.
Symbol *error_event_answer = nullptr;
std::vector<std::string> error_event_texts;
std::vector<std::int32_t> error_event_numbers;

// Sorts the call's arguments, counted from 1, into ints and texts. Order is kept within each list
// but not between them. Both lists are emptied first, so they describe the latest call alone.
Symbol *error_event() {
    error_event_texts.clear();
    error_event_numbers.clear();
    for (int i = 1; i <= current_call_argument_count(); ++i) {
        Symbol *a = current_call_argument(i);
        if (a->type == TYPE_INT)
            error_event_numbers.push_back(a->value.integer);
        else
            error_event_texts.push_back(a->value.string ? a->value.string : "");
    }
    return error_event_answer;
}
} // namespace

TEST_F(ErrorReportTest, WithoutAnErrorProcedureSeverityDecides) {
    Symbol *object = define_symbol("err_object", KIND_VALUE, TYPE_INT, 0, nullptr);
    testing::internal::CaptureStderr();
    report_error(object, nil_symbol(), -15, 2);
    // The two outputs differ by one blank: the console has one between the object's name and the
    // line end, standard error does not.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "A char or text value is required\nerr_object\n");
    EXPECT_EQ(console_capture(), "A char or text value is required\nerr_object \n");
    report_error(nil_symbol(), nil_symbol(), -74, 3);
    EXPECT_THROW(report_fatal_error(nil_symbol(), nil_symbol(), -9), ScriptAbort);
    // Severity 0 depends on this depth: at 1 the report throws, at 0 the same report returns, as
    // the last call shows.
    compile_state().compile_depth = 1;
    EXPECT_THROW(report_error(nil_symbol(), nil_symbol(), -15, 0), ScriptAbort)
        << "severity 0 stops inside a script run";
    compile_state().compile_depth = 0;
    report_error(nil_symbol(), nil_symbol(), -15, 0);
}

TEST_F(ErrorReportTest, ErrorProcedureReceivesTheReportAndItsAnswerDecides) {
    set_expert_level(1);
    Symbol *handler = define_native_function("test_error_event", error_event);
    ERROREVENT = handler;
    Symbol *object = new_int_value("held", 4);
    // Taken before the report so that the check below can show that the call left the stack as it
    // was.
    int depth = vm_depth();

    error_event_answer = YESSYM;
    report_error(object, nil_symbol(), -125, 2);
    EXPECT_EQ(console_capture(), "") << "the procedure took the report over";
    EXPECT_EQ(vm_depth(), depth);
    // The object (int 4), severity, code, column and line; line, value, where and text.
    EXPECT_EQ(error_event_numbers, (std::vector<std::int32_t>{4, 2, -125, 0, 0}));
    ASSERT_EQ(error_event_texts.size(), 4u);
    EXPECT_EQ(error_event_texts[3], "Division by zero");
    EXPECT_EQ(object->kind, KIND_VALUE) << "the caller's temporary survives the call";
    EXPECT_EQ(object->value.integer, 4);

    // The procedure still answers yes here, and the fatal report throws all the same.
    EXPECT_THROW(report_fatal_error(nil_symbol(), nil_symbol(), -9), ScriptAbort);
    error_event_answer = new_int_value(nullptr, 0);
    EXPECT_THROW(report_fatal_error(nil_symbol(), nil_symbol(), -92), ScriptAbort)
        << "severity 1 abandons the run whatever the procedure answers";
    compile_state().compile_depth = 1;
    error_event_answer = new_int_value(nullptr, 0);
    report_error(nil_symbol(), nil_symbol(), -92, 0); // -92 goes on unless refused
    compile_state().compile_depth = 0;
    // A "no" stops the run even for severity 2, which went on when no procedure was set, and for
    // -92, which went on above with the answer 0.
    error_event_answer = NOSYM;
    EXPECT_THROW(report_error(nil_symbol(), nil_symbol(), -15, 2), ScriptAbort);
    EXPECT_THROW(report_error(nil_symbol(), nil_symbol(), -92, 0), ScriptAbort);

    // The procedure empties the list only when it is called, so the test empties it by hand. A
    // call would leave texts behind, and an empty list therefore shows that there was none.
    error_event_texts.clear();
    EXPECT_THROW(report_fatal_error(nil_symbol(), nil_symbol(), -89), ScriptAbort);
    EXPECT_TRUE(error_event_texts.empty()) << "out of memory never calls the procedure";
    EXPECT_NE(console_capture().find("Out of memory\nExecution stopped"), std::string::npos);
    release_value(object);
}

TEST_F(ErrorReportTest, SyntaxErrorsPassLineTokenColumnAndLine) {
    set_expert_level(1);
    ERROREVENT = define_native_function("test_syntax_event", error_event);
    error_event_answer = YESSYM;
    // The whole state is copied and put back before the checks, since ASSERT_GE could leave the
    // test early.
    CompileState saved = compile_state();
    compile_state().line_text = "x = = 2\r\nnext";
    compile_state().scan_start_column = 4;
    // The report gives 7 for this 8, so the line passed on is one less than the compiler's count.
    // The line text ends before its "\r\n", and the column goes through as 4.
    compile_state().compiler_line = 8;
    Symbol *token = new_int_value(nullptr, 300);
    report_error(nil_symbol(), token, ERR_SYNTAX, 2);
    compile_state() = saved;
    ASSERT_GE(error_event_texts.size(), 1u);
    EXPECT_EQ(error_event_texts[0], "x = = 2");
    // Severity, code, column and line. There is no int for the object, which is nil here, and the
    // token's 300 is not among the numbers.
    EXPECT_EQ(error_event_numbers, (std::vector<std::int32_t>{2, -32, 4, 7}));
    release_value(token);
}

TEST_F(MessageFileTest, EngineStartStopsClearlyWithoutTheMessageFile) {
    setenv("ZARN_RES.", "/nonexistent/zarn_res", 1);
    testing::internal::CaptureStderr();
    // The answer 0 means the engine did not start. The first line on standard error is the one a
    // failed open gives, and the second adds that the start was given up.
    EXPECT_EQ(engine_start(1, nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Can't open /nonexistent/zarn_res\nCould not open resource file.\n");
}
