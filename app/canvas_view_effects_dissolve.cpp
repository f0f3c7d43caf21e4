// The dissolve: the page is cut into an 8 x 8 tile of cells, and each step reveals two more
// cells of every tile. Two monochrome patterns say which cells are revealed and which are
// still hidden; the new page is masked by the first, the screen by the second, and the two
// are merged, so hidden cells keep whatever the screen showed.
#include "app/canvas_view.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kDissolveCells = 64;
constexpr int kDissolveSteps = kDissolveCells; // two cells a step, counted as two steps

// Reveal order of the cells, cell = row * 8 + column.
constexpr int DissolveOrder[kDissolveCells] = {
    9,  45, 13, 41, 27, 31, 59, 63, 11, 57, 47, 15, 25, 61, 29, 43, 0,  36, 4,  32, 18, 22,
    50, 54, 2,  48, 38, 6,  16, 52, 20, 34, 1,  37, 5,  33, 19, 23, 51, 55, 3,  49, 39, 7,
    17, 53, 21, 35, 8,  44, 12, 40, 26, 30, 58, 62, 10, 56, 46, 14, 24, 60, 28, 42};

constexpr ColorRef kPatternClearColor = 0x000000; // cleared pattern bits
constexpr ColorRef kPatternSetColor = 0xFFFFFF;   // set pattern bits

// Both pattern colours of a context black and white, as the masks need them, for one scope.
class MaskColors {
public:
    explicit MaskColors(DrawContext &context)
        : context_(context), text_(context.setTextColor(kPatternClearColor)),
          background_(context.setBkColor(kPatternSetColor)) {}
    ~MaskColors() {
        context_.setTextColor(text_);
        context_.setBkColor(background_);
    }
    MaskColors(const MaskColors &) = delete;
    MaskColors &operator=(const MaskColors &) = delete;

private:
    DrawContext &context_;
    ColorRef text_, background_;
};

} // namespace

CMeroCanvasView::DissolvePatterns CMeroCanvasView::s_dissolve = {};

bool CMeroCanvasView::CreateDissolvePatterns() {
    m_effectSteps = kDissolveSteps;
    if (s_dissolve.revealed && s_dissolve.hidden) return false;
    std::fill(std::begin(s_dissolve.revealedBits), std::end(s_dissolve.revealedBits), 0x00);
    std::fill(std::begin(s_dissolve.hiddenBits), std::end(s_dissolve.hiddenBits), 0xFF);
    s_dissolve.revealed = create_mono_bitmap(8, 8, s_dissolve.revealedBits);
    s_dissolve.hidden = create_mono_bitmap(8, 8, s_dissolve.hiddenBits);
    return true;
}

void CMeroCanvasView::FreeDissolvePatterns() {
    s_dissolve.revealed.reset();
    s_dissolve.hidden.reset();
}

void CMeroCanvasView::DrawDissolveStep(DrawContext &destination, DrawContext &source,
                                       const EdgeRect &rect, int step) {
    if (!s_dissolve.revealed || !s_dissolve.hidden) return;
    for (int entry = step; entry < step + 2; ++entry) {
        if (entry < 0 || entry >= kDissolveCells) continue;
        const int cell = DissolveOrder[entry];
        const std::uint8_t bit = std::uint8_t(0x80 >> (cell % 8));
        s_dissolve.revealedBits[cell / 8 * 2] |= bit;
        s_dissolve.hiddenBits[cell / 8 * 2] ^= bit;
    }
    s_dissolve.revealed->setBits(s_dissolve.revealedBits, sizeof s_dissolve.revealedBits);
    s_dissolve.hidden->setBits(s_dissolve.hiddenBits, sizeof s_dissolve.hiddenBits);

    const EdgeRect page = EffectPageArea(destination, rect);
    const int w = page.right - page.left, h = page.bottom - page.top;
    std::unique_ptr<DrawContext> masked = create_memory_context();
    std::shared_ptr<Bitmap> bitmap = masked ? create_compatible_bitmap(source, w, h) : nullptr;
    if (!bitmap) return;
    masked->selectBitmap(bitmap);
    {
        MaskColors colors(*masked);
        masked->selectBrush(pattern_brush(s_dissolve.revealed));
        masked->bitBlt(0, 0, w, h, &source, page.left, page.top, MERGECOPY);
    }
    MaskColors colors(destination);
    const Brush brush = destination.selectBrush(pattern_brush(s_dissolve.hidden));
    // Both masks tile from the page's corner, so that each pixel is in exactly one of them.
    const QPoint origin = destination.setBrushOrg(destination.lpToDp(QPoint(page.left, page.top)));
    destination.bitBlt(page.left, page.top, w, h, masked.get(), 0, 0,
                       ROP_SOURCE_OR_PATTERN_AND_DEST);
    destination.setBrushOrg(origin);
    destination.selectBrush(brush);
}
