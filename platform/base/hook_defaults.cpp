/*
 * Warns on stderr about each missing hook once per name, however often it is called. Names are
 * kept in order of first report, and callers receive a copy of the list.
 */
#include "platform/base/hook_defaults.h"

#include <cstdio>

namespace {

// Never destroyed: records destroyed at exit still call their hooks.
std::vector<std::string> &reported() {
    static auto *names = new std::vector<std::string>;
    return *names;
}

} // namespace

void ReportMissingHook(const char *entry) {
    std::vector<std::string> &names = reported();
    if (std::find(names.begin(), names.end(), entry) != names.end()) return;
    names.emplace_back(entry);
    std::fprintf(stderr, "tessary: no layer installed %s; it does nothing\n", entry);
}

std::vector<std::string> MissingHooksReported() {
    return reported();
}
