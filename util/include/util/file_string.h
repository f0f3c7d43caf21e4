// mero::FileString: a StdString that holds a path.
#pragma once

#include "util/std_string.h"

namespace mero {

class FileString : public StdString {
public:
    using StdString::StdString;
    explicit FileString(const StdString &text) : StdString(text) {}

    // The character just before the first ':' from the second character on, as it is
    // ("c" and "C" differ); 0 when there is none.
    char drive() const;
};

} // namespace mero
