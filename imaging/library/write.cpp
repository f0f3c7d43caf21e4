// Option sets and writing files. The writer follows the name's extension, in any case: PNG
// and GIF through the output plug-ins, JPEG through libjpeg-turbo. A new file is written whole
// or not at all; a frame added to an existing file is written in place.
#include "imaging/library/quantize.h"

#include "filters/common/option_block.h"
#include "filters/host/image_writer.h"
#include "platform/base/whole_file.h"

#include <jpeglib.h>

#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace zarn_img;

namespace {

// Longest name and value an option set takes from a text; longer ones are cut.
constexpr std::size_t kMaxOptionName = 64;
constexpr std::size_t kMaxOptionValue = 1024;
// Used when LOSSY_QUALITY is absent or not a number from 1 to 100; text that is no number reads as
// 0 and lands here too.
constexpr int kDefaultQuality = 75;
// In this mode the plug-in gets the picture's head and sizes but no rows.
constexpr std::int32_t kHeaderOnlyMode = 0x22;
// Any mode but this one makes write_through_plugin replace the file; JPEG takes no notice of the
// mode.
constexpr std::int32_t kAddFrameMode = 0;

std::string lower_extension(const std::string &name) {
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension, while
    // "x/Photo.PNG" gives "png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = name.substr(dot + 1);
    // The cast matters, as tolower is undefined for negative values other than EOF.
    for (char &c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// The entries of an option block as name and value pairs.
filter_host::Options options_of(MemHandle set) {
    filter_host::Options out;
    const auto *p = static_cast<const char *>(mem_lock(set));
    if (!p) return out;
    const std::size_t size = mem_size(set);
    std::string text;
    // The compare covers the tag's closing zero too. strnlen stops at the block's end, so text
    // without a terminator is not read past it. The text is copied out before the block is
    // unlocked.
    if (size > filters::kOptionHead && std::memcmp(p, "THK", 4) == 0)
        text.assign(p + filters::kOptionHead,
                    strnlen(p + filters::kOptionHead, size - filters::kOptionHead));
    mem_unlock(set);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\r', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        // The first " = " splits a line, so a value may contain another one. "A = 1\rB = 2" gives
        // (A, 1) and (B, 2); a line without the separator is dropped.
        const std::size_t eq = line.find(" = ");
        if (eq != std::string::npos) out.emplace_back(line.substr(0, eq), line.substr(eq + 3));
        at = end + 1;
    }
    return out;
}

// Changes the first entry of that name or adds one at the end. Names are compared with case.
void set_option(filter_host::Options &options, const char *name, const char *value) {
    for (auto &[n, v] : options)
        if (n == name) {
            v = value;
            return;
        }
    options.emplace_back(name, value);
}

// The first entry wins when a name is repeated. The pointer lasts only while the option list is
// unchanged.
const std::string *find_option(const filter_host::Options &options, const char *name) {
    for (const auto &[n, v] : options)
        if (n == name) return &v;
    return nullptr;
}

// The head and rows are copied, so the result does not depend on the DIB staying locked. Without
// rows the sizes are still filled in.
filter_host::Bitmap picture_of_dib(const DibRef &d, bool with_rows) {
    filter_host::Bitmap b;
    b.head.assign(d.block, d.block + d.layout.head_size);
    if (with_rows)
        b.rows.assign(d.block + d.layout.head_size,
                      d.block + d.layout.head_size + d.layout.pixel_bytes);
    b.width = d.layout.width;
    b.height = d.layout.height;
    b.bits = std::uint32_t(d.layout.bits);
    b.stride = std::uint32_t(d.layout.stride);
    return b;
}

// The options come by value because entries are added for this one call; the caller's list stays
// as it was.
bool write_through_plugin(const char *plugin, const std::string &name, const DibRef &d,
                          filter_host::Options options, std::int32_t mode) {
    auto module = filter_host::PluginModule::load(plugin, nullptr);
    if (!module) return false;
    const bool header_only = mode == kHeaderOnlyMode;
    if (header_only) set_option(options, "HEADER_ONLY", "1");
    filter_host::ImageWriter writer(*module);
    const filter_host::Bitmap picture = picture_of_dib(d, !header_only);
    if (mode == kAddFrameMode) {
        // An APPEND given by the caller is kept, whatever its value.
        if (!find_option(options, "APPEND")) set_option(options, "APPEND", "YES");
        return writer.write(name, picture, options);
    }
    // A new file is written beside the target and renamed over it once whole.
    std::string part = name + ".partXXXXXX";
    const int fd = mkstemp(part.data());
    if (fd < 0) return false;
    ::fchmod(fd, 0644); // as a file made by name would be, not private
    ::close(fd);
    // The rename runs only after a complete write, so until then an existing target keeps its old
    // contents. On failure the temporary file goes away.
    const bool ok =
        writer.write(part, picture, options) && std::rename(part.c_str(), name.c_str()) == 0;
    if (!ok) std::remove(part.c_str());
    return ok;
}

// libjpeg reports errors through a call that must not return: it jumps back to the writer.
struct JpegError {
    // base must stay the first member: error_exit gets a pointer to it and casts that to JpegError
    // to reach the jump buffer.
    jpeg_error_mgr base;
    std::jmp_buf back;
};

// Nothing that the error path reads is changed after setjmp, so GCC's clobber warning
// does not apply.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wclobbered"
#endif
bool write_jpeg(const std::string &name, const DibRef &d, const filter_host::Options &options) {
    int quality = kDefaultQuality;
    if (const std::string *q = find_option(options, "LOSSY_QUALITY")) {
        const int v = std::atoi(q->c_str());
        if (v >= 1 && v <= 100) quality = v;
    }
    // The compressor is fed three bytes a pixel, so other depths are expanded to 24 bits first.
    MemHandle wide = d.layout.bits == 24 ? 0 : expand_dib(d, 24);
    LockedDib expanded(wide);
    if (wide && !expanded.valid()) {
        mem_free(wide);
        return false;
    }
    const DibRef &src = wide ? expanded.dib() : d;
    jpeg_compress_struct c{};
    JpegError err{};
    c.err = jpeg_std_error(&err.base);
    err.base.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<JpegError *>(common->err)->back, 1);
    };
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // The jump target has to be set before the first compressor call that can raise an error.
    // setjmp gives 0 on the way through and 1 when error_exit jumps back.
    if (setjmp(err.back)) {
        jpeg_destroy_compress(&c);
        std::free(buffer);
        if (wide) mem_free(wide);
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(src.layout.width);
    c.image_height = JDIMENSION(src.layout.height);
    c.input_components = 3;
    // A libjpeg-turbo extension that takes the DIB's blue, green, red order as it is, with no
    // swapping.
    c.in_color_space = JCS_EXT_BGR;
    // The defaults depend on in_color_space, so it is set before them; the quality comes after, as
    // the defaults would overwrite it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop.
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = src.row(int(c.next_scanline));
        jpeg_write_scanlines(&c, &row, 1);
    }
    // Only after this call are buffer and size final, so the file is written below it.
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    if (wide) mem_free(wide);
    const bool ok =
        write_file_whole(name, std::string_view(reinterpret_cast<char *>(buffer), size));
    std::free(buffer);
    return ok;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace

extern "C" {

// Builds an option block from lines of "name = value" parted by carriage returns. Null text gives
// an empty block; lines without a separator or with an empty name are skipped.
std::uint32_t ImgCreateOptions(const char *text) {
    MemHandle set = filters::option_block_new();
    if (!set || !text) return set;
    const std::string all(text);
    std::size_t at = 0;
    while (at < all.size()) {
        std::size_t end = all.find('\r', at);
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(at, end - at);
        at = end + 1;
        const std::size_t eq = line.find(" = ");
        if (eq == std::string::npos || eq == 0) continue;
        const std::string name = line.substr(0, std::min(eq, kMaxOptionName));
        const std::string value = line.substr(eq + 3, kMaxOptionValue);
        const MemHandle grown = filters::option_block_set(set, name.c_str(), value.c_str());
        // Setting an option may give back a different handle, so set follows it. On failure the
        // loop ends and the options stored so far are returned.
        if (!grown) break;
        set = grown;
    }
    return set;
}

// The caller must go on with the returned handle, as the block may have moved. 0 means that
// nothing was set.
std::uint32_t ImgSetOption(std::uint32_t set, const char *key, const char *value) {
    if (!key || !value) return 0;
    return filters::option_block_set(set, key, value);
}

std::int32_t ImgFreeOptions(std::uint32_t set) {
    return mem_free(set);
}

std::int32_t ImgWriteFile(const char *name, std::int32_t, std::uint32_t dib, std::uint32_t options,
                          std::uint32_t, std::int32_t mode, std::int32_t) {
    if (!name || !*name) return 0;
    const std::string path = name, ext = lower_extension(path);
    const bool png = ext == "png", gif = ext == "gif", jpeg = ext == "jpg" || ext == "jpeg";
    // An unknown extension is refused before the DIB is locked or any file is touched.
    if (!png && !gif && !jpeg) return 0;
    LockedDib d(dib);
    if (!d.valid()) return 0;
    const filter_host::Options list = options ? options_of(options) : filter_host::Options{};
    if (jpeg) return write_jpeg(path, d.dib(), list);
    if (png) return write_through_plugin("zarnPng.out", path, d.dib(), list, mode);
    // GIF holds at most 256 colours, so deeper pictures are reduced first and the reduced copy is
    // freed after writing.
    if (d.dib().layout.bits <= 8)
        return write_through_plugin("zarnGif.out", path, d.dib(), list, mode);
    const MemHandle reduced = reduce_colours(d.dib(), 256, 0, nullptr, nullptr);
    LockedDib r(reduced);
    const bool ok = r.valid() && write_through_plugin("zarnGif.out", path, r.dib(), list, mode);
    mem_free(reduced);
    return ok;
}

} // extern "C"
