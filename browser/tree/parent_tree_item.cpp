/*
 * Gives a tree item its behaviour by passing requests on to the TreeControl, which it finds by
 * asking its parent, and the parent its own, until one has an answer. Show flags climb the same
 * way. An item keeps its name and its node, treeItem_, which InsertIntoTree sets; its children are
 * not stored here but read back from the tree's nodes. Reading the first child can open and close
 * a node that was never expanded, so even a plain search may change the tree.
 */
#include "browser/tree/physical_tree_item.h"
#include "browser/tree/system_icons.h"
#include "browser/tree/tree_control.h"
#include "browser/tree/tree_items.h"

#include "platform/shell/shell_folder.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The shell's keys of the children, when every child is a shell item and the parent's folder
// orders by keys: CompareItems would ask the shell for two names at each comparison.
bool shell_keys_of_children(CTreeCtlData *parent, QTreeWidgetItem *node,
                            std::vector<ShellSortKey> &keys) {
    auto *shell_parent = dynamic_cast<CPhysicalTreeCtlItem *>(parent);
    ShellFolder *folder = shell_parent ? shell_parent->GetShellInfo() : nullptr;
    if (!folder || !node) return false;
    // keys[i] belongs to child i, and SortChildren relies on this when it sorts positions. A node
    // without children gives true and no keys.
    keys.resize(std::size_t(node->childCount()));
    for (int i = 0; i < node->childCount(); ++i) {
        CTreeCtlData *item = TreeControl::Data(node->child(i));
        auto *shell_item = dynamic_cast<CPhysicalTreeCtlItem *>(item);
        // One child without a key spoils the whole set, since keyed and unkeyed children cannot be
        // ordered together. The caller then turns to CompareItems.
        if (!shell_item) return false;
        const ItemIdList &id = shell_item->GetItemIdListRef();
        if (!folder->SortKeyOf(id, keys[std::size_t(i)])) return false;
    }
    return true;
}

} // namespace

CParentTreeCtlItem::CParentTreeCtlItem(CTreeCtlData *parent, const QString &name)
    : CTreeCtlData(parent), name_(name) {}

// Returns true when this item is closed, not when it succeeded. Only the deepest open items add a
// path: if A is open and holds an open B whose children are closed, B adds its path and returns
// false, so A adds nothing.
bool CParentTreeCtlItem::CollectExpandedPaths(QStringList &paths) {
    if (!IsExpanded()) return true;
    bool none_open = true;
    for (CTreeCtlData *child = GetFirstChild(); child; child = child->GetNextSibling())
        if (!child->CollectExpandedPaths(paths)) none_open = false;
    if (none_open) paths.append(GetPath(TREE_PATH_SEPARATOR, SHGDN_FORPARSING));
    return false;
}

void CParentTreeCtlItem::SetExpandedOnce(bool on) {
    if (TreeControl *tree = GetTreeCtrl()) tree->SetExpandedOnce(treeItem_, on);
}

void CParentTreeCtlItem::EditLabel() {
    if (TreeControl *tree = GetTreeCtrl()) tree->EditLabel(treeItem_);
}

void CParentTreeCtlItem::Collapse() {
    TreeControl *tree = GetTreeCtrl();
    RedrawHold hold(tree);
    if (tree) tree->Collapse(treeItem_);
}

bool CParentTreeCtlItem::IsExpanded() {
    TreeControl *tree = GetTreeCtrl();
    return tree && tree->IsExpanded(treeItem_);
}

void CParentTreeCtlItem::Select() {
    TreeControl *tree = GetTreeCtrl();
    RedrawHold hold(tree);
    if (tree) tree->Select(treeItem_);
}

void CParentTreeCtlItem::RefreshText() {
    TreeControl *tree = GetTreeCtrl();
    // A label that already shows the name returns before any redraw is held.
    if (!tree || !treeItem_ || tree->Text(treeItem_) == name_) return;
    RedrawHold hold(tree);
    tree->SetText(treeItem_, name_);
}

int CParentTreeCtlItem::DeleteChildren() {
    TreeControl *tree = GetTreeCtrl();
    if (!tree || !treeItem_) return 0;
    int deleted = 0;
    for (QTreeWidgetItem *child = tree->FirstChild(treeItem_); child;) {
        // The next sibling is taken before the deletion, as a deleted node can no longer be asked
        // for it.
        QTreeWidgetItem *next = tree->NextSibling(child);
        tree->DeleteNode(child);
        ++deleted;
        child = next;
    }
    return deleted;
}

// A negative result puts a first. Shell items come before all others, and two items that are not
// shell items are ordered by name.
int CParentTreeCtlItem::CompareItems(CTreeCtlData *a, CTreeCtlData *b) {
    auto *shell_a = dynamic_cast<CPhysicalTreeCtlItem *>(a);
    auto *shell_b = dynamic_cast<CPhysicalTreeCtlItem *>(b);
    if (!shell_a || !shell_b) {
        if (shell_a) return -1;
        if (shell_b) return 1;
        if (!a || !b) return 0;
        return a->GetName().compare(b->GetName());
    }
    // Both items are taken to be children of one parent: only the parent of a is asked for its
    // folder, and the ids are compared there.
    auto *parent = dynamic_cast<CPhysicalTreeCtlItem *>(shell_a->GetParent());
    if (!parent || !parent->GetShellInfo()) return -1;
    const HRESULT order = parent->GetShellInfo()->CompareIDs(0, shell_a->GetItemIdListRef(),
                                                             shell_b->GetItemIdListRef());
    // The order travels inside the HRESULT, so failure must be ruled out before CompareIdsOrder
    // reads it. A failed comparison counts as equal.
    if (FAILED(order)) return 0;
    return CompareIdsOrder(order);
}

void CParentTreeCtlItem::SortChildren() {
    TreeControl *tree = GetTreeCtrl();
    if (!tree) return;
    RedrawHold hold(tree);
    std::vector<ShellSortKey> keys;
    if (shell_keys_of_children(this, treeItem_, keys)) {
        // Sorted here by the keys, each child's place then given to the tree's own sort.
        std::vector<int> rows(keys.size());
        std::iota(rows.begin(), rows.end(), 0);
        // rows lists the old positions in their new order: children with the keys c, a, b give 1,
        // 2, 0. Being stable, the sort leaves children with equal keys in their present order.
        std::stable_sort(rows.begin(), rows.end(), [&keys](int a, int b) {
            return CompareSortKeys(keys[std::size_t(a)], keys[std::size_t(b)]) < 0;
        });
        tree->ArrangeChildren(treeItem_, rows);
        return;
    }
    // Reached when some child has no key or the folder has none to give.
    tree->SortChildren(treeItem_, &CParentTreeCtlItem::CompareItems);
}

void CParentTreeCtlItem::Expand() {
    TreeControl *tree = GetTreeCtrl();
    RedrawHold hold(tree);
    if (tree) tree->Expand(treeItem_);
}

// Without a tree this returns false, and InsertChild then deletes the item. A missing parent
// passes a null node to the tree as the place to insert.
bool CParentTreeCtlItem::InsertIntoTree(CTreeCtlData *data) {
    TreeControl *tree = GetTreeCtrl();
    if (!tree) return false;
    CTreeCtlData *parent = GetParent();
    RedrawHold hold(tree);
    treeItem_ = tree->InsertFirst(parent ? parent->GetTreeItem() : nullptr, name_, data);
    return true;
}

void CParentTreeCtlItem::RefreshIcon(bool copyShellIcon) {
    int image = 0, selected = 0;
    GetIconIndices(image, selected, true);
    SetNodeImages(treeItem_, image, selected);
    // Only the unselected image is drawn anew in the image lists.
    if (copyShellIcon) RefreshSystemIcon(image);
}

bool CParentTreeCtlItem::IsSelected() {
    TreeControl *tree = GetTreeCtrl();
    return tree && treeItem_ && tree->Selection() == treeItem_;
}

bool CParentTreeCtlItem::WasExpandedOnce() {
    TreeControl *tree = GetTreeCtrl();
    return tree && tree->WasExpandedOnce(treeItem_);
}

void CParentTreeCtlItem::SetChildrenButton(bool on) {
    TreeControl *tree = GetTreeCtrl();
    RedrawHold hold(tree);
    if (tree) tree->SetChildrenButton(treeItem_, on);
}

void CParentTreeCtlItem::RemoveNode() {
    if (TreeControl *tree = GetTreeCtrl()) tree->DeleteNode(treeItem_);
}

// Some ancestor has to return the tree itself, or the climb ends in null at the item without a
// parent. An item that is not attached yet therefore has no tree.
TreeControl *CParentTreeCtlItem::GetTreeCtrl() {
    CTreeCtlData *parent = GetParent();
    return parent ? parent->GetTreeCtrl() : nullptr;
}

CTreeCtlData *CParentTreeCtlItem::GetNextSibling() {
    TreeControl *tree = GetTreeCtrl();
    return tree ? TreeControl::Data(tree->NextSibling(treeItem_)) : nullptr;
}

CTreeCtlData *CParentTreeCtlItem::GetFirstChild() {
    TreeControl *tree = GetTreeCtrl();
    if (!tree || !treeItem_) return nullptr;
    RedrawHold hold(tree);
    // A node that was never expanded may not have its children yet. It is expanded to get them,
    // its first child is read, and it is closed again so that the user sees no change.
    if (!tree->WasExpandedOnce(treeItem_)) {
        tree->Expand(treeItem_);
        CTreeCtlData *first = TreeControl::Data(tree->FirstChild(treeItem_));
        tree->Collapse(treeItem_);
        return first;
    }
    return TreeControl::Data(tree->FirstChild(treeItem_));
}

CTreeCtlData *CParentTreeCtlItem::FindChildByName(const QString &name) {
    for (CTreeCtlData *child = GetFirstChild(); child; child = child->GetNextSibling())
        if (child->GetName() == name) return child;
    return nullptr;
}

// Compares all direct children before going deeper, so a match on this level wins over one further
// down. For "a/b*" any child whose path starts with "a/b" will do.
CTreeCtlData *CParentTreeCtlItem::FindItemByPath(const QString &path) {
    RedrawHold hold(GetTreeCtrl());
    const qsizetype star = path.indexOf(QLatin1Char('*'));
    const QString wanted = star < 0 ? path : path.left(star);
    for (CTreeCtlData *child = GetFirstChild(); child; child = child->GetNextSibling()) {
        const QString own = child->GetPath(TREE_PATH_SEPARATOR, 0);
        if (star < 0 ? own == wanted : own.startsWith(wanted)) return child;
    }
    // The second pass enters every child in turn, whatever its path, so a search without a hit can
    // fill the whole branch.
    for (CTreeCtlData *child = GetFirstChild(); child; child = child->GetNextSibling()) {
        const bool was_open = child->IsExpanded();
        if (!was_open) child->Expand();
        if (CTreeCtlData *found = child->FindItemByPath(path)) return found;
        // Only children that this search opened are closed again.
        if (!was_open) child->Collapse();
    }
    return nullptr;
}

void CParentTreeCtlItem::Rename(const QString &name) {
    // The name is stored even when there is no node yet; InsertIntoTree uses it as the label
    // later.
    name_ = name;
    TreeControl *tree = GetTreeCtrl();
    if (!tree || !treeItem_) return;
    RedrawHold hold(tree);
    tree->SetText(treeItem_, name);
}

std::uint32_t CParentTreeCtlItem::GetShowFlags() {
    CTreeCtlData *parent = GetParent();
    return parent ? parent->GetShowFlags() : 0;
}

void CParentTreeCtlItem::AddShowFlags(std::uint32_t bits) {
    if (CTreeCtlData *parent = GetParent()) parent->AddShowFlags(bits);
}

void CParentTreeCtlItem::RemoveShowFlags(std::uint32_t bits) {
    if (CTreeCtlData *parent = GetParent()) parent->RemoveShowFlags(bits);
}

// Joins the names from the top down: C below B below A gives A, B and C with the separator between
// them. The flags matter only to ancestors that override this method.
QString CParentTreeCtlItem::GetPath(const QString &separator, std::uint32_t flags) {
    CTreeCtlData *parent = GetParent();
    if (!parent) return name_;
    return parent->GetPath(separator, flags) + separator + name_;
}

void CParentTreeCtlItem::SetNodeImages(QTreeWidgetItem *node, int image, int selectedImage) {
    if (TreeControl *tree = GetTreeCtrl()) tree->SetImages(node, image, selectedImage);
}
