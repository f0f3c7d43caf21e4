// A block is decoded through a private temporary file, since the readers work on streams of
// named files; the file is removed before the call returns, whatever happened.
#include "imaging/library/decode.h"

#include "filters/common/limits.h"
#include "filters/host/image_reader.h"
#include "filters/host/jpeg_reading.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unistd.h>

namespace zarn_img {

namespace {

// The candidates in the order they are asked; a reader added here is found by every entry.
struct ReaderChoice {
    const char *plugin; // file name of an input plug-in, or null for Qt's reader
    const char *hint;   // three-letter type it is asked first for
    bool media;         // pictures that stand for a movie clip
    // A check of the whole file where the reader takes a cut-off file for a whole one.
    bool (*complete)(const std::string &path);
};

// When the hint matches nothing, the candidates are asked from top to bottom. The entry without a
// plug-in stands last, so Qt is tried only after every plug-in has declined, unless the hint
// itself is "bmp".
const ReaderChoice kReaders[] = {
    {"zarnPng.in", "png", false, nullptr},
    {"zarnGif.in", "gif", false, nullptr},
    {"zarnJpg.in", "jpg", false, filter_host::jpeg_file_whole},
    {"zarnSfw.in", "sfw", false, nullptr},
    {"zarnSwf.in", "swf", true, nullptr},
    {nullptr, "bmp", false, nullptr},
};

std::map<std::string, std::unique_ptr<filter_host::PluginModule>> &modules() {
    static std::map<std::string, std::unique_ptr<filter_host::PluginModule>> loaded;
    return loaded;
}

// Loads the plug-in on first use and keeps it in the map, so later decodes share one module. A
// load that gives null leaves an empty entry, which means the next call tries again. The pointer
// is borrowed from the map and holds only until release_readers clears it.
const filter_host::PluginModule *module(const char *name) {
    auto &m = modules()[name];
    if (!m) m = filter_host::PluginModule::load(name, nullptr);
    return m.get();
}

// Compares just the first three characters, ignoring the case of the hint: "GIF" and "gif89" both
// match "gif". A hint shorter than three characters matches no entry, which leaves the table order
// as it is.
bool same_type(const std::string &hint, const char *type) {
    if (hint.size() < 3) return false;
    for (int i = 0; i < 3; ++i)
        if (std::tolower(static_cast<unsigned char>(hint[i])) != type[i]) return false;
    return true;
}

// Needs both signature bytes, so an empty or one-byte file is refused as well as one that cannot
// be opened.
bool looks_like_bmp(const std::string &path) {
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char sig[2] = {};
    const bool ok = std::fread(sig, 1, 2, f) == 2 && sig[0] == 'B' && sig[1] == 'M';
    std::fclose(f);
    return ok;
}

// A new packed bitmap of the picture's head and rows, or 0.
MemHandle dib_of_picture(const filter_host::Bitmap &picture) {
    const std::size_t size = picture.head.size() + picture.rows.size();
    MemHandle h = mem_alloc(kMemMoveable, size);
    auto *p = static_cast<unsigned char *>(mem_lock(h));
    if (!p) {
        mem_free(h);
        return 0;
    }
    std::memcpy(p, picture.head.data(), picture.head.size());
    std::memcpy(p + picture.head.size(), picture.rows.data(), picture.rows.size());
    mem_unlock(h);
    return h;
}

// Builds by hand the fields a plug-in would have filled in: a 40-byte head, the rows and the
// picture's sizes. The result then looks the same to load_source whichever reader was used.
bool decode_with_qt(const std::string &path, Decoded &out) {
    QImageReader reader(QString::fromLocal8Bit(path.c_str()), "bmp");
    QImage image;
    if (!reader.read(&image)) return false;
    const bool alpha = image.hasAlphaChannel();
    // After this each pixel is one 32-bit QRgb whatever the file held, which is what the cast in
    // the row loop relies on.
    image = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    filter_host::Bitmap &b = out.picture;
    b.width = b.screenWidth = image.width();
    b.height = b.screenHeight = image.height();
    b.bits = alpha ? 32 : 24;
    b.stride = std::uint32_t(zarn_effects::row_bytes(b.width, int(b.bits)));
    b.frameCount = b.loopCount = 1;
    // Set only for pictures with alpha; otherwise both fields keep the defaults of
    // filter_host::Bitmap.
    if (alpha) b.transparentIndex = 0, b.transparentColor = zarn_effects::kAlphaTransparency;
    b.head.assign(40, 0);
    zarn_effects::BitmapInfoHeader info{};
    info.biSize = 40;
    info.biWidth = b.width;
    info.biHeight = b.height;
    info.biPlanes = 1;
    info.biBitCount = std::uint16_t(b.bits);
    std::memcpy(b.head.data(), &info, 40);
    // Filled with zeros first, so bytes at the end of a row that no pixel covers have a known
    // value.
    b.rows.assign(std::size_t(b.stride) * b.height, 0);
    const int step = int(b.bits) / 8;
    for (int y = 0; y < b.height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        std::uint8_t *row = b.rows.data() + std::size_t(b.height - 1 - y) * b.stride;
        for (int x = 0; x < b.width; ++x) {
            // The bytes of a pixel run blue, green, red and then alpha. With 24 bits the step is 3
            // and there is no fourth byte; with 32 bits the step is 4.
            row[x * step] = std::uint8_t(qBlue(line[x]));
            row[x * step + 1] = std::uint8_t(qGreen(line[x]));
            row[x * step + 2] = std::uint8_t(qRed(line[x]));
            if (step == 4) row[x * step + 3] = std::uint8_t(qAlpha(line[x]));
        }
    }
    out.dib = dib_of_picture(b);
    // The packed bitmap has its own copy by now, and Decoded promises that picture.rows stays
    // empty.
    b.rows.clear();
    return out.dib != 0;
}

// The rest of a decode once the reader is open.
bool decode_with_plugin(const filter_host::PluginModule &m, filter_host::ImageReader &reader,
                        std::int32_t page, Decoded &out) {
    // A freshly opened reader is used as it stands for page 0; only later pages have to be
    // selected, and that must come before the read.
    if (page > 0 && reader.set_page(page) != 1) return false;
    // The rows go straight into the bitmap's block, after room for its head.
    unsigned char *block = nullptr;
    // Called back by reader.read once the size of the rows is known. The head must already be in
    // out.picture by then, because its size decides where the rows begin: with a 40-byte head they
    // start at byte 40 of the block. The head < 40 test comes before read_info, which is thus
    // never given a shorter head. Null refuses the storage.
    const auto storage = [&](std::size_t bytes) -> unsigned char * {
        const std::size_t head = out.picture.head.size();
        // The rows must start where the header says they do.
        if (bytes > filters::kMaxDecodedBytes || head < 40 ||
            zarn_effects::dib_head_size(zarn_effects::read_info(out.picture.head.data())) != head)
            return nullptr;
        out.dib = mem_alloc(kMemMoveable, head + bytes);
        block = static_cast<unsigned char *>(mem_lock(out.dib));
        return block ? block + head : nullptr;
    };
    const bool read = reader.read(out.picture, storage) == 1;
    // A block that was locked is unlocked even when the read failed. The bitmap stays in out.dib
    // in that case, and the destructor of Decoded frees it.
    if (block) {
        std::memcpy(block, out.picture.head.data(), out.picture.head.size());
        mem_unlock(out.dib);
    }
    if (!read) return false;
    using Position = void (*)(MemHandle, std::int32_t *, std::int32_t *);
    // The entry is optional: a plug-in without it leaves the frame offset at 0, 0. It is asked
    // after the read and while the reader is still open, since it works on the reader's record.
    if (auto position = m.fn<Position>("PVDLGet_Position"))
        position(reader.record(), &out.left, &out.top);
    return true;
}

bool decode_file(const std::string &path, const std::string &hint, std::int32_t page,
                 Decoded &out) {
    // Pointers to the table entries, with those matching the hint moved to the front and the rest
    // in table order. For the hint "swf" the order is swf, png, gif, jpg, sfw, bmp. The two loops
    // use opposite tests, so each entry lands in the array exactly once and n ends at its size.
    const ReaderChoice *order[std::size(kReaders)];
    std::size_t n = 0;
    for (const auto &r : kReaders)
        if (same_type(hint, r.hint)) order[n++] = &r;
    for (const auto &r : kReaders)
        if (!same_type(hint, r.hint)) order[n++] = &r;
    for (const ReaderChoice *r : order) {
        if (!r->plugin) {
            // A BMP has just one page. For any other page this entry is passed over and the
            // remaining candidates are asked.
            if (looks_like_bmp(path) && page == 0) return decode_with_qt(path, out);
            continue;
        }
        const filter_host::PluginModule *m = module(r->plugin);
        if (!m) continue;
        filter_host::ImageReader reader(*m);
        std::int32_t opened = 0;
        // The first reader that recognises the file settles the outcome. From here on each failure
        // returns false rather than trying the next candidate, and opened tells whether the
        // recognised file could really be opened.
        if (!reader.open_if_recognised(path, opened)) continue;
        out.mediaClip = r->media;
        if (r->complete && !r->complete(path)) return false;
        return opened == 1 && decode_with_plugin(*m, reader, page, out);
    }
    return false;
}

// A private temporary file holding `bytes`, removed when this goes out of scope.
class TemporaryCopy {
public:
    explicit TemporaryCopy(const std::vector<std::uint8_t> &bytes) {
        const char *dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/zarnimg-XXXXXX";
        // mkstemp creates the file and writes its final name over the X characters, so the pattern
        // has to be a writable string of this object's own.
        const int fd = mkstemp(pattern.data());
        if (fd < 0) return;
        // Recorded as soon as the file exists, so that the destructor removes it even if the
        // writing below fails.
        file_ = pattern;
        std::size_t done = 0;
        while (done < bytes.size()) {
            // A write may take fewer bytes than asked, so the loop goes on from where it stopped:
            // if 4096 of 10000 bytes were taken, the next call offers the remaining 5904.
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += std::size_t(n);
        }
        // The close is tested first so that it happens on every path, after a short write too. An
        // empty path() is how the caller learns that the copy failed.
        if (::close(fd) == 0 && done == bytes.size()) path_ = file_;
    }
    ~TemporaryCopy() {
        if (!file_.empty()) std::remove(file_.c_str());
    }
    TemporaryCopy(const TemporaryCopy &) = delete;
    TemporaryCopy &operator=(const TemporaryCopy &) = delete;
    const std::string &path() const { return path_; }

private:
    std::string file_, path_; // path_ only once the bytes are all written
};

} // namespace

// A source with a path is read in place and its bytes are ignored. Otherwise the copy must live
// until decode_file has returned, as its destructor deletes the file being read.
bool decode_page(const ImageSource &source, std::int32_t page, Decoded &out) {
    if (!source.path.empty()) return decode_file(source.path, source.hint, page, out);
    TemporaryCopy copy(source.bytes);
    return !copy.path().empty() && decode_file(copy.path(), source.hint, page, out);
}

MemHandle load_source(std::shared_ptr<const ImageSource> source) {
    Decoded d;
    if (!source || !decode_page(*source, 0, d)) return 0;
    // From here the bitmap no longer belongs to d, whose destructor would otherwise free the
    // pixels under the new handle.
    const MemHandle dib = d.take_dib();
    MemHandle h = dib ? new_handle_like(dib, nullptr) : 0;
    ImageHandle *image = zarn_effects::LockImageHandle(h);
    if (!image) return 0;
    const filter_host::Bitmap &b = d.picture;
    // A reader that gives no screen size leaves the picture's own size as the base size. In the
    // same way a frame count of 0 is stored as 1.
    image->baseWidth = b.screenWidth > 0 ? b.screenWidth : b.width;
    image->baseHeight = b.screenHeight > 0 ? b.screenHeight : b.height;
    image->libWord84 = b.frameCount > 0 ? b.frameCount : 1;
    image->libWord88 = 0;
    image->libWord92 = b.loopCount;
    image->libWord96 = std::int32_t(b.delayTime);
    image->libByte100 = std::uint8_t(b.disposalMethod);
    image->libByte101 = std::uint8_t(b.userInput);
    image->libWord112 = b.imageFlags;
    image->transparencyMode = b.transparentIndex;
    // An index of -1 stands for no transparency, so the colour is stored as 0 instead of whatever
    // the reader left there.
    image->keyColor = b.transparentIndex == -1 ? 0 : b.transparentColor;
    mem_unlock(h);
    ImageExtra &extra = extra_of(h);
    // Moved only now, as the decode above still needed it. The extra record shares ownership, so
    // the source lives at least as long as that record holds it.
    extra.source = std::move(source);
    extra.offsetX = d.left;
    extra.offsetY = d.top;
    extra.mediaClip = d.mediaClip;
    return h;
}

// Pointers handed out by module() end here, so this must not run while a decode is in progress. A
// later decode simply loads its plug-ins again.
void release_readers() {
    modules().clear();
}

} // namespace zarn_img
