// The browser frame's commands over the folder tree and the thumbnail view: up one level, the
// view modes, select all, none and the others, delete, refresh, properties, rename and the
// favorites' commands.
#include "browser/favorites/favorite_files.h"
#include "browser/favorites/favorites.h"
#include "browser/frame/address_box.h"
#include "browser/frame/browser_window.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/selection_list.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/tree/tree_items.h"

#include "platform/base/program_folder.h"
#include "platform/shell/file_operation_dialog.h"

#include <QPoint>
#include <QTreeWidgetItem>

#include <string>

namespace {

// Items, tree, file types and repaint.
constexpr int kRefreshAll = 0x1D;
// The properties window opened for the selection.
const QPoint kKeyPoint(0, 0);

} // namespace

// Icons give 0, and so does any id not named here, ID_VIEW_DETAILS included.
int CBrowserWindow::ThumbnailSizeOfCommand(int id) {
    switch (id) {
    case ID_VIEW_LARGE:
        return 3;
    case ID_VIEW_MEDIUM:
        return 2;
    case ID_VIEW_SMALL:
        return 1;
    default:
        return 0;
    }
}

// Goes up by selecting the parent item in the tree. At a top item, or with nothing current, there
// is no parent and nothing happens.
void CBrowserWindow::OnUpOneLevel() {
    auto *tree = dynamic_cast<CTreeComputerView *>(GetFolderTreeView());
    QTreeWidgetItem *node = tree ? tree->currentItem() : nullptr;
    CTreeCtlData *item = node ? TreeControl::Data(node) : nullptr;
    CTreeCtlData *parent = item ? item->GetParent() : nullptr;
    if (!parent) return;
    // Redrawing is held back while the selection moves and must be turned on again afterwards, or
    // the tree would stay frozen.
    tree->EnableRedraw(false);
    parent->Select();
    tree->EnableRedraw(true);
}

// Keeps one rule: whenever m_bDetails is 1, m_nThumbnailSize is 0. An open rename is cancelled
// first, since the items it belongs to are about to be laid out anew.
void CBrowserWindow::SetViewMode(int id) {
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    if (!view) return;
    if (view->IsRenaming()) view->CancelRename();
    if (id == ID_VIEW_DETAILS) {
        m_bDetails = 1;
        m_nThumbnailSize = 0;
        view->SetThumbnailSize(0);
        view->SetDetailsMode(true);
        return;
    }
    const int size = ThumbnailSizeOfCommand(id);
    if (id == ID_VIEW_ICONS) {
        // Size 0 alone does not prove that icons are showing. Coming from details the size is 0
        // too, but m_bDetails is 1, so the switch goes on.
        if (m_nThumbnailSize == 0 && !m_bDetails) return;
        // Icons have no picture to measure.
        if (view->IsPropertySortActive()) {
            // The frame's key and direction change along with the view's, so that the sort marks
            // and the settings saved at the end agree with what is shown.
            m_nSortKey = ID_SORT_NAME;
            m_bSortAscending = true;
            view->SetSortOrder(ID_SORT_NAME, true);
        }
    }
    m_nThumbnailSize = size;
    m_bDetails = 0;
    if (view->IsDetailsMode()) view->SetDetailsMode(false);
    // The view reads its folder again and builds the pictures for the new size.
    view->SetThumbnailSize(size);
}

void CBrowserWindow::OnSelectAll() {
    if (auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView)) view->SelectAllItems();
}

void CBrowserWindow::OnSelectNone() {
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    if (!view) return;
    view->ClearSelection();
    view->ShowSelectionChange();
}

void CBrowserWindow::OnInvertSelection() {
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    if (!view) return;
    view->InvertSelection();
    view->ShowSelectionChange();
}

// Does nothing during a drag from the view, during a rename or with an empty selection. The
// progress monitor lives on the stack, so it exists only until DeleteSelection returns.
void CBrowserWindow::OnDeleteSelection() {
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    if (!view || view->IsDragSource() || view->IsRenaming() ||
        view->GetSelection().GetSelectionAt(-1, false) < 0)
        return;
    FileOperationDialog monitor(view);
    view->DeleteSelection(false, monitor);
}

void CBrowserWindow::RefreshView() {
    if (m_pAddressBox) m_pAddressBox->hidePopup();
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    if (!view || m_bRefreshing) return;
    // Guards against a second refresh that starts while this one is still running, for instance
    // from events handled inside it. The flag must be cleared on the way out, or later refreshes
    // would be ignored.
    m_bRefreshing = 1;
    view->RefreshView(kRefreshAll, false);
    m_bRefreshing = 0;
}

void CBrowserWindow::OnProperties() {
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    // Tests the same condition UpdateCommand uses to enable the command, because the id can also
    // arrive without a menu having been updated.
    if (view && view->GetSelection().GetCount() == 1) view->ShowProperties(kKeyPoint, true);
}

// Starts on the first selected item. A rename still open is cancelled before the selection is
// read.
void CBrowserWindow::OnRenameItem() {
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    if (!view) return;
    if (view->IsRenaming()) view->CancelRename();
    const int first = view->GetSelection().GetSelectionAt(-1, false);
    if (first >= 0) view->BeginRename(first);
}

// The index is the offset within the favorites' command range; the base is added back because the
// store looks items up by command. False means no store, no such favorite or no view.
bool CBrowserWindow::OpenFavorite(int index) {
    const CFavoriteMenuItem *favorite =
        m_pFavorites ? m_pFavorites->MenuItemOfCommand(FAVORITE_COMMAND_BASE + index) : nullptr;
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    if (!favorite || !view) return false;
    std::string path = favorite->m_path;
    // "./Samples" lies beside the program.
    if (!path.empty() && path[0] == '.') path = program_folder() + path.substr(1);
    view->GoToFolder(path);
    return true;
}
