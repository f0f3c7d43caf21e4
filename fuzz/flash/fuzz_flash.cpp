// Feeds arbitrary bytes to the SWF reader as one movie, renders frames 0 and 1 into small
// buffers of 2, 3 and 4 bytes per pixel, then ticks the movie once so that frame actions,
// sprites, buttons (pointer and key events) and text fields bound to variables run too.
#include "swf/button.h"
#include "swf/movie.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    auto movie = swf::CreateMovie();
    movie->action_limit_ms = 20; // endless action loops would otherwise cost 5 s each
    int status = swf::FeedMovieData(*movie, 0, data, size);
    if (!(status & swf::kFeedHeader)) return 0;
    for (int bpp = 2; bpp <= 4; ++bpp) {
        const int width = 37, height = 23;
        std::vector<uint8_t> pixels(size_t(width) * height * bpp, 0xFF);
        swf::SnapshotTarget target;
        target.pixels = pixels.data();
        target.width = width;
        target.height = height;
        target.bytes_per_pixel = bpp;
        target.bytes_per_line = width * bpp;
        if (swf::CreateGraphicDevice(*movie, target) != swf::kDeviceOk) return 0;
        for (int frame = 0; frame < 2; ++frame)
            swf::RunFrameCommand(*movie, swf::kCmdGotoFrame, frame);
        if (bpp == 4) {
            swf::RunFrameCommand(*movie, swf::kCmdPlay | swf::kCmdTick, 0);
            // Over, down, up and a key on the first button, then a frame for what they set.
            for (swf::PointerEvent ev :
                 {swf::PointerEvent{1, 5, 5, 0}, swf::PointerEvent{2, 5, 5, 0},
                  swf::PointerEvent{3, 5, 5, 0}, swf::PointerEvent{5, 0, 0, 13}})
                swf::RunFrameCommand(*movie, swf::kCmdEvent, reinterpret_cast<intptr_t>(&ev));
            swf::RunFrameCommand(*movie, swf::kCmdPlay | swf::kCmdTick, 0);
        }
        movie->device.reset();
    }
    return 0;
}
