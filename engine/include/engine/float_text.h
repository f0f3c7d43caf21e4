// A float's char text as the engine writes it, for hosts that show many numbers and need no
// value made for each.
#pragma once

#include <string>

// The general format at the engine's precision, with ".0" when the text has neither a point
// nor an exponent: the text the char conversion of a float value gives.
std::string float_char_text(double x);
