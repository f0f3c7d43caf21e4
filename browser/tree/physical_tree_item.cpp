/*
 * Ties tree items to shell objects. An item holds its id relative to the parent, the joined id
 * list made at insertion, and a ShellFolder bound through the parent's folder, so a parent must be
 * bound before its children can be. Filling a node lists a folder and gives each id to AddChild,
 * where derived items choose the class of the child and finish with InsertChild. A refresh lists
 * the folder again, matches the ids against the nodes present, and deletes, keeps or adds
 * accordingly.
 */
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

// A view of the id's own bytes, good only while that id lives and does not change.
std::string_view id_bytes(const ItemIdList &id) {
    return {reinterpret_cast<const char *>(id.data()), id.size()};
}

// The positions of a listing's ids by their bytes, in one open-addressed table: a refresh
// looks every child up once, and a table of nodes would cost an allocation per id.
class ListedIds {
public:
    explicit ListedIds(const std::vector<ItemIdList> &ids) : ids_(ids) {
        std::size_t size = 16;
        // The size stays a power of two, so that a mask can replace the remainder, and at least
        // twice the number of ids: 20 ids need 40 slots and get 64.
        while (size < ids.size() * 2)
            size *= 2;
        slots_.assign(size, EMPTY);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            std::size_t at = slot_of(id_bytes(ids[i]));
            while (slots_[at] != EMPTY && id_bytes(ids[slots_[at]]) != id_bytes(ids[i]))
                at = (at + 1) & (slots_.size() - 1);
            // Of several ids with the same bytes only the first position is stored.
            if (slots_[at] == EMPTY) slots_[at] = i;
        }
    }
    // The position of the id in the listing; EMPTY when it is not listed.
    std::size_t find(const ItemIdList &id) const {
        const std::string_view bytes = id_bytes(id);
        // The loop has no end test of its own. It stops because at least half of the slots are
        // EMPTY.
        for (std::size_t at = slot_of(bytes);; at = (at + 1) & (slots_.size() - 1))
            if (slots_[at] == EMPTY || id_bytes(ids_[slots_[at]]) == bytes) return slots_[at];
    }

    static constexpr std::size_t EMPTY = std::size_t(-1);

private:
    std::size_t slot_of(std::string_view bytes) const {
        return std::hash<std::string_view>()(bytes) & (slots_.size() - 1);
    }

    // A reference, not a copy: the listing must outlive the table and stay unchanged.
    const std::vector<ItemIdList> &ids_;
    std::vector<std::size_t> slots_;
};

} // namespace

// A null id list becomes an empty one, so the other methods can use *itemIdList_ without a test.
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

// Returns as soon as the dialog is shown, without waiting for it to close. The dialog deletes
// itself on closing, so no pointer to it is kept.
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

// Lists the Desktop, not this item's own folder; PopulateFromOwnFolder does the latter.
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
        // A folder that cannot be bound keeps the item out of the tree, unless bindWhenAsked_ is
        // set. Then the failure shows only later, as a null GetShellInfo.
        if (!bindWhenAsked_ && !Bind()) return false;
    }
    return CParentTreeCtlItem::InsertIntoTree(data);
}

bool CPhysicalTreeCtlItem::Bind() {
    // Set before the attempt, so that GetShellFolder does not try a failed binding again at each
    // call. A direct call of Bind does try again.
    bindAsked_ = true;
    ShellFolder *folder = ParentFolder();
    if (!folder || FAILED(folder->BindToObject(*itemIdList_, shellFolder_))) shellFolder_.reset();
    return shellFolder_ != nullptr;
}

ShellFolder *CPhysicalTreeCtlItem::GetShellInfo() {
    return GetShellFolder().get();
}

const std::shared_ptr<ShellFolder> &CPhysicalTreeCtlItem::GetShellFolder() {
    if (!shellFolder_ && bindWhenAsked_ && !bindAsked_) Bind();
    return shellFolder_;
}

// The flags come from the nearest ancestor that overrides this, and are 0 if none does.
std::uint32_t CPhysicalTreeCtlItem::GetEnumFlags() {
    auto *parent = dynamic_cast<CPhysicalTreeCtlItem *>(GetParent());
    return parent ? parent->GetEnumFlags() : 0;
}

// Lists the whole parent folder and compares id by id, which costs more the larger the folder is.
// A folder that cannot be listed counts as the item being gone.
bool CPhysicalTreeCtlItem::StillExists() {
    ShellFolder *folder = ParentFolder();
    std::vector<ItemIdList> ids;
    if (!folder || FAILED(folder->EnumObjects(GetEnumFlags(), ids))) return false;
    for (const ItemIdList &id : ids)
        if (IsSameItem(id)) return true;
    return false;
}

// The shell decides here, not the bytes, so two ids that differ in bytes can still be the same
// item.
bool CPhysicalTreeCtlItem::IsSameItem(const ItemIdList &id) {
    ShellFolder *folder = ParentFolder();
    return folder && folder->CompareIDs(0, *itemIdList_, id) == 0;
}

QTreeWidgetItem *CPhysicalTreeCtlItem::FindChildNodeByItemIdList(const ItemIdList &id) {
    if (!treeItem_) return nullptr;
    // Goes over the nodes directly; GetFirstChild could expand this item.
    for (int i = 0; i < treeItem_->childCount(); ++i)
        if (auto *child =
                dynamic_cast<CPhysicalTreeCtlItem *>(TreeControl::Data(treeItem_->child(i))))
            if (child->IsSameItem(id)) return treeItem_->child(i);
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
    ShellFolder *folder = GetShellInfo();
    if (!folder || FAILED(folder->EnumObjects(GetEnumFlags(), ids))) return 0;
    std::pmr::memory_resource *allocator = std::pmr::get_default_resource();
    // Lives until the return and so spans all the insertions of the loop.
    const InsertBatch batch(GetTreeCtrl(), treeItem_);
    int added = 0;
    for (const ItemIdList &id : ids)
        added += AddChild(id, allocator);
    return added;
}

// Takes over the child: when insertion fails it is deleted, and the caller must not use the
// pointer after a result of 0.
int CPhysicalTreeCtlItem::InsertChild(CPhysicalTreeCtlItem *child) {
    if (child->InsertIntoTree(child)) return 1;
    delete child;
    return 0;
}

bool CPhysicalTreeCtlItem::FolderAttributes(const ItemIdList &id, std::uint32_t mask,
                                            std::uint32_t &attributes) {
    // Goes in as the bits asked for and comes back as the bits the item has.
    attributes = mask;
    ShellFolder *folder = GetShellInfo();
    return folder && SUCCEEDED(folder->GetAttributesOf(id, attributes)) &&
           (attributes & SFGAO_FOLDER);
}

// Returns true only after a real comparison. A node that was never expanded is just expanded,
// which gives false.
bool CPhysicalTreeCtlItem::RefreshChildNodes(const FateOfChild &fate) {
    TreeControl *tree = GetTreeCtrl();
    if (!tree || !treeItem_) return false;
    if (!tree->WasExpandedOnce(treeItem_)) {
        Expand();
        return false;
    }
    RedrawHold hold(tree);
    std::vector<ItemIdList> ids;
    ShellFolder *folder = GetShellInfo();
    // A failed listing counts as an empty one, and fate is then asked about the children as not
    // listed.
    if (!folder || FAILED(folder->EnumObjects(GetEnumFlags(), ids))) ids.clear();
    // The ids by their bytes. The namespace names every id it lists, and an id of a folder's
    // own stands for the item's parsing name there: two children with one id share a path.
    const ListedIds listed(ids);
    std::vector<char> held(ids.size(), 0);
    std::unordered_set<std::string_view> seen_ids;
    QSet<QString> seen_paths;
    // The nodes taken first: deleting one leaves the others where they are.
    std::vector<QTreeWidgetItem *> nodes;
    nodes.reserve(std::size_t(treeItem_->childCount()));
    for (int i = 0; i < treeItem_->childCount(); ++i)
        nodes.push_back(treeItem_->child(i));
    bool kept = false;
    std::vector<CTreeCtlData *> open_children;
    for (QTreeWidgetItem *node : nodes) {
        CTreeCtlData *item = TreeControl::Data(node);
        if (!item) continue;
        auto *shell_item = dynamic_cast<CPhysicalTreeCtlItem *>(item);
        const ItemIdList *id = shell_item ? &shell_item->GetItemIdListRef() : nullptr;
        const std::size_t found = id ? listed.find(*id) : ListedIds::EMPTY;
        ChildFate what;
        // A child is known by its place in the listing, else by its own id, else by its parsing
        // path. One that repeats a kept child is deleted without asking fate, whose second
        // argument tells whether the child is listed.
        if (found != ListedIds::EMPTY) {
            // held marks a listed id that a child met before.
            what = held[found] ? ChildFate::Delete : fate(item, true);
        } else if (id && !id->empty()) {
            what = !seen_ids.insert(id_bytes(*id)).second ? ChildFate::Delete : fate(item, false);
        } else {
            const QString path = item->GetDisplayName(SHGDN_FORPARSING);
            // With neither id nor path there is nothing to compare, so the node stays and does not
            // count as kept.
            if (path.isEmpty()) continue;
            what = seen_paths.contains(path) ? ChildFate::Delete : fate(item, false);
            if (what == ChildFate::Keep) seen_paths.insert(path);
        }
        if (what == ChildFate::Keep) kept = true;
        if (what == ChildFate::Delete) {
            item->DeleteChildren();
            tree->DeleteNode(node);
            // The lines below use the node, which is gone by now.
            continue;
        }
        // Set for children with the fate Leave as well, or their ids would be added again below.
        if (found != ListedIds::EMPTY) held[found] = 1;
        if (node->childCount() > 0 && tree->IsExpanded(node)) open_children.push_back(item);
    }
    bool button = tree->HasChildrenButton(treeItem_);
    // The button and SFGAO_HASSUBFOLDER change together. Both come back further down if new
    // children are added.
    if (!kept && button) {
        SetChildrenButton(false);
        attributes_ &= ~SFGAO_HASSUBFOLDER;
        button = false;
    }
    // Open children are refreshed after the loop, when the deletions on this level are done.
    for (CTreeCtlData *item : open_children)
        item->RefreshChildren();
    int added = 0;
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (!held[i] && !FindChildNodeByItemIdList(ids[i]))
            added += AddChild(ids[i], std::pmr::get_default_resource());
    if (!button && (kept || added > 0)) {
        SetChildrenButton(true);
        attributes_ |= SFGAO_HASSUBFOLDER;
    }
    // Deleting does not disturb the order, so only additions call for a sort.
    if (added > 0) SortChildren();
    return true;
}
