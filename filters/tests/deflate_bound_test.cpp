/*
 * Checks the deflate lower bound against what zlib really produces. The helpers build repeatable
 * buffers and measure their compressed length; one test compares the bound with that length over
 * many kinds of data, and the other checks that it is useful on noise and makes no claim past its
 * size limit.
 */
#include "filters/common/deflate_bound.h"
#include "filters/common/png_rows.h"
#include "testing/photo_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <zlib.h>

namespace {

// The buffer has the worst-case size, so compress2 cannot run out of room. size goes in as the
// capacity and comes back as the compressed length.
std::size_t compressed_length(const std::vector<std::uint8_t> &data) {
    std::vector<std::uint8_t> out(compressBound(data.size()));
    uLongf size = out.size();
    EXPECT_EQ(compress2(out.data(), &size, data.data(), data.size(), Z_DEFAULT_COMPRESSION), Z_OK);
    return size;
}

// A fixed seed gives the same bytes on every run. Fewer distinct values make the data easier to
// compress: 4 values need about 2 bits each, 256 need all 8.
std::vector<std::uint8_t> random_bytes(std::size_t n, unsigned values, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> data(n);
    for (auto &b : data)
        b = static_cast<std::uint8_t>(random() % values);
    return data;
}

} // namespace

// The bound never claims more than zlib gives, on buffers from incompressible to runs.
TEST(DeflateLowerBound, NeverAboveTheCompressedLength) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> data;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"one byte", {7}},
        {"three bytes", {1, 2, 3}},
        {"run", std::vector<std::uint8_t>(5000, 0x40)},
        {"random 100", random_bytes(100, 256, 1)},
        {"random 5000", random_bytes(5000, 256, 2)},
        {"random at the limit", random_bytes(filters::kDeflateBoundLimit, 256, 3)},
        {"four values", random_bytes(5000, 4, 4)},
        {"sixteen values", random_bytes(5000, 16, 5)},
    };
    // The pattern 0, 37, 74 up to 222 repeats every 7 bytes, so it has several byte values yet
    // compresses well through matches.
    std::vector<std::uint8_t> period(5000);
    for (std::size_t i = 0; i < period.size(); ++i)
        period[i] = static_cast<std::uint8_t>(i % 7 * 37);
    cases.push_back({"period of seven", period});
    // Rows of a photo under every filter: noise around gradients, the writer's real input.
    const std::size_t n = 1600 * 3;
    const std::vector<std::uint8_t> photo = testing_support::photo_pixels(1600, 40, 3);
    // Covers the five PNG filter types on the first, second and last of the 40 rows. Row 0 has no
    // row above it, so it passes a null pointer.
    for (int f = 0; f <= 4; ++f)
        for (std::size_t y : {0, 1, 39}) {
            std::vector<std::uint8_t> row(n);
            filters::filter_row(f, photo.data() + y * n, y ? photo.data() + (y - 1) * n : nullptr,
                                row.data(), n, 3);
            cases.push_back({"photo filter " + std::to_string(f) + " row " + std::to_string(y),
                             std::move(row)});
        }
    filters::DeflateLowerBound bound;
    for (const Case &c : cases) {
        const std::size_t exact = compressed_length(c.data);
        EXPECT_TRUE(bound.at_least(c.data.data(), c.data.size(), 0)) << c.name;
        // One byte more than the real length must be denied, or the bound would claim more than
        // zlib needs.
        EXPECT_FALSE(bound.at_least(c.data.data(), c.data.size(), exact + 1)) << c.name;
    }
}

TEST(DeflateLowerBound, RulesOutNoiseAndNothingPastTheLimit) {
    filters::DeflateLowerBound bound;
    const auto noise = random_bytes(5000, 256, 6);
    EXPECT_TRUE(bound.at_least(noise.data(), noise.size(), 4000));
    // Noise can be stored uncompressed in one block for 11 extra bytes: 2 of zlib header, 5 of
    // block header and 4 of checksum. So 5012 is one more than needed.
    EXPECT_FALSE(bound.at_least(noise.data(), noise.size(), 5000 + 12));
    const auto run = std::vector<std::uint8_t>(5000, 0);
    EXPECT_FALSE(bound.at_least(run.data(), run.size(), 100));
    // One byte past the limit even a minimum of 1 is denied: false means not proven, not that the
    // data is shorter.
    const auto longer = random_bytes(filters::kDeflateBoundLimit + 1, 256, 7);
    EXPECT_FALSE(bound.at_least(longer.data(), longer.size(), 1));
}
