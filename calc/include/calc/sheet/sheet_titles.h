// The generated titles of a sheet.
#pragma once

#include <string>

// Column 1 is "A", 26 "Z", 27 "AA", 703 "AAA": the column in bijective base 26.
std::string ColumnLetterName(int column);
