// What the HTML site generator asks of pictures while it writes a page: their crop, the part
// that shows, a word of their properties, and the picture written to a file of the page.
#pragma once

#include "imaging/zarn_img.h"

#include <cstdint>

class CPV2_Image;

// The picture's crop in its source, inclusive; empty without a picture.
ImgRect GeneratorCropRect(const CPV2_Image *picture);
// The opaque pixels' bounds of a transparent picture, else the displayed picture with right
// and bottom one past; empty without a picture.
ImgRect GeneratorVisibleRect(const CPV2_Image *picture);

enum : std::uint32_t {
    PICTURE_WORD_TRANSPARENT = 0x10000,
    PICTURE_WORD_EFFECTS = 0x20000,
    PICTURE_WORD_MASK = 0x40000,
    PICTURE_WORD_RESIZED = 0x80000,
    PICTURE_WORD_FITTED = 0x100000,
    PICTURE_WORD_MEDIA_CLIP = 0x200000,
    PICTURE_WORD_COLOUR_ADJUSTED = 0x400000,
};
// Bits per pixel in the low byte, the colour class (1, 4, 8, 16 or 32, of the colours in
// use when asked) in the next, the flags above; the key colour word into `key`. 0 without a
// picture.
std::uint32_t GeneratorPictureWord(const CPV2_Image *picture, int colours_in_use,
                                   std::uint32_t *key);

// The built-in pictures the generator writes by number.
constexpr std::uintptr_t GENERATOR_BUILT_IN_PICTURES = 3;
// Writes the picture (or built-in picture 0 to 2) to the file, in the format of its
// extension: GIF at most 8 bits per pixel, JPEG 24; an alpha picture over the colour. A
// picture that is not loaded writes nothing.
void WriteGeneratorPicture(const void *picture_or_number, std::uint32_t colour, const char *file);
