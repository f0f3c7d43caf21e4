// Running script text against the registered built-ins and reading what it left behind.
#pragma once

#include "window_test_support.h"

#include "builtins/application_builtin_table.h"

#include "engine/uint.h"

#include <string>

// The built-ins are registered and the window layers installed once for the whole test
// program, as the program's entry does; the engine's console output
// is kept so that tests can read the errors a script reported.
std::string &BuiltinsTestConsole();

class CMerowndApp;
// The application object of the test program, made on first use and kept to its end, since
// it shares the engine's memory with the tests.
CMerowndApp &TestApplicationObject();

class BuiltinsTest : public WindowListTest {
protected:
    static void SetUpTestSuite();
    // Opens a copy of a knowledge base for the suite, so that what its procedures save leaves
    // the built one alone; the startup procedure a suite before read from another one is let
    // go first, so that this one's is read.
    static int open_suite_knowledge_base(const char *name);
    void SetUp() override { BuiltinsTestConsole().clear(); }
    static const std::string &console() { return BuiltinsTestConsole(); }

    // Runs the statements; 0 when the run stopped.
    static int run(const std::string &text) { return RunScriptText(text.c_str(), 0); }
    // The text of a global variable's value ("" for none).
    static std::string text_of(const char *variable);
    static int int_of(const char *variable);
    // Runs the statements, one a line; each must run.
    static void script(const std::string &text);
    // A frame of 640 by 480 and inside it the canvas page `name`, 400 by 300, whose
    // definition holds the given further slot lines; the page is opened and drawn.
    static CPR_WIN *open_page(const std::string &name, const std::string &slots);
};
