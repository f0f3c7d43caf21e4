// Running a program as a child process without a shell: arguments are passed as they are,
// text goes to its standard input, and its output comes back with its exit status.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ChildRun {
    std::vector<std::string> argv;        // argv[0] is the program's path
    std::vector<std::string> environment; // "NAME=value" entries added to this process's own
    std::string input;                    // the whole of standard input
    bool merge_stderr = true;             // false: standard error is discarded
    std::string working_folder;           // empty: this process's own
};

struct ChildResult {
    int status = -1; // as waitpid reports it; -1 when the child could not be started
    std::string output;
    bool exited_with(int code) const;
};

ChildResult run_child(const ChildRun &run);

} // namespace testing_support
