// Script tests with a fresh knowledge base as the current one.
#pragma once

#include "script_fixture.h"

#include "db.h"
#include "kelmem.h"
#include "symbol.h"
#include "unib.h"
#include "value.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class KbScriptTest : public ScriptTest {
protected:
    std::filesystem::path dir;
    std::string base;

    void SetUp() override {
        ScriptTest::SetUp();
        char pattern[] = "/tmp/frames_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        base = (dir / "kb").string();
        open_kb(base);
    }
    void TearDown() override {
        kb_close_all();
        current_kb = nullptr;
        std::filesystem::remove_all(dir);
        ScriptTest::TearDown();
    }
    void open_kb(const std::string &name) {
        current_kb = kb_open(name.c_str());
        ASSERT_NE(current_kb, nullptr) << db_error;
    }
    // The record's data with its zero byte, or "<none>".
    std::string record(const std::string &key) {
        std::size_t n = 0;
        void *data = kb_read_record(current_kb, key.c_str(), &n);
        if (!data) return "<none>";
        std::string bytes(static_cast<char *>(data), n);
        kel_free(data);
        return bytes;
    }
    void put_record(const std::string &key, const std::string &text) {
        ASSERT_EQ(kb_write_record(current_kb, key.c_str(), 0, text.c_str(), text.size() + 1), 0);
    }

public:
    static Symbol *frame(const char *name) {
        Symbol *s = lookup_symbol(name);
        return s != nil_symbol() ? s : define_symbol(name, KIND_VALUE, TYPE_INT, 0, nullptr);
    }
    // Runs this test executable again with only `test` selected and the knowledge base named
    // in the environment variable; expects that one test to pass.
    void run_in_fresh_process(const char *variable, const char *test) {
        std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string command = std::string(variable) + "='" + base + "' '" + exe +
                              "' --gtest_filter=" + test + " 2>&1";
        FILE *child = popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        std::string output;
        char chunk[4096];
        while (std::size_t n = fread(chunk, 1, sizeof chunk, child))
            output.append(chunk, n);
        EXPECT_EQ(pclose(child), 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    }
    static Symbol *chars(const char *t) {
        return find_or_make_constant(KIND_VALUE, TYPE_CHAR_OR_TEXT, 0, t);
    }
};
