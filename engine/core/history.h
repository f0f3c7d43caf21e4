// The engine's single error path: the text comes from the message file, the script's
// ERROREVENT procedure may take the report over, and the severity decides whether the
// running script is abandoned (severity 1 always is).
#pragma once

#include "symbol_types.h"

void report_error(Symbol *object, Symbol *value, int code, int severity);
