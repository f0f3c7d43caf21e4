#include "image/generator_pictures.h"

#include "image/cpv2_image.h"
#include "imaging/imaging_calls.h"

#include "platform/base/movable_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr const char *built_in_pictures[GENERATOR_BUILT_IN_PICTURES] = {
    "zarnUist.dll::ID_BTN_GODN.GIF", "zarnUist.dll::ID_MERO_16", "zarnUist.dll::ID_TOOL_SCENS"};
constexpr std::size_t DIB_HEADER_SIZE = 40;

// One more colour than the largest class below the full one holds.
constexpr std::int32_t COLOURS_PAST_CLASSES = 65537;

std::uint32_t colour_class(std::int32_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 16) return 4;
    if (colours <= 256) return 8;
    if (colours <= 65536) return 16;
    return 32;
}

// Every pixel of a 32-bit packed bitmap becomes the opaque colour (0x00BBGGRR).
bool fill_dib(MemHandle block, std::uint32_t colour) {
    auto *p = static_cast<std::uint8_t *>(mem_lock(block));
    if (!p) return false;
    std::int32_t head[3] = {};
    std::uint16_t bits = 0;
    std::memcpy(head, p, sizeof head);
    std::memcpy(&bits, p + 14, sizeof bits);
    const std::size_t size = mem_size(block);
    const bool fits = head[0] == std::int32_t(DIB_HEADER_SIZE) && bits == 32 && head[1] > 0 &&
                      std::size_t(head[1]) * std::size_t(std::abs(head[2])) * 4 <=
                          size - std::min(size, DIB_HEADER_SIZE);
    if (fits) {
        const std::uint8_t pixel[4] = {std::uint8_t(colour >> 16), std::uint8_t(colour >> 8),
                                       std::uint8_t(colour), 0xFF};
        std::uint8_t *row = p + DIB_HEADER_SIZE;
        for (std::size_t i = 0, n = std::size_t(head[1]) * std::size_t(std::abs(head[2])); i < n;
             ++i)
            std::memcpy(row + 4 * i, pixel, 4);
    }
    mem_unlock(block);
    return fits;
}

// The picture's pixels put over the colour, through a copy blended onto its own bitmap.
void flatten_alpha(ImageId image, std::uint32_t colour) {
    const ImagingCalls &img = Imaging();
    const MemHandle copy = img.dib(image, 1, 0);
    const MemHandle own = img.dib(image, 0, 0);
    if (copy && own && fill_dib(own, colour)) img.blendDib(own, copy, nullptr, 0, 0);
    if (copy) mem_free(copy);
}

std::string filter_options(bool transparent, bool alpha, bool gif, std::uint32_t key) {
    if (!transparent) return "";
    std::string text = "transparentOn = 1\r";
    if (alpha && !gif) return text + "alphaOn = 1\r";
    return text + "transparentClr = " + std::to_string(std::int32_t(key)) + "\r";
}

void write_picture(CPV2_Image *picture, std::uint32_t colour, const char *file, bool gif,
                   bool jpeg) {
    const ImagingCalls &img = Imaging();
    const ImageId image = picture->GetBaseHandle();
    const std::uint32_t key = picture->GetTransparency();
    const bool alpha = key == TRANSPARENCY_ALPHA;
    if (alpha) {
        flatten_alpha(image, colour);
        img.setKeyColor(image, colour);
    }
    const int bits = picture->GetBitsPerPixel();
    ImageId converted = 0;
    if (gif && bits > 8) converted = img.convertDepth(image, 8, 0);
    if (jpeg && bits != 24) converted = img.convertDepth(image, 24, 0);
    const MemHandle packed = img.dib(converted ? converted : image, 1, 0);
    if (converted) img.free(converted);
    const std::uint32_t now = picture->GetTransparency();
    const std::string text = filter_options(now != 0, alpha, gif, now);
    const std::uint32_t options = text.empty() ? 0 : img.createOptions(text.c_str());
    if (packed) img.writeFile(file, 0, packed, options, 0, 2, 0);
    if (options) img.freeOptions(options);
    if (packed) mem_free(packed);
    if (alpha) img.setKeyColor(image, key);
}

} // namespace

ImgRect GeneratorCropRect(const CPV2_Image *picture) {
    return picture ? picture->GetCropRect() : ImgRect{0, 0, 0, 0};
}

ImgRect GeneratorVisibleRect(const CPV2_Image *picture) {
    if (!picture) return {0, 0, 0, 0};
    if (picture->HasTransparency()) return picture->GetOpaqueBounds();
    ImgRect r = picture->MapCropToDisplay(picture->GetCropRect(), 1);
    ++r.right;
    ++r.bottom;
    return r;
}

std::uint32_t GeneratorPictureWord(const CPV2_Image *picture, int colours_in_use,
                                   std::uint32_t *key) {
    if (!picture) return 0;
    std::int32_t colours = picture->GetColorCount();
    if (colours_in_use)
        colours = std::min(colours, picture->GetUsedColorCount(COLOURS_PAST_CLASSES));
    if (key) *key = picture->GetTransparency();
    std::uint32_t word = std::uint32_t(picture->GetBitsPerPixel() & 0xFF);
    word |= colour_class(colours) << 8;
    if (picture->HasTransparency()) word |= PICTURE_WORD_TRANSPARENT;
    if (picture->HasEffects()) word |= PICTURE_WORD_EFFECTS;
    if (picture->Current()->mask) word |= PICTURE_WORD_MASK;
    if (picture->IsCroppedOrScaled()) word |= PICTURE_WORD_RESIZED;
    if (picture->IsScalableImage()) word |= PICTURE_WORD_FITTED;
    if (picture->IsMediaClip()) word |= PICTURE_WORD_MEDIA_CLIP;
    if (picture->OnlyColorAdjusted()) word |= PICTURE_WORD_COLOUR_ADJUSTED;
    return word;
}

void WriteGeneratorPicture(const void *source, std::uint32_t colour, const char *file) {
    const std::size_t length = file ? std::strlen(file) : 0;
    if (length < 4) return;
    const bool gif = strcasecmp(file + length - 4, ".GIF") == 0;
    const bool jpeg = strcasecmp(file + length - 4, ".JPG") == 0;
    const auto number = reinterpret_cast<std::uintptr_t>(source);
    CPV2_Image *built_in = nullptr;
    if (number < GENERATOR_BUILT_IN_PICTURES) {
        std::string name = built_in_pictures[number];
        built_in = LoadImageObject(name, 0, 1);
    }
    CPV2_Image *picture =
        built_in ? built_in : static_cast<CPV2_Image *>(const_cast<void *>(source));
    if (picture->IsLoaded()) write_picture(picture, colour, file, gif, jpeg);
    delete built_in;
}
