/*
 * Finds a path's drive character; searching from 1 keeps `colon - 1` valid.
 */
#include "util/file_string.h"

namespace mero {

char FileString::drive() const {
    const std::size_t colon = find(':', 1);
    return colon == npos ? 0 : (*this)[colon - 1];
}

} // namespace mero
