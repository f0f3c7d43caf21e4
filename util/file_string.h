// mero::FileString: a path text compared without regard to case (ASCII letters), with the
// find, take, replace and erase operations the path helpers use.
#pragma once

#include <cstddef>
#include <string>

namespace mero {

class FileString {
public:
    static constexpr std::size_t npos = std::string::npos;

    FileString() = default;
    FileString(const char *text);
    FileString(std::string text);

    // Position of `c` at or after `from`, npos when absent.
    std::size_t Find(char c, std::size_t from = 0) const;
    // Up to `count` characters from `from`; empty when `from` is past the end.
    FileString Mid(std::size_t from, std::size_t count = npos) const;
    // Replaces up to `count` characters from `from` with `text`; nothing past the end.
    void Replace(std::size_t from, std::size_t count, const char *text);
    // Erases up to `count` characters from `from`.
    void Erase(std::size_t from, std::size_t count = npos);
    std::size_t Length() const { return text_.size(); }
    const char *c_str() const { return text_.c_str(); }

    // Case-blind comparison: negative, 0 or positive.
    int Compare(const FileString &other) const;
    bool operator==(const FileString &other) const { return Compare(other) == 0; }
    bool operator<(const FileString &other) const { return Compare(other) < 0; }

private:
    std::string text_;
};

} // namespace mero
