// The thumbnail view's cells: each picture in its frame, the film strip of pictures with pages,
// the badges and the shortcut overlay.
#include "browser/document/browser_settings.h"
#include "browser/items/dib_image.h"
#include "browser/items/resource_image.h"
#include "browser/items/system_image.h"
#include "browser/items/vt_image.h"
#include "browser/render/imaging_kit.h"
#include "browser/render/kit_bitmap.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/cell_layout.h"
#include "browser/thumbview/drop_keys.h"

#include "platform/base/system_colours.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/fonts.h"

#include <QFileInfo>
#include <QPainter>

#include <cstdio>
#include <utility>

namespace {

// The badges' face is one of the browser's strings.
constexpr std::uint32_t BADGE_FACE_TEXT = 60278;
constexpr int BADGE_FONT_HEIGHT = 11;
constexpr qreal kCutOpacity = 0.5;

// The face name passes through Latin-1 into a fixed array; snprintf cuts a longer name and still
// ends it with a zero.
QFont cell_badge_font() {
    LogFont logfont;
    logfont.lfHeight = BADGE_FONT_HEIGHT;
    logfont.lfWeight = FW_NORMAL;
    const QByteArray face = CBrowserApp::LoadBrowserString(BADGE_FACE_TEXT).toLatin1();
    std::snprintf(logfont.lfFaceName, sizeof logfont.lfFaceName, "%s", face.constData());
    return create_font(logfont).qfont;
}

void draw_cell_rectangle(DrawContext &context, const QRect &rect) {
    context.rectangle(rect.left(), rect.top(), rect.left() + rect.width(),
                      rect.top() + rect.height());
}

// An icon of the program's pack at its own size, its transparent pixels left as they are.
void draw_pack_icon(DrawContext &context, const QImage &icon, QPoint corner) {
    // A missing icon or surface leaves the cell without the icon and is no error for the caller.
    if (icon.isNull()) return;
    QImage *surface = context.surfaceForWriting();
    if (!surface) return;
    QPainter painter(surface);
    // The painter works on the surface itself, so the logical corner has to be mapped to device
    // pixels first.
    painter.drawImage(context.lpToDp(corner), icon);
}

// The text centred on one line in the window colour, on what is under it.
void draw_badge_text(DrawContext &context, const QRect &rect, const QString &text) {
    // The extent is measured with the font selected now, so the caller selects the badge font
    // before this. A text larger than the rectangle sticks out equally on opposite sides.
    const QSize size = context.textExtent(text);
    const int mode = context.setBkMode(TRANSPARENT);
    const ColorRef colour = context.setTextColor(GetSysColor(COLOR_WINDOW));
    const int align = context.setTextAlign(0);
    context.extTextOut(rect.left() + (rect.width() - size.width()) / 2,
                       rect.top() + (rect.height() - size.height()) / 2, 0, nullptr, text, nullptr);
    context.setTextAlign(align);
    context.setTextColor(colour);
    context.setBkMode(mode);
}

} // namespace

// Drawing does not nest: a call made while another is under way returns at once. The flag is
// handled here, around DrawPicture, so that the early returns in there cannot leave it set.
void CBrowserAppView::DrawThumbnail(DrawContext &context, int position, bool selected) {
    if (m_bInDrawThumbnail) return;
    m_bInDrawThumbnail = true;
    DrawPicture(context, position, selected);
    m_bInDrawThumbnail = false;
}

// Draws one of three things: the shell icon, the item's own bitmap, or the placeholder while the
// item has no picture for the present thumbnail size. Badges and overlay follow in DrawCell, on
// top of it.
void CBrowserAppView::DrawPicture(DrawContext &context, int position, bool selected) {
    CVTImage *item = m_pItems->GetAt(position);
    if (!item) return;
    // The grid's rectangles are in content coordinates; taking off the scroll position turns them
    // into places in the window.
    const QPoint corner = m_grid.GetCellRect(position).topLeft() - scrollPosition();
    const QRect frame = m_grid.GetThumbnailRect(position).translated(-scrollPosition());
    auto *shell = dynamic_cast<CSystemImage *>(item);
    // Without an icon index there is no icon to draw, so the item is handled like one that is not
    // a shell item.
    if (shell && shell->GetIconIndex() == -1) shell = nullptr;
    const QSize thumb = GetThumbnailSize();
    KitBitmap *bitmap = nullptr;
    int pages = 0;
    bool placeholder = true;
    if (!shell && item->HasPictureFor(thumb.width(), thumb.height())) {
        if (auto *picture = dynamic_cast<CDIBImage *>(item)) {
            bitmap = picture->GetBitmap();
            pages = picture->GetPageCount();
            placeholder = false;
        }
    }
    // A shell item comes through here as well: its icon is drawn later, but the placeholder's
    // bitmap supplies the size by which it is placed.
    if (placeholder && m_pPlaceholder) bitmap = m_pPlaceholder->GetBitmap();
    if (!bitmap) return;
    const QSize size(bitmap->ShownWidth(), bitmap->ShownHeight());
    const CellPicturePlace place =
        PlaceCellPicture(m_grid.Current(), m_grid.m_nCaptionHeight, size);
    const QPoint at = corner + place.offset;

    // A cut item shows faded until its files have moved.
    const qreal opacity = context.setOpacity(item->IsCutMarked() ? kCutOpacity : 1.0);
    if (shell) {
        // The draw style is stored in the item, so the former one is put back after this drawing.
        const int style = shell->GetDrawStyle();
        shell->SetDrawStyle(ICON_DRAW_TRANSPARENT | (selected ? ICON_DRAW_SELECTED : 0));
        shell->Draw(context, nullptr, at);
        shell->SetDrawStyle(style);
    } else {
        const Brush brush = context.selectBrush(solid_brush(GetSysColor(COLOR_WINDOW)));
        const Pen pen =
            context.selectPen(selected ? make_pen(PS_SOLID, 3, GetSysColor(COLOR_HIGHLIGHT))
                                       : make_pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
        const int grow = selected ? 2 : 1;
        if (m_grid.m_nThumbSize >= CELL_MEDIUM)
            draw_cell_rectangle(context, frame.adjusted(-grow, -grow, grow, grow));
        // The strip needs both the setting above 1 and a picture with more than one page. It is
        // drawn with the frame's pen, so it takes the selection's colour and width too.
        if (theBrowserApp().m_numberThumbnailPages > 1 && pages > 1) {
            draw_cell_rectangle(context, FilmStripRect(frame));
            for (const QRect &square : FilmStripSquares(frame))
                draw_cell_rectangle(context, square);
        }
        ImagingKit::Paint(context, *bitmap, QRect(at, place.drawn));
        context.selectPen(pen);
        context.selectBrush(brush);
    }
    // The opacity is put back before DrawCell, so the badges and the overlay of a cut item are not
    // faded with its picture.
    context.setOpacity(opacity);
    DrawCell(context, {selected, item, shell, placeholder, frame, at, place.drawn, size});
}

// Takes window coordinates worked out by DrawPicture. The properties badge comes first, then type
// and zoom badges for real pictures; the shortcut overlay is last on both ways out, so it lies on
// top.
void CBrowserAppView::DrawCell(DrawContext &context, const CellDrawing &cell) {
    const QRect &frame = cell.frame;
    if (cell.selected && !m_bNameSubstitute && m_selection.GetCount() == 1) {
        // A shell icon has no frame, so the badge sits at the lower right end of the icon's box
        // instead of the frame's.
        const QPoint boxEnd = cell.shell
                                  ? cell.at + QPoint(cell.bitmap.width(), cell.bitmap.height())
                                  : frame.topLeft() + QPoint(frame.width(), frame.height());
        const QRect badge = PropertiesBadgeRect(boxEnd);
        // Kept in content coordinates, so scrolling does not make it stale: a badge drawn at y 200
        // with the view scrolled by 300 is stored at 500.
        m_rcPropertiesBadge = badge.translated(scrollPosition());
        const Brush brush = context.selectBrush(solid_brush(GetSysColor(COLOR_WINDOW)));
        const Pen pen = context.selectPen(make_pen(PS_SOLID, 3, GetSysColor(COLOR_HIGHLIGHT)));
        draw_cell_rectangle(context, badge);
        context.selectPen(pen);
        context.selectBrush(brush);
        draw_pack_icon(context, m_propertiesIcon, badge.topLeft() + QPoint(2, 2));
    }
    // Icons and placeholders say nothing of the file's real size, so they get no type or zoom
    // badge.
    if (cell.shell || cell.placeholder) {
        DrawShortcutOverlay(context, cell);
        return;
    }
    if (m_badgeFont.family().isEmpty()) m_badgeFont = cell_badge_font();
    const ColorRef colour = GetSysColor(cell.selected ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
    const Pen pen = context.selectPen(make_pen(PS_SOLID, 1, colour));
    const Brush brush = context.selectBrush(solid_brush(colour));
    const SelectedFont font = context.selectFont({m_badgeFont, 0});
    const int shift = cell.selected ? 1 : 0;
    // The zoom badge's right edge. It starts at the same edge TypeBadgeRect uses and moves left
    // when a type badge is drawn: with the edge at 200 and a text 20 wide, the type badge covers
    // 174 to 200 and the zoom badge ends at 174.
    int badgeLeft = frame.left() + frame.width() - shift;
    bool typeBadge = false;
    if (theBrowserApp().m_displayFileType) {
        const QString text = QString::fromStdString(TypeBadgeText(*cell.item)).toUpper();
        // A file without an extension gets no type badge, and the zoom badge then takes the
        // corner.
        if (!text.isEmpty()) {
            QRect badge = TypeBadgeRect(frame, context.textExtent(text), cell.selected);
            draw_cell_rectangle(context, badge);
            draw_badge_text(context, badge.adjusted(1, 1, -1, -1), text);
            badgeLeft = badge.left();
            typeBadge = true;
        }
    }
    auto *picture = dynamic_cast<CDIBImage *>(cell.item);
    int fullWidth = 0, fullHeight = 0, bits = 0;
    if (picture) picture->GetSourceInfo(fullWidth, fullHeight, bits);
    const QSize thumb = GetThumbnailSize();
    // Shown for sources smaller than the thumbnail both ways, the ones that zooming enlarges: a
    // source 32 wide shown 96 wide reads 300%. A full width still at 0 also keeps ZoomPercent from
    // being asked without a size.
    if (theBrowserApp().m_zoomThumbnails && picture && picture->GetBitmap() && fullWidth > 0 &&
        fullWidth < thumb.width() && fullHeight < thumb.height()) {
        const QString text =
            QString::number(ZoomPercent(cell.bitmap.width(), fullWidth)) + QLatin1Char('%');
        const QRect badge = ZoomBadgeRect(badgeLeft, frame.top() + shift, context.textExtent(text));
        // A zoom badge that would reach past the frame's left edge is left out whole, not cut.
        if (badge.left() >= frame.left()) {
            draw_cell_rectangle(context, badge);
            // Both badges are filled with the same colour, so a line in the window colour is
            // needed to tell them apart.
            if (typeBadge) {
                const Pen separator =
                    context.selectPen(make_pen(PS_SOLID, 1, GetSysColor(COLOR_WINDOW)));
                const int x = badge.left() + badge.width() - 1;
                context.moveTo(x, badge.top() + 1);
                context.lineTo(x, badge.top() + badge.height() - 1);
                context.selectPen(separator);
            }
            const QRect inner = badge.adjusted(1, 1, -1, -1);
            draw_pack_icon(context, m_zoomIcon, inner.topLeft());
            // The badge is 13 wider than its text: 1 goes at either end and 9 to the icon, which
            // leaves the text 1 pixel of room on both sides.
            draw_badge_text(context, inner.adjusted(9, 0, 0, 0), text);
        }
    }
    context.selectFont(font);
    context.selectBrush(brush);
    context.selectPen(pen);
    DrawShortcutOverlay(context, cell);
}

void CBrowserAppView::DrawShortcutOverlay(DrawContext &context, const CellDrawing &cell) {
    if (!cell.item->HasLinkTarget()) return;
    // The drawn size finds the picture's lower edge in the cell, while the bitmap's own size
    // decides whether it counts as tiny.
    draw_pack_icon(context, m_shortcutIcon,
                   ShortcutOverlayCorner(cell.at, cell.drawn, cell.bitmap));
}

// A drop key wins over the item, so while one is set all items show the same text. A link shows
// the type of its target, where "a.tar.gz" gives "gz"; other items show their own extension.
std::string CBrowserAppView::TypeBadgeText(CVTImage &item) const {
    if (!m_strDropKey.empty()) return DropKeyText(m_strDropKey);
    if (LinkImageData *target = item.GetLinkImageData())
        return QFileInfo(QString::fromStdString(target->GetPath())).suffix().toStdString();
    return item.GetExtension();
}
