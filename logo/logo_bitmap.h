// The logo bitmap files: plain bottom-up Windows BMP files, read whole into one block from
// their "BM" signature on. A file that is not such a bitmap counts as absent: the block is
// checked against the real file and every field against the block before any pixel is read.
#pragma once

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

constexpr const char *LOGO_HIGH_COLOUR_FILE = "zarnLOGH.SYS";
constexpr const char *LOGO_LOW_COLOUR_FILE = "zarnLOGL.SYS";

// The file as read: the size its header gives, plus 2 zero bytes. Empty when absent.
using LogoBlock = std::vector<std::uint8_t>;

struct LogoHeader {
    std::int32_t width = 0, height = 0;
    std::uint16_t bits_per_pixel = 0;
    std::uint32_t colour_count = 0; // entries of the colour table (0 above 8 bits per pixel)
    std::uint32_t pixel_offset = 0;
};

// The header of a block, or false when the block is not a plain bitmap that fits in it.
bool read_logo_header(const LogoBlock &block, LogoHeader &header);

// Reads the open file from its start; empty when it is not "BM", shorter than its size field,
// or its bitmap does not check.
LogoBlock read_logo_block(std::FILE *file);
// The file of that name in the folder; empty when it cannot be read or is no logo bitmap.
LogoBlock LoadLogoBitmap(const std::string &folder, const char *file_name);

// The files to try for a display depth (bits per pixel), in order.
struct LogoFileOrder {
    const char *first, *second;
};
LogoFileOrder logo_file_order(int display_depth);

// The block's picture: an indexed image with the file's colour table at 8 bits per pixel or
// fewer, RGB above. Null for an empty or unchecked block.
QImage logo_image(const LogoBlock &block);
