/*
 * Builds the two-colour pattern brush for chart walls from a bitmap resource.
 */
#include "calc/chart/chart_resources.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/resource_packs.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <memory>

namespace {

constexpr std::uint32_t CHECKER_BITMAP = 108;
constexpr int PATTERN_SIZE = 8;

// Dark pixels are bit 0 (drawn in the text colour), light ones bit 1 (the background colour).
std::shared_ptr<const Bitmap> load_checker() {
    const QImage image = load_resource_image(LANGUAGE_MODULE, ResourceKind::bitmap, CHECKER_BITMAP);
    if (image.width() < PATTERN_SIZE || image.height() < PATTERN_SIZE) return nullptr;
    // Each row takes two bytes; the pixels fill the first, leftmost in the high bit, and the
    // second stays 0.
    std::uint8_t rows[PATTERN_SIZE * 2] = {};
    for (int y = 0; y < PATTERN_SIZE; ++y)
        for (int x = 0; x < PATTERN_SIZE; ++x)
            if (qGray(image.pixel(x, y)) > 127) rows[y * 2] |= std::uint8_t(0x80 >> x);
    return create_mono_bitmap(PATTERN_SIZE, PATTERN_SIZE, rows);
}

} // namespace

std::optional<Brush> CheckerBrush() {
    // Loaded once, on first use; a failed load is remembered too, and every call then returns no
    // brush.
    static const std::shared_ptr<const Bitmap> checker = load_checker();
    if (!checker) return std::nullopt;
    return pattern_brush(checker);
}
