// The canvas clipboard's image of one object record: 272 bytes, little-endian, at the offsets
// of the shared record layout. Script objects are written as their symbol numbers; every
// other pointer is written as 0, so an image never carries an address of this process.
#pragma once

#include <cstddef>
#include <cstdint>

struct GpkObject;

constexpr std::size_t CLIPBOARD_IMAGE_SIZE = 272;

void WriteClipboardImage(const GpkObject &object, std::uint8_t (&image)[CLIPBOARD_IMAGE_SIZE]);
// False (the object untouched) unless the image is 272 bytes of an object record. The pasted
// record owns nothing yet: its point arrays, texts, element, picture and fills are null, and a
// symbol number that no longer names a symbol reads as the nil symbol.
bool ReadClipboardImage(const std::uint8_t *image, std::size_t size, GpkObject *object);
