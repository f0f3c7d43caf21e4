// What the readers of JPEG files share: the test that a file is whole, and the decoding
// shrink that still gives a picture at least the size it is wanted at.
#pragma once

#include <string>

namespace filter_host {

// The JPEG reader ends a file that stops early as if its end marker were there: a whole file
// has that marker after its last scan's start (no scan data holds either marker).
bool jpeg_file_whole(const std::string &path);

// The largest of the shrinks 8, 4 and 2 that keeps a width x height picture at least
// wanted_width x wanted_height; 1 when none does.
int decode_shrink(int width, int height, int wanted_width, int wanted_height);

} // namespace filter_host
