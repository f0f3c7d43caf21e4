// The GIF reader's image record, its frame table and the steps behind its exports.
#pragma once

#include "filters/common/input_plugin.h"
#include "filters/gif_in/gif_lzw.h"

#include <cstdint>
#include <vector>

namespace gif_in {

constexpr std::int32_t kErrPrint = 6;
constexpr std::int32_t kErrSignature = 7;
constexpr std::int32_t kErrLines = 10;

struct FrameEntry {
    std::uint8_t descriptor[9]; // left, top, width, height (16-bit little-endian), packed
    std::int64_t tablePosition; // 0: no colour table
    std::uint8_t tableBits;     // size bits of that table (entries 2^(bits + 1))
    std::int64_t dataPosition;  // after the LZW code-size byte
    std::uint16_t delay;
    std::uint8_t disposal, userInput, codeSize;
    std::int32_t transparent;
};

struct GifRecord {
    filters::RecordHead head;
    std::int64_t startOffset;
    std::int64_t globalTable; // 0: none
    std::uint8_t globalBits;
    std::int32_t frameCount, loopCount;
    std::uint16_t screenWidth, screenHeight;
    std::uint32_t background;
    std::uint8_t colourResolution;
    MemHandle frames;  // frameCount + 1 FrameEntry
    MemHandle decoder; // LzwDecoder
    // The current frame.
    std::int32_t frame;
    FrameEntry current;
    std::uint16_t left, top, width, height;
    std::uint8_t packed;
    std::uint8_t bitsPerPixel;
    std::uint32_t bytesPerRow;
    std::int32_t rowsDecoded, rowsDelivered;
};

// Walks the blocks from the stream position and lists the images with their graphic control
// values, at most `limit` of them; false on a short image descriptor.
bool walk_frames(CIOParent *s, const GifRecord &r, std::vector<FrameEntry> &frames,
                 std::int32_t *loop_count, std::size_t limit);
// Makes frame `index` current and gives it a new decoder; false without memory.
bool select_frame(GifRecord &r, std::int32_t index);

} // namespace gif_in
