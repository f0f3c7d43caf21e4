// One reader plug-in (FUZZ_PLUGIN) on arbitrary bytes: verify, open, header, rows in bands,
// then the plug-in's own exports (pages, position, tags, best fit) when it has them. With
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
using Handle1 = std::int32_t (*)(MemHandle);

// Pictures past this many pixels are not read: the readers' own limit is far larger.
constexpr std::int64_t kMaxFuzzPixels = 1 << 22;

std::int32_t count_progress(std::uint32_t, std::int32_t, std::uint32_t) {
    return 1;
}

void read_frame(const PluginModule &m, MemHandle record) {
    MemHandle image = mem_alloc(zarn_effects::kImageHandleFlags, sizeof(zarn_effects::ImageHandle));
    auto *i = static_cast<zarn_effects::ImageHandle *>(mem_lock(image));
    std::memcpy(i->magic, "PV20", 4);
    i->transparencyMode = -1;
    if (m.fn<BuildHead>("PVDLbuildDIBhead")(record, i) == 1) {
        const std::int64_t w = i->width, h = i->height;
        std::uint16_t bits = 0;
        if (auto *head = static_cast<unsigned char *>(mem_lock(i->header))) {
            std::memcpy(&bits, head + 14, 2);
            mem_unlock(i->header);
            mem_unlock(i->header);
        }
        mem_free(i->header);
        if (w > 0 && h > 0 && w * h <= kMaxFuzzPixels && bits <= 32 &&
            m.fn<SetRow>("PVDLset_row")(record, 0) == 1) {
            const std::int32_t stride = static_cast<std::int32_t>(((w * bits + 31) / 32) * 4);
            std::vector<unsigned char> rows(std::size_t(stride) * 7);
            filters::PVDLProgressRecord progress{count_progress, 100, 0, 0, 0, 0, 0, image};
            for (std::int64_t y = 0; y < h; y += 7) {
                const std::int32_t n = static_cast<std::int32_t>(std::min<std::int64_t>(7, h - y));
                if (m.fn<ReadRows>("PVDLread_rows")(record, rows.data(), n, stride, 0, &progress) !=
                    1)
                    break;
            }
            m.fn<ReadRows>("PVDLread_rows")(record, rows.data(), 1, 5, 3, &progress);
        }
    }
    mem_unlock(image);
    mem_free(image);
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
    filter_host::ImageReader reader(*module);
    reader.verify(path);
    if (reader.open(path) == 1) {
        const MemHandle record = reader.record();
        const auto pages = module->fn<SetRow>("PVDLset_page");
        for (std::int32_t page = 0; page < (pages ? 3 : 1); ++page) {
            if (pages && pages(record, page) != 1) break;
            read_frame(*module, record);
        }
        if (auto tags = module->fn<TagInfo>("PVDLGetTagInfo")) {
            std::int32_t n = 0;
            tags(record, nullptr, &n);
            std::vector<char> text(std::size_t(n) + 1);
            tags(record, text.data(), &n);
        }
        if (auto fit = module->fn<BestFit>("PVDLBestFit")) {
            std::int32_t rect[4] = {0, 0, 100, 100};
            fit(record, rect);
        }
        module->fn<Handle1>("PVDLclose_keep")(record);
        module->fn<Handle1>("PVDLnew_open")(record);
    }
    reader.close();
    close(fd);
    return 0;
}
