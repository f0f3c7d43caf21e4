// The geometry of the thumbnail view's grid of equal cells: one row of metrics per size class,
// the items laid out row by row across the width and scrolled only vertically. Document
// coordinates are client coordinates plus the scroll position. Rectangles are end-exclusive
// (QRect built from a corner and a size).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

struct CellMetrics {
    int nColumns = 1;
    int nCellWidth = 0;
    int nCellHeight = 0; // the caption's height included once it is measured
    int nThumbWidth = 0;
    int nThumbHeight = 0;
};

enum CellSizeClass { CELL_ICONS = 0, CELL_SMALL = 1, CELL_MEDIUM = 2, CELL_LARGE = 3 };

// What the grid asks of the view about its items.
class CellGridItems {
public:
    virtual ~CellGridItems() = default;
    virtual bool IsSelected(int index) const = 0;
    // The size of the caption text as drawn into the caption area (expanded: the whole name,
    // which may run below the cell); nothing when the item cannot be had.
    virtual std::optional<QSize> MeasureCaption(int index, bool expanded) const = 0;
};

// What the cell metrics are made from: the system's icon size and icon spacing, and the
// profile's thumbnail sizes and size class (-1 where the profile has no value).
struct CellSizes {
    QSize icon{32, 32}; // the large system image list's icons
    QSize gap;          // the icon spacing less the icon size
    QSize small{-1, -1};
    QSize medium{96, 72};
    QSize large{144, 108};
    int size_class = CELL_MEDIUM;
};

class CellGrid {
public:
    // The four classes' metrics before the caption is measured. The small size is used only
    // when both its width and height are set; a class outside 0 to 3 is the medium one.
    // Thumbnail sizes below 1 pixel are not used.
    void InitMetrics(const CellSizes &sizes);
    const CellMetrics &Current() const { return m_aCellMetrics[m_nThumbSize]; }
    // The measured caption height (three lines) joins every class's cell height, once.
    void SetCaptionHeight(int height);
    // Columns of the current class for an area this wide; the document's total size.
    QSize RecalcLayout(int area_width);
    int GetRowCount() const;

    QRect GetCellRect(int index) const;
    QRect GetThumbnailRect(int index) const;
    // The caption's hit area around a measured text of that size (document coordinates).
    QRect GetCaptionRect(int index, QSize text) const;
    int IndexFromPoint(QPoint point, bool beyond_items) const;
    void GetIndexRange(const QRect &rect, int &first, int &last, bool beyond_items) const;
    // `point` in client coordinates when `client` is set; -1 when no thumbnail or caption is hit.
    int HitTest(QPoint point, bool client, QPoint scroll, const CellGridItems &items) const;
    // The client rectangle to repaint for an item, its expanded caption included.
    QRect GetItemPaintRect(int index, QPoint scroll, const CellGridItems &items) const;
    // The vertical scroll position that brings the item's row into view, or nothing when the
    // row is visible already.
    std::optional<int> EnsureVisible(int index, int scroll_y, int client_height) const;

    CellMetrics m_aCellMetrics[4];
    int m_nThumbSize = CELL_MEDIUM;
    int m_nCaptionHeight = -1;
    int m_nCount = 0;
    bool m_bHitWholeCell = false;
};
