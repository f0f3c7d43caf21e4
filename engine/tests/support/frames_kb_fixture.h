// Script tests with a fresh knowledge base as the current one.
#pragma once

#include "script_fixture.h"

#include "db.h"
#include "kb_records.h"
#include "symbol.h"
#include "unib.h"
#include "value.h"

#include "testing/child_process.h"
#include "testing/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class KbScriptTest : public ScriptTest {
protected:
    testing_support::TempFolder folder{"frames"};
    std::string base = folder.file("kb");

    void SetUp() override {
        ScriptTest::SetUp();
        open_kb(base);
    }
    void TearDown() override {
        kb_close_all();
        current_kb = nullptr;
        ScriptTest::TearDown();
    }
    void open_kb(const std::string &name) {
        current_kb = kb_open(name.c_str());
        ASSERT_NE(current_kb, nullptr) << db_error;
    }
    // The record's data with its zero byte, or "<none>".
    std::string record(const std::string &key) { return record_data(current_kb, key); }
    void put_record(const std::string &key, const std::string &text) {
        ASSERT_EQ(kb_write_record(current_kb, key.c_str(), 0, text.c_str(), text.size() + 1), 0);
    }

public:
    static Symbol *frame(const char *name) {
        Symbol *s = lookup_symbol(name);
        return s != nil_symbol() ? s : define_symbol(name, KIND_VALUE, TYPE_INT, 0, nullptr);
    }
    // Closes the knowledge base, so that its files are whole, and runs this test executable
    // again with only `test` selected and the knowledge base named in the environment
    // variable; expects that one test to pass. The other side is a disabled test, so that it
    // runs only here.
    void run_in_fresh_process(const char *variable, const char *test) {
        kb_close_all();
        current_kb = nullptr;
        testing_support::ChildRun run;
        run.argv = {std::filesystem::read_symlink("/proc/self/exe").string(),
                    "--gtest_also_run_disabled_tests", std::string("--gtest_filter=") + test};
        run.environment = {std::string(variable) + "=" + base};
        testing_support::ChildResult child = testing_support::run_child(run);
        EXPECT_TRUE(child.exited_with(0)) << child.output;
        EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
    }
    static Symbol *chars(const char *t) {
        return find_or_make_constant(KIND_VALUE, TYPE_CHAR_OR_TEXT, 0, t);
    }
};
