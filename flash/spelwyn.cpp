// The five exports over the SWF engine. The last error is kept per thread, since the media
// browser calls from a worker thread; no exception leaves a call.
#include "spelwyn.h"

#include "swf/movie.h"
#include "swf/swf_parser.h"

#include <cstdio>
#include <memory>
#include <new>
#include <vector>

// Owns the movie and the file bytes it was fed from; both live until SkivFlashClose deletes the
// handle.
struct SnapshotHandle {
    std::unique_ptr<swf::FlashMovie> movie;
    std::vector<uint8_t> bytes;
    uint32_t spare = 0;
};

namespace {

// Zero is a real error code here (SKIV_ERR_OPEN), so success has to be compared with
// SKIV_ERR_NONE.
thread_local int32_t t_last_error = SKIV_ERR_NONE;

int32_t fail(int32_t code) {
    t_last_error = code;
    return -1;
}

// Reads the whole file; false with the error set when it cannot.
bool read_file(const char *path, std::vector<uint8_t> &out) {
    std::FILE *f = std::fopen(path, "rb");
    if (!f) {
        t_last_error = SKIV_ERR_OPEN;
        return false;
    }
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    ok = size >= 0 && size_t(size) <= swf::kMaxMovieBytes && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(size_t(size));
        ok = std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    // size is negative only when seeking or telling failed, which counts as an open error. A file
    // that is too large or reads short is reported as not being a movie.
    if (!ok) t_last_error = size < 0 ? SKIV_ERR_OPEN : SKIV_ERR_NOT_MOVIE;
    return ok;
}

} // namespace

extern "C" SnapshotHandle *SkivFlashOpen(const char *path) {
    t_last_error = SKIV_ERR_NONE;
    if (!path) {
        t_last_error = SKIV_ERR_NULL;
        return nullptr;
    }
    try {
        // The unique_ptr frees the half-built handle on each early return and on an exception;
        // release hands it to the caller only once the header has been read.
        auto handle = std::make_unique<SnapshotHandle>();
        handle->movie = swf::CreateMovie();
        if (!read_file(path, handle->bytes)) return nullptr;
        int status =
            swf::FeedMovieData(*handle->movie, 0, handle->bytes.data(), handle->bytes.size());
        // Only the header is required, so a movie whose later data is incomplete still opens.
        if (!(status & swf::kFeedHeader)) {
            t_last_error = SKIV_ERR_NOT_MOVIE;
            return nullptr;
        }
        return handle.release();
    } catch (const std::bad_alloc &) {
        t_last_error = SKIV_ERR_MEMORY;
    } catch (...) {
        t_last_error = SKIV_ERR_NOT_MOVIE;
    }
    return nullptr;
}

extern "C" int32_t SkivFlashClose(SnapshotHandle *handle) {
    t_last_error = SKIV_ERR_NONE;
    if (!handle) return fail(SKIV_ERR_NULL);
    delete handle;
    return 0;
}

extern "C" int32_t SkivFlashGetInfo(SnapshotHandle *handle, SkivFlashInfo *info) {
    t_last_error = SKIV_ERR_NONE;
    if (!handle || !handle->movie || !info) return fail(SKIV_ERR_NULL);
    swf::SwfParser *p = swf::level_parser(*handle->movie, 0);
    if (!p) return fail(SKIV_ERR_NULL);
    // The frame rectangle is in twips, 20 to a pixel: 11000 twips give 550. The subtraction is
    // done in 64 bits because the distance between two 32-bit edges may not fit in 32.
    info->width = int32_t((int64_t(p->frame_rect.xmax) - p->frame_rect.xmin) / 20);
    info->height = int32_t((int64_t(p->frame_rect.ymax) - p->frame_rect.ymin) / 20);
    info->rate = p->frame_rate;
    info->version = p->version;
    info->reserved = 0;
    info->frame_count = p->frame_count;
    return 0;
}

// Renders one frame by giving the movie a device over the caller's buffer, sending it to the frame
// and dropping the device again. The buffer is only borrowed for the call.
extern "C" int32_t SkivFlashSnapshot(SnapshotHandle *handle, int32_t frame, void *pixels,
                                     int32_t width, int32_t height, int32_t bytes_per_pixel,
                                     int32_t bytes_per_line) {
    t_last_error = SKIV_ERR_NONE;
    if (!handle || !handle->movie || !pixels) return fail(SKIV_ERR_NULL);
    if (width < 1 || height < 1) return fail(SKIV_ERR_SIZE);
    try {
        swf::SnapshotTarget target;
        target.pixels = static_cast<uint8_t *>(pixels);
        target.width = width;
        target.height = height;
        target.bytes_per_pixel = bytes_per_pixel;
        target.bytes_per_line = bytes_per_line;
        // A line of 100 pixels at 3 bytes needs a pitch of at least 300. Other pixel sizes skip
        // this test and are left to the device creation, whose result code becomes the last error.
        if (bytes_per_pixel >= 2 && bytes_per_pixel <= 4 &&
            int64_t(bytes_per_line) < int64_t(width) * bytes_per_pixel)
            return fail(SKIV_ERR_SIZE);
        int rc = swf::CreateGraphicDevice(*handle->movie, target);
        if (rc != swf::kDeviceOk) return fail(rc);
        swf::RunFrameCommand(*handle->movie, swf::kCmdGotoFrame, frame);
        // The target lives on this stack frame; the device must not outlive it.
        handle->movie->device.reset();
        return 0;
    } catch (const std::bad_alloc &) {
        return fail(SKIV_ERR_MEMORY);
    } catch (...) {
        return fail(SKIV_ERR_MEMORY);
    }
}

// Leaves the stored code alone, so it can be asked repeatedly; the other exports reset it on
// entry.
extern "C" int32_t SkivFlashLastError(void) {
    return t_last_error;
}
