// Readers of the comments that files carry besides camera data: IPTC news fields and the text
// chunks of PNG files. Each hands over the comment types it finds with their value bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct FoundComment {
    int type = 0;
    std::vector<std::uint8_t> value;
};

// The IPTC fields of a JPEG file's Photoshop segment or a layered picture's image resources.
void ReadIptcComments(const std::uint8_t *data, std::size_t size, std::vector<FoundComment> &out);
// The IPTC fields of a block of image resources, as a TIFF file keeps them in its own tag.
void ReadIptcResources(const std::uint8_t *data, std::size_t size, std::vector<FoundComment> &out);
// The IPTC fields of a bare record stream (a TIFF file's IPTC tag).
void ReadIptcRecords(const std::uint8_t *data, std::size_t size, std::vector<FoundComment> &out);
// The text chunks of a PNG file whose keywords name a comment type.
void ReadPngTextComments(const std::uint8_t *data, std::size_t size,
                         std::vector<FoundComment> &out);
