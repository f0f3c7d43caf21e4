#include "browser/tree/physical_tree_item.h"

#include "browser/tree/system_icons.h"
#include "browser/tree/tree_control.h"
#include "platform/shell/shell_folder.h"
#include "platform/shell/shell_properties_dialog.h"

#include <QSet>

#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

std::string_view id_bytes(const ItemIdList &id) {
    return {reinterpret_cast<const char *>(id.data()), id.size()};
}

} // namespace

CPhysicalTreeCtlItem::CPhysicalTreeCtlItem(CTreeCtlData *parent, const QString &name,
                                           ItemIdListPtr itemIdList, std::uint32_t attributes)
    : CParentTreeCtlItem(parent, name),
      itemIdList_(itemIdList ? std::move(itemIdList) : std::make_unique<ItemIdList>()),
      attributes_(attributes) {}

CPhysicalTreeCtlItem::CPhysicalTreeCtlItem()
    : CPhysicalTreeCtlItem(nullptr, QString(), nullptr, 0) {}

ShellFolder *CPhysicalTreeCtlItem::ParentFolder() {
    auto *parent = dynamic_cast<CPhysicalTreeCtlItem *>(GetParent());
    return parent ? parent->GetShellInfo() : nullptr;
}

bool CPhysicalTreeCtlItem::ShowProperties() {
    if (!(attributes_ & SFGAO_HASPROPSHEET)) return false;
    ShellFolder *folder = ParentFolder();
    if (!folder) return false;
    TreeControl *tree = GetTreeCtrl();
    auto *dialog =
        new ShellPropertiesDialog(*folder, *itemIdList_, tree ? tree->widget() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return true;
}

void CPhysicalTreeCtlItem::GetIconIndices(int &image, int &selectedImage, bool small) {
    const std::uint32_t base = SHGFI_SYSICONINDEX | SHGFI_ICONLOCATION | SHGFI_PIDL;
    const std::uint32_t size = small ? std::uint32_t(SHGFI_SMALLICON) : 0u;
    image = GetIconIndex(base | size);
    selectedImage = GetIconIndex(base | size | SHGFI_OPENICON);
}

int CPhysicalTreeCtlItem::PopulateChildren() {
    std::pmr::memory_resource *allocator = std::pmr::get_default_resource();
    const std::shared_ptr<ShellFolder> desktop = ShellDesktopFolder();
    std::vector<ItemIdList> ids;
    if (!desktop || FAILED(desktop->EnumObjects(GetEnumFlags(), ids))) return 0;
    int added = 0;
    for (const ItemIdList &id : ids)
        added += AddChild(id, allocator);
    return added;
}

bool CPhysicalTreeCtlItem::NotifyChanged() {
    OnChanged();
    return true;
}

bool CPhysicalTreeCtlItem::InsertIntoTree(CTreeCtlData *data) {
    auto *parent = dynamic_cast<CPhysicalTreeCtlItem *>(GetParent());
    if (parent) {
        fullItemIdList_ = ConcatItemIdLists(parent->GetItemIdList(), itemIdList_.get());
        ShellFolder *folder = parent->GetShellInfo();
        if (!folder || FAILED(folder->BindToObject(*itemIdList_, shellFolder_)) || !shellFolder_)
            return false;
    }
    return CParentTreeCtlItem::InsertIntoTree(data);
}

std::uint32_t CPhysicalTreeCtlItem::GetEnumFlags() {
    auto *parent = dynamic_cast<CPhysicalTreeCtlItem *>(GetParent());
    return parent ? parent->GetEnumFlags() : 0;
}

bool CPhysicalTreeCtlItem::StillExists() {
    ShellFolder *folder = ParentFolder();
    std::vector<ItemIdList> ids;
    if (!folder || FAILED(folder->EnumObjects(GetEnumFlags(), ids))) return false;
    for (const ItemIdList &id : ids)
        if (IsSameItem(id)) return true;
    return false;
}

bool CPhysicalTreeCtlItem::IsSameItem(const ItemIdList &id) {
    ShellFolder *folder = ParentFolder();
    return folder && folder->CompareIDs(0, *itemIdList_, id) == 0;
}

QTreeWidgetItem *CPhysicalTreeCtlItem::FindChildNodeByItemIdList(const ItemIdList &id) {
    TreeControl *tree = GetTreeCtrl();
    if (!tree) return nullptr;
    for (QTreeWidgetItem *node = tree->FirstChild(treeItem_); node; node = tree->NextSibling(node))
        if (auto *child = dynamic_cast<CPhysicalTreeCtlItem *>(TreeControl::Data(node)))
            if (child->IsSameItem(id)) return node;
    return nullptr;
}

CPhysicalTreeCtlItem *CPhysicalTreeCtlItem::FindChildByItemIdList(const ItemIdList &id) {
    return dynamic_cast<CPhysicalTreeCtlItem *>(TreeControl::Data(FindChildNodeByItemIdList(id)));
}

int CPhysicalTreeCtlItem::GetIconIndex(std::uint32_t flags) {
    return GetFileIconIndex(ParentFolder(), itemIdList_.get(), fullItemIdList_.get(), flags);
}

QString CPhysicalTreeCtlItem::NameInParent(std::uint32_t flags) {
    QString name;
    ShellFolder *folder = ParentFolder();
    if (!folder || FAILED(folder->GetDisplayNameOf(*itemIdList_, flags, name))) return {};
    return name;
}

int CPhysicalTreeCtlItem::PopulateFromOwnFolder() {
    std::vector<ItemIdList> ids;
    if (!shellFolder_ || FAILED(shellFolder_->EnumObjects(GetEnumFlags(), ids))) return 0;
    std::pmr::memory_resource *allocator = std::pmr::get_default_resource();
    int added = 0;
    for (const ItemIdList &id : ids)
        added += AddChild(id, allocator);
    return added;
}

int CPhysicalTreeCtlItem::InsertChild(CPhysicalTreeCtlItem *child) {
    if (child->InsertIntoTree(child)) return 1;
    delete child;
    return 0;
}

bool CPhysicalTreeCtlItem::FolderAttributes(const ItemIdList &id, std::uint32_t mask,
                                            std::uint32_t &attributes) {
    attributes = mask;
    return shellFolder_ && SUCCEEDED(shellFolder_->GetAttributesOf(id, attributes)) &&
           (attributes & SFGAO_FOLDER);
}

bool CPhysicalTreeCtlItem::RefreshChildNodes(const FateOfChild &fate) {
    TreeControl *tree = GetTreeCtrl();
    if (!tree || !treeItem_) return false;
    if (!tree->WasExpandedOnce(treeItem_)) {
        Expand();
        return false;
    }
    RedrawHold hold(tree);
    std::vector<ItemIdList> ids;
    if (!shellFolder_ || FAILED(shellFolder_->EnumObjects(GetEnumFlags(), ids))) ids.clear();
    // The ids by their bytes: the folder's own ids name one item each.
    std::unordered_set<std::string_view> listed;
    listed.reserve(ids.size());
    for (const ItemIdList &id : ids)
        listed.insert(id_bytes(id));
    std::unordered_set<std::string_view> held;
    QSet<QString> seen;
    for (QTreeWidgetItem *node = tree->FirstChild(treeItem_); node;) {
        QTreeWidgetItem *next = tree->NextSibling(node);
        CTreeCtlData *item = TreeControl::Data(node);
        auto *shell_item = dynamic_cast<CPhysicalTreeCtlItem *>(item);
        const QString path = item ? item->GetDisplayName(SHGDN_FORPARSING) : QString();
        if (!path.isEmpty()) {
            const bool in_listing =
                shell_item && listed.count(id_bytes(shell_item->GetItemIdListRef())) > 0;
            const ChildFate what = seen.contains(path) ? ChildFate::Delete : fate(item, in_listing);
            if (what == ChildFate::Keep) seen.insert(path);
            if (what == ChildFate::Delete) {
                item->DeleteChildren();
                tree->DeleteNode(node);
                shell_item = nullptr;
            }
        }
        if (shell_item) held.insert(id_bytes(shell_item->GetItemIdListRef()));
        node = next;
    }
    bool button = tree->HasChildrenButton(treeItem_);
    if (seen.isEmpty() && button) {
        SetChildrenButton(false);
        attributes_ &= ~SFGAO_HASSUBFOLDER;
        button = false;
    }
    for (QTreeWidgetItem *node = tree->FirstChild(treeItem_); node; node = tree->NextSibling(node))
        if (tree->IsExpanded(node) && node->childCount() > 0)
            if (CTreeCtlData *item = TreeControl::Data(node)) item->RefreshChildren();
    int added = 0;
    for (const ItemIdList &id : ids)
        if (!held.count(id_bytes(id)) && !FindChildNodeByItemIdList(id))
            added += AddChild(id, std::pmr::get_default_resource());
    if (!button && (!seen.isEmpty() || added > 0)) {
        SetChildrenButton(true);
        attributes_ |= SFGAO_HASSUBFOLDER;
    }
    if (added > 0) SortChildren();
    return true;
}
