#include "builtins_test_support.h"

#include "app/program/window_layers.h"

namespace {
int keep_console_text(const char *text) {
    BuiltinsTestConsole() += text;
    return 1;
}
} // namespace

std::string &BuiltinsTestConsole() {
    static std::string text;
    return text;
}

void BuiltinsTest::SetUpTestSuite() {
    static bool registered = false;
    if (!registered) {
        RegisterBuiltins();
        InstallWindowLayers();
    }
    registered = true;
    set_console_output_hook(keep_console_text);
}

std::string BuiltinsTest::text_of(const char *variable) {
    Symbol *v = find_variable(variable);
    const char *text = value_text(v);
    int type = value_type(v);
    return (type == TYPE_CHAR || type == TYPE_TEXT) && text ? text : "";
}

int BuiltinsTest::int_of(const char *variable) {
    Symbol *v = find_variable(variable);
    return value_type(v) == TYPE_INT ? value_int(v) : -999999;
}
