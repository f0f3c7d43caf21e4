/*
 * Turns a sound tag into a Sound character: read_sound takes the id, format flags and sample
 * count, sizes a zeroed buffer from them and fills it from the rest of the tag. Raw samples are
 * copied as they stand, while ADPCM first goes through decode_adpcm into a temporary 16-bit
 * buffer. Input that ends early leaves the tail of the buffer at zero.
 */
#include "sound.h"

#include "swf_parser.h"
#include "tag_readers.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace swf {

namespace {

const int kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Index adjustments, one table per code width, picked by width minus 2. Each is indexed by the
// code without its sign bit, so 4-bit codes need 8 entries.
const int kIndex2[2] = {-1, 2};
const int kIndex3[4] = {-1, -1, 2, 4};
const int kIndex4[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
const int kIndex5[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
const int *const kIndexTables[4] = {kIndex2, kIndex3, kIndex4, kIndex5};

// Reads bit fields, highest bit first. Unread bits sit at the top of buf_ and bits_ counts them.
// Callers must check has(n) before take(n), or bits_ goes negative; n must be 1 to 25, because
// refilling stops once more than 24 bits are held.
class AdpcmBits {
public:
    AdpcmBits(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    bool has(int n) const { return bits_ + int64_t(size_ - pos_) * 8 >= n; }
    uint32_t take(int n) {
        while (bits_ <= 24 && pos_ < size_) {
            buf_ |= uint32_t(data_[pos_++]) << (24 - bits_);
            bits_ += 8;
        }
        uint32_t v = buf_ >> (32 - n);
        buf_ <<= n;
        bits_ -= n;
        return v;
    }
    int32_t take_signed(int n) {
        uint32_t v = take(n);
        // Sets the bits above n when the field's top bit is set: 0x8000 read as 16 bits gives
        // -32768.
        return (v & (1u << (n - 1))) ? int32_t(v | (~0u << n)) : int32_t(v);
    }

private:
    const uint8_t *data_;
    size_t size_, pos_ = 0;
    uint32_t buf_ = 0;
    int bits_ = 0;
};

} // namespace

size_t decode_adpcm(const uint8_t *data, size_t size, bool stereo, size_t frames, int16_t *out,
                    size_t out_samples) {
    AdpcmBits bits(data, size);
    if (!bits.has(2)) return 0;
    const int n = int(bits.take(2)) + 2;
    const int *index_table = kIndexTables[n - 2];
    const int channels = stereo ? 2 : 1;
    int sample[2] = {0, 0}, index[2] = {0, 0};
    size_t written = 0, frame = 0;
    for (; frame < frames; ++frame) {
        // Frames 0, 4096, 8192 and so on carry a full sample and a step index per channel instead
        // of a code, and that sample is itself output.
        bool header = frame % 4096 == 0;
        for (int ch = 0; ch < channels; ++ch) {
            if (header) {
                if (!bits.has(22)) return frame;
                sample[ch] = bits.take_signed(16);
                index[ch] = int(bits.take(6));
            } else {
                if (!bits.has(n)) return frame;
                uint32_t code = bits.take(n);
                int step = kStepTable[std::clamp(index[ch], 0, 88)];
                uint32_t sign = 1u << (n - 1);
                // Each magnitude bit adds a halved step, from the highest down. With 4-bit codes,
                // index 0 (step 7) and code 5, delta is 0 + 7 + 1 = 8, and the index then moves up
                // by 4.
                int delta = step >> (n - 1);
                for (int k = 0; k < n - 1; ++k)
                    if (code & (sign >> (k + 1))) delta += step >> k;
                sample[ch] =
                    std::clamp(sample[ch] + ((code & sign) ? -delta : delta), -32768, 32767);
                index[ch] = std::clamp(index[ch] + index_table[code & (sign - 1)], 0, 88);
            }
            if (written >= out_samples) return frame;
            out[written++] = int16_t(sample[ch]);
        }
    }
    return frame;
}

void read_sound(SwfParser &parser, BitParser &tag) {
    auto sound = std::make_unique<Sound>(tag.u16());
    uint8_t flags = tag.u8();
    sound->sample_count = tag.u32();
    if (tag.overrun()) return;
    static const int kRates[4] = {5500, 11000, 22000, 44000};
    sound->rate = kRates[(flags >> 2) & 3];
    sound->bytes_per_sample = (flags & 0x02) ? 2 : 1;
    sound->stereo = flags & 0x01;
    const size_t channels = sound->stereo ? 2 : 1;
    const bool adpcm = flags & 0x10;
    // ADPCM always decodes to 16-bit samples, whatever the sample-size bit says.
    const size_t bytes = adpcm ? 2 : size_t(sound->bytes_per_sample);
    // The product is formed in 64 bits so that a huge sample count cannot wrap around and pass the
    // limit.
    if (uint64_t(sound->sample_count) * channels * bytes > kMaxSoundBytes) return;
    sound->samples.assign(size_t(sound->sample_count) * channels * bytes, 0);
    if (adpcm) {
        std::vector<int16_t> pcm(size_t(sound->sample_count) * channels);
        decode_adpcm(tag.data() + tag.pos(), tag.left(), sound->stereo, sound->sample_count,
                     pcm.data(), pcm.size());
        if (!pcm.empty())
            std::memcpy(sound->samples.data(), pcm.data(), pcm.size() * sizeof(int16_t));
    } else if (flags & 0x20) {
        tag.u16(); // compressed format: the buffer stays silent
    } else {
        size_t n = std::min(sound->samples.size(), tag.left());
        if (n) std::memcpy(sound->samples.data(), tag.data() + tag.pos(), n);
    }
    parser.add_character(std::move(sound));
}

} // namespace swf
