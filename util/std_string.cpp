#include "util/std_string.h"

namespace mero {

StdString::StdString(const char *text) {
    Set(text);
}

void StdString::Set(const char *text) {
    text_ = text ? text : "";
}

} // namespace mero
