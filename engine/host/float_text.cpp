/*
 * Turns a double into text by handing it to format_float.
 */
#include "engine/float_text.h"

#include "convert.h"

std::string float_char_text(double x) {
    return format_float(x);
}
