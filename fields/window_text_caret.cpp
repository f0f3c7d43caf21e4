// The caret of a text window's edit view by line and column, through the caret helpers of
// the field controls.
#include "app/windows/cpr_win.h"
#include "fields/window_fields.h"

#include <algorithm>

int CPR_WIN::SetLine(int line) {
    if (closed || kind != WINDOW_TEXT) return 0;
    if (view) SetEditCaretLine(view, line - 1);
    return 1;
}

int CPR_WIN::SetCursor(int line, int column) {
    if (closed || kind != WINDOW_TEXT) return 0;
    if (view) SetEditCaretPosition(view, std::max(0, line - 1), std::max(0, column - 1));
    return 1;
}
