/*
 * Turns 8-bit colour values into display text and estimated inks, without a profile.
 */
#include "browser/viewer/colour_readout.h"

#include <algorithm>

QString WebColourText(int red, int green, int blue) {
    return QString::asprintf("#%.2X%.2X%.2X", unsigned(red), unsigned(green), unsigned(blue));
}

std::array<int, 4> EstimateCmyk(int red, int green, int blue) {
    // For 200, 100, 50 black is 55, and the inks become 0, 127 and 191.
    const int black = std::min({255 - red, 255 - green, 255 - blue});
    // Pure black has no room left for the other inks.
    if (black == 255) return {0, 0, 0, 255};
    const auto ink = [black](int value) {
        return int(double(255 - value - black) / double(255 - black) * 255.0);
    };
    return {ink(red), ink(green), ink(blue), black};
}

QString InkPercentText(int value) {
    // 0 gives 0%, 127 gives 50% and 255 gives 100%.
    return QString::asprintf("%d%%", int(double(value + 1) / 256.0 * 100.0));
}
