// The keyboard: with no edit open the keys move the selection (Tab, the arrows, Home, End,
// Page Up and Page Down), Space opens an edit and Shift+A or Ctrl+A selects all; while a cell
// is edited, Tab, Enter, Escape and the vertical arrows end the edit and move on.
#include "calc/view/table_view.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "platform/gui/event_bridge.h"
#include "platform/gui/input_state.h"
#include "records/cpr_field.h"

#include <QKeyEvent>

namespace {
constexpr int KEY_SPACE = 32;
constexpr int KEY_A = 65;
constexpr int HELD_SHIFT_BIT = 0x10;
constexpr int HELD_CTRL_BITS = 0x11;

int cell_mid(int a, int b) {
    return (a + b) / 2;
}

bool enter_moves_down(const CTableDoc &doc) {
    if (!doc.field || !doc.field->boundNumber) return false;
    Symbol *object = symbol_of_number(doc.field->boundNumber);
    return object != nil_symbol() && KelGetAttr(object, "process_edit") == YESSYM;
}
} // namespace

bool CTableView::HandleNavigationKey(int key) {
    CTableDoc &doc = *document_;
    if (key == KEY_SPACE) {
        if (doc.flags & SHEET_MOUSE) StartEdit(current.column, current.row);
        return true;
    }
    skipNextCharacter = 1;
    if (key == VK_CONTROL) modifierKeys |= HELD_CTRL_BITS;
    if (key == VK_SHIFT) modifierKeys |= HELD_SHIFT_BIT;
    if (editing) return true;
    if (key == KEY_A) {
        if (!(modifierKeys & HELD_CTRL_BITS)) return false;
        doc.selectAll = 1;
        RedrawNow();
        return true;
    }
    const bool ext = modifierKeys & HELD_SHIFT_BIT;
    EdgeRect r;
    auto take_rect = [&] { GetCellRect(ext ? selectionEnd : current, &r); };
    take_rect();
    auto select = [&](int x, int y) {
        if (ext) {
            SelectCellsAt(x, y, 3);
        } else {
            SelectCellsAt(x, y, 1);
            FireChangeEvent();
        }
    };
    auto jump = [&](int first_row, int row) {
        firstRow = first_row;
        current.row = row;
        SetVertScrollPos();
        take_rect();
        invalidate();
        select(cell_mid(r.left, r.right), cell_mid(r.top, r.bottom));
    };
    const int W = client.right, H = client.bottom;
    switch (key) {
    case VK_TAB: {
        // Tab moves within the row and never extends the selection.
        GetCellRect(current, &r);
        const int c = ext ? current.column - 1 : current.column + 1;
        if (!ext && c < doc.columnCount) {
            int x = r.right - 1;
            if (x + width_of(c) > W)
                ScrollColumns(1);
            else
                x += width_of(c);
            SelectCellsAt(x, cell_mid(r.top, r.bottom), 1);
        } else if (ext && c >= 1) {
            int x = r.left + 1;
            if (x - width_of(c) < width_of(0))
                ScrollColumns(0);
            else
                x -= width_of(c);
            SelectCellsAt(x, cell_mid(r.top, r.bottom), 1);
        }
        FireChangeEvent();
        return true;
    }
    case VK_UP: {
        int row = current.row - 1;
        while (row >= 1 && height_of(row) == 0)
            --row;
        if (row < 1) return true;
        int y = r.top;
        if (r.top - height_of(row) < height_of(0))
            ScrollRows(0);
        else
            y = r.top - height_of(row) / 2;
        select(r.left + 1, y);
        return true;
    }
    case VK_DOWN: {
        int row = current.row + 1;
        while (row < doc.rowCount && height_of(row) == 0)
            ++row;
        if (row >= doc.rowCount) return true;
        int y = r.bottom;
        if (r.bottom + height_of(row) > H)
            ScrollRows(1);
        else
            y = r.bottom + height_of(row) / 2;
        select(cell_mid(r.left, r.right), y);
        return true;
    }
    case VK_LEFT: {
        const int c = current.column - 1;
        if (c < 1) return true;
        int x = r.left + 1;
        if (x - width_of(c) < width_of(0))
            ScrollColumns(0);
        else
            x -= width_of(c);
        select(x, cell_mid(r.top, r.bottom));
        return true;
    }
    case VK_RIGHT: {
        const int c = current.column + 1;
        if (c >= doc.columnCount) return true;
        int x = r.right - 1;
        if (x + width_of(c) > W)
            ScrollColumns(1);
        else
            x += width_of(c);
        select(x, cell_mid(r.top, r.bottom));
        return true;
    }
    case VK_HOME:
        jump(1, 1);
        return true;
    case VK_END: {
        const int last = GetLastUsedRow();
        jump(last, last);
        return true;
    }
    case VK_PRIOR:
        jump(GetPageUpRow(firstRow), GetPageUpRow(current.row));
        return true;
    case VK_NEXT:
        jump(GetPageDownRow(firstRow), GetPageDownRow(current.row));
        return true;
    default:
        return false;
    }
}

bool CTableView::PreTranslateKeyDown(int key) {
    if (editing || key == VK_F1) return false;
    const bool handled = HandleNavigationKey(key);
    if (!handled) modifierKeys = 0;
    return handled;
}

void CTableView::OnKeyDown(int key, int, int) {
    HandleNavigationKey(key);
}

void CTableView::OnKeyUp(int key, int, int) {
    skipNextCharacter = 0;
    if (key == VK_CONTROL) modifierKeys &= ~HELD_CTRL_BITS;
    if (key == VK_SHIFT) modifierKeys &= ~HELD_SHIFT_BIT;
}

void CTableView::OnChar(int character, int repeat, int flags) {
    if (skipNextCharacter) {
        skipNextCharacter = 0;
        return;
    }
    const int modifier = GetKeyState(VK_CONTROL) < 0 ? 17 : GetKeyState(VK_SHIFT) < 0 ? 16 : 0;
    ProcessKey(character, repeat, flags, modifier);
}

void CTableView::MoveAfterEnterOrTab(int key, int modifier, int *x, int *y) {
    CTableDoc &doc = *document_;
    const int W = client.right, H = client.bottom;
    const int last_column = doc.columnCount - 1, last_row = doc.rowCount - 1;
    EdgeRect r;
    if (modifier & HELD_SHIFT_BIT) {
        const int c = current.column - 1;
        if (c >= 1) {
            GetCellRect(current, &r);
            *x = r.left;
            *y = cell_mid(r.top, r.bottom);
            if (r.left - width_of(c) < width_of(0))
                ScrollColumns(0);
            else
                *x = r.left - width_of(c);
            return;
        }
        if (current.row != 1) --current.row;
        current.column = last_column;
        // As many columns as fit before the last, each counted once, so the last shows whole.
        int shown = width_of(last_column), k = last_column;
        while (k > 1 && shown + width_of(k - 1) <= W - width_of(0)) {
            --k;
            shown += width_of(k);
        }
        firstColumn = std::max(k, 1);
        GetCellRect(current, &r);
        *x = r.right;
        *y = r.top;
        if (r.top < height_of(0)) ScrollRows(0);
        SetThumb(SB_HORZ, doc.totalWidth);
        invalidate();
        return;
    }
    if (key == KEY_ENTER && enter_moves_down(doc)) {
        if (current.row + 1 < doc.rowCount) {
            GetCellRect(current, &r);
            *x = cell_mid(r.left, r.right);
            *y = r.bottom - 1;
            if (*y + height_of(current.row + 1) > H)
                ScrollRows(1);
            else
                *y += height_of(current.row + 1);
            ++current.row;
            return;
        }
        if (current.column != last_column) ++current.column;
        current.row = firstRow = 1;
        GetCellRect(current, &r);
        *x = r.right;
        *y = r.top;
        if (r.right > W) ScrollColumns(1);
        SetThumb(SB_VERT, 0);
        invalidate();
        return;
    }
    if (current.column + 1 < doc.columnCount) {
        GetCellRect(current, &r);
        *x = r.right - 1;
        *y = cell_mid(r.top, r.bottom);
        if (*x + width_of(current.column + 1) > W)
            ScrollColumns(1);
        else
            *x += width_of(current.column + 1);
        ++current.column;
        return;
    }
    if (current.row != last_row) ++current.row;
    current.column = firstColumn = 1;
    GetCellRect(current, &r);
    *x = r.left;
    *y = r.bottom;
    if (r.bottom > H) ScrollRows(1);
    SetThumb(SB_HORZ, 0);
    invalidate();
}

void CTableView::ProcessKey(int key, int, int, int modifier) {
    CTableDoc &doc = *document_;
    const bool back = modifier & HELD_SHIFT_BIT;
    switch (key) {
    case KEY_TAB:
    case KEY_ENTER: {
        const int r = CommitEdit(key);
        if (r == 2) return;
        int x = 0, y = 0;
        MoveAfterEnterOrTab(key, modifier, &x, &y);
        SelectCellsAt(x, y, 1);
        FireChangeEvent();
        if (r != 0) ContinueEdit(key);
        return;
    }
    case VK_DOWN:
    case VK_UP: {
        const int r = CommitEdit(key);
        if (r == 2) return;
        const bool down = key == VK_DOWN;
        const int next = down ? current.row + 1 : current.row - 1;
        if (down ? next < doc.rowCount : next >= 1) {
            EdgeRect rect;
            GetCellRect(back ? selectionEnd : current, &rect);
            const int x = down ? cell_mid(rect.left, rect.right) : rect.left + 1;
            int y = cell_mid(rect.top, rect.bottom);
            if (down) {
                if (y + height_of(next) > client.bottom)
                    ScrollRows(1);
                else
                    y += height_of(next);
            } else {
                if (y - height_of(next) < height_of(0))
                    ScrollRows(0);
                else
                    y -= height_of(next);
            }
            SelectCellsAt(x, y, 1);
            FireChangeEvent();
        }
        if (r != 0) ContinueEdit(key);
        return;
    }
    case KEY_ESCAPE:
        if (CommitEdit(KEY_ESCAPE) != 2) ContinueEdit(KEY_ESCAPE);
        return;
    default:
        return;
    }
}

void CTableView::keyPressEvent(QKeyEvent *event) {
    const int key = virtual_key_of(event->key());
    if (key && PreTranslateKeyDown(key)) return;
    if (key) OnKeyDown(key, 1, 0);
    const QString text = event->text();
    if (text.size() == 1) OnChar(text.at(0).unicode(), 1, 0);
}

void CTableView::keyReleaseEvent(QKeyEvent *event) {
    if (const int key = virtual_key_of(event->key())) OnKeyUp(key, 1, 0);
}
