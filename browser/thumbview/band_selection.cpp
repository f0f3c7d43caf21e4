/*
 * Turns a dragged band into selection changes. The band is first reduced to the item indices it
 * touches; these are then combined with the current selection and, if there is one, the base
 * selection, according to the Ctrl and Shift bits. The caller gets back the indices whose state
 * was changed, so it can repaint just those.
 */
#include "browser/thumbview/band_selection.h"

#include <algorithm>

namespace {

// The indices whose thumbnails meet the band, visiting only the cells the band covers.
std::vector<int> band_indices(const CellGrid &grid, const QRect &band) {
    std::vector<int> touched;
    const CellMetrics &metrics = grid.Current();
    if (grid.m_nCount <= 0 || band.isEmpty() || metrics.nCellWidth <= 0 || metrics.nCellHeight <= 0)
        return touched;
    // With cells 100 wide, a band from x 150 to 320 covers columns 1 to 3. The clamps keep a band
    // dragged outside the grid on real cells.
    const int first_column = std::max(0, band.left() / metrics.nCellWidth);
    const int last_column = std::min(metrics.nColumns - 1, band.right() / metrics.nCellWidth);
    const int first_row = std::max(0, band.top() / metrics.nCellHeight);
    const int last_row = std::min(grid.GetRowCount() - 1, band.bottom() / metrics.nCellHeight);
    for (int row = first_row; row <= last_row; ++row)
        for (int column = first_column; column <= last_column; ++column) {
            const int index = row * metrics.nColumns + column;
            // The last row may be partly filled, and a band lying only in the space around a
            // thumbnail does not touch it.
            if (index < grid.m_nCount && grid.GetThumbnailRect(index).intersects(band))
                touched.push_back(index);
        }
    return touched;
}

} // namespace

std::vector<int> SelectItemsInBand(const CellGrid &grid, const QRect &band,
                                   SelectionList &selection, BandBase *base) {
    const std::vector<int> touched = band_indices(grid, band);
    const bool control = base && (base->keys & SELECT_ADD);
    const bool shift = base && (base->keys & SELECT_SHIFT);
    SelectionList touched_set;
    for (int index : touched)
        touched_set.Select(index, SELECT_ADD);
    // Under Ctrl the band toggles the base: base items it touches leave, the others join.
    const auto in_set = [&](int index) {
        // With base {2, 3} and touched {3, 4}, Ctrl gives {2, 4}; without Ctrl only the touched
        // items are in the set.
        return touched_set.IsSelected(index) != (control && base->selection.IsSelected(index));
    };

    std::vector<int> visit = touched;
    visit.insert(visit.end(), selection.Indices().begin(), selection.Indices().end());
    if (base)
        visit.insert(visit.end(), base->selection.Indices().begin(),
                     base->selection.Indices().end());
    std::sort(visit.begin(), visit.end(), std::greater<int>());
    visit.erase(std::unique(visit.begin(), visit.end()), visit.end());

    std::vector<int> changed, leaving, base_leaving;
    for (int index : visit) {
        if (!in_set(index)) {
            // Without Ctrl, base items outside the band stay selected.
            if (selection.IsSelected(index) &&
                (!base || !base->selection.IsSelected(index) || control)) {
                leaving.push_back(index);
                changed.push_back(index);
            }
            continue;
        }
        // With Shift alone, a touched base item loses its base protection, so a later call
        // deselects it once the band has moved off it.
        if (shift && base->selection.IsSelected(index)) base_leaving.push_back(index);
        if (selection.Select(index, SELECT_ADD)) changed.push_back(index);
    }
    selection.DeselectAll(leaving);
    if (base) base->selection.DeselectAll(base_leaving);
    return changed;
}
