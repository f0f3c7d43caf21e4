// Tests that look inside the engine load a movie and attach a device of their own.
#pragma once

#include "swf_writer.h"

#include "swf/movie.h"
#include "swf/swf_parser.h"

#include <memory>
#include <vector>

namespace swftest {

struct LoadedMovie {
    std::unique_ptr<swf::FlashMovie> movie;
    std::vector<uint8_t> pixels;
    swf::SnapshotTarget target;

    LoadedMovie(const Bytes &file, int width, int height) {
        movie = swf::CreateMovie();
        swf::FeedMovieData(*movie, 0, file.data(), file.size());
        pixels.assign(size_t(width) * height * 3, 0xFF);
        target.pixels = pixels.data();
        target.width = width;
        target.height = height;
        target.bytes_per_pixel = 3;
        target.bytes_per_line = width * 3;
        swf::CreateGraphicDevice(*movie, target);
    }
    swf::Program &root() { return *swf::root_timeline(*movie); }
    swf::SwfParser &parser() { return *swf::level_parser(*movie, 0); }
    int go_to(int frame) { return swf::RunFrameCommand(*movie, swf::kCmdGotoFrame, frame); }
    uint32_t at(int x, int y) const {
        const uint8_t *p = &pixels[(size_t(y) * target.width + size_t(x)) * 3];
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    // The entry at a depth of a display list, or null.
    static swf::DisplayEntry *at_depth(swf::DisplayList &dl, int depth) {
        for (auto &e : dl.entries)
            if (e->depth == depth) return e.get();
        return nullptr;
    }
};

} // namespace swftest
