// The Seattle FilmWorks reader: its image record (the complete state of its own baseline
// decoder) and the steps behind its exports. The decoder holds one MCU row of each component.
#pragma once

#include "filters/common/input_plugin.h"

#include <cstdint>

namespace sfw_in {

constexpr std::int32_t kErrUnsupported = 8;
constexpr std::int32_t kUnsupported = 9;

struct HuffTable {
    std::uint8_t counts[17]; // codes of each length 1 to 16
    std::uint8_t symbols[256];
    std::uint32_t total;
    std::int32_t minCode[17], maxCode[18], valueIndex[17];
};

struct Component {
    std::uint8_t id, h, v, quant, dc, ac;
    std::int32_t predictor;
    MemHandle samples;   // one MCU row: (mcusPerRow * 8 * h) x (8 * v)
    MemHandle upsampled; // one MCU row at the largest factors
};

struct SfwRecord {
    filters::RecordHead head;
    std::int64_t startOffset;
    std::int32_t currentRow;
    std::uint16_t width, height;
    std::uint8_t precision, components, hMax, vMax, samplingKind;
    std::int64_t scanData;
    std::uint32_t mcusPerRow, mcuRows;
    std::uint16_t restartInterval;
    std::uint32_t restartCountdown;
    std::uint32_t bits;
    std::int32_t bitCount;
    bool dataEnded, markerSeen;
    std::uint16_t quant[4][64]; // zigzag order
    bool quantDefined[4];
    Component component[3];
    std::int32_t heldMcuRow; // the MCU row in the buffers, -1 for none
    std::int32_t nextMcuRow;
    std::uint8_t input[512];
    std::uint32_t inputLength, inputAt;
};

// The four typical tables (luminance DC and AC as table 0, chrominance as table 1).
const HuffTable &builtin_table(bool ac, int id);
// Fills the decoding limits of a table from its counts.
bool build_table(HuffTable &t);
// Range-limited colour conversion of one pixel into blue, green, red.
void ycc_to_bgr(int y, int cb, int cr, std::uint8_t *out);

// Reads the header from the stream position into r; an export result.
std::int32_t read_header(SfwRecord &r, CIOParent *s);
// Allocates the component buffers; false without memory.
bool allocate_buffers(SfwRecord &r);
void free_buffers(SfwRecord &r);
// Positions at the scan data with a fresh decoder state.
bool rewind_scan(SfwRecord &r);
// Decodes the next MCU row into the buffers (reading past the data gives zeros).
bool decode_mcu_row(SfwRecord &r);

} // namespace sfw_in
