#include "fixtures.h"

#include <filesystem>

namespace filter_test {

std::string pngsuite() {
    return std::filesystem::is_directory(TESSARY_PNGSUITE) ? TESSARY_PNGSUITE : "";
}

std::string sample_png() {
    const std::string dir = pngsuite();
    return dir.empty() ? "" : dir + "/basn3p08.png";
}

} // namespace filter_test
