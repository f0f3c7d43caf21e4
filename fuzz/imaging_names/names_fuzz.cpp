// Arbitrary names through the image loaders' name rules over a fake imaging library: no
// name may crash a loader, reach outside the shipped packs, or change a text the caller
// keeps; a caller's string only loses its trailing blanks.
#include "image/cpv2_image.h"
#include "image/image_resources.h"
#include "image/image_seams.h"
#include "image/preloaded_images.h"
#include "imaging/imaging_calls.h"
#include "platform/base/registry.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Every fake handle is one picture of 4 x 4 pixels at 24 bits.
constexpr std::uint8_t fake_header[40] = {40, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 1, 0, 24, 0};
// Any value but zero would do, since the fakes return zero for failure.
constexpr std::uint32_t fake_image = 7;

// The length decides the result, so inputs reach both outcomes: "abc" loads, "ab" fails.
std::uint32_t fake_load(const char *name, std::int32_t) {
    return name && *name && (std::strlen(name) & 1) ? fake_image : 0;
}
// A size that differs from the block's own is refused, so decoding succeeds only when the caller
// passes the exact length.
std::uint32_t fake_decode(std::uint32_t block, std::int32_t, std::int32_t size, const char *) {
    return mem_size(block) == std::size_t(size) ? fake_image : 0;
}
// A wrapped block belongs to the layer from here on, so it is freed here and the caller must not
// free it again.
std::uint32_t fake_wrap(std::uint32_t dib) {
    mem_free(dib); // the fake keeps no pixels
    return fake_image;
}
const void *fake_header_of(std::uint32_t image, std::int32_t *flags) {
    if (flags) *flags = 0;
    return image == fake_image ? fake_header : nullptr;
}
// Both sizes are written even for an unknown handle, as zero, so the caller never reads unset
// values.
std::int32_t fake_size(std::uint32_t image, std::int32_t *width, std::int32_t *height) {
    *width = *height = image == fake_image ? 4 : 0;
    return image == fake_image;
}
std::int32_t fake_pages(std::uint32_t image, std::int32_t *count) {
    *count = 1;
    return image == fake_image;
}

void install_fake_layer() {
    ImagingCalls &img = Imaging();
    img.loadFile = fake_load;
    img.decodeBlock = fake_decode;
    img.wrapDib = fake_wrap;
    img.header = fake_header_of;
    img.logicalSize = fake_size;
    img.pageCount = fake_pages;
    // A name starting with 'f' is found under its own text; others, and null, give the empty
    // string for not found.
    ImageSeams().findImageFile = [](const char *name) -> std::string {
        return name && *name == 'f' ? name : "";
    };
    // mkdtemp replaces the X characters in this array, so it has to be writable.
    char folder[] = "/tmp/fuzz_imaging_namesXXXXXX";
    if (mkdtemp(folder)) platform_set_registry_folder(folder);
}

// "a b  " becomes "a b"; a text of blanks alone becomes empty. Tabs stay.
std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') == std::string::npos ? 0
                                                               : text.find_last_not_of(' ') + 1);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The static initializer runs the setup once per process, on the first input.
    static const bool ready = (install_fake_layer(), true);
    (void)ready;
    const std::string given(reinterpret_cast<const char *>(data), size);
    // The entries taking C strings would stop at a zero byte, so the text is cut there for all of
    // them.
    const std::string text = given.substr(0, given.find('\0'));

    std::string name = text;
    // The loader may shorten the string it is given, hence the copy; the check allows the loss of
    // trailing blanks and nothing else.
    delete LoadImageObject(name, 0, 1);
    if (name != trimmed(text)) std::abort();

    const std::string kept = text;
    delete new CPV2_Image(kept.c_str(), 0, 0);
    if (kept != text) std::abort();

    std::string field_name = text;
    delete LoadFieldImageObject(field_name, ImgRect{0, 0, 9, 9}, 0);

    std::size_t offset = 0;
    // The offset counts only when a resource was found, and may equal the length, which leaves an
    // empty remainder.
    if (LoadModuleResource(text.c_str(), &offset) && offset > text.size()) std::abort();
    BeginModuleResource(text.c_str());
    EndModuleResource();
    GetThreeLetterExtension(text.c_str());
    FindImageContainerByName(text.c_str());
    if (LoadToolboxBitmap(text.c_str()) != 0 && text.empty()) std::abort();
    // The count carries over between inputs, so loading stops once the limit is reached, while the
    // lookup below still runs.
    if (PreloadedImageCount() < PRELOADED_IMAGE_LIMIT) LoadWindowImageFile(text.c_str());
    IsImagePreloaded(text.c_str());
    return 0;
}
