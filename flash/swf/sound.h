// Sound characters are decoded into memory but never played: the mixer has no output.
#pragma once

#include "character.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace swf {

// A sound whose samples would take more than this is dropped.
constexpr size_t kMaxSoundBytes = size_t(16) << 20;

class Sound final : public Character {
public:
    explicit Sound(uint16_t id) : Character(id, CharKind::Sound) {}
    int rate = 5500;
    int bytes_per_sample = 1;
    bool stereo = false;
    uint32_t sample_count = 0;
    std::vector<uint8_t> samples;
};

class SoundMixer {
public:
    void start_sound(Sound *) {}
    void stop_sounds() {}
    bool is_playing() const { return false; }
};

// Decodes up to frames sample frames of SWF ADPCM into out (16-bit, channels interleaved),
// never writing past out_samples values nor reading past size bytes. Returns frames decoded.
size_t decode_adpcm(const uint8_t *data, size_t size, bool stereo, size_t frames, int16_t *out,
                    size_t out_samples);

} // namespace swf
