// The exports under measurement: one case each, with the peer operation it is compared with.
#pragma once

#include "bench_image.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Where a case leaves its result: in the image, in a new image handle, in a new bare block,
// or drawn through the device-context hook.
enum class Output { InPlace, Handle, Block, Drawn };

struct EffectCase {
    std::string name;
    int bits; // depth of the input image
    Output output;
    std::function<MemHandle(BenchImage &)> run; // the new handle or block, if any
    std::string peer;                           // peer case name, empty when none
};

// A hash of the result of `c` (the image, or the returned block, which it frees).
std::uint64_t take_result(const EffectCase &c, BenchImage &img, MemHandle result);

const std::vector<EffectCase> &effect_cases();
// The golden result hashes of the cases on the small fixture, by name.
std::uint64_t golden_hash(const std::string &name);
