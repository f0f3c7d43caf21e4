// The details view's drags and drops: it drags the owner's selected items and takes drops for
// the folder the owner shows, and refreshes the owner after either.
#include "browser/views/details_view.h"

#include "browser/document/browser_settings.h"
#include "browser/items/system_image.h"
#include "browser/items/thumbnail_image.h"
#include "browser/items/vt_image.h"
#include "browser/render/kit_bitmap.h"
#include "browser/thumbview/selection_list.h"
#include "browser/transfer/drag_containers.h"
#include "browser/transfer/drag_source.h"
#include "browser/transfer/drop_containers.h"
#include "browser/transfer/drop_effects.h"
#include "browser/transfer/target_info.h"
#include "browser/tree/desktop_items.h"
#include "browser/tree/system_icons.h"
#include "browser/tree/tree_kinds.h"
#include "browser/views/thumbnail_list_controller.h"
#include "browser/views/thumbnail_view_access.h"

#include "platform/gui/drag_storage.h"
#include "platform/gui/input_state.h"
#include "util/mero_exception.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMouseEvent>

#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kDragEffects =
    DROPEFFECT_MOVE | DROPEFFECT_COPY | DROPEFFECT_LINK | DROPEFFECT_CANVAS;

// The controller of a details drag: the drag shows the item's picture and is run by the view.
class DetailsDragController : public DragControllerOLE {
public:
    DetailsDragController(CDetailsView &view, CBrowserDrag *source, QPixmap picture)
        : DragControllerOLE(&view, source), view_(view), picture_(std::move(picture)) {}
    std::uint32_t RunDrag(QDrag &drag, std::uint32_t allowed) override {
        if (!picture_.isNull()) drag.setPixmap(picture_);
        return view_.RunDrag(*this, drag, allowed);
    }

private:
    CDetailsView &view_;
    QPixmap picture_;
};

// The items of a drag, deleted with it.
struct DraggedItems {
    std::vector<std::unique_ptr<EnhancedWindowItem>> owned;
    DragItems items;
    void Add(EnhancedWindowItem *item) {
        owned.emplace_back(item);
        items.push_back(item);
    }
};

} // namespace

std::uint32_t CDetailsView::RunDrag(DragControllerOLE &controller, QDrag &drag,
                                    std::uint32_t allowed) {
    return controller.DragControllerOLE::RunDrag(drag, allowed);
}

bool CDetailsView::CanDragSelection() {
    if (!m_pOwnerView) return false;
    const int last = m_pOwnerView->GetItems().GetUpperBound();
    for (int position : m_pOwnerView->GetSelection().Indices()) {
        if (position < 0) continue;
        if (position > last) return false;
        CVTImage *item = m_pOwnerView->GetItem(position);
        if (item && !item->IsGone()) return true;
    }
    return false;
}

bool CDetailsView::StartDrag() {
    if (!m_pOwnerView) return false;
    m_pOwnerView->SetDragSource(true);
    try {
        if (!CanDragSelection()) throw mero::MeroException("no items selected");
        DoDragItems();
    } catch (const mero::MeroException &) {
        EndDragImage();
        m_pOwnerView->SetDragItem(nullptr);
    }
    m_pOwnerView->SetDragSource(false);
    return false;
}

bool CDetailsView::DoDragItems() {
    DraggedItems dragged;
    const int last = m_pOwnerView->GetItems().GetUpperBound();
    for (int position : m_pOwnerView->GetSelection().Indices()) {
        if (position < 0) continue;
        if (position > last) break;
        CVTImage *item = m_pOwnerView->GetItem(position);
        if (!item) continue;
        m_pOwnerView->SetDragItem(item);
        if (!item->IsBrowsableFolder()) {
            dragged.Add(EnhancedWindowItem::CreateForItem(item));
            continue;
        }
        CTreeCtlData *folder = m_pOwnerView->GetCurrentFolderItem();
        CTreeCtlData *child =
            folder ? folder->FindChildByName(QString::fromStdString(item->GetFileName())) : nullptr;
        auto *parent = dynamic_cast<CParentTreeCtlItem *>(child);
        if (!parent) throw mero::MeroException("no item");
        if (!parent->CanDelete() || dynamic_cast<CRecycleTreeCtlItem *>(parent))
            throw mero::MeroException("cannot drag this item");
        dragged.Add(new FolderSystemWindowItem(parent));
    }
    if (dragged.items.empty()) throw mero::MeroException("no items selected");

    DragContainerWE container(dragged.items);
    // The drag's catalog names the drag item; the container made the stream empty.
    CBrowserObjectShare share(container.Storage());
    const std::string path = m_pOwnerView->GetDragItem()->GetPath();
    share.WriteCatalog(path.data(), std::uint32_t(path.size()));
    CBrowserDrag source(container.Storage());
    const bool picture = BeginDragImage();
    DetailsDragController controller(*this, &source, picture ? m_dragPicture : QPixmap());
    const std::uint32_t effect = DragSource(container, controller).DoDrag(kDragEffects);
    if (picture) EndDragImage();
    if ((effect & MoveEffect()) == MoveEffect()) m_pOwnerView->StartReloadTimer();
    m_pOwnerView->SetDragItem(nullptr);
    return effect != NoneEffect();
}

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

bool CDetailsView::eventFilter(QObject *watched, QEvent *event) {
    if (watched != GetListCtrl().viewport()) return CBaseListView::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_bPressed = mouse->button() == Qt::LeftButton;
        m_pressPoint = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_bPressed = false;
    } else if (event->type() == QEvent::MouseMove && m_bPressed) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if ((mouse->position().toPoint() - m_pressPoint).manhattanLength() >=
            QApplication::startDragDistance()) {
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
        HoldTargetInfo(std::make_unique<ThumbnailViewTargetInfo>(m_pOwnerView->GetTargetView()));
    } catch (const mero::MeroException &) {
        HoldTargetInfo(nullptr);
        return NoneEffect();
    }
    return OnDragOver(data, keyState);
}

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
        HoldTargetInfo(nullptr);
    }
    bool refresh = true;
    if (result == NoneEffect() && effect != MoveEffect()) {
        // A refused drop may still have moved files for its source.
        std::uint32_t performed = 0;
        refresh = data && ReadEffectData(*data, FORMAT_PERFORMED_EFFECT, performed) && performed;
    }
    if (refresh && m_pOwnerView) {
        m_pOwnerView->RefreshView(0x11, false);
        FillList();
    }
    EndWaitCursor();
    return result != NoneEffect();
}

void CDetailsView::dragEnterEvent(QDragEnterEvent *event) {
    const std::uint32_t effect =
        OnDragEnter(event->mimeData(), KeyStateOf(event->modifiers(), event->buttons()));
    if (effect == NoneEffect()) return event->ignore();
    event->setDropAction(ActionOfEffect(effect));
    event->accept();
}

void CDetailsView::dragMoveEvent(QDragMoveEvent *event) {
    const std::uint32_t effect =
        OnDragOver(event->mimeData(), KeyStateOf(event->modifiers(), event->buttons()));
    if (effect == NoneEffect()) return event->ignore();
    event->setDropAction(ActionOfEffect(effect));
    event->accept();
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
