/*
 * Resolves a name to a shared bitmap once, in the constructor; a name of neither form, or one
 * whose picture cannot be had, leaves the pointer null, which IsValid reports.
 */
#include "imaging/bitmaps/mero_image.h"

#include "image/image_seams.h"
#include "imaging/bitmaps/bitmap_loading.h"
#include "imaging/imaging_calls.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/bitmap.h"

#include <QByteArray>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// The container's picture as a colour bitmap, through its packed bitmap.
std::shared_ptr<Bitmap> container_bitmap(const char *number_text) {
    char *end = nullptr;
    const long number = std::strtol(number_text, &end, 10);
    ImageContainerView container;
    if (end == number_text || number < 0 || number > 0x7FFFFFFF ||
        !ImageSeams().findContainer(int(number), &container) || !container.image)
        return nullptr;
    // The handle belongs to this function: the bytes are copied into the QByteArray while locked,
    // then the block is unlocked and freed whether or not a bitmap came out.
    const MemHandle dib = Imaging().dib(container.image, 1, 0);
    const void *bytes = dib ? mem_lock_for_reading(dib) : nullptr;
    std::shared_ptr<Bitmap> bitmap;
    if (bytes)
        bitmap = BitmapOfPackedBitmap(
            QByteArray(static_cast<const char *>(bytes), qsizetype(mem_size(dib))));
    if (bytes) mem_unlock(dib);
    if (dib) mem_free(dib);
    return bitmap;
}

} // namespace

CMeroImage::CMeroImage(const char *name) {
    if (!name) return;
    const std::string_view text(name);
    // The first "::" decides, before the container prefix is tried: "a::b::c" asks module "a" for
    // "b::c".
    if (const std::size_t colons = text.find("::"); colons != std::string_view::npos)
        bitmap_ = BitmapOfPackResource(text.substr(0, colons), text.substr(colons + 2));
    else if (text.size() > CONTAINER_PREFIX_LENGTH && text.starts_with("ImageContainer "))
        bitmap_ = container_bitmap(name + CONTAINER_PREFIX_LENGTH);
}
