// Helpers for the built-in tests: values made from short descriptions and answers read back.
#pragma once

#include "script_fixture.h"

#include <string>

// "s:abc" char, "t:abc" text, "i:12" int, "f:1.5" float, "nil" the nil symbol.
Symbol *value_of(const std::string &spec);
// "YES", "NO", "MU", "s:..." / "t:..." for char and text, "i:..." for int, "f:..." for float.
std::string answer_of(Symbol *v);
// Runs the native built-in called `name` on script-order arguments, as the machine does:
// arguments last first, released after the call unless one is the result.
std::string call_builtin_named(const char *name, std::initializer_list<std::string> args);
