// The thumbnail view's selection by the left button: a plain press selects one item, Shift a
// block, Ctrl toggles; a press on empty space clears; the status text follows.
#include "browser/document/browser_settings.h"
#include "browser/items/vt_image.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/selection_status.h"
#include "browser/views/file_types.h"

#include <QApplication>
#include <QMouseEvent>

#include <optional>
#include <vector>

namespace {

// A press held longer than this keeps the selection as it was.
constexpr qint64 LONG_PRESS_MS = 1000;

// Shift and Ctrl together set both bits, so callers test them singly.
int selection_keys(Qt::KeyboardModifiers modifiers) {
    int keys = 0;
    if (modifiers & Qt::ShiftModifier) keys |= SELECT_SHIFT;
    if (modifiers & Qt::ControlModifier) keys |= SELECT_ADD;
    return keys;
}

} // namespace

// Changes the selection and the status text, but repaints only the badge it removes; callers
// invalidate the items themselves. Adding an item that is already selected does nothing, so taking
// one away needs DeselectItem.
void CBrowserAppView::SelectItem(int index, int keys, bool show) {
    if (keys == SELECT_ADD && m_selection.IsSelected(index)) return;
    if (!m_rcPropertiesBadge.isEmpty()) {
        const QRect badge =
            m_rcPropertiesBadge.translated(-scrollPosition()).adjusted(-2, -2, 2, 2);
        invalidate(&badge);
        m_rcPropertiesBadge = QRect();
    }
    m_selection.Select(index, keys);
    UpdateStatusText();
    if (show) EnsureItemVisible(index);
}

void CBrowserAppView::EnsureItemVisible(int index) {
    if (index >= m_pItems->GetCount()) return;
    // No value means that the grid asks for no scrolling. The horizontal position is kept.
    if (const std::optional<int> top =
            m_grid.EnsureVisible(index, scrollPosition().y(), clientRect().height()))
        scrollToPosition(QPoint(scrollPosition().x(), *top));
}

void CBrowserAppView::DeselectItem(int index) {
    if (m_selection.Deselect(index)) UpdateStatusText();
}

// The details of an item are gathered only when exactly one is selected; otherwise the text is
// made from the counts and a default StatusItem.
void CBrowserAppView::UpdateStatusText() {
    StatusItem single;
    if (m_selection.GetCount() == 1) {
        if (CVTImage *item = m_pItems->GetAt(m_selection.GetSelectionAt(0, false))) {
            single.browsable_folder = item->IsBrowsableFolder();
            if (const CFileType *type =
                    theBrowserApp().m_fileTypes.FindByFileName(item->GetFileName()))
                single.type_name = type->m_strName;
            single.own_type = item->GetExtension();
            single.size = item->GetFileSize();
        }
    }
    SetStatusText(SelectionStatusText(m_selection.GetCount(), m_pItems->GetCount(), single));
}

// Works on the current selection, so it is called before a change for the items that lose their
// mark, and after it for those that gain one.
void CBrowserAppView::InvalidateSelection() {
    for (int index : m_selection.Indices())
        InvalidateItem(index);
}

bool CBrowserAppView::IsOnCaption(int index, QPoint point) const {
    const std::optional<QSize> text = MeasureCaption(index, false);
    return text &&
           m_grid.GetCaptionRect(index, *text).translated(-scrollPosition()).contains(point);
}

// Records the press for OnLButtonUp and mouseMoveEvent and changes the selection at once only
// where no later event can matter. A press on a selected item waits for the release, so a drag can
// still take the whole selection along. Ctrl on an unselected item waits as well.
void CBrowserAppView::OnLButtonDown(int keys, QPoint point) {
    // A press while a rename is open only ends it.
    if (m_bRenaming) {
        OnEndRename();
        return;
    }
    const int index = m_grid.HitTest(point, true, scrollPosition(), *this);
    // A selected item's caption opens its rename, that item alone selected.
    if (index >= 0 && m_selection.IsSelected(index) && IsOnCaption(index, point)) {
        if (m_selection.GetCount() > 1) {
            InvalidateSelection();
            SelectItem(index, SELECT_REPLACE, true);
            InvalidateItem(index);
        }
        // Returns before the press is recorded, so this press starts no drag.
        BeginRename(index);
        return;
    }
    m_nAnchor = -1;
    m_nPressIndex = index;
    m_ptPress = point;
    m_nPressKeys = keys;
    m_pressTime.start();
    if (index < 0) {
        BeginMouseCapture();
        // Shift or Ctrl on empty space keeps the selection as the base for the band; a plain press
        // clears it.
        if (keys & (SELECT_SHIFT | SELECT_ADD)) {
            m_nBandKeys = keys;
            m_pBandBase = std::make_unique<BandBase>(BandBase{m_selection, keys});
            return;
        }
        if (!m_selection.IsEmpty()) {
            InvalidateSelection();
            m_selection.Clear();
        }
        UpdateStatusText();
        return;
    }
    if (m_selection.IsSelected(index)) {
        // The anchor tells the release that the item was already selected when pressed; -1 means
        // it was not.
        m_nAnchor = index;
    } else if (keys & SELECT_SHIFT) {
        // Called on both sides of the change, because the block can lose items as well as gain
        // them.
        InvalidateSelection();
        m_selection.ShiftSelectTo(index);
        InvalidateSelection();
        UpdateStatusText();
    } else if (!(keys & SELECT_ADD)) {
        InvalidateSelection();
        SelectItem(index, SELECT_REPLACE, true);
        InvalidateItem(index);
    }
}

// Finishes what the press left open. With items 2, 3 and 4 selected, a quick plain click on 3
// leaves only 3, while a press held for more than 1000 ms keeps all three. After a drag
// m_nPressIndex is -1, so only the band is ended.
void CBrowserAppView::OnLButtonUp() {
    EndBand();
    const int index = m_nPressIndex;
    m_nPressIndex = -1;
    if (index < 0) return;
    const bool longPress = m_pressTime.elapsed() > LONG_PRESS_MS;
    const int keys = m_nPressKeys;
    // Ctrl on an item that was not selected adds it now. With Shift held too, the press has
    // already selected the block.
    if (m_nAnchor == -1 && (keys & SELECT_ADD) && !(keys & SELECT_SHIFT)) {
        SelectItem(index, SELECT_ADD, true);
        InvalidateItem(index);
    } else if (m_nAnchor == index && !longPress) {
        if (!(keys & (SELECT_SHIFT | SELECT_ADD))) {
            InvalidateSelection();
            // Reduces a selection of several items to the clicked one, now that no drag has begun.
            SelectItem(index, SELECT_REPLACE, true);
        } else if (keys & SELECT_ADD) {
            // The other half of the Ctrl toggle. Shift alone on a selected item changes nothing.
            DeselectItem(index);
        }
        InvalidateItem(index);
    }
}

void CBrowserAppView::mousePressEvent(QMouseEvent *event) {
    const int keys = selection_keys(event->modifiers());
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(keys, event->position().toPoint());
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(keys, event->position().toPoint());
    else if (event->button() == Qt::BackButton || event->button() == Qt::ForwardButton)
        PostHistoryCommand(event->button() == Qt::BackButton);
    else
        ScrollView::mousePressEvent(event);
}

void CBrowserAppView::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonUp();
    else if (event->button() == Qt::RightButton)
        OnRButtonUp(event->position().toPoint());
    else
        ScrollView::mouseReleaseEvent(event);
}

void CBrowserAppView::mouseMoveEvent(QMouseEvent *event) {
    // Only moves with the left button held can start a drag or stretch the band.
    if (!(event->buttons() & Qt::LeftButton)) return ScrollView::mouseMoveEvent(event);
    // A press on an item that moves far enough drags the selection; its release then does
    // nothing more.
    if (m_nPressIndex >= 0 && (event->position().toPoint() - m_ptPress).manhattanLength() >=
                                  QApplication::startDragDistance()) {
        // Reset before RunDrag, because a drag runs its own event loop and a further move must not
        // start a second one. The distance is the sum of both directions: with a limit of 10, 6
        // right and 4 down is enough.
        m_nPressIndex = -1;
        RunDrag();
        return;
    }
    OnMouseMove(selection_keys(event->modifiers()), event->position().toPoint());
}
