// The rendered image of a CPV2_Image swapped into a temporary file and back, and the image
// written through the output filter plug-ins.
#include "image/cpv2_image.h"

#include "image/image_resources.h"
#include "image/imaging_environment.h"
#include "imaging/imaging_calls.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

// Shared by the swap files of all images and only ever counted up; NextSwapFileNumber reads it
// without using the number up.
int swap_file_counter = 0;
constexpr std::size_t SWAP_PIECE = 1024;
constexpr int SWAP_NAME_ATTEMPTS = 1000;

// The number is padded to at least five digits, not cut: 7 gives IX00007.TMP and 100000 gives
// IX100000.TMP.
std::string swap_file_name(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "IX%05d.TMP", number);
    QString folder = QDir::tempPath();
    if (folder.isEmpty()) folder = QStringLiteral(".");
    return (folder + QLatin1Char('/') + QLatin1String(name)).toStdString();
}

// A new file of a fresh name: an existing file (or a link planted at that name) is never
// written through, the counter moves on instead.
bool create_swap_file(QFile &file, std::string &name) {
    // Opening also fails when the folder cannot be written, so the bound ends the search. Each
    // attempt uses up a number.
    for (int attempt = 0; attempt < SWAP_NAME_ATTEMPTS; ++attempt) {
        name = swap_file_name(swap_file_counter++);
        file.setFileName(QString::fromStdString(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
    }
    // The empty name tells SwapOut that there is no file to remove.
    name.clear();
    return false;
}

bool write_swap_bytes(QFile &file, const unsigned char *bytes, std::uint32_t size) {
    // The size goes first, as four bytes in the machine's own byte order; SwapIn reads it back the
    // same way.
    if (file.write(reinterpret_cast<const char *>(&size), 4) != 4) return false;
    for (std::size_t done = 0; done < size; done += SWAP_PIECE) {
        // The last piece may be shorter: 2500 bytes go out as 1024, 1024 and 452.
        const qint64 piece = qint64(std::min<std::size_t>(SWAP_PIECE, size - done));
        if (file.write(reinterpret_cast<const char *>(bytes + done), piece) != piece) return false;
    }
    // Buffered data can still fail to reach the file here, and SwapOut must know before it gives
    // up the rendered image.
    return file.flush();
}

} // namespace

int NextSwapFileNumber() {
    return swap_file_counter;
}

// The rendered image is freed only after the whole file has been written, so a failure leaves it
// in place and the image not swapped out.
bool CPV2_Image::SwapOut() {
    CPV2_Image *c = Current();
    if (c != this) return c->SwapOut();
    if (swappedOut || !rendered) return false;
    // This block is unlocked but not freed here, unlike the one SaveImage requests with 1 as the
    // second argument.
    const ImageId dib = Imaging().dib(rendered, 0, 0);
    const auto *bytes = static_cast<const unsigned char *>(mem_lock(dib));
    if (!bytes) return false;
    const std::size_t held = mem_size(dib);
    std::size_t size = PackedBitmapSize(bytes, held);
    // A computed size of 0, or one beyond the block, cannot be used; the whole block is written
    // instead.
    if (size == 0 || size > held) size = held;
    QFile file;
    bool written =
        create_swap_file(file, tempFileName) && write_swap_bytes(file, bytes, std::uint32_t(size));
    mem_unlock(dib);
    file.close();
    if (!written) {
        if (!tempFileName.empty()) std::remove(tempFileName.c_str());
        tempFileName.clear();
        return false;
    }
    FreeHandle(rendered);
    renderedHeader = nullptr;
    swappedOut = 1;
    return true;
}

bool CPV2_Image::SwapIn() {
    CPV2_Image *c = Current();
    if (c != this) return c->SwapIn();
    if (!swappedOut) return false;
    QFile file(QString::fromStdString(tempFileName));
    std::uint32_t size = 0;
    MemHandle block = 0;
    // The stored size is checked against the file before memory is allocated for it: a size of
    // 1000 needs a file of at least 1004 bytes.
    if (file.open(QIODevice::ReadOnly) && file.read(reinterpret_cast<char *>(&size), 4) == 4 &&
        size > 0 && qint64(size) <= file.size() - 4) {
        block = mem_alloc(kMemMoveable | kMemZeroInit, size);
        auto *address = static_cast<char *>(mem_lock(block));
        const bool read = address && file.read(address, size) == qint64(size);
        if (address) mem_unlock(block);
        if (!read) {
            mem_free(block);
            block = 0;
        }
    }
    file.close();
    // The file serves one attempt. It goes and the swapped state ends even when reading failed, so
    // a second call returns false rather than trying again.
    std::remove(tempFileName.c_str());
    swappedOut = 0;
    tempFileName.clear();
    if (!block) return false;
    // Once wrapped, the block is left to the new handle; it is freed here only when wrapping
    // fails.
    rendered = Imaging().wrapDib(block);
    if (!rendered) {
        mem_free(block);
        return false;
    }
    std::int32_t flags = 0;
    renderedHeader = Imaging().header(rendered, &flags);
    headerFlags = flags;
    return true;
}

bool CPV2_Image::SaveImage(const char *file_name) {
    const CPV2_Image *c = Current();
    if (!file_name || !*file_name || !c->source) return false;
    if (!c->rendered && HasAlpha()) return false;
    const ImagingCalls &img = Imaging();
    const ImageId from = c->rendered ? c->rendered : c->source;
    ImageId converted = 0;
    std::string options;
    if (std::strstr(file_name, ".gif")) {
        // GIF holds at most 256 colours, so deeper pictures must be reduced first.
        converted = img.reduceColors(from, 256, DISPLAY_REDUCTION_CODE);
        options = "interlace = 1\r";
        if (const std::uint32_t key = GetTransparency())
            options += "transparentOn = 1\rtransparentClr = " + std::to_string(key) + "\r";
    } else if (std::strstr(file_name, ".jpg")) {
        converted = img.convertDepth(from, 24, 0);
    }
    // With no conversion, or a failed one, the picture is written as it is. Only the converted
    // handle is freed below, because the other belongs to the image.
    const ImageId written_from = converted ? converted : from;
    const MemHandle dib = img.dib(written_from, 1, 0);
    const std::uint32_t set = img.createOptions(options.empty() ? nullptr : options.c_str());
    const bool written =
        dib && img.writeFile(file_name, 0, dib, set, ImagingEnv().mainWindow, 6, 0) != 0;
    if (set) img.freeOptions(set);
    if (dib) mem_free(dib);
    if (converted) img.free(converted);
    return written;
}
