// The selection's drag, shared by the thumbnail view and its details view.
#include "browser/views/selection_drag.h"

#include "browser/items/vt_image.h"
#include "browser/thumbview/selection_list.h"
#include "browser/transfer/drag_source.h"
#include "browser/transfer/drop_effects.h"
#include "browser/tree/desktop_items.h"
#include "browser/tree/tree_kinds.h"
#include "browser/views/thumbnail_list_controller.h"
#include "browser/views/thumbnail_view_access.h"

#include "platform/gui/drag_storage.h"
#include "util/mero_exception.h"

#include <QDrag>

namespace {

// The controller of a selection drag: the drag shows the picture and is run by the runner.
class SelectionDragController : public DragControllerOLE {
public:
    SelectionDragController(QWidget *window, CBrowserDrag *source, const QPixmap &picture,
                            const DragRunner &run)
        : DragControllerOLE(window, source), picture_(picture), run_(run) {}
    // The picture has to be set before the drag starts. An empty runner falls back on the base
    // class.
    std::uint32_t RunDrag(QDrag &drag, std::uint32_t allowed) override {
        if (!picture_.isNull()) drag.setPixmap(picture_);
        if (run_) return run_(*this, drag, allowed);
        return DragControllerOLE::RunDrag(drag, allowed);
    }

private:
    // Both are references, so the caller's picture and runner must outlive this controller.
    // RunSelectionDrag meets this by keeping the controller on its stack.
    const QPixmap &picture_;
    const DragRunner &run_;
};

} // namespace

std::uint32_t SelectionDragEffects() {
    return DROPEFFECT_MOVE | DROPEFFECT_COPY | DROPEFFECT_LINK | DROPEFFECT_CANVAS;
}

// One present item that is not marked as cut is enough. This is a lighter test than
// CollectDraggedItems makes, which can still refuse a folder.
bool CanDragViewSelection(ThumbnailViewAccess &view) {
    const int last = view.GetItems().GetUpperBound();
    for (int position : view.GetSelection().Indices()) {
        if (position < 0) continue;
        // A position past the end stops the walk; negative ones are passed over.
        if (position > last) return false;
        CVTImage *item = view.GetItem(position);
        if (item && !item->IsCutMarked()) return true;
    }
    return false;
}

// Throws when a folder cannot be dragged or when nothing was collected. Items added before the
// throw remain in dragged, so the caller should not use it after a failure.
void CollectDraggedItems(ThumbnailViewAccess &view, DraggedItems &dragged) {
    const int last = view.GetItems().GetUpperBound();
    for (int position : view.GetSelection().Indices()) {
        if (position < 0) continue;
        if (position > last) break;
        CVTImage *item = view.GetItem(position);
        if (!item) continue;
        view.SetDragItem(item);
        if (!item->IsBrowsableFolder()) {
            dragged.Add(EnhancedWindowItem::CreateForItem(item));
            continue;
        }
        // A folder is dragged through its tree item, found by file name under the current folder.
        // A missing folder, a missing child or a child of another kind leaves parent null.
        CTreeCtlData *folder = view.GetCurrentFolderItem();
        CTreeCtlData *child =
            folder ? folder->FindChildByName(QString::fromStdString(item->GetFileName())) : nullptr;
        auto *parent = dynamic_cast<CParentTreeCtlItem *>(child);
        if (!parent) throw mero::MeroException("no item");
        // Folders that cannot be deleted and the recycle item end the whole collection, not just
        // their own turn.
        if (!parent->CanDelete() || dynamic_cast<CRecycleTreeCtlItem *>(parent))
            throw mero::MeroException("cannot drag this item");
        dragged.Add(new FolderSystemWindowItem(parent));
    }
    if (dragged.items.empty()) throw mero::MeroException("no items selected");
}

std::uint32_t RunSelectionDrag(QWidget *window, DraggedItems &dragged, const std::string &catalog,
                               const QPixmap &picture, const DragRunner &run) {
    DragContainerWE container(dragged.items);
    // The container made the catalog stream empty.
    CBrowserObjectShare share(container.Storage());
    // Written before the drag starts, so that the storage already holds the catalog when a target
    // reads it.
    share.WriteCatalog(catalog.data(), std::uint32_t(catalog.size()));
    CBrowserDrag source(container.Storage());
    SelectionDragController controller(window, &source, picture, run);
    // The container, source and controller are locals and have to live until DoDrag returns.
    return DragSource(container, controller).DoDrag(SelectionDragEffects());
}
