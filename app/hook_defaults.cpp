/*
 * Reports a missing hook on stderr the first time its name comes up and remembers the name, so
 * repeats stay silent; callers can get a copy of the list.
 */
#include "app/hook_defaults.h"

#include <cstdio>

namespace {

std::vector<std::string> &reported() {
    static std::vector<std::string> names;
    return names;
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
