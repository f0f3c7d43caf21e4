/*
 * Translates Qt tree events into calls on the CTreeCtlData item behind the node, which
 * TreeControl::Data looks up; the item then does the renaming, dragging or dropping itself. A
 * rename runs from edit through CommitLabel and EndLabelEdit to RebuildAfterRename, which empties
 * the tree and opens it again by path. These steps share flags: m_bEditingLabel blocks drags,
 * m_bSuppressSelChange silences selection reports, and m_nRedrawOff counts nested redraw holds.
 * Labels stay uneditable until TVS_EDITLABELS is set, which OnInitialUpdate does.
 */
#include "browser/tree/tree_computer_view.h"

#include "browser/document/browser_settings.h"
#include "browser/frame/tree_frame.h"
#include "browser/transfer/drop_effects.h"
#include "browser/tree/desktop_items.h"
#include "browser/tree/local_items.h"
#include "browser/tree/network_items.h"
#include "browser/tree/system_icons.h"
#include "browser/tree/tree_root.h"
#include "platform/gui/input_state.h"
#include "platform/gui/tree_views.h"
#include "platform/shell/shell_context_menu.h"
#include "platform/shell/shell_folder.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>

// The edit's text goes to the view's end of the edit, never into the node itself.
class LabelEditDelegate : public QStyledItemDelegate {
public:
    explicit LabelEditDelegate(CTreeComputerView *view) : QStyledItemDelegate(view), view_(view) {}
    void setModelData(QWidget *editor, QAbstractItemModel *,
                      const QModelIndex &index) const override {
        if (auto *line = qobject_cast<QLineEdit *>(editor)) view_->CommitLabel(index, line->text());
    }

private:
    CTreeComputerView *view_;
};

CTreeComputerView::CTreeComputerView(QWidget *parent) : CTreeScrollView(parent) {
    setAcceptDrops(true);
    setDragEnabled(true);
    // Changes no style bit, but pushes the current m_style into the widget so that Qt's own
    // defaults do not apply.
    ModifyTreeStyle(0, false);
    auto *labels = new LabelEditDelegate(this);
    // The view does not take ownership of a delegate here; this one is freed because the view is
    // its QObject parent.
    setItemDelegate(labels);
    // A cancelled edit ends here without a text.
    connect(labels, &QAbstractItemDelegate::closeEditor, this, [this] { m_bEditingLabel = 0; });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { OnSelectionChanged(node); });
}

CTreeComputerView::~CTreeComputerView() {
    // The nodes go with the tree control after this: their selection changes tell nobody.
    disconnect(this, &QTreeWidget::currentItemChanged, this, nullptr);
    // The callback captures this view, so it is cleared before the nodes are deleted.
    m_control.SetNodeGoing(nullptr);
}

void CTreeComputerView::SetShownFolder(ShownFolder shown, FolderGone gone) {
    m_shownFolder = std::move(shown);
    m_folderGone = std::move(gone);
    m_control.SetNodeGoing([this](CTreeCtlData *item) { OnDeleteItem(item); });
}

// Called by TreeControl::DeleteNode after the node's children are gone but before the item is
// destroyed, so the item can still be asked for its parent. Children are reported before their
// parent: if m_folderGone makes the parent the shown folder, deleting a whole branch moves it up
// one level at a time until it rests on a folder outside the branch. An item without a parent is
// not reported.
void CTreeComputerView::OnDeleteItem(CTreeCtlData *item) {
    const CBrowserApp &app = theBrowserApp();
    if (!app.IsInitialFolderShown() || app.m_shuttingDown || !m_shownFolder || !m_folderGone)
        return;
    if (item == m_shownFolder() && item->GetParent()) m_folderGone(item->GetParent());
}

// The node is null when the tree loses its current item; that is not reported.
void CTreeComputerView::OnSelectionChanged(QTreeWidgetItem *node) {
    if (m_bSuppressSelChange) return;
    CTreeCtlData *item = node ? TreeControl::Data(node) : nullptr;
    if (item && m_folderSelected) m_folderSelected(item);
}

bool CTreeComputerView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) {
    QTreeWidgetItem *node = itemFromIndex(index);
    CTreeCtlData *item = node ? TreeControl::Data(node) : nullptr;
    if (!item || !item->CanRename() || !(m_style & TVS_EDITLABELS)) {
        m_bEditingLabel = 0;
        return false;
    }
    // Qt opens no editor on a node without this flag, and tree nodes lack it by default, so it is
    // added once the item has agreed to be renamed.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    if (!CTreeScrollView::edit(index, trigger, event)) return false;
    m_bEditingLabel = 1;
    // Kept so that EndLabelEdit can tell a real rename from an unchanged label.
    m_strOldLabel = m_control.Text(node);
    return true;
}

// The persistent index follows its node if rows move meanwhile and turns invalid if the node is
// deleted, in which case the typed name is dropped. With the view as context, the timer does not
// fire after the view is destroyed.
void CTreeComputerView::CommitLabel(const QModelIndex &index, const QString &typed) {
    // The rename rebuilds the tree: not while the editor still stands on its node.
    QTimer::singleShot(0, this, [this, edited = QPersistentModelIndex(index), typed] {
        if (edited.isValid()) EndLabelEdit(itemFromIndex(edited), typed);
    });
}

// Returns true only when a rename was passed to the item. CheckNewName trims the name first, so
// typing " docs " over "docs" counts as unchanged and ends without a rename.
bool CTreeComputerView::EndLabelEdit(QTreeWidgetItem *node, const QString &typed) {
    CTreeCtlData *item = node ? TreeControl::Data(node) : nullptr;
    QString name = typed;
    const bool valid = CheckNewName(name);
    // The same name again is no rename: the folder would meet itself.
    if (!item || (valid && name == m_strOldLabel)) {
        m_bEditingLabel = 0;
        return false;
    }
    if (!valid) {
        m_bEditingLabel = 0;
        QMessageBox::critical(this, QApplication::applicationName(), InvalidNameMessage());
        // The selection is read when the timer fires, not now. The editor then starts from the
        // node's present label, because the rejected text was never written to it.
        QTimer::singleShot(0, this, [this] {
            if (QTreeWidgetItem *selected = m_control.Selection()) editItem(selected, 0);
        });
        return false;
    }
    EnableRedraw(false);
    item->Rename(name);
    // RebuildAfterRename takes the selection as its starting point and does nothing without one,
    // so the item is selected first. The rebuild deletes the root's children, so the item must not
    // be used after it.
    item->Select();
    RebuildAfterRename();
    EnableRedraw(true);
    m_bEditingLabel = 0;
    return true;
}

// Remembers the open folders and the selection as paths, because the items themselves do not
// survive DeleteChildren, then looks them up again in the new tree.
void CTreeComputerView::RebuildAfterRename() {
    CPhysicalTreeRootCtl *root = GetRoot();
    QTreeWidgetItem *selection = m_control.Selection();
    if (m_bSuppressSelChange || !root || !selection) return;
    QStringList expanded;
    root->CollectExpandedPaths(expanded);
    m_bRebuilding = 1;
    EnableRedraw(false);
    const QString selected = GetItemPath(selection);
    // Deleting nodes moves Qt's current item around; without this flag each such move would be
    // reported as a folder chosen by the user.
    m_bSuppressSelChange = 1;
    root->Collapse();
    root->DeleteChildren();
    // With this mark cleared, TreeControl::OnExpanded populates the root afresh instead of
    // refreshing it. The collapse above matters too, since Qt signals an expansion only when a
    // node goes from closed to open.
    root->SetExpandedOnce(false);
    root->Expand();
    root->RefreshChildren();
    // Lifted before the loop so that the final Select is reported again. With open paths A, B and
    // C and B selected, A and C are expanded and B is selected.
    m_bSuppressSelChange = 0;
    bool placed = false;
    for (const QString &path : expanded) {
        CTreeCtlData *found = FindItemByPath(path);
        if (path == selected) {
            (found ? found : root)->Select();
            placed = true;
        } else if (found) {
            found->Expand();
        }
    }
    // The selected node was not among the open ones, as with a leaf. If its path no longer exists,
    // the selection falls back to the root.
    if (!placed) {
        CTreeCtlData *found = FindItemByPath(selected);
        (found ? found : root)->Select();
    }
    EnableRedraw(true);
    m_bRebuilding = 0;
}

// Counts successive drag events over one node and expands it when the count passes
// HOVER_EXPAND_COUNT. With a limit of 2, the first event registers the node, the next two only
// count, and the fourth expands. CD-ROM and removable drives stay closed, since expanding would
// make them list their contents just because a drag paused there.
bool CTreeComputerView::HoverOver(QTreeWidgetItem *node) {
    if (node != m_hDropItem) {
        m_hDropItem = node;
        m_nHoverCount = 0;
        return false;
    }
    if (!node || ++m_nHoverCount <= HOVER_EXPAND_COUNT) return false;
    m_nHoverCount = 0;
    CTreeCtlData *item = TreeControl::Data(node);
    auto *drive = CastToDriveTreeCtlItem(item);
    if (!item || (drive && (drive->IsCDRom() || drive->IsRemovable())) || item->IsExpanded())
        return false;
    item->Expand();
    return true;
}

// Returns false when there is no item under the pointer or the item refuses the data; the event's
// drop action is then left as it was.
bool CTreeComputerView::DragOverAt(QDropEvent *event) {
    QTreeWidgetItem *node = itemAt(event->position().toPoint());
    HoverOver(node);
    CTreeCtlData *item = node ? TreeControl::Data(node) : nullptr;
    const std::uint32_t effect =
        item ? item->DragOver(event->mimeData(), KeyStateOf(event->modifiers(), event->buttons()))
             : DROPEFFECT_NONE;
    if (effect == DROPEFFECT_NONE) return false;
    event->setDropAction(ActionOfEffect(effect));
    return true;
}

void CTreeComputerView::dragEnterEvent(QDragEnterEvent *event) {
    BeginDragScroll();
    // The tree takes the drag everywhere: off a node it still scrolls.
    event->accept();
    // Forgetting the last node makes the hover count start over, even if the drag returns to the
    // same node.
    m_hDropItem = nullptr;
    DragOverAt(event);
}

void CTreeComputerView::dragMoveEvent(QDragMoveEvent *event) {
    DragScroll();
    if (DragOverAt(event))
        event->accept();
    else
        event->ignore();
}

void CTreeComputerView::dragLeaveEvent(QDragLeaveEvent *event) {
    EndDragScroll();
    m_hDropItem = nullptr;
    m_nHoverCount = 0;
    event->accept();
}

void CTreeComputerView::dropEvent(QDropEvent *event) {
    EndDragScroll();
    QTreeWidgetItem *node = itemAt(event->position().toPoint());
    CTreeCtlData *item = node ? TreeControl::Data(node) : nullptr;
    m_hDropItem = nullptr;
    m_nHoverCount = 0;
    if (!item) {
        event->ignore();
        return;
    }
    if (item->Drop(event->mimeData(), EffectOfAction(event->dropAction()),
                   event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The image list is set before the styles, and the system lists are created only if they do not
// exist yet.
void CTreeComputerView::OnInitialUpdate() {
    if (!GetSystemImageList()) InitSystemImageLists();
    m_control.SetImageList(GetSystemImageList());
    for (std::uint32_t bits :
         {TVS_HASLINES, TVS_LINESATROOT, TVS_HASBUTTONS, TVS_SHOWSELALWAYS, TVS_EDITLABELS})
        ModifyTreeStyle(bits, true);
}

// Adds or clears the given bits, then reapplies the whole style: 0101 with 0100 switched off
// leaves 0001. TVS_HASLINES and TVS_SHOWSELALWAYS are merely recorded here. Without TVS_HASBUTTONS
// the user cannot open nodes, though code still can.
void CTreeComputerView::ModifyTreeStyle(std::uint32_t bits, bool on) {
    m_style = on ? m_style | bits : m_style & ~bits;
    setItemsExpandable(m_style & TVS_HASBUTTONS);
    setRootIsDecorated(m_style & TVS_LINESATROOT);
    setEditTriggers(m_style & TVS_EDITLABELS ? SelectedClicked | EditKeyPressed : NoEditTriggers);
}

// Replaces Qt's own drag of model rows; the item supplies the drag instead.
void CTreeComputerView::startDrag(Qt::DropActions) {
    OnBeginDrag(currentItem());
}

// The return value says that a drag was started, not that it ended in a drop. m_pDragItem is set
// only while RunDrag runs.
bool CTreeComputerView::OnBeginDrag(QTreeWidgetItem *node) {
    CTreeCtlData *item = node ? TreeControl::Data(node) : nullptr;
    if (m_bEditingLabel || !item) return false;
    m_pDragItem = item;
    if (RunDrag() == 1) viewport()->update();
    m_pDragItem = nullptr;
    return true;
}

// The two results are opposite in sense: BeginDrag gives 0 for a completed drag, and this method
// turns that into 1 after asking for a refresh.
int CTreeComputerView::RunDrag() {
    if (!m_pDragItem) return 0;
    m_bDragging = true;
    const int done = m_pDragItem->BeginDrag();
    m_bDragging = false;
    if (done != 0) return 0;
    if (m_refreshView) m_refreshView(REFRESH_AFTER_COMMAND);
    return 1;
}

void CTreeComputerView::contextMenuEvent(QContextMenuEvent *event) {
    OnContextMenu(event->globalPos());
    event->accept();
}

void CTreeComputerView::OnContextMenu(QPoint screenPoint) {
    // The menu runs its own event loop, so a second request can arrive while the first is still
    // open.
    if (m_bContextMenu) return;
    QTreeWidgetItem *node = itemAt(viewport()->mapFromGlobal(screenPoint));
    auto *item = CastToPhysicalTreeCtlItem(node ? TreeControl::Data(node) : nullptr);
    auto *parent = item ? CastToPhysicalTreeCtlItem(item->GetParent()) : nullptr;
    // The shell menu is requested from the parent's folder for the child's id list, so an item
    // without a physical parent, such as the root, gets none.
    if (!parent || !parent->GetShellFolder()) return;
    // The process's current directory stays as it is: every path here is absolute.
    ShellContextMenu shell(parent->GetShellFolder(), {item->GetItemIdListRef()}, this);
    QMenu menu(this);
    if (shell.QueryContextMenu(&menu, FIRST_SHELL_COMMAND, LAST_SHELL_COMMAND) == 0) return;
    m_bContextMenu = 1;
    const QPointer<CTreeComputerView> alive(this);
    QAction *chosen = menu.exec(screenPoint);
    if (!alive) return;
    m_bContextMenu = 0;
    // A dismissed menu gives 0, which the range check rejects as long as FIRST_SHELL_COMMAND is
    // above 0. InvokeCommand takes an offset: with a first id of 1, id 5 is sent as 4.
    const int command = chosen ? chosen->data().toInt() : 0;
    if (command < FIRST_SHELL_COMMAND || command > LAST_SHELL_COMMAND) return;
    shell.InvokeCommand(command - FIRST_SHELL_COMMAND);
    if (m_refreshView) m_refreshView(REFRESH_AFTER_COMMAND);
}

// A root that cannot be inserted is deleted here; once inserted it belongs to its node, and
// TreeControl::DeleteNode ends it through Destroy.
CPhysicalTreeRootCtl *CTreeComputerView::InsertRoot(std::uint32_t enumFlags) {
    auto *root = new CPhysicalTreeRootCtl(&m_control, nullptr, QStringLiteral("Desktop"), nullptr,
                                          0, enumFlags);
    if (!root->InsertIntoTree(root)) {
        delete root;
        return nullptr;
    }
    root->Expand();
    return root;
}

CPhysicalTreeRootCtl *CTreeComputerView::GetRoot() const {
    QTreeWidgetItem *top = topLevelItem(0);
    return top ? dynamic_cast<CPhysicalTreeRootCtl *>(TreeControl::Data(top)) : nullptr;
}

// Uses parsing names rather than display names, so that the result can be handed back to
// FindItemByPath. No node gives an empty path, which finds nothing.
QString CTreeComputerView::GetItemPath(const QTreeWidgetItem *node) {
    CTreeCtlData *item = node ? TreeControl::Data(node) : nullptr;
    return item ? item->GetPath(TREE_PATH_SEPARATOR, SHGDN_FORPARSING) : QString();
}

CTreeCtlData *CTreeComputerView::FindItemByPath(const QString &path) {
    CPhysicalTreeRootCtl *root = GetRoot();
    if (path.isEmpty() || !root) return nullptr;
    if (root->GetPath(TREE_PATH_SEPARATOR, SHGDN_FORPARSING) == path) return root;
    const WaitCursor wait;
    // The root's children must exist before they can be searched, so a lookup may populate the
    // tree.
    root->Expand();
    return root->FindItemByPath(path);
}

bool CTreeComputerView::ShownByFrame() const {
    auto *frame = dynamic_cast<const CTreeFrame *>(parentWidget());
    return frame && frame->CurrentView() == CTreeFrame::FOLDERS;
}

// Holds nest: EndLabelEdit and RebuildAfterRename take the count from 0 to 2 and back, and only
// the first and last steps hide or show the view. A surplus enable is ignored. ShownByFrame keeps
// the view from popping up while the frame displays another one.
void CTreeComputerView::EnableRedraw(bool enable) {
    if (!enable) {
        if (m_nRedrawOff == 0 && ShownByFrame()) hide();
        ++m_nRedrawOff;
        return;
    }
    if (m_nRedrawOff == 0) return;
    if (--m_nRedrawOff == 0 && ShownByFrame()) show();
}

// Trims the caller's string in place, even when the name is then rejected.
bool CTreeComputerView::CheckNewName(QString &name) {
    name = name.trimmed();
    if (name.isEmpty()) return false;
    const QString forbidden = QString::fromLatin1(FORBIDDEN_NAME_CHARACTERS);
    for (QChar c : name)
        if (forbidden.contains(c)) return false;
    return true;
}

QString CTreeComputerView::InvalidNameMessage() {
    return CBrowserApp::LoadBrowserString(INVALID_NAME_STRING)
        .replace("%s", QString::fromLatin1(FORBIDDEN_NAME_CHARACTERS));
}

// Like the casts below, gives null for a null item or one of another class, so callers can pass a
// lookup result straight in; derived classes match too.
CPhysicalTreeCtlItem *CTreeComputerView::CastToPhysicalTreeCtlItem(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalTreeCtlItem *>(item);
}

CPhysicalTreeRootCtl *CTreeComputerView::CastToPhysicalTreeRootCtl(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalTreeRootCtl *>(item);
}

CPhysicalLocalCtlItem *CTreeComputerView::CastToPhysicalLocalCtlItem(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalLocalCtlItem *>(item);
}

CPhysicalRemoteCtlItem *CTreeComputerView::CastToPhysicalRemoteCtlItem(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalRemoteCtlItem *>(item);
}

CPhysicalLocalRootCtl *CTreeComputerView::CastToPhysicalLocalRootCtl(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalLocalRootCtl *>(item);
}

CPhysicalRemoteDriveCtlItem *
CTreeComputerView::CastToPhysicalRemoteDriveCtlItem(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalRemoteDriveCtlItem *>(item);
}

CDriveTreeCtlItem *CTreeComputerView::CastToDriveTreeCtlItem(CTreeCtlData *item) {
    return dynamic_cast<CDriveTreeCtlItem *>(item);
}

CRemoteComputerCtlItem *CTreeComputerView::CastToRemoteComputerCtlItem(CTreeCtlData *item) {
    return dynamic_cast<CRemoteComputerCtlItem *>(item);
}

CPhysicalSpecialCtlItem *CTreeComputerView::CastToPhysicalSpecialCtlItem(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalSpecialCtlItem *>(item);
}

CPhysicalRemoteRootCtl *CTreeComputerView::CastToPhysicalRemoteRootCtl(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalRemoteRootCtl *>(item);
}
