/*
 * Does the geometry of the thumbnail view: items lie row by row in equal cells, each with a
 * picture above a caption. Sizes are set up first, then the caption height is added once, and the
 * layout then fits columns to the width using the item count. The other methods convert between
 * indices, rectangles and points from those metrics. Positions are in content coordinates unless a
 * scroll offset is passed in.
 */
#include "browser/thumbview/cell_grid.h"

#include <algorithm>

namespace {

// The caption's hit area reaches this far beyond the measured text.
constexpr int kCaptionSlackX = 8, kCaptionSlackY = 6;
// The caption area's inset from the cell's sides.
constexpr int kCaptionInset = 4;

} // namespace

// Rebuilding the metrics drops the caption height from the cells, so the caption is marked unset
// with -1 and must be set again. Each size starts with one column, which keeps the divisions by
// the column count valid before the first layout.
void CellGrid::InitMetrics(const CellSizes &sizes) {
    const auto usable = [](QSize size, QSize fallback) {
        return size.width() >= 1 && size.height() >= 1 ? size : fallback;
    };
    const QSize icon = usable(sizes.icon, QSize(32, 32));
    // A small size that is not set, such as -1 by -1, falls back to the icon size.
    const QSize thumbs[4] = {icon, usable(sizes.small, icon), usable(sizes.medium, QSize(96, 72)),
                             usable(sizes.large, QSize(144, 108))};
    for (int row = 0; row < 4; ++row) {
        // Icons and small pictures are spaced like the desktop's icons; thumbnails 8 pixels.
        const QSize gap = row < CELL_MEDIUM ? sizes.gap.expandedTo(QSize(0, 0)) : QSize(8, 8);
        m_aCellMetrics[row] = {1, thumbs[row].width() + gap.width(),
                               thumbs[row].height() + gap.height(), thumbs[row].width(),
                               thumbs[row].height()};
    }
    m_nThumbSize = sizes.size_class >= 0 && sizes.size_class <= 3 ? sizes.size_class : CELL_MEDIUM;
    m_nCaptionHeight = -1;
}

// The height is added to the cells, so a second call must do nothing or they would grow again. All
// four sizes get it, so changing the size class needs no new caption height.
void CellGrid::SetCaptionHeight(int height) {
    if (m_nCaptionHeight != -1) return;
    m_nCaptionHeight = height;
    for (CellMetrics &metrics : m_aCellMetrics)
        metrics.nCellHeight += height;
}

QSize CellGrid::RecalcLayout(int area_width) {
    CellMetrics &metrics = m_aCellMetrics[m_nThumbSize];
    if (m_nCount <= 0) return QSize(0, 0);
    // An area 500 wide with cells of 104 gives 4 columns, and 10 items then need 3 rows. An area
    // narrower than a cell still gets one column. Only the current size's count is updated.
    metrics.nColumns = metrics.nCellWidth > 0 ? std::max(1, area_width / metrics.nCellWidth) : 1;
    return QSize(0, GetRowCount() * metrics.nCellHeight);
}

int CellGrid::GetRowCount() const {
    const int columns = Current().nColumns;
    return m_nCount / columns + (m_nCount % columns ? 1 : 0);
}

QRect CellGrid::GetCellRect(int index) const {
    const CellMetrics &metrics = Current();
    return QRect(index % metrics.nColumns * metrics.nCellWidth,
                 index / metrics.nColumns * metrics.nCellHeight, metrics.nCellWidth,
                 metrics.nCellHeight);
}

QRect CellGrid::GetThumbnailRect(int index) const {
    const CellMetrics &metrics = Current();
    const QPoint corner = GetCellRect(index).topLeft();
    const int dx = (metrics.nCellWidth - metrics.nThumbWidth) / 2;
    // Three quarters of the way down the free space above the caption.
    const int dy = (metrics.nCellHeight - metrics.nThumbHeight - m_nCaptionHeight) * 3 / 4;
    return QRect(corner + QPoint(dx, dy), QSize(metrics.nThumbWidth, metrics.nThumbHeight));
}

QRect CellGrid::GetCaptionRect(int index, QSize text) const {
    const CellMetrics &metrics = Current();
    const QRect cell = GetCellRect(index);
    QRect rect(cell.left() + kCaptionInset, cell.top() + metrics.nCellHeight - m_nCaptionHeight,
               text.width(), text.height());
    // Centres the text: in a cell of 104, text 60 wide moves 18 beyond the inset and starts at 22.
    // Wider text gives a negative shift and overhangs both sides.
    rect.translate((metrics.nCellWidth - 2 * kCaptionInset - text.width()) / 2, 0);
    return rect.adjusted(-kCaptionSlackX, -kCaptionSlackY, kCaptionSlackX, kCaptionSlackY);
}

int CellGrid::IndexFromPoint(QPoint point, bool beyond_items) const {
    const CellMetrics &metrics = Current();
    if (!beyond_items && m_nCount <= 0) return -1;
    int x = point.x();
    // A point right of the grid counts as the first cell of the next row.
    if (!beyond_items) x = std::min(x, metrics.nColumns * metrics.nCellWidth);
    const int index = x / metrics.nCellWidth + point.y() / metrics.nCellHeight * metrics.nColumns;
    if (index < 0 || (!beyond_items && index >= m_nCount)) return -1;
    return index;
}

// The result is a run in reading order, not an exact set: from cell 1 to cell 6 in 4 columns it
// also holds cell 4, which may lie left of the rectangle. An empty grid gives 0 and 0 although
// there is no item 0, so callers must still check against the count.
void CellGrid::GetIndexRange(const QRect &rect, int &first, int &last, bool beyond_items) const {
    if (!beyond_items && m_nCount <= 0) {
        first = last = 0;
        return;
    }
    first = IndexFromPoint(rect.topLeft(), beyond_items);
    if (first == -1) first = 0;
    // The rectangle's end-exclusive corner, as the GDI rectangle holds it.
    last = IndexFromPoint(QPoint(rect.x() + rect.width(), rect.y() + rect.height()), beyond_items);
    if (last == -1) last = m_nCount - 1;
}

int CellGrid::HitTest(QPoint point, bool client, QPoint scroll, const CellGridItems &items) const {
    const CellMetrics &metrics = Current();
    if (client) point += scroll;
    if (point.x() < 0 || point.y() < 0) return -1;
    const int row_length = std::min(m_nCount, metrics.nColumns);
    // Without this test a point right of the grid would be counted into the next row: column 5 of
    // row 0 in 4 columns would give index 5.
    if (point.x() > row_length * metrics.nCellWidth) return -1;
    const int index =
        point.x() / metrics.nCellWidth + point.y() / metrics.nCellHeight * metrics.nColumns;
    if (index < 0 || index >= m_nCount) return -1;
    if (m_bHitWholeCell) return index;
    const bool selected = items.IsSelected(index);
    const int grow = selected ? 3 : 1;
    if (GetThumbnailRect(index).adjusted(-grow, -grow, grow, grow).contains(point)) return index;
    // The caption is measured only after the cheaper picture test fails, and whole for a selected
    // item, as it is then drawn uncut.
    const std::optional<QSize> caption = items.MeasureCaption(index, selected);
    if (caption && GetCaptionRect(index, *caption).contains(point)) return index;
    return -1;
}

// Gives window coordinates. A selected item's caption may leave its cell, so the rectangle grows
// down by the extra height and sideways by half the extra width: text 120 wide in a cell of 104
// adds 8 on each side.
QRect CellGrid::GetItemPaintRect(int index, QPoint scroll, const CellGridItems &items) const {
    const CellMetrics &metrics = Current();
    QRect rect = GetCellRect(index).translated(-scroll);
    if (items.IsSelected(index)) {
        if (const std::optional<QSize> caption = items.MeasureCaption(index, true)) {
            if (caption->height() > m_nCaptionHeight)
                rect.setBottom(rect.bottom() + caption->height() - m_nCaptionHeight);
            const int wider = caption->width() - metrics.nCellWidth;
            if (wider > 0) rect.adjust(-wider / 2, 0, wider / 2, 0);
        }
    }
    return rect.adjusted(-5, -5, 10, 5);
}

// Returns the new scroll position, or nothing if the row can stay where it is. A row above the
// window is brought to its top.
std::optional<int> CellGrid::EnsureVisible(int index, int scroll_y, int client_height) const {
    const CellMetrics &metrics = Current();
    const int row_top = index / metrics.nColumns * metrics.nCellHeight;
    const int offset = row_top - scroll_y;
    if (offset <= 0) {
        if (scroll_y != row_top) return row_top;
        return std::nullopt;
    }
    // A row too low is moved just far enough to sit on the bottom edge: top 480, cell height 120
    // and window height 400 give 200.
    if (offset > client_height - metrics.nCellHeight)
        return row_top - client_height + metrics.nCellHeight;
    return std::nullopt;
}
