#include "platform/gui/bitmap.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

namespace {
// 8192 x 8192: a page at print resolution fits, a runaway size does not.
constexpr std::int64_t kDefaultPixelLimit = std::int64_t(1) << 26;
std::atomic<std::int64_t> pixel_limit{kDefaultPixelLimit};

bool bitmap_size_allowed(int width, int height) {
    return width > 0 && height > 0 && std::int64_t(width) * height <= pixel_limit.load();
}

std::size_t mono_row_bytes(int width) {
    return std::size_t((width + 15) / 16) * 2;
}

struct BitmapIds {
    std::mutex lock;
    std::unordered_map<std::uint32_t, std::shared_ptr<Bitmap>> live;
    std::uint32_t next = 1;
};

BitmapIds &bitmap_ids() {
    static BitmapIds ids;
    return ids;
}
} // namespace

void set_bitmap_pixel_limit(std::int64_t pixels) {
    pixel_limit = pixels;
}
std::int64_t bitmap_pixel_limit() {
    return pixel_limit;
}

std::shared_ptr<Bitmap> create_color_bitmap(int width, int height) {
    if (!bitmap_size_allowed(width, height)) return nullptr;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return nullptr;
    image.fill(0xFF000000u);
    return std::shared_ptr<Bitmap>(new Bitmap(std::move(image)));
}

std::shared_ptr<Bitmap> create_mono_bitmap(int width, int height, const std::uint8_t *bits) {
    if (!bitmap_size_allowed(width, height)) return nullptr;
    QImage image(width, height, QImage::Format_Mono);
    if (image.isNull()) return nullptr;
    image.setColorTable({0xFF000000u, 0xFFFFFFFFu});
    image.fill(0);
    auto bitmap = std::shared_ptr<Bitmap>(new Bitmap(std::move(image)));
    if (bits) bitmap->setBits(bits, mono_row_bytes(width) * std::size_t(height));
    return bitmap;
}

std::size_t Bitmap::setBits(const std::uint8_t *bits, std::size_t count) {
    if (!monochrome() || !bits) return 0;
    const std::size_t row = mono_row_bytes(width());
    const std::size_t used = std::size_t((width() + 7) / 8);
    std::size_t taken = 0;
    for (int y = 0; y < height() && taken + row <= count; ++y, taken += row)
        std::copy(bits + taken, bits + taken + used, image_.scanLine(y));
    return taken;
}

std::uint32_t register_bitmap_id(std::shared_ptr<Bitmap> bitmap) {
    if (!bitmap) return 0;
    BitmapIds &t = bitmap_ids();
    std::lock_guard<std::mutex> hold(t.lock);
    while (t.next == 0 || t.live.count(t.next))
        ++t.next;
    const std::uint32_t id = t.next++;
    t.live.emplace(id, std::move(bitmap));
    return id;
}

std::shared_ptr<Bitmap> bitmap_of_id(std::uint32_t id) {
    BitmapIds &t = bitmap_ids();
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.live.find(id);
    return it == t.live.end() ? nullptr : it->second;
}

bool delete_bitmap_id(std::uint32_t id) {
    BitmapIds &t = bitmap_ids();
    std::lock_guard<std::mutex> hold(t.lock);
    return t.live.erase(id) == 1;
}
