#include "text/glyph_mask.h"

#include "canvas/object_imaging_hooks.h"
#include "canvas/texture_fills.h"
#include "imaging/imaging_calls.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/packed_dib.h"

#include <cstdint>
#include <cstring>

namespace {

std::uint32_t read_word(const unsigned char *p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The bitmap of a packed block: its header, colour table and rows, each length checked.
QImage image_of_packed_block(std::uint32_t block) {
    const std::size_t size = mem_size(block);
    auto *p = static_cast<const unsigned char *>(mem_lock(block));
    if (!p) return {};
    QImage image;
    if (size >= PACKED_DIB_HEADER_BYTES) {
        std::uint16_t bits;
        std::memcpy(&bits, p + 14, 2);
        std::uint32_t colours = read_word(p + 32);
        if (colours == 0 && bits <= 8) colours = 1u << bits;
        const std::size_t head = PACKED_DIB_HEADER_BYTES + std::size_t(colours) * 4;
        if (colours <= 256 && head <= size)
            image = import_packed_dib(p, head, p + head, size - head);
    }
    mem_unlock(block);
    return image;
}

} // namespace

GlyphMask::GlyphMask(int width, int height) {
    bitmap_ = create_color_bitmap(width + 1, height + 1);
    if (!bitmap_) return;
    bitmap_->image().fill(Qt::white);
    context_ = create_memory_context();
    if (context_ && !context_->selectBitmap(bitmap_)) context_.reset();
}

GlyphMask::~GlyphMask() = default;

QImage GlyphMask::monochrome() const {
    if (!context_) return {};
    const std::uint32_t block = Imaging().dibFromContext(context_->id(), 0, 0, 1, 1);
    if (!block) return {};
    QImage image = image_of_packed_block(block);
    mem_free(block);
    return image;
}

void GlyphMask::paintFill(CTextureObject *fill, DrawContext *target, const EdgeRect &rect,
                          double sx, double sy) const {
    const QImage mask = monochrome();
    if (mask.isNull() || !fill) return;
    fill->SetOption(&mask);
    ImagingHooks().paintTexture(fill, target, rect, sx, sy);
    fill->SetOption(nullptr);
}
