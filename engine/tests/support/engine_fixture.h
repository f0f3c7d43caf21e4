// Starts the engine once per test process and captures console output.
#pragma once

#include "abort.h"
#include "compile_state.h"
#include "context.h"
#include "convert.h"
#include "init.h"
#include "resource.h"
#include "strtst.h"
#include "symbol_types.h"
#include "wellknown.h"

#include <gtest/gtest.h>
#include <string>

inline std::string &console_capture() {
    static std::string text;
    return text;
}

inline int capture_console(const char *text) {
    console_capture() += text;
    return 1;
}

class EngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
};

// Makes a native function procedure named `name` (kind 286, flag 0x1).
Symbol *define_native_function(const char *name, NativeFunction fn);
