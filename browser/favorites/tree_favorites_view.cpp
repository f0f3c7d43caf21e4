/*
 * A tree of favorites that opens a folder when its entry is selected and accepts folders dropped
 * on it as new favorites. The host supplies the store and carries out opening and reloading, and
 * without a host or store the view does nothing. FillTree must run before SelectPath can find
 * anything. Selection by code and by the user share one signal, so m_selecting is set around the
 * former to keep it from opening a folder. A drop runs one add dialog per folder and then queues a
 * single reload.
 */
#include "browser/favorites/tree_favorites_view.h"

#include "browser/favorites/dlg_add_favorite.h"
#include "browser/favorites/favorite_tree_items.h"
#include "browser/favorites/favorites.h"
#include "browser/favorites/favorites_dialog_kit.h"
#include "browser/favorites/favorites_host.h"
#include "platform/gui/input_state.h"

#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QPointer>
#include <QToolTip>
#include <QUrl>

#include <sys/stat.h>

namespace {

constexpr std::uint32_t kFavoritesViewGoToString = 42174;

bool is_browsable_folder(const std::string &path) {
    struct stat info;
    // stat follows links, so a link to a folder qualifies. Folders whose names end in .zip or
    // .cab, in any case, do not.
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    const QString name = QString::fromStdString(path);
    return !name.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive) &&
           !name.endsWith(QStringLiteral(".cab"), Qt::CaseInsensitive);
}

std::string without_final_slash(std::string path) {
    // Removes repeated slashes too, so "/a//" becomes "/a", but leaves the root "/" as it is.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

CTreeFavoritesView::CTreeFavoritesView(FavoritesHost *host, QWidget *parent)
    : CTreeScrollView(parent), m_host(host) {
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIconSize(QSize(16, 16));
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { OnSelChanged(current); });
}

void CTreeFavoritesView::FillTree() {
    CFavorites *store = m_host ? m_host->GetFavorites() : nullptr;
    if (!store) return;
    m_filled = 1;
    // Filling makes the top item current, which would otherwise reach OnSelChanged as a choice by
    // the user.
    m_selecting = true;
    // Clearing the tree deletes its items, so a remembered drop item would dangle.
    m_dropItem = nullptr;
    FillFavoritesTree(*store, this, false);
    m_selecting = false;
}

// The result points at text owned by the store and is null for folders. Copy it before calling
// anything that may reload the favorites.
const std::string *CTreeFavoritesView::TargetOf(const QTreeWidgetItem *item) const {
    CFavorites *store = m_host ? m_host->GetFavorites() : nullptr;
    if (!store || !item || IsFavoriteFolderItem(item)) return nullptr;
    return store->TreePath(FavoriteItemData(item));
}

void CTreeFavoritesView::OnSelChanged(QTreeWidgetItem *current) {
    // Items with children only group others. An empty folder passes this test but has no target,
    // so it opens nothing either.
    if (m_selecting || !current || current->childCount() > 0) return;
    const std::string *target = TargetOf(current);
    if (!target || !m_host) return;
    const std::string path = *target; // the store may be replaced by what opening does
    const WaitCursor wait;
    m_host->OpenFolderPath(path);
}

// Searches depth first and selects the first favorite that leads to the path, without opening it.
// A null start means the whole tree, and the top item is selected first, so it stays current when
// nothing matches.
bool CTreeFavoritesView::SelectPath(QTreeWidgetItem *start, const std::string &path) {
    if (!m_filled || !m_host || !m_host->GetFavorites()) return false;
    if (!start) {
        start = topLevelItem(0);
        if (!start) return false;
        m_selecting = true;
        setCurrentItem(start);
        m_selecting = false;
    }
    for (int i = 0; i < start->childCount(); ++i) {
        QTreeWidgetItem *child = start->child(i);
        if (child->childCount() > 0) {
            if (SelectPath(child, path)) return true;
            continue;
        }
        const std::string *target = TargetOf(child);
        // Only the stored target loses its final slashes: "/a/b/" matches "/a/b", while a caller
        // passing "/a/b/" finds nothing.
        if (!target || without_final_slash(*target) != path) continue;
        m_selecting = true;
        setCurrentItem(child);
        m_selecting = false;
        return true;
    }
    return false;
}

QString CTreeFavoritesView::InfoTip(const QTreeWidgetItem *item) const {
    const std::string *target = TargetOf(item);
    if (!target) return {};
    return FavoritesText(kFavoritesViewGoToString, {QString::fromStdString(*target)});
}

bool CTreeFavoritesView::viewportEvent(QEvent *event) {
    if (event->type() != QEvent::ToolTip) return CTreeScrollView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    // The position is relative to the viewport, as itemAt expects. Over empty space or a folder
    // the tip is empty, and one still showing is hidden.
    const QString tip = InfoTip(itemAt(help->pos()));
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport());
    return true;
}

// Keeps only local, browsable folders and silently leaves out the rest, so a mixed selection is
// accepted for the folders in it.
std::vector<std::string> CTreeFavoritesView::DroppedFolders(const QMimeData *data) {
    std::vector<std::string> folders;
    if (!data || !data->hasUrls()) return folders;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const std::string path = without_final_slash(url.toLocalFile().toStdString());
        if (is_browsable_folder(path)) folders.push_back(path);
    }
    return folders;
}

void CTreeFavoritesView::HideDragImage() {
    viewport()->repaint();
}

// Runs on entering and on every move. Refusing data without a usable folder here shows the user
// early that a drop would have no effect.
void CTreeFavoritesView::OfferFolderDrop(QDragMoveEvent *event) {
    if (DroppedFolders(event->mimeData()).empty()) {
        event->ignore();
        return;
    }
    m_dropItem = itemAt(event->position().toPoint());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CTreeFavoritesView::dragEnterEvent(QDragEnterEvent *event) {
    // Begins the scrolling that DragScroll continues on each move; a leave or a drop must end it.
    BeginDragScroll();
    OfferFolderDrop(event);
}

void CTreeFavoritesView::dragMoveEvent(QDragMoveEvent *event) {
    DragScroll();
    OfferFolderDrop(event);
}

void CTreeFavoritesView::dragLeaveEvent(QDragLeaveEvent *event) {
    EndDragScroll();
    m_dropItem = nullptr;
    HideDragImage();
    event->accept();
}

void CTreeFavoritesView::dropEvent(QDropEvent *event) {
    HideDragImage();
    EndDragScroll();
    m_dropItem = nullptr;
    const std::vector<std::string> folders = DroppedFolders(event->mimeData());
    if (folders.empty()) {
        event->ignore();
        return;
    }
    // Nothing is copied or moved: the source must see no transfer.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // The target is looked up from the drop position, so clearing m_dropItem above loses nothing.
    AddDroppedFolders(folders, itemAt(event->position().toPoint()));
}

bool CTreeFavoritesView::AddDroppedFolders(const std::vector<std::string> &folders,
                                           QTreeWidgetItem *target) {
    CFavorites *store = m_host ? m_host->GetFavorites() : nullptr;
    if (!store) return false;
    // A drop on empty space adds to the top folder.
    if (!target) target = topLevelItem(0);
    // The path names the target folder followed by a bare extension, so the file name itself is
    // still empty.
    const std::string initial = store->Folder() + FavoriteItemLocation(target) + "/.cff";
    bool added = false;
    for (const std::string &folder : folders) {
        DlgAddFavorite dialog(store, initial, m_host->Window());
        m_host->ClearFavoriteMenuItems();
        dialog.SetPathText(folder);
        // Suggests the last part of the path as the name: "/home/docs" gives "docs".
        const std::size_t slash = folder.rfind('/');
        dialog.m_displayName =
            QString::fromStdString(slash == std::string::npos ? folder : folder.substr(slash + 1));
        // Cancelling one dialog skips that folder only; the next one is still offered.
        if (dialog.exec() == QDialog::Accepted) added = true;
    }
    if (added) {
        // The frame reloads once the drop is over, as the update message asks it to.
        QPointer<CTreeFavoritesView> self(this);
        // The call runs later from the event loop, and the QPointer reads null if the view has
        // been destroyed by then. Queuing also keeps the reload away from the store this method is
        // still using.
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self && self->m_host) self->m_host->ReloadFavorites();
            },
            Qt::QueuedConnection);
    }
    return added;
}
