// The thumbnail view's drags and drops: a left press on an item that moves drags the
// selection, with the catalog text the page canvas reads and the item's thumbnail under the
// cursor; files dropped on the view go into the folder it shows.
#include "browser/thumbview/browser_app_view.h"

#include "browser/document/browser_utilities.h"
#include "browser/items/dib_image.h"
#include "browser/items/resource_image.h"
#include "browser/items/system_image.h"
#include "browser/items/vt_image.h"
#include "browser/render/kit_bitmap.h"
#include "browser/thumbview/drag_image.h"
#include "browser/transfer/drag_source.h"
#include "browser/transfer/drop_containers.h"
#include "browser/transfer/drop_effects.h"
#include "browser/transfer/target_info.h"
#include "browser/tree/system_icons.h"
#include "browser/views/selection_drag.h"

#include "platform/gui/input_state.h"
#include "platform/gui/packed_dib.h"
#include "util/mero_exception.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

// A MeroException ends here, so the drag source flag is cleared again whether the drag ran, failed
// or had nothing to carry.
bool CBrowserAppView::RunDrag() {
    SetDragSource(true);
    try {
        if (!CanDragSelection()) throw mero::MeroException("no items selected");
        StartDrag();
    } catch (const mero::MeroException &) {
        EndDragImage();
    }
    SetDragSource(false);
    return false;
}

bool CBrowserAppView::CanDragSelection() {
    return CanDragViewSelection(*this);
}

std::uint32_t CBrowserAppView::ExecDrag(DragControllerOLE &controller, QDrag &drag,
                                        std::uint32_t allowed) {
    // The qualified name calls this RunDrag directly, without virtual dispatch.
    return controller.DragControllerOLE::RunDrag(drag, allowed);
}

// Runs one drag from start to finish and returns whether it had an effect. m_pDragItem must point
// to an item by the time the catalog text is built, and it is reset on success and on a
// MeroException alike, so the next drag has to set it anew.
bool CBrowserAppView::StartDrag() {
    std::uint32_t result = NoneEffect();
    try {
        DraggedItems dragged;
        CollectDraggedItems(*this, dragged);
        std::string catalog = m_pDragItem->GetPath();
        // The drop key belongs to a single item, so a drag of several carries the bare path.
        if (dragged.items.size() == 1) catalog += m_strDropKey;
        const bool imageShown = CreateDragImage();
        result = RunSelectionDrag(
            this, dragged, catalog, m_dragImage,
            [this](DragControllerOLE &controller, QDrag &drag, std::uint32_t allowed) {
                return ExecDrag(controller, drag, allowed);
            });
        if (imageShown) EndDragImage();
        // The mask test also catches a move combined with other effect bits. Moved items may have
        // left the folder, hence the reload.
        if ((result & MoveEffect()) == MoveEffect()) StartReloadTimer();
        if (result != NoneEffect()) AddToRecentDocuments(m_pDragItem->GetPath());
    } catch (const mero::MeroException &) {
        result = NoneEffect();
    }
    m_pDragItem = nullptr;
    return result != NoneEffect();
}

// Picks the picture in order of preference: the large system icon, the item's own bitmap, then the
// placeholder's. True can come with an empty m_dragImage; StartDrag uses the result only to decide
// whether to clear the picture afterwards.
bool CBrowserAppView::CreateDragImage() {
    m_dragImage = QPixmap();
    if (auto *icon = dynamic_cast<CSystemImage *>(m_pDragItem)) {
        m_dragImage = GetLargeSystemIcon(icon->GetIconIndex());
        return !m_dragImage.isNull();
    }
    const KitBitmap *bitmap = nullptr;
    if (auto *picture = dynamic_cast<CDIBImage *>(m_pDragItem)) bitmap = picture->GetBitmap();
    // Reached for items that are no CDIBImage as well as for pictures without a bitmap.
    if (!bitmap && m_pPlaceholder) bitmap = m_pPlaceholder->GetBitmap();
    if (!bitmap) return true;
    const MemHandle dib = export_packed_dib(bitmap->image, 32);
    if (!dib) return true;
    m_dragImage = DragPictureOfDib(dib);
    return !m_dragImage.isNull();
}

void CBrowserAppView::EndDragImage() {
    m_dragImage = QPixmap();
}

// Creates the target info that the rest of the drag depends on: OnDragOver and OnDrop work only
// while it is held, and OnDragLeave and OnDrop let go of it. The data container, by contrast, is
// built afresh for each event.
std::uint32_t CBrowserAppView::OnDragEnter(const QMimeData *data, std::uint32_t keyState) {
    try {
        HoldTargetInfo(std::make_unique<ThumbnailViewTargetInfo>(this));
        DataContainerThumbnailView container(data);
        return DropTarget::DragEnter(container, keyState);
    } catch (const mero::MeroException &) {
        return NoneEffect();
    }
}

std::uint32_t CBrowserAppView::OnDragOver(const QMimeData *data, std::uint32_t keyState) {
    if (!HeldTargetInfo()) return NoneEffect();
    try {
        DataContainerThumbnailView container(data);
        return DropTarget::DragOver(container, keyState);
    } catch (const mero::MeroException &) {
        return NoneEffect();
    }
}

void CBrowserAppView::OnDragLeave() {
    HideDragImage();
    HoldTargetInfo(nullptr);
}

// Returns whether the drop itself had an effect, which is separate from whether the view is
// refreshed: a refused move returns false but still reloads the folder.
bool CBrowserAppView::OnDrop(const QMimeData *data, std::uint32_t effect) {
    WaitCursor wait;
    std::uint32_t result = NoneEffect();
    bool refresh = false;
    try {
        HideDragImage();
        if (HeldTargetInfo()) {
            DataContainerThumbnailView container(data);
            result = DropTarget::Drop(container, effect);
            // Let go only after Drop has returned, since the target info must be held while the
            // drop runs.
            HoldTargetInfo(nullptr);
        }
        // A requested move refreshes even when the result is none. Otherwise the effect recorded
        // in the data decides, so a refused copy with a nonzero performed effect refreshes too.
        refresh = result != NoneEffect() || effect == MoveEffect();
        // A refused drop may still have moved files for its source.
        std::uint32_t performed = 0;
        if (!refresh)
            refresh =
                data && ReadEffectData(*data, FORMAT_PERFORMED_EFFECT, performed) && performed != 0;
    } catch (const mero::MeroException &) {
        HoldTargetInfo(nullptr);
        return false;
    }
    // 0x11 is REFRESH_ITEMS (0x01) plus REFRESH_REPAINT (0x10): the folder is loaded again and
    // repainted, the tree is left alone, and false lets the builder start again.
    if (refresh) RefreshView(0x11, false);
    return result != NoneEffect();
}

void CBrowserAppView::dragEnterEvent(QDragEnterEvent *event) {
    AnswerDragMove(*event,
                   OnDragEnter(event->mimeData(), KeyStateOf(event->modifiers(), event->buttons())),
                   NoneEffect());
}

void CBrowserAppView::dragMoveEvent(QDragMoveEvent *event) {
    AnswerDragMove(*event,
                   OnDragOver(event->mimeData(), KeyStateOf(event->modifiers(), event->buttons())),
                   NoneEffect());
}

void CBrowserAppView::dragLeaveEvent(QDragLeaveEvent *event) {
    OnDragLeave();
    event->accept();
}

// OnDrop's result becomes the answer to the drag's source: without an effect the event is ignored,
// so the source does not take the drop as accepted.
void CBrowserAppView::dropEvent(QDropEvent *event) {
    if (OnDrop(event->mimeData(), EffectOfAction(event->dropAction()))) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}
