// Where the thumbnail view's navigation keys move the selection: from the first selected index
// (0 when nothing is selected) by a cell, a row or a page of whole rows.
#pragma once

#include "browser/thumbview/selection_list.h"

#include <Qt>

// True for the keys that move through the grid.
bool IsNavigationKey(int key);
// The index the key moves to, or -1 when it leaves the items. `rows` is the number of rows
// the window shows whole.
int NavigationTarget(int key, const SelectionList &selection, int last, int columns, int rows);
// The selection after a move to `target`: it alone, or with Shift the block from the
// selection's bounds to it.
void MoveSelection(SelectionList &selection, int target, bool shift);
