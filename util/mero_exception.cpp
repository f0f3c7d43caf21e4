/*
 * Keeps its own copy of the message, with null stored as empty text.
 */
#include "util/mero_exception.h"

namespace mero {

MeroException::MeroException(const char *message) : message_(message ? message : "") {}

const char *MeroException::what() const noexcept {
    return message_.c_str();
}

} // namespace mero
