// Machine and compiler tests: a clean machine per test and a recorder of reported errors.
#pragma once

#include "engine_fixture.h"

#include <string>
#include <vector>

// What ERROREVENT received with the last report.
struct ErrorReport {
    std::string line_text;
    std::string value_text; // the token's printable name for syntax errors
    int column;
    int line;
};

class ScriptTest : public EngineTest {
public:
    static ErrorReport &last_report();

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
