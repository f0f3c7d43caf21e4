// The details view's drags and drops: it drags the owner's selected items and takes drops for
// the folder the owner shows, and refreshes the owner after either.
#include "browser/views/details_view.h"

#include "browser/document/browser_settings.h"
#include "browser/items/system_image.h"
#include "browser/items/thumbnail_image.h"
#include "browser/items/vt_image.h"
#include "browser/render/kit_bitmap.h"
#include "browser/transfer/drag_source.h"
#include "browser/transfer/drop_containers.h"
#include "browser/transfer/drop_effects.h"
#include "browser/transfer/target_info.h"
#include "browser/tree/system_icons.h"
#include "browser/views/selection_drag.h"
#include "browser/views/thumbnail_view_access.h"

#include "platform/gui/input_state.h"
#include "util/mero_exception.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMouseEvent>

#include <memory>

std::uint32_t CDetailsView::RunDrag(DragControllerOLE &controller, QDrag &drag,
                                    std::uint32_t allowed) {
    // The qualified name calls DragControllerOLE's own RunDrag even if the controller's class
    // overrides it.
    return controller.DragControllerOLE::RunDrag(drag, allowed);
}

bool CDetailsView::CanDragSelection() {
    return m_pOwnerView && CanDragViewSelection(*m_pOwnerView);
}

// Marks the owner as drag source for as long as the drag runs and takes the mark off again after a
// finished or a failed drag. The result is false in every case, so it does not tell whether
// anything was dropped.
bool CDetailsView::StartDrag() {
    if (!m_pOwnerView) return false;
    m_pOwnerView->SetDragSource(true);
    try {
        // Thrown so that an empty selection takes the same clean-up path as a drag that fails.
        if (!CanDragSelection()) throw mero::MeroException("no items selected");
        DoDragItems();
    } catch (const mero::MeroException &) {
        EndDragImage();
        m_pOwnerView->SetDragItem(nullptr);
    }
    m_pOwnerView->SetDragSource(false);
    return false;
}

// Expects an owner, which StartDrag has checked. The result tells whether the target took the
// items.
bool CDetailsView::DoDragItems() {
    DraggedItems dragged;
    CollectDraggedItems(*m_pOwnerView, dragged);
    const bool picture = BeginDragImage();
    const std::uint32_t effect = RunSelectionDrag(
        this, dragged, m_pOwnerView->GetDragItem()->GetPath(), picture ? m_dragPicture : QPixmap(),
        [this](DragControllerOLE &controller, QDrag &drag, std::uint32_t allowed) {
            return RunDrag(controller, drag, allowed);
        });
    if (picture) EndDragImage();
    // Tested as a mask, since the effect may carry other bits as well. After a move the items may
    // be gone from the folder shown, so the owner reloads.
    if ((effect & MoveEffect()) == MoveEffect()) m_pOwnerView->StartReloadTimer();
    m_pOwnerView->SetDragItem(nullptr);
    return effect != NoneEffect();
}

// Picks the picture shown under the pointer: the large system icon for a system image, the bitmap
// for a thumbnail. Other items, and thumbnails without a bitmap, give false, and the drag then
// runs with an empty picture.
bool CDetailsView::BeginDragImage() {
    m_dragPicture = QPixmap();
    CVTImage *item = m_pOwnerView ? m_pOwnerView->GetDragItem() : nullptr;
    if (auto *icon = dynamic_cast<CSystemImage *>(item)) {
        m_dragPicture = GetLargeSystemIcon(icon->GetIconIndex());
    } else if (auto *thumbnail = dynamic_cast<CThumbnailImage *>(item)) {
        if (const KitBitmap *bitmap = thumbnail->GetBitmap())
            m_dragPicture = QPixmap::fromImage(bitmap->image);
    }
    return !m_dragPicture.isNull();
}

void CDetailsView::EndDragImage() {
    m_dragPicture = QPixmap();
}

// Turns left-button movement over the rows into a drag. Mouse events of a scrolling view arrive at
// its viewport, so that is the widget watched; presses and releases are noted but still passed on,
// so that clicking selects as usual.
bool CDetailsView::eventFilter(QObject *watched, QEvent *event) {
    if (watched != GetListCtrl().viewport()) return CBaseListView::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Pressing another button also clears the flag, so only the left one can begin a drag.
        m_bPressed = mouse->button() == Qt::LeftButton;
        m_pressPoint = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_bPressed = false;
    } else if (event->type() == QEvent::MouseMove && m_bPressed) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Horizontal and vertical travel are added: with a start distance of 10, moving 6 across
        // and 4 down is enough.
        if ((mouse->position().toPoint() - m_pressPoint).manhattanLength() >=
            QApplication::startDragDistance()) {
            // Cleared before the drag because the release that ends it may not reach this filter;
            // a flag left set would start a new drag at the next move. Returning true keeps the
            // list from treating the move as a selection stroke.
            m_bPressed = false;
            StartDrag();
            return true;
        }
    }
    return CBaseListView::eventFilter(watched, event);
}

std::uint32_t CDetailsView::OnDragEnter(const QMimeData *data, std::uint32_t keyState) {
    if (!m_pOwnerView) return NoneEffect();
    try {
        // The target info is held from here until the drag leaves or drops. OnDragOver and OnDrop
        // do nothing with the data unless it is held.
        HoldTargetInfo(std::make_unique<ThumbnailViewTargetInfo>(m_pOwnerView->GetTargetView()));
    } catch (const mero::MeroException &) {
        HoldTargetInfo(nullptr);
        return NoneEffect();
    }
    return OnDragOver(data, keyState);
}

// Answers with the effect a drop here would have now. Data the container or target rejects by
// throwing counts as no effect, so the drag goes on and may be accepted elsewhere.
std::uint32_t CDetailsView::OnDragOver(const QMimeData *data, std::uint32_t keyState) {
    if (!HeldTargetInfo()) return NoneEffect();
    try {
        DataContainerThumbnailView container(data);
        return DropTarget::DragOver(container, keyState);
    } catch (const mero::MeroException &) {
        return NoneEffect();
    }
}

void CDetailsView::OnDragLeave() {
    HideDragImage();
    HoldTargetInfo(nullptr);
}

// Carries out the drop, releases the target and then decides on a refresh. An accepted drop
// refreshes the owner, and so does a requested move even when it was refused.
bool CDetailsView::OnDrop(const QMimeData *data, std::uint32_t effect) {
    BeginWaitCursor();
    std::uint32_t result = NoneEffect();
    HideDragImage();
    if (HeldTargetInfo()) {
        try {
            DataContainerThumbnailView container(data);
            result = DropTarget::Drop(container, effect);
        } catch (const mero::MeroException &) {
            result = NoneEffect();
        }
        // Qt sends no leave event after a drop, so the target is released here.
        HoldTargetInfo(nullptr);
    }
    bool refresh = true;
    if (result == NoneEffect() && effect != MoveEffect()) {
        // A refused drop may still have moved files for its source.
        std::uint32_t performed = 0;
        // Refreshes after a refused non-move only if the source's data reports a nonzero performed
        // effect.
        refresh = data && ReadEffectData(*data, FORMAT_PERFORMED_EFFECT, performed) && performed;
    }
    if (refresh && m_pOwnerView) {
        m_pOwnerView->RefreshView(0x11, false);
        // The rows hold positions among the owner's items, so they are rebuilt once the owner has
        // refreshed those items.
        FillList();
    }
    EndWaitCursor();
    return result != NoneEffect();
}

void CDetailsView::dragEnterEvent(QDragEnterEvent *event) {
    AnswerDragMove(*event,
                   OnDragEnter(event->mimeData(), KeyStateOf(event->modifiers(), event->buttons())),
                   NoneEffect());
}

void CDetailsView::dragMoveEvent(QDragMoveEvent *event) {
    AnswerDragMove(*event,
                   OnDragOver(event->mimeData(), KeyStateOf(event->modifiers(), event->buttons())),
                   NoneEffect());
}

void CDetailsView::dragLeaveEvent(QDragLeaveEvent *event) {
    OnDragLeave();
    event->accept();
}

void CDetailsView::dropEvent(QDropEvent *event) {
    const std::uint32_t effect = EffectOfAction(event->dropAction());
    if (OnDrop(event->mimeData(), effect)) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}
