#include "browser/render/img_extract_dib.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/packed_dib.h"

#include <QImage>

namespace {
// Colour bitmaps keep each pixel in a 32-bit word of which 24 bits are colour.
constexpr int kOwnBitCount = 24;
} // namespace

MemHandle ImgExtractDIB(DrawContext &context, int first_row, int row_count, int bit_count) {
    context.flush();
    const QImage *pixels = context.surface();
    if (!pixels) return 0;
    return export_packed_dib(*pixels, bit_count == 0 ? kOwnBitCount : bit_count, first_row,
                             row_count);
}
