// Small pictures made by the tests, written with the reference libraries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace filter_test {

// The PngSuite folder, or "" when it is not on this machine.
std::string pngsuite();
// A path to a small valid file of each input format, made on first use.
std::string sample_png();
std::string sample_gif();
std::string sample_jpeg();
std::string sample_sfw();
std::string sample_swf();

} // namespace filter_test
