/*
 * Gives a test a reset machine and hooks a native function into ERROREVENT that records reported
 * errors. The recorded codes, the last report and the call counters are function-local statics
 * shared by the tests of a process. SetUp empties only the codes, so a last report stays until
 * another error replaces it.
 */
#include "script_fixture.h"

#include "code.h"
#include "convert.h"
#include "kelmem.h"
#include "object_stack.h"
#include "resource.h"
#include "stack.h"
#include "symbol.h"
#include "value.h"

#include <map>

// Declared ahead because record_error is a free function and can't reach the protected
// ScriptTest::errors().
std::vector<int> &script_test_errors();

namespace {

std::string text_of_argument(int n) {
    Symbol *v = current_call_argument(n);
    char *text = value_to_string(v);
    // Copied before the text is freed; a null text becomes an empty string.
    std::string copy = text ? text : "";
    kel_free(text);
    return copy;
}

Symbol *record_error() {
    Symbol *code = current_call_argument(5);
    ScriptTest::last_report() = {text_of_argument(1), text_of_argument(3),
                                 integer_value(current_call_argument(7)),
                                 integer_value(current_call_argument(8))};

    script_test_errors().push_back(integer_value(code));
    return YESSYM;
}

std::map<Symbol *, int *> &counters() {
    static std::map<Symbol *, int *> table;
    return table;
}

Symbol *count_call() {
    // One native function serves every counter, so the running procedure's symbol tells which int
    // to raise.
    Symbol *running = current_procedure();
    if (counters().count(running)) ++*counters()[running];
    return YESSYM;
}

} // namespace

std::vector<int> &script_test_errors() {
    static std::vector<int> codes;
    return codes;
}

std::vector<int> &ScriptTest::errors() {
    return script_test_errors();
}

ErrorReport &ScriptTest::last_report() {
    static ErrorReport report;
    return report;
}

void ScriptTest::SetUp() {
    EngineTest::SetUp();
    errors().clear();
    vm_truncate(0);
    unwind_calls(0, 0);
    vm_set_stop(false);
    set_code_start(0);
    set_code_write_position(0);
    set_full_evaluation(false);
    set_trace_level(0);
    set_event_suppression(0);
    set_calculator_level(1);
    Symbol *recorder = lookup_symbol("ERROREVENT");
    if (recorder == nil_symbol()) recorder = define_native_function("ERROREVENT", record_error);
    ERROREVENT = recorder;
}

void ScriptTest::TearDown() {
    // Unhooked before the base teardown, so errors reported from there on don't reach the
    // recorder.
    ERROREVENT = nil_symbol();
    set_expert_level(0);
    EngineTest::TearDown();
}

bool ScriptTest::console_shows_error(int code) const {
    // Codes are negative and messages are looked up by the positive number: -39 asks for 39.
    return console_capture().find(message_text("err", -code)) != std::string::npos;
}

Symbol *ScriptTest::counter(const char *name, int *count) {
    Symbol *s = lookup_symbol(name);
    if (s == nil_symbol()) s = define_native_function(name, count_call);
    // The table keeps the pointer, so the int must outlive the function's calls; asking again for
    // a name redirects it to the new int.
    counters()[s] = count;
    return s;
}
