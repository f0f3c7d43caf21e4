/*
 * Works out where a key or a move command leads in the item grid and applies the result to the
 * selection. Both target functions start from the first entry in selection order and give -1 for
 * no move; MoveSelection then replaces or extends the selection.
 */
#include "browser/thumbview/key_navigation.h"

#include <algorithm>

bool IsNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

int NavigationTarget(int key, const SelectionList &selection, int last, int columns, int rows) {
    // With nothing selected the keys count from item 0.
    const int current = selection.IsEmpty() ? 0 : selection.GetSelectionAt(-1, false);
    int target = -1;
    switch (key) {
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = last;
        break;
    case Qt::Key_PageDown:
        // Paging stops at the ends, while an arrow that leads outside gives -1. From item 2 with 5
        // columns and 3 rows, PageUp gives 0 but Up reaches -3 and does not move.
        target = std::min(last, current + rows * columns);
        break;
    case Qt::Key_PageUp:
        target = std::max(0, current - rows * columns);
        break;
    case Qt::Key_Up:
        target = current - columns;
        break;
    case Qt::Key_Down:
        target = current + columns;
        break;
    case Qt::Key_Left:
        target = current - 1;
        break;
    case Qt::Key_Right:
        target = current + 1;
        break;
    default:
        return -1;
    }
    // With no items last is -1, and so every key ends in -1.
    return target >= 0 && target <= last ? target : -1;
}

int MoveFocusTarget(int direction, const SelectionList &selection, int last) {
    const int first = selection.GetSelectionAt(-1, false);
    int target = -1;
    switch (direction) {
    case 0:
        target = first == 0 ? -1 : 0;
        break;
    case 1:
        target = first > 0 ? first - 1 : -1;
        break;
    case 2: {
        const int from = first < 0 ? 0 : first;
        // On the last item the target is that item again, not -1.
        target = from + 1 <= last ? from + 1 : from;
        break;
    }
    case 3:
        target = last;
        break;
    default:
        break;
    }
    return target >= 0 && target <= last ? target : -1;
}

void MoveSelection(SelectionList &selection, int target, bool shift) {
    if (shift)
        selection.ExtendTo(target);
    else
        selection.Select(target, SELECT_REPLACE);
}
