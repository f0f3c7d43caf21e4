// Multi-page TIFF files the tests write byte by byte, so that page counts and pixel values are
// known exactly.
#pragma once

#include <cstdint>
#include <vector>

// An uncompressed little-endian TIFF of `pages` grey pages, each width x height at 8 bits; the
// pixel i of page p is p * 40 + i * ramp (modulo 256).
std::vector<std::uint8_t> GreyTiff(int width, int height, int pages, int ramp);
