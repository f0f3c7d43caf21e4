/*
 * Keeps the process's image containers in one array of owned entries, and scripts refer to them by
 * slot number. An entry holds a packed bitmap and, once asked for, an image handle wrapped round a
 * copy of it. Lookups through GetImageContainer treat an empty slot, a number out of range and an
 * entry without a picture alike, as null. Removing, replacing or resetting deletes entries, so
 * pointers to them must not be kept across such calls.
 */
#include "image_export/image_containers.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "image/image_seams.h"
#include "imaging/imaging_calls.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/packed_dib.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// One static holder, which lets ResetImageContainers swap the whole array while
// ImageContainerRegistry builds it on first use.
std::unique_ptr<ImageArray> &registry_holder() {
    static std::unique_ptr<ImageArray> registry;
    return registry;
}

// The caller owns the copy. The source is unlocked on each path once it has been locked, and 0
// means that no copy was made.
MemHandle copy_block(MemHandle block) {
    const void *from = mem_lock_for_reading(block);
    if (!from) return 0;
    const std::size_t size = mem_size(block);
    const MemHandle copy = mem_alloc(kMemMoveable, size);
    if (void *to = mem_lock(copy)) {
        std::memcpy(to, from, size);
        mem_unlock(copy);
    } else if (copy) {
        mem_free(copy);
        mem_unlock(block);
        return 0;
    }
    mem_unlock(block);
    return copy;
}

// Returns true even when the image could not be wrapped, so out->image may be 0. When the
// container is not found, out is left as it was.
bool find_container(int number, ImageContainerView *out) {
    ImageContainerEntry *entry = GetImageContainer(number);
    if (!entry) return false;
    out->image = entry->ImageHandle();
    out->transparent = entry->transparent != 0;
    out->colour = entry->colour;
    out->maskName = entry->maskName;
    return true;
}

} // namespace

ImageContainerEntry::~ImageContainerEntry() {
    if (handle) Imaging().free(handle);
    if (picture) mem_free(picture);
}

// Takes over dib. The cached handle goes too, since it shows the old picture; ImageHandle wraps
// the new one when next asked.
void ImageContainerEntry::Replace(MemHandle dib) {
    if (handle) Imaging().free(handle);
    handle = 0;
    if (picture) mem_free(picture);
    picture = dib;
    transparent = 0;
    colour = 0;
    maskName.clear();
}

// Wraps on first use and then returns the cached handle. A copy is wrapped because the entry frees
// picture and handle separately; the copy is freed here only if wrapping fails.
std::uint32_t ImageContainerEntry::ImageHandle() {
    if (handle || !picture) return handle;
    const MemHandle copy = copy_block(picture);
    handle = copy ? Imaging().wrapDib(copy) : 0;
    if (!handle && copy) mem_free(copy);
    return handle;
}

ImageArray::~ImageArray() {
    for (ImageContainerEntry *entry : slots_)
        delete entry;
}

// Reuses the lowest empty slot before growing: with slots 0 and 2 taken, the next entry gets
// number 1.
int ImageArray::Add(ImageContainerEntry *entry) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i]) {
            slots_[i] = entry;
            return int(i);
        }
    return Append(entry);
}

int ImageArray::Append(ImageContainerEntry *entry) {
    slots_.push_back(entry);
    return int(slots_.size()) - 1;
}

// Takes over the entry and deletes the one it displaces, except when both are the same. Growing
// fills the gap with empty slots. A negative number is ignored, and the entry then stays with the
// caller.
void ImageArray::SetAt(ImageContainerEntry *entry, int number) {
    if (number < 0) return;
    if (std::size_t(number) >= slots_.size()) slots_.resize(std::size_t(number) + 1, nullptr);
    if (slots_[std::size_t(number)] != entry) delete slots_[std::size_t(number)];
    slots_[std::size_t(number)] = entry;
}

ImageContainerEntry *ImageArray::GetAt(int number) const {
    return number >= 0 && std::size_t(number) < slots_.size() ? slots_[std::size_t(number)]
                                                              : nullptr;
}

// Empties the slot without shortening the array, so the other containers keep their numbers.
void ImageArray::RemoveAt(int number) {
    if (!GetAt(number)) return;
    delete slots_[std::size_t(number)];
    slots_[std::size_t(number)] = nullptr;
}

bool ImageArray::IsValid(int number) const {
    const ImageContainerEntry *entry = GetAt(number);
    return entry && entry->picture;
}

ImageArray &ImageContainerRegistry() {
    std::unique_ptr<ImageArray> &registry = registry_holder();
    if (!registry) registry = std::make_unique<ImageArray>(INITIAL_IMAGE_CONTAINER_SLOTS);
    return *registry;
}

// Deletes the old array with its entries; numbers that scripts still hold no longer lead to those
// pictures.
void ResetImageContainers() {
    registry_holder() = std::make_unique<ImageArray>(INITIAL_IMAGE_CONTAINER_SLOTS);
}

ImageContainerEntry *GetImageContainer(int number) {
    ImageArray &registry = ImageContainerRegistry();
    return registry.IsValid(number) ? registry.GetAt(number) : nullptr;
}

MemHandle GetImageContainerHandle(int number) {
    const ImageContainerEntry *entry = GetImageContainer(number);
    return entry ? entry->picture : 0;
}

int AddImageContainerEntry(ImageContainerEntry *entry) {
    return ImageContainerRegistry().Add(entry);
}

void SetImageContainerEntry(ImageContainerEntry *entry, int number) {
    ImageContainerRegistry().SetAt(entry, number);
}

bool IsImageContainer(int number) {
    return ImageContainerRegistry().IsValid(number);
}

// Takes over the picture. Accepting 0 and answering NOSYM lets callers pass on a rendering result
// unchecked.
Symbol *NewImageContainer(MemHandle picture, bool as_constant) {
    if (!picture) return NOSYM;
    const int number = AddImageContainerEntry(new ImageContainerEntry(picture));
    return as_constant ? make_constant(TYPE_INT, number, 0, nullptr) : make_int(number);
}

Symbol *NewImageContainerFromDC(DrawContext *memory, bool as_constant) {
    if (!memory || !memory->surface()) return NOSYM;
    // Pending drawing must reach the surface before it is exported.
    memory->flush();
    const MemHandle dib = export_packed_dib(*memory->surface(), 24);
    return dib ? NewImageContainer(dib, as_constant) : NOSYM;
}

// Padding is a minimum width: 7 gives "007", while 1234 stays "1234". A null prefix counts as
// empty.
char *MakeNumberedName(const char *prefix, int number, bool padded) {
    char digits[16];
    std::snprintf(digits, sizeof digits, padded ? "%03d" : "%d", number);
    const std::string name = std::string(prefix ? prefix : "") + digits;
    return engine_text_copy(name.c_str());
}

void InstallImageContainers() {
    ImageSeams().findContainer = find_container;
}
