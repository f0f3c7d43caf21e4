/*
 * Drives a reader plug-in through its PVDL exports, which are looked up by name whenever they are
 * needed. Opening gives the plug-in a stream and keeps the record it returns in record_; the later
 * calls pass that record back until close() drops it, so an image must be opened first.
 * read_header takes the description alone, while read also decodes the rows in bands into storage
 * chosen by the caller. Status 1 means success throughout. find_reader tries the known plug-ins on
 * a file.
 */
#include "filters/host/image_reader.h"

#include "dataio/mero_create_io.h"
#include "effects/image_handle.h"
#include "filters/common/limits.h"
#include "filters/common/progress.h"
#include "platform/base/movable_memory.h"

#include <cstdio>
#include <cstring>

namespace filter_host {

namespace {

using Verify = std::int32_t (*)(const unsigned char *, CIOParent *);
using InitImage = std::int32_t (*)(const char *, MemHandle *, CIOParent *, std::int32_t,
                                   std::int32_t);
using Handle1 = std::int32_t (*)(MemHandle);
using SetRow = std::int32_t (*)(MemHandle, std::int32_t);
using BuildHead = std::int32_t (*)(MemHandle, zarn_effects::ImageHandle *);
using ReadRows = std::int32_t (*)(MemHandle, unsigned char *, std::int32_t, std::int32_t,
                                  std::int32_t, filters::PVDLProgressRecord *);
using ErrorString = std::int32_t (*)(char *, std::int32_t);

// A fresh ImageHandle block as the imaging library makes it.
MemHandle new_image_handle() {
    MemHandle h = mem_alloc(zarn_effects::kImageHandleFlags, sizeof(zarn_effects::ImageHandle));
    auto *image = static_cast<zarn_effects::ImageHandle *>(mem_lock(h));
    if (!image) return 0;
    std::memcpy(image->magic, "PV20", 4);
    // take_fields reads these two as frame count and loop count, so a plug-in that leaves them
    // alone yields one of each, and no transparent index.
    image->libWord84 = image->libWord92 = 1;
    image->transparencyMode = -1;
    mem_unlock(h);
    return h;
}

void take_fields(const zarn_effects::ImageHandle &i, Bitmap &b) {
    b.width = i.width, b.height = i.height;
    b.screenWidth = i.baseWidth, b.screenHeight = i.baseHeight;
    b.frameCount = i.libWord84, b.loopCount = i.libWord92;
    // Only the low 16 bits are the delay: 0x0002000A gives 10.
    b.delayTime = std::uint32_t(i.libWord96) & 0xFFFF;
    b.disposalMethod = i.libByte100, b.userInput = i.libByte101;
    b.transparentIndex = i.transparencyMode, b.transparentColor = i.keyColor;
    b.imageFlags = i.libWord112;
}

// Copies the header block out and frees it: the caller owns it once the plug-in made it.
bool take_head(MemHandle block, Bitmap &b) {
    const std::size_t size = mem_size(block);
    auto *p = static_cast<const std::uint8_t *>(mem_lock(block));
    // Anything under 40 bytes cannot hold a bitmap info header. The block is freed on this path as
    // well.
    if (!p || size < 40) {
        if (p) mem_unlock(block);
        mem_free(block);
        return false;
    }
    b.head.assign(p, p + size);
    mem_unlock(block);
    mem_free(block);
    std::int32_t width, height;
    std::uint16_t bits;
    // Width, height and bit count at their offsets in the bitmap info header.
    std::memcpy(&width, b.head.data() + 4, 4);
    std::memcpy(&height, b.head.data() + 8, 4);
    std::memcpy(&bits, b.head.data() + 14, 2);
    b.bits = bits;
    // Rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, which makes 8 words or 32
    // bytes.
    b.stride = static_cast<std::uint32_t>(((std::uint64_t(width) * bits + 31) / 32) * 4);
    return width > 0 && height > 0;
}

} // namespace

ImageReader::~ImageReader() {
    close();
}

namespace {

std::unique_ptr<CIOParent> read_stream(const std::string &path) {
    return std::unique_ptr<CIOParent>(
        MeroCreateIO(path.c_str(), kGenericRead, kFileShareRead | kFileShareWrite, 2, 0));
}

// Whether the plug-in recognises the stream's first bytes; the stream is left where the check
// left it.
bool recognises(const PluginModule &m, CIOParent &s) {
    auto f = m.fn<Verify>("PVDLnew_verify_img");
    if (!f) return false;
    unsigned char header[filters::kVerifyHeaderBytes] = {};
    std::uint32_t got = 0;
    s.Read(header, sizeof header, &got);
    // The check starts at offset 100, or at the end of what was read from a shorter file, whose
    // missing header bytes are zero.
    s.Seek(kSeekBegin, 100 < got ? 100 : got);
    return f(header, &s) == 1;
}

} // namespace

bool ImageReader::verify(const std::string &path) const {
    const std::unique_ptr<CIOParent> s = read_stream(path);
    return s && recognises(m_, *s);
}

std::int32_t ImageReader::open(const std::string &path, std::int64_t offset) {
    return open_stream(path, read_stream(path), offset);
}

// The result says whether the plug-in recognised the file, not whether it opened; that status is
// in `opened`, which is untouched when the result is false.
bool ImageReader::open_if_recognised(const std::string &path, std::int32_t &opened) {
    std::unique_ptr<CIOParent> s = read_stream(path);
    if (!s || !recognises(m_, *s)) return false;
    // The stream goes to the plug-in as a fresh one would: at its start, the file read once.
    opened = s->Seek(kSeekBegin, 0) ? open_stream(path, std::move(s), 0) : 4;
    return true;
}

std::int32_t ImageReader::open_stream(const std::string &path, std::unique_ptr<CIOParent> s,
                                      std::int64_t offset) {
    // Closing first lets one reader open several files in turn without leaking the previous
    // record.
    close();
    auto f = m_.fn<InitImage>("PVDLnew_init_image");
    if (!f) return 0;
    if (!s) return 4;
    MemHandle h = 0;
    // The plug-in owns the stream from here, whatever it answers.
    const std::int32_t r = f(path.c_str(), &h, s.release(), static_cast<std::int32_t>(offset), 0);
    // The record is kept on success alone, so close() and the destructor have nothing to do after
    // a failed open.
    record_ = r == 1 ? h : 0;
    return r;
}

std::int32_t ImageReader::set_page(std::int32_t index) {
    auto f = m_.fn<SetRow>("PVDLset_page");
    return f ? f(record_, index) : 0;
}

std::int32_t ImageReader::set_decode_scale(std::int32_t denominator) {
    auto f = m_.fn<SetRow>("PVDLSetDecodeScale");
    return f ? f(record_, denominator) : 0;
}

MemHandle ImageReader::embedded_thumbnail() {
    auto f = m_.fn<MemHandle (*)(MemHandle)>("PVDLGetExifThumbnail");
    return f ? f(record_) : 0;
}

void ImageReader::frame_position(std::int32_t &left, std::int32_t &top) {
    // Cleared first, so a plug-in without this export reports a frame at the origin.
    left = top = 0;
    if (auto f = m_.fn<void (*)(MemHandle, std::int32_t *, std::int32_t *)>("PVDLGet_Position"))
        f(record_, &left, &top);
}

std::int32_t ImageReader::read_header(Bitmap &out) {
    auto build = m_.fn<BuildHead>("PVDLbuildDIBhead");
    MemHandle image = new_image_handle();
    auto *i = static_cast<zarn_effects::ImageHandle *>(mem_lock(image));
    if (!i) return 6;
    std::int32_t r = build(record_, i);
    if (r == 1) {
        take_fields(*i, out);
        if (!take_head(i->header, out)) r = 3;
    }
    mem_unlock(image);
    mem_free(image);
    return r;
}

std::int32_t ImageReader::read(Bitmap &out, std::int32_t band) {
    return read(
        out,
        [&out](std::size_t bytes) {
            // Zero-filled, so rows that a failed or stopped read never reaches stay 0.
            out.rows.assign(bytes, 0);
            return out.rows.data();
        },
        band);
}

std::int32_t ImageReader::read(Bitmap &out, const RowStorage &storage, std::int32_t band,
                               const GoOn &go_on) {
    auto build = m_.fn<BuildHead>("PVDLbuildDIBhead");
    auto set_row = m_.fn<SetRow>("PVDLset_row");
    auto read_rows = m_.fn<ReadRows>("PVDLread_rows");
    MemHandle image = new_image_handle();
    auto *i = static_cast<zarn_effects::ImageHandle *>(mem_lock(image));
    if (!i) return 6;
    std::int32_t r = build(record_, i);
    if (r == 1) {
        take_fields(*i, out);
        if (!take_head(i->header, out)) r = 3;
    }
    mem_unlock(image);
    // Multiplied in 64 bits and checked before any storage is asked for, so an oversized image
    // ends with 6.
    if (r == 1 && out.stride * std::uint64_t(out.height) > filters::kMaxDecodedBytes) r = 6;
    if (r == 1) r = set_row(record_, 0);
    const std::size_t bytes = std::size_t(out.stride) * out.height;
    unsigned char *rows = r == 1 ? storage(bytes) : nullptr;
    if (r == 1 && !rows) r = 6;
    if (r == 1) {
        filters::PVDLProgressRecord progress{};
        // The plug-in gets the image handle through the progress record, which is why it is
        // unlocked but kept alive until the rows are done.
        progress.imageHandle = image;
        progress.total = static_cast<std::int32_t>(bytes);
        // Bands arrive from the top of the picture while the buffer is bottom-up. With height 10
        // and band 4 they go to buffer rows 6 to 9, 2 to 5, then 0 and 1. band must be at least 1,
        // or y would not advance.
        for (std::int32_t y = 0; y < out.height && r == 1; y += band) {
            const std::int32_t n = std::min(band, out.height - y);
            unsigned char *dest = rows + std::size_t(out.height - y - n) * out.stride;
            r = read_rows(record_, dest, n, static_cast<std::int32_t>(out.stride), 0, &progress);
            if (r == 1 && go_on && !go_on()) r = kStopped;
        }
        // Transparency is taken again, since it may have changed in the image block while the rows
        // were decoded.
        if (auto *after = static_cast<zarn_effects::ImageHandle *>(mem_lock(image))) {
            out.transparentIndex = after->transparencyMode;
            out.transparentColor = after->keyColor;
            mem_unlock(image);
        }
    }
    mem_free(image);
    return r;
}

std::string ImageReader::error_text() const {
    auto f = m_.fn<ErrorString>("PVDLerror_string");
    char buffer[512] = {};
    if (f) f(buffer, sizeof buffer);
    return buffer;
}

void ImageReader::close() {
    // record_ is zeroed below, so closing twice is harmless.
    if (!record_) return;
    if (auto f = m_.fn<Handle1>("PVDLclose_image")) f(record_);
    record_ = 0;
}

std::unique_ptr<PluginModule> find_reader(const std::string &path) {
    // The first plug-in that accepts the file wins, so order matters if two would. One that fails
    // to load is skipped.
    for (const char *name :
         {"zarnPng.in", "zarnGif.in", "zarnJpg.in", "zarnSfw.in", "zarnSwf.in"}) {
        auto m = PluginModule::load(name, nullptr);
        if (m && ImageReader(*m).verify(path)) return m;
    }
    return nullptr;
}

} // namespace filter_host
