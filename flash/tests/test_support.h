// Helpers shared by the tests: movies written to temporary files, snapshots into buffers.
#pragma once

#include "spelwyn.h"
#include "swf_writer.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace swftest {

// The background colour of a snapshot.
constexpr uint32_t kWhite = 0xFFFFFF;

// A movie written to a temporary file, removed again when the fixture goes.
class MovieFile {
public:
    explicit MovieFile(const Bytes &bytes) {
        char name[] = "/tmp/flash_test_XXXXXX";
        int fd = mkstemp(name);
        path_ = name;
        if (fd >= 0) {
            if (write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) path_.clear();
            close(fd);
        }
    }
    ~MovieFile() { std::remove(path_.c_str()); }
    const char *path() const { return path_.c_str(); }

private:
    std::string path_;
};

struct Picture {
    int width, height, bpp;
    std::vector<uint8_t> pixels;
    int result;
    int error;
    // 24-bit pictures: the colour at (x, y) as 0xRRGGBB.
    uint32_t at(int x, int y) const {
        const uint8_t *p = &pixels[size_t(y) * width * bpp + size_t(x) * bpp];
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
};

inline Picture snapshot(const Bytes &movie, int frame, int width, int height, int bpp = 3,
                        uint8_t fill = 0xFF) {
    MovieFile file(movie);
    Picture pic{width, height, bpp, std::vector<uint8_t>(size_t(width) * height * bpp, fill),
                -2,    -1};
    SnapshotHandle *h = SkivFlashOpen(file.path());
    if (!h) {
        pic.error = SkivFlashLastError();
        return pic;
    }
    pic.result = SkivFlashSnapshot(h, frame, pic.pixels.data(), width, height, bpp, width * bpp);
    pic.error = SkivFlashLastError();
    SkivFlashClose(h);
    return pic;
}

} // namespace swftest
