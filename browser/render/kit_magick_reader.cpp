// MagickCore's readers, the module libzarnKitMagick.so. Built with hidden symbols, so that its
// ReadMagickBytes is its own, not the kit's call of the same name that forwards here.
#include "outside_coders.h"

#include <magick/MagickCore.h>

#include <cstring>
#include <mutex>

namespace {

// Only the coders the kit names may read, nothing may write, and no delegate program runs.
constexpr const char *kPolicy = R"(<policymap>
  <policy domain="delegate" rights="none" pattern="*"/>
  <policy domain="coder" rights="none" pattern="*"/>
  <policy domain="coder" rights="read" pattern="{PCX,DCX,PSD,PCD,PICT,WPG,WMF,TGA}"/>
  <policy domain="path" rights="none" pattern="@*"/>
</policymap>)";

constexpr MagickSizeType kMemoryLimit = MagickSizeType(256) << 20;
constexpr MagickSizeType kAreaLimit = MagickSizeType(64) << 20; // pixels
constexpr MagickSizeType kSideLimit = 32768;

void StartMagick() {
    static std::once_flag started;
    std::call_once(started, [] {
        MagickCoreGenesis(nullptr, MagickFalse);
        ExceptionInfo *exception = AcquireExceptionInfo();
        SetMagickSecurityPolicy(kPolicy, exception);
        DestroyExceptionInfo(exception);
        SetMagickResourceLimit(MemoryResource, kMemoryLimit);
        SetMagickResourceLimit(MapResource, kMemoryLimit);
        SetMagickResourceLimit(AreaResource, kAreaLimit);
        SetMagickResourceLimit(DiskResource, 0);
        SetMagickResourceLimit(WidthResource, kSideLimit);
        SetMagickResourceLimit(HeightResource, kSideLimit);
        SetMagickResourceLimit(ThreadResource, 1);
    });
}

int ColourBits(const Image *image) {
    if (image->storage_class == PseudoClass) {
        if (image->colors <= 2) return 1;
        return image->colors <= 16 ? 4 : 8;
    }
    const int channel_bits = image->depth > 8 ? 16 : 8;
    const int channels = image->colorspace == GRAYColorspace ? 1 : 3;
    return channel_bits * channels + (image->matte ? channel_bits : 0);
}

// Metafiles are drawn, not stored: their depth is that of the drawing, 8 bits a colour.
constexpr int kDrawnBits = 24;

bool IsMetafile(const char *coder) {
    return std::strcmp(coder, "WMF") == 0;
}

// MagickCore answers a WordPerfect file without a bitmap (all vectors, or cut before its
// bitmap) with a blank 1 x 1 picture.
bool IsBlankStandIn(const char *coder, const Image *image) {
    return std::strcmp(coder, "WPG") == 0 && image->columns == 1 && image->rows == 1;
}

bool ToBitmap(Image *image, KitBitmap &bitmap, ExceptionInfo *exception) {
    QImage pixels(int(image->columns), int(image->rows),
                  image->matte ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (pixels.isNull() || pixels.bytesPerLine() != qsizetype(4 * image->columns)) return false;
    // Blue, green, red, alpha bytes are a 32-bit pixel of this machine's order.
    if (!ExportImagePixels(image, 0, 0, image->columns, image->rows, "BGRA", CharPixel,
                           pixels.bits(), exception))
        return false;
    bitmap.image = pixels;
    bitmap.source_bits = ColourBits(image);
    return true;
}

} // namespace

bool ReadMagickBytes(const char *coder, const QByteArray &bytes, int page, KitRead &read) {
    if (bytes.isEmpty()) return false;
    StartMagick();
    ImageInfo *info = AcquireImageInfo();
    ExceptionInfo *exception = AcquireExceptionInfo();
    // The coder is named, never guessed from the bytes; the blob keeps the path uninterpreted.
    std::snprintf(info->magick, sizeof info->magick, "%s", coder);
    std::snprintf(info->filename, sizeof info->filename, "%s:", coder);
    info->affirm = MagickTrue;
    Image *images = BlobToImage(info, bytes.constData(), std::size_t(bytes.size()), exception);
    bool ok = images && exception->severity < ErrorException;
    if (ok) {
        const int count = int(GetImageListLength(images));
        read.page_count = count;
        ok = page < count;
        Image *image = images;
        for (int i = 0; ok && image; ++i, image = GetNextImageInList(image)) {
            if (page >= 0 && i != page) continue;
            KitBitmap bitmap;
            ok = !IsBlankStandIn(coder, image) && ToBitmap(image, bitmap, exception);
            if (!ok) break;
            if (IsMetafile(coder)) bitmap.source_bits = kDrawnBits;
            if (read.pages.empty()) read.bits = bitmap.source_bits;
            read.pages.push_back(bitmap);
        }
    }
    if (images) DestroyImageList(images);
    DestroyExceptionInfo(exception);
    DestroyImageInfo(info);
    return ok && !read.pages.empty();
}

namespace {

const MagickCoder magick_coder = {ReadMagickBytes};

} // namespace

// The loader takes every facility's table untyped.
extern "C" __attribute__((visibility("default"))) const void *tessary_magick_coder() {
    return &magick_coder;
}
