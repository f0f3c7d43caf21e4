// Bitmaps for memory contexts and pattern brushes. A colour bitmap is a 32-bit surface that a
// memory context draws into; a monochrome one holds one bit per pixel and serves as a pattern
// or as a mask. Creation refuses sizes beyond a process-wide pixel limit, so that callers'
// fallbacks for a failed bitmap can be exercised.
#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>

class Bitmap {
public:
    bool monochrome() const { return image_.format() == QImage::Format_Mono; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // Colour bitmaps: Format_RGB32. Monochrome: Format_Mono, pixel index = bit.
    QImage &image() { return image_; }
    const QImage &image() const { return image_; }

    // Replaces the pixels of a monochrome bitmap from rows of bits padded to 16 bits, the
    // leftmost pixel in the top bit; gives the bytes taken (0 for a colour bitmap).
    std::size_t setBits(const std::uint8_t *bits, std::size_t count);

private:
    friend std::shared_ptr<Bitmap> create_color_bitmap(int, int);
    friend std::shared_ptr<Bitmap> create_mono_bitmap(int, int, const std::uint8_t *);
    explicit Bitmap(QImage image) : image_(std::move(image)) {}
    QImage image_;
};

// A black colour bitmap of width x height, or null when a side is not positive, the pixel
// count passes the limit, or memory runs out.
std::shared_ptr<Bitmap> create_color_bitmap(int width, int height);
// A monochrome bitmap from rows of bits padded to 16 bits (null `bits`: all 0), or null.
std::shared_ptr<Bitmap> create_mono_bitmap(int width, int height, const std::uint8_t *bits);

// Largest width x height a bitmap may have; tests lower it to provoke failures.
void set_bitmap_pixel_limit(std::int64_t pixels);
std::int64_t bitmap_pixel_limit();

// Bitmaps named by 32-bit ids, for libraries that keep display objects as numbers. The table
// holds the bitmap until its id is deleted; any thread may use it.
std::uint32_t register_bitmap_id(std::shared_ptr<Bitmap> bitmap); // 0 for null
std::shared_ptr<Bitmap> bitmap_of_id(std::uint32_t id);
bool delete_bitmap_id(std::uint32_t id); // false for an id not in the table
