#include "testing/scoped_home.h"

#include <cstdlib>

namespace testing_support {

ScopedHome::ScopedHome(const std::string &home)
    : saved_{{"HOME", {}}, {"XDG_CONFIG_HOME", {}}, {"XDG_DATA_HOME", {}}, {"XDG_CACHE_HOME", {}}} {
    for (Saved &s : saved_)
        if (const char *value = std::getenv(s.name)) s.value = value;
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
}

ScopedHome::~ScopedHome() {
    for (const Saved &s : saved_) {
        if (s.value)
            ::setenv(s.name, s.value->c_str(), 1);
        else
            ::unsetenv(s.name);
    }
}

} // namespace testing_support
