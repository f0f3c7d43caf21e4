// The program's side of the generator for its tests: the exports the program does not have
// yet, recording what the generator asked of them.
#pragma once

#include <string>
#include <vector>

struct TestHost {
    // One line per call: the export's name and its main argument.
    std::vector<std::string> calls;
    // The view's client size that HtmlGetViewClientRect answers.
    int view_width = 800;
    int view_height = 600;
};

TestHost &test_host();
