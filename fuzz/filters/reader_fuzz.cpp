// One reader plug-in (FUZZ_PLUGIN) on arbitrary bytes, through the stream entry points and the
// old descriptor ones (verify, init, open): header, rows in bands (only the first band of
// large pictures), then the plug-in's own exports (pages, position, animation,
// background, tags, best fit and the thumbnail it picks) when it has them. With
// FUZZ_FIX_PNG_CRC the chunk CRCs are made right first, so that mutations reach the rows.
#include "effects/image_handle.h"
#include "filters/common/progress.h"
#include "filters/host/image_reader.h"
#include "platform/base/movable_memory.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using filter_host::PluginModule;
using BuildHead = std::int32_t (*)(MemHandle, zarn_effects::ImageHandle *);
using SetRow = std::int32_t (*)(MemHandle, std::int32_t);
using ReadRows = std::int32_t (*)(MemHandle, unsigned char *, std::int32_t, std::int32_t,
                                  std::int32_t, filters::PVDLProgressRecord *);
using TagInfo = std::int32_t (*)(MemHandle, char *, std::int32_t *);
using BestFit = std::int32_t (*)(MemHandle, std::int32_t *);
using Position = void (*)(MemHandle, std::int32_t *, std::int32_t *);
using BkColor = std::int32_t (*)(MemHandle, std::uint32_t *);
using Handle1 = std::int32_t (*)(MemHandle);
using VerifyFd = std::int32_t (*)(const unsigned char *, std::int32_t);
using InitFd = std::int32_t (*)(const char *, MemHandle *, std::int32_t, std::int32_t,
                                std::int32_t);
using OpenFd = std::int32_t (*)(MemHandle, std::int32_t);

// Pictures up to this many pixels are read whole; larger ones up to kMaxBandedPixels only in
// their first band (seeking to the last one would decode all of them, seconds per input). A
// short file may declare a large picture whose rows all decode from its ended data: under the
// sanitizers and coverage a few million such pixels take longer than the fuzzing timeout.
constexpr std::int64_t kMaxWholePixels = 1 << 19;
constexpr std::int64_t kMaxBandedPixels = 1 << 23;
constexpr std::int32_t kBand = 7;

std::int32_t count_progress(std::uint32_t, std::int32_t, std::uint32_t) {
    return 1;
}

void read_band(const PluginModule &m, MemHandle record, std::vector<unsigned char> &rows,
               std::int32_t n, std::int32_t stride, filters::PVDLProgressRecord &progress) {
    m.fn<ReadRows>("PVDLread_rows")(record, rows.data(), n, stride, 0, &progress);
}

void read_rows(const PluginModule &m, MemHandle record, std::int64_t w, std::int64_t h,
               std::uint16_t bits, MemHandle image) {
    const std::int64_t pixels = w * h;
    if (w <= 0 || h <= 0 || pixels > kMaxBandedPixels || bits > 32) return;
    if (m.fn<SetRow>("PVDLset_row")(record, 0) != 1) return;
    const std::int32_t stride = static_cast<std::int32_t>(((w * bits + 31) / 32) * 4);
    std::vector<unsigned char> rows(std::size_t(stride) * kBand);
    filters::PVDLProgressRecord progress{count_progress, 100, 0, 0, 0, 0, 0, image};
    if (pixels <= kMaxWholePixels) {
        for (std::int64_t y = 0; y < h; y += kBand) {
            const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(kBand, h - y));
            if (m.fn<ReadRows>("PVDLread_rows")(record, rows.data(), n, stride, 0, &progress) != 1)
                break;
        }
    } else {
        read_band(m, record, rows, kBand, stride, progress);
    }
    m.fn<ReadRows>("PVDLread_rows")(record, rows.data(), 1, 5, 3, &progress);
}

void read_frame(const PluginModule &m, MemHandle record) {
    MemHandle image = mem_alloc(zarn_effects::kImageHandleFlags, sizeof(zarn_effects::ImageHandle));
    auto *i = static_cast<zarn_effects::ImageHandle *>(mem_lock(image));
    std::memcpy(i->magic, "PV20", 4);
    i->transparencyMode = -1;
    if (m.fn<BuildHead>("PVDLbuildDIBhead")(record, i) == 1) {
        std::uint16_t bits = 0;
        if (auto *head = static_cast<unsigned char *>(mem_lock(i->header))) {
            std::memcpy(&bits, head + 14, 2);
            mem_unlock(i->header);
            mem_unlock(i->header);
        }
        mem_free(i->header);
        read_rows(m, record, i->width, i->height, bits, image);
    }
    mem_unlock(image);
    mem_free(image);
}

// The picture a small best fit chose (a thumbnail), read at exactly its size.
void read_best_fit(const PluginModule &m, MemHandle record, BestFit fit) {
    std::int32_t rect[4] = {0, 0, 100, 100};
    if (fit(record, rect) != 1) return;
    const std::int64_t w = std::int64_t(rect[2]) + 1, h = std::int64_t(rect[3]) + 1;
    if (w <= 0 || h <= 0 || w * h > kMaxWholePixels) return;
    std::vector<unsigned char> rows(std::size_t(w * 3 * h));
    filters::PVDLProgressRecord progress{count_progress, 100, 0, 0, 0, 0, 0, 0};
    m.fn<ReadRows>("PVDLread_rows")(record, rows.data(), std::int32_t(h), std::int32_t(w * 3), 0,
                                    &progress);
}

void read_exports(const PluginModule &m, MemHandle record) {
    const auto pages = m.fn<SetRow>("PVDLset_page");
    for (std::int32_t page = 0; page < (pages ? 3 : 1); ++page) {
        if (pages && pages(record, page) != 1) break;
        read_frame(m, record);
        if (auto position = m.fn<Position>("PVDLGet_Position")) {
            std::int32_t left = 0, top = 0;
            position(record, &left, &top);
        }
    }
    if (auto animated = m.fn<Handle1>("PVDLIsAnimated")) animated(record);
    if (auto background = m.fn<BkColor>("PVDLGetBkColor")) {
        std::uint32_t colour = 0;
        background(record, &colour);
    }
    if (auto tags = m.fn<TagInfo>("PVDLGetTagInfo")) {
        std::int32_t n = 0;
        tags(record, nullptr, &n);
        std::vector<char> text(std::size_t(n) + 1);
        tags(record, text.data(), &n);
    }
    if (auto fit = m.fn<BestFit>("PVDLBestFit")) read_best_fit(m, record, fit);
}

// The stream entry points, as the imaging layer calls them.
void through_streams(const PluginModule &m, const std::string &path) {
    filter_host::ImageReader reader(m);
    reader.verify(path);
    if (reader.open(path) == 1) {
        const MemHandle record = reader.record();
        read_exports(m, record);
        m.fn<Handle1>("PVDLclose_keep")(record);
        m.fn<Handle1>("PVDLnew_open")(record);
    }
    reader.close();
}

// The descriptor entry points of older hosts, on the same open file.
void through_descriptors(const PluginModule &m, const std::string &path, int fd,
                         const std::uint8_t *data, std::size_t size) {
    unsigned char header[256] = {};
    if (size) std::memcpy(header, data, std::min(size, sizeof header));
    m.fn<VerifyFd>("PVDLverify_img")(header, fd);
    MemHandle record = 0;
    if (m.fn<InitFd>("PVDLinit_image")(path.c_str(), &record, fd, 0, 0) != 1) return;
    read_frame(m, record);
    m.fn<Handle1>("PVDLclose_keep")(record);
    if (m.fn<OpenFd>("PVDLopen")(record, fd) == 1) read_frame(m, record);
    m.fn<Handle1>("PVDLclose_keep")(record);
    m.fn<OpenFd>("PVDLopen")(record, -1);
    m.fn<Handle1>("PVDLclose_image")(record);
}

#ifdef FUZZ_FIX_PNG_CRC
std::uint32_t be32(const std::uint8_t *p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Writes the right CRC behind every whole chunk after the signature.
void fix_png_crcs(std::vector<std::uint8_t> &png) {
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint64_t length = be32(&png[at]);
        if (length > png.size() - at - 12) break;
        const auto sum = crc32(0, &png[at + 4], static_cast<uInt>(length + 4));
        std::uint8_t *crc = &png[at + 8 + length];
        for (int i = 0; i < 4; ++i)
            crc[i] = std::uint8_t(sum >> (24 - 8 * i));
        at += 12 + length;
    }
}
#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static auto module = PluginModule::load(FUZZ_PLUGIN, nullptr);
    if (!module) __builtin_trap();
    std::vector<std::uint8_t> bytes(data, data + size);
#ifdef FUZZ_FIX_PNG_CRC
    fix_png_crcs(bytes);
#endif
    const int fd = memfd_create("fuzz", MFD_CLOEXEC);
    if (fd < 0 || write(fd, bytes.data(), size) != ssize_t(size)) {
        if (fd >= 0) close(fd);
        return 0;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    through_streams(*module, path);
    through_descriptors(*module, path, fd, bytes.data(), size);
    close(fd);
    return 0;
}
