// The thumbnail view's refresh: the folder tree, the favorites, the file types and the items
// brought up to date by flags, and the folder the user came from shown in a new folder.
#include "browser/thumbview/browser_app_view.h"

#include "browser/document/browser_settings.h"
#include "browser/frame/address_box.h"
#include "browser/frame/browser_window.h"
#include "browser/items/vt_image.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/tree/tree_control.h"
#include "browser/views/details_view.h"

#include <QScrollBar>

#include <string>
#include <vector>

namespace {

// Bits that callers combine, partly as plain numbers: 0x1D from the refresh key is items, tree,
// file types and repaint (0x01 + 0x04 + 0x08 + 0x10), which leaves the favorites alone.
enum RefreshFlags {
    REFRESH_ITEMS = 0x01,
    REFRESH_FAVORITES = 0x02,
    REFRESH_TREE = 0x04,
    REFRESH_FILE_TYPES = 0x08,
    REFRESH_REPAINT = 0x10,
    REFRESH_BUILDER = 0x20,
    REFRESH_KEEP = 0x1000,
};

QPoint tree_scroll(const CTreeComputerView &tree) {
    return {tree.horizontalScrollBar()->value(), tree.verticalScrollBar()->value()};
}

} // namespace

// Does nothing until the initial folder has been shown. The steps keep a fixed order: stop the
// builder, save the state, reload, restore the state, start the builder again. With no_restart the
// builder stays stopped.
void CBrowserAppView::RefreshView(int flags, bool no_restart) {
    if (!theBrowserApp().IsInitialFolderShown()) return;
    const bool builder = flags & (REFRESH_ITEMS | REFRESH_TREE | REFRESH_BUILDER);
    // Stopped before the tree or the items are replaced, and started again only once the new ones
    // are in place.
    if (builder) theBrowserApp().StopBuildThread();
    // With 0x1000 the view and the folder tree stay where they were, unpainted meanwhile, and
    // the items selected before stay selected when they are still there.
    const bool keep = flags & REFRESH_KEEP;
    // Read before loading, because the items step scrolls to the top.
    const QPoint scroll = scrollPosition();
    CTreeComputerView *tree = keep ? GetFolderTreeView() : nullptr;
    const QPoint tree_position = tree ? tree_scroll(*tree) : QPoint();
    std::vector<std::string> paths;
    if (keep) {
        if (!m_bDetails) setUpdatesEnabled(false);
        if (tree) tree->EnableRedraw(false);
        // Paths are remembered rather than positions, since loading can shift them: when the file
        // before item 5 is gone, the same item comes back as item 4.
        for (int position : m_selection.Indices())
            if (CVTImage *item = GetItem(position)) paths.push_back(item->GetPath());
    }
    if (flags & REFRESH_TREE) RefreshFolderTree();
    if (flags & REFRESH_FAVORITES) BrowserApplicationHooks().reloadFavorites();
    if (flags & REFRESH_FILE_TYPES) theBrowserApp().ReloadFileTypes();
    if (flags & REFRESH_ITEMS) {
        scrollToPosition(QPoint(0, 0));
        LoadFolder(m_strFolder);
    }
    if (flags & REFRESH_REPAINT) invalidate();
    if (keep) {
        // Possible only now that the new items are loaded, as loading began with a scroll to the
        // top.
        scrollToPosition(scroll);
        if (tree) {
            tree->horizontalScrollBar()->setValue(tree_position.x());
            tree->verticalScrollBar()->setValue(tree_position.y());
            tree->EnableRedraw(true);
        }
        setUpdatesEnabled(true);
        // Selects directly instead of through SelectItem, which would update the status text and
        // scroll for each item; the status text is brought up to date once at the end. Paths no
        // longer found are simply dropped.
        for (int position = 0; position < m_pItems->GetCount(); ++position) {
            CVTImage *item = GetItem(position);
            for (const std::string &path : paths)
                if (item && item->GetPath() == path) m_selection.Select(position, SELECT_ADD);
        }
    }
    // Runs after the loading and reselecting, so the details list is filled from the final state.
    if ((flags & REFRESH_ITEMS) && m_bDetails) m_pDetailsView->FillList();
    if (builder && !no_restart) StartBuilder();
    UpdateStatusText();
}

void CBrowserAppView::RefreshFolderTree() {
    // The address box's list holds the tree's folders, which the rebuild deletes.
    if (auto *frame = dynamic_cast<CBrowserWindow *>(theBrowserApp().m_browserWindow))
        if (CAddressBox *address = frame->GetAddressBar()) address->hidePopup();
    CTreeComputerView *tree = GetFolderTreeView();
    if (!tree) return;
    tree->RebuildAfterRename();
    QTreeWidgetItem *selection = tree->Control().Selection();
    // The rebuild deleted the old folder objects, so the pointer is taken anew from the tree's
    // selection.
    if (selection) m_pCurrentFolder = TreeControl::Data(selection);
}

// Selects the subfolder that the history gives as the child of the folder now shown, so that going
// up leaves the user at the folder just left.
void CBrowserAppView::RevealPreviousFolder() {
    auto *frame = dynamic_cast<CBrowserWindow *>(theBrowserApp().m_browserWindow);
    std::string entry;
    scrollToPosition(QPoint(0, 0));
    // The layout must be current before SelectItem scrolls to the item, as the grid works out its
    // position.
    RecalcLayout();
    invalidate();
    if (!frame || !frame->FindChildInHistory(m_strFolder, entry)) return;
    // Keeps the last path step: "/a/b/c" gives "c". Without a slash, rfind returns npos, adding 1
    // wraps to 0, and the whole entry is kept.
    const std::string step = entry.substr(entry.rfind('/') + 1);
    for (int position = 0; position < m_pItems->GetCount(); ++position) {
        CVTImage *item = GetItem(position);
        // Files are passed over, so one with the same name is not taken for the folder.
        if (!item || !item->IsBrowsableFolder() || item->GetFileName() != step) continue;
        SelectItem(position, SELECT_REPLACE, true);
        return;
    }
}
