// A home folder of a test's own: HOME and the XDG data, configuration and cache folders point
// into it while the object lives, and are put back as they were when it goes, so that a later
// test in the same process does not look into a folder that is gone.
#pragma once

#include <optional>
#include <string>

namespace testing_support {

class ScopedHome {
public:
    explicit ScopedHome(const std::string &home);
    ~ScopedHome();
    ScopedHome(const ScopedHome &) = delete;
    ScopedHome &operator=(const ScopedHome &) = delete;

private:
    struct Saved {
        const char *name;
        std::optional<std::string> value;
    };
    Saved saved_[4];
};

} // namespace testing_support
