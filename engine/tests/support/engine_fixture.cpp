/*
 * Starts the engine once for the process and puts console, language, date and float settings back
 * to fixed values before each test, so that one test's changes do not reach the next.
 */
#include "engine_fixture.h"

#include "symbol.h"
#include "uint.h"

void EngineTest::SetUpTestSuite() {
    static bool started = false;
    if (started) return;
    // Set before the start is tried, so later test suites do not repeat a start that failed.
    started = true;
    init_engine_globals();
    ASSERT_EQ(engine_start(1, nullptr), 1) << "message file ZARN_RES. not found beside the tests";
    bind_well_known_symbols();
}

void EngineTest::SetUp() {
    set_console_output_hook(capture_console);
    console_capture().clear();
    set_expert_level(0);
    set_system_language(LANG_ENGLISH);
    set_date_order(1);
    set_century_base(2000);
    set_float_precision(14);
    set_float_fill(0);
    ERROREVENT = nil_symbol();
    ADDEVENT = nil_symbol();
    if (!message_file_is_open()) message_file_open();
}

void EngineTest::TearDown() {
    set_console_output_hook(nullptr);
}

Symbol *define_native_function(const char *name, NativeFunction fn) {
    Symbol *s = define_symbol(name, KIND_FUNCTION, TYPE_FLOAT, 0, nullptr);
    s->flags |= FLAG_NATIVE;
    s->value.native = reinterpret_cast<void *>(fn);
    return s;
}
