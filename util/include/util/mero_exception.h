// mero::MeroException: the utility library's exception, thrown by value with a short text.
#pragma once

#include <exception>
#include <string>

namespace mero {

class MeroException : public std::exception {
public:
    explicit MeroException(const char *message);
    const char *what() const noexcept override;

private:
    std::string message_;
};

} // namespace mero
