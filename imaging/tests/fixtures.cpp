/*
 * Writes real PNG, GIF and JPEG files for the tests, and reads files, memory blocks and pixels
 * back for comparison. PNG goes through libpng and GIF through giflib straight to the path, while
 * JPEG is encoded in memory and saved by write_bytes. A failed PNG write throws, so a test stops
 * there.
 */
#include "fixtures.h"

#include "testing/jpeg_fixture.h"

#include <gif_lib.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace imaging_test {

void write_png(const std::string &path, const Rgba &picture, bool alpha) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgb;
    // The source always has four bytes a pixel, so without alpha bytes 0-2, 4-6, 8-10 and so on
    // are packed together.
    if (!alpha) {
        image.format = PNG_FORMAT_RGB;
        for (std::size_t i = 0; i < picture.pixels.size(); i += 4)
            rgb.insert(rgb.end(), picture.pixels.begin() + long(i),
                       picture.pixels.begin() + long(i) + 3);
    }
    // A row stride of 0 tells libpng the rows are packed, so the buffer must hold width * height
    // whole pixels.
    if (!png_image_write_to_file(&image, path.c_str(), 0,
                                 alpha ? picture.pixels.data() : rgb.data(), 0, nullptr))
        throw std::runtime_error("png write");
}

void write_gif(const std::string &path, int width, int height, const std::vector<GifFrame> &frames,
               int loops) {
    int error = 0;
    GifFileType *gif = EGifOpenFileName(path.c_str(), false, &error);
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject *map = GifMakeMapObject(4, colours);
    // The version goes out with the screen descriptor, so it has to be set first.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 2, 0, map);
    // The loop count is stored low byte first: 300 becomes 0x2C, 0x01.
    unsigned char loop[3] = {1, std::uint8_t(loops), std::uint8_t(loops >> 8)};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    EGifPutExtensionBlock(gif, 3, loop);
    EGifPutExtensionTrailer(gif);
    for (const GifFrame &f : frames) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = f.disposal;
        gcb.DelayTime = f.delay;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        // A graphics control extension applies to the next image, so it precedes the descriptor.
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, nullptr);
        // A frame is one solid colour, so a single row serves for its whole height.
        std::vector<GifPixelType> line(std::size_t(f.width), f.index);
        for (int y = 0; y < f.height; ++y)
            EGifPutLine(gif, line.data(), f.width);
    }
    // Closing frees gif but not map, which is still the caller's.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
}

void write_jpeg(const std::string &path, int width, int height) {
    testing_support::JpegFixture f;
    f.width = width, f.height = height;
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint8_t(i * 7);
    write_bytes(path, testing_support::encode_jpeg(f, pixels));
}

std::vector<std::uint8_t> file_bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const std::string &path, const std::vector<std::uint8_t> &bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> block_bytes(MemHandle h) {
    const auto *p = static_cast<const std::uint8_t *>(mem_lock(h));
    // A block that can't be locked gives an empty vector.
    if (!p) return {};
    std::vector<std::uint8_t> out(p, p + mem_size(h));
    mem_unlock(h);
    return out;
}

std::uint32_t rgb_at(std::uint32_t image, int x, int y) {
    std::uint32_t colour = 0;
    // No 0x00RRGGBB value has a top byte set, so a failed read can't pass for a colour.
    if (!ImgPixel(image, &colour, x, y)) return 0xFFFFFFFF;
    // ImgPixel has red in the low byte: 0x0000FF becomes 0xFF0000.
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

} // namespace imaging_test
