// Machine and compiler tests: a clean machine per test and a recorder of reported errors.
#pragma once

#include "engine_fixture.h"

#include <vector>

class ScriptTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Error codes that reached ERROREVENT, in order.
    static std::vector<int> &errors();
    // True when the console shows the text of error `code`.
    bool console_shows_error(int code) const;
    // A native function counting its calls; answers YESSYM.
    static Symbol *counter(const char *name, int *count);
};
