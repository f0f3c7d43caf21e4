// The rubber band's selection: the items whose thumbnails meet the band, alone, added to the
// selection the band started from (Shift) or toggled against it (Ctrl). Only the cells the band
// covers and the indices already selected or in the base are visited.
#pragma once

#include "browser/thumbview/cell_grid.h"
#include "browser/thumbview/selection_list.h"

#include <QRect>

#include <vector>

// The selection at the press that started the band, with its key flags; kept while it lasts.
struct BandBase {
    SelectionList selection;
    int keys = 0;
};

// Applies the band (document coordinates) to the selection; `base` is null for a band started
// without Shift or Ctrl. Returns the indices whose selection changed, to be repainted.
std::vector<int> SelectItemsInBand(const CellGrid &grid, const QRect &band,
                                   SelectionList &selection, BandBase *base);
