// Binds zarnImg by ordinal: the library is opened by absolute path from the program's folder
// and its ordinals are resolved through its ordinal table.
#pragma once

#include <cstdint>
#include <string>

class ZarnImgLibrary {
public:
    ZarnImgLibrary() = default;
    ~ZarnImgLibrary();
    ZarnImgLibrary(const ZarnImgLibrary &) = delete;
    ZarnImgLibrary &operator=(const ZarnImgLibrary &) = delete;

    // Opens "libzarnImg.so" from `folder` (the program's folder when empty); false with the
    // reason in error() when it is missing or has no ordinal table.
    bool load(const std::string &folder = "");
    // The function of `ordinal`, or null when not loaded or not exported.
    void *function(std::uint32_t ordinal) const;
    template <class F> F fn(std::uint32_t ordinal) const {
        return reinterpret_cast<F>(function(ordinal));
    }
    const std::string &error() const { return error_; }

private:
    void *handle_ = nullptr;
    const struct OrdinalExport *table_ = nullptr;
    std::uint32_t count_ = 0;
    std::string error_;
};
