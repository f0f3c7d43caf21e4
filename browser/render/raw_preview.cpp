// The raw coder's sample arithmetic; built into the browser for its tests and into the coder's
// module for its decodes.
#include "browser/render/raw_decoder.h"

#include <algorithm>

namespace RawPreview {

// Turns all first colours, then all second, then all third into triples: 1 2 3 4 5 6 becomes 1 3 5
// 2 4 6. Bytes beyond a multiple of three are left as 0.
std::vector<unsigned char> Interleave(const std::vector<unsigned char> &planes) {
    const std::size_t plane = planes.size() / 3;
    std::vector<unsigned char> samples(planes.size());
    for (std::size_t i = 0; i < plane * 3; ++i)
        samples[(i % plane) * 3 + i / plane] = planes[i];
    return samples;
}

// Stretches so that the largest sample becomes 255: 100 and 200 give 127 and 255. An all-zero
// input returns early, before the division.
std::vector<unsigned char> ScaleTo8Bits(const std::vector<unsigned short> &samples) {
    unsigned largest = 0;
    for (const unsigned short sample : samples)
        largest = std::max<unsigned>(largest, sample);
    std::vector<unsigned char> scaled(samples.size(), 0);
    if (largest == 0) return scaled;
    for (std::size_t i = 0; i < samples.size(); ++i)
        scaled[i] = static_cast<unsigned char>(samples[i] * 255u / largest);
    return scaled;
}

// Walks down from the brightest bin until more than one percent of the pixels are passed. For 1000
// pixels, with 4 in bin 4095 and 7 in bin 4094, the sum of 11 exceeds 10, so the result is 4094 *
// 16 = 65504.
int WhitePoint(const std::vector<unsigned> &histogram, long long pixels) {
    const long long most = (long long)(double(pixels) * 0.01);
    long long sum = 0;
    int bin = int(histogram.size()) - 1;
    for (; bin > 0; --bin) {
        sum += histogram[std::size_t(bin)];
        if (sum > most) break;
    }
    return bin * 16;
}

} // namespace RawPreview
