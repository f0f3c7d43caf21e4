// mero::StdString: a plain string holder into which helpers write a text for the caller.
#pragma once

#include <cstddef>
#include <string>

namespace mero {

class StdString {
public:
    StdString() = default;
    StdString(const char *text);

    void Set(const char *text);
    const char *c_str() const { return text_.c_str(); }
    std::size_t Length() const { return text_.size(); }
    bool IsEmpty() const { return text_.empty(); }

private:
    std::string text_;
};

} // namespace mero
