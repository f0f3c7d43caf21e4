// The texts of the viewer's colour read-out: the web colour and the CMYK estimate used when no
// colour profiles are on.
#pragma once

#include <QString>

#include <array>

// "#RRGGBB" in upper-case hexadecimal.
QString WebColourText(int red, int green, int blue);
// Cyan, magenta, yellow and black, each 0 to 255, from the smallest distance to white.
std::array<int, 4> EstimateCmyk(int red, int green, int blue);
// A 0 to 255 ink value as a whole percentage: 0 is "0%", 255 is "100%".
QString InkPercentText(int value);
