// Arbitrary bytes as a picture file: the first byte picks the extension the kit is told, the
// rest is the file. File facts and loading answer or fail; a success gives a picture of the
// size the facts name, and loading at a size one that fits the size asked. The same bytes are
// read as a JPEG in memory too.
#include "browser/render/imaging_kit.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Seeds name their extension by index: new ones go at the end.
const char *const kExtensions[] = {"png", "gif", "jpg", "sfw", "bmp", "tif", "tga", "eps", "fpx",
                                   "pcx", "dcx", "psd", "pcd", "pct", "wpg", "wmf", "emf", "avi"};
constexpr int kCellWidth = 144, kCellHeight = 108;

const QTemporaryDir &Folder() {
    static QTemporaryDir folder;
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0 || !Folder().isValid()) return 0;
    const char *extension = kExtensions[data[0] % std::size(kExtensions)];
    const std::string path = Folder().filePath(QStringLiteral("f.") + extension).toStdString();
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    }
    KitFileInfo info;
    const int facts = ImagingKit::FileInfo(path, info);
    KitBitmap bitmap;
    const int loaded = ImagingKit::Load(path, bitmap, KitLoadOptions());
    if (facts >= 1 && loaded >= 1 &&
        (bitmap.image.width() != info.width || bitmap.image.height() != info.height))
        __builtin_trap();
    KitBitmap small;
    if (ImagingKit::LoadAtSize(path, small, kCellWidth, kCellHeight, KitLoadOptions()) >= 1 &&
        (small.image.width() > kCellWidth || small.image.height() > kCellHeight))
        __builtin_trap();
    KitBitmap thumbnail;
    if (ImagingKit::LoadThumbnail(path, thumbnail) >= 1 && !thumbnail.IsAllocated())
        __builtin_trap();
    KitBitmap memory;
    ImagingKit::LoadFromMemory(data + 1, size - 1, memory);
    KitBitmapList *list = nullptr;
    if (ImagingKit::LoadAllPages(path, list) >= 1) {
        // A video's facts count its frames; only the first is read.
        if (facts >= 1 && info.format_code != ImagingKit::KIT_FORMAT_VIDEO &&
            int(list->items.size()) != info.pages)
            __builtin_trap();
        ImagingKit::DestroyList(list);
    }
    return 0;
}
