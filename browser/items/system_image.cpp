/*
 * Draws an item as its large system icon, adding an overlay emblem, a selection tint and the paler
 * look of hidden items. DrawingStyle packs the stored style, the overlay number and the hidden
 * state into one word, and Draw takes its decisions from the bits of that word.
 */
#include "browser/items/system_image.h"

#include "browser/tree/system_icons.h"
#include "platform/base/system_colours.h"
#include "platform/gui/draw_context.h"

#include <QPainter>

namespace {

QColor IconSystemColour(int index) {
    const ColorRef c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The emblems of the overlay numbers the folder listing gives.
QPixmap OverlayPicture(int overlay) {
    static const char *const names[] = {nullptr, "emblem-shared", "emblem-symbolic-link"};
    // Numbers other than 1 and 2 give a null pixmap, which Draw skips.
    if (overlay < 1 || overlay > 2) return QPixmap();
    return GetLargeSystemIcon(ShellIconIndex(QLatin1String(names[overlay])));
}

} // namespace

CSystemImage::CSystemImage(std::unique_ptr<CBrowserName> name, int iconIndex, int drawStyle)
    : CFileItemImage(std::move(name)), m_iconIndex(iconIndex), m_drawStyle(drawStyle) {}

int CSystemImage::DrawingStyle() const {
    // The overlay number sits from bit 8 up: overlay 2 adds 0x200, and Draw gets it back with a
    // shift by 8.
    int style = m_drawStyle | (m_overlay << 8);
    if (!CVTImage::IsHidden()) return style | ICON_DRAW_TRANSPARENT;
    // A hidden item that is selected is not faded, so its highlight keeps full strength.
    return style & ICON_DRAW_SELECTED ? style : style | ICON_DRAW_BLEND25;
}

void CSystemImage::Draw(DrawContext &context, const QRect *cell, QPoint position) {
    QImage *surface = context.surfaceForWriting();
    if (!surface) return;
    QPainter painter(surface);
    const QColor window = IconSystemColour(COLOR_WINDOW);
    // With a null cell the background is left alone; DrawThumbnailCell passes null because it has
    // filled the cell already.
    if (cell) painter.fillRect(QRect(context.lpToDp(cell->topLeft()), cell->size()), window);
    const QPixmap icon = GetLargeSystemIcon(m_iconIndex);
    if (icon.isNull()) return;
    const int style = DrawingStyle();
    // Emblem and tint go onto this converted copy, so the shared icon stays unchanged for the next
    // item.
    QImage picture = icon.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // This painter lives in its own block so that it has finished with the picture before the
        // picture is drawn.
        QPainter over(&picture);
        const QPixmap emblem = OverlayPicture((style >> 8) & 0xF);
        if (!emblem.isNull()) over.drawPixmap(picture.rect(), emblem);
        if (style & ICON_DRAW_SELECTED) {
            // The selected blend: half the highlight colour over the icon's own pixels.
            over.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            over.setOpacity(0.5);
            over.fillRect(picture.rect(), IconSystemColour(COLOR_HIGHLIGHT));
        }
    }
    // Hidden items show through a quarter of what lies under them.
    painter.setOpacity(context.opacity() * (style & ICON_DRAW_BLEND25 ? 0.75 : 1.0));
    painter.drawImage(context.lpToDp(position), picture);
}
