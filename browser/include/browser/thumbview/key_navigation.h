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
// The focus moves of the view's commands: 0 the first item, 1 the one before the first
// selected, 2 the one after it (from 0 when nothing is selected, staying at the last), 3 the
// last item; -1 when nothing moves (direction 4 only repaints).
int MoveFocusTarget(int direction, const SelectionList &selection, int last);
// The selection after a move to `target`: it alone, or with Shift the block from the
// selection's bounds to it.
void MoveSelection(SelectionList &selection, int target, bool shift);
