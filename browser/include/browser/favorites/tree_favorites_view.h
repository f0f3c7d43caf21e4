// The favorites tree of the browser's left pane: the favorites folder under a top item
// "Favorites". Selecting a favorite by mouse or keyboard opens its folder; the favorite of the
// folder the browser shows is kept selected; a tip names a favorite's target. Folders dropped
// on it (as a uri-list) each open the Add Favorite dialog for the folder under the cursor; after
// one ends with OK the frame reloads its favorites.
#pragma once

#include "browser/transfer/drop_target.h"
#include "browser/tree/tree_scroll_view.h"

#include <QString>

#include <string>
#include <vector>

class FavoritesHost;
class QMimeData;

class CTreeFavoritesView : public CTreeScrollView, public BrowserWindowole {
public:
    explicit CTreeFavoritesView(FavoritesHost *host, QWidget *parent = nullptr);

    // Only when the frame has a store.
    void FillTree();
    bool IsFilled() const { return m_filled != 0; }
    // Selects the favorite whose target is the folder, searching below `start` (null: from the
    // top item, which is selected first); false when none is found.
    bool SelectPath(QTreeWidgetItem *start, const std::string &path);
    // "Go to: <target>" for a favorite, empty otherwise.
    QString InfoTip(const QTreeWidgetItem *item) const;
    // The browsable folders among dropped data.
    static std::vector<std::string> DroppedFolders(const QMimeData *data);
    // The Add Favorite dialogs of a drop of those folders on the item (null: the top item);
    // true when one ended with OK.
    bool AddDroppedFolders(const std::vector<std::string> &folders, QTreeWidgetItem *target);

    // Nothing is ever dragged out of the favorites.
    bool StartDrag() override { return false; }
    // The toolkit draws the drag's picture; the view paints itself again at once.
    void HideDragImage() override;

protected:
    bool viewportEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void OnSelChanged(QTreeWidgetItem *current);
    const std::string *TargetOf(const QTreeWidgetItem *item) const;
    // Takes a drag of folders as a copy onto the item under it; anything else is refused.
    void OfferFolderDrop(QDragMoveEvent *event);

    FavoritesHost *m_host;
    int m_filled = 0;
    QTreeWidgetItem *m_dropItem = nullptr;
    bool m_selecting = false;
};
