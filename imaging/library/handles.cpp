// Making, copying and freeing handles, and the questions about their size and frames.
#include "imaging/library/decode.h"
#include "imaging/library/image_store.h"

#include <cstring>

using namespace zarn_img;

namespace {

// One block shared by all callers of ImgLibraryBlock, made on the first request. The handle and
// its locked address are set and cleared together.
MemHandle library_block = 0;
void *library_address = nullptr;
constexpr char kLibraryText[] = "zarnImg imaging library";
constexpr std::size_t kLibraryBlockSize = 256;

// The record locked for reading fields; nothing to unlock when null.
struct Fields {
    // Unlike LockedPixels this does not read dropped pixels again, so the size and frame questions
    // stay cheap and still answer after ImgDropDecoded.
    explicit Fields(MemHandle h) : handle(h), image(zarn_effects::LockImageHandle(h)) {}
    ~Fields() {
        if (image) mem_unlock(handle);
    }
    MemHandle handle;
    ImageHandle *image;
};

// Copies the facts of one decoded frame into the record. The page number matters beyond
// ImgCurrentPage: restore_pixels decodes that page when the pixels have been dropped.
void take_frame_fields(ImageHandle &image, const Decoded &d, std::int32_t page) {
    const filter_host::Bitmap &b = d.picture;
    image.libWord88 = page;
    image.libWord96 = std::int32_t(b.delayTime);
    image.libByte100 = std::uint8_t(b.disposalMethod);
    image.libByte101 = std::uint8_t(b.userInput);
    image.transparencyMode = b.transparentIndex;
    // Index -1 means no transparent colour; the key is then cleared so that none is left over from
    // the page shown before.
    image.keyColor = b.transparentIndex == -1 ? 0 : b.transparentColor;
}

} // namespace

extern "C" {

std::int32_t ImgInitialise() {
    return 1;
}

std::int32_t ImgShutDown() {
    if (library_block) mem_free(library_block);
    // Clearing both lets a later ImgLibraryBlock allocate afresh instead of returning the freed
    // address.
    library_block = 0;
    library_address = nullptr;
    release_readers();
    // Image handles themselves are not freed here, but without their source they can no longer
    // reread dropped pixels or change to another page.
    forget_all_extras();
    return 1;
}

void *ImgLibraryBlock() {
    if (!library_block) {
        library_block = mem_alloc(kMemMoveable | kMemZeroInit, kLibraryBlockSize);
        library_address = mem_lock(library_block); // stays locked until shut-down
        // A failed allocation and a failed lock both end here, leaving the block at 0 so that the
        // next call tries again.
        if (!library_address) {
            mem_free(library_block);
            library_block = 0;
        }
    }
    return library_address;
}

std::int32_t ImgLibraryText(char *buffer) {
    // Copies 24 bytes, the terminator included, and returns 23, the length without it. With a null
    // buffer only the length is returned; otherwise the buffer must have room for all 24.
    if (buffer) std::memcpy(buffer, kLibraryText, sizeof kLibraryText);
    return std::int32_t(sizeof kLibraryText - 1);
}

std::uint32_t ImgLoadFile(const char *name, std::int32_t) {
    if (!name || !*name) return 0;
    auto source = std::make_shared<ImageSource>();
    source->path = name;
    const char *dot = std::strrchr(name, '.');
    // The text after the last dot serves as the type hint: "photo.png" gives "png". A name without
    // a dot leaves the hint empty.
    if (dot) source->hint = dot + 1;
    return load_source(std::move(source));
}

std::uint32_t ImgDecodeBlock(std::uint32_t block, std::int32_t, std::int32_t size,
                             const char *type) {
    const std::size_t available = mem_size(block);
    // The size is checked against the real block before anything is copied, so the copy below
    // cannot run past its end.
    if (size <= 0 || std::size_t(size) > available) return 0;
    const auto *p = static_cast<const std::uint8_t *>(mem_lock(block));
    if (!p) return 0;
    auto source = std::make_shared<ImageSource>();
    // The source keeps its own copy of the bytes, because pages may be decoded from it long after
    // the caller has freed the block.
    source->bytes.assign(p, p + size);
    mem_unlock(block);
    if (type) source->hint = type;
    return load_source(std::move(source));
}

std::uint32_t ImgWrapDib(std::uint32_t dib) {
    return zarn_effects::CreateImageHandleFromDib(dib);
}

std::int32_t ImgFree(std::uint32_t image) {
    // Locking serves only as a test that the handle is valid; free_handle takes its own lock.
    if (!zarn_effects::LockImageHandle(image)) return 0;
    mem_unlock(image);
    free_handle(image);
    return 1;
}

std::int32_t ImgDropDecoded(std::uint32_t image, std::int32_t pixels, std::int32_t, std::int32_t) {
    Fields f(image);
    if (!f.image) return 0;
    const ImageExtra &extra = extra_of(image);
    // Pixels made in memory cannot be read again: they stay.
    if (!pixels || !extra.source) return 0;
    zarn_effects::release_display_bitmap(*f.image);
    mem_free(f.image->pixels);
    // Pixels of 0 mark them as dropped. The record, header copy and sizes stay, and the next
    // LockedPixels or ImgPrepareDisplay decodes the current page again.
    f.image->pixels = 0;
    return 1;
}

// LockedPixels first brings dropped pixels back, so the copy starts with a pixel block of its own.
// new_handle_like carries over the frame and transparency fields, and the rest is copied below.
std::uint32_t ImgDuplicate(std::uint32_t image) {
    LockedPixels from(image);
    if (!from.valid()) return 0;
    const MemHandle dib = copy_block(from.pixels());
    const MemHandle h = dib ? new_handle_like(dib, &from.record()) : 0;
    if (h) {
        ImageHandle *copy = zarn_effects::LockImageHandle(h);
        copy->flags = from.record().flags;
        copy->width = from.record().width;
        copy->height = from.record().height;
        mem_unlock(h);
        // Both handles now share one read-only source through the shared pointer, so freeing
        // either leaves the other able to reread its pages.
        extra_of(h) = extra_of(image);
    }
    return h;
}

const void *ImgHeader(std::uint32_t image, std::int32_t *flags) {
    if (flags) *flags = 0;
    LockedPixels p(image);
    if (!p.valid()) return nullptr;
    // Locked and unlocked again just to learn the address. The pointer holds until the handle is
    // freed or replace_pixels installs a new header, as ImgSelectPage does.
    const void *header = mem_lock(p.record().header);
    if (!header) return nullptr;
    mem_unlock(p.record().header); // the copy stays locked for the life of the handle
    // Flag 8 reports real per-pixel alpha: 32 bits, transparency switched on, and the alpha bit
    // set in the key colour. A plain key colour leaves the flags at 0.
    if (flags && p.layout().bits == 32 && p.record().transparencyMode != -1 &&
        (p.record().keyColor & zarn_effects::kAlphaTransparency))
        *flags = 8;
    return header;
}

std::int32_t ImgLogicalSize(std::uint32_t image, std::int32_t *width, std::int32_t *height) {
    Fields f(image);
    if (!f.image) return 0;
    if (width) *width = f.image->baseWidth;
    if (height) *height = f.image->baseHeight;
    return 1;
}

std::int32_t ImgSize(std::uint32_t image, std::int32_t *width, std::int32_t *height) {
    Fields f(image);
    if (!f.image) return 0;
    if (width) *width = f.image->width;
    if (height) *height = f.image->height;
    // Both sides are written even when one is not positive; only the result then says 0.
    return f.image->width > 0 && f.image->height > 0;
}

std::int32_t ImgPageCount(std::uint32_t image, std::int32_t *count) {
    Fields f(image);
    if (!f.image) return 0;
    // A record without a frame count is reported as one page, so index 0 is valid for any readable
    // handle.
    if (count) *count = f.image->libWord84 > 0 ? f.image->libWord84 : 1;
    return 1;
}

std::int32_t ImgSelectPage(std::uint32_t image, std::int32_t index) {
    std::int32_t count = 0;
    if (!ImgPageCount(image, &count) || index < 0 || index >= count) return 0;
    ImageExtra &extra = extra_of(image);
    // Pixels made in memory have only the page they hold: asking for page 0 succeeds without doing
    // anything.
    if (!extra.source) return index == 0;
    Decoded d;
    if (!decode_page(*extra.source, index, d)) return 0;
    const MemHandle dib = d.take_dib();
    // replace_pixels takes over the block and frees it on failure. The frame fields and offset
    // change only after it succeeds, so a failed call leaves the old page and its facts together.
    if (!dib || !replace_pixels(image, dib)) return 0;
    Fields f(image);
    take_frame_fields(*f.image, d, index);
    extra.offsetX = d.left;
    extra.offsetY = d.top;
    return 1;
}

std::int32_t ImgCurrentPage(std::uint32_t image, std::int32_t *index) {
    Fields f(image);
    if (!f.image) return 0;
    if (index) *index = f.image->libWord88;
    return 1;
}

std::int32_t ImgFrameInfo(std::uint32_t image, std::int32_t *delay, std::int32_t *disposal,
                          std::int32_t *user_input) {
    Fields f(image);
    if (!f.image) return 0;
    // Only the low 16 bits are the delay: a stored 65546 is reported as 10.
    if (delay) *delay = f.image->libWord96 & 0xFFFF;
    if (disposal) *disposal = f.image->libByte100;
    if (user_input) *user_input = f.image->libByte101;
    return 1;
}

std::int32_t ImgFrameOffset(std::uint32_t image, std::int32_t *x, std::int32_t *y) {
    Fields f(image);
    if (!f.image) return 0;
    const ImageExtra &extra = extra_of(image);
    if (x) *x = extra.offsetX;
    if (y) *y = extra.offsetY;
    return 1;
}

std::int32_t ImgLoopCount(std::uint32_t image, std::int32_t *loops) {
    Fields f(image);
    if (!f.image) return 0;
    if (loops) *loops = f.image->libWord92;
    return 1;
}

std::int32_t ImgDrawnFitted(std::uint32_t image) {
    Fields f(image);
    if (!f.image) return 0;
    return f.image->libWord84 > 1 || extra_of(image).mediaClip;
}

std::int32_t ImgIsMediaClip(std::uint32_t image) {
    Fields f(image);
    return f.image && extra_of(image).mediaClip;
}

std::int32_t ImgSetTargetSize(std::uint32_t image, const ImgRect *size) {
    Fields f(image);
    if (!f.image || !size) return 0;
    extra_of(image).target = *size;
    return 1;
}

std::int32_t ImgPrepareDisplay(std::uint32_t image, std::int32_t) {
    return restore_pixels(image);
}

std::int32_t ImgAlphaLoaded(std::uint32_t image, std::int32_t *) {
    return restore_pixels(image);
}

std::uint32_t ImgDib(std::uint32_t image, std::int32_t copy, std::int32_t) {
    LockedPixels p(image);
    if (!p.valid()) return 0;
    // With copy set, the caller owns the new block. Otherwise this is the handle's own block,
    // which the caller must not free and which goes away with the handle or its next page.
    return copy ? copy_block(p.pixels()) : p.pixels();
}

} // extern "C"
