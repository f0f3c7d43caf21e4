// The thumbnail view's keys and wheel: the browser keys, the properties window, Tab and F4 to
// the address box, deleting, renaming and opening, moves through the grid, type-ahead search by
// name, and a wheel that rests while a drag from the view runs.
#include "browser/document/browser_settings.h"
#include "browser/frame/address_box.h"
#include "browser/frame/browser_window.h"
#include "browser/items/vt_image.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/key_navigation.h"

#include "platform/shell/file_operation_dialog.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMetaObject>
#include <QWheelEvent>

#include <algorithm>
#include <string>

namespace {

constexpr int BACK_COMMAND = 42346;
constexpr int FORWARD_COMMAND = 42347;
// Items, folder tree, file types and repaint.
constexpr int REFRESH_ALL = 0x1D;
// The properties window follows the selection without opening.
const QPoint kKeyPoint(0, 0);

bool is_enter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// A key that ProcessKeyDown does not consume goes on to type-ahead and then to the base class. The
// 0x80 limit keeps the cast to char exact. Control characters do pass it: Escape arrives as 0x1B
// and is turned down later by TypeAhead::Type, which takes 0x20 to 0x7E.
void CBrowserAppView::keyPressEvent(QKeyEvent *event) {
    if (ProcessKeyDown(event->key(), event->modifiers())) return;
    const QString text = event->text();
    if (text.size() == 1 && text[0].unicode() < 0x80) OnChar(char(text[0].unicode()));
    ScrollView::keyPressEvent(event);
}

// True means the key is used up; false lets keyPressEvent carry on with it. While a rename is open
// the view swallows every key, so none can change the selection or delete items underneath it.
bool CBrowserAppView::ProcessKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (m_bRenaming) return true;
    switch (key) {
    case Qt::Key_Back:
        SendFrameCommand(BACK_COMMAND);
        return true;
    case Qt::Key_Forward:
        SendFrameCommand(FORWARD_COMMAND);
        return true;
    case Qt::Key_Refresh:
        RefreshView(REFRESH_ALL, false);
        return true;
    case Qt::Key_Stop:
        theBrowserApp().StopBuildThread();
        return true;
    case Qt::Key_Favorites:
        return true;
    default:
        break;
    }
    // Has to precede the plain Enter test below, or Ctrl+Enter would open the item instead of its
    // properties.
    if ((modifiers & Qt::ControlModifier) &&
        (key == Qt::Key_P || key == Qt::Key_F1 || is_enter(key))) {
        ShowProperties(kKeyPoint, true);
        return true;
    }
    if (key == Qt::Key_Escape) {
        ClearSelection();
        return false;
    }
    // Without an address box this returns false, and the key goes on to the base class.
    if (key == Qt::Key_Tab || key == Qt::Key_F4) return FocusAddressBox(key == Qt::Key_F4);
    if (key == Qt::Key_Delete) {
        FileOperationDialog monitor(this);
        DeleteSelection(modifiers & Qt::ShiftModifier, monitor);
        return true;
    }
    if (key == Qt::Key_F2) {
        if (!m_selection.IsEmpty()) BeginRename(m_selection.GetSelectionAt(-1, false));
        return true;
    }
    if (is_enter(key)) {
        const int first = m_selection.GetSelectionAt(-1, false);
        if (first >= 0) OpenItemAt(first);
        return true;
    }
    if (!IsNavigationKey(key)) return false;
    // Counts the whole rows that fit, the step for page moves: a height of 500 with cells of 120
    // gives 4. The lower bound of 1 avoids a division by zero when the cell height is 0.
    const int rows = clientRect().height() / std::max(1, m_grid.Current().nCellHeight);
    const int target = NavigationTarget(key, m_selection, m_pItems->GetUpperBound(),
                                        m_grid.Current().nColumns, rows);
    if (target >= 0) {
        // Marks the items selected so far; after the change they could no longer be found through
        // m_selection. The Shift branch repeats the call for the new block, while a plain move
        // only needs the target.
        InvalidateSelection();
        if (modifiers & Qt::ShiftModifier) {
            MoveSelection(m_selection, target, true);
            ErasePropertiesBadge();
            UpdateStatusText();
            EnsureItemVisible(target);
            InvalidateSelection();
        } else {
            SelectItem(target, SELECT_REPLACE, true);
            InvalidateItem(target);
        }
    }
    ShowProperties(kKeyPoint, false);
    return false;
}

// Feeds one character to the type-ahead search and selects the match. A position without an item
// yields an empty path, which cannot match because the prefix holds at least one character by
// then.
void CBrowserAppView::OnChar(char character) {
    const int found =
        m_typeAhead.Character(character, m_selection, m_pItems->GetCount(), [this](int position) {
            CVTImage *item = GetItem(position);
            return item ? item->GetPath() : std::string();
        });
    if (found < 0) return;
    // Must be worked out before SelectItem fills the selection. A space with nothing selected
    // picks the first item and leaves the properties window as it is.
    const bool space_pick = character == ' ' && m_selection.IsEmpty();
    // The match is already the only selected item, so nothing needs repainting.
    if (m_selection.GetCount() == 1 && m_selection.GetSelectionAt(-1, false) == found) return;
    InvalidateSelection();
    SelectItem(found, SELECT_REPLACE, true);
    InvalidateItem(found);
    if (!space_pick) ShowProperties(kKeyPoint, false);
}

// InvalidateSelection comes first because it walks the selected indices, which Clear removes.
void CBrowserAppView::ClearSelection() {
    InvalidateSelection();
    m_selection.Clear();
    ErasePropertiesBadge();
    UpdateStatusText();
}

bool CBrowserAppView::FocusAddressBox(bool dropList) {
    auto *frame = dynamic_cast<CBrowserWindow *>(theBrowserApp().m_browserWindow);
    CAddressBox *box = frame ? frame->GetAddressBar() : nullptr;
    if (!box) return false;
    box->setFocus(Qt::TabFocusReason);
    if (dropList && !box->view()->isVisible()) box->showPopup();
    return true;
}

// Queued, so the command runs from the event loop after the mouse handler has returned. The
// command number is captured by value because the lambda outlives this call.
void CBrowserAppView::PostHistoryCommand(bool back) {
    const int command = back ? BACK_COMMAND : FORWARD_COMMAND;
    QMetaObject::invokeMethod(
        this, [this, command] { SendFrameCommand(command); }, Qt::QueuedConnection);
}

void CBrowserAppView::wheelEvent(QWheelEvent *event) {
    if (m_bDragSource) return;
    ScrollView::wheelEvent(event);
}

// Selects the item with exactly this full path and opens its rename. Without a match, or on
// meeting a position that has no item, it leaves the selection unchanged.
void CBrowserAppView::SelectAndRename(const std::string &path) {
    for (int position = 0; position < m_pItems->GetCount(); ++position) {
        CVTImage *item = GetItem(position);
        if (!item) return;
        if (GetItemFullPath(*item) != path) continue;
        InvalidateSelection();
        SelectItem(position, SELECT_REPLACE, true);
        InvalidateItem(position);
        BeginRename(position);
        return;
    }
}
