// The cell text painter: the plus and minus boxes of "lot#" and "not#", the colour square of
// "rgb#", and the text shortened with an ellipsis when it does not fit; the press on a mark.
#include "calc/view/table_view.h"

#include "app/windows/color_text.h"
#include "fields/field_painter.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "platform/gui/resource_packs.h"

#include <string>

namespace {
constexpr ColorRef MARKER_TRANSPARENT = 0xFF00FF;
constexpr int MARKER_SIDE = 7;
// Width of the strip, measured from the cell's left edge, in which a press counts as being on the
// mark.
constexpr int MARKER_HIT_WIDTH = 15;

// Copies the source rectangle to (x, y), leaving out the pixels of the transparent colour:
// the destination is masked where the picture is opaque, then the picture is or-ed in.
void transparent_copy(DrawContext *dc, const QImage &picture, const QRect &source, int x, int y,
                      ColorRef transparent) {
    // Working on a converted copy of the part keeps the cached picture unchanged.
    const QImage part = picture.copy(source).convertToFormat(QImage::Format_RGB32);
    QImage mask(part.size(), QImage::Format_RGB32), colours = part;
    const QRgb clear = color_to_rgb(transparent);
    for (int py = 0; py < part.height(); ++py)
        for (int px = 0; px < part.width(); ++px) {
            // The top byte carries no colour, so it is set to 0xFF before comparing.
            const bool see_through = (part.pixel(px, py) | 0xFF000000u) == clear;
            // Under SRCAND a white mask pixel keeps the destination and a black one clears it.
            mask.setPixel(px, py, see_through ? 0xFFFFFFFFu : 0xFF000000u);
            if (see_through) colours.setPixel(px, py, 0xFF000000u);
        }
    // The mask must go first: or-ing the colours gives their true values only over pixels already
    // cleared to black, while the black put in for see-through pixels changes nothing.
    dc->stretchImage(x, y, part.width(), part.height(), mask, mask.rect(), SRCAND);
    dc->stretchImage(x, y, part.width(), part.height(), colours, colours.rect(), SRCPAINT);
}

// The word at the start, up to the first blank, taken out; the blank stays.
std::string without_first_word(const std::string &s) {
    // "lot# Smith" becomes " Smith"; a text without a blank becomes empty.
    const std::size_t blank = s.find(' ');
    return blank == std::string::npos ? std::string() : s.substr(blank);
}
} // namespace

// Loads a picture on first use and returns the slot that keeps it. After a failure the slot stays
// null, so callers must test it, and the next call tries again.
std::shared_ptr<Bitmap> &CTableView::Picture(int which) {
    std::shared_ptr<Bitmap> &picture = pictures_[which];
    if (picture) return picture;
    QImage image;
    switch (which) {
    case PICTURE_TICK:
        image = load_resource_image(LANGUAGE_MODULE, ResourceKind::bitmap, "WIN_TICK");
        break;
    case PICTURE_CROSS:
        image = load_resource_image(LANGUAGE_MODULE, ResourceKind::bitmap, "WIN_CROSS");
        break;
    default:
        image = load_resource_image(PROGRAM_MODULE, ResourceKind::bitmap,
                                    which == PICTURE_PLUS ? 289u : 290u);
        break;
    }
    if (image.isNull()) return picture;
    picture = create_color_bitmap(image.width(), image.height());
    if (picture) picture->image() = image.convertToFormat(QImage::Format_RGB32);
    return picture;
}

// Draws the marks, then the remaining text in the space they leave, and returns true if the text
// had to be shortened. The callers keep that answer in the cell's shortened field.
bool CTableView::DrawCellText(DrawContext *dc, const char *text, EdgeRect rect,
                              std::uint32_t format) {
    if (!text || !*text) return false;
    std::string s = text;

    std::size_t p = s.find("lot#");
    int box = PICTURE_PLUS;
    if (p == std::string::npos) {
        p = s.find("not#");
        box = PICTURE_MINUS;
    }
    // Only a word at the very start is a mark; elsewhere it stays in the text.
    if (p == 0) {
        s = without_first_word(s);
        if (const std::shared_ptr<Bitmap> &picture = Picture(box)) {
            // Centres the box: with top 0 and bottom 20, y0 is 6 and the 7 rows end at 13.
            const int y0 = rect.top - 4 + (rect.bottom - rect.top) / 2;
            transparent_copy(dc, picture->image(), QRect(0, 0, MARKER_SIDE, MARKER_SIDE), rect.left,
                             y0, MARKER_TRANSPARENT);
        }
        // The text moves over even if the picture could not be loaded.
        rect.left += 8;
    }

    // The colour may come first or last: "rgb#5 Red" gives colour "5" and text " Red", "Red rgb#5"
    // gives "5" and "Red ". In the second form everything after the mark belongs to the colour.
    if (const std::size_t q = s.find("rgb#"); q != std::string::npos) {
        std::string colour;
        if (q == 0) {
            const std::size_t blank = s.find(' ');
            colour = s.substr(4, blank == std::string::npos ? std::string::npos : blank - 4);
            s = without_first_word(s);
        } else {
            colour = s.substr(q + 4);
            s.erase(q);
        }
        const ColorRef color = ColorFromText(colour.c_str());
        const QSize extent = dc->textExtent(ansi_to_qstring(s));
        const int cx = extent.width(), cy = extent.height(), sw = cy - 3;
        const int width = rect.right - rect.left, height = rect.bottom - rect.top;
        // The square is left out when it does not fit beside the whole text, though its word is
        // already removed. A text 40 wide and 15 high has sw 12 and needs more than 55.
        if (cx + sw + 3 < width) {
            if (q == 0)
                rect.left += sw + 3;
            else
                rect.right -= sw + 3;
            // The square follows the text's alignment. In a rectangle from 0 to 100 with those
            // sizes and the colour last, right becomes 85; right-aligned, the square spans 88 to
            // 100, and left-aligned, 43 to 55.
            EdgeRect swatch;
            swatch.top = rect.top + (sw < height ? (height - sw) / 2 : 0);
            swatch.bottom = swatch.top + sw;
            const int narrowed = rect.right - rect.left;
            if (format & DT_CENTER)
                swatch.left = q == 0 ? rect.left + narrowed / 2 - cx / 2 - 3 - sw
                                     : rect.left + narrowed / 2 + cx / 2 + 3;
            else if (format & DT_RIGHT)
                swatch.left = q == 0 ? rect.right - cx - 3 - sw : rect.right + 3;
            else
                swatch.left = q == 0 ? rect.left - 3 - sw : rect.left + 3 + cx;
            swatch.right = swatch.left + sw;
            // Vertically centred text gets a mark of the full text height, while its width stays
            // sw.
            if (format & DT_VCENTER) {
                swatch.top = rect.top + (rect.bottom - rect.top) / 2 - cy / 2;
                swatch.bottom = swatch.top + cy;
            }
            DrawColorSwatch(dc, swatch, color);
        }
    }

    // A backslash suggests a path, which is shortened in the middle so that its last part stays
    // readable. DT_MODIFYSTRING hands back the text as drawn, which the comparison at the end
    // needs.
    format |=
        DT_MODIFYSTRING | (s.find('\\') != std::string::npos ? DT_PATH_ELLIPSIS : DT_END_ELLIPSIS);
    QString shown = ansi_to_qstring(s), drawn;
    DrawTextInContext(dc, shown, rect, format, &drawn);
    // Lines come back joined by line feeds, whatever ended them.
    if (!(format & DT_SINGLELINE))
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return drawn != shown;
}

void CTableView::DrawColorSwatch(DrawContext *dc, EdgeRect rect, ColorRef color) {
    const Brush brush = dc->selectBrush(solid_brush(color));
    const Pen pen = dc->selectPen(make_pen(PS_SOLID, 1, 0));
    dc->rectangle(rect.left, rect.top, rect.right, rect.bottom);
    dc->selectBrush(brush);
    dc->selectPen(pen);
}

// Tells whether a press lies on the mark at the start of the cell's text. Only x is tested, and
// only against the right end of the strip, so the caller must pass the cell under the press.
bool CTableView::IsMarkerHit(int x, int, int column, int row) const {
    const CTableCell *cell = document_->GetCell(column, row);
    if (!cell || !cell->displayText || cell->displayText->empty()) return false;
    const std::string &text = *cell->displayText;
    std::size_t p = text.find("lot#");
    if (p == std::string::npos) p = text.find("not#");
    if (p == std::string::npos) p = text.find("rgb#");
    if (p != 0) return false;
    // With a title column of 30, firstColumn 3 and that column 50 wide, column 4 starts at 80 and
    // a press hits while x is below 95.
    int left = width_of(0);
    for (int c = firstColumn; c < column; ++c)
        left += width_of(c);
    return x < left + MARKER_HIT_WIDTH;
}
