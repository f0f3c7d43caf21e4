// The folder tree of the browser's left pane: a tree widget whose nodes carry the folder-tree
// items through its tree control, and the window around them: the Desktop node, paths and
// their items, the selection that moves the thumbnail view, in-place renames with the tree
// rebuilt after them, the shell's menu of a folder, drags of folders, the drop target that
// expands a node the drag rests on, the nested redraw switch that hides the tree only while the
// tree frame shows it, and the item downcasts the browser uses. The thumbnail view's side is
// reached through callbacks the frame sets.
#pragma once

#include "browser/tree/tree_control.h"
#include "browser/tree/tree_scroll_view.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>

class CTreeCtlData;
class CPhysicalTreeCtlItem;
class CPhysicalTreeRootCtl;
class CPhysicalLocalCtlItem;
class CPhysicalRemoteCtlItem;
class CPhysicalLocalRootCtl;
class CPhysicalRemoteDriveCtlItem;
class CDriveTreeCtlItem;
class CRemoteComputerCtlItem;
class CPhysicalSpecialCtlItem;
class CPhysicalRemoteRootCtl;

class LabelEditDelegate;

class CTreeComputerView : public CTreeScrollView {
    friend class LabelEditDelegate;

public:
    static constexpr std::uint32_t INVALID_NAME_STRING = 41306;
    // The characters a folder's name cannot hold, in the order the message lists them.
    static constexpr const char *FORBIDDEN_NAME_CHARACTERS = "/\\:*?\"<>|";

    explicit CTreeComputerView(QWidget *parent = nullptr);
    ~CTreeComputerView() override;

    // The command range of the shell's context menu and the refresh after one of them.
    static constexpr int FIRST_SHELL_COMMAND = 1, LAST_SHELL_COMMAND = 30000;
    static constexpr std::uint32_t REFRESH_AFTER_COMMAND = 0x1005;

    TreeControl &Control() { return m_control; }
    // The browser's small system icons on the nodes; buttons, lines, the selection always
    // shown and label edits.
    void OnInitialUpdate();
    // Sets or clears tree style bits (TVS_*): the toolkit draws buttons, the lines at the top
    // level and label edits; the others are kept only.
    void ModifyTreeStyle(std::uint32_t bits, bool on);
    std::uint32_t TreeStyle() const { return m_style; }
    // The Desktop node listing with the flags, inserted first in the tree and expanded; its
    // maker, the thumbnail view, keeps it. Null when it cannot be inserted.
    CPhysicalTreeRootCtl *InsertRoot(std::uint32_t enumFlags);
    // The top node's item; null before InsertRoot.
    CPhysicalTreeRootCtl *GetRoot() const;

    // Drag-overs that the cursor rests on one node before the node expands.
    static constexpr unsigned HOVER_EXPAND_COUNT = 50;
    // One drag event over the node (null: over no node): a new node becomes the drop target
    // and the count starts again; the same one counts, and past HOVER_EXPAND_COUNT it expands,
    // unless it is a disc or removable drive or open already. True when it expanded.
    bool HoverOver(QTreeWidgetItem *node);
    QTreeWidgetItem *DropTargetNode() const { return m_hDropItem; }

    // The shell's menu of the folder at the screen point, when one is at it and its parent is
    // a folder of the shell too; a command run from it refreshes the thumbnail view.
    void OnContextMenu(QPoint screenPoint);
    bool IsContextMenuShown() const { return m_bContextMenu != 0; }
    // The drag of the node's folder, not while a label is edited; false when none ran.
    bool OnBeginDrag(QTreeWidgetItem *node);
    // The dragged item's own drag; 1 when it moved or copied nothing (the view is then
    // refreshed), 0 otherwise.
    int RunDrag();
    bool IsDragging() const { return m_bDragging; }

    // The thumbnail view's refresh with its flags.
    using ViewRefresh = std::function<void(std::uint32_t flags)>;
    void SetViewRefresh(ViewRefresh refresh) { m_refreshView = std::move(refresh); }

    // The item of the folder the thumbnail view shows, and the move of the view to the parent
    // of that folder when its node goes (once the start folder was shown, and not while the
    // browser shuts down).
    using ShownFolder = std::function<CTreeCtlData *()>;
    using FolderGone = std::function<void(CTreeCtlData *parent)>;
    void SetShownFolder(ShownFolder shown, FolderGone gone);

    // The folder the user selects in the tree; the thumbnail view goes there.
    using FolderSelected = std::function<void(CTreeCtlData *item)>;
    void SetFolderSelected(FolderSelected selected) { m_folderSelected = std::move(selected); }

    // The end of a label edit with the typed text: a good name (trimmed) renames the item's
    // folder, selects it and rebuilds the tree; a refused one shows the message and opens the
    // edit again on the selected node. True when the item was renamed.
    bool EndLabelEdit(QTreeWidgetItem *node, const QString &typed);
    bool IsEditingLabel() const { return m_bEditingLabel != 0; }
    // The tree refilled from the Desktop node, the deepest expanded folders expanded again and
    // the selected folder selected again (the Desktop node when it is gone); nothing without a
    // selection.
    void RebuildAfterRename();

    // The parsing path of the node's item; empty for no node.
    static QString GetItemPath(const QTreeWidgetItem *node);
    // The item of the absolute path, compared exactly (case too); the folders on the way are
    // expanded. Null for an empty path or one the tree does not hold.
    CTreeCtlData *FindItemByPath(const QString &path);

    // Calls nest: the first false hides the tree and the matching last true shows it again,
    // each only while the tree frame shows the folder tree.
    void EnableRedraw(bool enable);

    // Trims the name; false when nothing is left or it holds a forbidden character.
    static bool CheckNewName(QString &name);
    // The message of a refused name.
    static QString InvalidNameMessage();

    static CPhysicalTreeCtlItem *CastToPhysicalTreeCtlItem(CTreeCtlData *item);
    static CPhysicalTreeRootCtl *CastToPhysicalTreeRootCtl(CTreeCtlData *item);
    static CPhysicalLocalCtlItem *CastToPhysicalLocalCtlItem(CTreeCtlData *item);
    static CPhysicalRemoteCtlItem *CastToPhysicalRemoteCtlItem(CTreeCtlData *item);
    static CPhysicalLocalRootCtl *CastToPhysicalLocalRootCtl(CTreeCtlData *item);
    static CPhysicalRemoteDriveCtlItem *CastToPhysicalRemoteDriveCtlItem(CTreeCtlData *item);
    static CDriveTreeCtlItem *CastToDriveTreeCtlItem(CTreeCtlData *item);
    static CRemoteComputerCtlItem *CastToRemoteComputerCtlItem(CTreeCtlData *item);
    static CPhysicalSpecialCtlItem *CastToPhysicalSpecialCtlItem(CTreeCtlData *item);
    static CPhysicalRemoteRootCtl *CastToPhysicalRemoteRootCtl(CTreeCtlData *item);

protected:
    // The start of a label edit: only an item that can be renamed opens one.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool ShownByFrame() const;
    void OnSelectionChanged(QTreeWidgetItem *node);
    void OnDeleteItem(CTreeCtlData *item);
    // The typed text of the edit at the index, taken once the editor has closed.
    void CommitLabel(const QModelIndex &index, const QString &typed);
    // The node under the drag's position, with the drop's effect of its item; false over none.
    bool DragOverAt(QDropEvent *event);

    TreeControl m_control{this};
    int m_bRebuilding = 0;
    int m_bEditingLabel = 0;
    int m_bSuppressSelChange = 0;
    QString m_strOldLabel;
    QTreeWidgetItem *m_hDropItem = nullptr;
    unsigned m_nHoverCount = 0;
    FolderSelected m_folderSelected;
    ViewRefresh m_refreshView;
    ShownFolder m_shownFolder;
    FolderGone m_folderGone;
    std::uint32_t m_style = 0;
    int m_bContextMenu = 0;
    CTreeCtlData *m_pDragItem = nullptr;
    bool m_bDragging = false;
    int m_nRedrawOff = 0;
};
